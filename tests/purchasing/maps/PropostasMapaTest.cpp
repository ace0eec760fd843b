// A map's proposals: the operations on them (rename with their prices, copy, new, move, flags)
// and the windows that drive them (the proposals manager, the flags and observation dialogs),
// on a map with Alfa, Beta and Gamma priced on articles and lines and another map with a Beta.

#include "purchasing/FixtureMapa.h"

#include "common/CommandB.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "platform/ui/FlexGrid.h"
#include "purchasing/maps/ColunasMapa.h"
#include "purchasing/maps/DialogosPropostas.h"
#include "purchasing/JanelasCompras.h"
#include "purchasing/maps/PropostasMapa.h"
#include "purchasing/maps/frmMapaCompEmpresas.h"
#include "purchasing/maps/frmMapaCompGerirEmpresas.h"
#include "support/Fixture.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Both maps get a proposal named Beta, with prices on the same article and the same line number,
// so an operation that matches prices by name and forgets the map changes rows in the second one
// and shows in the counts.
constexpr qint64 kMapaPropostas = 501;
constexpr qint64 kOutroMapa = 502;

} // namespace

// Ties the tests to one prepared budget: f is constructed before SetUp runs, SetUp adds the two
// maps through the global DbOrcamento, and the helpers read the tables back with plain SQL or play
// the user's part in the manager window. Windows opened by a test are locals of its body, so they
// are gone before TearDown runs.
class PropostasMapaTest : public ::testing::Test
{
protected:
    // The two edit flags are globals shared by the whole program, so they are set here whatever an
    // earlier test left in them. The windows are registered again for each test because TearDown
    // empties the registry.
    void SetUp() override
    {
        OrcamentoBloqueado = false;
        EdicaoCancelada = false;
        registerPurchasingWindows();
        db::Database &o = DbOrcamento;
        for (const qint64 id : {kMapaPropostas, kOutroMapa})
            o.execute(fixtureDoor(), QStringLiteral("INSERT INTO MapasComparativos (ID, MapaComparativo, Concluido, Arquivado) VALUES (?, ?, 0, 0)"),
                      {db::Value(id), QStringLiteral("Mapa %1").arg(id)});
        // The places 1, 2, 3 fix the order in the list, and so the grid rows 1, 2, 3 that the
        // window tests use. All three start active and none awarded.
        alfa = FixtureMapa::NovaProposta(o, kMapaPropostas, QStringLiteral("Alfa"), 1, true, false);
        beta = FixtureMapa::NovaProposta(o, kMapaPropostas, QStringLiteral("Beta"), 2, true, false);
        gamma = FixtureMapa::NovaProposta(o, kMapaPropostas, QStringLiteral("Gamma"), 3, true, false);
        const QString nomes[] = {QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Gamma")};
        // Every price differs, so a copied or renamed row can be traced to its owner: Alfa gets 10
        // and 11 on the articles and 12 on the line, Beta 20, 21, 22, Gamma 30, 31, 32. Three rows
        // for each name is the count the tests look for.
        double preco = 10;
        for (const QString &n : nomes) {
            FixtureMapa::NovoPreco(o, kMapaPropostas, n, f.art1, preco, QString(QStringLiteral("obs ") + n));
            FixtureMapa::NovoPreco(o, kMapaPropostas, n, f.art2, preco + 1);
            FixtureMapa::NovoPrecoLinha(o, kMapaPropostas, n, 900, preco + 2);
            preco += 10;
        }
        // Two price rows here against three for the Beta of the first map, so the two counts
        // cannot be mistaken for each other.
        outraBeta = FixtureMapa::NovaProposta(o, kOutroMapa, QStringLiteral("Beta"), 1, true, false);
        FixtureMapa::NovoPreco(o, kOutroMapa, QStringLiteral("Beta"), f.art1, 5.0);
        FixtureMapa::NovoPrecoLinha(o, kOutroMapa, QStringLiteral("Beta"), 900, 6.0);
    }
    // The lock is taken off here as well, since the test of the locked budget leaves it on and the
    // global outlives the fixture.
    void TearDown() override
    {
        OrcamentoBloqueado = false;
        WindowRegistry::clear();
    }

    static qint64 conta(const QString &sql, const db::Params &p)
    {
        return DbOrcamento.scalar(sql, p).toLong();
    }
    // Price rows (articles and lines) of a proposal name in a map, letter case counting.
    static qint64 precos(qint64 mapa, const QString &empresa)
    {
        // The name is bound twice for each query: the plain comparison follows the collation of
        // the column, the BINARY one then drops names that differ in case. After a rename from
        // Gamma to GAMMA, rows still stored as Gamma would not be counted. Article rows and line
        // rows are added, 2 + 1 = 3 for a proposal from SetUp.
        const db::Params p{db::Value(mapa), db::Value(empresa), db::Value(empresa)};
        return conta(QStringLiteral("SELECT COUNT(*) FROM PrecosMapaComparativo WHERE MapaComparativoID = ? AND Empresa = ? "
                                    "AND Empresa COLLATE BINARY = ?"),
                     p)
               + conta(QStringLiteral("SELECT COUNT(*) FROM PrecosLinhasAdicionais WHERE MapaComparativoID = ? AND Empresa = ? "
                                      "AND Empresa COLLATE BINARY = ?"),
                       p);
    }
    static QString nome(qint64 id)
    {
        return DbOrcamento.scalar(QStringLiteral("SELECT Empresa FROM EmpresasMapaComparativo WHERE ID = ?"), {db::Value(id)}).toText();
    }
    // Reads the proposal afresh, as a window would when it loads. Only the first map is searched;
    // an id that is not in it gives a default Proposta, not an error, so pass alfa, beta or gamma.
    static PropostasMapa::Proposta lida(qint64 id)
    {
        for (const PropostasMapa::Proposta &p : PropostasMapa::Lista(DbOrcamento, kMapaPropostas))
            if (p.id == id)
                return p;
        return {};
    }
    // A column name cannot be bound as a parameter, so it is put into the text of the query; pass
    // only literal column names. The id is bound as usual.
    static bool flag(qint64 id, const char *campo)
    {
        return DbOrcamento.scalar(QStringLiteral("SELECT %1 FROM EmpresasMapaComparativo WHERE ID = ?").arg(QLatin1String(campo)),
                                  {db::Value(id)})
            .toBool();
    }

    // The map is set before show, so that the window already knows it when it fills its grid.
    std::unique_ptr<frmMapaCompGerirEmpresas> abreGestor(qint64 mapa = kMapaPropostas)
    {
        auto j = std::make_unique<frmMapaCompGerirEmpresas>();
        j->setProperty("MapaComparativoID", mapa);
        j->show();
        return j;
    }
    // Types a name over a row as F2 and leaving the box would.
    static void escreve(frmMapaCompGerirEmpresas &j, int linha, const QString &texto, int linhaSel = -1)
    {
        // Without linhaSel the selection is the single row; with it the selection runs from linha
        // to linhaSel, and the one typed name is offered to every row in between.
        j.MSFG->select(linha, frmMapaCompGerirEmpresas::ColEmpresa, linhaSel < 0 ? linha : linhaSel, frmMapaCompGerirEmpresas::ColEmpresa);
        int f2 = 113;
        j.MSFG_KeyDown(f2, 0);
        j.TXT->setText(texto);
        // Clears what a cancelled edit may have left in the global, so that leaving the box counts
        // as accepting the text.
        EdicaoCancelada = false;
        j.TXT_LostFocus();
    }
    static void clica(frmMapaCompGerirEmpresas &j, int linha, int coluna)
    {
        // The row is given twice, by the selection and by the pointer's height, so both agree on
        // which proposal is clicked. Across, the pointer is put in the middle of the column: one
        // that starts at 2000 and is 800 wide is hit at 2400.
        j.MSFG->select(linha, 1, linha, 1);
        j.MSFG_MouseDown(1, 0, j.MSFG->ColPos(coluna) + j.MSFG->ColWidth(coluna) / 2.0, j.MSFG->RowPos(linha) + 30);
    }

    FixtureMapa f;
    // Ids of the proposals, known only once SetUp has inserted them; zero until then.
    qint64 alfa = 0, beta = 0, gamma = 0, outraBeta = 0;
};

// The prices hold the proposal's name, not its id, so a rename has to change the proposal and both
// price tables together. The counts show all three rows moved, none left under the old name, and
// neither the other map's Beta nor the neighbour Alfa touched.
TEST_F(PropostasMapaTest, RenameCarriesExactlyThisMapsPrices)
{
    ASSERT_EQ(precos(kMapaPropostas, QStringLiteral("Beta")), 3);
    EXPECT_EQ(PropostasMapa::Renomeia(DbOrcamento, kMapaPropostas, beta, QStringLiteral("Delta")), PropostasMapa::Resultado::Feito);
    EXPECT_EQ(nome(beta), QStringLiteral("Delta"));
    EXPECT_EQ(precos(kMapaPropostas, QStringLiteral("Delta")), 3);
    EXPECT_EQ(precos(kMapaPropostas, QStringLiteral("Beta")), 0);
    EXPECT_EQ(precos(kOutroMapa, QStringLiteral("Beta")), 2);
    EXPECT_EQ(nome(outraBeta), QStringLiteral("Beta"));
    EXPECT_EQ(precos(kMapaPropostas, QStringLiteral("Alfa")), 3);
}

TEST_F(PropostasMapaTest, RenameAnswers)
{
    using R = PropostasMapa::Resultado;
    // The cases run in order on the same proposal and each starts from the name the one before
    // left. The refusals come first because they expect Gamma still stored; the two that succeed
    // follow, Gamma to GAMMA and then GAMMA to O Neil, where the apostrophe is stored as a blank.
    const struct
    {
        QString nome;
        R resultado;
        QString guardado;
    } casos[] = {
        {QStringLiteral("alfa"), R::NomeExiste, QStringLiteral("Gamma")},      // another's name, case aside
        {QStringLiteral(" Alfa  "), R::NomeExiste, QStringLiteral("Gamma")},   // and its outer blanks aside
        {QStringLiteral("Gamma"), R::SemAlteracao, QStringLiteral("Gamma")},
        {QStringLiteral("Gamma "), R::SemAlteracao, QStringLiteral("Gamma")},
        {QString(251, QLatin1Char('x')), R::NomeLongo, QStringLiteral("Gamma")},
        {QStringLiteral("   "), R::NomeVazio, QStringLiteral("Gamma")},
        {QStringLiteral("GAMMA"), R::Feito, QStringLiteral("GAMMA")},          // its own name in capitals
        {QStringLiteral("O'Neil"), R::Feito, QStringLiteral("O Neil")},
    };
    for (const auto &c : casos) {
        // Cut to 20 characters so that the name of 251 letters does not fill the failure message.
        SCOPED_TRACE(c.nome.left(20).toStdString());
        const QByteArray antes = f.conteudo();
        EXPECT_EQ(PropostasMapa::Renomeia(DbOrcamento, kMapaPropostas, gamma, c.nome), c.resultado);
        EXPECT_EQ(nome(gamma), c.guardado);
        // A success must have carried the three prices to the name as it was stored, not as it was
        // typed. Any other answer must leave the whole content as it was, which also covers a
        // write that a look at the name alone would miss.
        if (c.resultado == R::Feito)
            EXPECT_EQ(precos(kMapaPropostas, c.guardado), 3);
        else
            EXPECT_EQ(f.conteudo(), antes);
    }
    // A name an older version stored with a trailing blank still counts.
    FixtureMapa::NovaProposta(DbOrcamento, kMapaPropostas, QStringLiteral("Delta "), 4, true, false);
    // By now the proposal is called O Neil, so the refusal can only come from the stored "Delta ",
    // which has to be compared with blanks and case aside on its side too.
    EXPECT_EQ(PropostasMapa::Renomeia(DbOrcamento, kMapaPropostas, gamma, QStringLiteral("delta")), R::NomeExiste);
}

// A copy gets its own rows in both price tables under its new name, since prices are found by
// name. Two copies sharing a name would share their prices, which is why the second has to be told
// apart.
TEST_F(PropostasMapaTest, CopiesTakeEveryPriceRowAndUniqueNames)
{
    const qint64 c1 = PropostasMapa::Copia(DbOrcamento, kMapaPropostas, alfa);
    // The first copy has already taken "Alfa (cópia)", so this one adds " (c)" until the name is
    // free.
    const qint64 c2 = PropostasMapa::Copia(DbOrcamento, kMapaPropostas, alfa);
    EXPECT_EQ(nome(c1), QStringLiteral("Alfa (cópia)"));
    EXPECT_EQ(nome(c2), QStringLiteral("Alfa (cópia) (c)"));
    for (const QString &n : {QStringLiteral("Alfa (cópia)"), QStringLiteral("Alfa (cópia) (c)")}) {
        EXPECT_EQ(precos(kMapaPropostas, n), 3);
        // Counting rows is not enough: this checks that the price 10 and the observation of Alfa
        // came along, exactly once for each copy.
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PrecosMapaComparativo WHERE MapaComparativoID = ? AND Empresa = ? "
                                       "AND ArtigoID = ? AND Preco = 10 AND Obs = 'obs Alfa'"),
                        {db::Value(kMapaPropostas), db::Value(n), db::Value(f.art1)}),
                  1);
    }
    const auto lista = PropostasMapa::Lista(DbOrcamento, kMapaPropostas);
    ASSERT_EQ(lista.size(), 5u);
    // Copies go to the end, not beside their original: after places 1 to 3 they get 4 and 5.
    EXPECT_EQ(lista[3].ordem, 4);
    EXPECT_EQ(lista[4].ordem, 5);
    EXPECT_TRUE(lista[4].ativo);
    EXPECT_FALSE(lista[4].adjudicada);
}

