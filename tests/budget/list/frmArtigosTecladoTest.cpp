/*
 * Drives the article list through its keys, double clicks, menus and views, and checks what it
 * opens, shows and stores. The editors and panels it talks to are plain ChildWindow objects from
 * WindowRegistry, with data passing both ways through named properties. Modal windows and messages
 * are answered from a queue in scriptedHost(), so expectations are set before the key or click
 * that uses them. ModoVistaExpandida and AbrirArtigoSeguinte are globals shared by the windows,
 * and the fixture resets them around each test. The last tests measure how figure columns take
 * their width from their texts.
 */
#include "budget/FixtureSeisArtigos.h"
#include "budget/list/frmArtigos.h"

#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Linguagens2.h"
#include "common/grid/ColunasValores.h"
#include "common/grid/PopUp.h"
#include "common/WindowRegistry.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

using ui::MsgAnswer;

// What a composition editor was handed when it opened, and what it hands back when it closes.
struct tecladoAbertura
{
    // Starts at -1 because 0 is a real value, the one a plain double click passes. A record still
    // at -1 means that no editor opened.
    int instrucao = -1;
    int linha = 0;
    qint64 artigo = 0;
    QString grupo;
    double quantidade = 0;
};

// The windows of other parts of the program stand in as plain windows carrying the members the
// list sets and reads by name.
class frmArtigosTecladoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *nome : {"frmArtgActvRec", "frmArtgActvRec2", "frmInserirRecursos2", "frmInserirActividades2",
                                 "frmMapasComparativos", "frmActividades"}) {
            const QString forma = QString::fromLatin1(nome);
            // The editor is registered to be created anew at each opening, while the other windows
            // are shared: asking for one again finds the one already open.
            const auto politica = forma == QStringLiteral("frmArtgActvRec") ? WindowRegistry::Policy::New : WindowRegistry::Policy::Shared;
            WindowRegistry::registerWindow(forma, QString(), politica, [forma] { return new ChildWindow(forma); });
        }
        // These globals outlive the windows, so a value left by an earlier test would change the
        // view or open a further article here.
        ModoVistaExpandida = false;
        AbrirArtigoSeguinte = false;
    }
    void TearDown() override
    {
        // The windows are fetched from the registry and deleted before it is cleared, since the
        // fixture keeps no other pointers to them.
        for (ChildWindow *w : WindowRegistry::loaded())
            delete w;
        WindowRegistry::clear();
        ModoVistaExpandida = false;
        AbrirArtigoSeguinte = false;
    }

    // Sends the key straight to the grid and returns once it has been handled, so results can be
    // checked on the next line. A character to be typed must be given in texto, because the key
    // code alone carries no text.
    void tecla(frmArtigos &w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier, const QString &texto = {})
    {
        QKeyEvent e(QEvent::KeyPress, k, m, texto);
        QApplication::sendEvent(w.MSFG, &e);
    }

    // The editor opening next: records what it got; closes with the observation obs on the row
    // fim (0: where it opened), asking for the next article when seguinte is set.
    void esperaEditor(tecladoAbertura &a, const QString &obs = QStringLiteral(" "), int fim = 0, bool seguinte = false)
    {
        // Runs later, when the editor opens. The record is captured by reference and must live
        // until then; the other arguments are copied because this function has returned by that
        // time.
        scriptedHost().expectModal(
            [&a, obs, fim, seguinte](QWidget &e) {
                a.instrucao = e.property("instrucao").toInt();
                a.linha = e.property("numerolinhaA").toInt();
                a.artigo = e.property("estenumeroartigo").toLongLong();
                a.grupo = e.property("grupoi").toString();
                a.quantidade = e.property("quantidadeartigo").toDouble();
                // The property was read into the record before this line replaces it. The group
                // written here is what the list passes to the next editor it opens.
                e.setProperty("grupoi", QStringLiteral("Alvenarias"));
                e.setProperty("esteobs", obs);
                e.setProperty("estecheck", 0);
                if (fim)
                    e.setProperty("numerolinhaA", fim);
                // The request travels through a global, which the list looks at after the modal
                // window has returned.
                AbrirArtigoSeguinte = seguinte;
                return 0;
            },
            QStringLiteral("frmArtgActvRec"));
    }

    FixtureSeisArtigos s;
};

