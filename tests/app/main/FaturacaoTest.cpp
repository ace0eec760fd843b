/*
 * Runs the import of client invoicing from a small dBase table written for the test into a copy
 * kept in the control folder, and checks the messages shown and the copy's bytes. Each expected
 * message is queued before the call that shows it, in the order it will appear. The program finds
 * both folders through global paths, which are redirected during a test and put back after it.
 */
#include "app/main/ComandosFixture.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/xbase/TableWriter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

using ui::MsgAnswer;

// The outside program's company folder with a receipts table, and the control folder that
// receives the firm's invoicing copy.
class FaturacaoTest : public ComandosTest
{
protected:
    // The base class is set up first, and the old paths are saved before they are overwritten, so
    // that TearDown can restore them.
    void SetUp() override
    {
        ComandosTest::SetUp();
        pastaEmpresaAntes = PastaDadosEmpresa;
        pastaControloAntes = PastaControlo;
        PastaDadosEmpresa = empresa.path() + QLatin1Char('/');
        PastaControlo = controlo.path() + QLatin1Char('/');
        // Three column types, of which only 'Y' is reported as having no place in the copy.
        xbase::TableWriter w(empresa.path(QStringLiteral("rec01.dbf")),
                             {{QStringLiteral("CODCF"), 'N', 6}, {QStringLiteral("VALOR"), 'Y'}, {QStringLiteral("NOME"), 'C', 20}});
        w.addRow({7.0, 12.5, QStringLiteral("Ana")});
        w.addRow({8.0, 1.0, QStringLiteral("Rui")});
        w.finish();
    }

    void TearDown() override
    {
        PastaDadosEmpresa = pastaEmpresaAntes;
        PastaControlo = pastaControloAntes;
        ComandosTest::TearDown();
    }

    // Called by name, so a misspelt or missing method shows up as a false return. The assertion
    // ends only this helper, not the test that called it.
    void importa(const char *nome)
    {
        ASSERT_TRUE(QMetaObject::invokeMethod(&m(), "ImportarFaturacaoClientes", Q_ARG(QString, QString::fromLatin1(nome))));
    }

    // A digest of the copy, or an empty array when it cannot be opened. Two missing copies would
    // compare equal, so a caller must first check that the result is not empty.
    QByteArray copia() const
    {
        QFile f(controlo.path(QStringLiteral("carvelo.faturacao")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }

    TempDir empresa;
    QString pastaEmpresaAntes;
    QString pastaControloAntes;
};

// The first import shows two messages, the missing type and then the count; the second shows the
// count alone.
TEST_F(FaturacaoTest, TheImportSaysWhichTypesHadNoPlaceThenHowManyRowsItCopied)
{
    const QString fonte = QDir::toNativeSeparators(empresa.path(QStringLiteral("rec01.dbf")));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("tipo em falta: ") + fonte + QStringLiteral(" valor Y"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("tabela de faturação de clientes atualizada (em teste): rec01 (2 registos)"));
    importa("rec01");
    // The refresh keeps the fields it made; only the confirmation is shown.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("(em teste): rec01 (2 registos)"));
    importa("rec01");
}

TEST_F(FaturacaoTest, AFailureSaysWhatFailedAndLeavesTheCopyAsItWas)
{
    // A successful import comes first, so that there is a copy the failures could damage.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("tipo em falta"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("(em teste): rec01"));
    importa("rec01");
    const QByteArray antes = copia();
    ASSERT_FALSE(antes.isEmpty());

    PastaDadosEmpresa = empresa.path(QStringLiteral("desaparecida"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6115).arg(QDir::toNativeSeparators(PastaDadosEmpresa)));
    importa("rec01");
    // The folder is valid again, so the next failure comes from the missing table alone.
    PastaDadosEmpresa = empresa.path() + QLatin1Char('/');
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6116).arg(QStringLiteral("climov1.dbf")));
    importa("climov1");
    EXPECT_EQ(copia(), antes);
    // Both failures must also carry text 6114; the successful import's messages name neither
    // missing item and are passed over.
    for (const auto &pergunta : scriptedHost().asked()) {
        if (pergunta.text.contains(QStringLiteral("climov1")) || pergunta.text.contains(QStringLiteral("desaparecida"))) {
            EXPECT_TRUE(pergunta.text.contains(Linguagens2::Traduz(6114))) << pergunta.text.toStdString();
        }
    }
}
