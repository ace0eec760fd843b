#pragma once

// The rows of a site's purchase plan, read from its plan and its purchase folders: a heading per
// top task, a row per purchase (a resource marked "c") under the first task that carries it, then
// the purchase folders no purchase claimed. The grid shows these rows; the editors and the save
// read them, never the grid's texts. The late figures are counted from the rows, so a rewritten
// row is never counted twice. No widget.

#include "planning/siteplans/data/PastasCompras.h"
#include "platform/db/LoadedRecord.h"
#include "platform/office/ProjectPlan.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace planocompras {

// Minutes of work in a lead-time week: 7 days of 8 hours.
constexpr qint64 MinutosSemana = 3360;
// What the plan shows for a date it leaves unset.
extern const QString DataNaoDefinida; // "ND"

enum class TipoLinha {
    Cabecalho, // a heading of its own ("Outros Fornecimentos na pasta:")
    Tarefa,    // a top task
    Compra,    // a purchase
    Pasta      // a purchase folder no purchase claimed
};

struct LinhaPlanoCompras
{
    TipoLinha tipo = TipoLinha::Tarefa;
    qint64 uid = 0; // the task's or the purchase's
    QString nome;
    // A task's
    QString preparacao;
    // A purchase's
    int pam = 0;
    std::optional<QDate> dataConsulta, dataAdjudicacao;
    bool consultado = false, adjudicado = false;
    qint64 minutosConsulta = 0, minutosAdjudicacao = 0;
    bool critico = false, processo = false;
    std::optional<QDate> dataCritica;
    qint64 tarefaUid = 0; // the task it is listed under
    QString tarefaNome;
    // Both
    QString observacao;
    // The purchase's folder, or the folder of a folder row
    QString caminhoPasta;
    QString refPasta;

    bool consultaAtrasada(const QDate &hoje) const;
    bool compraAtrasada(const QDate &hoje) const;
    // Lead times in whole weeks, as shown and edited.
    qint64 semanasConsulta() const;
    qint64 semanasAdjudicacao() const;
    // The award date plus the award lead time; nothing without an award date.
    std::optional<QDate> dataExecucao() const;
};

// The site's late figures: "not computed" (-1) until a plan was read.
struct IndicadoresAtraso
{
    double consultasAtrasadas = -1;
    double comprasAtrasadas = -1;
    QString listaComprasAtrasadas;
    QString preparacoesAtrasadas;
};

// Why a load listed no plan rows.
enum class EstadoCarga { Carregado, SemPlano, PlanoIlegivel };

class ModeloPlanoCompras
{
public:
    std::vector<LinhaPlanoCompras> linhas;
    ListaPastas pastas;
    // Whether the last load read a plan.
    bool planoLido = false;
    // The folder rows' heading.
    QString tituloPastas = QStringLiteral("Outros Fornecimentos na pasta:");

    // Reads the plan (null: none could be opened; its folder rows are still listed) and the site's
    // folders, the site folder looked for under pastaObras.
    void Carrega(const office::ProjectPlan *plano, const QString &pastaObras, const QString &codigo);
    // Lists the folders again and reads one purchase row from the plan, matching its folder again.
    void ReescreveCompra(std::size_t indice, const office::ProjectPlan &plano);
    IndicadoresAtraso Indicadores(const QDate &hoje) const;

    // A purchase row as the plan holds it, with no folder matched.
    static LinhaPlanoCompras LeCompra(const office::ProjectPlan &plano, qint64 uid);

private:
    void AssociaPasta(LinhaPlanoCompras &linha);
    QStringList m_preparacoesAtrasadas;
};

// The purchase's items as an editor left them.
struct EdicaoCompra
{
    QString nome;
    bool consultado = false;
    bool adjudicado = false;
    long pam = 0;
    qint64 semanasConsulta = 0;
    qint64 semanasAdjudicacao = 0;
    QString observacao;
};

// A purchase row's items as its editor shows them.
EdicaoCompra EdicaoDaLinha(const LinhaPlanoCompras &linha);

// What an editor's save did to the plan: whether it wrote, or why it wrote nothing.
struct GravacaoEdicao
{
    db::SaveResult resultado; // Conflict: the item (its name in EdicaoCompra) and what the plan holds now
    bool mudou = false;
};

// Writes into the plan's resource uid the items the user changed from what the editor showed
// (`lida`), and only while the plan still holds what was shown: an item another dashboard or
// user changed meanwhile refuses the save (Conflict), with nothing written, unless it already
// holds the new value. A done date is set only when its step goes from not done to done, a lead
// time only when its whole weeks changed, a PAM state only within 0 to 3.
GravacaoEdicao GravaEdicao(office::ProjectPlan &plano, qint64 uid, const EdicaoCompra &lida, const EdicaoCompra &edicao,
                           const QDate &hoje);

// "dd/mmm/yyyy" in the regional language; "ND" for an unset date.
QString TextoData(const std::optional<QDate> &data);

// One line of the purchase change log: "(dd/mm/yyyy hh:mm) obra/compra/what changed (user)",
// line ends in the texts turned to spaces.
QString LinhaRegisto(const QDateTime &quando, const QString &obra, const QString &compra, const QString &alteracao,
                     const QString &utilizador);
// Appends a line to the control folder's "log.txt"; false when it could not be written.
bool RegistaAlteracao(const QString &pastaControlo, const QString &linha);
// The control folder's change log.
QString FicheiroRegisto(const QString &pastaControlo);

} // namespace planocompras
