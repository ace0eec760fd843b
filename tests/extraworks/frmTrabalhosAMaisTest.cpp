/*
 * Drives the register of extra-works proposals as a user would, through its commands, keys and
 * mouse presses, and checks both the grid and the database behind it. Proposals are usually made
 * directly in the database before the window is built, so that the window finds them when it
 * loads. Questions, messages and folder choosers are answered by a scripted host in the order they
 * were queued, and folders that would be opened are caught by a URL handler. Where a command must
 * change nothing, the budget's contents are compared before and after.
 */
#include "budget/FixtureOrcamento.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "extraworks/JanelasTrabalhos.h"
#include "extraworks/Propostas.h"
#include "extraworks/frmTrabalhosAMais.h"
#include "platform/db/Database.h"
#include "platform/ui/FlexGrid.h"
#include "printing/JanelasImpressao.h"
#include "printing/RegistoRelatorios.h"
#include "printing/frmImprimir.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QUrl>

#include <gtest/gtest.h>

// Stands for the file manager: records the folders it was asked to show.
class PastasAbertas final : public QObject
{
    Q_OBJECT

public:
    QStringList pastas;

public Q_SLOTS:
    // The URL handler calls this slot by its name as text, so a rename here has to be made in
    // SetUp too; the compiler would not notice.
    void abre(const QUrl &url) { pastas << url.toLocalFile(); }
};

