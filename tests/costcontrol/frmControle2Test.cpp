/*
 * Drives the cost-control sheet window on the fixture's data and checks what its grid, labels,
 * menu and child windows show. SetUp points process-wide folders, mode and hooks at the fixture,
 * and TearDown deletes the windows before withdrawing them. Cases prepare the data first and then
 * open the sheet by name through abre, because the sheet reads its work while it loads. They act
 * on it by emitting the grid's signals or sending mouse events to its viewport. Dialogs are
 * answered by scripts queued on scriptedHost before the action that opens them, as that action
 * returns after the dialog is done.
 */
#include "costcontrol/FixtureFolha.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasAtraso.h"
#include "common/JanelaPrincipal.h"
#include "common/WindowRegistry.h"
#include "common/grid/PopUp.h"
#include "costcontrol/JanelasControloCustos.h"
#include "costcontrol/sheet/frmControle2.h"
#include "costcontrol/sheet/frmControle2MO.h"
#include "platform/shell/Shell.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

namespace frmcontrole2_test {

using namespace FolhaCustos;
using FolhaCustos::Linha;
using FolhaCustos::Tipo;

using SomaFolha = SomaPrincipal;

// The folders, the mode, the current work and the hooks are globals shared with the rest of the
// test program, so whatever SetUp installs that points into this object has to be withdrawn in
// TearDown.
class frmControle2Test : public FixtureFolha
{
protected:
    // The base fixture runs first because the lines after it use its folders and write into them.
    // The windows must be registered before abre is called, as it asks the registry for the sheet
    // by name and gives up on null.
    void SetUp() override
    {
        FixtureFolha::SetUp();
        JanelaPrincipal::Regista(&principal);
        registerCostControlWindows();
        PastaControlo = pasta;
        PastaDadosEmpresa = empresa;
        ModoControloCustos = true;
        MostraProcedimentos = false;
        escreveEmpresa({}, {});
        // Replaces the shell's opener, so that a path the sheet wants to open is recorded in
        // abertas instead of starting a program. Returning true reports success to the caller. The
        // lambda holds this, so TearDown must put an empty opener back.
        shell::setDocumentOpener([this](const QString &caminho) {
            abertas << caminho;
            return true;
        });
    }

    // Windows go first, while the main window, the opener and the current work they may still use
    // are in place. The events are then run so that work left pending by the deletions does not
    // reach the next case.
    void TearDown() override
    {
        for (ChildWindow *w : WindowRegistry::loaded())
            delete w;
        QApplication::processEvents();
        WindowRegistry::clear();
        // The registered pointer is to the member principal, which dies with the fixture, so it is
        // cleared here.
        JanelaPrincipal::Regista(nullptr);
        shell::setDocumentOpener({});
        PopUp::DefineExecutorMenu({});
        FuncoesPublicas::DefineResumoAtraso({});
        ObraActual.clear();
        FixtureFolha::TearDown();
    }

    // The sheet of a work, opened by name as the works register opens it.
    frmControle2 *abre(const QString &codigo, bool modo = true)
    {
        // The current work and the mode are set before the window is created, and the title and
        // the two properties before it is shown, so they are in place when the sheet loads.
        // Setting them after the show would test a sheet loaded without them.
        ObraActual = codigo;
        ModoControloCustos = modo;
        ChildWindow *j = WindowRegistry::create(QStringLiteral("frmControle2"));
        if (!j)
            return nullptr;
        j->setWindowTitle(QStringLiteral("Gestão de Custos: ") + codigo);
        j->setProperty("NomeObra", QString(QStringLiteral("Escola ") + codigo));
        j->setProperty("dirobra", QStringLiteral("Eng. Rui"));
        WindowRegistry::show(j);
        QApplication::processEvents();
        // The cast gives null if the registry built some other kind of window under that name,
        // which the callers' ASSERT_NE then reports.
        return qobject_cast<frmControle2 *>(j);
    }

