/*
 * Checks how the article list window finds things and acts on what it finds: rows lacking a price,
 * web pages for a text, line breaks in descriptions, and price categories for selected rows. A
 * test usually prepares DbOrcamento first, builds frmArtigos so that it loads those rows, sets a
 * grid selection or an edit text, and then calls a handler or emits a signal. Results are read
 * back from the grid, the database, the clipboard or the list of pages caught by the URL handler.
 * Answers to prompts and dialogs are queued in scriptedHost() before the call that asks for them.
 */
#include "budget/FixtureSeisArtigos.h"
#include "budget/list/frmArtigos.h"

#include "common/ChildWindow.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/grid/PopUp.h"
#include "common/WindowRegistry.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "support/Fixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QUrlQuery>

#include <gtest/gtest.h>

// Stands in for the user's browser.
class ProcuraNavegador : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    // QDesktopServices calls this slot by the name given as a string in SetUp, so it must stay a
    // slot taking one QUrl, and a new name has to be changed in both places.
    void abre(const QUrl &url) { abertos << url; }

public:
    // Pages add up over a whole test, so a size that stays at 1 after a second search means that
    // nothing more was opened.
    QList<QUrl> abertos;
};

namespace {

using F = frmArtigos;
using ui::MsgAnswer;

// Application name of the stored settings. The tests save the search host under it and
// EnderecoPesquisa reads it back, so both sides must use the same name.
const QString procuraApp = QStringLiteral("VidAdud");

class frmArtigosProcuraTest : public ::testing::Test
{
protected:
    void SetUp() override { QDesktopServices::setUrlHandler(QStringLiteral("https"), &navegador, "abre"); }
    // The URL handler and the settings outlive a test. A MotorPesquisa left behind would change
    // the host that the next test sees.
    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        settings::DeleteSetting(procuraApp, QStringLiteral("Settings"), QStringLiteral("MotorPesquisa"));
        WindowRegistry::clear();
    }

    // Reads one stored column straight from the database, so a test can tell a saved value from
    // one merely shown in the grid. The column name is pasted into the SQL because names cannot be
    // bound; pass literals there.
    db::Value guardado(qint64 id, const char *campo)
    {
        return DbOrcamento.scalar(QStringLiteral("SELECT %1 FROM Artigos WHERE ID = ?").arg(QLatin1String(campo)), {id});
    }

    FixtureSeisArtigos s;
    ProcuraNavegador navegador;
};

