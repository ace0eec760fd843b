/*
 * Drives the article composition editor as a user would, through its context menu, buttons and
 * shortcut keys, and checks the grid, the database rows and the resulting cost after each command.
 * Most tests build a small composition in the fixture budget, load it into an editor, run one
 * command and compare costs taken before and after. They share process-wide state: the open
 * budget, its path, the clock, the regional settings and the saved labour list. Expected messages
 * and modal windows have to be queued before the command that raises them, because the command
 * runs to its end inside the call.
 */
#include "budget/engine/EscritaOrcamento.h"
#include "budget/FixtureOrcamento.h"
#include "budget/JanelasOrcamento.h"
#include "budget/list/ListaArtigosTexto.h"
#include "budget/engine/MotorPrecos.h"
#include "budget/exemplo/OrcamentoExemplo.h"
#include "budget/composition/frmArtgActvRec.h"
#include "budget/composition/frmInfArtigo.h"
#include "budget/composition/frmInserirRecursoCriaiNovo.h"
#include "budget/pickers/JanelaSeletor.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "platform/db/Recordset.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Timer.h"
#include "storage/BasesDeDados.h"
#include "support/Fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using ui::MsgAnswer;
using namespace EscritaOrcamento;
using ColEstrutura = frmArtgActvRec::Coluna;
namespace TextoEstrutura = ListaArtigosTexto;

// The three settings work as a unit: the list holds labour IDs separated by semicolons, and it
// counts only when the path and the table set match the budget being edited. Three empty strings
// stand for nothing kept yet.
void estruturaFavoritos(const QString &lista, const QString &caminho, const QString &conjunto)
{
    for (auto [chave, valor] : {std::pair{"recursosfavoritos", lista}, std::pair{"recursosfavoritosPath", caminho},
                                std::pair{"recursosfavoritosConjunto", conjunto}})
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QLatin1String(chave), valor);
}

// Every row of the composition tables and groups, to show that nothing changed.
QStringList estruturaConteudo()
{
    // Two snapshots compare equal only if no row was added, removed or altered, so a test can take
    // one before a refused command and one after it.
    QStringList linhas;
    // Only the base tables are read here. The TM and RO tables of extra works and re-budgeting are
    // outside this snapshot.
    for (const char *tabela : {"Grupos", "Recursos", "Actividades", "ActvActv", "ActvRecursos", "ArtgActividades", "ArtgRecursos"}) {
        // Ordering by ID gives both snapshots the same row order. Without it SQL promises none,
        // and equal contents could compare as different.
        db::Recordset rs = DbOrcamento.openRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(QLatin1String(tabela)));
        for (; !rs.eof(); rs.moveNext()) {
            // The table name leads each line, so a row with the same values in another table still
            // counts as a difference.
            QString linha = QLatin1String(tabela);
            for (int c = 0; c < rs.fieldCount(); ++c)
                linha += QLatin1Char('|') + rs.value(c).toText();
            linhas << linha;
        }
    }
    return linhas;
}

// Gives each test a fixture budget plus one material, with a fixed date and number format. The
// helpers write to the base tables; the extra-works test has to fill its own tables by SQL.
class frmArtgActvRecEstruturaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Numbers are compared as displayed text, so the format has to be the same on every
        // machine that runs the tests.
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        registerBudgetWindows();
        // Resources created by a command carry the current date. With the clock held here, the
        // tests can expect exactly 09-03-2026.
        Relogio::DefineAgora(QDateTime(QDate(2026, 3, 9), QTime(10, 0)));
        // A list left over from an earlier run would change which labour the composed price links,
        // so every test starts with none.
        estruturaFavoritos({}, {}, {});
        db::Transaction t(DbOrcamento);
        areia = NovoRecurso(DbOrcamento, f.grupo, Materiais, QStringLiteral("Areia"), QStringLiteral("m3"), 1500, QStringLiteral("01-01-2024"));
        t.commit();
    }
    void TearDown() override
    {
        // The clock and the regional settings belong to the whole process, not to the fixture
        // object, so they have to be released here or they would reach the tests that follow.
        Relogio::DefineAgora(std::nullopt);
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        estruturaFavoritos({}, {}, {});
    }

    // Creates an article with an empty composition and returns its ID. Links have to be added
    // before editor() is called, since the grid is filled there. The margin of 1.25 matches the
    // one editor() sets on the window.
    qint64 novoArtigo(const QString &art, const QString &descricao, const QString &unidade, int capitulo = 1)
    {
        Artigo a;
        a.capitulo = capitulo;
        a.ordem = 10;
        a.art = art;
        a.descricao = descricao;
        a.unidade = unidade;
        a.quantidade = 1.0;
        a.margem = 1.25;
        return NovoArtigo(DbOrcamento, a);
    }
    // Returns a loaded editor that has not been shown; the caller owns it. The article ID, margin
    // and quantity are set first because CarregaFlexGrid works from them. Any test that needs
    // another quantity or a direct price sets it on the returned window.
    std::unique_ptr<frmArtgActvRec> editor(qint64 id)
    {
        auto w = std::make_unique<frmArtgActvRec>();
        w->estenumeroartigo = id;
        w->Margem = 1.25;
        w->quantidadeartigo = 1;
        w->CarregaFlexGrid();
        return w;
    }
    // Finds a row by its full name, and the first one wins if names repeat. Row 0 is the heading,
    // so a found row is at least 1 and -1 means absent. Rows shift when a command inserts one, so
    // look the row up again after each command.
    static int linhaDe(const frmArtgActvRec &w, const QString &nome)
    {
        for (int r = 1; r < w.MSFG->Rows(); ++r)
            if (w.MSFG->TextMatrix(r, ColEstrutura::ColNome) == nome)
                return r;
        return -1;
    }
    // Prices the article from the database instead of reading the editor's own total, so it shows
    // what was really stored. It uses the base tables only and returns stored money, which is
    // divided by DivisorMoeda for display.
    static double custo(qint64 artigo)
    {
        return MotorPrecos(DbOrcamento, TabelasOrcamento::Conjunto::Base).CustoComposicaoArtigo(artigo);
    }
    // Runs a query that yields a single number, with the parameters bound to its question marks in
    // order.
    static qint64 contar(const QString &sql, const db::Params &p = {})
    {
        return DbOrcamento.scalar(sql, p).toLong();
    }

    // Built before SetUp runs, so its group and its sample records (activities A, B and C,
    // resources R1 and R2) already exist when SetUp adds the sand.
    FixtureOrcamento f;
    qint64 areia = 0;
};

