/*
 * Drives the resource picker through its event handlers and checks what it shows, what it hands
 * back and what the budget database holds afterwards. The fixture adds two materials to a
 * ready-made budget and opens pickers on demand; the tests find rows by name, click or edit them
 * and read the marks. Message boxes and dialogs are answered by a scripted host, so an expected
 * answer has to be queued before the call that raises it. Listed type and search memory are
 * globals shared by the pickers, so they are reset before each test.
 */
#include "budget/engine/EscritaOrcamento.h"
#include "budget/FixtureOrcamento.h"
#include "budget/JanelasOrcamento.h"
#include "budget/composition/frmInserirRecursoCriaiNovo.h"
#include "budget/pickers/frmInserirRecursos.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "storage/BasesDeDados.h"
#include "support/Fixture.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

namespace {

using ui::MsgAnswer;
using namespace EscritaOrcamento;

// f is built before SetUp runs, so its group exists when the extra resources are inserted.
// Together they give three materials: Cimento, Tijolo 30x20x15 and Tinta aquosa.
class frmInserirRecursosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        registerBudgetWindows();
        // A fixed clock makes the date stamped on an edited price predictable: 09-03-2026.
        Relogio::DefineAgora(QDateTime(QDate(2026, 3, 9), QTime(10, 0)));
        // These values outlive a window: a type or search text left by an earlier picker would
        // change the rows the next one opens with.
        OpcaoFiltro = 0;
        PesquisaRecursos.clear();
        ArtigoPesquisa.clear();
        ComprimentoPesquisa = 0;
        pinturas = NovoGrupo(DbOrcamento, QStringLiteral("Pinturas"));
        // Prices go in as stored amounts: 800 is shown as 800 / DivisorMoeda.
        tinta = NovoRecurso(DbOrcamento, pinturas, Materiais, QStringLiteral("Tinta aquosa"), QStringLiteral("l"), 800, QStringLiteral("01-01-2024"));
        tijolo = NovoRecurso(DbOrcamento, f.grupo, Materiais, QStringLiteral("Tijolo 30x20x15"), QStringLiteral("un"), 60, QStringLiteral("01-01-2024"));
    }
    void TearDown() override
    {
        Relogio::DefineAgora(std::nullopt);
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        OpcaoFiltro = 0;
    }
    std::unique_ptr<frmInserirRecursos> picker(const QString &grupo = QStringLiteral("todos"), bool tmais = false,
                                               const QString &artigo = {})
    {
        auto p = std::make_unique<frmInserirRecursos>();
        // Group, article and database are set before show(), because they decide what the list is
        // filled with.
        p->NomeBase = CaminhoOrcamento;
        p->grupoi = grupo;
        p->TMais = tmais;
        p->nomeartigo = artigo;
        p->show();
        return p;
    }
    static int linhaDe(const frmInserirRecursos &p, const QString &nome)
    {
        // Row 0 holds no resource, so the search starts at 1. Rows hidden by a filter are found
        // too, since only the text is compared; -1 means the name is not in the grid at all.
        for (int r = 1; r < p.MSFG->Rows(); ++r)
            if (p.MSFG->TextMatrix(r, frmInserirRecursos::ColNome) == nome)
                return r;
        return -1;
    }
    static QStringList visiveis(const frmInserirRecursos &p)
    {
        // A filtered row stays in the grid with height 0, so the height, not the row count, tells
        // what the user sees.
        QStringList l;
        for (int r = 1; r < p.MSFG->Rows(); ++r)
            if (p.MSFG->RowHeight(r) != 0)
                l << p.MSFG->TextMatrix(r, frmInserirRecursos::ColNome);
        return l;
    }
    static void clica(frmInserirRecursos &p, int r, int c = frmInserirRecursos::ColNome, double x = 1000, double y = 500)
    {
        // The cell is selected first because the handler receives a button and a position but no
        // cell. A later MSFG_MouseUp measures its gesture from x and y.
        p.MSFG->select(r, c, r, c);
        p.MSFG_MouseDown(1, 0, x, y);
    }
    static double precoGuardado(qint64 id)
    {
        // Reads the table directly, so a price shown in the grid but not written is noticed.
        return DbOrcamento.scalar(QStringLiteral("SELECT PrecoUnitario FROM Recursos WHERE ID = ?"), {id}).toDouble();
    }

    FixtureOrcamento f;
    qint64 pinturas = 0, tinta = 0, tijolo = 0;
};

