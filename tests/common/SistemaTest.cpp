/*
 * Checks the program's desktop helpers: dialog filters, file picking, waiting for a folder,
 * printers, toolbar colours and window icons. No real dialog is answered by hand: each test queues
 * its answers on scriptedHost() before the call that asks, and asked() then tells how many
 * questions were put. The palette of toolbars and the window icon belong to the whole application,
 * so the tests that change them put them back for those that run after.
 */
#include "common/FuncoesPublicasSistema.h"
#include "common/Linguagens2.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMainWindow>
#include <QPixmap>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

TEST(SistemaFicheiros, FilterPairsBecomeDialogEntriesWithAllFilesLast)
{
    // Both "|" and ";" part a label from its pattern. A label that already shows its pattern, as
    // "Ficheiro pdf (*.pdf)", does not get it twice, while "Orçamentos" followed by "*.bvx"
    // becomes "Orçamentos (*.bvx)". The bar that ends the third text adds no empty entry.
    const struct { const char *dado; const char *filtro; } casos[] = {
        {"Ficheiro pdf (*.pdf)|*.pdf", "Ficheiro pdf (*.pdf);;All Files (*)"},
        {"Ficheiro de Autos (*.aut);*.aut", "Ficheiro de Autos (*.aut);;All Files (*)"},
        {"Orçamentos|*.bvx|Bases de dados|*.bdd|", "Orçamentos (*.bvx);;Bases de dados (*.bdd);;All Files (*)"},
        {"", "All Files (*)"},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(Modulo_BrowseforFIle::FiltroDialogo(QString::fromUtf8(caso.dado)), QString::fromUtf8(caso.filtro))
            << caso.dado;
}

TEST(SistemaFicheiros, ProcurarFicheiroGivesThePathOrEmptyOnCancel)
{
    // std::nullopt is the user cancelling, which reaches the caller as an empty path.
    scriptedHost().expectOpenFile(std::nullopt, QStringLiteral("/obras"));
    EXPECT_EQ(Modulo_BrowseforFIle::ProcurarFicheiro(false, QStringLiteral("/obras"), QStringLiteral("Autos|*.aut"),
                                                     QStringLiteral("Abrir")),
              QString());
    scriptedHost().expectSaveFile(QStringLiteral("/obras/mapa.pdf"));
    EXPECT_EQ(Modulo_BrowseforFIle::ProcurarFicheiro(true, QStringLiteral("/obras"), QStringLiteral("Pdf|*.pdf"),
                                                     QStringLiteral("Gravar")),
              QStringLiteral("/obras/mapa.pdf"));
}

TEST(SistemaPasta, ReachableFileAsksNothing)
{
    TempDir dir;
    QFile f(dir.path(QStringLiteral("stk01.dbf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(FuncoesPublicas::VerificaAcessoPasta(f.fileName()));
    EXPECT_TRUE(scriptedHost().asked().isEmpty());
}

TEST(SistemaPasta, NoGivesUpAtOnceAndYesWaitsForTheFileToComeBack)
{
    TempDir dir;
    const QString ficheiro = dir.path(QStringLiteral("stk01.dbf"));
    Linguagens2::CarregaTextos();
    scriptedHost().expectMessage(ui::MsgAnswer::No, QStringLiteral("Não foi possível aceder à pasta "));
    EXPECT_FALSE(FuncoesPublicas::VerificaAcessoPasta(ficheiro));

    scriptedHost().expectMessage(ui::MsgAnswer::Yes, QStringLiteral("O servidor poderá não estar disponível."));
    // The file comes back through a timer on this same thread, so the call below returns true only
    // if its wait lets the event loop run; a wait that blocked would never see the file.
    QTimer::singleShot(300, [&] {
        QFile f(ficheiro);
        f.open(QIODevice::WriteOnly);
    });
    EXPECT_TRUE(FuncoesPublicas::VerificaAcessoPasta(ficheiro));
    // One question for each call: after Yes the wait goes on without asking again.
    EXPECT_EQ(scriptedHost().asked().size(), 2);
}

TEST(SistemaImpressora, UnknownPrinterIsRefused)
{
    EXPECT_FALSE(Impressora::DefineCampoImpressora(QStringLiteral("Impressora inexistente"), Impressora::DM_PAPERSIZE, 9));
}

TEST(SistemaJanelas, ComboListRowsAndToolbarBackground)
{
    QComboBox combo;
    FuncoesPublicas::AjustaAlturaListaCombo(&combo, 40);
    EXPECT_EQ(combo.maxVisibleItems(), 40);

    QMainWindow janela;
    auto *barra = janela.addToolBar(QStringLiteral("Principal"));
    // Taken before painting, which changes the palette for the whole QToolBar class and not just
    // for this bar.
    const QPalette antes = QApplication::palette(barra);
    FuncoesPublicas::PintaFundoBarra(&janela, QBrush(Qt::white), 1);
    EXPECT_EQ(barra->palette().color(QPalette::Window), QColor(Qt::white));
    QToolBar outra;
    outra.ensurePolished();
    EXPECT_EQ(QApplication::palette("QToolBar").color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(outra.palette().color(QPalette::Window), QColor(Qt::white)) << "every toolbar of the program";
    QApplication::setPalette(antes, "QToolBar");
}

TEST(SistemaJanelas, WindowAndItsOwnerTakeTheProgramsIcon)
{
    QPixmap imagem(16, 16);
    imagem.fill(Qt::red);
    const QIcon icone(imagem);
    QApplication::setWindowIcon(icone);
    QWidget dono;
    QWidget filha(&dono, Qt::Dialog);
    ModuleIcon::DefineIconeJanela(&filha, QStringLiteral("AAA"), true);
    // Copies of one QIcon share its cache key, so equal keys mean the same icon and not merely a
    // similar picture.
    EXPECT_EQ(filha.windowIcon().cacheKey(), icone.cacheKey());
    EXPECT_EQ(dono.windowIcon().cacheKey(), icone.cacheKey());
    QApplication::setWindowIcon(QIcon());
}