// The last argument of Insere chooses the default name, "nova empresa" for false and "nova versão"
// for true. Places start at 1 in a map that has no proposals.
TEST_F(PropostasMapaTest, NewProposalsInAnEmptyMapGetUniqueDefaultNames)
{
    for (const qint64 id : {777, 778})
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO MapasComparativos (ID, MapaComparativo) VALUES (?, 'Vazio')"), {db::Value(id)});
    // Each taken name gets a further " (c)": the third insertion finds both "nova empresa" and
    // "nova empresa (c)" in use and ends with two of them.
    for (int i = 0; i < 3; ++i)
        PropostasMapa::Insere(DbOrcamento, 777, false);
    const auto lista = PropostasMapa::Lista(DbOrcamento, 777);
    ASSERT_EQ(lista.size(), 3u);
    const QString esperados[] = {QStringLiteral("nova empresa"), QStringLiteral("nova empresa (c)"), QStringLiteral("nova empresa (c) (c)")};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(lista[i].empresa, esperados[i]);
        EXPECT_EQ(lista[i].ordem, qint64(i) + 1);
        EXPECT_TRUE(lista[i].ativo);
        EXPECT_FALSE(lista[i].adjudicada);
    }
    EXPECT_EQ(nome(PropostasMapa::Insere(DbOrcamento, 778, true)), QStringLiteral("nova versão"));
}