TEST_F(frmInserirRecursosTest, ListsOneTypeByGroupAndASearchWidensToEveryType)
{
    const QString geral = DbOrcamento.scalar(QStringLiteral("SELECT Nome FROM Grupos WHERE ID = ?"), {f.grupo}).toText();
    auto p = picker(QStringLiteral("Pinturas"));
    // Materials of the group, beside those of "geral" only when that is the fixture's group name.
    QStringList esperados{QStringLiteral("Tinta aquosa")};
    // When the fixture's group bears the name given by Traduz(3014), its two materials join the
    // one of Pinturas, in alphabetical order.
    if (geral == Linguagens2::Traduz(3014))
        esperados = QStringList{QStringLiteral("Cimento"), QStringLiteral("Tijolo 30x20x15"), QStringLiteral("Tinta aquosa")};
    EXPECT_EQ(visiveis(*p), esperados);
    EXPECT_EQ(p->MSFG->TextMatrix(linhaDe(*p, QStringLiteral("Tinta aquosa")), frmInserirRecursos::ColPreco),
              FuncoesPublicas::FormataNumero(800 / DivisorMoeda, DecimaisMoeda + 1));
    EXPECT_EQ(p->Combo2->currentText(), QStringLiteral("Pinturas"));

    // A group naming nothing filters nothing; "todos" likewise.
    auto todos = picker(QStringLiteral("Nenhum"));
    EXPECT_EQ(visiveis(*todos).size(), 3);
    EXPECT_EQ(todos->Combo2->currentIndex(), 0);

    // Nothing of the materials holds "pedr": the list widens to every type and finds the one.
    p->Text1->setText(QStringLiteral("PEDR"));
    p->Text1_KeyUp(80, 0);
    EXPECT_EQ(visiveis(*p), QStringList{QStringLiteral("Pedreiro")});
    EXPECT_EQ(OpcaoFiltro, 0);
    ASSERT_EQ(p->Marcas().size(), 1u);
    EXPECT_EQ(p->Marcas()[0].id, f.R2);
    EXPECT_TRUE(p->Ok->isEnabled());
    // Emptied, the box shows every loaded row again.
    p->Text1->clear();
    p->Text1_KeyUp(8, 0);
    // Five rows, not the three materials: clearing the text undoes the filter but not the
    // widening.
    EXPECT_EQ(visiveis(*p).size(), 5);
}

