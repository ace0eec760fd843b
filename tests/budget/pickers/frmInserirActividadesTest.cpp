/*
 * Checks the activity picker's prices, deletion, where-used list, write protection and copy and
 * paste of compositions, on the budget and on the price database. picker() opens the window on one
 * of the two, linhaDe() turns a name into a grid row, and the tests select a cell there before
 * calling the handler that works on the selection. Results are read twice, from the grid and by
 * SQL from the tables. Messages and modal windows take their answers from scriptedHost(), queued
 * ahead of the call that raises them.
 */
#include "budget/engine/EscritaOrcamento.h"
#include "budget/FixtureOrcamento.h"
#include "budget/JanelasOrcamento.h"
#include "budget/pickers/frmInserirActividades.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/ui/FlexGrid.h"

#include <QDialog>
#include <QTabBar>

#include <tuple>

#include <gtest/gtest.h>

namespace {

using ui::MsgAnswer;
using namespace EscritaOrcamento;
using ColSeletorActv = JanelaSeletor::Coluna;

class frmInserirActividadesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerBudgetWindows();
        // These three search values are process-wide; emptying them keeps one test's search out of
        // the next test's list.
        PesquisaActividades.clear();
        ArtigoPesquisa.clear();
        ComprimentoPesquisa = 0;
    }
    // nomeBase decides the tabs: the budget's path gives two, the price database's path only its
    // own. The fields must be set before show(), which loads the list from them.
    std::unique_ptr<frmInserirActividades> picker(const QString &nomeBase, int instrucao = 0)
    {
        auto p = std::make_unique<frmInserirActividades>();
        p->NomeBase = nomeBase;
        p->grupoi = Linguagens2::Traduz(3013);
        p->instrucao = instrucao;
        p->show();
        return p;
    }
    static int linhaDe(const frmInserirActividades &p, const QString &nome)
    {
        // Row 0 holds the column titles, so the search starts at 1. The first exact match wins, so
        // names must be unique within a test; -1 means the name is not listed.
        for (int r = 1; r < p.MSFG->Rows(); ++r)
            if (p.MSFG->TextMatrix(r, ColSeletorActv::ColNome) == nome)
                return r;
        return -1;
    }

    FixtureOrcamento f;
};

TEST_F(frmInserirActividadesTest, PricesComposeThroughEveryLevelOfSubActivities)
{
    // A (own 100) holds 2 x B (own 10), which holds 3 x C (own 1): 126, 13 and 1 escudos.
    DivisorMoeda = 1;
    // Set before any picker exists, because the price cells are formatted while the list loads.
    DecimaisMoeda = 0;
    const qint64 grupo = DbBaseDados.scalar(QStringLiteral("SELECT MIN(ID) FROM Grupos")).toLong();
    // With a unit price of 1 the quantity is the own cost: 100 units give A its own 100. The
    // totals are then B = 10 + 3 x 1 = 13 and A = 100 + 2 x 13 = 126.
    const qint64 r1 = NovoRecurso(DbBaseDados, grupo, Materiais, QStringLiteral("Um escudo"), QStringLiteral("un"), 1, QString());
    const qint64 c = NovaActividade(DbBaseDados, grupo, QStringLiteral("C"), QStringLiteral("un"));
    const qint64 b = NovaActividade(DbBaseDados, grupo, QStringLiteral("B"), QStringLiteral("un"));
    const qint64 a = NovaActividade(DbBaseDados, grupo, QStringLiteral("A"), QStringLiteral("un"));
    const qint64 vazia = NovaActividade(DbBaseDados, grupo, QStringLiteral("Vazia"), QStringLiteral("un"));
    RecursoEmActividade(DbBaseDados, c, r1, 1);
    RecursoEmActividade(DbBaseDados, b, r1, 10);
    RecursoEmActividade(DbBaseDados, a, r1, 100);
    ActividadeEmActividade(DbBaseDados, b, c, 3);
    ActividadeEmActividade(DbBaseDados, a, b, 2);
    Q_UNUSED(vazia);

    // Ctrl+W: the price database's tab, and the caption says so.
    auto p = picker(CaminhoOrcamento, 2);
    EXPECT_EQ(p->TABS->count(), 2);
    EXPECT_TRUE(p->NaBaseDados());
    EXPECT_TRUE(p->windowTitle().endsWith(QStringLiteral(" - BASE DE DADOS")));
    for (const auto &[nome, preco] : {std::pair{"A", 126.0}, std::pair{"B", 13.0}, std::pair{"C", 1.0}, std::pair{"Vazia", 0.0}})
        EXPECT_EQ(p->MSFG->TextMatrix(linhaDe(*p, QLatin1String(nome)), ColSeletorActv::ColPreco), FuncoesPublicas::FormataNumero(preco, 0)) << nome;

    // The budget's own tab prices the fixture: A = 19900 escudos.
    p->TABS_Click(0);
    EXPECT_EQ(p->MSFG->TextMatrix(linhaDe(*p, QStringLiteral("Alvenaria")), ColSeletorActv::ColPreco), FuncoesPublicas::FormataNumero(19900, 0));

    // Opened for a price-database activity, the picker lists the price database alone.
    auto so = picker(CaminhoBaseDados);
    EXPECT_EQ(so->TABS->count(), 1);
    EXPECT_EQ(so->TABS->tabText(0), Linguagens2::Traduz(224));
}

