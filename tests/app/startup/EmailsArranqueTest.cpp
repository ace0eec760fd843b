/*
 * Checks when the start-up's mail jobs run, what they record and how they recover, by calling
 * EmailsArranque::Arranque under a set clock. The fixture builds a control folder with its
 * databases and settings, and each test then picks the moment, the switches and the mailer. Some
 * tests pass a fake that counts calls; others use the real CorreioPrograma against a local SMTP
 * server whose port is put in CorreioSGQ::PortaServidor. Outcomes are read back as recorded days
 * in the settings, recipients seen by the server and messages shown. Clock, port and waiting bound
 * are static, so a test that sets one affects whatever runs after it until it is reset.
 */
#include "app/FixtureApp.h"

#include "app/startup/EmailsArranque.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "costcontrol/data/BaseControlo.h"
#include "firm/BaseConfiguracao.h"
#include "firm/EmpresasGrupo.h"
#include "indicators/management/CorreioSGQ.h"
#include "indicators/management/RelatoriosSGQ.h"
#include "mail/ServidoresCorreio.h"
#include "platform/settings/Settings.h"
#include "quality/data/EsquemaQualidade.h"
#include "support/Fixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>


#include <stdexcept>

#include <gtest/gtest.h>

namespace {

using ui::MsgAnswer;

// Counts the jobs' mails and answers as told.
class CorreioContado final : public EmailsArranque::Correio
{
public:
    bool EnviaReclamacoes(QDeadlineTimer limite) override
    {
        ++reclamacoes;
        limites.push_back(limite);
        return resultado;
    }
    // The list and the callback are ignored, so a test with this fake shows which jobs were due
    // and with what deadline, not which reports went out.
    bool EnviaRelatorioSemanal(QStringList &, const std::function<void()> &, QDeadlineTimer limite) override
    {
        ++semanais;
        limites.push_back(limite);
        return resultado;
    }
    int reclamacoes = 0;
    int semanais = 0;
    // What both jobs report back. Set to false, it plays a failed sending, after which the job's
    // day must stay as it was.
    bool resultado = true;
    std::vector<QDeadlineTimer> limites; // what each job was given, in order
};

// An absent key reads as an empty string, and Qt compares null and empty strings as equal, so a
// comparison with QString() or "" means that no day is recorded.
QString autorizacao(const char *chave)
{
    return settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Autorizacoes"), QString::fromLatin1(chave), QString());
}

// The addresses the server was given, in order.
QStringList destinatarios(const ServidorSmtpFalso &servidor)
{
    QStringList para;
    for (const QByteArray &c : servidor.comandos())
        if (c.toUpper().startsWith("RCPT TO:"))
            para << QString::fromLatin1(c.mid(8)).remove(QLatin1Char('<')).remove(QLatin1Char('>')).trimmed();
    return para;
}

void defineAutorizacao(const char *chave, const QString &valor)
{
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Autorizacoes"), QString::fromLatin1(chave), valor);
}

// The first firm's control folder with its configuration naming this user as the sending
// computer, and the cost-control database; both e-mail switches on.
class EmailsArranqueTest : public FixtureApp
{
protected:
    void SetUp() override
    {
        FixtureApp::SetUp();
        // The closing slash matters: file names are appended straight to pasta, as with
        // BREVANTIX.CCUSTOS below.
        pasta = dados.path(QStringLiteral("controlo")) + QLatin1Char('/');
        ASSERT_TRUE(QDir().mkpath(pasta));
        BaseControlo::CriaBaseControlo(pasta + QStringLiteral("BREVANTIX.CCUSTOS"));
        BaseConfiguracao::CriaFicheiro(BaseConfiguracao::CaminhoFicheiro(pasta));
        // The folder is saved under the plain key and under the key of firm 0, so a lookup by
        // either finds the same place.
        for (const QString &chave : {QStringLiteral("NomePastaDadosControlo"), EmpresasGrupo::ChavePastaEmpresa("NomePastaDadosControlo", 0)})
            settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), chave, pasta);
        // Needs the configuration file made above, since configura opens it and updates it. With
        // this login in place a start counts as the sending computer; a test that wants the
        // opposite overwrites it.
        configura({{"computador_que_envia_emails", FuncoesPublicas::UtilizadorActual()}});
        defineAutorizacao("EmailObras", QStringLiteral("1"));
        defineAutorizacao("EmailReclamacoes", QStringLiteral("1"));
    }

    void TearDown() override
    {
        // The set clock and the port are static and outlive the fixture object; left alone, the
        // next test would start at this one's date and talk to a server that is gone.
        Relogio::DefineAgora(std::nullopt);
        CorreioSGQ::PortaServidor = 0;
        FixtureApp::TearDown();
    }

    // Column names cannot be bound as SQL parameters, so they are spliced into the text and must
    // be literals from the tests; the values are bound. The UPDATE has no WHERE and so changes
    // every row of configur.
    void configura(const std::vector<std::pair<const char *, QString>> &valores)
    {
        db::Database c = db::Database::open(BaseConfiguracao::CaminhoFicheiro(pasta));
        for (const auto &[coluna, valor] : valores)
            c.execute(fixtureDoor(), QStringLiteral("UPDATE configur SET %1 = ?").arg(QString::fromLatin1(coluna)), {valor});
    }

    // The firm's mail account and one work of Ana's: the weekly reports go to the management, to
    // purchasing and to Ana.
    void preparaTresRelatorios()
    {
        configura({{"smtp", QStringLiteral("127.0.0.1")}, {"smtp_utilizador", QStringLiteral("sgq")}, {"smtp_password", QStringLiteral("segredo")},
                   {"RemetenteSGQ", QStringLiteral("sgq@firm.test")}, {"DestinatarioRelatorioGeral", QStringLiteral("gestao@firm.test")},
                   {"email_compras", QStringLiteral("compras@firm.test")}});
        db::Database cc = BaseControlo::Abre(pasta);
        cc.execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (obra, donoobra, Estado, controleplaneamento) VALUES ('O1', 'Ana', 1, 1)"));
        cc.execute(fixtureDoor(), QStringLiteral("INSERT INTO Responsaveis (nome, email) VALUES ('Ana', 'ana@x.pt')"));
    }

    // Takes only the day, since every case lies in February 2025: agora(11, 10, 30) is Tuesday the
    // 11th at 10:30.
    static void agora(int dia, int hora, int minuto)
    {
        Relogio::DefineAgora(QDateTime(QDate(2025, 2, dia), QTime(hora, minuto)));
    }

    QString pasta;
};

