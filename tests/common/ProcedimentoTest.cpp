/*
 * Checks the window that shows a procedure's RTF document: it finds the file, fills the title and
 * text, and reports a file that is absent or too long. Setting, procedure name and language must
 * be in place before the window is made, because its constructor does the loading. Messages are
 * queued before that too, since they come up during construction.
 */
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/frmProcedimento.h"
#include "platform/rtf/RtfReader.h"
#include "platform/settings/Settings.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTextEdit>

#include <gtest/gtest.h>

// A control folder named by the setting with a trailing separator, and a procedure name.
class ProcedimentoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The window's title and message come from the text table, in Portuguese.
        IdiomaActual = 1;
        Linguagens2::CarregaTextos();
        // Serves twice: in capitals as the heading, "COMPRAS", and as the file name,
        // "procedimentos/compras.rtf".
        NomeProcedimento = QStringLiteral("compras");
        IdiomaActual = 1;
        Linguagens2::CarregaTextos();
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"),
                              QStringLiteral("NomePastaDadosControlo"), pasta.path() + u'/');
    }
    // The setting and the two globals outlive the fixture, and the folder they name is deleted
    // with it.
    void TearDown() override
    {
        settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDadosControlo"));
        NomeProcedimento.clear();
        PastaControlo.clear();
    }
    TempDir pasta;
};

TEST_F(ProcedimentoTest, MissingDocumentIsReportedWithItsPathAndTheWindowStaysOpen)
{
    // The path must come out with a single separator after the folder, although the setting ends
    // in one, and with the platform's own separators.
    const QString esperado = QDir::toNativeSeparators(QDir(pasta.path()).filePath(QStringLiteral("procedimentos/compras.rtf")));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Não foi possível encontrar o ficheiro") + esperado);
    frmProcedimento janela;
    EXPECT_EQ(janela.RTBtitulo->toPlainText(), QStringLiteral("COMPRAS"));
    EXPECT_TRUE(janela.RTB->toPlainText().isEmpty());
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Procedimento"));
}

TEST_F(ProcedimentoTest, ShowsTheProcedureDocument)
{
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("procedimentos")));
    QFile f(pasta.path(QStringLiteral("procedimentos/compras.rtf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // In the file \'ea is one character given by its hexadecimal code, ê, so tr\'eas reads "três";
    // \par ends a paragraph and becomes a line break in the plain text.
    f.write("{\\rtf1\\ansi {\\b PR02 Compras}\\par Consultar tr\\'eas fornecedores.\\par}");
    // Closing writes out what is still buffered, so the window reads the whole document.
    f.close();

    frmProcedimento janela;
    EXPECT_EQ(QDir::cleanPath(PastaControlo), QDir::cleanPath(pasta.path())) << "read again from the setting";
    EXPECT_TRUE(janela.RTB->toPlainText().startsWith(QStringLiteral("PR02 Compras\nConsultar três fornecedores.")));
}

// A procedure document of more text than the reader takes is refused naming the file and the bound,
// and the window shows nothing of it.
TEST_F(ProcedimentoTest, ADocumentPastTheReadersBoundIsToldWithTheBound)
{
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("procedimentos")));
    QFile f(pasta.path(QStringLiteral("procedimentos/compras.rtf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One character more than the reader takes, in a single paragraph, so it is the bound on
    // characters that is passed and not the one on paragraphs.
    f.write("{\\rtf1\\ansi " + QByteArray(rtf::RtfTextLimit + 1, 'a') + "}");
    f.close();
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("O documento %1 tem mais de %2 caracteres ou %3 parágrafos de texto e não foi lido.")
                                                        .arg(QDir::toNativeSeparators(f.fileName()), FuncoesPublicas::FormataNumero(2000000.0, 0),
                                                             FuncoesPublicas::FormataNumero(100000.0, 0)));
    frmProcedimento janela;
    // Shows that the refusal was really announced; an empty text box alone would not tell it from
    // a silent failure.
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_TRUE(janela.RTB->toPlainText().isEmpty());
}

