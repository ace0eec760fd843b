/*
 * Drives the editor window frmAutos against measurement files in a temporary fixture folder:
 * creating, opening, refusing, editing, filtering, inserting, removing and refreshing. A test
 * builds a FixtureFicheiroAutos, queues on the scripted host the dialogs and messages it expects,
 * and only then performs the action that raises them. Results are checked in the grid, in the file
 * read back through the fixture, and in globals such as CaminhoAutos, DbAutos and AutoActual,
 * which the window and the test share. Because DbAutos stays on the open file, several tests
 * destroy the window before they compare bytes or open another file.
 */
#include "reports/FixtureFicheiroAutos.h"
#include "support/Fixture.h"

#include "budget/quantities/FicheiroAutos.h"
#include "budget/list/ListaArtigosEsquema.h"
#include "common/CommandB.h"
#include "common/Linguagens2.h"
#include "platform/db/RowReader.h"
#include "platform/ui/ScriptedDialogHost.h"
#include "platform/ui/Twips.h"
#include "reports/FicheiroAutosMedicao.h"
#include "reports/GrelhaAutos.h"
#include "reports/frmAutos.h"
#include "reports/frmAutosFicheiro.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using ui::MsgAnswer;

// The choice dialog worked as a user would.
ui::ScriptedDialogHost::ModalDriver escolhe(bool criar)
{
    // The choice is captured by value because the driver runs later, when the modal opens, long
    // after escolhe has returned.
    return [criar](QWidget &janela) {
        // The cast to a reference throws if some other window opened as the modal, so the driver
        // cannot work the wrong dialog.
        auto &d = dynamic_cast<frmAutosFicheiro &>(janela);
        (criar ? d.Option1 : d.Option2)->setChecked(true);
        d.Ok_Click();
        return 0;
    };
}

// Covers the whole creation path: choice dialog, save dialog, file filled from the budget, notice,
// and the path recorded in the budget and in CaminhoAutos.
TEST(frmAutosTest, WorksModeCreatesTheFileFromTheBudgetAndRecordsItUnderTheNameTyped)
{
    // Typed name, then the name expected on disk. The extension is added only when absent and is
    // recognised in any case: "medicao" becomes "medicao.aut", while "Obra.AUT" stays as typed.
    const std::pair<QString, QString> casos[] = {{QStringLiteral("medicao"), QStringLiteral("medicao.aut")},
                                                 {QStringLiteral("medicao.aut"), QStringLiteral("medicao.aut")},
                                                 {QStringLiteral("Obra.AUT"), QStringLiteral("Obra.AUT")}};
    for (const auto &[escrito, esperado] : casos) {
        SCOPED_TRACE(escrito.toStdString());
        // A fresh fixture per name, so the check for exactly one recorded path is not met by the
        // file of the previous pass.
        FixtureFicheiroAutos x;
        ModoObras = true;
        // The three expectations must stand before show(), because the window asks them while it
        // loads, not in answer to a later call from the test.
        scriptedHost().expectModal(escolhe(true), QStringLiteral("frmAutosFicheiro"));
        scriptedHost().expectSaveFile(x.a0.f.pasta(escrito), QStringLiteral("Criar Ficheiro de Autos"));
        scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("versão 10"));
        frmAutos w;
        w.show();
        QCoreApplication::processEvents();
        const QString caminho = x.a0.f.pasta(esperado);
        ASSERT_TRUE(w.carregada());
        // The fixture's budget has 13 lines; the grid holds them below its heading rows, hence
        // PrimeiraLinha + 13.
        EXPECT_EQ(FixtureFicheiroAutos::linhas(caminho), 13);
        EXPECT_EQ(w.MSFG->Rows(), GrelhaAutos::PrimeiraLinha + 13);
        EXPECT_EQ(FixtureFicheiroAutos::registos(), std::vector<QString>{caminho});
        // Catches an extension added twice, such as "medicao.aut.aut".
        EXPECT_FALSE(QFileInfo::exists(caminho + QStringLiteral(".aut")));
        EXPECT_EQ(CaminhoAutos, caminho);
    }
}