TEST_F(PropostasMapaTest, MovesExchangePlacesAndRenumberEqualOnes)
{
    // P1 and P2 share place 1. Merely exchanging the stored places of P3 and P2 would give P3 a 1
    // beside P1's 1 and leave their order open, so a move also has to number the whole list again,
    // here P1, P3, P2 as 1, 2, 3.
    const qint64 p1 = FixtureMapa::NovaProposta(DbOrcamento, 600, QStringLiteral("P1"), 1, true, false);
    const qint64 p2 = FixtureMapa::NovaProposta(DbOrcamento, 600, QStringLiteral("P2"), 1, true, false);
    const qint64 p3 = FixtureMapa::NovaProposta(DbOrcamento, 600, QStringLiteral("P3"), 3, true, false);
    EXPECT_TRUE(PropostasMapa::Move(DbOrcamento, 600, p3, -1));
    auto lista = PropostasMapa::Lista(DbOrcamento, 600);
    ASSERT_EQ(lista.size(), 3u);
    EXPECT_EQ(lista[0].id, p1);
    EXPECT_EQ(lista[1].id, p3);
    EXPECT_EQ(lista[2].id, p2);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(lista[i].ordem, qint64(i) + 1);
    // The second step up starts from distinct places and gives P3, P1, P2, which makes P3 the
    // first and P2 the last for the two refusals below.
    EXPECT_TRUE(PropostasMapa::Move(DbOrcamento, 600, p3, -1));
    EXPECT_EQ(PropostasMapa::Lista(DbOrcamento, 600)[0].id, p3);
    // The first cannot go up, the last cannot go down.
    EXPECT_FALSE(PropostasMapa::Move(DbOrcamento, 600, p3, -1));
    EXPECT_FALSE(PropostasMapa::Move(DbOrcamento, 600, p2, 1));
}