// Each shortcut passes its own number to the editor, and InstrucaoComposicao must be back at 0
// afterwards. Otherwise a later double click would repeat the last shortcut's instruction.
TEST_F(frmArtigosTecladoTest, CtrlLettersOpenTheEditorWithTheirInstructionAndOnlyCtrlAlone)
{
    frmArtigos w;
    w.MSFG->select(2, frmArtigos::ColDescricao, 2, frmArtigos::ColDescricao);
    const std::pair<Qt::Key, int> atalhos[] = {{Qt::Key_Q, 1}, {Qt::Key_W, 2}, {Qt::Key_A, 3},
                                               {Qt::Key_S, 4}, {Qt::Key_D, 5}, {Qt::Key_E, 6}};
    for (const auto &[k, instrucao] : atalhos) {
        // A fresh record for each pass, so an editor that fails to open shows up as -1 and not as
        // the previous number.
        tecladoAbertura a;
        esperaEditor(a);
        tecla(w, k, Qt::ControlModifier);
        EXPECT_EQ(a.instrucao, instrucao) << k;
        EXPECT_EQ(a.artigo, s.f.art1);
        EXPECT_DOUBLE_EQ(a.quantidade, 10);
        EXPECT_EQ(w.InstrucaoComposicao, 0);
    }
    // Ctrl+Shift and Ctrl+Alt are not shortcuts; a plain double click then starts on nothing.
    tecla(w, Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier);
    tecla(w, Qt::Key_W, Qt::ControlModifier | Qt::AltModifier);
    tecladoAbertura a;
    esperaEditor(a);
    w.MSFG_DblClick();
    EXPECT_EQ(a.instrucao, 0);
    EXPECT_EQ(a.grupo, QStringLiteral("Alvenarias")) << "the group the editor was left on last time";
}

