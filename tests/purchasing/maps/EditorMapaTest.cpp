// The comparison-map editor driven through its handlers on the map fixture: opening in its mode
// with the order right, typing purchase data and prices, the additional-line commands, the
// frozen columns and the header stored by "Sair".

#include "purchasing/FixtureMapa.h"

#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/WindowRegistry.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "purchasing/maps/ColunasMapa.h"
#include "purchasing/maps/EdicaoMapa.h"
#include "purchasing/JanelasCompras.h"
#include "purchasing/maps/PreencheGrelhasMapa.h"
#include "purchasing/maps/RegistoMapasComparativos.h"
#include "purchasing/maps/frmMapaCompEmpresas.h"
#include "purchasing/maps/frmMapasComparativos.h"
#include "support/Fixture.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace ColunasMapa;

namespace {

// The main window's sum label, as the editor sets it.
class EditorMapaSoma final : public JanelaPrincipal::ServicosJanelaPrincipal
{
public:
    void ActivaBotao(const QString &, bool) override {}
    void DefineDicaBotao(const QString &, const QString &) override {}
    QWidget *FormActivo() const override { return nullptr; }
    void MDITabs() override {}
    // Only the latest call is kept, so a check reads the state left by the last selection and not
    // a history of calls.
    void MostraSoma(const QString &l, bool v) override
    {
        legenda = l;
        visivel = v;
    }
    QString legenda;
    bool visivel = false;
};

} // namespace

// GoogleTest builds a new object of this class for each test, so map fixture and control folder
// start fresh. The mode, lock and cancel flags are globals that outlive the object, which is why
// SetUp sets them and a test changes them only after that.
class EditorMapaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Portuguese settings make the comma the decimal sign. Typed texts such as "12,5" and
        // "2,5" depend on it, and so do the expected texts built with FormataNumero.
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        ModoObras = false;
        OrcamentoBloqueado = false;
        EdicaoCancelada = false;
    }
    void TearDown() override
    {
        // TearDown runs before the fixture members are destroyed, so windows left in the registry
        // are dropped while the map's data still exists.
        ModoObras = false;
        OrcamentoBloqueado = false;
        WindowRegistry::clear();
    }

    std::unique_ptr<frmMapaCompEmpresas> abre()
    {
        // The caller owns the window, so it goes at the end of the scope that called abre(),
        // before TearDown. The properties are set before show(), in the place of the register that
        // normally hands them over.
        auto j = std::make_unique<frmMapaCompEmpresas>();
        j->setProperty("MapaComparativoID", f.mapa);
        j->setProperty("estemapaID", f.mapa);
        j->setProperty("EsteMapa", QStringLiteral("Mapa M"));
        j->setProperty("MapaArquivado", true);
        j->resize(1400, 700);
        j->show();
        return j;
    }
    // The grid row of a model row.
    static int linhaDe(const frmMapaCompEmpresas &j, ModeloMapaComparativo::TipoLinha tipo, qint64 id)
    {
        const auto &linhas = j.Modelo().linhas();
        // Lines and articles have separate ids, so the row type is compared first and then the id
        // that belongs to that type. Model index 2 gives grid row PrimeiraLinhaCorpo + 2. The
        // result is -1 when no row matches. Inserting or deleting lines shifts the rows, so a
        // result found earlier must be looked up again.
        for (std::size_t i = 0; i < linhas.size(); ++i)
            if (linhas[i].tipo == tipo && (tipo == ModeloMapaComparativo::TipoLinha::LinhaAdicional ? linhas[i].linhaID : linhas[i].artigoID) == id)
                return PrimeiraLinhaCorpo + int(i);
        return -1;
    }
    int artigo(const frmMapaCompEmpresas &j, qint64 id) { return linhaDe(j, ModeloMapaComparativo::TipoLinha::Artigo, id); }
    // Types texto into the cell (linha, coluna) over the selection down to linhaSel, as F2 and a
    // commit would.
    static void escreve(frmMapaCompEmpresas &j, int linha, int coluna, const QString &texto, int linhaSel = -1)
    {
        // A negative linhaSel means a selection of one row. The cell typed into is the start of
        // the selection, and the column stays the same down to its end.
        j.MSFG->select(linha, coluna, linhaSel < 0 ? linha : linhaSel, coluna);
        int f2 = 113;
        j.MSFG_KeyDown(f2, 0);
        j.TXT->setText(texto);
        // The cancel flag is global, so it is cleared just before the lost focus. An Esc from an
        // earlier edit then cannot decide the outcome of this one.
        EdicaoCancelada = false;
        j.TXT_LostFocus();
    }
    // The query must hold exactly one placeholder, which takes the id. With several matching
    // records the answer is the first one, so such a query needs its own ORDER BY.
    db::Value campo(const QString &sql, qint64 id) { return DbOrcamento.scalar(sql, {db::Value(id)}); }
    qint64 linhasDoMapa() { return campo(QStringLiteral("SELECT COUNT(*) FROM LinhasAdicionaisMapaComparativo WHERE MapaComparativoID = ?"), f.mapa).toLong(); }
    void direitoEncomenda(const QString &valor)
    {
        // The control data folder is redirected to the temporary one before anything is written,
        // so the right lands in a throwaway configuration. The setting itself is not undone here:
        // the calling test must delete it and close the configuration again.
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDadosControlo-Carvelo"),
                              controlo.path());
        FuncoesPublicas::FechaConfiguracao();
        db::Database c = db::Database::create(controlo.path(QStringLiteral("carvelo.configur")));
        FuncoesPublicas::CriaTabelaConfUtilizadores(c);
        // This connection is closed before the right is written, because GravarAutorizacao is not
        // handed it and reaches the file by way of the setting.
        c.close();
        FuncoesPublicas::GravarAutorizacao(QStringLiteral("VidAdud"), QStringLiteral("Autorizacoes"), QStringLiteral("Obras-acesso"), valor);
    }

    FixtureMapa f;
    TempDir controlo;
};