// The notice of an older measurement file stands over the window as the user will work it: its
// grids and buttons already where the layout puts them, the headings written.
TEST(frmAutosTest, TheOpeningNoticeShowsOverAWindowLaidOut)
{
    // The geometry and heading are copied from inside the notice, while the load is still under
    // way, and compared with the final ones afterwards. Looking only after show() could not tell
    // whether the layout came before or after the message.
    FixtureFicheiroAutos x;
    const QString caminho = x.criaFicheiro();
    QRect grelhaAoAvisar;
    QString cabecalhoAoAvisar;
    frmAutos *janela = nullptr;
    scriptedHost().observeQuestions([&](const ui::ScriptedDialogHost::Question &q) {
        // Other questions are ignored, and so is one raised while the constructor runs, when the
        // pointer is still null.
        if (!q.text.contains(QStringLiteral("versão 10")) || !janela)
            return;
        grelhaAoAvisar = janela->MSFG->geometry();
        cabecalhoAoAvisar = janela->MSFG2->TextMatrix(1, GrelhaAutos::ColDescricao);
    });
    CaminhoAutos = caminho;
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("versão 10"));
    frmAutos w;
    // The observer captured this pointer by reference, so setting it here, before show(), is
    // enough for it to see the window.
    janela = &w;
    w.resize(1200, 800);
    w.show();
    QCoreApplication::processEvents();
    // The observer refers to locals of this test, so it is taken off the host before they go out
    // of scope.
    scriptedHost().observeQuestions({});
    EXPECT_TRUE(scriptedHost().drained());
    // A null rectangle here would mean that the observer did not meet the notice at all.
    EXPECT_FALSE(grelhaAoAvisar.isNull());
    EXPECT_EQ(grelhaAoAvisar, w.MSFG->geometry()) << "the notice comes once the grid is where it stays";
    EXPECT_FALSE(cabecalhoAoAvisar.isEmpty());
    EXPECT_EQ(cabecalhoAoAvisar, w.MSFG2->TextMatrix(1, GrelhaAutos::ColDescricao));
    scriptedHost().reset();
}

// A cancelled choice must leave the recorded path as it was and leave neither an open DbAutos nor
// a path in CaminhoAutos.
TEST(frmAutosTest, CancellingTheChoiceWritesNothingAndHoldsNoFile)
{
    // "Cancelar" and the close box alike.
    const ui::ScriptedDialogHost::ModalDriver cancelamentos[] = {
        [](QWidget &janela) {
            dynamic_cast<frmAutosFicheiro &>(janela).CommandB1_Click();
            return 0;
        },
        [](QWidget &janela) {
            // Closing the window reaches neither button handler, so the dialog's result must
            // already mean cancelled when nothing was chosen.
            janela.close();
            return 0;
        }};
    for (const auto &cancela : cancelamentos) {
        FixtureFicheiroAutos x;
        const QString anterior = x.criaFicheiro(QStringLiteral("anterior.aut"));
        // Opened and destroyed at once, so that a previously used file exists whose state could
        // linger in the globals.
        auto aberta = x.abre(anterior);
        aberta.reset();
        const QString movido = x.a0.f.pasta(QStringLiteral("movido.aut"));
        // The record now names a path other than the last one opened. A cancel that wrote
        // anterior.aut back would therefore show in the check below.
        FicheiroAutosMedicao::RegistaFicheiro(DbOrcamento, 0, movido);
        ModoObras = true;
        scriptedHost().expectModal(cancela, QStringLiteral("frmAutosFicheiro"));
        frmAutos w;
        w.show();
        EXPECT_FALSE(w.carregada());
        EXPECT_EQ(FixtureFicheiroAutos::registos(), std::vector<QString>{movido});
        EXPECT_FALSE(DbAutos.isOpen()) << "no window stays on the file opened before";
        EXPECT_TRUE(CaminhoAutos.isEmpty());
    }
}