TEST_F(frmArtgActvRecEstruturaTest, WhereUsedListsArticlesThenActivitiesAndCancelEndsTheSeries)
{
    // C (Argamassa) is in art3 and a new article, and inside B and two more activities.
    const qint64 artigo = novoArtigo(QStringLiteral("1.9"), QStringLiteral("Betonilha"), QStringLiteral("m2"));
    ActividadeEmArtigo(DbOrcamento, artigo, f.C, 1);
    // Reboco is created before Emboço, yet its message is expected after it: the activities come
    // out by name, not by ID.
    const qint64 reboco = NovaActividade(DbOrcamento, f.grupo, QStringLiteral("Reboco"), QStringLiteral("m2"));
    const qint64 emboco = NovaActividade(DbOrcamento, f.grupo, QStringLiteral("Emboço"), QStringLiteral("m2"));
    ActividadeEmActividade(DbOrcamento, reboco, f.C, 1);
    ActividadeEmActividade(DbOrcamento, emboco, f.C, 1);
    auto w = editor(artigo);
    // The article has one link, so Argamassa is on row 1. The command works on the selected row.
    w->MSFG->select(1, ColEstrutura::ColNome, 1, ColEstrutura::ColNome);
    // The message opens with the translated text, then the name of the selected activity and a
    // closing quote.
    const QString titulo = Linguagens2::Traduz(4071) + QStringLiteral("Argamassa'");
    for (const char *texto : {"1.3 - Enchimento", "1.9 - Betonilha", "Assentamento", "Emboço", "Reboco"})
        scriptedHost().expectMessage(MsgAnswer::Ok, QString::fromUtf8(texto));
    EscolheMenuContexto(*w, QStringLiteral("utilizacaoatividade"));
    // An empty queue proves that all five places were reported. The loop alone only says what may
    // appear.
    EXPECT_TRUE(scriptedHost().pending().isEmpty()) << scriptedHost().pending().join(QLatin1Char('\n')).toStdString();

    // Just one message is queued although there are five uses: answering Cancel to the first has
    // to stop the rest.
    scriptedHost().expectMessage(MsgAnswer::Cancel, titulo);
    w->utilizacaoactv_click();
    // A resource's where-used on an activity row asks nothing.
    w->utilizacaorec_click();
}