TEST_F(EditorMapaTest, OpensInItsModeWithTheOrderRight)
{
    struct Caso
    {
        bool obras;
        // Whether the order right is granted before the window opens.
        bool direito;
    };
    // The case without the right has to come first, because direitoEncomenda leaves the right in
    // place for whatever opens afterwards.
    for (const Caso c : {Caso{false, false}, Caso{true, true}}) {
        // The mode is set before abre(), since the window's tag and its visible commands are
        // checked straight after opening, with no later switch.
        ModoObras = c.obras;
        if (c.direito)
            direitoEncomenda(QStringLiteral("1"));
        auto j = abre();
        // The two modes show opposite commands: AssociarRecursos appears only in works mode and
        // the export menu only outside it. The order button depends on the right instead.
        EXPECT_EQ(j->Tag(), QLatin1String(c.obras ? "GO" : "BVX"));
        EXPECT_EQ(j->AssociarRecursos->isVisibleTo(j.get()), c.obras);
        EXPECT_EQ(j->mnuExportarLpu->isVisible(), !c.obras);
        EXPECT_EQ(j->NotaEncomenda->isVisibleTo(j.get()), c.direito);
        EXPECT_TRUE(j->Check3->isChecked());
        EXPECT_FALSE(j->Check2->isChecked());
        EXPECT_EQ(j->windowTitle(), Linguagens2::Traduz(351) + QStringLiteral(": Mapa M"));
        // Commands of windows not in this version are there, greyed, with the tip.
        EXPECT_FALSE(j->Associar->isEnabled());
        EXPECT_EQ(j->NotaEncomenda->toolTip(), Linguagens2::Traduz(5099));
        EXPECT_TRUE(j->Empresas->isEnabled());
        EXPECT_TRUE(j->mnuImprimir->isEnabled());
    }
    // The setting would outlive this test and point at a temporary folder that is deleted with the
    // fixture.
    settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDadosControlo-Carvelo"));
    FuncoesPublicas::FechaConfiguracao();
}

TEST_F(EditorMapaTest, RegisterOpensANewEditorPerMapAndTheBodyReadsTheMap)
{
    // The register opens its editors through the window registry, so the window types must be
    // registered before the double-click.
    registerPurchasingWindows();
    frmMapasComparativos registo;
    registo.resize(1400, 600);
    registo.show();
    // The same map is double-clicked twice and two editors are expected, so an editor that is
    // already open is not reused.
    for (int vez = 0; vez < 2; ++vez) {
        // The register's records count from 0 while grid row 0 is the heading, hence the + 1. The
        // row is searched again on the second pass.
        for (std::size_t i = 0; i < registo.Linhas().size(); ++i)
            if (registo.Linhas()[i].id == f.mapa)
                registo.MSFG->setRow(int(i) + 1);
        registo.MSFG_DblClick();
    }
    const QList<ChildWindow *> editores = WindowRegistry::loaded(QStringLiteral("frmMapaCompEmpresas"));
    ASSERT_EQ(editores.size(), 2);
    auto *j = qobject_cast<frmMapaCompEmpresas *>(editores.last());
    ASSERT_NE(j, nullptr);
    EXPECT_TRUE(j->Carregada());
    EXPECT_EQ(j->property("EsteMapa").toString(), QStringLiteral("Mapa M"));
    EXPECT_EQ(j->property("empresaadjudicadanome").toString(), QStringLiteral("P2"));
    const int r = artigo(*j, f.art2);
    // This also stops the test when linhaDe found nothing, since -1 is no row to read from.
    ASSERT_GT(r, 0);
    EXPECT_EQ(j->MSFG->TextMatrix(r, colArtCompra), QStringLiteral("C5"));
    // Header and body keep the same columns at the same widths.
    for (int c = 0; c < j->MSFG->Cols(); ++c)
        EXPECT_EQ(j->MSFG2->ColWidth(c), j->MSFG->ColWidth(c)) << c;
    // The list was taken by value, so windows leaving the registry as they close do not disturb
    // the loop.
    for (ChildWindow *e : editores)
        e->close();
}

