#pragma once

// The cost sheet of one work, computed without a window: its clients and their credits, its
// indirect, labour and equipment costs, its suppliers with their invoiced debits and its supplies
// with award, budget and negotiation gain, each row with its sort key and colours, and the
// figures of the work that other windows read. A load only reads: the cost-control database and
// the evaluation file are opened read-only, each table is read once, and the outside program's
// stock postings are read in one pass.

#include "platform/db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

namespace FolhaCustos {

// The sheet's columns, as the grid shows them.
enum Coluna {
    ColFixa = 0,
    ColFornecimento = 1,
    ColNome = 2,
    ColCreditos = 3,
    ColDebitos = 4,
    ColNumero = 5, // client code or supplier number
    ColLado = 6,   // "C" client, "F" supplier or supply, empty on the other rows
    ColAdjudicacao = 7,
    ColOrcamento = 8, // the labour-cost limit on the labour row
    ColEncomenda = 9,
    ColChave = 10,
    ColDataPlaneada = 11,
    ColAdiar = 12,
    ColDataPrevista = 13,
    ColDataEncomenda = 14,
    ColAtrasoCompra = 15,
    ColQualidade = 16,
    ColSeguranca = 17,
    ColGanho = 18,
    NumColunas = 19
};

enum class Tipo { Cliente, Correccao, CustosIndirectos, MaoObra, Equipamentos, Fornecedor, Fornecimento };

// A cell colour left to the grid.
constexpr int SemCor = -1;

struct Linha
{
    Tipo tipo = Tipo::Correccao;
    QString codigo;                   // the client code, or the supplier number as text
    qint64 fornecedor = 0;            // supplier and supply rows
    qint64 idFornecimento = 0;        // the supply record the row shows; 0 for none
    std::optional<qint64> encomenda;  // the order number of the supply at its supplier
    QString fornecimento;             // the supply's name
    QString nome;                     // the client's or supplier's name, a correction's text, a cost row's caption
    QString prefixo;                  // the supplier's evaluation shown before its name
    std::optional<double> credito;
    // The credit as its column shows it, on the rows that count in the client total: in whole
    // units that add up to that total as shown, a row's share of the cents the rows carry
    // together; empty on the others, which show their credit as it is.
    std::optional<double> creditoMostrado;
    std::optional<double> debito;
    // The debit as its column shows it, on the rows that count in the supplier total, the same way.
    std::optional<double> debitoMostrado;
    std::optional<double> adjudicacao;
    std::optional<double> orcamento;  // the labour-cost limit on the labour row
    std::optional<double> ganho;      // budget less award
    bool contaValores = false;        // award and budget both set and not 0: they count in the sums
    bool documentosConferidos = true; // every document behind the debit is checked
    bool maoObra = false;             // a labour supplier's row
    QString dataEncomenda;            // the order's date, "dd-mm-yyyy"
    QString chave;                    // the sort key
    std::array<int, NumColunas> fundo;
    std::array<int, NumColunas> texto;

