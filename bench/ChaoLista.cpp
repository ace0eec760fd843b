// The floor of the unit-price list's opening and of the program's start with it: the least work
// that shows the same window. A plain Qt program reads, straight through the sqlite3 API, the
// fields the list shows and the costs the budget keeps on its articles (the direct price, the
// stored sale total), keeps the shown columns as texts in a lean model, and paints them in a table
// view in a child window, maximised, of a main window of the screen the figures are stated for
// (1600 x 900). It prices nothing: a composition's cost is the program's own work, timed on its
// own beside the query that computes the same costs. It prints the milliseconds from the start of
// the read to the painted view, then "pronta" and the moment of that paint on the monotonic clock
// (for the time from its exec), and ends; the benchmark that starts it times the whole process as
// well.
//
// --camada is the floor the targets were first read against: all 26 fields kept as texts, read
// through the program's own database layer, in a table view on its own.
//
// --aberta is the floor of the list's first opening in a program already started: the main window
// with its empty work area is shown first, and the milliseconds are those from the read to the
// painted view in it.
//
//   bench_chao_lista [--camada | --aberta] BUDGET.bvx

#include "platform/db/Database.h"
#include "platform/db/RowReader.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QHeaderView>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

// The fields the list reads, as it names them.
const char *const chaoCampos[] = {
    "ID", "Ordem", "Capitulo", "Art", "Descricao", "Unidade", "Bold", "Margem", "Quantidade", "PrecoDirecto",
    "TipoPrecoDirecto", "Observacoes", "Revisao", "ultimoutilizador", "verificadopor", "PlanoNome", "PlanoDuração",
    "PlanoDataInicio", "PlanoRecursos", "PlanoPredecessores", "PlanoID", "PlanoUniqueID", "PlanoSucessores", "PlanoSub",
    "PlanoIdArt", "pvenda"};

// Every cell's text, a column after another.
class ChaoModelo final : public QAbstractTableModel
{
public:
    std::vector<QString> nomes;
    std::vector<std::vector<QString>> colunas;
    std::vector<bool> cabecalhos; // the least floor's headings, in bold

    int rowCount(const QModelIndex &pai) const override
    {
        return pai.isValid() || colunas.empty() ? 0 : int(colunas.front().size());
    }
    int columnCount(const QModelIndex &pai) const override { return pai.isValid() ? 0 : int(colunas.size()); }
    QVariant data(const QModelIndex &i, int papel) const override
    {
        if (papel == Qt::FontRole && std::size_t(i.row()) < cabecalhos.size() && cabecalhos[std::size_t(i.row())]) {
            QFont negrito;
            negrito.setBold(true);
            return negrito;
        }
        if (papel != Qt::DisplayRole)
            return {};
        return colunas[std::size_t(i.column())][std::size_t(i.row())];
    }
    QVariant headerData(int seccao, Qt::Orientation o, int papel) const override
    {
        if (papel != Qt::DisplayRole || o != Qt::Horizontal)
            return {};
        return nomes[std::size_t(seccao)];
    }
};

// The earlier floor: every field as text, through the database layer.
void chaoPelaCamada(const char *caminho, ChaoModelo &modelo)
{
    db::Database orcamento = db::Database::open(QString::fromLocal8Bit(caminho), db::Database::Mode::ReadOnly);
    const std::optional<db::TableDef> artigos = orcamento.tableDef(QStringLiteral("Artigos"));
    QStringList campos;
    for (const char *nome : chaoCampos)
        if (const db::FieldDef *campo = artigos ? artigos->field(QString::fromUtf8(nome)) : nullptr) {
            campos << db::Database::quoteIdentifier(campo->name);
            modelo.nomes.push_back(campo->name);
        }
    modelo.colunas.resize(modelo.nomes.size());
    db::RowReader rs(orcamento, QStringLiteral("SELECT %1 FROM Artigos ORDER BY Ordem, ID").arg(campos.join(QStringLiteral(", "))));
    while (rs.next())
        for (std::size_t c = 0; c < modelo.colunas.size(); ++c)
            modelo.colunas[c].push_back(rs.toText(int(c)));
}

// A cell's text as the engine gives it.
QString chaoTexto(sqlite3_stmt *s, int coluna)
{
    const auto *texto = reinterpret_cast<const char *>(sqlite3_column_text(s, coluna));
    return texto ? QString::fromUtf8(texto, sqlite3_column_bytes(s, coluna)) : QString();
}

