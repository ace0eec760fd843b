/*
 * Checks the assistant that leads the user through numbered steps. The current step is the global
 * PassoTutorial; the assistant's two choices change it, and so do the PassosTutorial calls made as
 * other windows open and close. The tests put the step somewhere, act, and compare the new step
 * and the labels with the message for it. Whether the tutorial is on is kept in TutorialActivo and
 * written to the settings on closing.
 */
#include "budget/exemplo/OrcamentoExemplo.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/PassosTutorial.h"
#include "common/WindowRegistry.h"
#include "firm/DefinicoesPrograma.h"
#include "help/JanelasAjuda.h"
#include "help/Tutorial.h"
#include "platform/settings/Settings.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

class TutorialTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        IdiomaActual = 1;
        Linguagens2::CarregaTextos();
        registerHelpWindows(QStringLiteral("1.0.0"));
        PassoTutorial = 1;
        TutorialActivo = true;
        // Not the name of an example budget, so the first message appears in its plain form unless
        // a test sets another path.
        CaminhoOrcamento = QStringLiteral("/obras/Moradia.bvx");
    }

    void TearDown() override
    {
        for (ChildWindow *w : WindowRegistry::loaded())
            delete w;
        WindowRegistry::clear();
        TutorialActivo = false;
        PassoTutorial = 0;
        CaminhoOrcamento.clear();
    }

    // Opens the assistant at the current step, so a test sets PassoTutorial and CaminhoOrcamento
    // before calling it.
    Tutorial *abre()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // a closed assistant is gone
        auto *janela = qobject_cast<Tutorial *>(WindowRegistry::open(QStringLiteral("Tutorial")));
        EXPECT_NE(janela, nullptr);
        return janela;
    }
};


TEST_F(TutorialTest, EveryChoiceLeadsWhereTheTableSays)
{
    struct Caso
    {
        int passo;
        int primeira;
        int segunda;
    };
    // Step, then where the first and the second choice lead. From 10 the first goes on to 1000 and
    // the second back to 9. Equal numbers, as for 11, 111 and 121, mean that neither choice leaves
    // the step.
    const Caso casos[] = {{1, 2, 3},       {2, 2, 1},     {3, 3, 1},         {4, 5, 4},         {5, 6, 5},
                          {6, 2, 6},       {7, 8, 1},     {8, 9, 8},         {9, 10, 9},        {10, 1000, 9},
                          {1000, 1001, 10}, {1001, 1001, 1000}, {11, 11, 11}, {111, 111, 111}, {121, 121, 121}};
    Tutorial *janela = abre();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.passo);
        // Only the global is set and no message is loaded, so the click has to go by PassoTutorial
        // and not by what the window last showed.
        PassoTutorial = caso.passo;
        janela->Escolha1_Click();
        EXPECT_EQ(PassoTutorial, caso.primeira);
        EXPECT_EQ(janela->Titulo->text(), janela->Mensagem(caso.primeira).Titulo);
        // Set again because the first click has moved it: from 4 that one goes to 5, while the
        // second must stay at 4.
        PassoTutorial = caso.passo;
        janela->Escolha2_Click();
        EXPECT_EQ(PassoTutorial, caso.segunda);
        EXPECT_EQ(janela->Texto->text(), janela->Mensagem(caso.segunda).Texto);
    }
    // Message 9 has its fixed choice in the text table; message 5 names the user's data folder.
    EXPECT_EQ(janela->Mensagem(9).Escolha1, QStringLiteral("Continuar para 'Preços Diretos'"));
    // The folder is shown with the separators of the platform, so the expected path is converted
    // the same way.
    EXPECT_TRUE(janela->Mensagem(5).Texto.contains(QDir::toNativeSeparators(DefinicoesPrograma::PastaDados())));
    EXPECT_FALSE(janela->Mensagem(5).Texto.contains(QStringLiteral("& _")));
}

