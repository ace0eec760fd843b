/*
 * Exercises frmLetra, which shows the general font, takes a new one from the font dialog and puts
 * it in shared fields and stored settings. The fixture sets known field values and installs a
 * callback that counts interface rebuilds, while scriptedHost answers the font dialog. The tests
 * then compare fields, labels and settings: a choice changes all three, whereas a restore stores
 * settings and leaves FonteGeral alone.
 */
#include "common/CommandB.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/frmLetra.h"
#include "platform/settings/Settings.h"
#include "support/TestSupport.h"

#include <QLabel>

#include <gtest/gtest.h>

// The font dialog over the shared font fields, put back as they were after each test.
class FonteTest : public ::testing::Test
{
protected:
    // The sizes 9 and 8 differ from the 8 and 7 that a restore stores, so a written default can be
    // told from an untouched value.
    void SetUp() override
    {
        Linguagens2::CarregaTextos();
        FonteGeral = QStringLiteral("Kalinga");
        TamanhoFonteGeral = 9;
        TamanhoFontePequena = 8;
        frmLetra::setReconstroiInterface([this] { ++reconstrucoes; });
    }
    void TearDown() override
    {
        // The callback captures this fixture, so it is replaced before the fixture is destroyed
        // and its pointer dangles.
        frmLetra::setReconstroiInterface({});
        // Settings outlive a test, and the cancel test relies on finding these keys empty.
        for (const char *chave : {"TamanhoLetraGeral", "TamanhoLetraPequena", "FonteImpressaoGeral"})
            settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QString::fromLatin1(chave));
        FonteGeral = fonte;
        TamanhoFonteGeral = tamanho;
        TamanhoFontePequena = pequena;
    }
    static QString definicao(const char *chave)
    {
        return settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QString::fromLatin1(chave));
    }
    static QFont letra(const QString &familia, double pontos)
    {
        QFont f(familia);
        f.setPointSizeF(pontos);
        return f;
    }

    // Initialised when the fixture is built, before SetUp overwrites the fields, so TearDown can
    // put the earlier values back.
    const QString fonte = FonteGeral;
    const int tamanho = TamanhoFonteGeral;
    const double pequena = TamanhoFontePequena;
    int reconstrucoes = 0;
};

TEST_F(FonteTest, ShowsTheCurrentFontAndStoresTheChosenOneUpTo12Points)
{
    frmLetra janela;
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Fonte"));
    EXPECT_EQ(janela.Label2->text(), QStringLiteral("Kalinga"));
    EXPECT_EQ(janela.Label3->text(), QStringLiteral("9"));

    // Sizes stop at 12, so 14 is stored as 12, and halves go to the even neighbour: 10.5 gives 10
    // and 11.5 gives 12.
    const struct { double escolhido; int guardado; } casos[] = {{14, 12}, {10, 10}, {10.5, 10}, {11.5, 12}, {6, 6}};
    for (const auto &caso : casos) {
        scriptedHost().expectFont(letra(QStringLiteral("Verdana"), caso.escolhido), QStringLiteral("Kalinga"));
        janela.UserControl11_Click();
        EXPECT_EQ(TamanhoFonteGeral, caso.guardado) << caso.escolhido;
        EXPECT_EQ(janela.Label3->text(), QString::number(caso.guardado));
        EXPECT_EQ(definicao("TamanhoLetraGeral"), QString::number(caso.guardado));
    }
    EXPECT_EQ(FonteGeral, QStringLiteral("Verdana"));
    EXPECT_EQ(janela.Label2->text(), QStringLiteral("Verdana"));
    EXPECT_EQ(definicao("FonteImpressaoGeral"), QStringLiteral("Verdana"));
    EXPECT_EQ(definicao("TamanhoLetraPequena"), QStringLiteral("8"));
    EXPECT_EQ(reconstrucoes, 0) << "the interface is rebuilt only on leaving";
}

TEST_F(FonteTest, CancelInTheFontDialogChangesNothing)
{
    frmLetra janela;
    scriptedHost().expectFont(std::nullopt);
    janela.UserControl11_Click();
    EXPECT_EQ(FonteGeral, QStringLiteral("Kalinga"));
    EXPECT_EQ(TamanhoFonteGeral, 9);
    EXPECT_EQ(janela.Label3->text(), QStringLiteral("9"));
    EXPECT_TRUE(definicao("TamanhoLetraGeral").isEmpty());
    EXPECT_TRUE(definicao("FonteImpressaoGeral").isEmpty());
}

TEST_F(FonteTest, RestoreStoresTheDefaultsAndRebuildsTheInterface)
{
    auto *janela = new frmLetra;
    // The window deletes itself on closing, so it has to live on the heap.
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->show();
    QPointer<frmLetra> guarda(janela);
    janela->UserControl12_Click();
    EXPECT_EQ(definicao("TamanhoLetraGeral"), QStringLiteral("8"));
    EXPECT_EQ(definicao("TamanhoLetraPequena"), QStringLiteral("7"));
    EXPECT_EQ(definicao("FonteImpressaoGeral"), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(FonteGeral, QStringLiteral("Kalinga")) << "the fields change when the main window starts again";
    EXPECT_EQ(reconstrucoes, 1);
    // Closing only posts the deletion. No event loop runs here, so it is flushed by hand before
    // the QPointer is expected to be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guarda.isNull());
}

TEST_F(FonteTest, LeavingWithoutAChangeStillRebuildsTheInterface)
{
    frmLetra janela;
    janela.show();
    janela.Ok_Click();
    EXPECT_EQ(reconstrucoes, 1);
    EXPECT_FALSE(janela.isVisible());
}
