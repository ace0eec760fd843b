#include "mail/RascunhoCorreio.h"

#include "mail/clsSendMail.h"
#include "mail/TextosSendMail.h"
#include "platform/fs/WholeFile.h"
#include "platform/shell/Shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QUrl>

#include <algorithm>
#include <cerrno>

#include <stdexcept>

using TextosSendMail::FimDeLinha;

namespace RascunhosCorreio {

namespace {

Destino &destinoActual()
{
    static Destino s;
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
        e = e.trimmed();
        if (!e.isEmpty())
            limpos << e;
    }
    return limpos.join(QStringLiteral(", ")).toUtf8();
}

QByteArray fronteira()
{
    QByteArray b = "=_rascunho_";
    for (int i = 0; i < 24; ++i)
        b += "0123456789abcdefghijklmnopqrstuvwxyz"[QRandomGenerator::global()->bounded(36)];
    return b;
}

// A file name as the parameter parametro of a part's header, after its "; ". A plain ASCII name
// goes quoted; any other in the parameter encoding for non-ASCII values (UTF-8, percent-encoded,
// RFC 2231), since an encoded word is not allowed inside a parameter and a strict reader drops
// it. A long name is cut into numbered pieces on lines of their own.
QByteArray parametroNome(const QByteArray &parametro, const QString &nome)
{
    bool simples = true;
    for (const QChar c : nome)
        simples = simples && c.unicode() >= 32 && c.unicode() < 127 && c != QLatin1Char('"') && c != QLatin1Char('\\');
    if (simples && nome.size() <= 60)
        return parametro + "=\"" + nome.toLatin1() + '"';
    QString limpo = nome;
    for (QChar &c : limpo)
        if (c.unicode() < 32 || c.unicode() == 127)
            c = QLatin1Char(' ');
    // Pieces of at most 60 bytes as written, cut between characters only: a strict reader decodes
    // each piece on its own, so a character's bytes never go in two.
    QList<QByteArray> pedacos{QByteArray()};
    const std::u32string caracteres = limpo.toStdU32String();
    for (const char32_t c : caracteres) {
        const QByteArray codificado = QUrl::toPercentEncoding(QString::fromUcs4(&c, 1), "!#$&+^`|~");
        if (!pedacos.back().isEmpty() && pedacos.back().size() + codificado.size() > 60)
            pedacos << QByteArray();
        pedacos.back() += codificado;
    }
    if (pedacos.size() == 1)
        return parametro + "*=utf-8''" + pedacos.front();
    QList<QByteArray> numerados;
    for (qsizetype k = 0; k < pedacos.size(); ++k)
        numerados << parametro + '*' + QByteArray::number(k) + "*=" + (k ? QByteArray() : QByteArray("utf-8''")) + pedacos[k];
    return numerados.join(";" + QByteArray(FimDeLinha) + '\t');
}

QByteArray corpoHtml(const QString &html)
{
    // The HTML travels as quoted-printable UTF-8, its lines ended by CRLF.
    QString texto = html;
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return clsSendMail::EncodeQuotedPrintable(texto.split(QLatin1Char('\n')).join(QLatin1String("\r\n")));
}

} // namespace

QByteArray Compoe(const RascunhoCorreio &rascunho, const QDateTime &data)
{
    QByteArray m;
    const auto linha = [&m](const QByteArray &texto) { m += texto + FimDeLinha; };
    linha("X-Unsent: 1");
    if (!rascunho.para.isEmpty())
        linha("To: " + listaDeEnderecos(rascunho.para));
    if (!rascunho.copiaOculta.isEmpty())
        linha("Bcc: " + listaDeEnderecos(rascunho.copiaOculta));
    linha("Subject: " + clsSendMail::EncodeHeader(rascunho.assunto, false));
    linha("Date: " + data.toString(Qt::RFC2822Date).toLatin1());
    linha("MIME-Version: 1.0");
    const QByteArray tipoHtml = "Content-Type: text/html; charset=\"utf-8\"";
    if (rascunho.anexos.isEmpty()) {
        linha(tipoHtml);
        linha("Content-Transfer-Encoding: quoted-printable");
        linha(QByteArray());
        linha(corpoHtml(rascunho.html));
        return m;
    }
    const QByteArray b = fronteira();
    linha("Content-Type: multipart/mixed; boundary=\"" + b + '"');
    linha(QByteArray());
    linha("--" + b);
    linha(tipoHtml);
    linha("Content-Transfer-Encoding: quoted-printable");
    linha(QByteArray());
    linha(corpoHtml(rascunho.html));
    static const QMimeDatabase tipos;
    for (const QString &caminho : rascunho.anexos) {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(QDir::toNativeSeparators(caminho).toStdString());
        const QByteArray conteudo = f.readAll();
        const QString nome = QFileInfo(caminho).fileName();
        linha("--" + b);
        linha("Content-Type: " + tipos.mimeTypeForFile(caminho).name().toLatin1() + "; " + parametroNome("name", nome));
        linha("Content-Transfer-Encoding: base64");
        linha("Content-Disposition: attachment; " + parametroNome("filename", nome));
        linha(QByteArray());
        m += clsSendMail::EncodeBase64Bytes(conteudo);
    }
    linha("--" + b + "--");
    return m;
}

bool Abre(const RascunhoCorreio &rascunho)
{
    if (destinoActual())
        return destinoActual()(rascunho);
    try {
        // The mail program reads the file after the program has moved on: it stays, under a name
        // of its own that no other draft had.
        const QByteArray conteudo = Compoe(rascunho, QDateTime::currentDateTime());
        for (int tentativa = 0; tentativa < 16; ++tentativa) {
            const QString ficheiro = QDir::temp().filePath(
                QStringLiteral("rascunho-%1.eml").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
            const fs::WriteResult r = fs::writeWhole(ficheiro, conteudo, fs::Previous::MustBeNew);
            if (r)
                return shell::openDocument(ficheiro);
            if (r.error != EEXIST)
                return false;
        }
        return false;
    } catch (const std::exception &) {
        return false;
    }
}

void DefineDestino(Destino destino)
{
    destinoActual() = std::move(destino);
}

} // namespace RascunhosCorreio