TEST_F(frmInserirActividadesTest, DeletingAnActivityInUseAsksAndTakesItsLinksWithIt)
{
    auto p = picker(CaminhoOrcamento);
    // C is inside B: the question; Cancel keeps it.
    int r = linhaDe(*p, QStringLiteral("Argamassa"));
    p->MSFG->select(r, ColSeletorActv::ColNome, r, ColSeletorActv::ColNome);
    scriptedHost().expectMessage(MsgAnswer::Cancel, Linguagens2::Traduz(1038));
    p->Remover_Click();
    // The same row number shows that Cancel neither removed nor moved the row.
    EXPECT_EQ(linhaDe(*p, QStringLiteral("Argamassa")), r);

    // An activity that only holds resources and is used nowhere goes at once with its composition.
    const qint64 solta = NovaActividade(DbOrcamento, f.grupo, QStringLiteral("Solta"), QStringLiteral("un"));
    RecursoEmActividade(DbOrcamento, solta, f.R1, 1);
    ActividadeEmActividade(DbOrcamento, solta, f.C, 1);
    // The rows were written straight to the tables, so the grid has to be loaded again before
    // Solta can be found.
    p->Carrega();
    r = linhaDe(*p, QStringLiteral("Solta"));
    p->MSFG->select(r, ColSeletorActv::ColNome, r, ColSeletorActv::ColNome);
    // Marked first, so that the empty registos() below shows the removal dropping the mark along
    // with the row.
    p->MarcaLinha();
    p->Remover_Click();
    EXPECT_EQ(linhaDe(*p, QStringLiteral("Solta")), -1);
    EXPECT_TRUE(p->registos().isEmpty());
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM ActvRecursos WHERE Actividade = ?"), {solta}).toLong(), 0);
    // Actividade1 is the holding side of a link: the link from Solta to the fixture's activity
    // must go, or it would point from an activity that no longer exists.
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM ActvActv WHERE Actividade1 = ?"), {solta}).toLong(), 0);

    // Where-used: the article that holds C, then the activity; Cancel on the first ends it.
    r = linhaDe(*p, QStringLiteral("Argamassa"));
    p->MSFG->select(r, ColSeletorActv::ColNome, r, ColSeletorActv::ColNome);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Enchimento"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Assentamento"));
    p->utilizacao();
    scriptedHost().expectMessage(MsgAnswer::Cancel, QStringLiteral("Enchimento"));
    p->utilizacao();
}

