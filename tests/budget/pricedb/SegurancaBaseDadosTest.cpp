/*
 * Exercises the administrator mode of the price database: how a password is read as a number,
 * stored beside the database and asked for before the mode is granted. Each test opens a database
 * through the fixture, queues the answers that the security window, the hidden prompt and the
 * message boxes will get, and then calls VerificaAdministrador, which uses them up. The queue has
 * to be filled before that call, because the windows run inside it. The open database, its path
 * and the mode are global, so the steps within a test build on one another.
 */
#include "budget/AmbienteSeguranca.h"
#include "budget/pricedb/FicheiroPassword.h"
#include "budget/FixtureOrcamento.h"
#include "budget/JanelasOrcamento.h"
#include "budget/pricedb/SegurancaBaseDados.h"
#include "budget/pricedb/frmSeguranca.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/secrets/SecretHash.h"
#include "storage/BasesDeDados.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtEndian>

#include <gtest/gtest.h>

#include <bit>

namespace {

using ui::MsgAnswer;

// Members are constructed before SetUp runs, so pasta can already give abre a path. The helpers
// only queue answers and return; nothing they describe happens until a window is run.
class SegurancaTest : public ::testing::Test
{
protected:
    void SetUp() override { abre(QStringLiteral("Precos.bdd")); }

    // A new price database of that name in the test's folder, open as the program's.
    void abre(const QString &nome)
    {
        // The path is set before CriarBaseDados, which takes no argument and creates the file that
        // is then opened from CaminhoBaseDados. A file that already exists is reopened as it is,
        // so going back to a name keeps its data and its password file.
        DbBaseDados.close();
        CaminhoBaseDados = pasta.path(nome);
        if (!QFile::exists(CaminhoBaseDados))
            BasesDeDados::CriarBaseDados();
        DbBaseDados = db::Database::open(CaminhoBaseDados);
    }
    // Worked out from CaminhoBaseDados on each call, so it follows the last abre.
    QString psw() const { return FicheiroPassword::Caminho(CaminhoBaseDados); }

    // The security window, worked by passos once it has opened.
    static void janela(std::function<void(frmSeguranca &)> passos)
    {
        // passos is captured by value because it runs later, when janela has already returned.
        scriptedHost().expectModal(
            [passos](QWidget &w) {
                // The cast has no run-time check; it relies on the host handing over a
                // frmSeguranca here.
                passos(static_cast<frmSeguranca &>(w));
                // The same 0 is returned whether Ok or the close box ended the window, so the mode
                // cannot depend on this number.
                return 0;
            },
            QStringLiteral("frmSeguranca"));
    }
    // The hidden prompt answered with texto (cancelled when nothing); prefill: what it must show.
    static void segredo(std::optional<QString> texto, std::optional<QString> prefill = std::nullopt)
    {
        scriptedHost().expectModal(
            [texto, prefill](QWidget &caixa) {
                auto *txt = caixa.findChild<QLineEdit *>(QStringLiteral("TXT"));
                EXPECT_EQ(txt->echoMode(), QLineEdit::Password);
                // Checked before the answer is given, so it also holds for a cancelled prompt.
                // With no prefill the text shown is left unchecked.
                if (prefill) {
                    EXPECT_EQ(txt->text(), *prefill);
                }
                if (!texto)
                    return int(QDialog::Rejected);
                txt->setText(*texto);
                return int(QDialog::Accepted);
            },
            QStringLiteral("frmPedeSegredo"));
    }
    // Clicking Option2 brings up the password prompt, so a test that passes this to janela also
    // queues a segredo for it, besides those for a first password.
    static void administradorEOk(frmSeguranca &w)
    {
        w.Option2->click();
        w.Ok->click();
    }

    EstadoGlobalGuardado estado;
    AmbienteSeguranca ambiente;
    TempDir pasta;
};

// The eight bytes of the IEEE value, lowest first on any machine, so the expected file content
// does not depend on the host's byte order.
QByteArray bytesDeDouble(double v)
{
    QByteArray b(8, Qt::Uninitialized);
    qToLittleEndian(std::bit_cast<quint64>(v), b.data());
    return b;
}

// Writes the older layout: four doubles, 32 bytes, with the password third, at bytes 16 to 23. A
// failed ASSERT here leaves only this function, not the test that called it.
void gravaFicheiroAntigo(const QString &caminho, double password)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytesDeDouble(0.25) + bytesDeDouble(0.5) + bytesDeDouble(password) + bytesDeDouble(0.75));
}