TEST_F(frmInserirRecursosTest, MarksAreHandedBackInOrderWithTheStoredPriceAndCancelDropsThem)
{
    auto p = picker();
    // Tinta is clicked before Cimento although it stands after it in the list, so the result shows
    // that marks keep the order of the clicks.
    clica(*p, linhaDe(*p, QStringLiteral("Tinta aquosa")));
    clica(*p, linhaDe(*p, QStringLiteral("Cimento")));
    clica(*p, linhaDe(*p, QStringLiteral("Tijolo 30x20x15")), frmInserirRecursos::ColUnidade); // not the name: no mark
    EXPECT_EQ(p->registos(), (QVariantList{QString::number(tinta), QString::number(f.R1)}));
    EXPECT_EQ(p->PrecoSeleccionado(), (QVariantList{800.0, 1000.0}));
    EXPECT_EQ(p->grupoi, DbOrcamento.scalar(QStringLiteral("SELECT Nome FROM Grupos WHERE ID = ?"), {f.grupo}).toText());
    // A second click on a marked name takes off that mark alone.
    clica(*p, linhaDe(*p, QStringLiteral("Tinta aquosa")));
    EXPECT_EQ(p->registos(), QVariantList{QString::number(f.R1)});
    // A type switch keeps the mark, a tab switch drops it.
    p->Option1_Click(1);
    p->Option1_Click(0);
    EXPECT_EQ(p->registos(), QVariantList{QString::number(f.R1)});
    p->TABS_Click(1);
    EXPECT_TRUE(p->registos().isEmpty());
    EXPECT_FALSE(p->Ok->isEnabled());
    p->TABS_Click(0);
    clica(*p, linhaDe(*p, QStringLiteral("Cimento")));
    int esc = 27;
    p->MSFG_KeyDown(esc, 0);
    EXPECT_TRUE(p->registos().isEmpty());

    // Gestures: more than 250 twips sideways within 150 up or down.
    struct Caso
    {
        double dx, dy;
        bool fecha, devolve;
    };
    // Both limits are exclusive: 250 across is too little and 150 down is too much, so 251 with
    // 149 counts. To the right the window closes and keeps the mark; to the left, from 2000 to
    // 1749, it closes and hands back nothing.
    for (const Caso &c : {Caso{250, 0, false, false}, Caso{251, 149, true, true}, Caso{251, 150, false, false},
                          Caso{-251, 0, true, false}}) {
        auto g = picker();
        clica(*g, linhaDe(*g, QStringLiteral("Cimento")), frmInserirRecursos::ColNome, 2000, 500);
        g->MSFG_MouseUp(1, 0, 2000 + c.dx, 500 + c.dy);
        EXPECT_EQ(!g->isVisible(), c.fecha) << c.dx << "," << c.dy;
        // A gesture that does not count leaves Cimento marked in the open window, so 1 is expected
        // there too; only the leftward close gives 0.
        EXPECT_EQ(g->registos().size(), c.devolve || !c.fecha ? 1 : 0) << c.dx << "," << c.dy;
    }
}

