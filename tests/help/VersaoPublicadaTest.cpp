/*
 * Checks how the published version number is read and compared with the installed one, in the
 * update window and at start-up. The fixture puts a transport in place of the network: it notes
 * the address and hands back the member resposta at once, so a test fills that member before
 * showing the window or running the start-up check. The clock is fixed, which makes the counting
 * of days repeatable. The address, the day of the last check and the AvisaAutos flag travel
 * through the settings.
 */
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "help/JanelasAjuda.h"
#include "help/VersaoPublicada.h"
#include "help/frmActualizarVersao.h"
#include "platform/settings/Settings.h"

#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

// A deleted key reads as empty, which the tests use to see that nothing was stored.
QString versaoDefinicao(const QString &chave)
{
    return settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), chave);
}

void versaoGrava(const QString &chave, const QString &valor)
{
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), chave, valor);
}

// The status is 200 for Ok and 0 for any other outcome, HttpError included, so those cases rest on
// the outcome and not on the status.
net::HttpResponse versaoResposta(net::HttpResponse::Outcome outcome, const QByteArray &corpo = {})
{
    net::HttpResponse r;
    r.outcome = outcome;
    r.httpStatus = outcome == net::HttpResponse::Outcome::Ok ? 200 : 0;
    r.body = corpo;
    return r;
}

// Answers every request at once with the given answer, and counts the requests.
class VersaoPublicadaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        IdiomaActual = 1;
        Linguagens2::CarregaTextos();
        versaoGrava(QStringLiteral("EnderecoActualizacoes"), QStringLiteral("https://updates.example.org/brevantix/"));
        settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("AvisaAutos"));
        // Without a stored day the next start-up check counts as the first one.
        settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("Ultimaactualizacao"));
        // The answer is given before the request call returns, so tests can look at the result
        // right after show() without waiting. The parameter resposta hides the member of that
        // name, hence this->resposta.
        VersaoPublicada::DefineTransporte([this](const QUrl &url, QObject *, auto resposta) {
            pedidos << url;
            resposta(this->resposta);
        });
        Relogio::DefineAgora(QDateTime(QDate(2024, 5, 10), QTime(9, 0)));
    }

    void TearDown() override
    {
        // The transport keeps a pointer to this fixture, so it has to be taken out before the
        // fixture is destroyed.
        VersaoPublicada::DefineTransporte({});
        // Removes the fixed time, which would otherwise hold for later tests as well.
        Relogio::DefineAgora(std::nullopt);
        for (ChildWindow *w : WindowRegistry::loaded())
            delete w;
        WindowRegistry::clear();
        versaoGrava(QStringLiteral("EnderecoActualizacoes"), QString());
    }

    // The answer for the next request; it stays in force until a test changes it.
    net::HttpResponse resposta;
    QList<QUrl> pedidos;
};


TEST(VersaoPublicada, ReadsOnlyThreeWholeNumbersWithBlanksAround)
{
    // The line end is dropped along with the blank, as a published text file may well end in one.
    EXPECT_EQ(VersaoPublicada::Le(QStringLiteral(" 3.2.16\r\n"))->Texto(), QStringLiteral("3.2.16"));
    // Refused are a wrong count of parts, an empty part, a sign, a blank inside and text after the
    // number. The last one has ten digits and is refused although 1234567890 would still fit in a
    // 32-bit int.
    for (const char *mau : {"", "abc", "3.2", "3.2.1.0", "3..1", "3.2.x", "-1.0.0", "3 .2.1", "1.0.0 beta", "1234567890.0.0"})
        EXPECT_FALSE(VersaoPublicada::Le(QString::fromLatin1(mau))) << mau;
}

