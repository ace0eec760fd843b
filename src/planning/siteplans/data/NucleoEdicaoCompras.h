#pragma once

// The editing of one purchase, as every purchase editor does it whatever window hosts it: the
// hand-over of the edited purchase, its lead times and the dates they imply, its consultations
// (rows of RegistoConsultas by ID), its folder kept in step with its award state and name, its
// deletion, its comparison map and the change log. The host (a dashboard's dialog, a plan
// window's panel) says where a hand-over goes and which commands apply. No widget.

#include "planning/siteplans/data/PastasCompras.h"
#include "planning/siteplans/data/LinhasPlanoCompras.h"
#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace office {
class ProjectPlan;
}

namespace planocompras {

// A top task a purchase may belong to.
struct TarefaCompra
{
    qint64 uid = 0;
    QString nome;
};

// Where the editor's changes go.
class AnfitriaoCompras
{
public:
    virtual ~AnfitriaoCompras() = default;
    // The edited purchase handed over from row linha of the host. A dialog's host keeps nothing:
    // its opener writes the purchase once the dialog has closed.
    virtual void Grava(int linha, const EdicaoCompra &compra) = 0;
    // The plan changed under the host (a purchase added, moved or deleted).
    virtual void Recarrega() = 0;
    // Runs one change of the site's plan and saves it; false when there is no plan, the change
    // did nothing or the save failed.
    virtual bool AlteraPlano(const std::function<bool(office::ProjectPlan &)> &alteracao) = 0;
    // The plan's top tasks, in plan order.
    virtual std::vector<TarefaCompra> Tarefas() = 0;
    // The host's row of the purchase whose folder was deleted.
    virtual void OcultaLinha(int linha) = 0;
    // Dialog use: the task link, new purchases and deletion are the plan window's.
    virtual bool Dialogo() const = 0;
    // Consultations of the shown purchase were stored (added or edited).
    virtual void ConsultasGravadas() {}
    // Shows the purchase's folder itself; false leaves it to the editor.
    virtual bool CarregaPasta() { return false; }
    // Whether the last hand-over was stored: a change that was not is not logged.
    virtual bool Gravado() const { return true; }
};

// Lead-time and new-purchase figures.
constexpr int SemanasMinimas = 1;
constexpr int SemanasMaximas = 30;
constexpr qint64 MinutosNovaCompra = 2 * MinutosSemana;

// A lead time typed or picked: a whole number of weeks from 1 to 30; nothing otherwise.
std::optional<qint64> LeSemanas(const QString &texto);

// "(dd/mmm/yyyy)", the month in Portuguese; empty for no date.
QString TextoDataEntreParenteses(const QDate &data);
// The latest day to start the consultation and to award, from the execution date back.
QDate InicioConsulta(const QDate &execucao, qint64 semanasConsulta, qint64 semanasAdjudicacao);
QDate LimiteAdjudicacao(const QDate &execucao, qint64 semanasAdjudicacao);

// The state choices of the editor, as the log names them.
enum class Escolha { PorEfetuar, Concluidas, PorAdjudicar, Adjudicado, PamPorApresentar, PamApresentado, PamAprovado,
                     PamNaoAplicavel, Nome, Observacao };
// What a change log line says of the choice ("adjudicado").
QString TextoEscolha(Escolha escolha);

// The purchase as the editor's controls hold it: a group with no choice keeps what it had.
struct EstadoControlos
{
    std::optional<bool> consultado;
    std::optional<bool> adjudicado;
    std::optional<long> pam;
    qint64 semanasConsulta = 0;
    qint64 semanasAdjudicacao = 0;
    QString nome;
    QString observacao;
};
// The purchase handed over from what was handed over before and the controls: an awarded
// purchase counts as consulted.
EdicaoCompra Entrega(const EdicaoCompra &antes, const EstadoControlos &controlos);

// ---- The purchase folder ----------------------------------------------------------------------

// The part of a folder name that names its purchase: what follows the last "-", "- " or ".",
// whichever leaves the shortest text.
QString CaudaPasta(const QString &nomePasta);

// The folder's own name for an award state and a purchase name: the "A-" prefix of an awarded
// purchase added or dropped, and a name change applied to a name that ends with the old name.
struct NomePasta
{
    QString nome;
    bool nomeNaoCorresponde = false; // the name changed but the folder did not end with the old one
};
// The plan window's panel compares ignoring case (cs): "a-7-Areia" counts as awarded there.
NomePasta NovoNomePasta(const QString &nomeActual, bool adjudicado, const QString &nomeAntigo, const QString &nomeNovo,
                        Qt::CaseSensitivity cs = Qt::CaseSensitive);

// The folder of the purchase renamed for its state and name, once; the result and the path the
// folder has afterwards (the old one when nothing was renamed).
struct Renomeio
{
    ResultadoPasta resultado = ResultadoPasta::Feito;
    QString caminho;
    bool nomeNaoCorresponde = false;
};
Renomeio RenomeiaPastaAdjudicada(const QString &estapasta, bool adjudicado, const QString &nomeAntigo,
                                 const QString &nomeNovo, Qt::CaseSensitivity cs = Qt::CaseSensitive);

// The site folder holding a purchase folder directly in its "2.fornecimentos"; empty otherwise.
QString PastaObraDaCompra(const QString &estapasta);

// Whether a file of at least one byte lies in the folder, at any depth.
bool TemFicheiros(const QString &pasta);
// Moves the purchase folder to the trash; only a folder directly in a "2.fornecimentos".
ResultadoPasta EliminaPasta(const QString &estapasta);

// The purchase folder of nome in the site's "2.fornecimentos" by its name's tail: of several,
// the one the editor holds, else the last in name order; ambigua tells whether there were several.
struct PastaMapa
{
    QString pasta;
    bool ambigua = false;
};
std::optional<PastaMapa> ProcuraPastaDaCompra(const QString &pastaObra, const QString &nome, const QString &estapasta);

// The site folder of codigo under pastaObras (PastaObra::Procura), kept per code and checked
// again on each use: a moved or renamed folder is looked for anew.
QString PastaObraGuardada(const QString &pastaObras, const QString &codigo);
void EsquecePastasObra();

// ---- Consultations -----------------------------------------------------------------------------

struct Consulta
{
    qint64 id = 0; // 0 for a row not stored yet
    qint64 uniqueid = 0;
    QString fornecedor, pedido, recebido, observacoes, utilizador;
};

// The consultations of a purchase of a work, in the order they were added.
std::vector<Consulta> LeConsultas(db::Database &base, const QString &obra, qint64 uid);
// Stores one row: a new record when its ID is 0; otherwise, in the record of its ID, the fields
// that differ from `lida` (the row as the editor read it), stamped with the user, each only while
// it still holds what was read: Conflict or Gone otherwise, with nothing written. Saved answers
// the row's ID as its key; the row's supplier as read in fornecedorAntes (null for none).
db::SaveResult GravaConsulta(db::Database &base, const QString &obra, qint64 uid, const Consulta &consulta,
                             const QString &utilizador, std::optional<QString> *fornecedorAntes = nullptr,
                             const Consulta *lida = nullptr);
// The suppliers a request went to, each a new record ("name (address)", the request's date).
struct FornecedorConsultado
{
    QString fornecedor;
    QString data;
};
void AcrescentaConsultas(db::Database &base, const QString &obra, qint64 uid, const std::vector<FornecedorConsultado> &novos,
                         const QString &utilizador);

// ---- Plan changes ------------------------------------------------------------------------------

// A new purchase named nome in the task, two weeks of each lead time; its UID, 0 when the task
// is not in the plan.
qint64 NovaCompraNaTarefa(office::ProjectPlan &plano, qint64 tarefa, const QString &nome);
// Moves the purchase's assignment from one task to another, keeping the resource, its UID and
// everything stored under it; false when the target task is missing.
bool MudaCompraDeTarefa(office::ProjectPlan &plano, qint64 uid, qint64 de, qint64 para);
// The plan's top tasks (outline level 0 or 1), in plan order.
std::vector<TarefaCompra> TarefasDeTopo(const office::ProjectPlan &plano);

// ---- The change log ----------------------------------------------------------------------------

// One line of the change log for a change of the purchase compra of obra, stamped now by the
// user running the program.
QString LinhaEscolha(const QString &obra, const QString &compra, const QString &alteracao);
// Appends lines made by LinhaEscolha to the control folder's log. A log that cannot be written is
// said once per session (through aviso); the changes themselves are already stored.
void RegistaLinhas(const QStringList &linhas, const std::function<void()> &aviso);
// Appends one change, stamped now (LinhaEscolha).
void RegistaEscolha(const QString &obra, const QString &compra, const QString &alteracao,
                    const std::function<void()> &aviso);
// Forgets that the log's failure was said (tests).
void EsqueceAvisoRegisto();

} // namespace planocompras