TEST_F(EmailsArranqueTest, EachJobSendsOnceOnItsDaysAfterItsHour)
{
    struct Caso
    {
        int dia, hora, minuto; // February 2025: the 10th a Monday
        int reclamacoes, semanais;
        const char *semanal, *reclam; // the days recorded afterwards
    };
    // Each row starts again from no recorded day, except where the previous row's day stands.
    const Caso casos[] = {
        {10, 14, 59, 0, 0, "", ""},
        {10, 15, 0, 0, 1, "2025-02-10", ""},
        {10, 18, 30, 0, 0, "2025-02-10", ""}, // the same day again
        {11, 10, 30, 0, 0, "2025-02-10", ""},
        {11, 11, 0, 1, 0, "2025-02-10", "2025-02-11"},
        {13, 15, 0, 0, 1, "2025-02-13", "2025-02-11"}, // Thursday
    };
    // The recorded days carry over from row to row, so the order of the rows counts. The start at
    // 15:00 on the 10th records that day, which is why the one at 18:30 sends nothing, while
    // Thursday the 13th sends again.
    for (const Caso &k : casos) {
        agora(k.dia, k.hora, k.minuto);
        // A new counter for each row, so the numbers are those of one start and not a running
        // total.
        CorreioContado correio;
        EmailsArranque::Arranque(correio);
        EXPECT_EQ(correio.reclamacoes, k.reclamacoes) << k.dia << " " << k.hora << ":" << k.minuto;
        EXPECT_EQ(correio.semanais, k.semanais) << k.dia << " " << k.hora << ":" << k.minuto;
        EXPECT_EQ(autorizacao("EnviarEmailRelatorioSemanal"), QString::fromLatin1(k.semanal));
        EXPECT_EQ(autorizacao("EnviarEmailReclam"), QString::fromLatin1(k.reclam));
    }
}