TEST_F(frmInserirRecursosTest, ATypedPriceIsEvaluatedAndAFaultyOrNegativeOneWritesNothing)
{
    UsaEuros();
    auto p = picker();
    const int r = linhaDe(*p, QStringLiteral("Cimento"));
    // The comma is the decimal sign here, so 2*3,5 gives 7, stored as 7 * DivisorMoeda. Saving the
    // price also moves the resource's date to the fixed day, in the table and in the grid.
    EXPECT_TRUE(p->GravaCelula(r, frmInserirRecursos::ColPreco, QStringLiteral("2*3,5")));
    EXPECT_DOUBLE_EQ(precoGuardado(f.R1), 7 * DivisorMoeda);
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Data FROM Recursos WHERE ID = ?"), {f.R1}).toText(), QStringLiteral("09-03-2026"));
    EXPECT_EQ(p->MSFG->TextMatrix(r, frmInserirRecursos::ColData), QStringLiteral("09-03-2026"));

    // Both refusals below must leave the cell showing this text.
    const QString mostrado = p->MSFG->TextMatrix(r, frmInserirRecursos::ColPreco);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5250));
    EXPECT_FALSE(p->GravaCelula(r, frmInserirRecursos::ColPreco, QStringLiteral("-3")));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("2*"));
    EXPECT_FALSE(p->GravaCelula(r, frmInserirRecursos::ColPreco, QStringLiteral("2*")));
    EXPECT_DOUBLE_EQ(precoGuardado(f.R1), 7 * DivisorMoeda);
    EXPECT_EQ(p->MSFG->TextMatrix(r, frmInserirRecursos::ColPreco), mostrado);

    // The name is cut to its field; a locked budget writes nothing and shows what is stored.
    EXPECT_TRUE(p->GravaCelula(r, frmInserirRecursos::ColUnidade, QStringLiteral("metros")));
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Unidade FROM Recursos WHERE ID = ?"), {f.R1}).toText(), QStringLiteral("metro"));
    // The picker is destroyed before the budget is reopened locked, so no window stays open across
    // the change.
    p.reset();
    f.reabre(true);
    // Comparing the whole content catches any write, not just one to the edited cell.
    const QByteArray antes = f.conteudo();
    auto bloqueado = picker();
    const int b = linhaDe(*bloqueado, QStringLiteral("Cimento"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    EXPECT_FALSE(bloqueado->GravaCelula(b, frmInserirRecursos::ColNome, QStringLiteral("Outro")));
    EXPECT_EQ(bloqueado->MSFG->TextMatrix(b, frmInserirRecursos::ColNome), QStringLiteral("Cimento"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    bloqueado->Remover_Click();
    EXPECT_EQ(f.conteudo(), antes);
}

TEST_F(frmInserirRecursosTest, DeletingAskesWhenAnyCompositionOfTheSetUsesTheResource)
{
    // Tinta is used by nobody: gone at once. Cimento is used: the question, and Cancel keeps it.
    auto p = picker();
    p->MSFG->select(linhaDe(*p, QStringLiteral("Tinta aquosa")), 1, linhaDe(*p, QStringLiteral("Tinta aquosa")), 1);
    p->Remover_Click();
    EXPECT_EQ(linhaDe(*p, QStringLiteral("Tinta aquosa")), -1);
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Recursos WHERE ID = ?"), {tinta}).toLong(), 0);
    const int r = linhaDe(*p, QStringLiteral("Cimento"));
    p->MSFG->select(r, 1, r, 1);
    scriptedHost().expectMessage(MsgAnswer::Cancel, Linguagens2::Traduz(1040));
    p->Remover_Click();
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Recursos WHERE ID = ?"), {f.R1}).toLong(), 1);

    // In extra works the re-budgeting resources are listed; one used only by a proposal's article.
    BasesDeDados::CriarTabelasReorcamentacao();
    BasesDeDados::CopiarDadosReorcamentacao();
    // Going 100 past the highest id keeps Gesso clear of the copied rows.
    const qint64 ro = DbOrcamento.scalar(QStringLiteral("SELECT MAX(ID) FROM RORecursos")).toLong() + 100;
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO RORecursos (ID, Tipo, Grupo, Nome, Unidade, PrecoUnitario) VALUES (?, 0, ?, 'Gesso', 'kg', 5)"),
                        {ro, f.grupo});
    // This row is the only use of Gesso, so the question below can only come from here.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO TMArtgRecursos (Artigo, Recurso, QuantidadeRecurso) VALUES (1, ?, 2)"), {ro});
    auto tm = picker(QStringLiteral("todos"), true);
    const int g = linhaDe(*tm, QStringLiteral("Gesso"));
    ASSERT_GT(g, 0);
    tm->MSFG->select(g, 1, g, 1);
    // Confirmed this time, the removal takes both the resource and the row using it, so no article
    // is left pointing at a deleted id.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1040));
    tm->Remover_Click();
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM RORecursos WHERE ID = ?"), {ro}).toLong(), 0);
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM TMArtgRecursos WHERE Recurso = ?"), {ro}).toLong(), 0);
}

TEST_F(frmInserirRecursosTest, ANewResourceOfAnotherTypeIsListedMarkedAndHandedBack)
{
    auto p = picker();
    // Queued first, because the dialog runs inside Inserir_Click and this function plays the user
    // in it. The cast to a reference throws if a different window turns up.
    scriptedHost().expectModal(
        [](QWidget &janela) {
            auto &d = dynamic_cast<frmInserirRecursoCriaiNovo &>(janela);
            d.Option1[1]->click();
            d.Text1->setText(QStringLiteral("Servente"));
            d.Text3->setText(QStringLiteral("12"));
            EXPECT_TRUE(d.Ok_Click());
            return 0;
        },
        QStringLiteral("frmInserirRecursoCriaiNovo"));
    p->Inserir_Click();
    const qint64 novo = DbOrcamento.scalar(QStringLiteral("SELECT ID FROM Recursos WHERE Nome = 'Servente'")).toLong();
    ASSERT_GT(novo, 0);
    // The dialog chose type 1 while the picker listed type 0, so the picker has to switch type
    // before the new row can be listed, selected and marked.
    EXPECT_EQ(OpcaoFiltro, 1);
    EXPECT_TRUE(p->Option1[1]->isChecked());
    EXPECT_EQ(p->MSFG->TextMatrix(p->MSFG->Row(), frmInserirRecursos::ColNome), QStringLiteral("Servente"));
    EXPECT_EQ(p->registos(), QVariantList{QString::number(novo)});

    // Cancelled, the dialog leaves the picker as it was.
    scriptedHost().expectModal([](QWidget &janela) { dynamic_cast<frmInserirRecursoCriaiNovo &>(janela).Cancelar_Click(); return 0; },
                               QStringLiteral("frmInserirRecursoCriaiNovo"));
    p->Inserir_Click();
    EXPECT_EQ(p->registos(), QVariantList{QString::number(novo)});
}

TEST_F(frmInserirRecursosTest, TheSearchMemoryCarriesTheNameOverToArticlesOfTheSameKind)
{
    // Accepted for one wall, offered for the next; not for a rendering of another length.
    auto primeiro = picker(QStringLiteral("todos"), false, QStringLiteral("Alvenaria de tijolo 11 cm"));
    EXPECT_TRUE(primeiro->Text1->text().isEmpty());
    const int r = linhaDe(*primeiro, QStringLiteral("Tijolo 30x20x15"));
    // The row is only selected, not clicked, and Ok still accepts it. What is remembered is the
    // name up to its first digit: Tijolo 30x20x15 leaves "Tijolo " with its blank.
    primeiro->MSFG->select(r, frmInserirRecursos::ColNome, r, frmInserirRecursos::ColNome);
    primeiro->Ok_Click();
    EXPECT_EQ(PesquisaRecursos, QStringLiteral("Tijolo "));

    // The two articles differ only in the number, 11 against 15, so the memory applies: the text
    // is filled in, the list is filtered and the one row left is marked.
    auto segundo = picker(QStringLiteral("todos"), false, QStringLiteral("Alvenaria de tijolo 15 cm"));
    EXPECT_EQ(segundo->Text1->text(), QStringLiteral("Tijolo "));
    EXPECT_EQ(visiveis(*segundo), QStringList{QStringLiteral("Tijolo 30x20x15")});
    EXPECT_EQ(segundo->registos(), QVariantList{QString::number(tijolo)});
    segundo->Ok_Click();
    EXPECT_EQ(PesquisaRecursos, QStringLiteral("Tijolo "));

    auto terceiro = picker(QStringLiteral("todos"), false, QStringLiteral("Reboco 2 cm"));
    EXPECT_TRUE(terceiro->Text1->text().isEmpty());

    // A name whose first digit is its first or second character leaves the memory as it was.
    QString memoria = QStringLiteral("antes");
    // The second argument is both the old memory and the result. In "A1 bloco" the digit is the
    // second character, so nothing changes; "Bloco de 20" yields the nine characters before the 2.
    frmInserirRecursos::GuardaPesquisa(QStringLiteral("A1 bloco"), memoria);
    EXPECT_EQ(memoria, QStringLiteral("antes"));
    frmInserirRecursos::GuardaPesquisa(QStringLiteral("Bloco de 20"), memoria);
    EXPECT_EQ(memoria, QStringLiteral("Bloco de "));
}

} // namespace