TEST_F(frmArtgActvRecEstruturaTest, DuplicatingAResourceKeepsTheOriginalBesideTheCopy)
{
    const qint64 artigo = novoArtigo(QStringLiteral("1.9"), QStringLiteral("Betonilha"), QStringLiteral("m2"));
    RecursoEmArtigo(DbOrcamento, artigo, areia, 2.5);
    // 100 characters fill the name field completely, which leaves no room for the suffix of a
    // copy.
    const QString longo(100, QLatin1Char('x'));
    const qint64 comprido = NovoRecurso(DbOrcamento, f.grupo, Materiais, longo, QStringLiteral("un"), 1, QStringLiteral("01-01-2024"));
    RecursoEmArtigo(DbOrcamento, artigo, comprido, 1);
    auto w = editor(artigo);
    const double antes = custo(artigo);

    w->MSFG->select(linhaDe(*w, QStringLiteral("Areia")), ColEstrutura::ColNome, linhaDe(*w, QStringLiteral("Areia")), ColEstrutura::ColNome);
    EscolheMenuContexto(*w, QStringLiteral("duplicarrecurso"));
    const int copia = linhaDe(*w, QStringLiteral("Areia (c)"));
    // The copy goes directly below its original, and the original row stays.
    ASSERT_EQ(copia, linhaDe(*w, QStringLiteral("Areia")) + 1);
    EXPECT_FALSE(w->TXT->isHidden());
    // Only the suffix is selected, so typing replaces "(c)" and keeps the rest of the name.
    EXPECT_EQ(w->TXT->selectedText(), QStringLiteral("(c)"));
    // The copy is a resource record of its own: type, group, unit and price come from the
    // original, but the date is the current one, not 01-01-2024.
    db::Recordset rs = DbOrcamento.openRecordset(
        QStringLiteral("SELECT Tipo, Grupo, Unidade, PrecoUnitario, Data FROM Recursos WHERE Nome = 'Areia (c)'"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value(0).toLong(), Materiais);
    EXPECT_EQ(rs.value(1).toLong(), f.grupo);
    EXPECT_EQ(rs.value(2).toText(), QStringLiteral("m3"));
    EXPECT_DOUBLE_EQ(rs.value(3).toDouble(), 1500);
    EXPECT_EQ(rs.value(4).toText(), QStringLiteral("09-03-2026"));
    EXPECT_EQ(w->MSFG->TextMatrix(copia, ColEstrutura::ColQuantidade), w->MSFG->TextMatrix(copia - 1, ColEstrutura::ColQuantidade));
    // Original and copy both count now, each at 2.5, so the cost grows by 2.5 x 1500 = 3750.
    EXPECT_DOUBLE_EQ(custo(artigo), antes + 2.5 * 1500);

    // A name that fills its field is cut so that the suffix fits.
    w->TXT->hide();
    const int r = linhaDe(*w, longo);
    w->MSFG->select(r, ColEstrutura::ColNome, r, ColEstrutura::ColNome);
    w->duplicar_click();
    // 96 characters of the old name plus the 4 of " (c)" make exactly 100.
    const int cortada = linhaDe(*w, longo.left(96) + QStringLiteral(" (c)"));
    ASSERT_GT(cortada, 0);
    EXPECT_EQ(w->MSFG->Row(), cortada);
    EXPECT_EQ(w->TXT->selectedText(), QStringLiteral("(c)"));

    // On an activity row it only says what to select.
    const qint64 comActividade = novoArtigo(QStringLiteral("1.8"), QStringLiteral("X"), QStringLiteral("m2"));
    ActividadeEmArtigo(DbOrcamento, comActividade, f.C, 1);
    auto outro = editor(comActividade);
    // The only row is an activity, so the resource command stops at this message.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1030));
    outro->duplicar_click();
}

TEST_F(frmArtgActvRecEstruturaTest, DuplicatingAnActivityReplacesItInThisArticleOnly)
{
    // art1 holds 4 x A; A holds 0.5 x R1 and 2 x B.
    auto w = editor(f.art1);
    const double antes = custo(f.art1);
    // A second article uses the same activity A, to show later that the swap does not reach it.
    const qint64 outro = novoArtigo(QStringLiteral("1.9"), QStringLiteral("Outro"), QStringLiteral("m2"));
    ActividadeEmArtigo(DbOrcamento, outro, f.A, 1);
    w->MSFG->select(1, ColEstrutura::ColNome, 1, ColEstrutura::ColNome);
    EscolheMenuContexto(*w, QStringLiteral("duplicaratividade"));

    // Heading, original and copy. The original stays in the grid at quantity 0 and the copy takes
    // over its 4.
    ASSERT_EQ(w->MSFG->Rows(), 3);
    EXPECT_EQ(w->MSFG->TextMatrix(1, ColEstrutura::ColNome), QStringLiteral("Alvenaria"));
    EXPECT_EQ(w->MSFG->TextMatrix(1, ColEstrutura::ColQuantidade), QStringLiteral("0"));
    EXPECT_EQ(w->MSFG->TextMatrix(2, ColEstrutura::ColNome), QStringLiteral("Alvenaria (c)"));
    EXPECT_EQ(w->MSFG->TextMatrix(2, ColEstrutura::ColQuantidade), QStringLiteral("4"));
    EXPECT_EQ(w->TXT->selectedText(), QStringLiteral("(c)"));
    const qint64 copia = w->linha(2)->componente;
    // The copy has links of its own to the same components at the same quantities, 2 x B and 0.5 x
    // R1. Editing it afterwards therefore leaves A alone.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ActvActv WHERE Actividade1 = ? AND Actividade2 = ? AND QuantidadeActividade = 2"),
                     {copia, f.B}),
              1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ActvRecursos WHERE Actividade = ? AND Recurso = ? AND QuantidadeRecurso = 0.5"),
                     {copia, f.R1}),
              1);
    // 0 x A + 4 x copy costs the same as the 4 x A before, because both activities have equal
    // compositions.
    EXPECT_DOUBLE_EQ(custo(f.art1), antes);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ArtgActividades WHERE Artigo = ? AND Actividade = ?"), {outro, f.A}), 1);

    // Article 2 is loaded without selecting anything, and its current row is not one the activity
    // command accepts.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5085));
    auto recursos = editor(f.art2);
    recursos->duplicarACTV_click();
}

TEST_F(frmArtgActvRecEstruturaTest, ExplodingKeepsTheCostAndRefusesMoreThanOneRow)
{
    // A used twice: its components come in at twice their quantities.
    const qint64 artigo = novoArtigo(QStringLiteral("1.9"), QStringLiteral("Parede"), QStringLiteral("m2"));
    ActividadeEmArtigo(DbOrcamento, artigo, f.A, 2);
    const double antes = custo(artigo);
    auto w = editor(artigo);
    EscolheMenuContexto(*w, QStringLiteral("explodir"));
    // The single row for A gives way to its two components. A holds 2 x B and 0.5 x R1 and was
    // used twice, so Assentamento comes in at 2 x 2 = 4 and Cimento at 2 x 0.5 = 1, activities
    // before resources.
    ASSERT_EQ(w->MSFG->Rows(), 3);
    EXPECT_EQ(w->MSFG->TextMatrix(1, ColEstrutura::ColNome), QStringLiteral("Assentamento"));
    EXPECT_EQ(w->MSFG->TextMatrix(1, ColEstrutura::ColQuantidade), QStringLiteral("4"));
    EXPECT_EQ(w->MSFG->TextMatrix(2, ColEstrutura::ColNome), QStringLiteral("Cimento"));
    EXPECT_EQ(w->MSFG->TextMatrix(2, ColEstrutura::ColQuantidade), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(custo(artigo), antes);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ActvActv WHERE Actividade1 = ?"), {f.A}), 1) << "A keeps its composition";

    // Two rows: nothing changes.
    const QStringList conteudo = estruturaConteudo();
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1029));
    // Only one row is selected, and it is an activity. The refusal comes from the composition
    // holding two rows, not from the selection.
    w->MSFG->select(1, ColEstrutura::ColNome, 1, ColEstrutura::ColNome);
    w->ExplodeActividade();
    EXPECT_EQ(estruturaConteudo(), conteudo);
}