// Creates a window for each case with its own installed version and answer, and reads the verdict
// from the labels after show().
TEST_F(VersaoPublicadaTest, TheWindowTellsNewerUpToDateOrCouldNotCheck)
{
    struct Caso
    {
        const char *instalada;
        net::HttpResponse::Outcome outcome;
        QByteArray corpo;
        // A part of the verdict, looked for inside the label, so a case can give as much of the
        // sentence as it needs.
        const char *veredicto;
        // Empty when no version could be read; the label then ends after its colon.
        const char *disponivel;
    };
    using O = net::HttpResponse::Outcome;
    const QByteArray longo(300, '1');
    // Parts are compared as numbers from the left: 3.10.0 is newer than 3.9.0 although it sorts
    // first as text, and 3.1.99 is older than 3.2.15 because the second part decides. In the last
    // case the body is a valid, newer version, but the failed outcome keeps it from being used.
    const Caso casos[] = {
        {"3.2.15", O::Ok, "3.2.16", "não está atualizada. (versão 3.2.15)", "3.2.16"},
        {"3.2.15", O::Ok, "3.3.0\n", "não está atualizada", "3.3.0"},
        {"3.2.15", O::Ok, "4.0.0", "não está atualizada", "4.0.0"},
        {"3.2.15", O::Ok, "3.2.15", "A versão que possui está atualizada.", "3.2.15"},
        {"3.2.15", O::Ok, "3.1.99", "A versão que possui está atualizada.", "3.1.99"},
        {"3.2.15", O::Ok, "2.9.99", "A versão que possui está atualizada.", "2.9.99"},
        {"3.9.0", O::Ok, "3.10.0", "não está atualizada", "3.10.0"},
        {"9.5.3", O::Ok, "10.0.0", "não está atualizada", "10.0.0"},
        {"3.2.15", O::Ok, "", "Não foi possível verificar", ""},
        {"3.2.15", O::Ok, "abc", "Não foi possível verificar", ""},
        {"3.2.15", O::Ok, longo, "Não foi possível verificar", ""},
        {"3.2.15", O::TooLarge, {}, "Não foi possível verificar", ""},
        {"3.2.15", O::Timeout, {}, "Não foi possível verificar", ""},
        {"3.2.15", O::HttpError, "3.9.9", "Não foi possível verificar", ""},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.corpo.left(20).toStdString() + " against " + caso.instalada);
        // Otherwise the flag set by one case would still be there in the next.
        settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("AvisaAutos"));
        resposta = versaoResposta(caso.outcome, caso.corpo);
        // The installed version is passed in by registering, so this has to come before the window
        // is created.
        registerHelpWindows(QString::fromLatin1(caso.instalada));
        auto *janela = qobject_cast<frmActualizarVersao *>(WindowRegistry::create(QStringLiteral("frmActualizarVersao")));
        ASSERT_NE(janela, nullptr);
        janela->show();
        EXPECT_TRUE(janela->lblAction->text().contains(QString::fromUtf8(caso.veredicto)))
            << janela->lblAction->text().toStdString();
        EXPECT_EQ(janela->Label2->text(), QStringLiteral("Versão disponível: ") + QString::fromLatin1(caso.disponivel));
        EXPECT_EQ(janela->Label1->text(), QStringLiteral("Versão atual: ") + QString::fromLatin1(caso.instalada));
        // The flag is expected just for the move from 9 to 10. Other updates, even 3.2.15 to
        // 4.0.0, must leave it unset.
        const bool nove = QByteArray(caso.instalada).startsWith("9.") && caso.corpo.startsWith("10.");
        EXPECT_EQ(versaoDefinicao(QStringLiteral("AvisaAutos")), nove ? QStringLiteral("1") : QString());
        delete janela;
    }
    // first() must not be called on an empty list, so the test stops here if nothing was asked.
    ASSERT_FALSE(pedidos.isEmpty());
    EXPECT_EQ(pedidos.first(), QUrl(QStringLiteral("https://updates.example.org/brevantix/newVersion.txt")));
}

TEST_F(VersaoPublicadaTest, WithoutAnHttpsAddressNothingIsAskedAndTheWindowSaysWhy)
{
    for (const char *endereco : {"", "http://updates.example.org", "ftp://updates.example.org"}) {
        // Replaces the https address stored by SetUp. With an empty one or another scheme,
        // Endereco gives back nothing.
        versaoGrava(QStringLiteral("EnderecoActualizacoes"), QString::fromLatin1(endereco));
        EXPECT_TRUE(VersaoPublicada::Endereco().isEmpty()) << endereco;
        registerHelpWindows(QStringLiteral("3.2.15"));
        auto *janela = qobject_cast<frmActualizarVersao *>(WindowRegistry::create(QStringLiteral("frmActualizarVersao")));
        janela->show();
        EXPECT_TRUE(janela->lblAction->text().contains(QStringLiteral("endereço"))) << janela->lblAction->text().toStdString();
        delete janela;
    }
    // Checked after the loop, so it covers the three addresses together: the transport was never
    // reached.
    EXPECT_TRUE(pedidos.isEmpty());
}

