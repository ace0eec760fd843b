#pragma once

// The company-wide monthly indicators of all works together: one row per calendar month, oldest
// first, with the invoicing, debits, measurement reports, industrial cost, indirect and labour
// costs, the year's credits less debits and the open value of the works in execution, and the
// year-to-date invoicing and industrial cost. The invoicing comes from the firm's own client
// documents; every line is binned by its own day into the month whose deferral window holds it.
// No widget: the monthly indicators window shows the rows, other readers take the same cells by
// column number.

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace db {
class Database;
class Value;
}

namespace WorksMonthlyIndicators {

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
};

// The months from the firm's own commercial tables of the cost-control database. Reads only;
// throws the database layer's error when the file cannot be read.
Resultado CalculaProprias(const db::Database &base, const Pedido &pedido);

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
    // The month's stored marks: deadline failures, safety and environment classes, as text.
    std::array<QString, 3> marcas;
};

// The works in execution in the month of mes, in the order of the works register. The invoicing
// comes from the own client documents (invoices not cancelled, by the invoice's date) or, with a
// company folder, from the outside program's client postings (by the line's date). Throws the
// layer's error, or xbase::Error for the outside tables.
std::vector<ObraEmExecucao> ObrasEmExecucao(const db::Database &base, const QDate &mes, const QString &pastaEmpresa = {});

// The month's marks: 0 deadline failures (naoconfseguranca, a text), 1 safety class, 2
// environment class (numbers).
enum class Marca { Incumprimento, Seguranca, Ambiente };

// Writes one mark of the month for each work, into the work's row of that month, made (dated the
// month's first day) where it has none; only that field. One transaction: all or nothing.
void GravaMarca(db::Database &base, const QDate &mes, const QStringList &obras, Marca marca, const db::Value &valor);

} // namespace WorksMonthlyIndicators