TEST_F(frmArtigosTecladoTest, ViewKeysEscAndCtrl1DoOnlyWhatTheySay)
{
    frmArtigos w;
    w.MSFG->select(5, frmArtigos::ColDescricao, 5, frmArtigos::ColDescricao);
    // Set by hand to a value that is no article row, so that a view key storing the current row
    // would be noticed.
    w.LinhaActual = 0;
    tecla(w, Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(ModoVistaExpandida);
    EXPECT_FALSE(w.TXT->isVisibleTo(&w));
    EXPECT_EQ(w.LinhaActual, 0) << "a view key remembers no row";
    EXPECT_EQ(w.MSFG->Row(), 1) << "the expanded view starts on the first article";
    tecla(w, Qt::Key_I, Qt::ControlModifier);
    EXPECT_FALSE(ModoVistaExpandida);

    ChildWindow *mapas = WindowRegistry::open(QStringLiteral("frmMapasComparativos"));
    tecla(w, Qt::Key_M, Qt::ControlModifier);
    // The list must still hold exactly the window opened above: the key shows the existing one and
    // creates no second.
    EXPECT_EQ(WindowRegistry::loaded(QStringLiteral("frmMapasComparativos")), QList<ChildWindow *>{mapas});

    tecla(w, Qt::Key_2, Qt::ControlModifier);
    ChildWindow *actividades = WindowRegistry::find(QStringLiteral("frmActividades"));
    ASSERT_TRUE(actividades);
    EXPECT_TRUE(actividades->isVisible());

    w.InterromperOperacao = false;
    tecla(w, Qt::Key_Escape);
    EXPECT_TRUE(w.InterromperOperacao);

    // Ctrl+1 on a row without a price opens nothing (an unexpected editor would fail the test).
    w.MSFG->select(5, frmArtigos::ColDescricao, 5, frmArtigos::ColDescricao);
    tecla(w, Qt::Key_Up);
    // The arrow key may have moved the selection, so row 5 is selected again before the shortcut.
    w.MSFG->select(5, frmArtigos::ColDescricao, 5, frmArtigos::ColDescricao);
    tecla(w, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(w.LinhaActual, 5);
    w.MSFG->select(3, frmArtigos::ColDescricao, 3, frmArtigos::ColDescricao);
    tecla(w, Qt::Key_Right); // remembers row 3
    // The arrow key may also have changed the column; the description is made current again for
    // Ctrl+1.
    w.MSFG->setCol(frmArtigos::ColDescricao);
    tecladoAbertura a;
    esperaEditor(a);
    tecla(w, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(a.artigo, s.f.art2);
}

// The » in front of a code is display only: the grid shows »1.2 while the database holds 1.2.
// Editing starts from the bare code, and the mark has to return both when the edit is dropped and
// when it is stored.
TEST_F(frmArtigosTecladoTest, TheCodeCellIsEditedWithoutItsLevelMarksAndEscPutsThemBack)
{
    frmArtigos w;
    w.show();
    // The edit box takes part in focus changes, which need a visible and active window.
    QApplication::setActiveWindow(&w);
    ui::FlexGrid &g = *w.MSFG;
    g.select(3, frmArtigos::ColArt, 3, frmArtigos::ColArt);
    g.setFocus();
    ASSERT_EQ(g.TextMatrix(3, frmArtigos::ColArt), QStringLiteral("»1.2"));

    tecla(w, Qt::Key_F2);
    ASSERT_TRUE(w.TXT->isVisibleTo(&w));
    EXPECT_EQ(w.TXT->text(), QStringLiteral("1.2"));
    w.TXT->setFocus();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w.TXT, &esc);
    // Several rounds are run because handling one queued event can post another, and the cell is
    // read only after the edit has ended.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(g.TextMatrix(3, frmArtigos::ColArt), QStringLiteral("»1.2"));
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Art FROM Artigos WHERE ID = ?"), {s.f.art2}).toText(), QStringLiteral("1.2"));

    // C and Ctrl+Q leave the marks; a typed code is stored bare and shown with them.
    g.setFocus();
    g.select(3, frmArtigos::ColArt, 3, frmArtigos::ColArt);
    w.msfg_keydown(ui::vbKeyC, 0);
    EXPECT_EQ(g.TextMatrix(3, frmArtigos::ColArt), QStringLiteral("»1.2"));
    tecladoAbertura a;
    esperaEditor(a);
    tecla(w, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(g.TextMatrix(3, frmArtigos::ColArt), QStringLiteral("»1.2"));
    QApplication::setActiveWindow(&w); // the editor had the focus
    g.setFocus();
    // The typed character both opens the edit box and replaces the old code, so Return stores 7
    // and not 1.27.
    tecla(w, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    ASSERT_TRUE(w.TXT->isVisibleTo(&w));
    w.TXT->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w.TXT, &enter);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Art FROM Artigos WHERE ID = ?"), {s.f.art2}).toText(), QStringLiteral("7"));
    EXPECT_EQ(g.TextMatrix(3, frmArtigos::ColArt), QStringLiteral("»7"));
}

// Unlinking empties the planning cells on screen but stores a single space as the name and 0 as
// the duration. The quantity is checked too, to show that the key leaves the rest of the article
// alone.
TEST_F(frmArtigosTecladoTest, DeleteOnThePlanningColumnUnlinksTheTaskAndStoresIt)
{
    // Written before the window exists, because the link has to be there when the grid is loaded.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET PlanoNome = '3. Paredes', PlanoDuração = 5, PlanoID = 3 WHERE ID = ?"), {s.f.art1});
    frmArtigos w;
    ASSERT_EQ(w.MSFG->TextMatrix(2, frmArtigos::ColPlanoNome), QStringLiteral("3. Paredes"));
    w.MSFG->select(2, frmArtigos::ColPlanoNome, 2, frmArtigos::ColPlanoNome);
    tecla(w, Qt::Key_Delete);
    for (int c = frmArtigos::ColPlanoNome; c <= frmArtigos::ColPlanoSub; ++c)
        EXPECT_TRUE(w.MSFG->TextMatrix(2, c).isEmpty()) << c;
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT PlanoNome FROM Artigos WHERE ID = ?"), {s.f.art1}).toText(), QStringLiteral(" "));
    EXPECT_DOUBLE_EQ(DbOrcamento.scalar(QStringLiteral("SELECT PlanoDuração FROM Artigos WHERE ID = ?"), {s.f.art1}).toDouble(), 0);
    EXPECT_DOUBLE_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Quantidade FROM Artigos WHERE ID = ?"), {s.f.art1}).toDouble(), 10);
}

TEST_F(frmArtigosTecladoTest, DeleteOnThePlanningColumnOfALockedBudgetKeepsTheLinkOnScreenAndInTheFile)
{
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET PlanoNome = '3. Paredes', PlanoDuração = 5, PlanoID = 3 WHERE ID = ?"), {s.f.art1});
    // The link is stored first and the budget reopened as locked afterwards. The content is copied
    // after that, so the setup itself does not count as a change.
    s.f.reabre(true);
    const QByteArray antes = s.f.conteudo();
    frmArtigos w;
    w.MSFG->select(2, frmArtigos::ColPlanoNome, 2, frmArtigos::ColPlanoNome);
    const QString duracao = w.MSFG->TextMatrix(2, frmArtigos::ColPlanoDuracao);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    tecla(w, Qt::Key_Delete);
    EXPECT_EQ(w.MSFG->TextMatrix(2, frmArtigos::ColPlanoNome), QStringLiteral("3. Paredes"));
    EXPECT_EQ(w.MSFG->TextMatrix(2, frmArtigos::ColPlanoDuracao), duracao);
    // Without this check the comparison above would also pass if both texts were empty.
    EXPECT_FALSE(duracao.isEmpty());
    // Closing comes before the comparison, so that anything written on closing would be noticed as
    // well.
    w.close();
    EXPECT_EQ(s.f.conteudo(), antes);
}

// A double click is routed by its column: the observation cell gives a message, the planning cell
// opens the list of tasks, and the description or quantity opens the editor. On return the row is
// taken from the editor's numerolinhaA, since the user may have moved on inside it.
TEST_F(frmArtigosTecladoTest, DoubleClicksOpenTheCellsOwnWindowAndWriteBackWhereTheEditorEnded)
{
    frmArtigos w;
    // The observation and planning cells never open the editor; the measurement sheet is not
    // part of this version, and the user is told so.
    w.MSFG->select(2, frmArtigos::ColObservacoes, 2, frmArtigos::ColObservacoes);
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    w.MSFG_DblClick();
    w.MSFG->select(2, frmArtigos::ColPlanoNome, 2, frmArtigos::ColPlanoNome);
    w.MSFG_DblClick();
    EXPECT_TRUE(w.List1->isVisibleTo(&w));
    EXPECT_EQ(w.LinhaPlaneamento, 2);

    // The editor went on to row 3: its observation is stored with art2.
    tecladoAbertura a;
    // Opened on row 2 and closed on row 3, so the observation belongs to art2 and the one of art1
    // stays a single space.
    esperaEditor(a, QStringLiteral("rever!"), 3);
    w.MSFG->select(2, frmArtigos::ColDescricao, 2, frmArtigos::ColDescricao);
    w.MSFG_DblClick();
    EXPECT_EQ(a.linha, 2);
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Observacoes FROM Artigos WHERE ID = ?"), {s.f.art2}).toText(), QStringLiteral("rever!"));
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Observacoes FROM Artigos WHERE ID = ?"), {s.f.art1}).toText(), QStringLiteral(" "));

    // The next-article request skips the unpriced rows 5 and 6 and stops on the last one.
    tecladoAbertura primeira, seguinte;
    // Two openings are queued and used in order. The first asks for the next article and the
    // second does not, which ends the chain.
    esperaEditor(primeira, QStringLiteral(" "), 0, true);
    esperaEditor(seguinte);
    w.MSFG->select(4, frmArtigos::ColQuantidade, 4, frmArtigos::ColQuantidade);
    w.MSFG_DblClick();
    EXPECT_EQ(primeira.linha, 4);
    EXPECT_EQ(seguinte.linha, 6);
    EXPECT_EQ(w.MSFG->Row(), 6);
    EXPECT_FALSE(AbrirArtigoSeguinte);
    // On the last row the request has nowhere to go: nothing more opens.
    esperaEditor(primeira, QStringLiteral(" "), 0, true);
    // The selection is on row 6 by now. One editor is queued, so a second opening would have no
    // answer, and the request must be cleared even though it led nowhere.
    w.MSFG_DblClick();
    EXPECT_FALSE(AbrirArtigoSeguinte);
}

TEST_F(frmArtigosTecladoTest, AnEditorTheProgramLacksOpensNothingAndSaysSo)
{
    // Removes what SetUp registered, so the list asks for windows that the registry does not know.
    WindowRegistry::clear();
    frmArtigos w;
    w.MSFG->select(2, frmArtigos::ColDescricao, 2, frmArtigos::ColDescricao);
    const QString naoDisponivel = Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel);
    // Ctrl+Q, a double click and Ctrl+2 (the activities list).
    for (int i = 0; i < 3; ++i)
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, naoDisponivel);
    tecla(w, Qt::Key_Q, Qt::ControlModifier);
    w.MSFG_DblClick();
    tecla(w, Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(w.MSFG->Rows(), 7);
    // Each of the three actions has to report once; a silent failure or a doubled message would
    // change the count.
    EXPECT_EQ(scriptedHost().asked().size(), 3);
}

TEST(frmArtigosVistas, TheFourWindowsShareTheWorkAreaAsDesigned)
{
    const auto h = FuncoesPublicas::RectangulosVistaExpandida(true, 12000, 9000);
    // Lengths are in twips. Half of 12000 is 6000, and 5950 to 6050 leaves a gap of 100 between
    // the list and the windows on its right.
    EXPECT_DOUBLE_EQ(h[0].width, 5950);
    EXPECT_DOUBLE_EQ(h[0].height, 8980);
    EXPECT_DOUBLE_EQ(h[1].left, 6050);
    EXPECT_DOUBLE_EQ(h[1].height, 3400) << "400 twips taller than a third";
    // The upper window ends at 3400, so the one below starts 50 twips lower.
    EXPECT_DOUBLE_EQ(h[2].top, 3450);
    EXPECT_DOUBLE_EQ(h[2].top + h[2].height, 8980) << "20 twips short of the bottom";
    EXPECT_DOUBLE_EQ(h[3].left, 9050);
    const auto v = FuncoesPublicas::RectangulosVistaExpandida(false, 12000, 9000);
    // Stacked, the list takes two thirds of 9000, which is 6000, less 25. The row below starts at
    // 6025, a gap of 50.
    EXPECT_DOUBLE_EQ(v[0].height, 5975);
    EXPECT_DOUBLE_EQ(v[1].top, 6025);
    EXPECT_DOUBLE_EQ(v[2].left, 6550);
    EXPECT_DOUBLE_EQ(v[3].height, 9000);
}

// Entering the view selects the first row and opens the panel with its two pickers. From then on
// each change of row copies the article's data into the panel's properties, with no key or click
// needed. The normal view closes these companions again.
TEST_F(frmArtigosTecladoTest, TheDockedPanelFollowsTheCurrentArticleUntilTheNormalView)
{
    frmArtigos w;
    w.VistaExpandida2();
    EXPECT_TRUE(ModoVistaExpandida);
    ChildWindow *painel = WindowRegistry::find(QStringLiteral("frmArtgActvRec2"));
    ASSERT_TRUE(painel);
    EXPECT_EQ(painel->property("numerolinhaA").toInt(), 1);
    EXPECT_EQ(painel->windowTitle(), QStringLiteral("Alvenarias"));
    EXPECT_EQ(w.MSFG->Row(), 1);
    EXPECT_EQ(w.MSFG->Col(), int(frmArtigos::ColDescricao));
    for (const char *picker : {"frmInserirRecursos2", "frmInserirActividades2"}) {
        ChildWindow *p = WindowRegistry::find(QString::fromLatin1(picker));
        ASSERT_TRUE(p) << picker;
        EXPECT_EQ(p->property("NomeBase").toString(), CaminhoOrcamento);
    }

    w.MSFG->select(3, frmArtigos::ColQuantidade, 3, frmArtigos::ColQuantidade);
    EXPECT_EQ(painel->property("numerolinhaA").toInt(), 3);
    EXPECT_DOUBLE_EQ(painel->property("quantidadeartigo").toDouble(), 2.5);
    // The quotient is about 249.399. The narrow tolerance shows that the panel gets the full
    // number and not one rounded for display.
    EXPECT_NEAR(painel->property("PrecoDirecto").toDouble(), 50000 / 200.482, 1e-9);
    EXPECT_EQ(painel->property("tipoprecodirecto").toString(), Linguagens2::Traduz(4111));

    w.VistaNormal();
    // Lets pending window events run before the registry is asked whether the companions are gone.
    QApplication::processEvents();
    EXPECT_FALSE(ModoVistaExpandida);
    EXPECT_FALSE(WindowRegistry::find(QStringLiteral("frmArtgActvRec2")));
    EXPECT_FALSE(WindowRegistry::find(QStringLiteral("frmInserirRecursos2")));
    // Without companions the normal view still clears the mode.
    ModoVistaExpandida = true;
    w.VistaNormal();
    EXPECT_FALSE(ModoVistaExpandida);
}

// Entering the expanded view stores the main window's place and size in twips. The window is
// maximized before leaving, and then nothing may be stored, because a maximized size would
// overwrite the one to return to.
TEST_F(frmArtigosTecladoTest, TheViewsRecordTheMainWindowsGeometryOnlyWhenItIsNotMaximized)
{
    const QString app = QStringLiteral("VidAdud"), seccao = QStringLiteral("Settings");
    const QStringList chaves = {QStringLiteral("MainLeft"), QStringLiteral("MainTop"), QStringLiteral("MainWidth"),
                                QStringLiteral("MainHeight")};
    for (const QString &c : chaves) {
        // Settings outlast a run of the tests. With the keys deleted, the default of -1 or an
        // empty text below means that nothing was recorded.
        settings::DeleteSetting(app, seccao, c);
        settings::DeleteSetting(app, seccao, c + QStringLiteral("VExpandida"));
    }
    QMainWindow principal;
    auto *area = new QMdiArea;
    principal.setCentralWidget(area);
    principal.setGeometry(100, 80, 900, 600);
    principal.show();
    // Through this area the list window finds the main window whose geometry it records.
    WindowRegistry::setMdiArea(area);
    {
        // The inner block ends the list window before the area is taken away from the registry.
        frmArtigos w;
        w.VistaExpandida();
        EXPECT_DOUBLE_EQ(settings::GetSettingNumber(app, seccao, QStringLiteral("MainWidth"), -1), ui::twips::fromPixelsX(principal.width()));
        EXPECT_DOUBLE_EQ(settings::GetSettingNumber(app, seccao, QStringLiteral("MainLeft"), -1), ui::twips::fromPixelsX(principal.x()));
        principal.showMaximized();
        w.VistaNormal();
        for (const QString &c : chaves)
            EXPECT_TRUE(settings::GetSetting(app, seccao, c + QStringLiteral("VExpandida")).isEmpty()) << c.toStdString();
    }
    // The area dies with the local main window, so the registry must not keep a pointer to it.
    WindowRegistry::setMdiArea(nullptr);
}

TEST_F(frmArtigosTecladoTest, CollapsedRowsAreCappedAndShowTheWholeDescriptionOverTheCell)
{
    // Forty letters and a space, repeated 30 times, give 1230 characters: far more than a row of
    // 800 twips can show.
    const QString longa = QString(40, QLatin1Char('x')).append(QLatin1Char(' ')).repeated(30);
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Descricao = ? WHERE ID = ?"), {longa, s.f.art1});
    frmArtigos w;
    w.artigosencolhidos(true);
    EXPECT_TRUE(w.Artgencolhidos);
    for (int r = 1; r < w.MSFG->Rows(); ++r)
        EXPECT_LE(w.MSFG->RowHeight(r), 800) << r;
    // Selecting the cell is what brings up the frame, which must hold the full text although the
    // row is cut.
    w.MSFG->select(2, frmArtigos::ColDescricao, 2, frmArtigos::ColDescricao);
    EXPECT_TRUE(w.Frame1->isVisibleTo(&w));
    EXPECT_EQ(w.TXT2->toPlainText(), longa);
    // Row 3 is chosen so that the reload has a place to keep: falling back to the first row would
    // be noticed.
    w.MSFG->select(3, frmArtigos::ColQuantidade, 3, frmArtigos::ColQuantidade);
    w.artigosencolhidos(false);
    EXPECT_FALSE(w.Frame1->isVisibleTo(&w));
    EXPECT_EQ(w.MSFG->Row(), 3) << "the list reloads in place";
}

// The right-click menu: one row gets the article menu, a range the multi-row one; what this
// version can run is enabled and runs, the rest is greyed with the not-available tip.
TEST_F(frmArtigosTecladoTest, TheRightClickMenuRunsWhatItCanAndGreysTheRest)
{
    frmArtigos w;
    const QString naoDisponivel = Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel);
    QStringList activos, inactivos;
    QString escolha;
    // Stands in for the user at the menu. It sorts the visible entries into enabled and greyed
    // ones and returns the one named by escolha. The lists are emptied first, so they describe the
    // latest menu alone.
    PopUp::DefineExecutorMenu([&](QMenu &menu) -> QAction * {
        activos.clear();
        inactivos.clear();
        QAction *escolhida = nullptr;
        for (QAction *a : menu.actions()) {
            if (a->isSeparator() || !a->isVisible())
                continue;
            const QString palavra = a->data().toString();
            if (a->isEnabled()) {
                activos << palavra;
            } else {
                inactivos << palavra;
                EXPECT_EQ(a->toolTip(), naoDisponivel) << palavra.toStdString();
            }
            // A greyed action can be returned as well, which lets the test check that choosing it
            // has no effect.
            if (palavra == escolha)
                escolhida = a;
        }
        return escolhida;
    });

    // One row: inserting runs; the measurement sheet is not part of this version yet.
    w.MSFG->select(2, frmArtigos::ColDescricao, 2, frmArtigos::ColDescricao);
    const int linhas = w.MSFG->Rows();
    escolha = QStringLiteral("inserir");
    Q_EMIT w.MSFG->MouseUp(2, 0, 0, 0);
    EXPECT_EQ(w.MSFG->Rows(), linhas + 1);
    for (const char *p : {"editar", "editartexto", "inserir", "remover", "mnuia", "mnuir", "mnuatmo", "mnusub",
                          "aumentanivel", "diminuinivel", "copiar", "colar"})
        EXPECT_TRUE(activos.contains(QLatin1String(p))) << p;
    EXPECT_EQ(inactivos, QStringList{QStringLiteral("medicoes")});
    escolha = QStringLiteral("medicoes");
    Q_EMIT w.MSFG->MouseUp(2, 0, 0, 0);
    // The count still includes the row inserted before, and the greyed entry adds none.
    EXPECT_EQ(w.MSFG->Rows(), linhas + 1);

    // A range: the multi-row menu; seeing the resources of several articles is not there yet.
    w.MSFG->select(2, frmArtigos::ColDescricao, 3, frmArtigos::ColDescricao);
    escolha.clear();
    Q_EMIT w.MSFG->MouseUp(2, 0, 0, 0);
    // Comparing whole lists checks the order too, and that no further entry is enabled for a
    // range.
    EXPECT_EQ(activos, (QStringList{QStringLiteral("Neliminar"), QStringLiteral("Nunirtexto")}));
    EXPECT_EQ(inactivos, QStringList{QStringLiteral("Nverrecursos")});
    // The executor holds references to locals of this test, so it is taken out before they go.
    PopUp::DefineExecutorMenu({});
    EXPECT_TRUE(scriptedHost().asked().isEmpty());
}

// Every amount of a price column is written by the one money function, so a column groups its
// digits alike whatever the size of the figure.
TEST_F(frmArtigosTecladoTest, EveryAmountOfAColumnIsWrittenAlike)
{
    frmArtigos w;
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Quantidade = 12345.5 WHERE ID = ?"), {s.f.art1});
    // The window was filled before the update, so it has to reload to see the new quantity.
    w.Actualizar();
    int vistas = 0;
    for (int r = 1; r < w.MSFG->Rows(); ++r) {
        // Rows without an article or without a price have no amount to compare and are passed
        // over.
        const frmArtigos::LinhaArtigo *l = w.linhaArtigo(r);
        if (!l || !l->comPreco)
            continue;
        ++vistas;
        EXPECT_EQ(w.MSFG->TextMatrix(r, frmArtigos::ColPrecoUnitario), FuncoesPublicas::FormataNumero(l->precoVenda(), DecimaisMoeda));
        if (l->total() != 0) {
            EXPECT_EQ(w.MSFG->TextMatrix(r, frmArtigos::ColTotal), FuncoesPublicas::FormataNumero(l->total(), DecimaisMoeda));
        }
    }
    // Guards against a loop that skips all rows and so proves nothing.
    EXPECT_GE(vistas, 3);
}

// The widest figure is measured again after a text changed: a total that grows past its column
// widens it at the next layout.
TEST_F(frmArtigosTecladoTest, AnAmountColumnFollowsItsWidestFigureAfterAChange)
{
    frmArtigos w;
    w.resize(900, 600);
    w.show();
    QCoreApplication::processEvents();
    const int antes = w.MSFG->ColWidth(frmArtigos::ColTotal);
    // A resize to the same size causes no layout. Going to 901 and back to 900 does, and the two
    // widths are then compared at the same window size.
    w.resize(901, 600);
    QCoreApplication::processEvents();

    const QString largo = FuncoesPublicas::FormataNumero(123456789012.5, 2);
    w.MSFG->setTextMatrix(2, frmArtigos::ColTotal, largo);
    w.resize(900, 600);
    QCoreApplication::processEvents();
    // Measured in bold, the wider face, so the column must have room for the figure in that form
    // too.
    QFont negrito = w.MSFG->font();
    negrito.setBold(true);
    EXPECT_GT(w.MSFG->ColWidth(frmArtigos::ColTotal), antes);
    // The width is kept in twips, so it is converted to pixels, and the cell's margin is taken off
    // on both sides before the text is compared with it.
    EXPECT_LE(QFontMetrics(negrito).horizontalAdvance(largo),
              ui::twips::toPixelsX(w.MSFG->ColWidth(frmArtigos::ColTotal)) - 2 * ui::FlexGrid::MargemTextoCelula);
    EXPECT_FALSE(w.MSFG->CellShowsHashes(2, frmArtigos::ColTotal));
}

// A narrow window's figure columns take the width of their widest figure, each measured from
// every row's text.
void frmArtigosTecladoLargurasDasMaiores(const std::vector<int> &colunas)
{
    frmArtigos w;
    w.resize(600, 500);
    w.show();
    QCoreApplication::processEvents();
    QFont negrito = w.MSFG->font();
    negrito.setBold(true);
    for (const int c : colunas) {
        const int maior = FuncoesPublicas::LarguraMaiorTexto(*w.MSFG, c, QFontMetrics(negrito));
        // The expected width is the widest text in bold plus a margin on each side and 2 pixels to
        // spare, turned into twips.
        EXPECT_EQ(w.MSFG->ColWidth(c), ui::twips::fromPixelsX(maior + 2 * ui::FlexGrid::MargemTextoCelula + 2)) << c;
        EXPECT_FALSE(w.MSFG->CellShowsHashes(1, c)) << c;
    }
}

// The amount columns of a narrow window take the width of their widest figure, whatever the
// amounts' signs, lengths and roundings.
TEST_F(frmArtigosTecladoTest, AnAmountColumnTooNarrowForItsFiguresTakesTheWidestOnesWidth)
{
    // The widest figures are the last rows'.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Quantidade = ? WHERE ID = ?"), {9.995, s.f.art1});
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Quantidade = ? WHERE ID = ?"), {-98765.43, s.f.art2});
    // The large margin lengthens the unit price and the large quantity the total, so both columns
    // tested here have a long figure in this row.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Quantidade = ?, Margem = ? WHERE ID = ?"),
                        {-123456789.125, 12345.6789, s.f.art3});
    frmArtigosTecladoLargurasDasMaiores({frmArtigos::ColPrecoUnitario, frmArtigos::ColTotal});
}

