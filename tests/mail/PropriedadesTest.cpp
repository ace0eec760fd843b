/*
 * Sets clsSendMail's properties and reads back what was kept and what ErrorList recorded. A
 * refused address, port or host leaves a fixed text there, and a later good value for the same
 * property removes it. Send joins the texts still recorded with its own checks for a missing
 * sender, missing recipients or too many of them, and fails with one message before it connects.
 * One test runs in a child process, because it changes a setting of the whole process.
 */
#include "ServidoresCorreio.h"

#include "mail/clsSendMail.h"

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString DestinatarioInvalido = QStringLiteral("Missing or Invalid Recipient E-mail Address");

} // namespace

TEST(PropriedadesCorreio, ANewObjectStartsFromTheBuiltInDefaults)
{
    clsSendMail correio;
    EXPECT_EQ(correio.SMTPPort(), 25);
    EXPECT_EQ(correio.ConnectTimeout(), 40);
    EXPECT_EQ(correio.MessageTimeout(), 60);
    EXPECT_EQ(correio.ConnectRetry(), 4);
    EXPECT_EQ(correio.MaxRecipients(), 100);
    EXPECT_EQ(correio.Priority(), 3);
    EXPECT_EQ(correio.Delimiter(), QStringLiteral(";"));
    // Mode 3 accepts a single label such as "localhost", which mode 1 refuses.
    EXPECT_EQ(correio.SMTPHostValidation(), 3);
    // Mode 1 checks the domain; mode 0 lets even a text without "@" through.
    EXPECT_EQ(correio.EmailAddressValidation(), 1);
    EXPECT_FALSE(correio.AsHTML());
    EXPECT_TRUE(correio.ErrorList().isEmpty());
}

// A process given the mail account's password writes no core file from then on, where a crash
// wrote the password into one.
TEST(PropriedadesCorreio, AProcessGivenThePasswordWritesNoCoreFile)
{
    // The dumpable flag belongs to the process, so the change is made in a child and the test
    // runner keeps its own.
    const pid_t filho = fork();
    // The flag is set to 1 first, so that a 0 read back can only come from the mail object and not
    // from an inherited value. _exit ends the child at once, without running the remaining tests
    // or the runner's exit handlers.
    if (filho == 0) {
        ::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0); // as a process that held no password yet
        clsSendMail correio;
        correio.setPassword(QStringLiteral("segredo"));
        ::_exit(::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 0 ? 0 : 1);
    }
    ASSERT_GT(filho, 0);
    int estado = 0;
    ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
    // The exit status means something only after a normal exit; a child ended by a signal fails
    // here instead.
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 0);
}

