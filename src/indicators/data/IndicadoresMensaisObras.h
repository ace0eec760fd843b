#pragma once

// The company-wide monthly indicators of all works together: one row per calendar month, oldest
// first, with the invoicing, debits, measurement reports, industrial cost, indirect and labour
// costs, the year's credits less debits and the open value of the works in execution, and the
// year-to-date invoicing and industrial cost. The invoicing comes from the firm's own client
// documents; every line is binned by its own day into the month whose deferral window holds it.
// No widget: the monthly indicators window shows the rows, other readers take the same cells by
// column number.

#include "platform/db/LoadedRecord.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace db {
class Database;
}
namespace CreditosObra {
class Creditos;
}

namespace IndicadoresMensaisObras {

constexpr int NumColunas = 28;

// The columns other windows read by number.
enum Coluna {
    ColData = 1, ColFaturacao = 2, ColDebitos = 3, ColAutos = 4, ColFaturacaoAno = 5, ColCustoIndustrial = 6,
    ColCustoIndustrialAno = 7, ColIndiretos = 8, ColMaoObra = 9, ColCD = 10, ColObrasExecucao = 13, ColAdjudicadas = 14,
    ColCarteira = 15, ColReclamacoes = 16, ColObrasReclamacoes = 17, ColAno = 18, ColMes = 19, ColIncumprimento = 20,
    ColIncumprimentoAno = 21, ColQualidade = 22, ColQualidadeAno = 23, ColSeguranca = 24, ColSegurancaAno = 25,
    ColAmbiente = 26, ColAmbienteAno = 27
};

// The title of each column, as row 0 of the grid shows it.
QStringList Titulos();

// "s/ lançamentos": the invoicing of a month after the last client document.
QString SemLancamentos();

struct Pedido
{
    int dc = 25; // client deferral days
    int df = 7;  // supplier deferral days
    bool apenasAnoActual = false; // documents of this year and the last only
    QDate hoje;
};

// One cell: its number, when it has one, and its text as shown.
struct Celula
{
    std::optional<double> numero;
    QString texto;
};

struct Mes
{
    QDate primeiroDia;
    std::array<Celula, NumColunas> celulas;
    bool negrito = false; // December rows
};

struct Resultado
{
    std::vector<Mes> meses;
    // The complaint columns could not be filled: their source is missing or failed (the
    // translated reason). Empty when they were filled or the load has no month.
    QString semReclamacoes;
};

// The months from the firm's own commercial tables of the cost-control database. Reads only;
// throws the database layer's error when the file cannot be read.
Resultado CalculaProprias(const db::Database &base, const Pedido &pedido);

// ---- The outside program's view ------------------------------------------------------------

// The complaint figures of one month row, at its reference date (the month's last day, today
// for the current month): the age-weighted mean age of the complaints open then, and the count of
// works with a complaint not yet answered.
struct Reclamacoes
{
    std::optional<double> tempoMedio;
    std::optional<qint64> obras;
};
// The complaints register answers for each date; it throws (std::exception) when it cannot be
// read.
using FonteReclamacoes = std::function<std::vector<Reclamacoes>(const QString &pastaControlo, const std::vector<QDate> &datas)>;
// Makes a source of the complaint columns; none until one is registered.
void RegistaReclamacoes(FonteReclamacoes fonte);
// The firm's complaints register ("carvelo.rclm" of the control folder) as that source: at each
// date, the age-weighted mean age of the complaints dated by then and not resolved by then, and the
// works with a complaint whose client had not been told by then. Throws the layer's error when the
// file cannot be read.
std::vector<Reclamacoes> ReclamacoesDoRegisto(const QString &pastaControlo, const std::vector<QDate> &datas);

// What an outside-program load leaves to write: the invoicing cache and the backlog of awarded
// works. Computed in memory, written at the end in one transaction by GravaExterna.
struct Escritas
{
    std::map<QDate, double> faturacao; // first day of a month → its client sum (the invoicing negated)
    std::map<QDate, double> custos;    // first day of a month → the year's industrial cost, percent
    std::vector<qint64> adjRemovidas;  // obrasadj rows of works now in execution
    struct Copia
    {
        QDate mes;
        QString obra;
        std::optional<double> valor;
    };
    std::vector<Copia> adjCopias; // the previous month's awarded works carried into a month
    bool vazia() const { return faturacao.empty() && custos.empty() && adjRemovidas.empty() && adjCopias.empty(); }
};

struct FontesExternas
{
    QString pastaEmpresa;                      // the outside program's company folder
    QString pastaControlo;                     // for the complaints register
    db::Database *adjudicadas = nullptr; // carvelo.obrasadj, when the firm has one
    // The works' credits already read over pastaEmpresa's postings; read by the load when not given.
    const CreditosObra::Creditos *creditos = nullptr;
};

// The months from the outside program's client postings and the cost-control database. Reads
// only; what the load would write goes into escritas (when given). Throws the layer's error or
// xbase::Error when a source cannot be read.
Resultado CalculaExterna(const db::Database &base, const FontesExternas &fontes, const Pedido &pedido, Escritas *escritas = nullptr);

// Writes a load's cache and backlog changes in one transaction: the invoicing cache by month, the
// backlog file (attached for the purpose) by row ID; a month carried forward only while it still
// has no row of its own, so two users' loads copy once.
void GravaExterna(db::Database &base, const QString &caminhoAdjudicadas, const Escritas &escritas);

// The firm's works indicators as the scorecard reads them: registers area "obras" with the goals.
void RegistaMetas();
constexpr const char *AreaMetas = "obras";

// ---- The works in execution in one month -------------------------------------------------

// A work started in the month or before whose term (its start plus term and extension days)
// ends in the month or later, or that is still marked in execution.
struct ObraEmExecucao
{
    std::optional<qint64> idMes; // its row of the month in ObrasMensal, when there is one
    QString obra;
    double autosAcumulados = 0; // every month's measurement reports, contract and extra works
    double valor = 0;           // award plus extra works
    double faturado = 0;        // invoiced up to the end of the month
    // The month's stored marks: deadline failures, safety and environment classes, as text, and
    // as stored: what a mark typed over them is checked against.
    std::array<QString, 3> marcas;
    std::array<db::Value, 3> marcasLidas;
};

// The works in execution in the month of mes, in the order of the works register. The invoicing
// comes from the own client documents (invoices not cancelled, by the invoice's date) or, with a
// company folder, from the outside program's client postings (by the line's date). Throws the
// layer's error, or xbase::Error for the outside tables.
std::vector<ObraEmExecucao> ObrasEmExecucao(const db::Database &base, const QDate &mes, const QString &pastaEmpresa = {});

// The month's marks: 0 deadline failures (naoconfseguranca, a text), 1 safety class, 2
// environment class (numbers).
enum class Marca { Incumprimento, Seguranca, Ambiente };

// The field of ObrasMensal a mark is kept in.
QString CampoMarca(Marca marca);

// Writes one mark of the month for each work as the window read it, into the work's row of that
// month, made (dated the month's first day) where it has none; only that field, and only while it
// still holds the mark read: Conflict when another user changed it meanwhile (or made the month's
// row with a mark of their own), Gone when the row read was deleted. One transaction: all or
// nothing.
db::SaveResult GravaMarca(db::Database &base, const QDate &mes, const std::vector<ObraEmExecucao> &obras, Marca marca,
                          const db::Value &valor);

} // namespace IndicadoresMensaisObras