TEST_F(PropostasMapaTest, OneAwardedProposalPerMap)
{
    // Reads the proposal, then asks for the opposite of what was read, as a click in a freshly
    // loaded grid does. Awarding also takes the map, since the award has to be withdrawn from the
    // other proposals in it; the active flag concerns one proposal alone.
    const auto muda = [](qint64 id, const char *campo) {
        const PropostasMapa::Proposta p = lida(id);
        const db::SaveResult r = QLatin1String(campo) == QLatin1String("Ativo")
                                     ? PropostasMapa::DefineAtivo(DbOrcamento, p, !p.ativo)
                                     : PropostasMapa::DefineAdjudicada(DbOrcamento, kMapaPropostas, p, !p.adjudicada);
        EXPECT_TRUE(r.saved());
    };
    muda(beta, "Adjudicada");
    muda(gamma, "Adjudicada");
    EXPECT_FALSE(flag(beta, "Adjudicada"));
    EXPECT_TRUE(flag(gamma, "Adjudicada"));
    // A second click takes it away and leaves the others without.
    muda(gamma, "Adjudicada");
    EXPECT_FALSE(flag(gamma, "Adjudicada"));
    EXPECT_FALSE(flag(beta, "Adjudicada"));
    muda(alfa, "Ativo");
    EXPECT_FALSE(flag(alfa, "Ativo"));

    // The flags dialog: awarding is refused while another is awarded, the active flag saved.
    muda(gamma, "Adjudicada");
    // The question is whether a proposal other than the given one is awarded. With gamma awarded
    // the answer is yes for alfa and no for gamma, so the holder can be saved again without being
    // refused by its own award.
    EXPECT_TRUE(PropostasMapa::JaExisteAdjudicada(DbOrcamento, alfa));
    EXPECT_FALSE(PropostasMapa::JaExisteAdjudicada(DbOrcamento, gamma));
    // Alfa was switched off above and now asks for both flags. Only the award is refused; the
    // active flag is still written, so a refusal does not lose the rest of the dialog.
    EXPECT_TRUE(PropostasMapa::GravaFlagsLidas(DbOrcamento, lida(alfa), true, true).segundaAdjudicada);
    EXPECT_TRUE(flag(alfa, "Ativo"));
    EXPECT_FALSE(flag(alfa, "Adjudicada"));
    // An awarded proposal is always active.
    EXPECT_FALSE(PropostasMapa::GravaFlagsLidas(DbOrcamento, lida(gamma), false, true).segundaAdjudicada);
    EXPECT_TRUE(flag(gamma, "Ativo"));
    // With the award given up in the same save, the active flag can go off too.
    EXPECT_TRUE(PropostasMapa::GravaFlagsLidas(DbOrcamento, lida(gamma), false, false).gravacao.saved());
    EXPECT_FALSE(flag(gamma, "Adjudicada"));
    EXPECT_FALSE(flag(gamma, "Ativo"));
}

