// The floor of the unit-price list's opening and of the program's start with it: a plain Qt
// program that reads the same fields of the same budget's articles, in the same order, through
// the same database layer, and paints them in a table view of the screen the figures are stated
// for (1600 x 900). It prints the milliseconds from the start of the read to the painted view
// and ends; the benchmark that starts it times the whole process as well.
//
//   bench_chao_lista BUDGET.bvx

#include "platform/db/Database.h"
#include "platform/db/RowReader.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTableView>

#include <cstdio>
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

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_chao_lista BUDGET.bvx\n");
        return 2;
    }
    QElapsedTimer relogio;
    relogio.start();
    ChaoModelo modelo;
    {
        db::Database orcamento = db::Database::open(QString::fromLocal8Bit(argv[1]), db::Database::Mode::ReadOnly);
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
    QTableView vista;
    vista.verticalHeader()->setDefaultSectionSize(20);
    vista.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    vista.setModel(&modelo);
    vista.resize(1600, 900);
    vista.show();
    QCoreApplication::processEvents();
    const double ms = double(relogio.nsecsElapsed()) / 1e6;
    if (modelo.rowCount({}) == 0)
        return 1;
    std::printf("%.3f\n", ms);
    return 0;
}
