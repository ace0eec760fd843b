/*
 * Exercises the modal pickers opened from the composition editors of articles and activities, by
 * shortcut or button, and checks what reaches the budget database. Each window is played by a
 * handler queued on the scripted host before the action that opens it; the action returns once the
 * handler has run, so results can be checked on the next line. Handlers are queued in opening
 * order, even when one window opens inside another. Search texts, filter and regional settings are
 * global, so SetUp resets them before every test.
 */
#include "budget/engine/EscritaOrcamento.h"
#include "budget/FixtureOrcamento.h"
#include "budget/JanelasOrcamento.h"
#include "budget/list/ListaArtigosTexto.h"
#include "budget/engine/MotorPrecos.h"
#include "budget/exemplo/OrcamentoExemplo.h"
#include "budget/composition/frmArtgActvRec.h"
#include "budget/activities/frmActvRec.h"
#include "budget/list/frmArtigos.h"
#include "budget/pickers/frmInserirActividades.h"
#include "budget/pickers/frmInserirRecursos.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using ui::MsgAnswer;
using namespace EscritaOrcamento;
using ColComp = frmArtgActvRec::Coluna;

// Holds no budget of its own: each test brings its data, either the small fixture or the generated
// example files.
class InserirComponentesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        registerBudgetWindows();
        // The pickers' filter and search texts live in globals, so values left by an earlier test
        // could hide the rows that this one looks for.
        OpcaoFiltro = 0;
        PesquisaRecursos.clear();
        PesquisaActividades.clear();
        ArtigoPesquisa.clear();
        ComprimentoPesquisa = 0;
        AbrirArtigoSeguinte = false;
    }
    void TearDown() override { FuncoesPublicas::setRegionalSettings(std::nullopt); }

    // Opens an editor without the list. The article and its description have to be set before
    // CarregaFlexGrid, which loads the grid for that article.
    static std::unique_ptr<frmArtgActvRec> editor(qint64 artigo)
    {
        auto e = std::make_unique<frmArtgActvRec>();
        e->estenumeroartigo = artigo;
        e->descricao = QStringLiteral("Enchimento");
        e->CarregaFlexGrid();
        return e;
    }
    // Gives -1 when no row shows the name. Row 0 is the heading, so a valid result is above zero.
    static int linhaSeletor(const JanelaSeletor &p, const QString &nome)
    {
        for (int r = 1; r < p.MSFG->Rows(); ++r)
            if (p.MSFG->TextMatrix(r, JanelaSeletor::ColNome) == nome)
                return r;
        return -1;
    }
    // Marks a row as a left click on its name would. The cell is selected first because the press
    // acts on the current cell, not on the coordinates passed.
    static void marca(JanelaSeletor &p, const QString &nome)
    {
        const int r = linhaSeletor(p, nome);
        ASSERT_GT(r, 0) << nome.toStdString();
        p.MSFG->select(r, JanelaSeletor::ColNome, r, JanelaSeletor::ColNome);
        p.MSFG_MouseDown(1, 0, 1000, 500);
    }
    static qint64 ligacoesRecurso(qint64 artigo)
    {
        return DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM ArtgRecursos WHERE Artigo = ?"), {artigo}).toLong();
    }
};