TEST(PropriedadesCorreio, AddressesAreCheckedByTheirDomain)
{
    // The part before the "@" may be empty, but there must be exactly one "@". The last label must
    // be letters or "xn--" with something after it, unless the domain is an IPv4 address, whose
    // first number passes at 239 and fails at 240. A trailing CRLF is refused, which a pattern
    // ending in a plain "$" could miss.
    const struct
    {
        const char *endereco;
        bool valido;
    } casos[] = {
        {"ana@firm.pt", true},
        {"@firm.pt", true},
        {"ana@firm.c", true},
        {"ana@obra.berlin", true},
        {"ana@obra.online", true},
        {"ana@obra.xn--p1ai", true},
        {"ana@10.0.0.1", true},
        {"ana@239.1.2.3", true},
        {"ana@240.1.2.3", false},
        {"ana@firm.p1", false},
        {"ana@obra.xn--", false},
        {"ana@pt", false},
        {"ana@b@firm.pt", false},
        {"ana.firm.pt", false},
        {"ana@firm.pt\r\n", false},
        {"ana maria@firm.pt", false},
        {"<ana@firm.pt>", false},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(clsSendMail::IsValidEmailAddress(QString::fromLatin1(caso.endereco)), caso.valido) << caso.endereco;
}

TEST(PropriedadesCorreio, RecipientListsAreSplitCleanedAndChecked)
{
    clsSendMail correio;
    correio.setRecipient(QStringLiteral("ana@firm.pt; rui@firm.pt"));
    EXPECT_EQ(correio.Recipient(), QStringLiteral("ana@firm.pt;rui@firm.pt"));
    EXPECT_TRUE(correio.ErrorList().isEmpty());

    // The closing delimiter leaves an empty second entry, which mode 1 refuses.
    correio.setRecipient(QStringLiteral("ana@firm.pt;"));
    EXPECT_EQ(correio.ErrorList(), QStringList(DestinatarioInvalido));
    // The next good value clears the text.
    correio.setRecipient(QStringLiteral("ana@firm.pt"));
    EXPECT_TRUE(correio.ErrorList().isEmpty());

    correio.setDelimiter(QStringLiteral(",;"));
    EXPECT_EQ(correio.Delimiter(), QStringLiteral(","));
    // Only the first character of ",;" was kept, so the semicolon no longer splits and this is one
    // address with two "@".
    correio.setRecipient(QStringLiteral("ana@firm.pt;rui@firm.pt"));
    EXPECT_EQ(correio.ErrorList(), QStringList(DestinatarioInvalido));

    correio.setEmailAddressValidation(0);
    correio.setRecipient(QStringLiteral("qualquer coisa,"));
    EXPECT_EQ(correio.ErrorList(), QStringList(DestinatarioInvalido)) << "a space is refused in every mode";
    // In mode 0 the empty entry after the comma passes as well.
    correio.setRecipient(QStringLiteral("sem-arroba,"));
    EXPECT_TRUE(correio.ErrorList().isEmpty());
}

TEST(PropriedadesCorreio, AddressesThatCouldAddAHeaderAreRefusedInEveryMode)
{
    // The explicit length of 8 keeps the zero byte and the "x" after it; without it the text would
    // end as a valid address.
    const QString injectados[] = {QStringLiteral("a@b.pt\r\nBcc: x@y.pt"), QStringLiteral("a@b.pt\nx"),
                                  QStringLiteral("a@b.pt\rx"), QString::fromLatin1("a@b.pt\0x", 8),
                                  QStringLiteral("a@b.pt>x"), QStringLiteral("a<x@b.pt")};
    for (const int modo : {1, 0})
        for (const QString &valor : injectados) {
            SCOPED_TRACE(valor.toStdString());
            clsSendMail correio;
            correio.setEmailAddressValidation(modo);
            correio.setRecipient(valor);
            correio.setCcRecipient(valor);
            correio.setFrom(valor);
            // Each setter records its own text, in the order of the calls above.
            EXPECT_EQ(correio.ErrorList(), QStringList({DestinatarioInvalido, QStringLiteral("Invalid Cc: Recipient E-mail Address"),
                                                        QStringLiteral("Missing or Invalid Sender E-mail Address")}));
        }
}

TEST(PropriedadesCorreio, NumbersOutOfRangeAreRefusedOrTakenAsTheyAreMeant)
{
    clsSendMail correio;
    // The second bad port adds no second copy of the text, and the port stays at its default.
    for (const int porta : {0, 70000}) {
        correio.setSMTPPort(porta);
        EXPECT_EQ(correio.SMTPPort(), 25);
        EXPECT_EQ(correio.ErrorList(), QStringList(QStringLiteral("Invalid Remote Port")));
    }
    correio.setSMTPPort(587);
    EXPECT_EQ(correio.SMTPPort(), 587);
    EXPECT_TRUE(correio.ErrorList().isEmpty());

    correio.setConnectTimeout(121);
    correio.setConnectRetry(0);
    // A negative limit or message timeout loses its sign, while the two values above are refused
    // and leave their defaults.
    correio.setMaxRecipients(-5);
    correio.setMessageTimeout(-30);
    EXPECT_EQ(correio.ConnectTimeout(), 40);
    EXPECT_EQ(correio.ConnectRetry(), 4);
    EXPECT_EQ(correio.MaxRecipients(), 5);
    EXPECT_EQ(correio.MessageTimeout(), 30);

    correio.setContentBase(QStringLiteral("intranet\\obras"));
    EXPECT_EQ(correio.ContentBase(), QStringLiteral("http://intranet/obras/"));
    // The scheme is recognised in capitals, and neither it nor the closing slash is added twice.
    correio.setContentBase(QStringLiteral("HTTP://intranet/"));
    EXPECT_EQ(correio.ContentBase(), QStringLiteral("HTTP://intranet/"));
}

TEST(PropriedadesCorreio, HostsAreCheckedByTheChosenMode)
{
    clsSendMail correio;
    correio.setSMTPHost(QStringLiteral("localhost"));
    EXPECT_EQ(correio.SMTPHost(), QStringLiteral("localhost"));
    // Changing the mode checks the stored host again at once, without another setSMTPHost.
    correio.setSMTPHostValidation(1);
    EXPECT_EQ(correio.ErrorList(), QStringList(QStringLiteral("Invalid or Missing SMTP Host Name")))
        << "a single label is no domain";
    correio.setSMTPHost(QStringLiteral("mail.firm.pt"));
    EXPECT_EQ(correio.SMTPHost(), QStringLiteral("mail.firm.pt"));
    EXPECT_TRUE(correio.ErrorList().isEmpty());
    // A refused host leaves the previous one in place.
    correio.setSMTPHost(QStringLiteral("mail.firm.p1"));
    EXPECT_EQ(correio.SMTPHost(), QStringLiteral("mail.firm.pt"));
    // An empty host is valid: Send then looks up the domain's mail exchanger.
    correio.setSMTPHost(QString());
    EXPECT_EQ(correio.SMTPHost(), QString());
    EXPECT_TRUE(correio.ErrorList().isEmpty());
}

TEST(PropriedadesCorreio, SendReportsEveryRecordedTextOnceWithoutConnecting)
{
    ServidorSmtpFalso servidor;
    {
        clsSendMail correio;
        correio.setSMTPHost(QStringLiteral("127.0.0.1"));
        correio.setSMTPPort(servidor.porta());
        EventosCorreio eventos(correio);
        EXPECT_FALSE(correio.Send());
        // Both texts arrive in a single failure, joined by a blank.
        EXPECT_EQ(eventos.falhas, QStringList(QStringLiteral("Missing or Invalid Sender E-mail Address "
                                                             "No Recipient E-mail Address Specified")));
    }
    {
        clsSendMail correio;
        correio.setSMTPHost(QStringLiteral("127.0.0.1"));
        correio.setSMTPPort(servidor.porta());
        correio.setFrom(QStringLiteral("obra@firm.test"));
        QStringList enderecos;
        for (int i = 0; i < 101; ++i)
            enderecos << QStringLiteral("p%1@firm.test").arg(i);
        // To and Cc count together: 60 + 41 = 101, one over the default limit of 100.
        correio.setRecipient(enderecos.mid(0, 60).join(QLatin1Char(';')));
        correio.setCcRecipient(enderecos.mid(60).join(QLatin1Char(';')));
        correio.setSMTPPort(0);
        correio.setSMTPPort(70000);
        EventosCorreio eventos(correio);
        EXPECT_FALSE(correio.Send());
        EXPECT_EQ(eventos.falhas, QStringList(QStringLiteral("Invalid Remote Port Too many recipients")));

        // Neither failed Send reached the server. The same object can then be put right: the good
        // port clears its text, and the recipients are counted afresh as 60 + 40.
        EXPECT_TRUE(servidor.recebido().isEmpty());
        correio.setSMTPPort(servidor.porta());
        correio.setCcRecipient(enderecos.mid(60, 40).join(QLatin1Char(';')));
        EXPECT_TRUE(correio.Send()) << "100 recipients are within the limit";
    }
}