TEST_F(EmailsArranqueTest, AnotherLoginOrASwitchOffSendsNothing)
{
    // Monday at 15:00, when the weekly job is due, so that only the login or the switch can be
    // what holds it back.
    agora(10, 15, 0);
    // The whole login, letter case included: neither a longer name, nor a shorter one, nor the
    // same in another case.
    const QString eu = FuncoesPublicas::UtilizadorActual();
    QStringList outros = {eu + QStringLiteral("x"), eu.chopped(1)};
    // A case variant equal to the login itself would rightly send, so it is left out. For the
    // login "ana" the list becomes "anax", "an" and "ANA".
    for (const QString &caso : {eu.toUpper(), eu.toLower()})
        if (caso != eu)
            outros << caso;
    CorreioContado correio;
    for (const QString &outro : outros) {
        configura({{"computador_que_envia_emails", outro}});
        EmailsArranque::Arranque(correio);
        EXPECT_EQ(correio.semanais, 0) << outro.toStdString();
    }

    // The right login is put back first, so that the switch alone explains why nothing goes out.
    configura({{"computador_que_envia_emails", FuncoesPublicas::UtilizadorActual()}});
    defineAutorizacao("EmailObras", QStringLiteral("0"));
    EmailsArranque::Arranque(correio);
    EXPECT_EQ(correio.semanais, 0);
    EXPECT_EQ(autorizacao("EnviarEmailRelatorioSemanal"), QString());
}

TEST_F(EmailsArranqueTest, AFailedJobKeepsItsDaySoTheNextStartTriesAgain)
{
    // A day written in the older day-first form still counts.
    defineAutorizacao("EnviarEmailRelatorioSemanal", QStringLiteral("06/02/2025"));
    // Read day first this is Thursday 6 February; read month first it would be 2 June, after the
    // day asked about.
    EXPECT_EQ(EmailsArranque::UltimoEnvio(EmailsArranque::TarefaRelatorioSemanal(), QDate(2025, 2, 10)), QDate(2025, 2, 6));
    agora(10, 15, 0);
    CorreioContado falha;
    falha.resultado = false;
    EmailsArranque::Arranque(falha);
    EXPECT_EQ(falha.semanais, 1);
    // The old text stands unchanged, not even rewritten in the year-first form; only a successful
    // sending replaces it.
    EXPECT_EQ(autorizacao("EnviarEmailRelatorioSemanal"), QStringLiteral("06/02/2025"));
    agora(10, 16, 0);
    CorreioContado correio;
    EmailsArranque::Arranque(correio);
    EXPECT_EQ(correio.semanais, 1);
    EXPECT_EQ(autorizacao("EnviarEmailRelatorioSemanal"), QStringLiteral("2025-02-10"));
}

TEST_F(EmailsArranqueTest, AJobWhoseFileFailsHalfwayTellsTheUserAndKeepsItsDay)
{
    class CorreioPartido final : public EmailsArranque::Correio
    {
    public:
        bool EnviaReclamacoes(QDeadlineTimer) override { throw std::runtime_error("disk I/O error"); }
        bool EnviaRelatorioSemanal(QStringList &, const std::function<void()> &, QDeadlineTimer) override { return true; }
    };
    // Tuesday at 11:00, when the complaints job is due, so the start reaches the method that
    // throws.
    agora(11, 11, 0);
    CorreioPartido correio;
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(7606));
    EmailsArranque::Arranque(correio);
    EXPECT_TRUE(scriptedHost().drained());
    // Stops the test here if no message was shown, because back() on an empty list is undefined.
    ASSERT_FALSE(scriptedHost().asked().isEmpty());
    EXPECT_FALSE(scriptedHost().asked().back().text.contains(QStringLiteral("disk I/O error"))) << "the engine's words go to the log";
    EXPECT_EQ(autorizacao("EnviarEmailReclam"), QString());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the start-up's wait pointer stays";
}

TEST_F(EmailsArranqueTest, TheProgramsMailerSendsTheWeeklyReportsOverTheFirmsAccount)
{
    preparaTresRelatorios();
    ServidorSmtpFalso servidor;
    // Must be set before Arranque runs, so that the mailer connects to the fake server on
    // 127.0.0.1.
    CorreioSGQ::PortaServidor = servidor.porta();
    defineAutorizacao("EmailReclamacoes", QStringLiteral("0"));
    agora(10, 15, 0);
    EmailsArranque::CorreioPrograma correio;
    EmailsArranque::Arranque(correio);
    EXPECT_EQ(destinatarios(servidor), QStringList({QStringLiteral("gestao@firm.test"), QStringLiteral("compras@firm.test"), QStringLiteral("ana@x.pt")}));
    EXPECT_EQ(autorizacao("EnviarEmailRelatorioSemanal"), QStringLiteral("2025-02-10"));
    EXPECT_TRUE(scriptedHost().drained());

    // A server that refuses: one message, the day left for the next start.
    settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Autorizacoes"), QStringLiteral("EnviarEmailRelatorioSemanal"));
    ServidorSmtpFalso recusa;
    recusa.respostaRemetente = "550 5.7.1 Sender refused\r\n";
    CorreioSGQ::PortaServidor = recusa.porta();
    // A single message is expected although three reports were due.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("550"));
    EmailsArranque::Arranque(correio);
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(autorizacao("EnviarEmailRelatorioSemanal"), QString());
}