// The least floor: one query of the shown fields and the stored costs, the shown columns kept;
// false when the budget cannot be read or lacks a field the list shows.
bool chaoMinimo(const char *caminho, ChaoModelo &modelo)
{
    sqlite3 *base = nullptr;
    sqlite3_stmt *s = nullptr;
    const auto falha = [&] {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(base));
        sqlite3_finalize(s);
        sqlite3_close(base);
        return false;
    };
    if (sqlite3_open_v2(caminho, &base, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK
        || sqlite3_prepare_v2(base, "SELECT 1 FROM pragma_table_info('Artigos') WHERE name = 'pvenda'", -1, &s, nullptr) != SQLITE_OK)
        return falha();
    // A stored sale total only where the budget keeps one (re-budgeting's).
    const bool comVenda = sqlite3_step(s) == SQLITE_ROW;
    sqlite3_finalize(s);
    s = nullptr;
    // What the list shows in its normal view: the code (indented by its level), the description,
    // the unit, the quantity, the unit price (the stored cost with its margin), the total and the
    // notes' mark; a heading's row is painted apart.
    const std::string consulta = std::string("SELECT Art, Descricao, Unidade, Quantidade, Margem, PrecoDirecto, ")
                                 + (comVenda ? "pvenda" : "NULL") + ", Observacoes, Bold, Capitulo FROM Artigos ORDER BY Ordem, ID";
    if (sqlite3_prepare_v2(base, consulta.c_str(), int(consulta.size()), &s, nullptr) != SQLITE_OK)
        return falha();
    modelo.nomes = {QStringLiteral("Art"),         QStringLiteral("Descrição"), QStringLiteral("Un"), QStringLiteral("Quantidade"),
                    QStringLiteral("Preço Unit."), QStringLiteral("Total"),     QStringLiteral("Obs")};
    modelo.colunas.resize(modelo.nomes.size());
    modelo.cabecalhos.clear();
    while (sqlite3_step(s) == SQLITE_ROW) {
        const double q = sqlite3_column_double(s, 3);
        const double preco = sqlite3_column_double(s, 5) * sqlite3_column_double(s, 4);
        const double total = sqlite3_column_type(s, 6) == SQLITE_NULL ? preco * q : sqlite3_column_double(s, 6);
        const int nivel = sqlite3_column_int(s, 9);
        modelo.colunas[0].push_back(QString(nivel, QChar(0x00BB)) + chaoTexto(s, 0));
        modelo.colunas[1].push_back(chaoTexto(s, 1));
        modelo.colunas[2].push_back(chaoTexto(s, 2));
        modelo.colunas[3].push_back(QString::number(q, 'f', 2));
        modelo.colunas[4].push_back(QString::number(preco, 'f', 2));
        modelo.colunas[5].push_back(QString::number(total, 'f', 2));
        modelo.colunas[6].push_back(sqlite3_column_bytes(s, 7) > 0 ? QStringLiteral("*") : QString());
        modelo.cabecalhos.push_back(sqlite3_column_int(s, 8) != 0);
    }
    if (sqlite3_errcode(base) != SQLITE_DONE)
        return falha();
    sqlite3_finalize(s);
    sqlite3_close(base);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool camada = argc == 3 && std::strcmp(argv[1], "--camada") == 0;
    const bool aberta = argc == 3 && std::strcmp(argv[1], "--aberta") == 0;
    if (argc != 2 && !camada && !aberta) {
        std::fprintf(stderr, "usage: bench_chao_lista [--camada | --aberta] BUDGET.bvx\n");
        return 2;
    }
    const char *caminho = argv[argc - 1];
    QElapsedTimer relogio;
    relogio.start();
    ChaoModelo modelo;
    QMainWindow principal;
    QMdiArea *area = nullptr;
    QTableView vista;
    if (!camada) {
        principal.resize(1600, 900);
        area = new QMdiArea;
        principal.setCentralWidget(area);
    }
    if (aberta) {
        principal.show();
        QCoreApplication::processEvents();
        relogio.restart();
    }
    if (camada) {
        chaoPelaCamada(caminho, modelo);
    } else if (!chaoMinimo(caminho, modelo)) {
        return 1;
    }
    vista.verticalHeader()->setDefaultSectionSize(20);
    vista.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    vista.setModel(&modelo);
    if (camada) {
        vista.resize(1600, 900);
        vista.show();
    } else {
        QMdiSubWindow *filha = area->addSubWindow(&vista);
        filha->setAttribute(Qt::WA_DeleteOnClose, false);
        filha->showMaximized();
        principal.show();
    }
    QCoreApplication::processEvents();
    const double ms = double(relogio.nsecsElapsed()) / 1e6;
    if (modelo.rowCount({}) == 0)
        return 1;
    timespec pronta{};
    clock_gettime(CLOCK_MONOTONIC, &pronta);
    std::printf("%.3f\npronta %lld\n", ms, static_cast<long long>(pronta.tv_sec) * 1000000000 + pronta.tv_nsec);
    return 0;
}