    // Registers an empty ChildWindow under a form's name, enough for the sheet to find and open
    // it. The name is captured by value because the factory runs later, after this parameter is
    // gone. Policy::New lets two sheets have a window of the same name each, as the closing case
    // needs.
    static void registaFalsa(const QString &forma)
    {
        WindowRegistry::registerWindow(forma, QStringLiteral("GO"), WindowRegistry::Policy::New,
                                       [forma] { return new ChildWindow(forma); });
    }

    // The grid row of the sheet's row of that kind and name.
    static int linhaDe(const frmControle2 &w, Tipo tipo, const QString &nome = {})
    {
        // Row 0 holds the headings, so the search starts at 1.
        for (int r = 1; r < w.MSFG->Rows(); ++r) {
            const Linha *l = w.LinhaGrelha(r);
            // An empty name takes the first row of that kind. Otherwise the name may match the
            // entity or the supply, so a supplier's row can be found by "Cofragens Lda" or by
            // "Cofragem".
            if (l->tipo == tipo && (nome.isEmpty() || l->nome == nome || l->fornecimento == nome))
                return r;
        }
        // No row has index -1, so the callers' check for greater than 0 catches both a missing row
        // and the heading.
        return -1;
    }

    // The DblClick signal carries no cell, so the cell is selected first and the sheet works from
    // the grid's current position. Emitting it without the selection would act on whatever cell
    // the last step left current.
    static void duploClique(frmControle2 &w, int linha, int coluna)
    {
        w.MSFG->select(linha, coluna, linha, coluna);
        Q_EMIT w.MSFG->DblClick();
        QApplication::processEvents();
    }