namespace {

using ui::MsgAnswer;
using Col = frmTrabalhosAMais::Coluna;

// Shared state is put back around each test: the lock flag, the URL handler and the window
// registry are global and would otherwise carry over to the next one. Windows built as locals are
// gone before TearDown, while those made through the registry are deleted there, with the budget
// in f still alive.
class frmTrabalhosAMaisTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OrcamentoBloqueado = false;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &abertas, "abre");
    }

    void TearDown() override
    {
        // The handler points at abertas, which is destroyed with the fixture, so it has to be
        // taken off before then.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        for (ChildWindow *w : WindowRegistry::loaded())
            delete w;
        WindowRegistry::clear();
        OrcamentoBloqueado = false;
    }

    qint64 conta(const QString &sql, const db::Params &p = {})
    {
        return DbOrcamento.scalar(sql, p).toLong();
    }

    QString nome(qint64 id)
    {
        // Reads the database and not the grid, so a name that only changed on screen does not
        // pass.
        return DbOrcamento.scalar(QStringLiteral("SELECT Nome FROM TrabalhosAMais WHERE ID = ?"), {id}).toText();
    }

    // Two proposals, "A" (Ref a1) and "B" (Ref b1), listed in that order.
    std::pair<qint64, qint64> duas()
    {
        // Tests call this before a window exists to make the table, so it is made here.
        Propostas::CriaTabela();
        const qint64 a = Propostas::Cria();
        const qint64 b = Propostas::Cria();
        Propostas::Renomeia({a}, Propostas::Campo::Nome, QStringLiteral("A"));
        Propostas::Renomeia({a}, Propostas::Campo::Ref, QStringLiteral("a1"));
        Propostas::Renomeia({b}, Propostas::Campo::Nome, QStringLiteral("B"));
        Propostas::Renomeia({b}, Propostas::Campo::Ref, QStringLiteral("b1"));
        return {a, b};
    }

    // A left press and release at a point of a cell, dx pixels right of its centre.
    void clica(ui::FlexGrid &g, int linha, int coluna, int dx = 0)
    {
        // Cell rectangles are in the grid's coordinates, but the events go to its viewport, so the
        // viewport's origin is taken off.
        const QPoint ponto = g.cellRect(linha, coluna).center() + QPoint(dx, 0) - g.viewport()->geometry().topLeft();
        const QPointF global = g.viewport()->mapToGlobal(QPointF(ponto));
        QMouseEvent prime(QEvent::MouseButtonPress, QPointF(ponto), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(g.viewport(), &prime);
        QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(ponto), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(g.viewport(), &solta);
        QApplication::processEvents();
    }

    void tecla(QWidget *alvo, Qt::Key k)
    {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(alvo, &e);
        // One event may post another, so several rounds are run to let an editor open or close
        // before the test looks at it.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    // Whether a mark cell shows the mark's picture.
    static bool mostra(const frmTrabalhosAMais &w, int linha, int coluna, Propostas::Marca marca)
    {
        // Cache keys tell whether both are the same shared picture, not merely alike. The null
        // check is needed because null pixmaps share the key 0 and would match each other.
        const QPixmap &imagem = w.MSFG->cellPicture(linha, coluna);
        return !imagem.isNull() && imagem.cacheKey() == w.ImagemMarca(marca).cacheKey();
    }

    FixtureOrcamento f;
    PastasAbertas abertas;
};

// Nothing in the test makes the tables again, so finding them afterwards shows that opening the
// window did. The window is created through the registry and left for TearDown to delete.
TEST_F(frmTrabalhosAMaisTest, OpeningMakesTheTablesAndTheMenuOpensTheRegisterByName)
{
    // A budget of an older version, without the register or the extra-works tables.
    for (const char *t : {"TrabalhosAMais", "TMArtigos", "TMArtgActividades", "TMArtgRecursos"})
        DbOrcamento.dropTable(QString::fromLatin1(t));
    registerExtraWorksWindows();
    EXPECT_EQ(WindowRegistry::kind(QStringLiteral("frmTrabalhosAMais")), QStringLiteral("GO"));
    ChildWindow *janela = WindowRegistry::create(QStringLiteral("frmTrabalhosAMais"));
    ASSERT_TRUE(janela);
    auto *w = qobject_cast<frmTrabalhosAMais *>(janela);
    ASSERT_TRUE(w);
    EXPECT_TRUE(Propostas::TabelaExiste());
    EXPECT_TRUE(DbOrcamento.hasTable(QStringLiteral("TMArtgRecursos")));
    EXPECT_EQ(w->MSFG->Rows(), 1);
    EXPECT_TRUE(w->Inserir->isEnabled());
    EXPECT_EQ(w->MSFG->TextMatrix(0, Col::ColRef), QStringLiteral("Ref."));
    EXPECT_EQ(w->MSFG->TextMatrix(0, Col::ColOrcamento), Linguagens2::Traduz(118));
}

TEST_F(frmTrabalhosAMaisTest, AnEmptyRegisterSaysHowToStartUntilAProposalIsMade)
{
    frmTrabalhosAMais w;
    w.resize(700, 400);
    // The notice can only count as visible once the window that holds it is shown.
    w.show();
    auto *aviso = w.MSFG->viewport()->findChild<QLabel *>(QStringLiteral("AvisoGrelhaVazia"));
    ASSERT_TRUE(aviso);
    EXPECT_TRUE(aviso->isVisible());
    EXPECT_EQ(aviso->text(), Linguagens2::Traduz(6931).arg(Linguagens2::Traduz(364)));
    // The new proposal adds one row to the header, and the notice has to go without a reload.
    w.Inserir_Click();
    EXPECT_EQ(w.MSFG->Rows(), 2);
    EXPECT_FALSE(aviso->isVisible());
}

TEST_F(frmTrabalhosAMaisTest, ALockedBudgetWithoutTheTableOpensEmptyAndSaysSoOnce)
{
    // A budget of an older version, made before the register.
    DbOrcamento.dropTable(QStringLiteral("TrabalhosAMais"));
    // The table is dropped while the budget can still be written; only then is it reopened locked,
    // and the contents to compare are taken after that.
    f.reabre(true);
    const QByteArray antes = f.conteudo();
    // Queued before the window is built, since the constructor already gives the message. The
    // later Actualizar has nothing queued and so must not repeat it.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    frmTrabalhosAMais w;
    EXPECT_EQ(w.MSFG->Rows(), 1);
    for (QWidget *b : {static_cast<QWidget *>(w.Inserir), static_cast<QWidget *>(w.CopiarMC),
                       static_cast<QWidget *>(w.Remover)})
        EXPECT_FALSE(b->isEnabled());
    w.Actualizar();
    EXPECT_FALSE(Propostas::TabelaExiste());
    EXPECT_EQ(f.conteudo(), antes);
    f.reabre(false);
}

TEST_F(frmTrabalhosAMaisTest, ALockedBudgetRefusesEveryCommandAndKeepsItsBytes)
{
    duas();
    f.reabre(true);
    const QByteArray antes = f.conteudo();
    frmTrabalhosAMais w;
    ASSERT_EQ(w.MSFG->Rows(), 3);
    const QString bloqueado = Linguagens2::Traduz(506);
    scriptedHost().expectMessage(MsgAnswer::Ok, bloqueado);
    w.Inserir_Click();
    scriptedHost().expectMessage(MsgAnswer::Ok, bloqueado);
    w.CopiarMC_Click();
    // Removing asks first, naming the row by reference and name, and only after a yes meets the
    // lock; the two answers must be queued in that order.
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("'a1 - A'"));
    scriptedHost().expectMessage(MsgAnswer::Ok, bloqueado);
    w.Remover_Click();
    // A pasted reference is a rename.
    w.MSFG->select(1, Col::ColRef, 1, Col::ColRef);
    w.Copiar();
    w.MSFG->select(2, Col::ColRef, 2, Col::ColRef);
    scriptedHost().expectMessage(MsgAnswer::Ok, bloqueado);
    w.colar();
    EXPECT_EQ(w.MSFG->TextMatrix(2, Col::ColRef), QStringLiteral("b1"));
    EXPECT_EQ(w.MSFG->Rows(), 3);
    EXPECT_EQ(f.conteudo(), antes);
    f.reabre(false);
}