// The window must end by itself after one message: not visible, deleted, its frame gone from the
// MDI area and no database opened.
TEST(frmAutosTest, WithNoMeasurementFileTheEditorSaysOnceWhereTheReportsAreKeptAndIsNeverTouchedAgain)
{
    // The hint leads to the reports kept in the budget, not to another file of the kind the
    // editor calls obsolete once opened.
    FixtureFicheiroAutos x;
    CaminhoAutos.clear();
    const QString comando = Linguagens2::Traduz(326) + QStringLiteral(" › ") + Linguagens2::Traduz(134);
    // Pins the two menu texts as joined, so a changed translation fails here rather than inside
    // the longer message.
    EXPECT_EQ(comando, QStringLiteral("Gestão de Obra › Autos de Medição"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6934).arg(comando));
    // Opened over a maximised window, as over the budget list.
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    area.addSubWindow(new QWidget)->showMaximized();
    WindowRegistry::setMdiArea(&area);
    // Allocated on the heap because WA_DeleteOnClose deletes it; the QPointer turns null at that
    // moment, which lets the test see the deletion.
    QPointer<ChildWindow> w = new frmAutos;
    w->setAttribute(Qt::WA_DeleteOnClose);
    // The frame shown after the window shows it again: the load runs once, its one message asked.
    WindowRegistry::show(w);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->isVisible());
    // Two passes are needed: a plain sendPostedEvents does not deliver deferred deletions outside
    // an event loop, so the second call asks for them by type.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w) << "the window closed itself with its frame";
    // What remains is the frame of the plain widget added above.
    EXPECT_EQ(area.subWindowList().size(), 1);
    EXPECT_FALSE(DbAutos.isOpen());
    // The area is a local variable, so the registry must let go of it before it is destroyed.
    WindowRegistry::setMdiArea(nullptr);
}

// Two refusals: an existing file of another kind, whose bytes must not change, and a missing name,
// which must be neither created nor recorded.
TEST(frmAutosTest, AFileThatIsNoMeasurementFileOrIsMissingIsRefusedUntouched)
{
    FixtureFicheiroAutos x;
    // The fixture's own file serves as the wrong kind of file; its content is kept for the
    // comparison once the window is gone.
    const QByteArray antes = x.a0.f.conteudo();
    CaminhoAutos = x.a0.f.caminho();
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5745).arg(QDir::toNativeSeparators(CaminhoAutos)));
    {
        // The inner scope destroys the window first, so anything written while closing would also
        // show in the byte comparison.
        frmAutos w;
        w.show();
        EXPECT_FALSE(w.carregada());
    }
    EXPECT_EQ(x.a0.f.conteudo(), antes);

    // The open dialog never creates: a name that is not there is said so.
    ModoObras = true;
    const QString falta = x.a0.f.pasta(QStringLiteral("falta.aut"));
    scriptedHost().expectModal(escolhe(false), QStringLiteral("frmAutosFicheiro"));
    scriptedHost().expectOpenFile(falta, QStringLiteral("Abrir Ficheiro de Autos"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1008));
    frmAutos w;
    w.show();
    EXPECT_FALSE(w.carregada());
    // Opening a database path can create an empty file, so absence on disk is checked as well as
    // the message.
    EXPECT_FALSE(QFileInfo::exists(falta));
    EXPECT_TRUE(FixtureFicheiroAutos::registos().empty());
}