// The search goes down from the row below the current one and, finding nothing, stays on the last
// row: 15 gives 20. Started on the last row it begins again at the top: 20 gives 3. With shift it
// goes straight to the last row, so 12 gives 20 although 15 would match.
TEST_F(frmArtigosProcuraTest, TheMissingPriceFinderWalksDownToTheLastRowThenStartsAtTheTop)
{
    // Twenty priced rows but: 3 and 12 without a price, 5 a new article, 15 a unit without a
    // quantity, 16 a chapter heading without a quantity.
    {
        // The new rows are committed before the window is built, because the grid is filled from
        // the database at that moment.
        db::Transaction t(DbOrcamento);
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Medicoes"));
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos"));
        for (int i = 1; i <= 20; ++i) {
            const bool semPreco = i == 3 || i == 12 || i == 5 || i == 15 || i == 16;
            const bool semQuantidade = i == 5 || i == 15 || i == 16;
            // Rows 5, 15 and 16 all lack price and quantity. What tells them apart is the unit,
            // which 15 alone has, and the bold flag, which 16 alone has.
            const QString unidade = i == 5 || i == 16 ? QStringLiteral(" ") : QStringLiteral("m2");
            DbOrcamento.execute(fixtureDoor(),
                QStringLiteral("INSERT INTO Artigos (Ordem, Capitulo, Bold, Art, Descricao, Unidade, Quantidade, PrecoDirecto, Margem) "
                               "VALUES (?, 0, ?, ?, 'x', ?, ?, ?, 1)"),
                {qint64(i), i == 16, QString::number(i), unidade, semQuantidade ? db::Value() : db::Value(1.0),
                 semPreco ? db::Value() : db::Value(100.0)});
        }
        t.commit();
    }
    frmArtigos w;
    ui::FlexGrid &g = *w.MSFG;
    // Row 0 is the header, so twenty articles make 21 rows and grid row i holds the article
    // numbered i.
    ASSERT_EQ(g.Rows(), 21);
    struct Caso
    {
        int de;
        bool shift;
        // The found row ends three rows below the top of the view, as in 12 with top 9, except for
        // row 3, which becomes the top row itself.
        int achada, topo;
    };
    const Caso casos[] = {
        {7, false, 12, 9},  {12, false, 15, 12}, {12, true, 20, 17}, {20, false, 3, 3},
        {3, false, 12, 9},  // the new article of row 5 is never found
        {15, false, 20, 17}, // nor a chapter without a quantity
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.de);
        // The start column differs from ColOrdem, so the column checks below prove that the finder
        // itself selected the row from ColOrdem to ColPlanoNome.
        g.select(c.de, F::ColDescricao, c.de, F::ColDescricao);
        w.ProcuraPrecoEmFalta(c.shift);
        EXPECT_EQ(g.Row(), c.achada);
        EXPECT_EQ(g.TopRow(), c.topo);
        EXPECT_EQ(g.Col(), F::ColOrdem);
        EXPECT_EQ(g.ColSel(), F::ColPlanoNome);
    }

    // In the planning view a chapter without a plan task counts, and rows visited show sub 0.
    w.MostraVistaPlaneamento();
    // The same start gave row 20 in the loop above; here the chapter in row 16 stops the search.
    g.select(15, F::ColDescricao, 15, F::ColDescricao);
    w.ProcuraPrecoEmFalta(false);
    EXPECT_EQ(g.Row(), 16);
    EXPECT_EQ(g.TextMatrix(16, F::ColPlanoSub), QStringLiteral("0"));
}

// Left raw, the & would start a second query item and the # a fragment. One single item that
// decodes to the same text shows that both were encoded.
TEST_F(frmArtigosProcuraTest, TheWebSearchAddressCarriesTheTextExactlyAndOnlyABareHost)
{
    const QUrl endereco = frmArtigos::EnderecoPesquisa(QStringLiteral("a b&c+d#e"));
    EXPECT_EQ(endereco.scheme(), QStringLiteral("https"));
    EXPECT_EQ(endereco.host(), QStringLiteral("www.google.com"));
    EXPECT_EQ(endereco.path(), QStringLiteral("/search"));
    const QUrlQuery consulta(endereco);
    EXPECT_EQ(consulta.queryItems(QUrl::FullyDecoded).size(), 1);
    EXPECT_EQ(consulta.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), QStringLiteral("a b&c+d#e"));

    struct Caso
    {
        const char *definido, *host;
    };
    // A setting that holds more than a host is refused as a whole, not trimmed: host.test/p?y=1
    // yields the default host and not host.test.
    const Caso casos[] = {{"pesquisa.exemplo", "pesquisa.exemplo"},
                          {"host.test/p?y=1", "www.google.com"},
                          {"user@host.test", "www.google.com"},
                          {"", "www.google.com"}};
    for (const Caso &c : casos) {
        // The setting is read at each call, so a newly saved host counts at once for the next
        // address.
        settings::SaveSetting(procuraApp, QStringLiteral("Settings"), QStringLiteral("MotorPesquisa"), QString::fromUtf8(c.definido));
        EXPECT_EQ(frmArtigos::EnderecoPesquisa(QStringLiteral("x")).host(), QString::fromUtf8(c.host)) << c.definido;
    }
}

TEST_F(frmArtigosProcuraTest, TheWebSearchOpensOnePageForTheAnswerAndAlwaysClearsTheClipboard)
{
    frmArtigos w;
    QGuiApplication::clipboard()->setText(QStringLiteral("copiado"));
    scriptedHost().expectInput(QStringLiteral("a b&c"), Linguagens2::Traduz(4063));
    w.google();
    ASSERT_EQ(navegador.abertos.size(), 1);
    EXPECT_EQ(QUrlQuery(navegador.abertos.front()).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), QStringLiteral("a b&c"));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());

    QGuiApplication::clipboard()->setText(QStringLiteral("copiado"));
    // An input of nullopt is a cancelled prompt. No page is added, yet the clipboard is emptied as
    // after a real search.
    scriptedHost().expectInput(std::nullopt, Linguagens2::Traduz(4063));
    w.google();
    EXPECT_EQ(navegador.abertos.size(), 1);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
}

