/*
 * Checks protected files written by PdfEscrita mostly from the outside. The fixture writes a
 * one-page document with given permissions and passwords, and qpdf, pdftotext and pdfinfo must
 * then open it, refuse it or report its settings. The permission checks look at the number P
 * stored in the file, which differs from the number passed in. The last test covers the order the
 * writer demands, protection before pages are written, and how single strings are encoded with and
 * without protection.
 */
#include "pdf/PdfEscrita.h"

#include "common/Linguagens2.h"
#include "support/PdfChecks.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using pdfcheck::tool;

} // namespace

class PdfProteccao : public ::testing::Test
{
protected:
    void SetUp() override { Linguagens2::CarregaTextos(); }

    // A protected one-page document with a title, compressed, as a report would write it.
    QString write(qint32 permissions, const QString &owner, const QString &user)
    {
        const QString path = dir.path(QStringLiteral("protegido.pdf"));
        PdfEscrita pdf;
        // Protection is set before BeginDoc. Once a page has been written SetProtection is refused
        // and the file comes out unencrypted, as the last test shows.
        pdf.SetProtection(permissions, owner, user);
        pdf.SetCompression(2);
        pdf.SetDocProperty(QStringLiteral("Orçamento — Obra nº 7 (revisão)"));
        pdf.BeginDoc(path);
        pdf.writeListingPage("Mapa de quantidades", 0);
        pdf.EndDoc();
        // EXPECT, not ASSERT: an ASSERT returns without a value, which does not compile in a
        // function returning QString.
        EXPECT_EQ(pdf.ErrNumber(), 0) << pdf.ErrDescription().toStdString();
        return path;
    }

    TempDir dir;
};

TEST_F(PdfProteccao, ReadersOpenItOnlyWithAPassword)
{
    // The stored P puts these bits over a base of -3904, where 4096 is already set: -3904 + 2048 +
    // 4 = -1852.
    const QString path = write(0x1000 + 4 + 2048, QStringLiteral("o"), QStringLiteral("u"));
    const QByteArray file = pdfBytes(path);
    EXPECT_TRUE(file.startsWith("%PDF-1.7\n"));
    EXPECT_TRUE(file.contains("/Extensions << /ADBE << /BaseVersion /1.7 /ExtensionLevel 8 >> >>"));
    EXPECT_FALSE(file.contains("Mapa de quantidades"));
    // "revis" is the accent-free start of the title's last word, so a title left readable in
    // Latin-1 or UTF-8 would be found.
    EXPECT_FALSE(file.contains("revis"));

    const QString encryption = QString::fromUtf8(tool("qpdf", {QStringLiteral("--show-encryption"), QStringLiteral("--password=u"), path}).out);
    EXPECT_TRUE(encryption.contains(QStringLiteral("R = 6"))) << encryption.toStdString();
    EXPECT_TRUE(encryption.contains(QStringLiteral("P = -1852")));
    EXPECT_TRUE(encryption.contains(QStringLiteral("AESv3")));
    EXPECT_TRUE(encryption.contains(QStringLiteral("print low resolution: allowed")));
    EXPECT_TRUE(encryption.contains(QStringLiteral("modify other: not allowed")));

    // With no password given, pdftotext must fail, since the user password is not empty.
    EXPECT_EQ(tool("pdftotext", {path, QStringLiteral("-")}).exitCode, 1);
    const pdfcheck::ToolRun withUser = tool("pdftotext", {QStringLiteral("-upw"), QStringLiteral("u"), path, QStringLiteral("-")});
    EXPECT_EQ(withUser.exitCode, 0);
    EXPECT_TRUE(withUser.out.contains("Mapa de quantidades"));
    EXPECT_EQ(tool("qpdf", {QStringLiteral("--check"), QStringLiteral("--password=o"), path}).exitCode, 0);
    const QString info = QString::fromUtf8(tool("pdfinfo", {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-upw"), QStringLiteral("u"), path}).out);
    EXPECT_TRUE(info.contains(QStringLiteral("Title:           Orçamento — Obra nº 7 (revisão)\n"))) << info.toStdString();
}

TEST_F(PdfProteccao, PasswordCases)
{
    // A permission of -1 has all bits set and loses the two lowest, giving P = -4. A permission of
    // 4 gives -3904 + 4 = -3900. The Ω in the last case is outside Latin-1, so that password
    // cannot pass through a one-byte encoding unharmed.
    const struct
    {
        qint32 permissions;
        const char *owner;
        const char *user;
        const char *openWith; // the password pdftotext is given; empty for none
        const char *expected; // a line qpdf --show-encryption prints with that password
    } cases[] = {
        // An owner password of spaces gives way to the user's, which then opens as owner.
        {-1, "   ", "u", "u", "Supplied password is owner password"},
        {-1, "   ", "u", "u", "P = -4"},
        {4, "", "", "", "P = -3900"},
        {4, "dono", "Ωã", "Ωã", "Supplied password is user password"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        const QString path = write(c.permissions, QString::fromUtf8(c.owner), QString::fromUtf8(c.user));
        const QString password = QString::fromUtf8(c.openWith);
        QStringList text = {path, QStringLiteral("-")};
        QStringList show = {QStringLiteral("--show-encryption"), path};
        // An empty password adds no option at all, so the third case shows that the file opens
        // without one.
        if (!password.isEmpty()) {
            text = QStringList{QStringLiteral("-upw"), password} + text;
            show.prepend(QStringLiteral("--password=") + password);
        }
        const pdfcheck::ToolRun read = tool("pdftotext", text);
        EXPECT_EQ(read.exitCode, 0) << read.err.toStdString();
        EXPECT_TRUE(read.out.contains("Mapa de quantidades"));
        EXPECT_TRUE(tool("qpdf", show).out.contains(c.expected));
    }
}

TEST_F(PdfProteccao, ProtectionComesBeforeAnythingIsWrittenAndHidesEveryString)
{
    const QString path = dir.path(QStringLiteral("tarde.pdf"));
    PdfEscrita late;
    late.BeginDoc(path);
    late.writeListingPage("Mapa de quantidades", 0);
    // The refusal must not spoil the document: it still ends as a valid, unencrypted file.
    late.SetProtection(4, QStringLiteral("o"), QStringLiteral("u"));
    EXPECT_EQ(late.ErrNumber(), pdf::Refused);
    EXPECT_EQ(late.ErrSource(), QStringLiteral("Folidex.SetProtection"));
    EXPECT_EQ(late.ErrDescription(), Linguagens2::Traduz(5710));
    late.EndDoc();
    EXPECT_FALSE(pdfBytes(path).contains("/Encrypt"));
    EXPECT_TRUE(pdfcheck::isValid(path));

    // Every encrypted text has its own IV: the same text twice differs, the empty one stays "()".
    PdfEscrita pdf;
    pdf.SetProtection(4, QStringLiteral("o"), QStringLiteral("u"));
    EXPECT_EQ(pdf.ErrNumber(), 0);
    // LiteralString already encrypts before BeginDoc, as soon as protection is set.
    const QByteArray first = pdf.LiteralString("Obra (A)");
    EXPECT_NE(first, pdf.LiteralString("Obra (A)"));
    EXPECT_FALSE(first.contains("Obra"));
    EXPECT_EQ(pdf.LiteralString(QByteArray()), "()");
    PdfEscrita open;
    EXPECT_EQ(open.LiteralString("Obra (A)"), "(Obra \\(A\\))");
}