// Follows a user through three nested windows, from the article list to the editor to the picker
// and back, using the generated example budget instead of the small fixture.
TEST_F(InserirComponentesTest, CtrlAASearchAndEnterInAnExampleArticleAddTheLineAndTheListPriceFollows)
{
    EstadoGlobalGuardado estado;
    TempDir pasta;
    UsaEuros();
    Linguagens2::CarregaTextos();
    CaminhoOrcamento = pasta.path(QStringLiteral("Exemplo.bvx"));
    CaminhoBaseDados = pasta.path(QStringLiteral("Teste.bdd"));
    // Both files must be created before the global databases are opened on them, and the databases
    // must be open before the list window is built, as it loads from them.
    Exemplo::CriaOrcamentoExemplo(CaminhoOrcamento);
    Exemplo::CriaBaseDadosTeste(CaminhoBaseDados);
    DbOrcamento = db::Database::open(CaminhoOrcamento);
    DbBaseDados = db::Database::open(CaminhoBaseDados);

    frmArtigos lista;
    int linha = 0;
    // Stops at the first row whose article already has a resource, which makes it an article with
    // a composition to open.
    for (int r = 1; r < lista.MSFG->Rows() && !linha; ++r)
        if (DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM ArtgRecursos WHERE Artigo = ?"), {lista.MSFG->RowData(r)}).toLong() > 0)
            linha = r;
    ASSERT_GT(linha, 0);
    const qint64 id = lista.MSFG->RowData(linha);
    // A material the article does not use yet, whose name no other material's name holds.
    db::Recordset materiais = DbOrcamento.openRecordset(QStringLiteral("SELECT ID, Nome FROM Recursos WHERE Tipo = 0 ORDER BY ID"));
    // The names are gathered first because each one has to be compared with all the others.
    std::vector<std::pair<qint64, QString>> todos;
    for (; !materiais.eof(); materiais.moveNext())
        todos.emplace_back(materiais.value(0).toLong(), materiais.value(1).toText());
    qint64 recurso = 0;
    QString nome;
    for (const auto &[candidato, texto] : todos) {
        // A resource already linked would not add a line, so it cannot serve here.
        if (DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM ArtgRecursos WHERE Artigo = ? AND Recurso = ?"), {id, candidato}).toLong() > 0)
            continue;
        int contem = 0;
        // The name is compared with itself too, so a count of 1 means that no other material
        // contains it. With "Tinta" and "Tinta aquosa", the first counts 2 and is passed over,
        // while the second counts 1.
        for (const auto &outro : todos)
            contem += outro.second.toLower().contains(texto.toLower());
        if (contem == 1) {
            recurso = candidato;
            nome = texto;
            break;
        }
    }
    ASSERT_GT(recurso, 0);
    const qint64 antes = ligacoesRecurso(id);

    int fechos = 0;
    // The editor's handler is queued first because it opens first. The picker's handler runs
    // inside it, during the Ctrl+A below.
    scriptedHost().expectModal(
        [&](QWidget &janela) {
            auto &e = dynamic_cast<frmArtgActvRec &>(janela);
            int ctrlA = 65;
            // Key 65 with shift value 2 is Ctrl+A. The call returns after the picker has closed,
            // so the new link is already stored on the next line.
            e.MSFG_KeyDown(ctrlA, 2);
            EXPECT_EQ(ligacoesRecurso(id), antes + 1);
            const MotorPrecos::LinhaActividade *l = e.linha(e.MSFG->Row());
            // Resources and activities share the grid and their IDs may coincide, so the flag is
            // checked along with the component.
            EXPECT_TRUE(l && !l->actividade && l->componente == recurso);
            EXPECT_EQ(e.MSFG->Col(), ColComp::ColQuantidade);
            e.Ok_Click();
            return 0;
        },
        QStringLiteral("frmArtgActvRec"));
    scriptedHost().expectModal(
        [&](QWidget &janela) {
            auto &p = dynamic_cast<frmInserirRecursos &>(janela);
            p.Text1->setText(nome);
            // Setting the text does not send a key event, so the search is set off by hand. As the
            // name is unique, it must leave exactly one resource marked.
            p.Text1_KeyUp(0, 0);
            EXPECT_EQ(p.registos(), QVariantList{QString::number(recurso)});
            int enter = 13;
            p.MSFG_KeyDown(enter, 0);
            // Enter accepts and closes. The count is checked after everything has returned, which
            // also proves that this handler ran.
            fechos += !p.isVisible();
            // A second accept of the closed window changes nothing.
            p.Text1_KeyUp(90, 2);
            return 0;
        },
        QStringLiteral("frmInserirRecursos"));
    // The double-click acts on the selected row and returns only when both windows have been
    // played through.
    lista.MSFG->select(linha, frmArtigos::ColDescricao, linha, frmArtigos::ColDescricao);
    lista.MSFG_DblClick();
    EXPECT_EQ(fechos, 1);
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_DOUBLE_EQ(DbOrcamento.scalar(QStringLiteral("SELECT QuantidadeRecurso FROM ArtgRecursos WHERE Artigo = ? AND Recurso = ?"),
                                        {id, recurso}).toDouble(),
                     1);
    db::Recordset rs = DbOrcamento.openRecordset(QStringLiteral("SELECT PrecoDirecto, Margem FROM Artigos WHERE ID = ?"), {id});
    MotorPrecos motor(DbOrcamento, TabelasOrcamento::Conjunto::Base);
    // The expected price comes from the stored direct price and margin with a fresh engine, so it
    // matches only if the list refreshed this row after the editor closed.
    EXPECT_EQ(lista.MSFG->TextMatrix(linha, frmArtigos::ColPrecoUnitario),
              ListaArtigosTexto::Moeda(MotorPrecos::PrecoVenda(motor.CustoArtigo(id, rs.value(0)), rs.value(1).toDouble())));
}

// Copies are matched by name: a known resource is linked as it stands, and an unknown one is
// created in the budget.
TEST_F(InserirComponentesTest, CtrlSCopiesPriceDatabaseResourcesByNameWithTheirStoredPrice)
{
    FixtureOrcamento f;
    const qint64 grupoBD = NovoGrupo(DbBaseDados, QStringLiteral("Acabamentos"));
    // Differs from the budget's Cimento in case as well as price, so the match has to ignore case.
    NovoRecurso(DbBaseDados, grupoBD, Materiais, QStringLiteral("CIMENTO"), QStringLiteral("kg"), 9, QStringLiteral("02-02-2025"));
    NovoRecurso(DbBaseDados, grupoBD, Materiais, QStringLiteral("Verniz"), QStringLiteral("l"), 1234.5678, QStringLiteral("02-02-2025"));
    auto e = editor(f.art3);
    const qint64 recursos = DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Recursos")).toLong();
    scriptedHost().expectModal(
        [&](QWidget &janela) {
            auto &p = dynamic_cast<frmInserirRecursos &>(janela);
            EXPECT_TRUE(p.NaBaseDados());
            marca(p, QStringLiteral("Verniz"));
            // Marked last on purpose: the editor must end on this resource, although it already
            // existed and Verniz is the new one.
            marca(p, QStringLiteral("CIMENTO"));
            p.Ok_Click();
            return 0;
        },
        QStringLiteral("frmInserirRecursos"));
    // Key 83 with Ctrl opens the resource picker on the price database, whereas Ctrl+A offers the
    // budget's own resources.
    int ctrlS = 83;
    e->MSFG_KeyDown(ctrlS, 2);
    // Cimento is the budget's own; Verniz is new, at the price database's stored price.
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Recursos")).toLong(), recursos + 1);
    const qint64 verniz = DbOrcamento.scalar(QStringLiteral("SELECT ID FROM Recursos WHERE Nome = 'Verniz'")).toLong();
    // Four decimals and an exact comparison: a price taken from rounded display text would not
    // match 1234.5678.
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT PrecoUnitario FROM Recursos WHERE ID = ?"), {verniz}).toDouble(), 1234.5678);
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM ArtgRecursos WHERE Artigo = ? AND Recurso IN (?, ?)"),
                                 {f.art3, verniz, f.R1}).toLong(),
              2);
    // The last one chosen is where the quantity is typed.
    const MotorPrecos::LinhaActividade *l = e->linha(e->MSFG->Row());
    EXPECT_TRUE(l && l->componente == f.R1 && !l->actividade);

    // Chosen again, it is already there: told, and not linked twice.
    OpcaoFiltro = 5;
    scriptedHost().expectModal(
        [&](QWidget &janela) {
            auto &p = dynamic_cast<frmInserirRecursos &>(janela);
            marca(p, QStringLiteral("Betoneira"));
            p.Ok_Click();
            return 0;
        },
        QStringLiteral("frmInserirRecursos"));
    // Queued after the picker because the notice appears once the choice is accepted.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(4035));
    e->InserirRec_Click();
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM ArtgRecursos WHERE Artigo = ? AND Recurso = ?"), {f.art3, f.R3}).toLong(), 1);

    // A locked budget refuses before any picker opens.
    e.reset();
    f.reabre(true);
    auto bloqueado = editor(f.art3);
    // Only the refusal is scripted, with no picker handler, so the drained check confirms that the
    // message was shown.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    bloqueado->InserirActv_Click();
    EXPECT_TRUE(scriptedHost().drained());
}