// Opening a file without the Obs field adds it when the file can be written. A read-only file must
// open as it is, with edits refused.
TEST(frmAutosTest, AnOlderFileGainsItsNotesFieldAndAReadOnlyOneOpensWithoutIt)
{
    FixtureFicheiroAutos x;
    const QString caminho = x.criaFicheiro();
    {
        // This connection lives only in the inner block, so the file is closed before it is copied
        // and opened by the window.
        db::Database ficheiro = db::Database::open(caminho);
        db::TableDef antiga = *ficheiro.tableDef(QStringLiteral("Artigos"));
        // Rebuilds Artigos without its last field to imitate the older layout; the count of 109
        // confirms that exactly one went, and the checks on Obs below show which.
        antiga.fields.pop_back();
        ASSERT_EQ(antiga.fields.size(), 109u);
        ficheiro.rebuildTable(antiga);
    }
    const QString copia = x.a0.f.pasta(QStringLiteral("so-leitura.aut"));
    // Copied before the first open, since that open adds the field to the original and the copy
    // must still lack it.
    ASSERT_TRUE(QFile::copy(caminho, copia));
    QFile::setPermissions(copia, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);

    auto w = x.abre(caminho);
    ASSERT_TRUE(w->carregada());
    EXPECT_TRUE(DbAutos.hasField(QStringLiteral("Artigos"), QStringLiteral("Obs")));
    // Destroys the first window before another file is opened through the same DbAutos.
    w.reset();

    const QByteArray antes = FixtureFicheiroAutos::bytes(copia);
    w = x.abre(copia);
    ASSERT_TRUE(w->carregada());
    EXPECT_TRUE(w->soLeitura());
    EXPECT_FALSE(DbAutos.hasField(QStringLiteral("Artigos"), QStringLiteral("Obs")));
    // The edit must end in this message instead of a write; the bytes are compared after the
    // window has closed.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5746));
    FixtureFicheiroAutos::escreve(*w, FixtureFicheiroAutos::linhaDe(*w, 2), GrelhaAutos::ColAuto, QStringLiteral("4"));
    w.reset();
    EXPECT_EQ(FixtureFicheiroAutos::bytes(copia), antes);
    // Write permission comes back so that the read-only mark does not hinder removal of the folder
    // on platforms that refuse it.
    QFile::setPermissions(copia, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Edits go through the grid cells and are read back from the file, so both the shown text and the
// stored value are checked.
TEST(frmAutosTest, CommitsStoreOnlyTheEditedFieldAndRefuseWhatCannotBeComputed)
{
    FixtureFicheiroAutos x;
    const QString caminho = x.criaFicheiro();
    auto w = x.abre(caminho);
    const int r = FixtureFicheiroAutos::linhaDe(*w, 2);
    const db::Value preco = FixtureFicheiroAutos::campo(caminho, 2, QStringLiteral("PrecoUnitario"));

    // A quantity may be typed as an expression with a decimal comma: "2*3,5" is computed as 2 ×
    // 3.5, shown as "7" and stored as 7.0.
    FixtureFicheiroAutos::escreve(*w, r, GrelhaAutos::ColQuantidade, QStringLiteral("2*3,5"));
    EXPECT_EQ(w->MSFG->TextMatrix(r, GrelhaAutos::ColQuantidade), QStringLiteral("7"));
    EXPECT_EQ(FixtureFicheiroAutos::campo(caminho, 2, QStringLiteral("Quantidade")).toDouble(), 7.0);

    // The 3 goes in first so that the 0 has something to replace. A typed zero is stored as 0, not
    // as null, although its cell is shown blank.
    FixtureFicheiroAutos::escreve(*w, r, GrelhaAutos::ColAuto, QStringLiteral("3"));
    FixtureFicheiroAutos::escreve(*w, r, GrelhaAutos::ColAuto, QStringLiteral("0"));
    const db::Value zero = FixtureFicheiroAutos::campo(caminho, 2, QStringLiteral("Auto1"));
    EXPECT_FALSE(zero.isNull());
    EXPECT_EQ(zero.toDouble(), 0.0);
    EXPECT_TRUE(w->MSFG->TextMatrix(r, GrelhaAutos::ColAuto).isEmpty());

    // A report commit leaves the price as stored, to the last bit.
    const db::Value depois = FixtureFicheiroAutos::campo(caminho, 2, QStringLiteral("PrecoUnitario"));
    const double p0 = preco.toDouble(), p1 = depois.toDouble();
    EXPECT_EQ(std::memcmp(&p0, &p1, sizeof p0), 0);

    // Text that is no number is refused in both columns with a message quoting it. The percentage
    // commit is checked through Auto1, the report quantity that must remain 0.
    for (int c : {int(GrelhaAutos::ColQuantidade), int(GrelhaAutos::ColPercentagem)}) {
        scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("abc"));
        FixtureFicheiroAutos::escreve(*w, r, c, QStringLiteral("abc"));
    }
    EXPECT_EQ(FixtureFicheiroAutos::campo(caminho, 2, QStringLiteral("Quantidade")).toDouble(), 7.0);
    EXPECT_EQ(FixtureFicheiroAutos::campo(caminho, 2, QStringLiteral("Auto1")).toDouble(), 0.0);
}

// With nothing measured, the filter leaves the three chapter rows and hides the articles, while
// the totals still count the whole file.
TEST(frmAutosTest, TheFilterShowsChaptersOnlyWhenNothingWasMeasuredAndTheTotalsStayWholeFile)
{
    FixtureFicheiroAutos x;
    auto w = x.abre(x.criaFicheiro());
    const double total = w->property("PrecoTotal").toDouble();
    ASSERT_GT(total, 0);
    w->Check1->setChecked(true);
    EXPECT_EQ(w->MSFG->Rows(), GrelhaAutos::PrimeiraLinha + 3);
    // Bold marks the chapter rows, so no article row may be among those left.
    for (int r = GrelhaAutos::PrimeiraLinha; r < w->MSFG->Rows(); ++r)
        EXPECT_TRUE(w->linha(r)->bold);
    for (QLabel *l : {w->Label1, w->Label6, w->Label8})
        EXPECT_TRUE(l->text().isEmpty());
    EXPECT_EQ(w->property("PrecoTotal").toDouble(), total);
    // Nothing is billed yet, so the balance equals the full total.
    EXPECT_EQ(w->property("SaldoAuto").toDouble(), total);
}

TEST(frmAutosTest, InsertingShiftsTheWholeFileUnderTheFilterAndAFailureChangesNothing)
{
    FixtureFicheiroAutos x;
    const QString caminho = x.criaFicheiro();
    // One measured line, so the filter has an article to show and the grid row no longer matches
    // the line's Ordem.
    FixtureFicheiroAutos::altera(caminho, QStringLiteral("UPDATE Artigos SET Auto1 = 1 WHERE Ordem = 3"));
    auto w = x.abre(caminho);
    w->Check1->setChecked(true);
    const int r = FixtureFicheiroAutos::linhaDe(*w, 3);
    ASSERT_EQ(r, GrelhaAutos::PrimeiraLinha + 1) << "the first chapter, then the measured line";
    // The insertion point comes from the selected row, which has to be translated to its Ordem in
    // the file.
    w->MSFG->select(r, GrelhaAutos::ColDescricao, r, GrelhaAutos::ColDescricao);
    w->InserirArtigo_Click();
    auto ordens = [&] {
        std::vector<qint64> v;
        // Read by ID, the new record comes last and carries the Ordem of the selected line. The
        // old 3 to 13 become 4 to 14, including lines the filter hides, which gives 1, 2, 4 … 14,
        // 3.
        db::RowReader rs(DbAutos, QStringLiteral("SELECT Ordem FROM Artigos ORDER BY ID"));
        while (rs.next())
            v.push_back(rs.toLong(0));
        return v;
    };
    EXPECT_EQ(ordens(), (std::vector<qint64>{1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 3}));

    // The trigger makes the INSERT fail, so any shift of the other lines already done for it must
    // be undone as well.
    DbAutos.executeScript(fixtureDoor(), QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON Artigos BEGIN SELECT RAISE(ABORT, 'x'); END;"));
    const auto antes = ordens();
    scriptedHost().expectMessage(MsgAnswer::Ok, MsgOperacaoFalhou);
    w->InserirArtigo_Click();
    EXPECT_EQ(ordens(), antes);
    EXPECT_TRUE(w->carregada());
}

TEST(frmAutosTest, RemovingALineWithReportQuantitiesAsksFirst)
{
    FixtureFicheiroAutos x;
    const QString caminho = x.criaFicheiro();
    // Without a price, the 3 in report 2 is worth nothing. The question must therefore depend on
    // the quantity, not on an amount.
    FixtureFicheiroAutos::altera(caminho, QStringLiteral("UPDATE Artigos SET PrecoUnitario = NULL, Auto2 = 3 WHERE Ordem = 9"));
    auto w = x.abre(caminho);
    const int r = FixtureFicheiroAutos::linhaDe(*w, 9);
    w->MSFG->select(r, GrelhaAutos::ColDescricao, r, GrelhaAutos::ColDescricao);
    // Cancel keeps all 13 lines; the same question answered with Ok removes one, leaving 12 in the
    // file and in the grid.
    scriptedHost().expectMessage(MsgAnswer::Cancel, Linguagens2::Traduz(5706));
    w->Remover_Click();
    EXPECT_EQ(FixtureFicheiroAutos::linhas(caminho), 13);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5706));
    w->Remover_Click();
    EXPECT_EQ(FixtureFicheiroAutos::linhas(caminho), 12);
    EXPECT_EQ(w->MSFG->Rows(), GrelhaAutos::PrimeiraLinha + 12);
}

