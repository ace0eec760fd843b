/*
 * Checks how the program's currency is settled, at start-up and through the frmMoeda dialog.
 * Results are read from globals such as TipoMoeda, DivisorMoeda and SimboloMoeda, which the
 * MoedaPrograma functions and the dialog's Ok_Click change. That state outlives a call, so a test
 * that depends on it sets it before building the dialog, which takes its opening state from it.
 * Amounts are stored in escudos, and a displayed figure is the stored amount divided by
 * DivisorMoeda.
 */
#include "app/FixtureApp.h"

#include "app/startup/frmMoeda.h"
#include "common/CommandB.h"
#include "firm/DefinicoesPrograma.h"
#include "firm/MoedaPrograma.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// The first three fields go into AplicaMoeda; the rest are the globals expected after it.
struct CasoMoeda
{
    const char *tipoCambio;
    const char *simboloSistema;
    int decimaisSistema;
    const char *tipo;
    // Escudos per unit of the currency shown: 1 for escudos, 200.482 for euros, 200.482 / 1.115
    // (about 179.8) for dollars.
    double divisor;
    const char *simbolo;
    int decimais;
    // True in the rows whose system sign is Kz, MTn, CFA or R$; those expect 2 decimals even where
    // the system gives 0.
    bool local;
};

} // namespace

class MoedaTest : public FixtureApp
{
};

TEST_F(MoedaTest, StartUpSetsTheCurrencyByTheChosenTypeThenByTheSystemCurrency)
{
    // The "£" rows show the stored type deciding alone, since that sign selects no currency: "2"
    // gives dollars, while "True" and "9" both end as "1", euros. The system's decimals still pass
    // through, as the row with 3 shows.
    const CasoMoeda casos[] = {
        {"1", "€", 2, "1", 200.482, " €", 2, false},
        // The system's currency wins the divisor, and its figures carry that currency's sign.
        {"0", "€", 2, "0", 200.482, " €", 2, false},
        {"0", "£", 0, "0", 1, " $", 0, false},
        // A system's "$" names no one currency: the chosen one stays, as the other windows show it.
        {"2", "$", 2, "2", 200.482 / 1.115, " $", 2, false},
        {"1", "$", 2, "1", 200.482, " €", 2, false},
        {"2", "£", 2, "2", 200.482 / 1.115, " $", 2, false},
        {"1", "Kz", 0, "1", 0.30376060606060606, " Kz", 2, true},
        {"1", "MTn", 0, "1", 2.41544578313253, " MTn", 2, true},
        {"0", "CFA", 0, "0", 0.3013407485344957, " CFA", 2, true},
        {"1", "R$", 2, "1", 32.97401315789474, " R$", 2, true},
        {"1", "£", 3, "1", 200.482, " €", 3, false},
        {"True", "£", 2, "1", 200.482, " €", 2, false},
        {"9", "£", 2, "1", 200.482, " €", 2, false},
    };
    for (const CasoMoeda &c : casos) {
        MoedaPrograma::AplicaMoeda(QString::fromUtf8(c.tipoCambio), QString::fromUtf8(c.simboloSistema),
                                   c.decimaisSistema);
        // The expectations do not stop the loop, so the label tells which row failed.
        const std::string caso = std::string(c.tipoCambio) + " / " + c.simboloSistema;
        EXPECT_EQ(TipoMoeda, QString::fromLatin1(c.tipo)) << caso;
        EXPECT_NEAR(DivisorMoeda, c.divisor, 1e-9) << caso;
        EXPECT_EQ(SimboloMoeda, QString::fromUtf8(c.simbolo)) << caso;
        EXPECT_EQ(DecimaisMoeda, c.decimais) << caso;
        EXPECT_EQ(MoedaLocal, c.local) << caso;
    }
}

TEST_F(MoedaTest, SystemCurrencyDecimalsComeFromTheRegionalCurrencyFormat)
{
    FuncoesPublicas::setRegionalSettings(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(MoedaPrograma::DecimaisMoedaSistema(), 2);
    FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Japanese, QLocale::Japan));
    EXPECT_EQ(MoedaPrograma::DecimaisMoedaSistema(), 0);

    // Portugal's currency is the euro, so the regional format and the default type agree on 2
    // decimals and 200.482.
    FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
    MoedaPrograma::DefineMoedaArranque();
    EXPECT_EQ(TipoMoeda, QStringLiteral("1")) << "no setting: euros";
    EXPECT_DOUBLE_EQ(DivisorMoeda, 200.482);
    EXPECT_EQ(SimboloMoeda, QStringLiteral(" €"));
    EXPECT_EQ(DecimaisMoeda, 2);
    EXPECT_FALSE(MoedaLocal);
}