TEST_F(frmInserirActividadesTest, ThePriceDatabaseWantsItsAdministratorAndALockedBudgetOpensNoEditor)
{
    const qint64 grupo = DbBaseDados.scalar(QStringLiteral("SELECT MIN(ID) FROM Grupos")).toLong();
    NovaActividade(DbBaseDados, grupo, QStringLiteral("Pintura"), QStringLiteral("m2"));
    auto p = picker(CaminhoBaseDados);
    const int r = linhaDe(*p, QStringLiteral("Pintura"));
    ASSERT_GT(r, 0);
    // The security window opens; closed without the mode, the name stays as stored.
    scriptedHost().expectModal([](QWidget &janela) { janela.close(); return 0; }, QStringLiteral("frmSeguranca"));
    // SetUp stores no password for the price database here, so frmPedeSegredo appears as well;
    // rejecting it leads to message 1021.
    scriptedHost().expectModal([](QWidget &) { return int(QDialog::Rejected); }, QStringLiteral("frmPedeSegredo"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1021));
    // A refused edit has three visible effects, checked in turn: false is returned, the table
    // keeps the old name, and the cell goes back to it.
    EXPECT_FALSE(p->GravaCelula(r, ColSeletorActv::ColNome, QStringLiteral("Outra")));
    EXPECT_EQ(DbBaseDados.scalar(QStringLiteral("SELECT COUNT(*) FROM Actividades WHERE Nome = 'Pintura'")).toLong(), 1);
    EXPECT_EQ(p->MSFG->TextMatrix(r, ColSeletorActv::ColNome), QStringLiteral("Pintura"));

    f.reabre(true);
    auto bloqueado = picker(CaminhoOrcamento);
    const int a = linhaDe(*bloqueado, QStringLiteral("Alvenaria"));
    bloqueado->MSFG->select(a, ColSeletorActv::ColNome, a, ColSeletorActv::ColNome);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    bloqueado->MSFG_DblClick();
}