TEST_F(EditorMapaTest, CommitStoresOnlyTheTypedFieldAndRedrawsFromTheFile)
{
    // The priced quantity is set to 0 before the editor opens, because 0 is the "empty" that lets
    // it follow the map quantity.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE ArtigosMapaComparativo SET QuantidadeCompra = 0 WHERE MapaComparativoID = ? AND ArtigoID = ?"),
                        {db::Value(f.mapa), db::Value(f.art2)});
    auto j = abre();
    const QString porArtigo = QStringLiteral(" FROM ArtigosMapaComparativo WHERE MapaUnidoID = 0 AND ArtigoID = ?");

    // An expression in the map quantity; the priced quantity, empty, follows it.
    int r = artigo(*j, f.art2);
    // The expression is calculated before it is stored: 2+3 gives 5, and the priced quantity
    // changes from 0 to 5 with it. The cost stays at 100.5, so the total shown is 5 x 100.5 =
    // 502.5.
    escreve(*j, r, colQuantidadeComp, QStringLiteral("2+3"));
    EXPECT_EQ(campo(QStringLiteral("SELECT QuantidadeComp") + porArtigo, f.art2).toDouble(), 5.0);
    EXPECT_EQ(campo(QStringLiteral("SELECT QuantidadeCompra") + porArtigo, f.art2).toDouble(), 5.0);
    EXPECT_EQ(campo(QStringLiteral("SELECT PrecoComp") + porArtigo, f.art2).toDouble(), 100.5);
    EXPECT_EQ(j->MSFG->TextMatrix(r, colQuantidadeComp), QStringLiteral("5"));
    EXPECT_EQ(j->MSFG->TextMatrix(r, colQuantidadeCompra), QStringLiteral("5"));
    EXPECT_EQ(j->MSFG->TextMatrix(r, colTotalComp), FuncoesPublicas::FormataNumero(502.5, 2));

    // A priced quantity of its own stays.
    r = artigo(*j, f.art3);
    // This article already has a priced quantity of 3, so typing 7 in the map quantity must leave
    // the 3 alone.
    escreve(*j, r, colQuantidadeComp, QStringLiteral("7"));
    EXPECT_EQ(campo(QStringLiteral("SELECT QuantidadeCompra") + porArtigo, f.art3).toDouble(), 3.0);

    // A row whose purchase fields are Null: the typed cost alone is stored.
    r = artigo(*j, f.art1);
    escreve(*j, r, colPrecoComp, QStringLiteral("12,5"));
    EXPECT_EQ(campo(QStringLiteral("SELECT PrecoComp") + porArtigo, f.art1).toDouble(), 12.5);
    // Null is checked and not 0 or an empty text: writing back the whole row would turn the
    // untouched fields into values.
    EXPECT_TRUE(campo(QStringLiteral("SELECT QuantidadeComp") + porArtigo, f.art1).isNull());
    EXPECT_TRUE(campo(QStringLiteral("SELECT DescricaoCompra") + porArtigo, f.art1).isNull());

    // The total column takes no typing.
    j->MSFG->select(r, colTotalComp, r, colTotalComp);
    // F2 on the calculated total must not bring up the edit box, so its visibility is checked
    // instead of trying a commit.
    int tecla = 113;
    j->MSFG_KeyDown(tecla, 0);
    EXPECT_FALSE(j->TXT->isVisibleTo(j.get()));

    // A line's own unit takes five characters; a longer one is refused.
    j->Check1->setChecked(true);
    // In Qt setChecked does not emit clicked, so the handler is called by hand. The row of the
    // line is looked up only afterwards, on the rows as they then stand.
    j->Check1_Click();
    const int rl = linhaDe(*j, ModeloMapaComparativo::TipoLinha::LinhaAdicional, f.linha6);
    // "metros" has six characters, one over the limit of 5 named in the message. The unit stays
    // "un", so the text is refused whole and not cut to fit.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(5846).arg(5));
    j->TXT->setText(QStringLiteral("metros"));
    j->registar(rl, colUnidadeOrcamento);
    EXPECT_EQ(campo(QStringLiteral("SELECT Unidade FROM LinhasAdicionaisMapaComparativo WHERE ID = ?"), f.linha6).toText(),
              QStringLiteral("un"));
    escreve(*j, rl, colUnidadeOrcamento, QStringLiteral("m2"));
    EXPECT_EQ(campo(QStringLiteral("SELECT Unidade FROM LinhasAdicionaisMapaComparativo WHERE ID = ?"), f.linha6).toText(),
              QStringLiteral("m2"));
}

