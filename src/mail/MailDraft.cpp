/*
 * Turns a draft into the text of an .eml message and has the system open it, so that the user can
 * finish and send it. Open() first offers the draft to the sink, a single one shared by the whole
 * program and set through SetSink(); only without one does it write the result of Compose() to a
 * temporary file. Compose() throws when an attachment cannot be opened, and Open() turns that into
 * false.
 */
#include "mail/MailDraft.h"

#include "mail/clsSendMail.h"
#include "mail/TextosSendMail.h"
#include "platform/shell/Shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QTemporaryFile>

#include <stdexcept>

using TextosSendMail::FimDeLinha;

namespace MailDrafts {

namespace {

// Created on first use and empty until SetSink() is called, which is what sends Open() down the
// file path.
Sink &sinkActual()
{
    static Sink s;
    return s;
}

// An address list as one header line: a line break inside an address would start a header.
QByteArray listaDeEnderecos(const QStringList &enderecos)
{
    QStringList limpos;
    for (QString e : enderecos) {
        for (QChar &c : e)
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'))
                c = QLatin1Char(' ');
        // Entries left blank after cleaning are dropped, so the list has no empty places between
        // its commas.
        e = e.trimmed();
        if (!e.isEmpty())
            limpos << e;
    }
    return limpos.join(QStringLiteral(", ")).toUtf8();
}

// The 24 random characters set one message's boundary apart from another's. The "=_" at the start
// cannot occur in quoted-printable or base64 text, so no line of a part can be taken for the
// boundary.
QByteArray fronteira()
{
    QByteArray b = "=_rascunho_";
    for (int i = 0; i < 24; ++i)
        b += "0123456789abcdefghijklmnopqrstuvwxyz"[QRandomGenerator::global()->bounded(36)];
    return b;
}

QByteArray corpoHtml(const QString &html)
{
    // The HTML travels as quoted-printable UTF-8, its lines ended by CRLF.
    QString texto = html;
    // CRLF must be replaced before the lone CR: the other way round "a\r\nb" would become
    // "a\n\nb", with a blank line too many.
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return clsSendMail::EncodeQuotedPrintable(texto.split(QLatin1Char('\n')).join(QLatin1String("\r\n")));
}

} // namespace

QByteArray Compose(const MailDraft &draft, const QDateTime &date)
{
    QByteArray m;
    const auto linha = [&m](const QByteArray &texto) { m += texto + FimDeLinha; };
    // Mail programs that know this header open the message for editing instead of showing it as
    // received mail.
    linha("X-Unsent: 1");
    if (!draft.to.isEmpty())
        linha("To: " + listaDeEnderecos(draft.to));
    if (!draft.bcc.isEmpty())
        linha("Bcc: " + listaDeEnderecos(draft.bcc));
    linha("Subject: " + clsSendMail::EncodeHeader(draft.subject, false));
    linha("Date: " + date.toString(Qt::RFC2822Date).toLatin1());
    linha("MIME-Version: 1.0");
    const QByteArray tipoHtml = "Content-Type: text/html; charset=\"utf-8\"";
    if (draft.attachments.isEmpty()) {
        linha(tipoHtml);
        linha("Content-Transfer-Encoding: quoted-printable");
        // The empty line ends the headers; what follows is the body.
        linha(QByteArray());
        linha(corpoHtml(draft.html));
        return m;
    }
    const QByteArray b = fronteira();
    linha("Content-Type: multipart/mixed; boundary=\"" + b + '"');
    linha(QByteArray());
    linha("--" + b);
    linha(tipoHtml);
    linha("Content-Transfer-Encoding: quoted-printable");
    linha(QByteArray());
    linha(corpoHtml(draft.html));
    static const QMimeDatabase tipos;
    for (const QString &caminho : draft.attachments) {
        QFile f(caminho);
        // One attachment that cannot be opened abandons the whole message, so a draft never
        // appears with a file silently left out. The exception carries the path.
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(QDir::toNativeSeparators(caminho).toStdString());
        const QByteArray conteudo = f.readAll();
        const QString nome = QFileInfo(caminho).fileName();
        const QByteArray nomeCabecalho = clsSendMail::EncodeHeader(nome, true);
        linha("--" + b);
        linha("Content-Type: " + tipos.mimeTypeForFile(caminho).name().toLatin1() + "; name=" + nomeCabecalho);
        linha("Content-Transfer-Encoding: base64");
        linha("Content-Disposition: attachment; filename=" + nomeCabecalho);
        linha(QByteArray());
        m += clsSendMail::EncodeBase64Bytes(conteudo);
    }
    // The two hyphens after the boundary mark the end of the last part.
    linha("--" + b + "--");
    return m;
}

bool Open(const MailDraft &draft)
{
    // The sink replaces the file and the mail program altogether, and its answer is returned as
    // the result.
    if (sinkActual())
        return sinkActual()(draft);
    try {
        QTemporaryFile ficheiro(QDir::temp().filePath(QStringLiteral("rascunho-XXXXXX.eml")));
        // The mail program reads the file after the program has moved on: it stays.
        ficheiro.setAutoRemove(false);
        if (!ficheiro.open())
            return false;
        const QByteArray conteudo = Compose(draft, QDateTime::currentDateTime());
        // A short write or a failed flush would leave half a message. The file is deleted by hand
        // here because automatic removal was switched off above.
        if (ficheiro.write(conteudo) != conteudo.size() || !ficheiro.flush()) {
            ficheiro.remove();
            return false;
        }
        ficheiro.close();
        return shell::openDocument(ficheiro.fileName());
    } catch (const std::exception &) {
        return false;
    }
}

// Replaces the earlier sink; an empty one brings back the temporary file and the mail program.
void SetSink(Sink sink)
{
    sinkActual() = std::move(sink);
}

} // namespace MailDrafts