TEST_F(frmInserirActividadesTest, PastingACompositionRefusesLoopsAndReplacesTheTargetsRows)
{
    // Needed for the decimal comma in the expected "12,60". The class has no TearDown, so the test
    // puts the setting back in its last line.
    FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
    // D holds A, which holds B, which holds C.
    const qint64 d = NovaActividade(DbOrcamento, f.grupo, QStringLiteral("Demolição"), QStringLiteral("un"));
    ActividadeEmActividade(DbOrcamento, d, f.A, 1);
    const qint64 vazia = NovaActividade(DbOrcamento, f.grupo, QStringLiteral("Vazia"), QStringLiteral("un"));
    const qint64 preco = NovaActividade(DbOrcamento, f.grupo, QStringLiteral("Preço"), QStringLiteral("un"));
    // Prices are stored in escudos and divided by DivisorMoeda for display. At 200.482 escudos to
    // the euro, 12.6 is stored as 2526.0732 and shown as 12,60.
    const qint64 recurso = NovoRecurso(DbOrcamento, f.grupo, Materiais, QStringLiteral("Tinta"), QStringLiteral("l"), 12.6 * DivisorMoeda, QString());
    RecursoEmActividade(DbOrcamento, preco, recurso, 1);
    const qint64 alvo = NovaActividade(DbOrcamento, f.grupo, QStringLiteral("Pintura"), QStringLiteral("m2"));
    // The target starts with a row of its own, so that a paste that added rows instead of
    // replacing them would be noticed.
    RecursoEmActividade(DbOrcamento, alvo, f.R1, 7);
    auto p = picker(CaminhoOrcamento);
    // The column selected decides what is copied: the price cell stands for the whole composition,
    // the unit cell for its text.
    auto copia = [&](const char *nome, int coluna) {
        const int r = linhaDe(*p, QString::fromUtf8(nome));
        p->MSFG->select(r, coluna, r, coluna);
        EscolheMenuContexto(*p, QStringLiteral("copiar"));
    };
    // Returns the row so that the caller can read the cell afterwards; a paste leaves the rows in
    // their places.
    auto cola = [&](const char *nome, int coluna) {
        const int r = linhaDe(*p, QString::fromUtf8(nome));
        p->MSFG->select(r, coluna, r, coluna);
        EscolheMenuContexto(*p, QStringLiteral("colar"));
        return r;
    };
    // Packs two counts into one number: sub-activities times 100 plus resources. One of each gives
    // 101, and an empty composition gives 0.
    auto linhas = [](qint64 id) {
        return DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM ActvActv WHERE Actividade1 = ?"), {id}).toLong() * 100
               + DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM ActvRecursos WHERE Actividade = ?"), {id}).toLong();
    };

    // A holds B; B holds C; D reaches C through A and B: each paste is refused, the target untouched.
    const std::tuple<const char *, const char *, int> ciclos[] = {
        {"Alvenaria", "Assentamento", 1042}, {"Alvenaria", "Argamassa", 1049}, {"Demolição", "Argamassa", 1050}};
    // Pasting gives the target the source's rows. A's rows in Assentamento would make B hold
    // itself (1042); in Argamassa, C would hold B, which holds C (1049); D's rows there would
    // close the loop through A and B (1050).
    for (const auto &[de, para, texto] : ciclos) {
        SCOPED_TRACE(de);
        // Both possible targets in one number, B's count in the thousands, so a change to either
        // one shows.
        const qint64 antes = linhas(f.C) + linhas(f.B) * 1000;
        copia(de, ColSeletorActv::ColPreco);
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(texto));
        cola(para, ColSeletorActv::ColPreco);
        EXPECT_EQ(linhas(f.C) + linhas(f.B) * 1000, antes);
    }

    // A composition of 12,60 euros; then an empty copy empties the target.
    copia("Preço", ColSeletorActv::ColPreco);
    int r = cola("Pintura", ColSeletorActv::ColPreco);
    EXPECT_EQ(p->MSFG->TextMatrix(r, ColSeletorActv::ColPreco), QStringLiteral("12,60"));
    // One row, and the next line shows which: the 7 units the target held before are gone.
    EXPECT_EQ(linhas(alvo), 1);
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Recurso FROM ActvRecursos WHERE Actividade = ?"), {alvo}).toLong(), recurso);
    copia("Vazia", ColSeletorActv::ColPreco);
    r = cola("Pintura", ColSeletorActv::ColPreco);
    // An activity with nothing in it shows a single space as its price after the paste, not an
    // empty cell.
    EXPECT_EQ(p->MSFG->TextMatrix(r, ColSeletorActv::ColPreco), QStringLiteral(" "));
    EXPECT_EQ(linhas(alvo), 0);
    EXPECT_EQ(linhas(vazia), 0);

    // A unit copied into another row is saved as typed; another column or the same row does nothing.
    copia("Pintura", ColSeletorActv::ColUnidade);
    cola("Pintura", ColSeletorActv::ColUnidade);
    // Had this paste written the name, the next call would no longer find a row called "Vazia".
    cola("Vazia", ColSeletorActv::ColNome);
    r = cola("Vazia", ColSeletorActv::ColUnidade);
    EXPECT_EQ(p->MSFG->TextMatrix(r, ColSeletorActv::ColUnidade), QStringLiteral("m2"));
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Unidade FROM Actividades WHERE ID = ?"), {vazia}).toText(), QStringLiteral("m2"));

    // A locked budget takes no paste.
    f.reabre(true);
    // Copying only reads and is allowed on a locked budget; the refusal comes with the paste.
    copia("Preço", ColSeletorActv::ColPreco);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    cola("Alvenaria", ColSeletorActv::ColPreco);
    // 101 is the fixture's own composition of Alvenaria, one sub-activity and one resource, still
    // untouched.
    EXPECT_EQ(linhas(f.A), 101);
    f.reabre(false);

    // A copy from the budget is not pasted into the price database's list.
    const qint64 grupo = DbBaseDados.scalar(QStringLiteral("SELECT MIN(ID) FROM Grupos")).toLong();
    NovaActividade(DbBaseDados, grupo, QStringLiteral("Outra"), QStringLiteral("un"));
    copia("Preço", ColSeletorActv::ColPreco);
    // The copy outlives the tab change and remembers its database. No security window is scripted,
    // so the refusal comes before any question about the administrator mode.
    p->TABS_Click(1);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5281));
    cola("Outra", ColSeletorActv::ColPreco);
    FuncoesPublicas::setRegionalSettings(std::nullopt);
}

} // namespace