TEST_F(EditorMapaTest, PricesNumbersAndErrors)
{
    auto j = abre();
    const int r = artigo(*j, f.art2);
    // The price of a proposal and the article's own cost live in different tables, and the steps
    // below show that they treat an emptied cell differently.
    const QString precoP0 = QStringLiteral("SELECT Preco FROM PrecosMapaComparativo WHERE Empresa = 'P0' AND ArtigoID = ? ORDER BY ID");
    const QString custo = QStringLiteral("SELECT PrecoComp FROM ArtigosMapaComparativo WHERE MapaUnidoID = 0 AND ArtigoID = ?");

    // An expression that cannot be calculated: said, nothing stored.
    const QByteArray antes = f.conteudo();
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("abc"));
    escreve(*j, r, colPrecoComp, QStringLiteral("abc"));
    EXPECT_EQ(f.conteudo(), antes);

    // An emptied price keeps the stored one; 0 removes it from the grid; an emptied number is 0.
    escreve(*j, r, colPrecoProposta(0), QString());
    // This check has to come before the 0 is typed, as it relies on the fixture's price of 200
    // still being stored.
    EXPECT_EQ(campo(precoP0, f.art2).toDouble(), 200.0);
    escreve(*j, r, colPrecoProposta(0), QStringLiteral("0"));
    EXPECT_EQ(campo(precoP0, f.art2).toDouble(), 0.0);
    // A price of 0 is stored as 0 but shown as an empty cell.
    EXPECT_TRUE(j->MSFG->TextMatrix(r, colPrecoProposta(0)).isEmpty());
    // Here an emptied cell does store 0, unlike the emptied price above, which left 200 in place.
    escreve(*j, r, colPrecoComp, QString());
    EXPECT_EQ(campo(custo, f.art2).toDouble(), 0.0);

    // A new price of one proposal adds its record, none for the others; the totals follow.
    const int rl = linhaDe(*j, ModeloMapaComparativo::TipoLinha::LinhaAdicional, f.linha5);
    const auto registos = [&](const char *empresa) {
        return DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM PrecosLinhasAdicionais WHERE LinhaadicionalID = ? AND Empresa = ?"),
                                  {db::Value(f.linha5), QString::fromLatin1(empresa)}).toLong();
    };
    // Index 2 is the proposal of P2. Only that company gets a record, so a missing price stays
    // missing for P0. The line total equals the price, 4, which means the line counts once.
    escreve(*j, rl, colPrecoProposta(2), QStringLiteral("4"));
    EXPECT_EQ(registos("P2"), 1);
    EXPECT_EQ(registos("P0"), 0);
    EXPECT_EQ(j->MSFG->TextMatrix(rl, colTotalProposta(2)), FuncoesPublicas::FormataNumero(4.0, 2));
    // The header cell is checked with contains, as it may hold other text around the total.
    EXPECT_TRUE(j->MSFG2->TextMatrix(LinhaTotaisCabecalho, colTotalProposta(2))
                    .contains(FuncoesPublicas::FormataNumero(j->Modelo().propostas()[2].total, 2)));
}

TEST_F(EditorMapaTest, ATypedPriceReachesUpToFiveRowsOfTheSelection)
{
    auto j = abre();
    // Both price tables are counted, because the selected rows can be articles or additional
    // lines. The exact results below need the fixture to hold no price of 3 for P0 beforehand.
    const auto contaTres = [] {
        return DbOrcamento.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM PrecosMapaComparativo WHERE Empresa = 'P0' AND Preco = 3) + "
                                                 "(SELECT COUNT(*) FROM PrecosLinhasAdicionais WHERE Empresa = 'P0' AND Preco = 3)"))
            .toLong();
    };
    const qint64 outras = DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM PrecosMapaComparativo WHERE Empresa = 'P2'")).toLong();
    // The second selection reaches body row 9, so at least ten body rows are needed.
    ASSERT_GE(j->MSFG->Rows(), PrimeiraLinhaCorpo + 10);
    escreve(*j, PrimeiraLinhaCorpo, colPrecoProposta(0), QStringLiteral("3"), PrimeiraLinhaCorpo + 3);
    EXPECT_EQ(contaTres(), 4);
    // Rows 4 to 9 are six rows, one over the limit. Only one more price is stored, giving 4 + 1 =
    // 5. A cut to the first five rows would have given 4 + 5 = 9, so a selection that is too long
    // is not filled in part.
    escreve(*j, PrimeiraLinhaCorpo + 4, colPrecoProposta(0), QStringLiteral("3"), PrimeiraLinhaCorpo + 9);
    EXPECT_EQ(contaTres(), 5);
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM PrecosMapaComparativo WHERE Empresa = 'P2'")).toLong(), outras);
}

TEST_F(EditorMapaTest, EscWritesNothing)
{
    auto j = abre();
    const int r = artigo(*j, f.art3);
    const QByteArray antes = f.conteudo();
    j->MSFG->select(r, colQuantidadeCompra, r, colQuantidadeCompra);
    int f2 = 113, esc = 27;
    j->MSFG_KeyDown(f2, 0);
    j->TXT->setText(QStringLiteral("999"));
    // The edit box still loses the focus after Esc, so TXT_LostFocus is called as well: it must
    // see the cancel and leave both 999 and the file alone.
    j->TXT_KeyDown(esc, 0);
    j->TXT_LostFocus();
    EXPECT_EQ(f.conteudo(), antes);
    EXPECT_EQ(j->MSFG->TextMatrix(r, colQuantidadeCompra), QStringLiteral("3"));

    // Esc in the grid closes as the close box does.
    esc = 27;
    // Ticking the box gives the window a pending change, so the unchanged file proves that leaving
    // by Esc drops it, where Ok_Click would store it.
    j->Check2->setChecked(true);
    j->MSFG_KeyDown(esc, 0);
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(f.conteudo(), antes);
}