TEST_F(PropostasMapaTest, AFlagClickedOrSavedInAStaleWindowSetsWhatItsUserAskedAndAGoneProposalIsSaid)
{
    // Two managers show alfa active; the first switches it off, then the second, still showing it
    // on, switches it off as well: it stays off (a switch of the stored value turned it back on).
    auto um = abreGestor(), dois = abreGestor();
    // The click sends the state wanted, the opposite of what this window shows, and not an order
    // to flip the stored value. Both windows show on, so both ask for off, and the second request
    // changes nothing.
    clica(*um, 1, frmMapaCompGerirEmpresas::ColAtivo);
    clica(*dois, 1, frmMapaCompGerirEmpresas::ColAtivo);
    EXPECT_FALSE(flag(alfa, "Ativo"));

    // The flags dialog opened before another user awarded gamma: its award is refused as a
    // second one, its active flag saved.
    frmMapaCompGerirEmpresas2 d;
    // The id has to be set before show, when the dialog reads the proposal. The award to gamma
    // comes after that, so what the dialog holds is already out of date when Ok is clicked.
    d.ID = alfa;
    d.show();
    PropostasMapa::DefineAdjudicada(DbOrcamento, kMapaPropostas, lida(gamma), true);
    d.Check2->setChecked(true);
    // The expected message is queued before the click, because the scripted host answers the box
    // while Ok_Click is still running. The check of drained afterwards proves that it did appear.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(8701));
    d.Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_FALSE(flag(alfa, "Adjudicada"));
    EXPECT_TRUE(flag(gamma, "Adjudicada"));

    // A proposal deleted meanwhile is said to be gone and is not made again.
    frmMapaCompGerirEmpresas2 e;
    e.ID = beta;
    e.show();
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM EmpresasMapaComparativo WHERE ID = ?"), {db::Value(beta)});
    // The box is flipped so that there is a change to save; the row it belongs to has already been
    // deleted.
    e.Check1->setChecked(!e.Check1->isChecked());
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(7401));
    e.Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM EmpresasMapaComparativo WHERE ID = ?"), {db::Value(beta)}), 0);
}