// The complaints mail waited on a silent server without any bound (its greeting's 40 s and the
// goodbye), outside the bound the weekly reports then started afresh. Every job of the start-up is
// now handed the one bound of its mails, and a silent server holds the complaints mail only that.
TEST_F(EmailsArranqueTest, TheStartUpsMailsWaitWithinOneBound)
{
    const int espera = FuncoesPublicas::EsperaRelatoriosSegundos;
    FuncoesPublicas::EsperaRelatoriosSegundos = 30;
    // Each of these days has exactly one job due, hence one deadline per start.
    for (const int dia : {11, 10}) { // the complaints' Tuesday, the reports' Monday
        agora(dia, 16, 0);
        CorreioContado correio;
        // Taken before the start, this is the earliest deadline a 30 s bound set during the run
        // can have. One taken after the run is the latest, so the job's own must lie between them,
        // with 1 s (1000000000 ns) of slack below.
        QDeadlineTimer inicio(30 * 1000);
        EmailsArranque::Arranque(correio);
        ASSERT_EQ(correio.limites.size(), 1u) << dia;
        EXPECT_FALSE(correio.limites.front().isForever()) << dia;
        EXPECT_LE(correio.limites.front().deadlineNSecs(), QDeadlineTimer(30 * 1000).deadlineNSecs()) << dia;
        EXPECT_GE(correio.limites.front().deadlineNSecs(), inicio.deadlineNSecs() - 1000000000LL) << dia;
    }

    configura({{"smtp", QStringLiteral("127.0.0.1")}, {"smtp_utilizador", QStringLiteral("sgq")}, {"smtp_password", QStringLiteral("segredo")},
               {"RemetenteSGQ", QStringLiteral("sgq@firm.test")}, {"email_qualidade_nivel1", QStringLiteral("qualidade@firm.test")}});
    EsquemaQualidade::CriaFicheiro(EsquemaQualidade::Ficheiro::Reclamacoes, EsquemaQualidade::Caminho(EsquemaQualidade::Ficheiro::Reclamacoes, pasta));
    ServidorSmtpFalso mudo;
    // With an empty greeting the client connects and then waits for a first line that does not
    // come.
    mudo.saudacao.clear();
    CorreioSGQ::PortaServidor = mudo.porta();
    FuncoesPublicas::EsperaRelatoriosSegundos = 1;
    // The loop above recorded the 11th for the complaints, so the day is cleared to make the job
    // due again on that date.
    settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Autorizacoes"), QStringLiteral("EnviarEmailReclam"));
    agora(11, 16, 0);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(2405).arg(QStringLiteral("127.0.0.1")));
    QElapsedTimer relogio;
    relogio.start();
    EmailsArranque::CorreioPrograma correio;
    EmailsArranque::Arranque(correio);
    // Read straight after the start, so the checks below do not count. The bound is 1 s, and the
    // 20 s ceiling leaves room for a slow machine.
    const qint64 decorrido = relogio.elapsed();
    FuncoesPublicas::EsperaRelatoriosSegundos = espera;
    EXPECT_TRUE(scriptedHost().drained());
    // Far below the 42 s the greeting's own time-out and the goodbye take.
    EXPECT_LT(decorrido, 20000);
    EXPECT_EQ(autorizacao("EnviarEmailReclam"), QString());
}

TEST_F(EmailsArranqueTest, ARetryOfTheWeeklyReportsSendsOnlyWhatDidNotGo)
{
    preparaTresRelatorios();
    defineAutorizacao("EmailReclamacoes", QStringLiteral("0"));
    EmailsArranque::CorreioPrograma correio;
    agora(10, 15, 0);
    {
        ServidorSmtpFalso primeiro;
        // Only purchasing is refused; the management and Ana are accepted in the same run.
        primeiro.destinatarioRecusado = "compras@firm.test";
        CorreioSGQ::PortaServidor = primeiro.porta();
        scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("compras@firm.test"));
        EmailsArranque::Arranque(correio);
        EXPECT_TRUE(scriptedHost().drained());
        // One report that did not go is enough to leave the day unrecorded, which makes the whole
        // job due again at the next start.
        EXPECT_EQ(autorizacao("EnviarEmailRelatorioSemanal"), QString());
    }
    agora(10, 16, 0);
    ServidorSmtpFalso segundo;
    CorreioSGQ::PortaServidor = segundo.porta();
    EmailsArranque::Arranque(correio);
    EXPECT_EQ(destinatarios(segundo), QStringList{QStringLiteral("compras@firm.test")}) << "the management and the director had theirs";
    EXPECT_EQ(autorizacao("EnviarEmailRelatorioSemanal"), QStringLiteral("2025-02-10"));

    // The next run is a new report for everyone.
    settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Autorizacoes"), QStringLiteral("EnviarEmailRelatorioSemanal"));
    // Thursday, the other weekly day. All three get mail again, so what was remembered as sent on
    // the 10th must not hold back the new report.
    agora(13, 15, 0);
    ServidorSmtpFalso terceiro;
    CorreioSGQ::PortaServidor = terceiro.porta();
    EmailsArranque::Arranque(correio);
    EXPECT_EQ(destinatarios(terceiro).size(), 3);
}