// Gives an empty array for whatever cannot be opened, be it a missing file or a directory.
QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(FicheiroPassword, ReadsOneCanonicalNumberForEveryWayOfWritingIt)
{
    const struct
    {
        const char *escrito;
        const char *canonico; // nullptr: not a password
    } casos[] = {
        {"0", "0"},         {"0,00", "0"},     {"-0", "0"},        {" +0 ", "0"},   {"1234,000", "1234"},
        {"1234.0", "1234"}, {"1,5", "1.5"},    {"1e3", "1000"},    {",5", "0.5"},   {"-2,50E-1", "-0.25"},
        {"", nullptr},      {"abc", nullptr},  {"1.234,5", nullptr}, {"1,2,3", nullptr}, {"1 234", nullptr},
        {"inf", nullptr},   {"nan", nullptr},  {"1e999", nullptr}, {"e5", nullptr}, {"12a", nullptr},
    };
    for (const auto &c : casos) {
        // The separator passed is a comma, yet a point is accepted too: "1,5" and "1.5" would both
        // give 1.5. Both in one text, as in "1.234,5", are refused, since no thousands separator
        // is known. "-0" loses its sign, and "1e999" is refused because it overflows a double.
        const auto r = FicheiroPassword::NumeroCanonico(QString::fromLatin1(c.escrito), QLatin1Char(','));
        if (c.canonico)
            EXPECT_EQ(r, QString::fromLatin1(c.canonico)) << c.escrito;
        else
            EXPECT_EQ(r, std::nullopt) << c.escrito;
    }
    EXPECT_EQ(FicheiroPassword::Caminho(QStringLiteral("/x/Precos.BDD")), QStringLiteral("/x/Precos.psw"));
    EXPECT_EQ(FicheiroPassword::Caminho(QStringLiteral("/x/Precos.bdd")), QStringLiteral("/x/Precos.psw"));
    EXPECT_EQ(FicheiroPassword::Caminho(QStringLiteral("/x/Precos")), QStringLiteral("/x/Precos.psw"));
}

TEST_F(SegurancaTest, AFirstPasswordOfZeroIsWrittenAndGrantsTheModeAfterOk)
{
    janela(administradorEOk);
    segredo(QStringLiteral("0"), QStringLiteral("0")); // the first password, offered as 0
    segredo(QStringLiteral("0,00"));                   // confirmed as the same number
    segredo(QStringLiteral("0"), QStringLiteral("0")); // choosing the administrator
    EXPECT_TRUE(VerificaAdministrador());
    EXPECT_TRUE(AdministradorBaseDados);
    const QByteArray escrito = conteudo(psw());
    EXPECT_TRUE(escrito.startsWith("BVXPSW1\n"));
    // 32 bytes is the size of the older layout of four doubles.
    EXPECT_NE(escrito.size(), 32);
    EXPECT_EQ(FicheiroPassword::Le(psw()).forma, FicheiroPassword::Conteudo::Forma::Protegida);

    // Once on, the check shows nothing.
    EXPECT_TRUE(VerificaAdministrador());
}

TEST_F(SegurancaTest, ACancelledFirstPasswordWritesNothingAndTheCloseBoxGrantsNothing)
{
    janela([](frmSeguranca &w) { w.close(); });
    segredo(std::nullopt, QStringLiteral("0"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1021));
    EXPECT_FALSE(VerificaAdministrador());
    EXPECT_FALSE(QFile::exists(psw()));

    // Letters are no password either; two different answers write nothing.
    janela([](frmSeguranca &w) { w.close(); });
    // One prompt only: a text that is no number is refused before any confirmation is asked. The
    // first password is asked for again in each round because the earlier ones left no file.
    segredo(QStringLiteral("abc"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1021));
    EXPECT_FALSE(VerificaAdministrador());
    janela([](frmSeguranca &w) { w.close(); });
    segredo(QStringLiteral("12"));
    segredo(QStringLiteral("13"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5312));
    EXPECT_FALSE(VerificaAdministrador());
    EXPECT_FALSE(QFile::exists(psw()));

    // The right password, then the close box: the mode stays off.
    janela([](frmSeguranca &w) {
        w.Option2->click();
        EXPECT_TRUE(w.Option2->isChecked());
        w.close();
    });
    // In order: the first password, its confirmation, and the prompt raised by Option2. The file
    // is therefore written, but without Ok the mode is not granted.
    segredo(QStringLiteral("0"));
    segredo(QStringLiteral("0"));
    segredo(QStringLiteral("0"));
    EXPECT_FALSE(VerificaAdministrador());
    EXPECT_FALSE(AdministradorBaseDados);
}