TEST_F(PropostasMapaTest, ManagerRenamesAndRefusesInItsGrid)
{
    auto j = abreGestor();
    // One header row and three proposals, so proposal n stands in row n.
    ASSERT_EQ(j->MSFG->Rows(), 4);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Empresas"));
    EXPECT_EQ(j->MSFG->TextMatrix(2, frmMapaCompGerirEmpresas::ColEmpresa), QStringLiteral("Beta"));

    escreve(*j, 2, QStringLiteral("Delta"));
    EXPECT_EQ(nome(beta), QStringLiteral("Delta"));
    EXPECT_EQ(precos(kMapaPropostas, QStringLiteral("Delta")), 3);

    // Row 3 is Gamma, and "alfa" differs from Alfa only in case. The cell has to go back to the
    // stored name, or the grid would show one that was never saved.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("o nome já existe."));
    escreve(*j, 3, QStringLiteral("alfa"));
    EXPECT_EQ(nome(gamma), QStringLiteral("Gamma"));
    EXPECT_EQ(j->MSFG->TextMatrix(3, frmMapaCompGerirEmpresas::ColEmpresa), QStringLiteral("Gamma"));

    // Three rows at once: the first takes the name, the others are told and keep theirs.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("o nome já existe."));
    // Two messages for three rows: row 1 becomes Omega, then rows 2 and 3 ask for the same name
    // and each finds it taken.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("o nome já existe."));
    escreve(*j, 1, QStringLiteral("Omega"), 3);
    EXPECT_EQ(nome(alfa), QStringLiteral("Omega"));
    EXPECT_EQ(nome(beta), QStringLiteral("Delta"));
    EXPECT_EQ(nome(gamma), QStringLiteral("Gamma"));

    // Esc in the box writes nothing.
    const QByteArray antes = f.conteudo();
    j->MSFG->select(1, 1, 1, 1);
    int f2 = 113, esc = 27;
    j->MSFG_KeyDown(f2, 0);
    j->TXT->setText(QStringLiteral("Zeta"));
    // The box still holds Zeta when it loses the focus after Esc, so the lost focus must see that
    // the edit was cancelled and leave the name alone.
    j->TXT_KeyDown(esc, 0);
    j->TXT_LostFocus();
    EXPECT_EQ(f.conteudo(), antes);
}