TEST_F(frmTrabalhosAMaisTest, NewProposalsAreAppendedAndTheCursorGoesToTheirName)
{
    // The register starts empty, so three insertions give rows 1 to 3 under the header, and the
    // cursor ends on the last.
    frmTrabalhosAMais w;
    for (int i = 0; i < 3; ++i)
        w.Inserir_Click();
    ASSERT_EQ(w.MSFG->Rows(), 4);
    EXPECT_EQ(w.MSFG->TextMatrix(1, Col::ColNome), QStringLiteral("novo TM"));
    EXPECT_EQ(w.MSFG->TextMatrix(3, Col::ColNome), QStringLiteral("novo TM (3)"));
    EXPECT_EQ(w.MSFG->Row(), 3);
    EXPECT_EQ(w.MSFG->Col(), int(Col::ColNome));
    // Lines but not awarded: the clock; no folder, no reports: crosses.
    EXPECT_TRUE(mostra(w, 3, Col::ColOrcamento, Propostas::Marca::Relogio));
    EXPECT_TRUE(mostra(w, 3, Col::ColPasta, Propostas::Marca::Cruz));
    EXPECT_TRUE(mostra(w, 3, Col::ColAutos, Propostas::Marca::Cruz));
    // The mark is a picture only; its cell holds no text.
    EXPECT_TRUE(w.MSFG->TextMatrix(3, Col::ColOrcamento).isEmpty());
}