TEST_F(SegurancaTest, AnOlderFileIsReadAndRewrittenHashedWhenAPasswordIsSet)
{
    gravaFicheiroAntigo(psw(), 1234);
    janela([](frmSeguranca &w) {
        w.Option2->click();
        ASSERT_TRUE(w.Option2->isChecked());
        w.DefinirPassword->click();
        w.Ok->click();
    });
    // The first answer is for Option2 and matches the stored 1234; the next two set and confirm
    // the new password, compared as numbers, so "5678,0" confirms "5678".
    segredo(QStringLiteral("1234,000"), QString()); // a password other than 0 is never shown
    segredo(QStringLiteral("5678"), QString());
    segredo(QStringLiteral("5678,0"));
    EXPECT_TRUE(VerificaAdministrador());
    const QByteArray escrito = conteudo(psw());
    EXPECT_NE(escrito.size(), 32);
    EXPECT_FALSE(escrito.contains(bytesDeDouble(5678)));
    EXPECT_FALSE(escrito.contains("5678"));

    for (const auto &[resposta, concede] : {std::pair{"1234", false}, std::pair{"5678", true}}) {
        // With the mode still on, VerificaAdministrador would return true without opening the
        // window, and the queued answers would go unused.
        DefineModoAdministrador(false);
        janela(administradorEOk);
        segredo(QString::fromLatin1(resposta));
        EXPECT_EQ(VerificaAdministrador(), concede) << resposta;
    }
}

TEST_F(SegurancaTest, AFileThatCannotBeReadIsNeverTakenForAMissingOne)
{
    const QString caminho = psw();
    for (int caso = 0; caso < 2; ++caso) {
        // Clears what the previous round left: the file of round 0 has to go before mkdir can use
        // the same path in round 1.
        QFile::remove(caminho);
        QDir().rmdir(caminho);
        if (caso == 0) {
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("not a password file");
        } else {
            ASSERT_TRUE(QDir().mkdir(caminho));
        }
        const QByteArray antes = conteudo(caminho);
        // No first-password prompt; the administrator and a new password are refused.
        janela([](frmSeguranca &w) {
            // Queued from inside the window for the click that follows; the message queued before
            // the call is a separate one, so each round shows 5310 twice.
            scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5310));
            w.Option2->click();
            EXPECT_TRUE(w.Option1->isChecked());
            w.Ok->click();
        });
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5310));
        EXPECT_FALSE(VerificaAdministrador()) << caso;
        EXPECT_EQ(conteudo(caminho), antes);
    }
    QDir().rmdir(caminho);
}

TEST_F(SegurancaTest, TheDemonstrationDatabaseAdviceFollowsTheFileNameExactly)
{
    for (const auto &[nome, conselho] : {std::pair{"Precos - TESTE.bdd", true}, std::pair{"Precos - teste.bdd", false}}) {
        // The first round leaves the mode granted, so it is switched off before the next database
        // is tried.
        DefineModoAdministrador(false);
        abre(QString::fromLatin1(nome));
        ASSERT_TRUE(FicheiroPassword::Grava(psw(), QStringLiteral("7")));
        janela(administradorEOk);
        if (conselho)
            scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1024));
        segredo(QStringLiteral("7"));
        EXPECT_TRUE(VerificaAdministrador()) << nome;
        if (!conselho)
            continue;
        // Also when the window selects the administrator itself on opening.
        scriptedHost().expectModal([](QWidget &w) { w.close(); return 0; }, QStringLiteral("frmSeguranca"));
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1024));
        // No segredo is queued for this run: the mode is already on, so the window has to open
        // with the advice alone.
        frmSeguranca s;
        ui::dialogHost().runModal(s);
    }
}

TEST_F(SegurancaTest, TheModeHoldsOnlyForTheDatabaseItWasGrantedFor)
{
    ASSERT_TRUE(FicheiroPassword::Grava(psw(), QStringLiteral("0")));
    janela(administradorEOk);
    segredo(QStringLiteral("0"));
    ASSERT_TRUE(VerificaAdministrador());
    // Copied because abre overwrites CaminhoBaseDados.
    const QString a = CaminhoBaseDados;

    // Another database, whatever opened it: the window shows again and nothing is granted there.
    abre(QStringLiteral("Outra.bdd"));
    ASSERT_TRUE(FicheiroPassword::Grava(psw(), QStringLiteral("9")));
    // No password is asked for on opening, as this database has its own file, and the
    // administrator is not preselected.
    janela([](frmSeguranca &w) {
        EXPECT_TRUE(w.Option1->isChecked());
        w.close();
    });
    EXPECT_FALSE(VerificaAdministrador());
    EXPECT_FALSE(ModoAdministradorActivo());

    // Back on the first one the mode is still there; New and Save As take it along.
    DbBaseDados.close();
    CaminhoBaseDados = a;
    DbBaseDados = db::Database::open(a);
    // No window is queued, so the grant must have survived the refusal on the other database.
    EXPECT_TRUE(VerificaAdministrador());
    // The grant is moved from one path to the other before that database is opened. abre then
    // finds Outra.bdd already there, and the mode holds without its password 9 being asked for.
    MoveModoAdministrador(a, pasta.path(QStringLiteral("Outra.bdd")));
    abre(QStringLiteral("Outra.bdd"));
    EXPECT_TRUE(VerificaAdministrador());
}

} // namespace
