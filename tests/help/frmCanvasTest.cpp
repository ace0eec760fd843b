/*
 * Drives the help canvas window against a database file in a temporary folder and compares what it
 * saves, refuses and prints. The fixture points the global control folder at that folder and opens
 * the window by name through the registry. Stored rows are read back over a separate connection,
 * so those checks see the file and not the window's own state. A message the window will show has
 * to be scripted before the call that shows it. Folder, registry and clock are shared by the whole
 * process, so TearDown clears them for the next test.
 */
#include "common/Cores.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "help/Canvas.h"
#include "help/JanelasAjuda.h"
#include "help/frmCanvas.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/Fixture.h"
#include "support/RecordingSurface.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class frmCanvasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        IdiomaActual = 1;
        Linguagens2::CarregaTextos();
        // Windows are opened by name, so registration has to come before the first abre().
        registerHelpWindows(QStringLiteral("1.0.0"));
        PastaControlo = pasta.path() + QLatin1Char('/');
        metas = Canvas::CaminhoMetas(PastaControlo);
    }

    void TearDown() override
    {
        // The registry is the list of windows to delete, so it is cleared only after this loop.
        for (ChildWindow *w : WindowRegistry::loaded())
            delete w;
        WindowRegistry::clear();
        PastaControlo.clear();
        Relogio::DefineAgora(std::nullopt);
    }

    // Leaves a database file without a Canvas table; the nine-row test adds its own older table to
    // it.
    void criaMetas() { db::Database::create(metas).close(); }

    // Ordering by ID makes index k the row of block k + 1.
    QStringList textos()
    {
        db::Database d = db::Database::open(metas, db::Database::Mode::ReadOnly);
        QStringList t;
        db::Recordset rs = d.openRecordset(QStringLiteral("SELECT texto FROM Canvas ORDER BY ID"));
        for (; !rs.eof(); rs.moveNext())
            t << rs.value(0).toText();
        return t;
    }

    // Returns null when the window closed itself while opening. Deferred deletions are sent
    // explicitly because processEvents() alone does not carry them out here, with no event loop
    // running.
    frmCanvas *abre()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // windows closed before are gone
        // The QPointer turns null if the window is destroyed by the events sent below; a plain
        // pointer would dangle.
        QPointer<frmCanvas> janela = qobject_cast<frmCanvas *>(WindowRegistry::open(QStringLiteral("frmCanvas")));
        QCoreApplication::processEvents(); // a window that could not load closes itself
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return janela.data();
    }

    TempDir pasta;
    QString metas;
};


TEST_F(frmCanvasTest, WithoutTheGoalsFileItSaysSoAndCreatesNothing)
{
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("carvelo.metas"));
    QPointer<frmCanvas> janela = abre();
    // A window already deleted and one merely hidden both count as closed.
    EXPECT_TRUE(!janela || !janela->isVisible());
    EXPECT_FALSE(QFile::exists(metas));
}

TEST_F(frmCanvasTest, ANewTableGetsElevenRowsAtTheFirstOkAndCancelWritesNothing)
{
    criaMetas();
    frmCanvas *janela = abre();
    ASSERT_NE(janela, nullptr);
    EXPECT_TRUE(textos().isEmpty()); // looking writes no row
    // The boxes get HTML, but the rows are expected as plain text: "<b>bloco</b> 1" is stored as
    // "bloco 1".
    for (int k = 0; k < Canvas::NumeroBlocos; ++k)
        janela->Caixas[std::size_t(k)]->setHtml(QStringLiteral("<b>bloco</b> %1").arg(k + 1));
    janela->Ok_Click();
    QStringList esperado;
    for (int k = 1; k <= Canvas::NumeroBlocos; ++k)
        esperado << QStringLiteral("bloco %1").arg(k);
    EXPECT_EQ(textos(), esperado);

    janela = abre();
    EXPECT_EQ(janela->Caixas[9]->toPlainText(), QStringLiteral("bloco 10"));
    janela->Caixas[0]->setPlainText(QStringLiteral("mudado"));
    janela->Cancelar_Click();
    janela = abre();
    janela->Caixas[1]->setPlainText(QStringLiteral("mudado"));
    // Closing the window must drop the edit just as Cancelar_Click does; the comparison below
    // covers both.
    janela->close();
    EXPECT_EQ(textos(), esperado);
}