TEST_F(frmTrabalhosAMaisTest, MarksAreDrawnAsPicturesInTheirOwnColours)
{
    const auto [a, b] = duas();
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE TrabalhosAMais SET Pasta = '' WHERE ID = ?"), {a});
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE TrabalhosAMais SET Adjudicado = 1 WHERE ID = ?"), {b});
    // The background colours are globals. They are made white before the window is built, so that
    // the drawn colours can be told apart, and put back as soon as the picture is taken.
    const int fundo[] = {CorFundoR, CorFundoG, CorFundoB};
    CorFundoR = CorFundoG = CorFundoB = 255;
    frmTrabalhosAMais w;
    w.resize(900, 400);
    w.show();
    QApplication::processEvents();
    const QImage imagem = w.MSFG->grab().toImage();
    CorFundoR = fundo[0];
    CorFundoG = fundo[1];
    CorFundoB = fundo[2];
    // How many pixels of a cell come near a colour.
    const auto tinta = [&](int linha, int coluna, int cor) {
        // The cell is trimmed at its edges to leave out the grid lines, and cut to the picture so
        // that pixelColor is never asked for a point outside it.
        const QRect celula = w.MSFG->cellRect(linha, coluna).adjusted(1, 1, -2, -2).intersected(imagem.rect());
        int n = 0;
        for (int x = celula.left(); x <= celula.right(); ++x)
            for (int y = celula.top(); y <= celula.bottom(); ++y) {
                const QColor c = imagem.pixelColor(x, y);
                // A pixel counts when its differences in red, green and blue add up to less than
                // 30: 10 + 10 + 9 counts, 10 + 10 + 10 does not. The comparison adds 0 or 1 to n.
                n += std::abs(c.red() - redOf(cor)) + std::abs(c.green() - greenOf(cor)) + std::abs(c.blue() - blueOf(cor)) < 30;
            }
        return n;
    };
    // These two colours differ by 106 + 20 + 28 = 154, so no pixel can count as near both.
    const int relogio = RGB(190, 150, 25);
    const int visto = RGB(84, 130, 53);
    EXPECT_TRUE(mostra(w, 1, Col::ColPasta, Propostas::Marca::Visto)); // an empty folder text is still set
    EXPECT_GT(tinta(1, Col::ColPasta, visto), 5);
    EXPECT_GT(tinta(1, Col::ColOrcamento, relogio), 5);
    EXPECT_EQ(tinta(1, Col::ColOrcamento, visto), 0);
    EXPECT_GT(tinta(2, Col::ColOrcamento, visto), 5);
    // The cross in the grid's text colour.
    EXPECT_GT(tinta(2, Col::ColAutos, w.MSFG->ForeColor()), 5);
    // Neither count can be negative, so a sum of 0 means that both colours are absent.
    EXPECT_EQ(tinta(2, Col::ColAutos, relogio) + tinta(2, Col::ColAutos, visto), 0);
    // Loading again shows the same pictures, not new copies of them.
    const qint64 antes = w.MSFG->cellPicture(2, Col::ColOrcamento).cacheKey();
    w.Actualizar();
    EXPECT_EQ(w.MSFG->cellPicture(2, Col::ColOrcamento).cacheKey(), antes);
}

TEST_F(frmTrabalhosAMaisTest, ANameTypedOverTwoRowsRenamesBothAndEscWritesNothing)
{
    const auto [a, b] = duas();
    frmTrabalhosAMais w;
    w.show();
    QApplication::setActiveWindow(&w);
    // Selected from the lower row upwards, so the rename must also cope with a range whose start
    // lies below its end.
    w.MSFG->select(2, Col::ColNome, 1, Col::ColNome);
    w.MSFG->setFocus();
    tecla(w.MSFG, Qt::Key_F2);
    // The editor box has to be open before text is put in it; otherwise Return would prove
    // nothing.
    ASSERT_TRUE(w.TXT->isVisibleTo(&w));
    w.TXT->setText(QStringLiteral("Muro de suporte"));
    w.TXT->setFocus();
    tecla(w.TXT, Qt::Key_Return);
    EXPECT_EQ(nome(a), QStringLiteral("Muro de suporte"));
    EXPECT_EQ(nome(b), QStringLiteral("Muro de suporte"));
    // The flags are not written back from the cells.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TrabalhosAMais WHERE Adjudicado = 0 AND Arquivado = 0")), 2);

    // Taken after the first rename, so that only a write made by the cancelled edit could make a
    // difference.
    const QByteArray antes = f.conteudo();
    w.MSFG->select(1, Col::ColNome, 1, Col::ColNome);
    w.MSFG->setFocus();
    tecla(w.MSFG, Qt::Key_F2);
    ASSERT_TRUE(w.TXT->isVisibleTo(&w));
    w.TXT->setText(QStringLiteral("outro"));
    w.TXT->setFocus();
    tecla(w.TXT, Qt::Key_Escape);
    EXPECT_EQ(f.conteudo(), antes);
}

TEST_F(frmTrabalhosAMaisTest, WithTheHeaderRowCurrentTheRowCommandsDoNothing)
{
    duas();
    frmTrabalhosAMais w;
    const QByteArray antes = f.conteudo();
    // Row 0 is the header and has no proposal behind it, so each command has to stop before it
    // asks, writes or opens anything.
    w.MSFG->select(0, Col::ColNome, 0, Col::ColNome);
    // The scripted host fails the test on any question.
    w.CopiarMC_Click();
    w.Remover_Click();
    w.AbrirPastaTrabalho(false);
    w.RedefinirPasta();
    w.Copiar();
    w.MSFG->select(0, Col::ColRef, 0, Col::ColRef);
    w.colar();
    w.AbreMarca(Col::ColOrcamento);
    w.AbreMarca(Col::ColAutos);
    EXPECT_EQ(f.conteudo(), antes);
    EXPECT_TRUE(abertas.pastas.isEmpty());
}