TEST_F(VersaoPublicadaTest, StartUpChecksEverySecondDayOutsideModuleInstances)
{
    resposta = versaoResposta(net::HttpResponse::Outcome::Ok, "3.2.16");
    const VersaoPublicada::Versao instalada{3, 2, 15};
    int aberturas = 0;
    QObject contexto;
    // The last argument is called when a newer version is found; here it counts the calls instead
    // of opening a window.
    const auto arranque = [&](bool modulo) {
        VersaoPublicada::VerificaArranque(&contexto, instalada, modulo, [&] { ++aberturas; });
    };

    // First start: the day is stored, nothing is asked.
    arranque(false);
    EXPECT_EQ(versaoDefinicao(QStringLiteral("Ultimaactualizacao")), QStringLiteral("2024-05-10"));
    EXPECT_TRUE(pedidos.isEmpty());

    struct Caso
    {
        const char *guardado;
        bool modulo;
        // Whether a request is expected. As the answer is newer than the installed version, it
        // also tells whether the window opens and the stored day changes.
        bool pede;
    };
    // The check is due from a difference of two days: one day is too early, two are enough, and a
    // stored day in the future is not due. A value that cannot be read counts as due and is
    // replaced by today in the year-first form.
    const Caso casos[] = {
        {"2024-05-09", false, false}, // yesterday
        {"2024-05-08", false, true},  // the day before
        {"08/05/2024", false, true},  // an older program's regional date
        {"2024-05-20", false, false}, // a clock set back
        {"2024-05-01", true, false},  // a module instance never asks
        {"not a date", false, true},  // unreadable: due, and healed
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.guardado);
        versaoGrava(QStringLiteral("Ultimaactualizacao"), QString::fromLatin1(caso.guardado));
        pedidos.clear();
        aberturas = 0;
        arranque(caso.modulo);
        EXPECT_EQ(pedidos.size(), caso.pede ? 1 : 0);
        EXPECT_EQ(aberturas, caso.pede ? 1 : 0);
        // When nothing is asked the stored day must stay as it was; moving it at each start would
        // keep the check from ever becoming due for someone who starts the program daily.
        EXPECT_EQ(versaoDefinicao(QStringLiteral("Ultimaactualizacao")),
                  caso.pede ? QStringLiteral("2024-05-10") : QString::fromLatin1(caso.guardado));
    }

    // An answer that is not newer, or no answer, opens nothing; the day still moves on.
    for (const QByteArray &corpo : {QByteArray("3.2.15"), QByteArray()}) {
        // Set back each time, since the run before has stored today and the check would no longer
        // be due.
        versaoGrava(QStringLiteral("Ultimaactualizacao"), QStringLiteral("2024-05-01"));
        resposta = versaoResposta(net::HttpResponse::Outcome::Ok, corpo);
        aberturas = 0;
        arranque(false);
        EXPECT_EQ(aberturas, 0);
        EXPECT_EQ(versaoDefinicao(QStringLiteral("Ultimaactualizacao")), QStringLiteral("2024-05-10"));
    }
}

TEST_F(VersaoPublicadaTest, TheMainWindowsNavigatorAndStatusComeBackWhenTheWindowCloses)
{
    QWidget principal;
    // The object names matter: the update window is given no pointer to these widgets.
    principal.setObjectName(QStringLiteral("frmMain"));
    auto *navegador = new QWidget(&principal);
    navegador->setObjectName(QStringLiteral("Picture3"));
    auto *estado = new QLabel(QStringLiteral("PRONTO"), &principal);
    estado->setObjectName(QStringLiteral("LabelPicS1"));
    // A child counts as visible only while its parent is shown. Without this the navigator would
    // look hidden before the update window had done anything.
    principal.show();

    resposta = versaoResposta(net::HttpResponse::Outcome::Ok, "3.2.15");
    registerHelpWindows(QStringLiteral("3.2.15"));
    auto *janela = qobject_cast<frmActualizarVersao *>(WindowRegistry::create(QStringLiteral("frmActualizarVersao")));
    janela->show();
    EXPECT_FALSE(navegador->isVisible());
    EXPECT_TRUE(estado->text().isEmpty());
    janela->cmdCancel_Click();
    EXPECT_TRUE(navegador->isVisible());
    // The earlier text has to return, so the update window must remember it before clearing the
    // label.
    EXPECT_EQ(estado->text(), QStringLiteral("PRONTO"));
}

} // namespace