// Runs one walk through the steps three times; the numbers must come out the same with no
// assistant, a hidden one and a visible one.
TEST_F(TutorialTest, TheWindowsMoveTheStepWhetherTheTutorialIsClosedHiddenOrShown)
{
    for (const char *estado : {"closed", "hidden", "shown"}) {
        SCOPED_TRACE(estado);
        // Stays null in the closed case, where the label checks are skipped and only the step is
        // followed.
        Tutorial *janela = nullptr;
        if (QByteArray(estado) != "closed") {
            janela = abre();
            // A hidden assistant still exists, and its labels have to keep up with the step.
            janela->setVisible(QByteArray(estado) == "shown");
        }
        // The same call serves for opening and closing, and the current step decides which is
        // meant: FormArtgActvRec turns 7 into 11 here and 13 into 7 at the end. FormInserirRec
        // goes 11, 111, 12 and FormInserirActv 12, 121, 13.
        PassoTutorial = 7;
        PassosTutorial::FormArtgActvRec(); // the editor opens
        EXPECT_EQ(PassoTutorial, 11);
        PassosTutorial::FormInserirRec(); // the resource picker opens
        EXPECT_EQ(PassoTutorial, 111);
        // Shows message 112 without making it the current step. If it did, the closing call below
        // would not start from 111.
        PassosTutorial::CarregaMensagem(112); // a resource type is picked
        EXPECT_EQ(PassoTutorial, 111);
        if (janela) {
            EXPECT_EQ(janela->Titulo->text(), Linguagens2::Traduz(5071));
        }
        PassosTutorial::FormInserirRec(); // the picker closes
        EXPECT_EQ(PassoTutorial, 12);
        PassosTutorial::FormInserirActv();
        EXPECT_EQ(PassoTutorial, 121);
        PassosTutorial::FormInserirActv();
        EXPECT_EQ(PassoTutorial, 13);
        if (janela) {
            EXPECT_EQ(janela->Texto->text(), janela->Mensagem(13).Texto);
        }
        PassosTutorial::FormArtgActvRec(); // the editor closes
        EXPECT_EQ(PassoTutorial, 7);
        PassosTutorial::FormNovoOrcamento();
        EXPECT_EQ(PassoTutorial, 3);
        // Only the main window makes the assistant visible.
        if (janela)
            EXPECT_EQ(janela->isVisible(), QByteArray(estado) == "shown");
        else
            EXPECT_EQ(WindowRegistry::find(QStringLiteral("Tutorial")), nullptr);
        // Deleting a null pointer does nothing, so the closed case needs no check.
        delete janela;
    }
}

TEST_F(TutorialTest, TheExampleBudgetIsKnownByItsNameInEveryLanguage)
{
    // With the example open, the first message is three texts joined by line breaks; with another
    // budget it is text 5001 alone.
    const QString exemplo = Linguagens2::Traduz(5001) + QStringLiteral("\r\n") + Linguagens2::Traduz(5002)
                            + QStringLiteral("\r\n") + Linguagens2::Traduz(5003);
    for (int idioma = 1; idioma <= 4; ++idioma) {
        const QString nome = Exemplo::NomeOrcamentoExemplo(idioma);
        // The name has to be found after either kind of separator and in capitals. The language in
        // force stays 1 throughout, so the names of the other languages must be known too.
        for (const QString &caminho : QStringList{QStringLiteral("/home/u/dados/") + nome, QStringLiteral("C:\\Dados\\") + nome.toUpper()}) {
            CaminhoOrcamento = caminho;
            Tutorial *janela = abre();
            EXPECT_EQ(janela->Texto->text(), exemplo) << caminho.toStdString();
            delete janela;
        }
    }
    // The whole file name has to match: a name that merely begins like the example's is an
    // ordinary budget.
    CaminhoOrcamento = QStringLiteral("/obras/") + Exemplo::NomeOrcamentoExemplo(1) + QStringLiteral(".bak");
    Tutorial *janela = abre();
    EXPECT_EQ(janela->Texto->text(), Linguagens2::Traduz(5001));
    delete janela;

    // Each language's assistant names the example budget the program made in that language.
    for (int idioma = 1; idioma <= 4; ++idioma) {
        SCOPED_TRACE(idioma);
        IdiomaActual = float(idioma);
        const QString nome = Exemplo::NomeOrcamentoExemplo(idioma);
        CaminhoOrcamento = QStringLiteral("/home/u/dados/") + nome;
        janela = abre();
        // chopped(4) takes the last four characters off the file name, and the quotes around the
        // rest keep a longer name from matching.
        EXPECT_TRUE(janela->Texto->text().contains(QLatin1Char('\'') + nome.chopped(4) + QLatin1Char('\'')))
            << janela->Texto->text().toStdString();
        delete janela;
    }
    // TearDown does not touch the language, so it is put back here for tests outside this fixture.
    IdiomaActual = 1;
}

TEST_F(TutorialTest, TickingDoNotShowAgainTurnsTheTutorialOffOnClosing)
{
    Tutorial *janela = abre();
    janela->Check1->setChecked(true);
    // Announced before closing, because the message comes up inside Fechar_Click.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("O tutorial foi desligado"));
    janela->Fechar_Click();
    EXPECT_FALSE(TutorialActivo);
    // The setting is stored as the words True and False, not as 1 and 0.
    EXPECT_EQ(settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("MostraTutorial")),
              QStringLiteral("False"));

    // Closed without the tick, it stays on for the next start.
    TutorialActivo = true;
    // The second closing happens in the middle of the steps, and the tutorial must still stay on.
    PassoTutorial = 11;
    janela = abre();
    janela->Fechar_Click();
    EXPECT_TRUE(TutorialActivo);
    EXPECT_EQ(settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("MostraTutorial")),
              QStringLiteral("True"));
}

} // namespace