TEST_F(frmArtgActvRecEstruturaTest, TransformingMakesOneActivityOfTheCompositionAtTheSamePrice)
{
    // An "n/a" group that is not the last one is the one used.
    const qint64 na = NovoGrupo(DbOrcamento, QStringLiteral("n/a"));
    NovoGrupo(DbOrcamento, QStringLiteral("pinturas"));
    const qint64 artigo = novoArtigo(QStringLiteral("1.2"), QStringLiteral("Alvenaria de tijolo"), QStringLiteral("m2"), 2);
    ActividadeEmArtigo(DbOrcamento, artigo, f.C, 2);
    RecursoEmArtigo(DbOrcamento, artigo, areia, 3);
    const double antes = custo(artigo);
    auto w = editor(artigo);
    EscolheMenuContexto(*w, QStringLiteral("transformarematividade"));

    // Two links become one: the new activity now holds 2 x C and 3 x sand, and the article holds
    // the activity once.
    ASSERT_EQ(w->MSFG->Rows(), 2);
    // The name is a space, the article number, " -" and the description with no space after the
    // hyphen. The comparison is exact, so the spacing matters.
    const QString nome = QStringLiteral(" 1.2 -Alvenaria de tijolo");
    EXPECT_EQ(w->MSFG->TextMatrix(1, ColEstrutura::ColNome), nome);
    EXPECT_EQ(w->MSFG->TextMatrix(1, ColEstrutura::ColQuantidade), QStringLiteral("1"));
    EXPECT_FALSE(w->TXT->isHidden());
    // The name cell is open for editing but nothing is selected, as there is no suffix to replace.
    EXPECT_TRUE(w->TXT->selectedText().isEmpty());
    const qint64 nova = w->linha(1)->componente;
    db::Recordset rs = DbOrcamento.openRecordset(QStringLiteral("SELECT Grupo, Unidade FROM Actividades WHERE ID = ?"), {nova});
    EXPECT_EQ(rs.value(0).toLong(), na);
    EXPECT_EQ(rs.value(1).toText(), QStringLiteral("m2"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Grupos WHERE Nome = 'n/a'")), 1);
    EXPECT_DOUBLE_EQ(custo(artigo), antes);
    // A new editor reads everything back from the database, so this checks the stored rows and not
    // the grid left by the command. Its total is in display currency, hence the division.
    auto recarregado = editor(artigo);
    EXPECT_DOUBLE_EQ(recarregado->precoTotal(), antes / DivisorMoeda);

    // The article now holds a row of that very name: the next one is told apart.
    w->TXT->hide();
    w->transformarACTV_click();
    // Transforming again wraps the first activity in a second one. Both would have the same name,
    // so the new one gets " (2)", and at quantity 1 the cost stays as it was.
    EXPECT_EQ(w->MSFG->TextMatrix(1, ColEstrutura::ColNome), nome + QStringLiteral(" (2)"));
    EXPECT_DOUBLE_EQ(custo(artigo), antes);
}

TEST_F(frmArtgActvRecEstruturaTest, AFailureOrALockedBudgetLeavesEveryTableAsItWas)
{
    const qint64 artigo = novoArtigo(QStringLiteral("1.2"), QStringLiteral("Alvenaria de tijolo"), QStringLiteral("m2"), 2);
    ActividadeEmArtigo(DbOrcamento, artigo, f.C, 2);
    RecursoEmArtigo(DbOrcamento, artigo, areia, 3);
    // The transform fails on its last writes, after the activity, the group and the links.
    DbOrcamento.executeScript(fixtureDoor(), QStringLiteral(
        "CREATE TRIGGER falhaTransformacao BEFORE INSERT ON ActvRecursos BEGIN SELECT RAISE(ABORT, 'falha'); END;"));
    // SQLite's ABORT undoes only the statement that failed. Earlier inserts of the same command
    // survive unless the command rolls its transaction back, and that is what comparing with this
    // snapshot tests.
    const QStringList conteudo = estruturaConteudo();
    {
        auto w = editor(artigo);
        scriptedHost().expectMessage(MsgAnswer::Ok, MsgOperacaoFalhou);
        w->transformarACTV_click();
        EXPECT_EQ(estruturaConteudo(), conteudo);
        // The grid also has to keep its heading, the activity and the sand, still in step with the
        // tables.
        EXPECT_EQ(w->MSFG->Rows(), 3);
    }
    // Removed so that the refusals below can come only from the state of the budget, not from the
    // trigger.
    DbOrcamento.executeScript(fixtureDoor(), QStringLiteral("DROP TRIGGER falhaTransformacao;"));

    f.reabre(true);
    // Compares the contents of the whole budget, which also catches writes to tables that
    // estruturaConteudo does not read.
    const QByteArray ficheiro = f.conteudo();
    auto w = editor(artigo);
    // Each command is paired with the row it would normally accept: row 2 is the sand, for the
    // resource copy, and row 1 the activity. The refusal is then not caused by a wrong selection.
    const std::pair<int, void (frmArtgActvRec::*)()> comandos[] = {
        {2, &frmArtgActvRec::duplicar_click},       {1, &frmArtgActvRec::duplicarACTV_click},
        {1, &frmArtgActvRec::transformarACTV_click}, {1, &frmArtgActvRec::CriarSub_Click},
        {1, &frmArtgActvRec::criarMat_Click},        {1, &frmArtgActvRec::UserControl12_Click},
    };
    for (const auto &[r, comando] : comandos) {
        w->MSFG->select(r, ColEstrutura::ColNome, r, ColEstrutura::ColNome);
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
        (w.get()->*comando)();
    }
    EXPECT_EQ(f.conteudo(), ficheiro);
}

TEST_F(frmArtgActvRecEstruturaTest, TheSubcontractIsNamedAfterTheArticleInItsTradeGroup)
{
    const qint64 alvenarias = NovoGrupo(DbOrcamento, QStringLiteral("alvenarias"));
    // The capital in "M2" is deliberate: the resource is expected to carry "m2".
    const qint64 artigo = novoArtigo(QStringLiteral("2.1"), QStringLiteral("Execução de alvenaria de tijolo"), QStringLiteral("M2"), 2);
    auto w = editor(artigo);
    // The button is available only while the composition is empty. Once the subcontract is there
    // it goes grey, as checked below.
    EXPECT_TRUE(w->CriarSub->isEnabled());
    EXPECT_EQ(w->CriarSub->text(), QStringLiteral("++"));
    // 68 is the key code of D, and the 2 passed with it is the Ctrl modifier.
    int ctrlD = 68;
    w->MSFG_KeyDown(ctrlD, 2);

    ASSERT_EQ(w->MSFG->Rows(), 2);
    EXPECT_FALSE(w->CriarSub->isEnabled());
    // The subcontract starts at price 0, so the cursor waits in the price cell.
    EXPECT_EQ(w->MSFG->Col(), ColEstrutura::ColPreco);
    db::Recordset rs = DbOrcamento.openRecordset(
        QStringLiteral("SELECT R.Nome, R.Unidade, R.Grupo, R.Tipo, R.PrecoUnitario, R.Data, L.QuantidadeRecurso FROM ArtgRecursos L "
                       "INNER JOIN Recursos R ON L.Recurso = R.ID WHERE L.Artigo = ?"),
        {artigo});
    ASSERT_FALSE(rs.eof());
    // The leading "Execução de" is cut and the rest is in lower case. The space that followed the
    // phrase remains, which gives two spaces after the hyphen.
    EXPECT_EQ(rs.value(0).toText(), QStringLiteral("2.1 -  alvenaria de tijolo"));
    EXPECT_EQ(rs.value(1).toText(), QStringLiteral("m2"));
    EXPECT_EQ(rs.value(2).toLong(), alvenarias);
    EXPECT_EQ(rs.value(3).toLong(), Subempreitadas);
    EXPECT_DOUBLE_EQ(rs.value(4).toDouble(), 0);
    EXPECT_EQ(rs.value(5).toText(), QStringLiteral("09-03-2026"));
    EXPECT_DOUBLE_EQ(rs.value(6).toDouble(), 1);
    // "alvenaria" in the description led to the group "alvenarias", so no fallback group was
    // created.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Grupos WHERE Nome = 'n/a'")), 0);

    // A trade the budget has no group for goes to "n/a"; a supply phrase goes wherever it stands.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Grupos SET Nome = 'outro' WHERE ID = ?"), {alvenarias});
    const qint64 segundo = novoArtigo(QStringLiteral("2.2"), QStringLiteral("Parede com fornecimento de tijolo maciço"), QStringLiteral("m2"));
    auto s = editor(segundo);
    s->CriarSub->click();
    // "fornecimento de" is taken out of the middle, leaving the spaces on both sides of it, and
    // "Parede" becomes lower case.
    EXPECT_EQ(s->MSFG->TextMatrix(1, ColEstrutura::ColNome), QStringLiteral("2.2 - parede com  tijolo maciço"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Recursos R INNER JOIN Grupos G ON R.Grupo = G.ID WHERE G.Nome = 'n/a'")), 1);
}

TEST_F(frmArtgActvRecEstruturaTest, TheComposedPriceAddsLabourOnceAndTheKeptLabourNextTime)
{
    // A second labour resource beside the mason f.R2. With no kept list, the command offers both
    // of them.
    const qint64 servente = NovoRecurso(DbOrcamento, f.grupo, MaoDeObra, QStringLiteral("Servente"), QStringLiteral("h"), 1800, QString());
    const qint64 primeiro = novoArtigo(QStringLiteral("3.1"), QStringLiteral("Pavimento cerâmico"), QStringLiteral("m2"));
    // Labour the article already holds is not linked again.
    RecursoEmArtigo(DbOrcamento, primeiro, servente, 0.5);
    auto w = editor(primeiro);
    EscolheMenuContexto(*w, QStringLiteral("inserirmatmo"));
    // Heading, the new resource, the helper already linked and the mason added by the command.
    // Linking the helper again would make it five.
    ASSERT_EQ(w->MSFG->Rows(), 4);
    EXPECT_EQ(w->MSFG->TextMatrix(1, ColEstrutura::ColNome), QStringLiteral("3.1 - pavimento cerâmico"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ArtgRecursos WHERE Artigo = ? AND Recurso = ?"), {primeiro, servente}), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ArtgRecursos WHERE Artigo = ? AND Recurso = ?"), {primeiro, f.R2}), 1);
    // The user keeps the mason and drops the helper.
    ASSERT_TRUE(w->GravaCelula(linhaDe(*w, QStringLiteral("Servente")), ColEstrutura::ColQuantidade, QStringLiteral("0")));
    // Confirming the window stores the labour still in use as the kept list. With the helper at 0,
    // only the mason is left for the next article.
    EXPECT_TRUE(w->Ok_Click());

    const qint64 segundo = novoArtigo(QStringLiteral("3.2"), QStringLiteral("Rodapé"), QStringLiteral("ml"));
    auto s = editor(segundo);
    int ctrlE = 69;
    s->MSFG_KeyDown(ctrlE, 2);
    // Heading, new resource and mason: the kept list now decides, so the helper is not offered.
    ASSERT_EQ(s->MSFG->Rows(), 3);
    EXPECT_EQ(s->MSFG->TextMatrix(2, ColEstrutura::ColNome), QStringLiteral("Pedreiro"));
    // The first composed price created the "n/a" group and the second one reused it.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Grupos WHERE Nome = 'n/a'")), 1);

    // Only whole IDs of labour count: a material, a word and a missing ID link nothing.
    struct Caso
    {
        QString lista, caminho, conjunto;
        int linhas;
    };
    // In the first case the list belongs to this budget but names no labour, so only the new
    // resource appears: 2 rows. In the next two the path or the set differs, the list is ignored
    // and both labour resources come in: 4 rows. The last shows that the final ID needs no
    // semicolon after it.
    const Caso casos[] = {
        {QStringLiteral("%1;abc;99999;").arg(f.R1), CaminhoOrcamento, QStringLiteral("Base"), 2},
        {QStringLiteral("%1;").arg(f.R2), QStringLiteral("outro.bvx"), QStringLiteral("Base"), 4},
        {QStringLiteral("%1;").arg(f.R2), CaminhoOrcamento, QStringLiteral("RO"), 4},
        {QStringLiteral("%1;%2").arg(servente).arg(f.R2), CaminhoOrcamento, QStringLiteral("Base"), 4},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.lista.toStdString() + " " + c.caminho.toStdString() + " " + c.conjunto.toStdString());
        estruturaFavoritos(c.lista, c.caminho, c.conjunto);
        // A new article each time, since labour linked by the previous case would change the row
        // count.
        auto e = editor(novoArtigo(QStringLiteral("3.3"), QStringLiteral("Soleira"), QStringLiteral("un")));
        e->criarMat_Click();
        EXPECT_EQ(e->MSFG->Rows(), c.linhas);
    }
}

TEST_F(frmArtgActvRecEstruturaTest, InfShowsTheCostByTypeThroughEveryLevel)
{
    // Labour at 2 in a sub-activity, used at 2 by an activity, used at 3 by the article: 12 x its price.
    const qint64 sub = NovaActividade(DbOrcamento, f.grupo, QStringLiteral("Sub"), QStringLiteral("un"));
    const qint64 actividade = NovaActividade(DbOrcamento, f.grupo, QStringLiteral("Pai"), QStringLiteral("un"));
    RecursoEmActividade(DbOrcamento, sub, f.R2, 2);
    ActividadeEmActividade(DbOrcamento, actividade, sub, 2);
    const qint64 artigo = novoArtigo(QStringLiteral("4.1"), QStringLiteral("Teste"), QStringLiteral("un"));
    ActividadeEmArtigo(DbOrcamento, artigo, actividade, 3);
    RecursoEmArtigo(DbOrcamento, artigo, areia, 1);
    auto w = editor(artigo);
    // Quantity and direct price are set after loading; the information window takes them from the
    // editor when it opens.
    w->quantidadeartigo = 2;
    w->PrecoDirecto = 10;
    // Formats stored prices as the window shows them. The direct price of 10 is already in display
    // currency, so it goes to Moeda without this division.
    auto moeda = [](double escudos) -> QString { return TextoEstrutura::Moeda(escudos / DivisorMoeda) + SimboloMoeda; };
    scriptedHost().expectModal(
        [&](QWidget &janela) {
            // The cast to a reference throws if another window opens, so the labels are never read
            // from the wrong type.
            auto &inf = dynamic_cast<frmInfArtigo &>(janela);
            // Label1 has a unit cost per type at 0 to 4 and the same for the whole quantity five
            // places on. Labour is 2 x 2 x 3 = 12 per unit at 2500, and 24 at the article quantity
            // of 2. The sand, at index 0, is 1500.
            EXPECT_EQ(inf.Label1[1]->text(), moeda(12 * 2500));
            EXPECT_EQ(inf.Label1[6]->text(), moeda(24 * 2500));
            EXPECT_EQ(inf.Label1[0]->text(), moeda(1500));
            EXPECT_EQ(inf.Label1[4]->text(), moeda(0));
            EXPECT_EQ(inf.Label9->text(), TextoEstrutura::Moeda(10) + SimboloMoeda);
            // The types add up to the editor's cost plus the direct price.
            EXPECT_EQ(inf.Label6->text(), TextoEstrutura::Moeda(w->precoTotal() + 10) + SimboloMoeda);
            // The margin of 1.25 applies to the direct price too, while the next label is the cost
            // without margin for quantity 2.
            EXPECT_EQ(inf.Label11->text(), TextoEstrutura::Moeda((w->precoTotal() + 10) * 1.25) + SimboloMoeda);
            EXPECT_EQ(inf.Label7[0]->text(), TextoEstrutura::Moeda(2 * (w->precoTotal() + 10)) + SimboloMoeda);
            return 0;
        },
        QStringLiteral("frmInfArtigo"));
    w->UserControl11->click();

    // Only a direct price of 10 at quantity 3.
    auto directo = editor(novoArtigo(QStringLiteral("4.2"), QStringLiteral("Directo"), QStringLiteral("un")));
    directo->quantidadeartigo = 3;
    directo->PrecoDirecto = 10;
    scriptedHost().expectModal(
        [&](QWidget &janela) {
            auto &inf = dynamic_cast<frmInfArtigo &>(janela);
            // A direct price belongs to no resource type, so all ten type labels stay at zero.
            for (int t = 0; t < 10; ++t)
                EXPECT_EQ(inf.Label1[std::size_t(t)]->text(), moeda(0)) << t;
            // With a direct price of 10, quantity 3 and margin 1.25, the cost is 10 per unit and
            // 30 in all, and the sale price is 12.5 and 37.5.
            EXPECT_EQ(inf.Label10[0]->text(), TextoEstrutura::Moeda(30) + SimboloMoeda);
            EXPECT_EQ(inf.Label6->text(), TextoEstrutura::Moeda(10) + SimboloMoeda);
            EXPECT_EQ(inf.Label7[0]->text(), TextoEstrutura::Moeda(30) + SimboloMoeda);
            EXPECT_EQ(inf.Label11->text(), TextoEstrutura::Moeda(12.5) + SimboloMoeda);
            EXPECT_EQ(inf.Label7[1]->text(), TextoEstrutura::Moeda(37.5) + SimboloMoeda);
            EXPECT_EQ(inf.findChild<QLabel *>(QStringLiteral("Label12"))->text(), Linguagens2::Traduz(230));
            return 0;
        },
        QStringLiteral("frmInfArtigo"));
    directo->UserControl11_Click();
}

TEST_F(frmArtgActvRecEstruturaTest, TheInformationWindowFadesOutEvenWhileFadingIn)
{
    // The tick handlers are called by hand, so the test does not depend on timer intervals or on
    // an event loop.
    frmInfArtigo inf;
    inf.show();
    EXPECT_TRUE(inf.Timer3->isActive());
    inf.Timer3_Timer();
    inf.Timer3_Timer();
    // The opacity is a global, not a member of the window, so its value outlives the window that
    // changed it.
    EXPECT_EQ(OpacidadeJanela, 70);
    // Closing while the fade-in runs: the fade-out takes over and ends the window.
    inf.Cancelar_Click();
    EXPECT_TRUE(inf.isVisible());
    EXPECT_FALSE(inf.Timer3->isActive());
    EXPECT_TRUE(inf.Timer2->isActive());
    // The fade-out starts from the 70 reached so far, not from full opacity, and so needs only two
    // ticks.
    inf.Timer2_Timer();
    EXPECT_TRUE(inf.isVisible());
    inf.Timer2_Timer();
    EXPECT_FALSE(inf.isVisible());
    // Closing puts the shared opacity back to full.
    EXPECT_EQ(OpacidadeJanela, 255);

    // A second request during the fade-out does not wait for it.
    inf.show();
    inf.Timer3_Timer();
    // The first close is turned into a fade-out and the window stays visible. The second one finds
    // the fade-out running and closes at once, stopping its timer.
    inf.close();
    EXPECT_TRUE(inf.isVisible());
    inf.close();
    EXPECT_FALSE(inf.isVisible());
    EXPECT_FALSE(inf.Timer2->isActive());
}

TEST_F(frmArtgActvRecEstruturaTest, ThePlusButtonCreatesAResourceAndSelectsItsQuantity)
{
    const qint64 artigo = novoArtigo(QStringLiteral("5.1"), QStringLiteral("Lintel"), QStringLiteral("un"));
    RecursoEmArtigo(DbOrcamento, artigo, areia, 2);
    auto w = editor(artigo);
    // The picker opens on its new-record dialog, and hands back what was created there.
    scriptedHost().expectModal(
        [](QWidget &janela) {
            dynamic_cast<JanelaSeletor &>(janela).Ok_Click();
            return 0;
        },
        QStringLiteral("frmInserirRecursos"));
    scriptedHost().expectModal(
        [](QWidget &janela) {
            auto &dialogo = dynamic_cast<frmInserirRecursoCriaiNovo &>(janela);
            dialogo.Text1->setText(QStringLiteral("Verga"));
            dialogo.Text2->setText(QStringLiteral("un"));
            // The price is typed as text, as a user would, and the dialog's own Ok has to accept
            // it.
            dialogo.Text3->setText(QStringLiteral("4"));
            EXPECT_TRUE(dialogo.Ok_Click());
            return 0;
        },
        QStringLiteral("frmInserirRecursoCriaiNovo"));
    w->UserControl12->click();
    // Looked up by name because the sand is in the grid as well and the position of the new row is
    // not the point here.
    const int r = linhaDe(*w, QStringLiteral("Verga"));
    ASSERT_GT(r, 0);
    EXPECT_EQ(w->MSFG->Row(), r);
    // The new link starts at quantity 1 with that cell current, ready to be changed.
    EXPECT_EQ(w->MSFG->Col(), ColEstrutura::ColQuantidade);
    EXPECT_EQ(w->MSFG->TextMatrix(r, ColEstrutura::ColQuantidade), QStringLiteral("1"));
}

TEST_F(frmArtgActvRecEstruturaTest, AnExtraWorksArticleIsRestructuredInItsOwnTables)
{
    // The re-budgeting tables have to exist and be filled before the budget is reopened. The
    // copied records keep their IDs, which is why f.R2 can be used in them below.
    BasesDeDados::CriarTabelasReorcamentacao();
    BasesDeDados::CopiarDadosReorcamentacao();
    f.reabre(false);
    const qint64 artigo = NovoArtigoVazio(DbOrcamento, QStringLiteral("TMArtigos"), 1, 1);
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE TMArtigos SET Art = '5.1', Descricao = 'Execução de pintura', Unidade = 'Ml' WHERE ID = ?"),
                        {artigo});
    // Written by SQL because the helpers used in the other tests link to the base tables.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO TMArtgRecursos (Artigo, Recurso, QuantidadeRecurso) VALUES (?, ?, 2)"), {artigo, f.R2});
    auto w = std::make_unique<frmArtgActvRec>();
    w->estenumeroartigo = artigo;
    // Has to be set before loading: it makes the editor work on the TM article tables and the RO
    // activity and resource tables.
    w->TMais = true;
    w->CarregaFlexGrid();
    // The editor's own total serves for the comparison here, since custo() prices base articles
    // only.
    const double antes = w->precoTotal();
    w->transformarACTV_click();
    ASSERT_EQ(w->MSFG->Rows(), 2);
    const qint64 nova = w->linha(1)->componente;
    db::Recordset rs = DbOrcamento.openRecordset(QStringLiteral("SELECT Nome, Unidade, Grupo FROM ROActividades WHERE ID = ?"), {nova});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value(0).toText(), QStringLiteral(" 5.1 -Execução de pintura"));
    // The transform keeps the unit as written, unlike the subcontract, which turns "M2" into "m2".
    EXPECT_EQ(rs.value(1).toText(), QStringLiteral("Ml"));
    // The new group keeps its ID in the re-budgeting copy.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ROGrupos WHERE ID = ? AND Nome = 'n/a'"), {rs.value(2)}), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ROActvRecursos WHERE Actividade = ? AND Recurso = ?"), {nova, f.R2}), 1);
    // The link has moved from the article into the new activity, and the check after it shows that
    // the base tables got no link to that activity.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM TMArtgRecursos WHERE Artigo = ?"), {artigo}), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ArtgActividades WHERE Actividade = ?"), {nova}), 0);
    EXPECT_DOUBLE_EQ(w->precoTotal(), antes);

    // Opened with a pending subcontract on an empty composition, it runs once on showing.
    const qint64 vazio = NovoArtigoVazio(DbOrcamento, QStringLiteral("TMArtigos"), 2, 1);
    auto s = std::make_unique<frmArtgActvRec>();
    s->estenumeroartigo = vazio;
    s->TMais = true;
    // Asks for the subcontract to be created on opening. Loading alone does not do it; it happens
    // during show(), so the grid already has the row on the next line.
    s->instrucao = 5;
    s->CarregaFlexGrid();
    s->show();
    EXPECT_EQ(s->MSFG->Rows(), 2);
    // Exactly one link proves that showing the window did not run the request twice.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM TMArtgRecursos L INNER JOIN RORecursos R ON L.Recurso = R.ID "
                                    "WHERE L.Artigo = ? AND R.Tipo = 3"),
                     {vazio}),
              1);
    s->close();
}