TEST_F(EditorMapaTest, NewLinesCountAnswers)
{
    struct Caso
    {
        // An empty optional stands for a cancelled question, which is different from an answer
        // that is no number, though both add nothing.
        std::optional<QString> resposta;
        int linhas;
    };
    // Numbers below 1 are raised to 1 and 25 is cut to 10. Halves go to the even neighbour, so 2,5
    // gives 2 while 3,5 gives 4.
    const Caso casos[] = {{QStringLiteral("0"), 1}, {QStringLiteral("-5"), 1}, {QStringLiteral("25"), 10},
                          {QStringLiteral("2,5"), 2}, {QStringLiteral("3,5"), 4}, {std::nullopt, 0}, {QStringLiteral("dois"), 0}};
    auto j = abre();
    for (const Caso &c : casos) {
        // The same window and map serve all the cases, so lines pile up and only the difference is
        // compared.
        const qint64 antes = linhasDoMapa();
        scriptedHost().expectInput(c.resposta, Linguagens2::Traduz(5842));
        j->NovaLA_Click();
        EXPECT_EQ(linhasDoMapa() - antes, c.linhas) << c.resposta.value_or(QStringLiteral("(cancel)")).toStdString();
    }
    // The new lines stand after the last row, in its line group.
    const int ultima = j->MSFG->Rows() - 1;
    // Only additional lines carry this id, so a filled cell shows that the last grid row is one of
    // them.
    EXPECT_FALSE(j->MSFG->TextMatrix(ultima, colLinhaAdicionalID).isEmpty());
}

TEST_F(EditorMapaTest, InsertAndDeleteLines)
{
    db::Database &o = DbOrcamento;
    // These two join the fixture's line number 1 in the group with order 0, making 3, 2, 1 at the
    // top of the map.
    for (qint64 id : {2, 3})
        FixtureMapa::NovaLinhaAdicional(o, f.mapa, 0, id, db::Value(), QStringLiteral("Topo %1").arg(id), 1, 1);
    qint64 grupo[4] = {};
    // The numbers run down from 6 to 3, so grupo[2] is the line number 4 used further on. The
    // lines are written before the editor opens so that it loads them.
    for (int n = 0; n < 4; ++n)
        grupo[n] = FixtureMapa::NovaLinhaAdicional(o, f.mapa, 9, 6 - n, db::Value(qint64(0)), QStringLiteral("G%1").arg(6 - n), 1, 1);
    auto j = abre();
    // Descending ArtigoID is the order in which the lines of a group are shown, so the vectors
    // below read from top to bottom.
    const auto ids = [&](qint64 ordem) {
        std::vector<qint64> v;
        db::RowReader rs(o, QStringLiteral("SELECT ArtigoID FROM LinhasAdicionaisMapaComparativo WHERE MapaComparativoID = ? AND Ordem = ? "
                                           "ORDER BY ArtigoID DESC"),
                         {db::Value(f.mapa), db::Value(ordem)});
        while (rs.next())
            v.push_back(rs.toLong(0));
        return v;
    };

    // On the first row: the top lines move up and the new one is the last of them.
    j->MSFG->select(PrimeiraLinhaCorpo, colDescricaoCompra, PrimeiraLinhaCorpo, colDescricaoCompra);
    scriptedHost().expectInput(QStringLiteral("1"));
    j->InserirLA_Click();
    EXPECT_EQ(ids(0), (std::vector<qint64>{4, 3, 2, 1}));
    EXPECT_EQ(j->MSFG->TextMatrix(PrimeiraLinhaCorpo + 3, colArtigoID), QStringLiteral("1"));

    // On the line 4 of the group 6, 5, 4, 3: the new 5 shows just above it.
    int r = linhaDe(*j, ModeloMapaComparativo::TipoLinha::LinhaAdicional, grupo[2]);
    // The row was looked up after the first insertion, which had pushed this group down by one.
    j->MSFG->select(r, colDescricaoCompra, r, colDescricaoCompra);
    scriptedHost().expectInput(QStringLiteral("1"));
    j->InserirLA_Click();
    EXPECT_EQ(ids(9), (std::vector<qint64>{7, 6, 5, 4, 3}));
    EXPECT_EQ(j->MSFG->TextMatrix(r, colArtigoID), QStringLiteral("5"));
    EXPECT_EQ(j->MSFG->TextMatrix(r + 1, colLinhaAdicionalID), QString::number(grupo[2]));

    // Delete on an article row does nothing; on a priced line removes it and keeps its prices.
    const qint64 antes = linhasDoMapa();
    r = artigo(*j, f.art2);
    j->MSFG->select(r, colDescricaoCompra, r, colDescricaoCompra);
    j->EliminarLA_Click();
    EXPECT_EQ(linhasDoMapa(), antes);
    r = linhaDe(*j, ModeloMapaComparativo::TipoLinha::LinhaAdicional, f.linha6);
    j->MSFG->select(r, colDescricaoCompra, r, colDescricaoCompra);
    j->EliminarLA_Click();
    EXPECT_EQ(linhasDoMapa(), antes - 1);
    EXPECT_EQ(linhaDe(*j, ModeloMapaComparativo::TipoLinha::LinhaAdicional, f.linha6), -1);
    EXPECT_EQ(o.scalar(QStringLiteral("SELECT COUNT(*) FROM PrecosLinhasAdicionais WHERE LinhaadicionalID = ?"), {db::Value(f.linha6)}).toLong(), 1);
}