TEST_F(frmTrabalhosAMaisTest, CopiesAreNamedAfterTheirSourceAndBecomeCurrent)
{
    duas();
    frmTrabalhosAMais w;
    w.MSFG->select(1, Col::ColNome, 1, Col::ColNome);
    w.CopiarMC_Click();
    ASSERT_EQ(w.MSFG->Rows(), 4);
    EXPECT_EQ(w.MSFG->TextMatrix(3, Col::ColNome), QStringLiteral("A (cópia)"));
    EXPECT_EQ(w.MSFG->Row(), 3);
    EXPECT_EQ(w.MSFG->Col(), int(Col::ColNome));
    // The first copy is now the current row, so this copies the copy, which is why the suffix
    // appears twice.
    w.CopiarMC_Click();
    EXPECT_EQ(w.MSFG->TextMatrix(4, Col::ColNome), QStringLiteral("A (cópia) (cópia)"));
    // Each proposal has 40 lines. Two proposals and two copies make 160, so the copies brought
    // their lines along.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TMArtigos")), 40 * 4);
}

TEST_F(frmTrabalhosAMaisTest, AFailedCopySaysSoAndAddsNoRow)
{
    const auto [a, b] = duas();
    // Only a proposal newer than b is hit, and its first line is let through before the second one
    // aborts. The copy therefore fails half-way, with something already written to undo. The id is
    // put in as text because a trigger cannot hold bound parameters.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON TMArtigos WHEN NEW.TMID > %1 AND "
                                       "(SELECT COUNT(*) FROM TMArtigos WHERE TMID = NEW.TMID) >= 1 "
                                       "BEGIN SELECT RAISE(ABORT, 'falha'); END")
                            .arg(b));
    frmTrabalhosAMais w;
    w.MSFG->select(1, Col::ColNome, 1, Col::ColNome);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5900));
    w.CopiarMC_Click();
    EXPECT_EQ(w.MSFG->Rows(), 3);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TrabalhosAMais")), 2);
    // Still the 2 x 40 lines of the two sources: the one line that got in before the failure is
    // gone too.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TMArtigos")), 80);
}

TEST_F(frmTrabalhosAMaisTest, ReportsAskForAnAwardedProposalAndAnAvailableWindow)
{
    const auto [a, b] = duas();
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE TrabalhosAMais SET Adjudicado = 1 WHERE ID = ?"), {b});
    frmTrabalhosAMais w;
    // Row 1 is not awarded and gets only that message, so the award is checked before the window
    // is looked for. Row 2 passes the check and then finds that no window is registered under the
    // name.
    w.MSFG->select(1, Col::ColNome, 1, Col::ColNome);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(635));
    w.AbreMarca(Col::ColAutos);
    w.MSFG->select(2, Col::ColNome, 2, Col::ColNome);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    w.AbreMarca(Col::ColAutos);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    w.AbreMarca(Col::ColOrcamento);
    EXPECT_TRUE(WindowRegistry::loaded(QStringLiteral("frmAutos2")).isEmpty());
    EXPECT_TRUE(WindowRegistry::loaded(QStringLiteral("frmArtigosTM")).isEmpty());
}

TEST_F(frmTrabalhosAMaisTest, EachPressOnTheArticlesMarkOpensAnotherArticleList)
{
    const auto [a, b] = duas();
    // A plain ChildWindow is enough in place of the real list, since the values handed over are
    // read back as Qt properties. The New policy is what lets two of them be open at once.
    WindowRegistry::registerWindow(QStringLiteral("frmArtigosTM"), QStringLiteral("GO"), WindowRegistry::Policy::New,
                                   [] { return new ChildWindow(QStringLiteral("frmArtigosTM")); });
    frmTrabalhosAMais w;
    // Off the mark's centre a press opens nothing.
    const int metade = w.MSFG->cellRect(2, Col::ColOrcamento).width() / 2;
    clica(*w.MSFG, 2, Col::ColOrcamento, -metade + 2);
    EXPECT_TRUE(WindowRegistry::loaded(QStringLiteral("frmArtigosTM")).isEmpty());
    clica(*w.MSFG, 2, Col::ColOrcamento);
    clica(*w.MSFG, 2, Col::ColOrcamento);
    const auto listas = WindowRegistry::loaded(QStringLiteral("frmArtigosTM"));
    // An ASSERT, because both entries are indexed below.
    ASSERT_EQ(listas.size(), 2);
    EXPECT_NE(listas[0], listas[1]);
    for (ChildWindow *l : listas) {
        EXPECT_EQ(l->property("TMId").toLongLong(), b);
        EXPECT_EQ(l->property("TMref").toString(), QStringLiteral("b1"));
        EXPECT_EQ(l->property("TMNome").toString(), QStringLiteral("B"));
    }
}