TEST(frmAutosTest, AnEmptyFileShowsTheHeadingsOnlyAndTheLoadButtonInTheMiddle)
{
    FixtureFicheiroAutos x;
    const QString caminho = x.a0.f.pasta(QStringLiteral("vazio.aut"));
    // Creates the tables with no lines, so loading must cope with an empty Artigos and give totals
    // of zero.
    BasesDeDados::CriarFicheiroAutos(caminho);
    auto w = x.abre(caminho);
    ASSERT_TRUE(w->carregada());
    w->resize(1200, 800);
    EXPECT_EQ(w->MSFG->Rows(), GrelhaAutos::PrimeiraLinha);
    EXPECT_EQ(w->property("PrecoTotal").toDouble(), 0.0);
    EXPECT_EQ(w->property("PrecoAuto").toDouble(), 0.0);
    EXPECT_TRUE(w->CarregarDados->isVisible());
    const QRect grelha = w->MSFG->geometry(), botao = w->CarregarDados->geometry();
    // Two pixels of tolerance absorb the rounding when odd widths and heights are halved.
    EXPECT_LE(std::abs(grelha.center().x() - botao.center().x()), 2);
    EXPECT_LE(std::abs(grelha.center().y() - botao.center().y()), 2);

    // Filling from the budget brings the 13 lines into the same window and takes the button away,
    // as the grid is no longer empty.
    w->CarregarDados_Click();
    EXPECT_EQ(w->MSFG->Rows(), GrelhaAutos::PrimeiraLinha + 13);
    EXPECT_FALSE(w->CarregarDados->isVisible());
}