// So does the quantity column, its widest figure found from the numbers as the list reads them:
// the longest plain forms (15 significant digits, the zeros before them below 1, a rounding that
// carries into a new digit) and one written with an exponent.
TEST_F(frmArtigosTecladoTest, AQuantityColumnTooNarrowForItsFiguresTakesTheWidestOnesWidth)
{
    // With 15 significant digits, 0.000123456789012345 keeps three zeros after the point and takes
    // 20 characters, more than the larger number -123456789.125 with its 14. A width guessed from
    // the size of the number would be too small.
    const std::vector<std::vector<double>> casos = {
        {0.1 + 0.2, 0.000123456789012345, -123456789.125},
        {9.9999999999999995, -0.5, 1234567.125},
        {42, -1.23456789012345e15, -0.00015},
    };
    for (const std::vector<double> &quantidades : casos) {
        SCOPED_TRACE(quantidades.front());
        const qint64 artigos[] = {s.f.art1, s.f.art2, s.f.art3};
        // Quantities are paired with articles by index, so a case may hold at most three values.
        // Each case here has exactly three, which also overwrites all that the case before it
        // stored.
        for (std::size_t i = 0; i < quantidades.size(); ++i)
            DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Quantidade = ? WHERE ID = ?"),
                                {quantidades[i], artigos[i]});
        frmArtigosTecladoLargurasDasMaiores({frmArtigos::ColQuantidade});
    }
}

} // namespace