TEST_F(frmTrabalhosAMaisTest, AFolderThatIsNotOneIsNeverOpenedAndTheChooserDecides)
{
    const auto [a, b] = duas();
    QFile ficheiro(f.pasta(QStringLiteral("nota.txt")));
    ASSERT_TRUE(ficheiro.open(QIODevice::WriteOnly));
    ficheiro.close();
    const QString programa = f.pasta(QStringLiteral("instala.sh"));
    QFile(programa).open(QIODevice::WriteOnly);
    const QString escolhida = f.pasta(QString());
    // Each case pairs the stored path with the chooser's answer, where nullopt means that it was
    // cancelled. The first two paths are files that exist and the third does not exist. The case
    // with a folder chosen has to stay last, because the steps after the loop rely on that folder
    // being stored.
    const struct
    {
        QString guardada;
        std::optional<QString> escolha;
    } casos[] = {
        {ficheiro.fileName(), std::nullopt},
        {programa, std::nullopt},
        {f.pasta(QStringLiteral("movida")), escolhida},
    };
    frmTrabalhosAMais w;
    for (const auto &c : casos) {
        abertas.pastas.clear();
        Propostas::GuardaPasta(a, c.guardada);
        // The path was written behind the window's back, so the grid is loaded again before the
        // mark is used.
        w.Actualizar();
        w.MSFG->select(1, Col::ColNome, 1, Col::ColNome);
        // The message naming the bad path comes first and the chooser after it.
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(381) + QStringLiteral("\r\n") + c.guardada);
        scriptedHost().expectFolder(c.escolha, Linguagens2::Traduz(432));
        w.AbreMarca(Col::ColPasta);
        // A cancelled chooser keeps the stored path and opens nothing; a chosen folder replaces it
        // and is opened at once.
        EXPECT_EQ(Propostas::Pasta(a).toText(), c.escolha.value_or(c.guardada));
        EXPECT_EQ(abertas.pastas, c.escolha ? QStringList{*c.escolha} : QStringList{});
    }
    // A folder that exists is opened at once.
    abertas.pastas.clear();
    // Nothing is queued here, so a message or a chooser would fail the test.
    w.AbreMarca(Col::ColPasta);
    EXPECT_EQ(abertas.pastas.size(), 1);
    // The chosen folder shows at once as the tick.
    EXPECT_TRUE(mostra(w, 1, Col::ColPasta, Propostas::Marca::Visto));
}

TEST_F(frmTrabalhosAMaisTest, PrintHandsTheRegisterToThePrintDialogWhichPrintsNothingForIt)
{
    duas();
    frmTrabalhosAMais w;
    // No print window is registered yet, so the same call first has to end in a message and leave
    // no dialog behind.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    w.Imprimir();
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmImprimir")), nullptr);

    registerPrintingWindows();
    // Taken before the dialog opens, so the comparison covers both handing the register over and
    // pressing Ok.
    const QByteArray antes = f.conteudo();
    w.Imprimir();
    auto *d = qobject_cast<frmImprimir *>(WindowRegistry::find(QStringLiteral("frmImprimir")));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->TipoImpressao(), QStringLiteral("Trabalhos a Mais"));
    EXPECT_TRUE(d->isVisible());
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5537));
    d->Ok_Click();
    EXPECT_EQ(f.conteudo(), antes);
    // TearDown clears the windows but not this registry of reports, so the test empties it itself.
    RegistoRelatorios::Limpa();
}

} // namespace

#include "frmTrabalhosAMaisTest.moc"