// Each carriage return and each line feed becomes one space, so "a\r\nb\nc" turns into "a  b c"
// with two spaces after the a. The key works on the description of the row even though the
// quantity cell is selected.
TEST_F(frmArtigosProcuraTest, F12JoinsTheDescriptionIntoOneLineOrRefusesALockedBudget)
{
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Descricao = ? WHERE ID = ?"), {QStringLiteral("a\r\nb\nc"), s.f.art1});
    {
        frmArtigos w;
        w.MSFG->select(2, F::ColQuantidade, 2, F::ColQuantidade);
        w.msfg_keydown(ui::vbKeyF12, 0);
        EXPECT_EQ(guardado(s.f.art1, "Descricao").toText(), QStringLiteral("a  b c"));
        EXPECT_EQ(w.MSFG->TextMatrix(2, F::ColDescricao), QStringLiteral("a  b c"));
    }
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Descricao = ? WHERE ID = ?"), {QStringLiteral("a\r\nb"), s.f.art1});
    s.f.reabre(true);
    // Taken after the budget is reopened as locked, so a difference at the end could come only
    // from the window or the key.
    const QByteArray antes = s.f.conteudo();
    frmArtigos w;
    w.MSFG->select(2, F::ColQuantidade, 2, F::ColQuantidade);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    w.msfg_keydown(ui::vbKeyF12, 0);
    EXPECT_EQ(s.f.conteudo(), antes);
    EXPECT_EQ(w.MSFG->TextMatrix(2, F::ColDescricao), QStringLiteral("a\r\nb"));
}

// The range covers rows 2 to 5, but the category and the user stamp reach only art2 and art4. The
// stamp on art1 stays blank, which shows that rows passed over are not rewritten.
TEST_F(frmArtigosProcuraTest, ACategoryChosenByTheUserGoesOnlyToTheSelectedDirectPrices)
{
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET PrecoDirecto = 1000 WHERE ID = ?"), {s.art4});
    const qint64 pintura = EscritaOrcamento::NovoPrecoDirecto(DbOrcamento, QStringLiteral("Pintura"));
    frmArtigos w;
    w.VerPrecosDirectos();
    const int item = w.Combo1->findText(QStringLiteral("Pintura"));
    ASSERT_GE(item, 0);

    // Chosen by code: nothing is written.
    w.Combo1->setCurrentIndex(item);
    EXPECT_TRUE(guardado(s.art4, "TipoPrecoDirecto").isNull());
    // Upwards: no row.
    w.MSFG->select(5, F::ColPrecoDirecto, 2, F::ColPrecoDirecto);
    // QComboBox emits activated for a choice made by the user and not for setCurrentIndex, so the
    // test has to emit it. The selection runs from 5 up to 2 here, and such a range writes to no
    // row.
    Q_EMIT w.Combo1->activated(item);
    EXPECT_TRUE(guardado(s.art4, "TipoPrecoDirecto").isNull());

    w.MSFG->select(2, F::ColPrecoDirecto, 5, F::ColPrecoDirecto);
    Q_EMIT w.Combo1->activated(item);
    EXPECT_EQ(guardado(s.f.art2, "TipoPrecoDirecto").toLong(), pintura);
    EXPECT_EQ(guardado(s.art4, "TipoPrecoDirecto").toLong(), pintura);
    EXPECT_TRUE(guardado(s.f.art1, "TipoPrecoDirecto").isNull());
    EXPECT_TRUE(guardado(s.f.art3, "TipoPrecoDirecto").isNull());
    EXPECT_TRUE(guardado(s.art4, "ultimoutilizador").toText().startsWith(w.UtilizadorActual));
    EXPECT_TRUE(guardado(s.f.art1, "ultimoutilizador").toText().trimmed().isEmpty());
    EXPECT_EQ(w.MSFG->TextMatrix(5, F::ColNomeTipoPrecoDirecto), QStringLiteral("Pintura"));
}