TEST_F(EditorMapaTest, HeaderDecisions)
{
    using EdicaoMapa::Decisao;
    struct Caso
    {
        // An empty optional is a header value that was never stored (Null), which is treated like
        // a stored 0.
        std::optional<double> guardado;
        double novo;
        Decisao esperada;
    };
    // A value is written unasked only over nothing or 0, and a new 0 never replaces a stored
    // amount. A gap of 0.20 is ignored, while 13100 against 12500.40 asks. The last pair is a full
    // 1.0 apart and is still kept: rounding halves to even takes both to 12500.
    const Caso casos[] = {{std::nullopt, 12500.40, Decisao::Gravar}, {0.0, 12500.40, Decisao::Gravar},
                          {12500.40, 12500.20, Decisao::Manter},     {12500.40, 13100.0, Decisao::Perguntar},
                          {12500.40, 0.0, Decisao::Manter},          {12500.5, 12499.5, Decisao::Manter}};
    for (const Caso &c : casos)
        EXPECT_EQ(EdicaoMapa::DecideValor(c.guardado, c.novo), c.esperada) << c.novo;
    // The comparison is case-sensitive, so a name that differs only in capitals still asks. As
    // with amounts, an empty stored name is filled and an empty new one changes nothing.
    EXPECT_EQ(EdicaoMapa::DecideNome(QStringLiteral("Empresa A"), QStringLiteral("empresa a")), Decisao::Perguntar);
    EXPECT_EQ(EdicaoMapa::DecideNome(QString(), QStringLiteral("A")), Decisao::Gravar);
    EXPECT_EQ(EdicaoMapa::DecideNome(QStringLiteral("A"), QString()), Decisao::Manter);
}

TEST_F(EditorMapaTest, SairStoresTheHeaderInPurchaseControl)
{
    ModoObras = true;
    // The three header fields are set up to take different paths: a differing amount, a Null, and
    // a name that differs from P2 only in its capital.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE MapasComparativos SET valoradjudicacao = 12500.40, valororcamentado = NULL, nomeempresa = 'p2' "
                                       "WHERE ID = ?"),
                        {db::Value(f.mapa)});
    auto j = abre();
    j->Check2->setChecked(true);
    j->Check3->setChecked(false);
    const QString linha = QStringLiteral("SELECT %1 FROM MapasComparativos WHERE ID = ?");
    // The amount is asked about first and the name second. No keeps 12500.40 and Yes replaces p2
    // by P2. The budgeted value was Null, so it is stored without a question and no third message
    // is scripted.
    scriptedHost().expectMessage(ui::MsgAnswer::No, FuncoesPublicas::FormataNumero(12500.40, 2) + SimboloMoeda);
    scriptedHost().expectMessage(ui::MsgAnswer::Yes, Linguagens2::Traduz(5845) + QStringLiteral(" p2"));
    j->Ok_Click();
    EXPECT_FALSE(j->isVisible());
    EXPECT_TRUE(campo(linha.arg(QStringLiteral("Concluido")), f.mapa).toBool());
    EXPECT_FALSE(campo(linha.arg(QStringLiteral("Arquivado")), f.mapa).toBool());
    EXPECT_DOUBLE_EQ(campo(linha.arg(QStringLiteral("valoradjudicacao")), f.mapa).toDouble(), 12500.40);
    EXPECT_NEAR(campo(linha.arg(QStringLiteral("valororcamentado")), f.mapa).toDouble(), j->Modelo().ValorOrcamentadoMapa(), 1e-9);
    EXPECT_EQ(campo(linha.arg(QStringLiteral("nomeempresa")), f.mapa).toText(), QStringLiteral("P2"));
}

TEST_F(EditorMapaTest, LockedBudgetOpensAndRefusesEveryWrite)
{
    // The reopening and the lock both come before abre(), so the editor loads from a budget that
    // is already locked. Reading must still work, hence the check that body rows exist.
    f.reabre(true);
    OrcamentoBloqueado = true;
    auto j = abre();
    ASSERT_GT(j->MSFG->Rows(), PrimeiraLinhaCorpo);
    const QByteArray antes = f.conteudo();
    const QString bloqueado = Linguagens2::Traduz(506);
    const int r = artigo(*j, f.art2);
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, bloqueado);
    escreve(*j, r, colPrecoComp, QStringLiteral("1"));
    // No answer to the line count question is scripted, so the refusal has to come before that
    // question.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, bloqueado);
    j->NovaLA_Click();
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, bloqueado);
    j->InserirLA_Click();
    const int rl = linhaDe(*j, ModeloMapaComparativo::TipoLinha::LinhaAdicional, f.linha6);
    // An additional line must be selected, because deleting on an article row does nothing and the
    // expected refusal would not appear.
    j->MSFG->select(rl, colDescricaoCompra, rl, colDescricaoCompra);
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, bloqueado);
    j->EliminarLA_Click();
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, bloqueado);
    // Leaving is refused as a write, yet the window still closes, so a locked budget does not trap
    // its user.
    j->Ok_Click();
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(f.conteudo(), antes);
}