TEST_F(MoedaTest, ConfirmingTheDialogSetsTheCurrencyOfTheChosenOptionAndStoresIt)
{
    struct Caso
    {
        int opcao;
        int decimais;
        const char *simbolo;
        double divisor;
        const char *tipo;
    };
    const Caso casos[] = {
        {1, 0, " $", 1, "0"},
        {2, 2, " €", 200.482, "1"},
        {3, 2, " $", 200.482 / 1.115, "2"},
    };
    for (const Caso &c : casos) {
        // Each round starts from euros with 3 decimals, a count that no row expects, so a
        // confirmation that changed nothing would fail.
        MoedaPrograma::AplicaMoeda(QStringLiteral("1"), QStringLiteral("£"), 3);
        frmMoeda dialogo;
        QRadioButton *opcoes[] = {dialogo.Option1, dialogo.Option2, dialogo.Option3};
        // Options count from 1 and the array from 0; the stored type is also one less than the
        // option, so option 3 stores "2".
        opcoes[c.opcao - 1]->setChecked(true);
        dialogo.Ok_Click();
        EXPECT_EQ(DecimaisMoeda, c.decimais) << c.opcao;
        EXPECT_EQ(SimboloMoeda, QString::fromUtf8(c.simbolo)) << c.opcao;
        EXPECT_NEAR(DivisorMoeda, c.divisor, 1e-12) << c.opcao;
        EXPECT_EQ(TipoMoeda, QString::fromLatin1(c.tipo)) << c.opcao;
        EXPECT_EQ(definicao(QStringLiteral("TipoCambio")), QString::fromLatin1(c.tipo)) << c.opcao;
        EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    }
    // A stored amount of 200.482 escudos reads 1 euro, 1.115 dollars, and 200 escudos.
    MoedaPrograma::AplicaOpcaoMoeda(2);
    EXPECT_NEAR(200.482 / DivisorMoeda, 1, 1e-12);
    MoedaPrograma::AplicaOpcaoMoeda(3);
    // 200.482 / (200.482 / 1.115) gives 1.115.
    EXPECT_NEAR(200.482 / DivisorMoeda, 1.115, 1e-12);
}

TEST_F(MoedaTest, DialogShowsTheStateInForceAndTheSystemCurrency)
{
    // The language is set before the texts are loaded, and both before the dialog is built,
    // because its captions are compared in English.
    IdiomaActual = 2;
    Linguagens2::CarregaTextos();
    MoedaPrograma::AplicaMoeda(QStringLiteral("0"), QStringLiteral("£"), 0);
    frmMoeda dialogo;
    EXPECT_EQ(dialogo.windowTitle(), Linguagens2::Traduz(112));
    EXPECT_EQ(dialogo.Ok->Caption(), QStringLiteral("Ok"));
    EXPECT_EQ(dialogo.Cancelar->Caption(), QStringLiteral("Cancel"));
    EXPECT_TRUE(dialogo.Option1->isChecked());
    EXPECT_EQ(dialogo.Combo1->count(), 4);
    // The list counts from 0 and languages from 1, so language 2 is entry 1.
    EXPECT_EQ(dialogo.Combo1->currentIndex(), 1);
    EXPECT_EQ(dialogo.Combo1->itemText(2), QStringLiteral("ES - Espagnol"));
    EXPECT_EQ(dialogo.Text1->text(), QStringLiteral("200,482"));
    EXPECT_TRUE(dialogo.Text1->isReadOnly());
    // The sign expected here is not the "£" handed to AplicaMoeda above.
    EXPECT_EQ(dialogo.Label4->text(), QStringLiteral("€"));
    EXPECT_EQ(dialogo.Label5->text(), QStringLiteral("(Windows system currency)"));
}

TEST_F(MoedaTest, APickedLanguageStaysAfterCancelWhileTheCurrencyDoesNot)
{
    MoedaPrograma::AplicaMoeda(QStringLiteral("1"), QStringLiteral("£"), 2);
    frmMoeda dialogo;
    dialogo.Combo1->setCurrentIndex(2);
    // The handler is called directly, and entry 2 becomes language 3 at once, before either button
    // is used.
    dialogo.Combo1_Click();
    // Confirming this option would give type "0" and divisor 1, so the values checked below show
    // that cancelling dropped it.
    dialogo.Option1->setChecked(true);
    dialogo.Cancelar_Click();

    EXPECT_EQ(IdiomaActual, 3);
    EXPECT_EQ(Linguagens2::Traduz(101), QStringLiteral("Archivo"));
    EXPECT_EQ(TipoMoeda, QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(DivisorMoeda, 200.482);
    EXPECT_EQ(definicao(QStringLiteral("TipoCambio")), QStringLiteral("<none>"));
    EXPECT_EQ(dialogo.result(), QDialog::Rejected);
}

TEST_F(MoedaTest, ALanguageOutsideTheListOpensTheDialogOnEnglish)
{
    // The list has four languages, so 7 matches no entry; building the dialog is enough to bring
    // IdiomaActual itself back to 2.
    IdiomaActual = 7;
    frmMoeda dialogo;
    EXPECT_EQ(dialogo.Combo1->currentIndex(), 1);
    EXPECT_EQ(IdiomaActual, 2);
}
