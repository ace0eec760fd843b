// The floor of the unit-price list's opening and of the program's start with it: the least work
// that shows the same list. A plain Qt program reads the list's 26 fields and every article's cost
// in one query straight through the sqlite3 API, keeps only the columns the list shows, as texts,
// in a lean model, and paints them in a table view in a child window, maximised, of a main window
// of the screen the figures are stated for (1600 x 900). It prints the milliseconds from the start
// of the read to the painted view and ends; the benchmark that starts it times the whole process
// as well.
//
// --camada is the floor the targets were once read against: all 26 fields kept as texts, read
// through the program's own database layer, in a table view on its own.
//
//   bench_chao_lista [--camada] BUDGET.bvx

#include "ConsultaCustos.h"

#include "platform/db/Database.h"
#include "platform/db/RowReader.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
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

    int rowCount(const QModelIndex &pai) const override
    {
        return pai.isValid() || colunas.empty() ? 0 : int(colunas.front().size());
    }
    int columnCount(const QModelIndex &pai) const override { return pai.isValid() ? 0 : int(colunas.size()); }
    QVariant data(const QModelIndex &i, int papel) const override
    {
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

// The least floor: one query, the shown columns kept; false when the budget cannot be read. A
// field the budget lacks is not read, as the list reads none.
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
        || sqlite3_prepare_v2(base, "PRAGMA table_info(Artigos)", -1, &s, nullptr) != SQLITE_OK)
        return falha();
    QStringList existentes;
    while (sqlite3_step(s) == SQLITE_ROW)
        existentes << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 1)));
    sqlite3_finalize(s);
    s = nullptr;
    std::string sql = ConsultaCustos::kCustosArtigos;
    sql += "SELECT ";
    QStringList lidos;
    for (const char *nome : chaoCampos)
        if (existentes.contains(QString::fromUtf8(nome), Qt::CaseInsensitive)) {
            sql += std::string("a.\"") + nome + "\", ";
            lidos << QString::fromUtf8(nome);
        }
    sql += ConsultaCustos::kCustoArtigo;
    sql += ConsultaCustos::kArtigosComCusto;
    if (sqlite3_prepare_v2(base, sql.c_str(), int(sql.size()), &s, nullptr) != SQLITE_OK)
        return falha();
    // What the list shows in its normal view: the code, the description, the unit, the quantity,
    // the unit price (the cost with its margin), the total and the notes' mark.
    const auto coluna = [&lidos](const char *nome) { return int(lidos.indexOf(QString::fromLatin1(nome))); };
    const int art = coluna("Art"), descricao = coluna("Descricao"), unidade = coluna("Unidade"), margem = coluna("Margem"),
              quantidade = coluna("Quantidade"), observacoes = coluna("Observacoes"), custo = int(lidos.size());
    if (std::min({art, descricao, unidade, margem, quantidade, observacoes}) < 0) {
        std::fprintf(stderr, "the budget lacks a field the list shows\n");
        sqlite3_finalize(s);
        sqlite3_close(base);
        return false;
    }
    modelo.nomes = {QStringLiteral("Art"),         QStringLiteral("Descrição"), QStringLiteral("Un"), QStringLiteral("Quantidade"),
                    QStringLiteral("Preço Unit."), QStringLiteral("Total"),     QStringLiteral("Obs")};
    modelo.colunas.resize(modelo.nomes.size());
    while (sqlite3_step(s) == SQLITE_ROW) {
        const double q = sqlite3_column_double(s, quantidade);
        const double preco = sqlite3_column_double(s, custo) * (1 + sqlite3_column_double(s, margem) / 100);
        modelo.colunas[0].push_back(chaoTexto(s, art));
        modelo.colunas[1].push_back(chaoTexto(s, descricao));
        modelo.colunas[2].push_back(chaoTexto(s, unidade));
        modelo.colunas[3].push_back(QString::number(q, 'f', 2));
        modelo.colunas[4].push_back(QString::number(preco, 'f', 2));
        modelo.colunas[5].push_back(QString::number(preco * q, 'f', 2));
        modelo.colunas[6].push_back(sqlite3_column_bytes(s, observacoes) > 0 ? QStringLiteral("*") : QString());
    }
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
    if (argc != 2 && !camada) {
        std::fprintf(stderr, "usage: bench_chao_lista [--camada] BUDGET.bvx\n");
        return 2;
    }
    const char *caminho = argv[argc - 1];
    QElapsedTimer relogio;
    relogio.start();
    ChaoModelo modelo;
    QMainWindow principal;
    QTableView vista;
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
        principal.resize(1600, 900);
        auto *area = new QMdiArea;
        principal.setCentralWidget(area);
        QMdiSubWindow *filha = area->addSubWindow(&vista);
        filha->setAttribute(Qt::WA_DeleteOnClose, false);
        filha->showMaximized();
        principal.show();
    }
    QCoreApplication::processEvents();
    const double ms = double(relogio.nsecsElapsed()) / 1e6;
    if (modelo.rowCount({}) == 0)
        return 1;
    std::printf("%.3f\n", ms);
    return 0;
}