TEST_F(EditorMapaTest, FrozenColumnsFollowTheProposalArea)
{
    auto j = abre();
    const int r = artigo(*j, f.art2);
    j->MSFG->select(r, colQuantidadeCompra, r, colQuantidadeCompra);
    EXPECT_EQ(j->MSFG->FixedCols(), 0);
    // Right from the priced quantity steps over the hidden observation column and freezes.
    j->MSFG->setCol(colObsProposta(0));
    EXPECT_EQ(j->MSFG->Col(), colPrecoProposta(0));
    // Both grids must freeze the same number of columns and stand on the same one, or the header
    // would no longer line up with the body.
    EXPECT_EQ(j->MSFG->FixedCols(), ColunasFixas);
    EXPECT_EQ(j->MSFG2->FixedCols(), ColunasFixas);
    EXPECT_EQ(j->MSFG2->Col(), colPrecoProposta(0));

    // A click on a frozen column frees them and takes the clicked cell.
    const double x = j->MSFG->ColPos(colTotalComp) + j->MSFG->ColWidth(colTotalComp) / 2.0;
    // The coordinates are the middle of the cell in the grid's own units, so the click cannot fall
    // on a border.
    const double y = j->MSFG->RowPos(r) + j->MSFG->RowHeight(r) / 2.0;
    j->MSFG_MouseDown(1, 0, x, y);
    EXPECT_EQ(j->MSFG->FixedCols(), 0);
    EXPECT_EQ(j->MSFG->Col(), colTotalComp);
    EXPECT_EQ(j->MSFG->Row(), r);

    // Several rows of a cost column sum with two decimals, quantities as they add up; one cell
    // or a text column shows no sum.
    EditorMapaSoma soma;
    // The object is local and only its pointer is registered. It must be unregistered before the
    // test ends, since it is destroyed before the editor, which was created earlier.
    JanelaPrincipal::Regista(&soma);
    const int r3 = artigo(*j, f.art3), r4 = artigo(*j, f.art4);
    j->MSFG->select(r, colPrecoComp, r4, colPrecoComp);
    double esperado = 0;
    // The expected sum comes from the texts shown in the grid, with empty cells counting as 0. The
    // bounds are ordered because the selection may run either way.
    for (int linha = std::min(r, r4); linha <= std::max(r, r4); ++linha)
        esperado += FuncoesPublicas::LeNumero(j->MSFG->TextMatrix(linha, colPrecoComp)).value_or(0);
    EXPECT_TRUE(soma.visivel);
    EXPECT_EQ(soma.legenda, Linguagens2::Traduz(353) + QStringLiteral("= ") + FuncoesPublicas::FormataNumero(esperado, 2));
    j->MSFG->select(r3, colQuantidadeCompra, r4, colQuantidadeCompra);
    double quantidades = 0;
    for (int linha = r3; linha <= r4; ++linha)
        quantidades += FuncoesPublicas::LeNumero(j->MSFG->TextMatrix(linha, colQuantidadeCompra)).value_or(0);
    // The first article alone gives 3, so a larger sum proves that a further row was added in.
    EXPECT_GT(quantidades, 3.0);
    EXPECT_EQ(soma.legenda, Linguagens2::Traduz(353) + QStringLiteral("= ") + NumeroComoTexto(quantidades));
    j->MSFG->select(r, colDescricaoCompra, r4, colDescricaoCompra);
    EXPECT_FALSE(soma.visivel);
    JanelaPrincipal::Regista(nullptr);
}

TEST_F(EditorMapaTest, HeaderBorderDragMovesTheBodyAndAResizeRestoresTheWidths)
{
    auto j = abre();
    const int calculada = j->MSFG->ColWidth(colDescricaoCompra);
    j->MSFG2->setColWidth(colDescricaoCompra, calculada + 600);
    // The handler is called directly in the place of a mouse drag: it copies the header's width
    // for this column to the body.
    j->MSFG2_ColumnResized(colDescricaoCompra);
    EXPECT_EQ(j->MSFG->ColWidth(colDescricaoCompra), calculada + 600);
    // A single pixel more than the width set in abre() is enough for the columns to be laid out
    // again.
    j->resize(1401, 700);
    j->Form_Resize();
    EXPECT_EQ(j->MSFG->ColWidth(colDescricaoCompra), j->MSFG2->ColWidth(colDescricaoCompra));
    // The tolerance of 60 allows for the extra pixel and is far below the 600 added by the drag,
    // so a drag that survived the resize would fail here.
    EXPECT_NEAR(j->MSFG->ColWidth(colDescricaoCompra), calculada, 60);
    // One separator per proposal from the second on, green lines at the priced quantity's edges.
    EXPECT_EQ(j->Separadores().size(), j->Modelo().propostas().size() - 1);
    EXPECT_TRUE(j->pic5->isVisibleTo(j.get()));
}