TEST_F(EmailsArranqueTest, AJobKilledWhileItSendsResendsOnlyTheMailsTheServerHadNotAccepted)
{
    preparaTresRelatorios();
    defineAutorizacao("EmailReclamacoes", QStringLiteral("0"));
    agora(10, 15, 0);
    {
        // The server stalls on the third mail; the start-up that sends it, a program of its own,
        // is killed meanwhile.
        ServidorSmtpFalso lento;
        lento.calaNaMensagem = 3;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("BREVANTIX_FILHO_PORTA"), QString::number(lento.porta()));
        ambiente.insert(QStringLiteral("BREVANTIX_FILHO_DADOS"), dados.path());
        ambiente.insert(QStringLiteral("BREVANTIX_FILHO_DEFINICOES"), settings::configFolder());
        // The ISO text drops milliseconds, which loses nothing here because the clock stands at a
        // whole minute: the child gets 2025-02-10T15:00:00.
        ambiente.insert(QStringLiteral("BREVANTIX_FILHO_AGORA"), Relogio::Agora().toString(Qt::ISODate));
        QProcess filho;
        filho.setProcessEnvironment(ambiente);
        // Runs this same test executable again. The filter picks the single child test, and its
        // DISABLED_ prefix, which keeps it out of ordinary runs, needs the extra flag.
        filho.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=EmailsArranqueFilho.*")});
        ASSERT_TRUE(filho.waitForStarted());
        QDeadlineTimer limite(60000);
        // Handles events while waiting, which also lets QProcess notice the child's end. The wait
        // stops at the third mail, after 60 s, or when the child exits early.
        while (lento.mensagens() < 3 && !limite.hasExpired() && filho.state() != QProcess::NotRunning)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(lento.mensagens(), 3) << filho.readAll().toStdString();
        // The child gets no chance to tidy up or save on its way out, so whatever the next start
        // knows must have been stored as each mail was accepted.
        filho.kill();
        filho.waitForFinished();
    }
    EXPECT_EQ(autorizacao("EnviarEmailRelatorioSemanal"), QString());

    agora(10, 16, 0);
    ServidorSmtpFalso segundo;
    CorreioSGQ::PortaServidor = segundo.porta();
    // A new mailer in another process than the one killed: it can learn of the two accepted mails
    // only from what was left on disk.
    EmailsArranque::CorreioPrograma correio;
    EmailsArranque::Arranque(correio);
    EXPECT_EQ(destinatarios(segundo), QStringList{QStringLiteral("ana@x.pt")}) << "the management and purchasing had theirs before the kill";
    EXPECT_EQ(autorizacao("EnviarEmailRelatorioSemanal"), QStringLiteral("2025-02-10"));
}

// The start-up's mail job as a program of its own, for the test above to kill while it sends: the
// firm and the settings are that test's, the server's port and the clock come with it.
TEST(EmailsArranqueFilho, DISABLED_EnviaNoArranque)
{
    // The folders, the clock and the port are all in place before the start-up code below runs, so
    // it works on the parent test's firm and at the parent's time.
    settings::setConfigFolder(qEnvironmentVariable("BREVANTIX_FILHO_DEFINICOES"));
    DefinicoesPrograma::setPastaDados(qEnvironmentVariable("BREVANTIX_FILHO_DADOS"));
    Relogio::DefineAgora(QDateTime::fromString(qEnvironmentVariable("BREVANTIX_FILHO_AGORA"), Qt::ISODate));
    CorreioSGQ::PortaServidor = quint16(qEnvironmentVariableIntValue("BREVANTIX_FILHO_PORTA"));
    Module1::ConstantesProcesso();
    EmailsArranque::CorreioPrograma correio;
    // Nothing is checked here: the parent judges the run by the mails its server counted and the
    // settings left behind.
    EmailsArranque::Arranque(correio);
}

} // namespace