// An activity copied into another activity must bring its resources along, otherwise it would cost
// nothing in the budget.
TEST_F(InserirComponentesTest, ABudgetActivityTakesAPriceDatabaseActivityWithItsComposition)
{
    FixtureOrcamento f;
    const qint64 grupoBD = NovoGrupo(DbBaseDados, QStringLiteral("Acabamentos"));
    const qint64 verniz = NovoRecurso(DbBaseDados, grupoBD, Materiais, QStringLiteral("Verniz"), QStringLiteral("l"), 300, QString());
    const qint64 envernizar = NovaActividade(DbBaseDados, grupoBD, QStringLiteral("Envernizar"), QStringLiteral("m2"));
    RecursoEmActividade(DbBaseDados, envernizar, verniz, 0.5);
    frmActvRec e;
    // These three values tell the editor which activity to load and from which database, so they
    // come before CarregaFlexGrid.
    e.NumeroActividadeSeleccionada = f.A;
    e.ActividadeDeOrcamento = true;
    e.NomeBase = CaminhoOrcamento;
    e.CarregaFlexGrid();
    scriptedHost().expectModal(
        [&](QWidget &janela) {
            auto &p = dynamic_cast<frmInserirActividades &>(janela);
            EXPECT_TRUE(p.NaBaseDados());
            marca(p, QStringLiteral("Envernizar"));
            p.Ok_Click();
            return 0;
        },
        QStringLiteral("frmInserirActividades"));
    // Key 87 with Ctrl opens the activity picker on the price database.
    int ctrlW = 87;
    e.MSFG_KeyDown(ctrlW, 2);
    const qint64 copia = DbOrcamento.scalar(QStringLiteral("SELECT ID FROM Actividades WHERE Nome = 'Envernizar'")).toLong();
    ASSERT_GT(copia, 0);
    // Actividade1 is the activity that contains and Actividade2 the one contained, so the copy
    // hangs under A.
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM ActvActv WHERE Actividade1 = ? AND Actividade2 = ?"), {f.A, copia}).toLong(), 1);
    MotorPrecos motor(DbOrcamento, TabelasOrcamento::Conjunto::Base);
    // 0.5 l of Verniz at 300 gives 150, which holds only if the quantity and the resource's price
    // were both copied.
    EXPECT_DOUBLE_EQ(motor.CustoActividade(copia), 150);
}

} // namespace