TEST_F(EditorMapaTest, AMapIsNotRemovedUnderItsEditorAndAnEditorWhoseMapIsGoneWritesNothing)
{
    registerPurchasingWindows();
    frmMapasComparativos registo;
    registo.resize(1400, 600);
    registo.show();
    const auto linhaDoMapa = [&] {
        for (std::size_t i = 0; i < registo.Linhas().size(); ++i)
            if (registo.Linhas()[i].id == f.mapa)
                return int(i) + 1;
        return -1;
    };
    const auto mapas = [&] { return campo(QStringLiteral("SELECT COUNT(*) FROM MapasComparativos WHERE ID = ?"), f.mapa).toLong(); };
    registo.MSFG->setRow(linhaDoMapa());
    registo.MSFG_DblClick();
    // A QPointer turns null when its window is deleted, which is how the later assertion knows
    // that the editor is really gone.
    QPointer<ChildWindow> editor = WindowRegistry::find(QStringLiteral("frmMapaCompEmpresas"));
    ASSERT_TRUE(editor);

    // The register refuses while the editor is open, and asks nothing more.
    registo.MSFG->setRow(linhaDoMapa());
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(6901).arg(QStringLiteral("Mapa M")));
    registo.Remover_Click();
    EXPECT_EQ(mapas(), 1);
    editor->close();
    // No event loop runs in the test, so the pending deletion of the closed window is delivered by
    // hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(editor);

    // Another user removes the map under an editor: each commit says so and writes nothing.
    auto j = abre();
    const int r = artigo(*j, f.art2);
    const QString precoMostrado = j->MSFG->TextMatrix(r, colPrecoProposta(0));
    // The removal goes straight to the data and so passes by the register's refusal, as another
    // user's would. The content is captured after it, so the last comparison covers only what the
    // editor did.
    RegistoMapasComparativos::Remove(DbOrcamento, f.mapa);
    const QByteArray antes = f.conteudo();
    const QString desaparecido = MensagemGravacao::TextoEliminado();
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, desaparecido);
    escreve(*j, r, colPrecoProposta(0), QStringLiteral("55"));
    // The refused price does not stay in the grid: the cell shows the earlier price again.
    EXPECT_EQ(j->MSFG->TextMatrix(r, colPrecoProposta(0)), precoMostrado);
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, desaparecido);
    escreve(*j, r, colDescricaoCompra, QStringLiteral("Outra"));
    // The count is asked before the map is found to be gone, so the answer and the message are
    // scripted in that order.
    scriptedHost().expectInput(QStringLiteral("2"), Linguagens2::Traduz(5842));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, desaparecido);
    j->NovaLA_Click();
    // Its prices to the budget: no empty category is made for a map that is gone.
    j->MSFG->select(r, colPrecoProposta(0), r, colPrecoProposta(0));
    scriptedHost().expectMessage(ui::MsgAnswer::Yes, Linguagens2::Traduz(615));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, desaparecido);
    j->mnuExportarLpu_Click();
    // A flag has to change here, since leaving with nothing to store would write nothing in any
    // case.
    j->Check2->setChecked(true);
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, desaparecido);
    j->Ok_Click();
    EXPECT_FALSE(j->isVisible());
    // No scripted answer may be left over, which proves that each attempt above did give its
    // message.
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(f.conteudo(), antes);
}

TEST_F(EditorMapaTest, SairStoresOnlyTheFlagsItsUserChanged)
{
    // Both flags are read as one text, concluded first, so "1/0" means concluded and not archived.
    const QString flags = QStringLiteral("SELECT Concluido || '/' || Arquivado FROM MapasComparativos WHERE ID = ?");
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE MapasComparativos SET Concluido = 0, Arquivado = 1 WHERE ID = ?"), {db::Value(f.mapa)});
    // Both editors open on the stored flags (not concluded, archived).
    auto b = abre();
    // This editor opens before the other one saves, so b goes on showing the map as not concluded.
    auto a = abre();
    a->Check2->setChecked(true);
    a->Ok_Click();
    EXPECT_EQ(campo(flags, f.mapa).toText(), QStringLiteral("1/1"));
    // B never touched "Concluído": leaving keeps A's; its own change to "Arquivado" is stored.
    b->Check3->setChecked(false);
    // Storing both boxes as b shows them would give 0/0 and undo the other editor's change. Only
    // the archived flag differs from what b was shown, so the result is 1/0.
    b->Ok_Click();
    EXPECT_EQ(campo(flags, f.mapa).toText(), QStringLiteral("1/0"));
    // A flag put back as it was shown writes nothing, though the window shows it stale.
    auto c = abre();
    c->Check2->setChecked(true);
    // A change is measured against what the window showed on opening, not against the stored
    // value. Ticking and unticking therefore counts as no change, and the stored 1 stays.
    c->Check2->setChecked(false);
    const QByteArray antes = f.conteudo();
    c->Ok_Click();
    EXPECT_EQ(f.conteudo(), antes);
}
