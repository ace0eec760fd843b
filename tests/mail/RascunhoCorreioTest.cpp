// The unsent message file a draft becomes: its headers (Bcc kept, marked unsent), its HTML text
// and its attachments as parts of their own.

#include "mail/RascunhoCorreio.h"
#include "ServidoresCorreio.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

TEST(RascunhoCorreioTest, ADraftKeepsItsBccAndAttachmentsAndOpensUnsent)
{
    TempDir pasta;
    const QString anexo = pasta.path(QStringLiteral("caderno de encargos.pdf"));
    {
        QFile f(anexo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("%PDF-1.4\n\x01\x02", 11));
    }
    RascunhoCorreio m;
    m.para = {QStringLiteral("compras@firma.pt")};
    m.copiaOculta = {QStringLiteral("a@a.pt"), QStringLiteral("b@b.pt\r\nBcc: intruso@x.pt")};
    m.assunto = QStringLiteral("Pedido de Preços - Escola, Braga\r\nX-Outro: 1");
    m.html = QStringLiteral("<br>Exmos. Senhores<br><br>até ao próximo dia 04/janeiro.<br>");
    m.anexos = {anexo};
    const QByteArray eml = RascunhosCorreio::Compoe(m, QDateTime(QDate(2024, 12, 28), QTime(10, 0)));
    EXPECT_TRUE(eml.startsWith("X-Unsent: 1\r\n"));
    EXPECT_TRUE(eml.contains("\r\nTo: compras@firma.pt\r\n"));
    // A line break inside a value never starts a header of its own.
    EXPECT_TRUE(eml.contains("\r\nBcc: a@a.pt, b@b.pt  Bcc: intruso@x.pt\r\n"));
    EXPECT_FALSE(eml.contains("\r\nX-Outro"));
    EXPECT_TRUE(eml.contains("Content-Type: multipart/mixed; boundary="));
    EXPECT_TRUE(eml.contains("Content-Disposition: attachment; filename=\"caderno de encargos.pdf\""));
    EXPECT_TRUE(eml.contains(QByteArray("%PDF-1.4\n\x01\x02", 11).toBase64()));
    EXPECT_TRUE(eml.contains("at=C3=A9 ao pr=C3=B3ximo dia 04/janeiro."));

    // Without attachments the message is the HTML text alone; an unreadable one refuses the draft.
    m.anexos.clear();
    EXPECT_FALSE(RascunhosCorreio::Compoe(m, QDateTime::currentDateTime()).contains("multipart"));
    m.anexos = {pasta.path(QStringLiteral("nao-existe.pdf"))};
    EXPECT_THROW(RascunhosCorreio::Compoe(m, QDateTime::currentDateTime()), std::runtime_error);
}

TEST(RascunhoCorreioTest, AttachmentNamesOutsideAsciiReachAStrictReaderWhole)
{
    TempDir pasta;
    RascunhoCorreio m;
    m.para = {QStringLiteral("compras@firma.pt")};
    // A subject long enough to be folded into several encoded words.
    m.assunto = QStringLiteral("Orçamento ") + QString(30, QChar(0x20AC)) + QString::fromUtf8("\xF0\x9F\x91\xB7").repeated(10);
    m.html = QStringLiteral("<br>Segue o orçamento.<br>");
    const QStringList nomes = {QStringLiteral("orçamento €.pdf"), QStringLiteral("caderno \"A\".pdf"),
                               QStringLiteral("Mapa de quantidades da empreitada de reabilitação do edifício "
                                              "principal da escola secundária — versão final.xlsx"),
                               // Pieces cut at a fixed length would split these characters' bytes.
                               QString(40, QChar(0x20AC)) + QStringLiteral(".pdf"),
                               QStringLiteral("a") + QString::fromUtf8("\xF0\x9F\x91\xB7").repeated(20) + QStringLiteral(".pdf")};
    for (const QString &nome : nomes) {
        QFile f(pasta.path(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        m.anexos << f.fileName();
    }
    const QByteArray eml = RascunhosCorreio::Compoe(m, QDateTime(QDate(2024, 12, 28), QTime(10, 0)));
    for (const QByteArray &linha : eml.split('\n'))
        EXPECT_LE(linha.size(), 998);
    const QJsonObject lida = lidaPorUmLeitor(eml);
    ASSERT_FALSE(lida.isEmpty()) << "the reader script did not run";
    QStringList lidos;
    for (const QJsonValue &v : lida.value(QStringLiteral("attachments")).toArray())
        lidos << v.toString();
    EXPECT_EQ(lidos, nomes);
    EXPECT_EQ(lida.value(QStringLiteral("subject")).toString(), m.assunto);
    EXPECT_EQ(lida.value(QStringLiteral("defects")).toArray(), QJsonArray());
}

} // namespace