    // A right-button press and release over a cell.
    static void cliqueDireito(ui::FlexGrid &g, int linha, int coluna)
    {
        // cellRect is turned into viewport coordinates by taking off the viewport's offset in the
        // grid, because the events are sent to the viewport. The global position is derived from
        // the same point so that the two agree.
        const QPoint ponto = g.cellRect(linha, coluna).center() - g.viewport()->geometry().topLeft();
        const QPointF global = g.viewport()->mapToGlobal(QPointF(ponto));
        QMouseEvent prime(QEvent::MouseButtonPress, QPointF(ponto), global, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(g.viewport(), &prime);
        // On a release the button is named as the cause but is no longer among those held down,
        // hence Qt::NoButton as the state.
        QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(ponto), global, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(g.viewport(), &solta);
        QApplication::processEvents();
    }

    // A cell's colours, SemCor where the grid's own apply.
    static int fundo(const frmControle2 &w, int linha, int coluna)
    {
        // A cell without a style of its own gives a null pointer, reported as SemCor. That keeps
        // "no colour set" apart from black, which is 0.
        const ui::FlexCellStyle *s = w.MSFG->cellStyle(linha, coluna);
        return s ? s->backColor : SemCor;
    }
    static int cor(const frmControle2 &w, int linha, int coluna)
    {
        const ui::FlexCellStyle *s = w.MSFG->cellStyle(linha, coluna);
        return s ? s->foreColor : SemCor;
    }

    // Opens the file anew and counts the stored supplies, so a comparison before and after an
    // action shows whether rows were added or removed, whatever the grid displays.
    qint64 contaFornecimentos()
    {
        return db::Database::open(caminho()).scalar(QStringLiteral("SELECT COUNT(*) FROM Fornecimentos")).toLong();
    }

    // Works folder where both works keep their supplies.
    void pastasObras()
    {
        // Builds OB1 and OB2 with the same subfolders, so that opening the wrong work's folder
        // gives a path that differs in the work's code alone. The ASSERT macros return from this
        // helper and not from the case that called it, and they need it to return void.
        const QString obras = raiz.path(QStringLiteral("Obras"));
        for (const char *o : {"OB1", "OB2"}) {
            const QString direccao = obras + QStringLiteral("/") + QString::fromLatin1(o) + QStringLiteral("/Direção");
            ASSERT_TRUE(QDir().mkpath(direccao + QStringLiteral("/2.fornecimentos/03 - Cofragem")));
            // Opening for writing is enough to create the marker, an empty file named after the
            // work, such as OB1.custos.
            QFile marca(direccao + QStringLiteral("/") + QString::fromLatin1(o) + QStringLiteral(".custos"));
            ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
        }
        defineDefinicao(QStringLiteral("NomePastaObras"), obras);
    }

    // Stands in for the main window and keeps the last sum text the sheet sent, which the
    // selection case reads back from its soma.
    SomaFolha principal;
    // Paths handed to the document opener, in the order they were asked for.
    QStringList abertas;
};

TEST_F(frmControle2Test, OpensByNameOnItsWorkOneSheetPerWorkEachMakingItsWorkCurrent)
{
    // The two works have different award values, 1000 and 2000, so the total read from a sheet
    // tells which work it was loaded for.
    obra(QStringLiteral("OB1"), {{"valoradjudicacao", 1000.0}});
    obra(QStringLiteral("OB2"), {{"valoradjudicacao", 2000.0}});
    fornecedor(10, QStringLiteral("Cofragens Lda"));
    fornecimento(10, 1, QStringLiteral("Cofragem"), 100.0, 200.0);
    fornecimento(10, 1, QStringLiteral("Cofragem de OB2"), 100.0, 200.0, {}, QStringLiteral("OB2"));
    fatura(10, 1, 50);
    pastasObras();

    frmControle2 *a = abre(QStringLiteral("OB1"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->obra(), QStringLiteral("OB1"));
    EXPECT_EQ(a->NomeObra, QStringLiteral("Escola OB1"));
    EXPECT_EQ(a->dirobra, QStringLiteral("Eng. Rui"));
    EXPECT_EQ(a->MSFG->TextMatrix(0, ColNome), QStringLiteral("Cliente/Fornecedor"));
    EXPECT_EQ(a->LabelVGN->isVisibleTo(a), false);
    const int cofragem = linhaDe(*a, Tipo::Fornecedor);
    ASSERT_GT(cofragem, 0);
    EXPECT_EQ(a->MSFG->TextMatrix(cofragem, ColFornecimento), QStringLiteral("Cofragem"));
    // The gain is the difference between the supply's two values: 200 - 100 = 100. The debit is
    // red because the supplier has an invoice not yet checked.
    EXPECT_EQ(a->MSFG->TextMatrix(cofragem, ColGanho), QStringLiteral("100"));
    EXPECT_EQ(cor(*a, cofragem, ColDebitos), RGB(255, 0, 0));

    // The same work again: the open sheet comes forward, no second one stays.
    EXPECT_NE(abre(QStringLiteral("OB1")), nullptr);
    QApplication::processEvents();
    EXPECT_EQ(WindowRegistry::loaded(QStringLiteral("frmControle2")).size(), 1);

    frmControle2 *b = abre(QStringLiteral("OB2"), false);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(WindowRegistry::loaded(QStringLiteral("frmControle2")).size(), 2);
    EXPECT_EQ(b->MSFG->TextMatrix(0, ColNome), QStringLiteral("Cliente/Fornecedor |Class. 2 a 4|"));
    EXPECT_EQ(ObraActual, QStringLiteral("OB2"));
    EXPECT_EQ(b->property("ValorAdjudicacaoTotal").toDouble(), 2000);

    // The activation event is sent straight to the sheet, so the result does not depend on the
    // desktop giving the window focus. It must make OB1 current again although OB2 was opened
    // last.
    QEvent activa(QEvent::WindowActivate);
    QApplication::sendEvent(a, &activa);
    EXPECT_EQ(ObraActual, QStringLiteral("OB1"));
    EXPECT_EQ(a->property("ValorAdjudicacaoTotal").toDouble(), 1000);

    // Each sheet opens its own work's folder, whichever work is current.
    QApplication::sendEvent(b, &activa);
    // The executor picks the menu's action by its object name instead of showing the menu and
    // waiting for the user. OB2 was made current just before, so the click on OB1's sheet can tell
    // the sheet's own work from the current one.
    PopUp::DefineExecutorMenu([](QMenu &menu) { return menu.findChild<QAction *>(QStringLiteral("mnuabrepasta")); });
    cliqueDireito(*a->MSFG, cofragem, ColFornecimento);
    ASSERT_EQ(abertas.size(), 1);
    EXPECT_TRUE(abertas[0].endsWith(QStringLiteral("OB1/Direção/2.fornecimentos/03 - Cofragem"))) << abertas[0].toStdString();
    // Opening the folder from OB1's sheet must leave the current work alone.
    EXPECT_EQ(ObraActual, QStringLiteral("OB2"));
}

// The figure and mark columns show their whole heading at the opening size, as the budget's lists do.
TEST_F(frmControle2Test, FigureAndMarkColumnsShowTheirWholeHeading)
{
    frmControle2 *w = abre(QStringLiteral("OB1"));
    ASSERT_TRUE(w);
    const QFontMetrics medida(w->MSFG->font());
    for (const int c : {ColCreditos, ColDebitos, ColAdjudicacao, ColOrcamento, ColQualidade, ColSeguranca}) {
        const QString cabecalho = w->MSFG->TextMatrix(0, c);
        EXPECT_GE(ui::twips::toPixelsX(w->MSFG->ColWidth(c)), medida.horizontalAdvance(cabecalho)) << cabecalho.toStdString();
    }
}

TEST_F(frmControle2Test, ASelectionInOneColumnShowsTheSumOfItsNumbers)
{
    // The clients' names double as data for the sum: 1000 in the regional format, a text that is
    // no number, and 250. The credits are 10, 20 and 30.
    faturaCliente(1, 1, 10, FuncoesPublicas::FormataNumero(1000, 0));
    faturaCliente(2, 2, 20, QStringLiteral("x"));
    faturaCliente(3, 3, 30, QStringLiteral("250"));
    frmControle2 *w = abre(QStringLiteral("OB1"));
    // Confirms that the three clients fill rows 1 to 3 in this order, on which the selections
    // below depend.
    ASSERT_EQ(w->MSFG->TextMatrix(3, ColNome), QStringLiteral("250"));

    w->MSFG->select(1, ColNome, 3, ColNome);
    // The text "x" is passed over and does not spoil the sum: 1000 + 250 = 1250.
    EXPECT_EQ(principal.soma, QStringLiteral("Soma= ") + FuncoesPublicas::FormataNumero(1250, 2));
    // Selected from the bottom up, so the first row is greater than the last. The sum must still
    // cover the three rows: 10 + 20 + 30 = 60.
    w->MSFG->select(3, ColCreditos, 1, ColCreditos);
    EXPECT_EQ(principal.soma, QStringLiteral("Soma= ") + FuncoesPublicas::FormataNumero(60, 2));
    // A selection over two columns clears the sum, and so does a single cell. Both follow a
    // selection that had left a text, so an empty string shows it was removed.
    w->MSFG->select(1, ColNome, 3, ColCreditos);
    EXPECT_EQ(principal.soma, QString());
    w->MSFG->select(2, ColCreditos, 2, ColCreditos);
    EXPECT_EQ(principal.soma, QString());
}

TEST_F(frmControle2Test, DoubleClicksOpenTheMonthsTheDocumentsOrTheEditorAndBringTheRowUpToDate)
{
    faturaCliente(7, 1, 500, QStringLiteral("Câmara"));
    fornecedor(10, QStringLiteral("Cofragens Lda"));
    fornecimento(10, 1, QStringLiteral("Cofragem"), 100.0, 200.0, {{"qualidade", qint64(1)}});
    fatura(10, 1, 50);
    // Two records of March 2024, on the 1st and the 9th, one with labour and one with equipment
    // costs. They must come out as one month: the heading and one row, with a total of 800 + 200 =
    // 1000.
    insere(QStringLiteral("ObrasMensal"), {{"obra", QStringLiteral("OB1")}, {"data", QDate(2024, 3, 1)}, {"custosmo", 800.0}});
    insere(QStringLiteral("ObrasMensal"), {{"obra", QStringLiteral("OB1")}, {"data", QDate(2024, 3, 9)}, {"custoseq", 200.0}});
    for (const char *forma : {"frmControle3", "frmControleForn"})
        registaFalsa(QString::fromLatin1(forma));
    frmControle2 *w = abre(QStringLiteral("OB1"));
    ASSERT_NE(w, nullptr);
    // The supply's values are 100 and 200, so the gain is 200 - 100 = 100, which is 50% of 200.
    EXPECT_EQ(w->LabelVGN->text(), QStringLiteral("VGN=100€ (50%)"));

    // The labour row: the months of the work, in a window of their own.
    duploClique(*w, linhaDe(*w, Tipo::MaoObra), ColDebitos);
    auto *meses = qobject_cast<frmControle2MO *>(WindowRegistry::find(QStringLiteral("frmControle2MO")));
    ASSERT_NE(meses, nullptr);
    EXPECT_EQ(meses->obra, QStringLiteral("OB1"));
    ASSERT_EQ(meses->MSFG->Rows(), 2);
    EXPECT_EQ(meses->MSFG->TextMatrix(1, frmControle2MO::ColMes),
              FuncoesPublicas::regionalSettings().monthName(3, QLocale::ShortFormat) + QStringLiteral("/2024"));
    EXPECT_EQ(meses->Label1->text(), FuncoesPublicas::FormataNumero(1000, 0));

    // A client's documents: handed the client, and nothing of the row or the supplies changes.
    const qint64 fornecimentos = contaFornecimentos();
    const int cliente = linhaDe(*w, Tipo::Cliente);
    // The globals are checked inside the dialog's script because that is when the opened window
    // would read them. Confer set to true is the window's answer that the documents are checked;
    // on a client's row it must change no colour.
    scriptedHost().expectModal([](QWidget &j) {
        EXPECT_EQ(NumeroDocumento, 7);
        EXPECT_EQ(TipoEntidadeDocumento, QStringLiteral("C"));
        j.setProperty("Confer", true);
        return 0;
    }, QStringLiteral("frmControle3"));
    duploClique(*w, cliente, ColCreditos);
    EXPECT_EQ(w->MSFG->TextMatrix(cliente, ColCreditos), QStringLiteral("500"));
    EXPECT_EQ(cor(*w, cliente, ColDebitos), SemCor);
    EXPECT_EQ(contaFornecimentos(), fornecimentos);

    // A supplier whose documents are now all checked turns black.
    const int cofragem = linhaDe(*w, Tipo::Fornecedor);
    scriptedHost().expectModal([](QWidget &j) {
        EXPECT_EQ(NumeroDocumento, 10);
        EXPECT_EQ(TipoEntidadeDocumento, QStringLiteral("F"));
        j.setProperty("Confer", true);
        return 0;
    }, QStringLiteral("frmControle3"));
    duploClique(*w, cofragem, ColDebitos);
    // Black is set explicitly as 0 and is not SemCor. The same answer from the window left the
    // client's row without a colour.
    EXPECT_EQ(cor(*w, cofragem, ColDebitos), 0);

    // The editor saves both values as 0: the row is built again as a load builds it.
    scriptedHost().expectModal([&](QWidget &j) {
        EXPECT_EQ(j.property("FORNECIMENTO").toString(), QStringLiteral("Cofragem"));
        EXPECT_EQ(j.property("NEncomenda").toLongLong(), 1);
        EXPECT_TRUE(j.property("FornecimentoFacturado").toBool());
        db::Database::open(caminho()).execute(fixtureDoor(), QStringLiteral("UPDATE Fornecimentos SET valoradjudicacao = 0, valororcamento = 0, "
                                                             "FORNECIMENTO = 'Cofragem metálica'"));
        return 0;
    }, QStringLiteral("frmControleForn"));
    duploClique(*w, cofragem, ColOrcamento);
    // The row index found before the edit is used again, so these checks also show that the
    // rebuilt row stayed in its place.
    EXPECT_EQ(w->MSFG->TextMatrix(cofragem, ColFornecimento), QStringLiteral("Cofragem metálica"));
    EXPECT_EQ(w->MSFG->TextMatrix(cofragem, ColAdjudicacao), QString());
    EXPECT_EQ(w->MSFG->TextMatrix(cofragem, ColGanho), QString());
    EXPECT_EQ(fundo(*w, cofragem, ColQualidade), SemCor);
    // With both values at 0 there is no base for a percentage, so a dash takes the place of "100€
    // (50%)".
    EXPECT_EQ(w->LabelVGN->text(), QStringLiteral("VGN=–"));
    // The rebuild must not bring the red back: the documents were found checked two steps earlier.
    EXPECT_EQ(cor(*w, cofragem, ColDebitos), 0);

    // Deleted in the editor: the sheet is read again. A client row is no supply to edit.
    scriptedHost().expectModal([&](QWidget &j) {
        db::Database::open(caminho()).execute(fixtureDoor(), QStringLiteral("DELETE FROM Fornecimentos"));
        j.setProperty("FornecimentoFoiEliminado", true);
        return 0;
    }, QStringLiteral("frmControleForn"));
    // A press with Ctrl held opens the editor on the current row, which the last double click left
    // on the supplier. The supplier still has a row after the supply is deleted, now with an empty
    // supply name.
    Q_EMIT w->MSFG->MouseDown(1, ui::vbCtrlMask, 0, 0);
    EXPECT_EQ(w->MSFG->TextMatrix(linhaDe(*w, Tipo::Fornecedor), ColFornecimento), QString());
    w->MSFG->select(linhaDe(*w, Tipo::Cliente), ColNome, linhaDe(*w, Tipo::Cliente), ColNome);
    // No dialog is queued for this press, since a client's row must not open the editor.
    Q_EMIT w->MSFG->MouseDown(1, ui::vbCtrlMask, 0, 0);
}

TEST_F(frmControle2Test, CommandsOfWindowsNotThereYetAreDisabledAndTheRestRefuseWhatTheyCannotDo)
{
    // The stored path climbs two folders up, out of the works folder, which is what the dashboard
    // command has to refuse later in this case.
    obra(QStringLiteral("OB1"), {{"linkproject", QStringLiteral("..\\..\\plano.mpp")}});
    fornecedor(10, QStringLiteral("Cofragens Lda"));
    fornecimento(10, 1, QStringLiteral("Cofragem"), 100.0, 200.0);
    fatura(10, 1, 50);
    frmControle2 *w = abre(QStringLiteral("OB1"));
    // The supply editor is part of the program: a new supply can be made.
    EXPECT_TRUE(w->NovoFornecimento->isEnabled());
    // These commands depend on windows or hooks that the case has not supplied yet. Besides being
    // disabled they must say why in the tip.
    for (CommandB *b : {w->ListaFornec, w->UserControl11, w->Acoes, w->Planosemanal, w->ComandoAtraso}) {
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_EQ(b->toolTip(), Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    }
    EXPECT_EQ(w->ComandoAtraso->Caption(), Linguagens2::Traduz(6167));
    EXPECT_TRUE(w->ValoresMensais->isEnabled());
    // The window is registered with the sheet already open, and the button must become enabled
    // without the sheet being opened again.
    registaFalsa(QStringLiteral("frmControleCompras"));
    FuncoesPublicas::DefineResumoAtraso([](const QString &) {});
    EXPECT_TRUE(w->UserControl11->isEnabled());

    // A plan stored outside the works folder opens no dashboard.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("plano.mpp"));
    w->UserControl11_Click();
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmControleCompras")), nullptr);

    // No works folder set.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("O caminho não é '2.fornecimentos'"));
    duploClique(*w, linhaDe(*w, Tipo::Fornecedor), ColFornecimento);
    EXPECT_TRUE(abertas.isEmpty());

    // A row that is neither a client's nor a supplier's does nothing.
    duploClique(*w, linhaDe(*w, Tipo::Equipamentos), ColFornecimento);
}

TEST_F(frmControle2Test, ClosingKeepsItsSizeAndClosesOnlyItsOwnDashboards)
{
    registaFalsa(QStringLiteral("frmControleCompras"));
    frmControle2 *a = abre(QStringLiteral("OB1"));
    frmControle2 *b = abre(QStringLiteral("OB2"));
    // A dashboard is opened from both sheets, so that closing one sheet has a foreign dashboard to
    // spare.
    a->UserControl11_Click();
    b->UserControl11_Click();
    const QList<ChildWindow *> paineis = WindowRegistry::loaded(QStringLiteral("frmControleCompras"));
    ASSERT_EQ(paineis.size(), 2);
    // Fixes which entry belongs to OB1, so that paineis[1] can be taken as OB2's below.
    EXPECT_EQ(paineis[0]->property("CODIGOOBRA").toString(), QStringLiteral("OB1"));

    int esc = ui::vbKeyEscape;
    Q_EMIT a->MSFG->KeyDown(esc, 0);
    QApplication::processEvents();
    // The lists are compared by address, without touching the windows. paineis[0] is not used
    // again, as it closes together with its sheet.
    EXPECT_EQ(WindowRegistry::loaded(QStringLiteral("frmControle2")), QList<ChildWindow *>{b});
    EXPECT_EQ(WindowRegistry::loaded(QStringLiteral("frmControleCompras")), QList<ChildWindow *>{paineis[1]});
    EXPECT_NE(definicao(QStringLiteral("Controle2H")), QStringLiteral("<none>"));
    EXPECT_NE(definicao(QStringLiteral("Controle2W")), QStringLiteral("<none>"));
}

TEST_F(frmControle2Test, ASheetThatCannotBeReadSaysWhyAndStaysEmpty)
{
    // The file is removed before the sheet is opened, so it is the load itself that fails. The
    // message is queued first because it appears while abre is still running.
    QFile::remove(caminho());
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("BREVANTIX.CCUSTOS"));
    frmControle2 *w = abre(QStringLiteral("OB1"));
    ASSERT_NE(w, nullptr);
    // One row is the heading alone: the sheet opens, but without data.
    EXPECT_EQ(w->MSFG->Rows(), 1);
    // The text has places to fill in, marked with %, so the comparison takes the part before the
    // first of them.
    EXPECT_TRUE(scriptedHost().asked().last().text.startsWith(Linguagens2::Traduz(6160).section(QLatin1Char('%'), 0, 0)));
    EXPECT_EQ(w->totalclientes(), 0);
}

TEST_F(frmControle2Test, AHeaderClickSortsOnThatColumn)
{
    for (qint64 n : {1, 2, 3})
        fornecedor(n, QStringLiteral("F%1").arg(n));
    // The debits are chosen so that numeric and text order differ. As numbers they run 50, 900,
    // 10000, which gives F3, F1, F2. Sorted as text, 10000 would come before 50 and F2 would lead.
    fatura(1, 1, 900);
    fatura(2, 2, 10000);
    fatura(3, 3, 50);
    frmControle2 *w = abre(QStringLiteral("OB1"));
    // The sheet is made wide enough for the debit heading to be in view, as the click is sent to
    // the position of that cell.
    w->resize(1200, 700);
    QApplication::processEvents();
    const QPoint ponto = w->MSFG->cellRect(0, ColDebitos).center() - w->MSFG->viewport()->geometry().topLeft();
    const QPointF global = w->MSFG->viewport()->mapToGlobal(QPointF(ponto));
    QMouseEvent prime(QEvent::MouseButtonPress, QPointF(ponto), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w->MSFG->viewport(), &prime);
    QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(ponto), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w->MSFG->viewport(), &solta);
    QStringList debitos;
    for (int r = 1; r < w->MSFG->Rows(); ++r)
        if (w->LinhaGrelha(r)->tipo == Tipo::Fornecedor)
            debitos << w->MSFG->TextMatrix(r, ColNome);
    EXPECT_EQ(debitos, (QStringList{"F3", "F1", "F2"}));
}

} // namespace frmcontrole2_test