// The last entry of the combo opens a dialog instead of naming a category. A result of 0 puts the
// former entry back; with 1 the window takes the key from the dialog's ID property, shows the new
// category and stores it in the selected row.
TEST_F(frmArtigosProcuraTest, TheNewCategoryItemCancelledChangesNothingAndConfirmedIsApplied)
{
    WindowRegistry::registerWindow(QStringLiteral("frmCriarPrecoDireto"), QStringLiteral("BVX"), WindowRegistry::Policy::New,
                                   [] { return new ChildWindow(QStringLiteral("frmCriarPrecoDireto")); });
    frmArtigos w;
    w.VerPrecosDirectos();
    const int anterior = w.Combo1->currentIndex();
    const int novo = w.Combo1->count() - 1;
    w.MSFG->select(3, F::ColPrecoDirecto, 3, F::ColPrecoDirecto);
    const db::Value tipoAntes = guardado(s.f.art2, "TipoPrecoDirecto");

    scriptedHost().expectModal([](QWidget &) { return 0; });
    // A real choice moves the index before activated is emitted. Both steps are repeated here so
    // that the window has an index to restore.
    w.Combo1->setCurrentIndex(novo);
    Q_EMIT w.Combo1->activated(novo);
    EXPECT_EQ(w.Combo1->currentIndex(), anterior);
    EXPECT_EQ(guardado(s.f.art2, "TipoPrecoDirecto"), tipoAntes);

    qint64 criada = 0;
    scriptedHost().expectModal([&criada](QWidget &dialogo) {
        criada = EscritaOrcamento::NovoPrecoDirecto(DbOrcamento, QStringLiteral("Caixilharia"));
        dialogo.setProperty("ID", criada);
        return 1;
    });
    w.Combo1->setCurrentIndex(novo);
    Q_EMIT w.Combo1->activated(novo);
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("Caixilharia"));
    EXPECT_EQ(guardado(s.f.art2, "TipoPrecoDirecto").toLong(), criada);
}

TEST_F(frmArtigosProcuraTest, TheEditBoxMenuCopiesAndSearchesTheSelectionOnlyForTheRightButton)
{
    frmArtigos w;
    QString escolha;
    // Replaces the display of the menu: the action whose data equals escolha counts as clicked,
    // and nullptr means none. The choice is captured by reference, so changing the variable steers
    // the next menu.
    PopUp::DefineExecutorMenu([&escolha](QMenu &menu) -> QAction * {
        for (QAction *a : menu.actions())
            if (!a->isSeparator() && a->data().toString() == escolha)
                return a;
        return nullptr;
    });
    QClipboard &area = *QGuiApplication::clipboard();
    w.TXT->setText(QStringLiteral("parede dupla"));
    w.TXT->setSelection(0, 6);
    escolha = QStringLiteral("copiar");
    w.Form_MouseUp(2, 0, 0, 0);
    EXPECT_EQ(area.text(), QStringLiteral("parede"));
    escolha = QStringLiteral("procurarnogoogle");
    // No input is queued, because the selected text is searched directly without a prompt.
    w.Form_MouseUp(2, 0, 0, 0);
    ASSERT_EQ(navegador.abertos.size(), 1);
    EXPECT_EQ(QUrlQuery(navegador.abertos.front()).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), QStringLiteral("parede"));
    EXPECT_TRUE(area.text().isEmpty());

    // Without a selection: nothing to search, the clipboard emptied all the same.
    w.TXT->deselect();
    area.setText(QStringLiteral("x"));
    w.Form_MouseUp(2, 0, 0, 0);
    EXPECT_EQ(navegador.abertos.size(), 1);
    EXPECT_TRUE(area.text().isEmpty());
    // The left button shows no menu.
    escolha = QStringLiteral("copiar");
    area.setText(QStringLiteral("x"));
    w.Form_MouseUp(1, 0, 0, 0);
    EXPECT_EQ(area.text(), QStringLiteral("x"));
    // The executor refers to a local variable of this test, so it must be removed before the test
    // returns.
    PopUp::DefineExecutorMenu({});
}

} // namespace

#include "frmArtigosProcuraTest.moc"