// The example budget: "++" on an empty article creates its subcontract, and "Inf." shows type
// rows that add up to its cost.
TEST(frmArtgActvRecEstruturaExemplo, QuickSubcontractAndInformationOnTheExampleBudget)
{
    // Runs without the fixture class, so the texts, regional settings, budget and windows are all
    // set up here.
    Linguagens2::CarregaTextos();
    EstadoGlobalGuardado estado;
    UsaEuros();
    FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
    TempDir pasta;
    CaminhoOrcamento = pasta.path(Exemplo::NomeOrcamentoExemplo(1));
    Exemplo::CriaOrcamentoExemplo(CaminhoOrcamento);
    DbOrcamento = db::Database::open(CaminhoOrcamento);
    registerBudgetWindows();
    // Picks the lowest ID among articles with an empty composition and a real description, since
    // the subcontract takes its name from it. If there is none, MIN yields NULL and the assertion
    // below stops the test.
    const qint64 artigo = DbOrcamento
                              .scalar(QStringLiteral("SELECT MIN(ID) FROM Artigos A WHERE NOT EXISTS (SELECT 1 FROM ArtgRecursos WHERE Artigo = A.ID) "
                                                     "AND NOT EXISTS (SELECT 1 FROM ArtgActividades WHERE Artigo = A.ID) AND Descricao <> ' '"))
                              .toLong();
    ASSERT_GT(artigo, 0);
    frmArtgActvRec w;
    w.estenumeroartigo = artigo;
    w.quantidadeartigo = 1;
    w.Margem = 1.1;
    w.CarregaFlexGrid();
    // Only the heading: the button works on an empty composition.
    ASSERT_EQ(w.MSFG->Rows(), 1);
    w.CriarSub->click();
    ASSERT_EQ(w.MSFG->Rows(), 2);
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT R.Tipo FROM ArtgRecursos L INNER JOIN Recursos R ON L.Recurso = R.ID WHERE L.Artigo = ?"),
                                 {artigo})
                  .toLong(),
              Subempreitadas);
    // A price typed for it, then the information.
    ASSERT_TRUE(w.GravaCelula(1, ColEstrutura::ColPreco, QStringLiteral("25")));
    scriptedHost().expectModal(
        [&](QWidget &janela) {
            auto &inf = dynamic_cast<frmInfArtigo &>(janela);
            // Index 3 is the subcontract type. With one subcontract at quantity 1 and a price of
            // 25, that row equals the whole cost, and the window's total has to match the one
            // shown in the editor.
            EXPECT_EQ(inf.Label1[3]->text(), TextoEstrutura::Moeda(25) + SimboloMoeda);
            EXPECT_EQ(inf.Label6->text(), w.Label4->text());
            return 0;
        },
        QStringLiteral("frmInfArtigo"));
    w.UserControl11->click();
    // There is no TearDown for this test, so the regional settings are released here.
    FuncoesPublicas::setRegionalSettings(std::nullopt);
}

} // namespace
