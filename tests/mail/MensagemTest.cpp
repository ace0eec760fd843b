/*
 * Runs tables of input and expected output through clsSendMail's static formatting functions, with
 * the case's name or input streamed into a failing check. The last test sends a whole message to a
 * fake SMTP server and matches what arrived against one pattern, so it also fixes the order of the
 * headers and shows that the body went through the line preparation of the first table.
 */
#include "ServidoresCorreio.h"

#include "mail/clsSendMail.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QString repete(QChar c, int vezes)
{
    return QString(vezes, c);
}

} // namespace

TEST(Mensagem, BodyLinesAreStuffedCutAndEndedByCrLf)
{
    const QString a998 = repete(QLatin1Char('a'), 998);
    const QString a997 = repete(QLatin1Char('a'), 997);
    // A line holds at most 998 characters before its CRLF, so 2000 without a break go out as 998,
    // 998 and 4. With 997 letters and a blank, the cut leaves the dot first on the new line, where
    // it is doubled: stuffing has to see the lines as cut, or the receiving server would strip
    // that dot.
    const struct
    {
        const char *caso;
        QString corpo;
        QString esperado;
    } casos[] = {
        {"empty", QString(), QString()},
        {"998 characters", a998, a998},
        {"999 characters without a space", a998 + QLatin1Char('a'), a998 + QStringLiteral("\r\na")},
        {"two leading dots", QStringLiteral("linha\r\n..x"), QStringLiteral("linha\r\n...x")},
        {"a cut just before a dot", a997 + QStringLiteral(" .b"), a997 + QStringLiteral(" \r\n..b")},
        {"no line end at all", repete(QLatin1Char('a'), 2000),
         a998 + QStringLiteral("\r\n") + a998 + QStringLiteral("\r\naaaa")},
        // A bare line end is a line end: the dot after it is stuffed and the line goes out with CRLF.
        {"bare LF and CR", QStringLiteral("um\n.\ndois\rtres"), QStringLiteral("um\r\n..\r\ndois\r\ntres")},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(clsSendMail::FormatMessageBody(caso.corpo), caso.esperado) << caso.caso;
}

TEST(Mensagem, HeaderTextsStayOnOneLineAndOthersAreUtf8WordsOfWholeCharacters)
{
    // A word of 42 bytes becomes 56 base64 characters plus 12 of framing, 68 in all, below the 75
    // that RFC 2047 allows.
    const auto palavra = [](const QString &texto) -> QByteArray { return "=?UTF-8?B?" + texto.toUtf8().toBase64() + "?="; };
    const QString c21 = repete(QChar(0xE7), 21); // 42 bytes
    const QString euros13 = QLatin1Char('a') + repete(QChar(0x20AC), 13); // 40 bytes
    const struct
    {
        const char *caso;
        QString texto;
        // Puts plain text in quotes, with inner quotes and backslashes escaped. The 43-byte case
        // sets it too and still expects bare words, because an encoded word inside quotes is not
        // to be decoded.
        bool aspas;
        QByteArray esperado;
    } casos[] = {
        {"plain subject", QStringLiteral("Auto 3"), false, "Auto 3"},
        {"plain display name", QStringLiteral("Ana \"Chefe\" \\ Obra"), true, "\"Ana \\\"Chefe\\\" \\\\ Obra\""},
        {"line breaks and tabs", QStringLiteral("Auto\r\nBcc: x@y\tz"), false, "Auto  Bcc: x@y z"},
        {"42 bytes", c21, false, palavra(c21)},
        {"43 bytes", c21 + QChar(0xE7), true, palavra(c21) + "\r\n\t" + palavra(QString(QChar(0xE7)))},
        // The 14th euro sign would straddle the 42nd byte: it starts the next word whole.
        {"a character across the cut", euros13 + QChar(0x20AC), false,
         palavra(euros13) + "\r\n\t" + palavra(QString(QChar(0x20AC)))},
        {"outside Latin-1", QStringLiteral("φ12 – ≥ C25/30"), false, palavra(QStringLiteral("φ12 – ≥ C25/30"))},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(clsSendMail::EncodeHeader(caso.texto, caso.aspas), caso.esperado) << caso.caso;
}

TEST(Mensagem, QuotedPrintableLinesStayShortAndSafeForTheDataPhase)
{
    // After 75 letters one more character fills the line's 76, but two more move on, because the
    // soft break's "=" needs the last place. After 74 letters "=C3" would end at 77, so the whole
    // letter moves.
    const QByteArray a75(75, 'a');
    const QByteArray a74(74, 'a');
    const struct
    {
        const char *caso;
        QString corpo;
        QByteArray esperado;
    } casos[] = {
        {"escapes", QStringLiteral("1 € = ç"), "1 =E2=82=AC =3D =C3=A7"},
        {"blanks before the line end", QStringLiteral("a \r\nb\t"), "a=20\r\nb=09"},
        {"76 characters fit", QString::fromLatin1(a75 + 'b'), a75 + 'b'},
        {"77 break softly", QString::fromLatin1(a75 + "bc"), a75 + "=\r\nbc"},
        {"an escape is never cut", QString::fromLatin1(a74) + QChar(0xE7), a74 + "=\r\n=C3=A7"},
        // Stuffed already by the body's preparation; a dot that a soft break brings to a line's
        // start is escaped instead.
        {"dots", QStringLiteral("..x\r\n") + QString::fromLatin1(a75) + QStringLiteral(".y"),
         "..x\r\n" + a75 + "=\r\n=2Ey"},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(clsSendMail::EncodeQuotedPrintable(caso.corpo), caso.esperado) << caso.caso;
}

TEST(Mensagem, Base64AndZoneTexts)
{
    // A blank or line break inside the input gives an empty text. "QU" is read as "QUAA", which
    // yields the bytes 0x41 0x40 0x00; the expected text needs its explicit length to keep the
    // zero.
    const struct
    {
        QString codificado;
        QString texto;
    } descodificados[] = {
        {QStringLiteral("VXNlcm5hbWU6"), QStringLiteral("Username:")},
        {QStringLiteral("QQ=="), QStringLiteral("A")},
        {QStringLiteral("QUI="), QStringLiteral("AB")},
        {QStringLiteral("QU"), QString::fromLatin1("A@\0", 3)}, // completed with "A"
        {QStringLiteral("VXNl cm5h"), QString()},
        {QStringLiteral("VXNl\r\ncm5h"), QString()},
    };
    for (const auto &caso : descodificados)
        EXPECT_EQ(clsSendMail::DecodeBase64String(caso.codificado), caso.texto) << caso.codificado.toStdString();

    EXPECT_EQ(clsSendMail::EncodeBase64String(QString()), QString());
    // 60 bytes give 80 base64 characters: 76, a CRLF, the last 4 and a closing CRLF.
    const QString longo = clsSendMail::EncodeBase64String(repete(QLatin1Char('x'), 60));
    EXPECT_EQ(longo.indexOf(QLatin1String("\r\n")), 76);
    EXPECT_TRUE(longo.endsWith(QLatin1String("\r\n")));

    EXPECT_EQ(clsSendMail::ZoneOffsetText(3600), QStringLiteral("+0100"));
    // The sign has to be split off first: dividing -12600 seconds gives -3 hours and a negative
    // remainder too.
    EXPECT_EQ(clsSendMail::ZoneOffsetText(-(3 * 3600 + 30 * 60)), QStringLiteral("-0330"));
    EXPECT_EQ(clsSendMail::ZoneOffsetText(0), QStringLiteral("+0000"));
}

TEST(Mensagem, HeadersGoOutInOrderWithTheBodyAsPrepared)
{
    ServidorSmtpFalso servidor;
    clsSendMail correio;
    correio.setSMTPHost(QStringLiteral("127.0.0.1"));
    correio.setSMTPPort(servidor.porta());
    correio.setFrom(QStringLiteral("obra@firm.test"));
    correio.setRecipient(QStringLiteral("ana@firm.test"));
    correio.setReplyToAddress(QStringLiteral("compras@firm.test"));
    correio.setReceipt(true);
    correio.setAsHTML(true);
    correio.setContentBase(QStringLiteral("intranet\\obras"));
    correio.setSubject(QStringLiteral("Auto 3"));
    correio.setMessage(QStringLiteral(".inicio\n<p>fim</p>"));

    ASSERT_TRUE(correio.Send());

    const QByteArray &d = servidor.dados();
    // The optional headers have fixed places, so moving one breaks the match. The fake server
    // keeps the data as it travelled, which is why the dot of ".inicio" is matched doubled and its
    // bare LF as CRLF.
    static const QRegularExpression forma(QStringLiteral(
        "^Message-ID: <\\d{17}\\.[A-Za-z0-8]{20}@[^>]+>\r\n"
        "From: \"obra@firm.test\" <obra@firm.test>\r\n"
        "To: \"ana@firm.test\" <ana@firm.test>\r\n"
        "Subject: Auto 3\r\n"
        "Reply-to: <compras@firm.test>\r\n"
        "Date: (Mon|Tue|Wed|Thu|Fri|Sat|Sun), [1-9]\\d? (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) \\d{4} "
        "\\d\\d:\\d\\d:\\d\\d [+-]\\d{4}\r\n"
        "MIME-Version: 1.0\r\n"
        "Disposition-Notification-To: \"obra@firm.test\" <obra@firm.test>\r\n"
        "Content-Type: text/html;\r\n"
        "\tcharset=\"utf-8\"\r\n"
        "Content-Transfer-Encoding: 7bit\r\n"
        "Content-Base: \"http://intranet/obras/\"\r\n"
        "\r\n"
        "\\.\\.inicio\r\n"
        "<p>fim</p>\r\n$"));
    EXPECT_TRUE(forma.match(QString::fromLatin1(d)).hasMatch()) << d.toStdString();
}