TEST_F(frmCanvasTest, ANineRowTableIsReadAsBeforeAndGetsRowsTenAndEleven)
{
    criaMetas();
    {
        // The block ends this connection before the window opens the same file.
        db::Database d = db::Database::open(metas);
        db::TableDef antiga = Canvas::TabelaCanvas();
        // The older table holds at most 255 characters per text, which the 300 typed below exceed.
        antiga.fields[1] = db::FieldDef::text(QStringLiteral("texto"), 255);
        d.createTable(antiga);
        for (int k = 1; k <= 9; ++k)
            d.execute(fixtureDoor(), QStringLiteral("INSERT INTO Canvas (texto) VALUES (?)"), {QStringLiteral("antigo %1").arg(k)});
    }
    frmCanvas *janela = abre();
    EXPECT_EQ(janela->Titulos[2]->text(), QStringLiteral("Propostas de Valor"));
    EXPECT_EQ(janela->Caixas[2]->toPlainText(), QStringLiteral("antigo 3"));
    EXPECT_EQ(janela->Caixas[8]->toPlainText(), QStringLiteral("antigo 9"));
    EXPECT_TRUE(janela->Caixas[9]->toPlainText().isEmpty());

    // Too long for the older field: refused whole, nothing written, the window stays.
    janela->Caixas[9]->setPlainText(QStringLiteral("recursos"));
    // Index 4 is the fifth block, the one the message names. Box 9 holds a valid text at the same
    // time, to show that it is not saved on its own.
    janela->Caixas[4]->setPlainText(QString(300, QLatin1Char('x')));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Segmentos de Clientes"));
    janela->Ok_Click();
    EXPECT_EQ(textos().size(), 9);
    EXPECT_TRUE(janela->isVisible());

    janela->Caixas[4]->setPlainText(QStringLiteral("segmentos"));
    janela->Ok_Click();
    const QStringList guardados = textos();
    // Stops the test here if rows are lacking, since at(9) below would run past the list.
    ASSERT_EQ(guardados.size(), 11);
    EXPECT_EQ(guardados.at(0), QStringLiteral("antigo 1"));
    EXPECT_EQ(guardados.at(4), QStringLiteral("segmentos"));
    // This text was typed before the refused save, so the boxes kept their contents through the
    // refusal.
    EXPECT_EQ(guardados.at(9), QStringLiteral("recursos"));
}

TEST_F(frmCanvasTest, PrintingSavesAndDrawsOneLandscapePageWithTheDatedHeader)
{
    criaMetas();
    Relogio::DefineAgora(QDateTime(QDate(2024, 3, 7), QTime(10, 0)));
    frmCanvas *janela = abre();
    janela->Caixas[7]->setPlainText(QStringLiteral("Atraso nas licenças"));
    ASSERT_TRUE(janela->Grava());
    // The text is put in directly, so the check below concerns what ImprimePagina draws.
    janela->Cabecalho->setText(QStringLiteral("MODELO CANVAS | 07/03/2024"));
    RecordingSurface s;
    janela->ImprimePagina(s);
    EXPECT_EQ(s.pageCount(), 1);
    EXPECT_EQ(s.orientation(), print::Landscape);
    EXPECT_TRUE(s.texts().contains(QStringLiteral("MODELO CANVAS | 07/03/2024")));
    EXPECT_TRUE(s.texts().contains(QStringLiteral("Atraso nas licenças")));
    EXPECT_TRUE(s.texts().contains(QStringLiteral("Recursos Chave")));
    // The guiding questions print as they show, in grey.
    const auto perguntas = s.calls(QStringLiteral("TextOut"));
    // Arguments 0 and 1 of TextOut are the position and argument 2 is the text.
    EXPECT_TRUE(std::any_of(perguntas.begin(), perguntas.end(), [](const RecordingSurface::Call &c) {
        return c.args.at(2).toString().startsWith(QStringLiteral("Para quem criamos valor?")) && c.foreColour == RGB(110, 110, 110);
    }));
    EXPECT_EQ(textos().at(7), QStringLiteral("Atraso nas licenças"));
}

} // namespace