    Linha()
    {
        fundo.fill(SemCor);
        texto.fill(SemCor);
    }
    // "C", "F" or empty, as column 6 shows.
    QString lado() const;
};

// The figures of the work a load gives beside its rows: the sheet's window and the site report
// read them from here.
struct ValoresObra
{
    double MaoObraTotal = 0;      // monthly labour plus the debits of labour suppliers
    double EquipamentosTotal = 0;
    double LimiteCustoMaoObra = 0;
    double ValorAdjudicacaoTotal = 0;  // contract value plus extra works
    QDateTime DataInicioObra;          // null: the work has no start date
    QDateTime DataFimObra;
    double GanhoNegociacao = 0;   // budget sum less award sum; 0 without a budget
    double GanhoNegociacaoPercentagem = 0; // the awarded share of the budget, in %
};

// What a load is asked for.
struct Pedido
{
    QString obra;
    bool modoControloCustos = true;   // clients from the database's own tables; else from the outside program
    bool apenasPorConferir = false;   // only the documents still awaiting their check
    QString pastaControlo;            // the folder of the cost-control database and the evaluation file
    QString pastaEmpresa;             // the outside program's company folder
    // A supplier's overall evaluation average (0 for none), shown before its name in the outside
    // mode; asked once per supplier and load. Without it names carry no prefix.
    std::function<double(qint64 fornecedor)> mediaAvaliacao;
    // Whether the outside program's company file, not there at first, can be reached after all:
    // the window asks the user whether to try again. Without it a file not there cannot be.
    std::function<bool(const QString &ficheiro)> tentaAcesso;
};

struct Folha
{
    std::vector<Linha> linhas;
    double totalClientes = 0;      // the work's credits, less the advances, plus the corrections counted, as the credits unit gives them
    double totalFornecedores = 0;  // the debits as shown
    double somaAdjudicacao = 0;    // over the rows whose award and budget both count
    double somaOrcamento = 0;
    ValoresObra valores;
    // The outside program's company folder was not set or not reachable: the sheet has no client
    // or correction rows, and the user is told so.
    bool semEmpresa = false;
};

// The message shown when the company folder cannot be used: the folder set, or that none is.
QString MensagemSemEmpresa(const QString &pastaEmpresa);
// Why a load failed, in the user's language: the database layer's or the outside tables' error.
QString DescreveFalha(const std::exception &erro, const QString &pastaControlo);

// Reads the sheet of the work. The company folder is checked only when it is set; a missing
// "stk01.dbf" is tried again as the request's tentaAcesso says. Throws the database layer's or the outside tables'
// error when what the sheet needs cannot be read; the tables another area copies from the
// outside program read as empty until it has made them.
Folha Calcula(const Pedido &pedido);
// The sheets of several works (none for none; the request's own work aside), in the order of obras,
// each as Calcula gives it on its own, from one read of each table of the cost-control database for
// them all. A work whose outside program's postings could not be read carries why instead of its
// sheet; what every work reads throws.
struct FolhaDeObra
{
    Folha folha;
    std::exception_ptr erro;
};
std::vector<FolhaDeObra> CalculaVarias(const Pedido &pedido, const QStringList &obras);
// The reads of the cost-control database CalculaVarias makes for the request, as it makes them,
// for a run that says its reads ahead (Database::readAhead): the clients' among them where they
// come from the database's own tables with nothing to ask the user first.
std::vector<db::AheadRead> LeiturasVarias(const db::Database &base, const Pedido &pedido, const QStringList &obras);

// Rebuilds a supplier or supply row from the supply record of its supplier and order number, as
// a load builds it, and the award and budget sums from the rows; the row keeps its place and its
// debit. A row without a supplier, or of another kind, is left as it is. Throws as Calcula does.
void RefrescaFornecimento(Folha &folha, const Pedido &pedido, int indice);
// Whether every document of the supplier behind the row's debit is checked: black or red.
void MarcaConferido(Folha &folha, int indice, bool conferido);

// The text of a cell, as the grid shows it.
QString Texto(const Linha &linha, int coluna);
// The number a cell shows, for the sum of a selection: an amount as shown, or the number a text
// column holds; nothing for a cell that shows no number.
std::optional<double> Valor(const Linha &linha, int coluna);
// Orders the rows on a column: the key by its characters' codes, other columns with numbers as
// numbers (empty cells first, texts last); rows that compare equal keep their order.
void Ordena(Folha &folha, int coluna);
// The negotiation-gain summary: "VGN=" with the gain, "€" and the awarded share of the budget;
// "VGN=–" without a budget.
QString LegendaVGN(const Folha &folha);

// The month-by-month labour and equipment cost of a work, for the months whose labour or
// equipment cost is above 0.
struct MesMaoObra
{
    QDate mes; // its first day
    double custo = 0;
};
struct CustosMensais
{
    std::vector<MesMaoObra> meses;
    std::optional<double> total; // the months as shown, added; none without a month
};
CustosMensais CustosMaoObra(const db::Database &base, const QString &obra);

} // namespace FolhaCustos