TEST(frmAutosTest, AReportChosenForTheEditorShowsAtTheNextRefresh)
{
    FixtureFicheiroAutos x;
    const QString caminho = x.criaFicheiro();
    // Report 3 holds only 0.5, yet it counts: UltimoAuto becomes 3, the highest report with a
    // quantity, while the window opens on report 1.
    FixtureFicheiroAutos::altera(caminho, QStringLiteral("UPDATE Artigos SET Auto1 = 1, Auto2 = 2, Auto3 = 0.5 WHERE Ordem = 2"));
    auto w = x.abre(caminho);
    EXPECT_EQ(UltimoAuto, 3);
    EXPECT_EQ(AutoActual, 1);
    // Changing the global alone is not enough; Actualizar makes the window adopt it in the column,
    // the heading and AutoMostrado.
    AutoActual = 2;
    w->Actualizar();
    const int r = FixtureFicheiroAutos::linhaDe(*w, 2);
    EXPECT_EQ(w->MSFG->TextMatrix(r, GrelhaAutos::ColAuto), QStringLiteral("2"));
    EXPECT_EQ(w->MSFG2->TextMatrix(0, GrelhaAutos::ColAuto), Linguagens2::Traduz(4115) + QStringLiteral("2"));
    EXPECT_EQ(w->property("AutoMostrado").toInt(), 2);
    // A window in front makes its report the application's again.
    AutoActual = 5;
    // The window writes back the report it shows, 2, over the 5 set from outside.
    w->PublicaAuto();
    EXPECT_EQ(AutoActual, 2);
}

TEST(frmAutosTest, HiddenColumnsKeepTheirHeadingsAndAResizeShortensTheBudgetCaptionUntilTheNextLoad)
{
    FixtureFicheiroAutos x;
    auto w = x.abre(x.criaFicheiro());
    using namespace GrelhaAutos;
    const QString saldo = Linguagens2::Traduz(4114);
    // The first text is read from the heading grid MSFG2 and the second from the same cell of
    // MSFG; the two may differ for one column.
    const struct
    {
        int coluna;
        QString cabecalho, oculto;
    } casos[] = {{ColTotal, QStringLiteral("P. Artigo"), QStringLiteral("P. Unitário")},
                 {ColBold, QStringLiteral("Bold"), QStringLiteral("Bold")},
                 {ColCapitulo, QStringLiteral("Capitulo"), QStringLiteral("Capitulo")},
                 {ColSaldoEsteAuto, QStringLiteral("Saldo Este Auto"), saldo},
                 {ColPercentagemSaldo, QStringLiteral("%\nSaldo"), saldo},
                 {ColObs, QStringLiteral("tem obs"), QStringLiteral("tem obs")}};
    for (const auto &c : casos) {
        EXPECT_EQ(w->MSFG2->TextMatrix(1, c.coluna), c.cabecalho) << c.coluna;
        EXPECT_EQ(w->MSFG->TextMatrix(1, c.coluna), c.oculto) << c.coluna;
    }

    const QString longo = Linguagens2::Traduz(215);
    ASSERT_EQ(longo, QStringLiteral("Total do Orçamento:"));
    // Two different sizes guarantee at least one real size change, whatever size the window had
    // before.
    w->resize(1100, 700);
    w->resize(1200, 800);
    EXPECT_EQ(w->Label2->text(), QStringLiteral("Total Orçamento:"));
    // The refresh writes the caption again in full, so the shortened text lasts only until then.
    w->Actualizar();
    EXPECT_EQ(w->Label2->text(), longo);
}

} // namespace