TEST_F(PropostasMapaTest, ManagerCommandsAddCopyMoveAndSwitchFlags)
{
    auto j = abreGestor();
    j->Inserir_Click();
    ASSERT_EQ(j->MSFG->Rows(), 5);
    // A new proposal is selected at once, in the last row, ready to be named. A copy behaves
    // otherwise: further down the selection stays on the original in row 1.
    EXPECT_EQ(j->MSFG->Row(), 4);
    EXPECT_EQ(j->MSFG->TextMatrix(4, 1), QStringLiteral("nova empresa"));

    j->MSFG->select(1, 1, 1, 1);
    // Copying asks first, naming the proposal. No leaves the five rows as they are; Yes adds the
    // sixth.
    scriptedHost().expectMessage(ui::MsgAnswer::No, QStringLiteral("'Alfa'"));
    j->Copiar_Click();
    EXPECT_EQ(j->MSFG->Rows(), 5);
    scriptedHost().expectMessage(ui::MsgAnswer::Yes, QStringLiteral("'Alfa'"));
    j->Copiar_Click();
    ASSERT_EQ(j->MSFG->Rows(), 6);
    EXPECT_EQ(j->MSFG->TextMatrix(5, 1), QStringLiteral("Alfa (cópia)"));
    EXPECT_EQ(j->MSFG->Row(), 1);

    // The up arrow on Gamma puts it before Beta and keeps it selected.
    j->MSFG->select(3, 1, 3, 1);
    // The scroll bar serves as a pair of arrows and rests at 100: 99 means one place up, 101 one
    // place down. It goes back to 100 after the move, so that the next click is again a change of
    // value.
    j->VScroll1->setValue(99);
    EXPECT_EQ(j->VScroll1->value(), 100);
    EXPECT_EQ(j->MSFG->TextMatrix(2, 1), QStringLiteral("Gamma"));
    EXPECT_EQ(j->MSFG->Row(), 2);

    // Clicks on the flag columns.
    clica(*j, 3, frmMapaCompGerirEmpresas::ColAdjudicada); // Beta
    EXPECT_TRUE(flag(beta, "Adjudicada"));
    // The move has put Gamma in row 2 and Beta in row 3. Awarding Gamma by a click takes the award
    // from Beta without a question, whereas the flags dialog further down refuses.
    clica(*j, 2, frmMapaCompGerirEmpresas::ColAdjudicada); // Gamma
    EXPECT_TRUE(flag(gamma, "Adjudicada"));
    EXPECT_FALSE(flag(beta, "Adjudicada"));
    clica(*j, 1, frmMapaCompGerirEmpresas::ColAtivo);
    EXPECT_FALSE(flag(alfa, "Ativo"));
    EXPECT_FALSE(flag(alfa, "Adjudicada"));

    // The flags dialog on Alfa: awarding refused while Gamma is, its active flag saved.
    j->MSFG->select(1, 1, 1, 1);
    // The modal is queued before the message because that is the order they come in: the double
    // click opens the dialog, and the Ok pressed inside it raises the refusal.
    scriptedHost().expectModal(
        [](QWidget &w) {
            auto *c1 = w.findChild<QCheckBox *>(QStringLiteral("Check1"));
            auto *c2 = w.findChild<QCheckBox *>(QStringLiteral("Check2"));
            EXPECT_FALSE(c1->isChecked());
            c1->setChecked(true);
            c2->setChecked(true);
            emit w.findChild<CommandB *>(QStringLiteral("Ok"))->Click(CommandB::RatoClick);
            return 0;
        },
        QStringLiteral("frmMapaCompGerirEmpresas2"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Já existe uma proposta adjudicada."));
    j->MSFG_DblClick();
    EXPECT_TRUE(flag(alfa, "Ativo"));
    EXPECT_FALSE(flag(alfa, "Adjudicada"));
    EXPECT_TRUE(flag(gamma, "Adjudicada"));
    // The grid is filled again after the dialog closes; character 252 is what the column shows for
    // a flag that is set.
    EXPECT_EQ(j->MSFG->TextMatrix(1, frmMapaCompGerirEmpresas::ColAtivo), QString(QChar(252)));
}

TEST_F(PropostasMapaTest, LockedBudgetRefusesEveryWrite)
{
    // Opened before the lock is set, so what is tested is each command's own check at the moment
    // of writing, not how the window opens.
    auto j = abreGestor();
    OrcamentoBloqueado = true;
    const QByteArray antes = f.conteudo();
    const QString bloqueado = Linguagens2::Traduz(506);
    // One message for each attempt below: the rename, the insertion, the click on the award and
    // the move.
    for (int i = 0; i < 4; ++i)
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, bloqueado);
    escreve(*j, 2, QStringLiteral("Delta"));
    j->Inserir_Click();
    clica(*j, 1, frmMapaCompGerirEmpresas::ColAdjudicada);
    // Row 1 has a neighbour below, so the move down would be possible and only the lock can stop
    // it.
    j->MSFG->select(1, 1, 1, 1);
    j->VScroll1->setValue(101);
    EXPECT_EQ(f.conteudo(), antes);
    EXPECT_EQ(j->MSFG->TextMatrix(2, 1), QStringLiteral("Beta"));
}

TEST_F(PropostasMapaTest, ObservationDialogHandsBackOnlyWhatWasAccepted)
{
    // Queues the answer to the next dialog and checks that it opens with the text handed in. The
    // button and the text are captured by value because the inner function runs later, after
    // responde has returned.
    const auto responde = [](const char *botao, const QString &texto) {
        scriptedHost().expectModal(
            [botao, texto](QWidget &w) {
                EXPECT_EQ(w.findChild<QPlainTextEdit *>(QStringLiteral("Text1"))->toPlainText(), QStringLiteral("antes"));
                w.findChild<QPlainTextEdit *>(QStringLiteral("Text1"))->setPlainText(texto);
                emit w.findChild<CommandB *>(QString::fromLatin1(botao))->Click(CommandB::RatoClick);
                return 0;
            },
            QStringLiteral("frmMapaCompObs"));
    };
    // UserControl11 is the button that cancels: the changed text is dropped and the result has no
    // value.
    responde("UserControl11", QStringLiteral("mudada"));
    EXPECT_FALSE(DialogosPropostas::PedeObservacao(QStringLiteral("antes")).has_value());
    responde("Ok", QStringLiteral("linha 1\nlinha 2"));
    EXPECT_EQ(DialogosPropostas::PedeObservacao(QStringLiteral("antes")), QStringLiteral("linha 1\nlinha 2"));
    // An emptied box that is accepted gives an empty text, not a missing value. The caller can
    // thus tell clearing an observation from cancelling, since an optional without a value does
    // not equal QString().
    responde("Ok", QString());
    EXPECT_EQ(DialogosPropostas::PedeObservacao(QStringLiteral("antes")), QString());
}

TEST_F(PropostasMapaTest, EditorOpensTheManagerAndStoresAcceptedObservations)
{
    auto e = std::make_unique<frmMapaCompEmpresas>();
    // The properties are set before show, so that the editor opens on the fixture's own map and
    // not on the two from SetUp.
    e->setProperty("MapaComparativoID", f.mapa);
    e->setProperty("estemapaID", f.mapa);
    e->setProperty("EsteMapa", QStringLiteral("Mapa M"));
    e->resize(1400, 700);
    e->show();
    EXPECT_TRUE(e->Empresas->isEnabled());

    // The manager renames P0; the editor shows the new name once it is closed.
    scriptedHost().expectModal(
        [](QWidget &w) {
            auto *g = static_cast<frmMapaCompGerirEmpresas *>(&w);
            escreve(*g, 1, QStringLiteral("Novo P0"));
            g->Ok_Click();
            return 0;
        },
        QStringLiteral("frmMapaCompGerirEmpresas"));
    // The call returns only after the queued function has renamed row 1 and closed the manager, so
    // the model read next must already have been loaded again.
    e->Empresas_Click();
    ASSERT_FALSE(e->Modelo().propostas().empty());
    EXPECT_EQ(e->Modelo().propostas()[0].empresa, QStringLiteral("Novo P0"));

    // A double click on P0's price of art1: Cancel writes nothing, Aceitar stores the text only.
    int r = -1;
    // art1 stands twice in this map, the second time merged in from another, so the row with
    // mapaUnidoID 0 is the one wanted. The grid follows the order of the model below its header:
    // the line at index 2 is in row PrimeiraLinhaCorpo + 2.
    for (std::size_t i = 0; i < e->Modelo().linhas().size(); ++i)
        if (e->Modelo().linhas()[i].artigoID == f.art1 && e->Modelo().linhas()[i].mapaUnidoID == 0)
            r = ColunasMapa::PrimeiraLinhaCorpo + int(i);
    ASSERT_GE(r, 0);
    // Looked up under the new name, so it finds a row only if the rename in the manager also
    // reached this price.
    const auto obs = [this] {
        return DbOrcamento.scalar(QStringLiteral("SELECT Obs FROM PrecosMapaComparativo WHERE MapaComparativoID = ? AND ArtigoID = ? AND Empresa = ?"),
                                  {db::Value(f.mapa), db::Value(f.art1), db::Value(QStringLiteral("Novo P0"))})
            .toText();
    };
    const auto preco = [this] {
        return DbOrcamento.scalar(QStringLiteral("SELECT Preco FROM PrecosMapaComparativo WHERE MapaComparativoID = ? AND ArtigoID = ? AND Empresa = ?"),
                                  {db::Value(f.mapa), db::Value(f.art1), db::Value(QStringLiteral("Novo P0"))})
            .toDouble();
    };
    const double precoAntes = preco();
    const auto dialogo = [](const char *botao) {
        scriptedHost().expectModal(
            [botao](QWidget &w) {
                w.findChild<QPlainTextEdit *>(QStringLiteral("Text1"))->setPlainText(QStringLiteral("entrega em 3 semanas"));
                emit w.findChild<CommandB *>(QString::fromLatin1(botao))->Click(CommandB::RatoClick);
                return 0;
            },
            QStringLiteral("frmMapaCompObs"));
    };
    // Taken after the rename, so the comparison covers the cancelled dialog alone.
    const QByteArray antes = f.conteudo();
    e->MSFG->select(r, ColunasMapa::colPrecoProposta(0), r, ColunasMapa::colPrecoProposta(0));
    dialogo("UserControl11");
    e->MSFG_DblClick();
    EXPECT_EQ(f.conteudo(), antes);
    e->MSFG->select(r, ColunasMapa::colPrecoProposta(0), r, ColunasMapa::colPrecoProposta(0));
    dialogo("Ok");
    e->MSFG_DblClick();
    EXPECT_EQ(obs(), QStringLiteral("entrega em 3 semanas"));
    // The observation and the price share a row, so storing the one must not rewrite the other.
    EXPECT_EQ(preco(), precoAntes);
}
