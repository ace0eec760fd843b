/*
 * Drives the editor of a budget's printed notes, and the editor of their templates, by calling the
 * click handlers directly, and then reads the tables back with SQL. The budget's notes are in
 * DbOrcamento and the templates in DbBaseDados, both in a table Notas, so the two readers below
 * differ only in the database they ask. Messages and modal windows are queued on scriptedHost
 * before the click that raises them.
 */
#include "budget/pricedb/SegurancaBaseDados.h"
#include "common/CommandB.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "printing/ImpressaoFixture.h"
#include "printing/ImpressaoTeste.h"
#include "printing/frmImprimir.h"
#include "printing/frmNotasEditar.h"
#include "printing/frmNotasEditarModelo.h"
#include "support/Fixture.h"

#include <QCheckBox>
#include <QDialog>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

QString notaOrcamento(const char *campo)
{
    return DbOrcamento.scalar(QStringLiteral("SELECT %1 FROM Notas ORDER BY ID LIMIT 1").arg(QLatin1String(campo))).toText();
}

QString notaModelo(const char *campo)
{
    return DbBaseDados.scalar(QStringLiteral("SELECT %1 FROM Notas ORDER BY ID LIMIT 1").arg(QLatin1String(campo))).toText();
}

class NotasEditarTest : public ::testing::Test
{
protected:
    // GoogleTest builds the class anew for each test, so every test starts from its own fixture.
    // An editor that is a local of the test body is destroyed before it.
    ImpressaoFixture fixture;
};

TEST_F(NotasEditarTest, TheBudgetsNoteIsWrittenAtOkOnlyAndOnlyItsField)
{
    {
        frmNotasEditar notas;
        // False picks the footer, so Text1 holds Rodape. A window without this call edits
        // Cabecalho, which the next test relies on.
        notas.setCabecalho(false);
        EXPECT_EQ(notas.windowTitle(), Linguagens2::Traduz(5531));
        EXPECT_EQ(notas.Text1->toPlainText(), QStringLiteral("Pé"));
        notas.Text1->setPlainText(QStringLiteral("Pé escrito"));
        notas.Cancelar_Click();
    }
    EXPECT_EQ(notaOrcamento("Rodape"), QStringLiteral("Pé"));
    {
        // The template comes into the box; Cancel still writes nothing.
        frmNotasEditar notas;
        notas.setCabecalho(false);
        // The question comes up inside Importar_Click, so its answer has to be waiting already.
        // Yes lets the template replace "Pé" in the box.
        scriptedHost().expectMessage(ui::MsgAnswer::Yes, Linguagens2::Traduz(5536));
        notas.Importar_Click();
        EXPECT_EQ(notas.Text1->toPlainText(), QStringLiteral("Modelo pé"));
        notas.Cancelar_Click();
    }
    EXPECT_EQ(notaOrcamento("Rodape"), QStringLiteral("Pé"));
    {
        frmNotasEditar notas;
        notas.setCabecalho(false);
        notas.Text1->setPlainText(QStringLiteral("Pé novo"));
        notas.Ok_Click();
        EXPECT_FALSE(notas.isVisible());
    }
    EXPECT_EQ(notaOrcamento("Rodape"), QStringLiteral("Pé novo"));
    // Both notes share one row, so saving the footer must leave the header column as it was.
    EXPECT_EQ(notaOrcamento("Cabecalho"), QStringLiteral("Cabeça"));
}

TEST_F(NotasEditarTest, AMissingRowIsMadeAtOkAndALockedBudgetIsRefused)
{
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Notas"));
    {
        frmNotasEditar notas;
        EXPECT_TRUE(notas.Text1->toPlainText().isEmpty());
        notas.Text1->setPlainText(QStringLiteral("Cabeça nova"));
        notas.Ok_Click();
    }
    EXPECT_EQ(notaOrcamento("Cabecalho"), QStringLiteral("Cabeça nova"));
    // NULL and not an empty text: the row made at Ok gets a value in the edited field alone.
    EXPECT_TRUE(DbOrcamento.scalar(QStringLiteral("SELECT Rodape FROM Notas")).isNull());

    fixture.reabre(true);
    frmNotasEditar notas;
    notas.Text1->setPlainText(QStringLiteral("bloqueada"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(506));
    notas.Ok_Click();
    EXPECT_EQ(notaOrcamento("Cabecalho"), QStringLiteral("Cabeça nova"));
}

TEST_F(NotasEditarTest, ThePrintDialogOpensANewEditorForEachNote)
{
    RegistoRelatorios::Regista(QStringLiteral("Artigos"), {{{{}, [](RegistoRelatorios::ContextoImpressao &) {}, {}}}, {}});
    EditorTeste artigos(QStringLiteral("frmArtigos"), QStringLiteral("Artigos"));
    artigos.Imprimir();
    auto *d = qobject_cast<frmImprimir *>(WindowRegistry::find(QStringLiteral("frmImprimir")));
    ASSERT_NE(d, nullptr);
    // isVisibleTo asks whether the button would show if the dialog did, so the check doesn't
    // depend on the dialog being on screen.
    EXPECT_FALSE(d->Command3->isVisibleTo(d));
    d->Check10->click();
    ASSERT_TRUE(d->Command3->isVisibleTo(d));
    emit d->Command3->Click(CommandB::RatoClick);
    emit d->Command3->Click(CommandB::RatoClick);
    const QList<ChildWindow *> abertas = WindowRegistry::loaded(QStringLiteral("frmNotasEditar"));
    // ASSERT and not EXPECT, because the two elements are indexed next.
    ASSERT_EQ(abertas.size(), 2);
    EXPECT_FALSE(abertas[0]->property("Cabecalho").toBool());
    EXPECT_EQ(abertas[1]->windowTitle(), Linguagens2::Traduz(5531));
}

TEST_F(NotasEditarTest, TheTemplateIsWrittenOnlyInTheAdministratorMode)
{
    frmNotasEditar notas;
    notas.setCabecalho(false);
    // This handler runs while the template editor is open inside Editar_Click. The windows that
    // the editor's own Ok raises are therefore queued in here, before modelo.Ok_Click.
    scriptedHost().expectModal([](QWidget &janela) {
        auto &modelo = dynamic_cast<frmNotasEditarModelo &>(janela);
        EXPECT_EQ(modelo.windowTitle(), Linguagens2::Traduz(5535));
        EXPECT_EQ(modelo.Text1->toPlainText(), QStringLiteral("Modelo pé"));
        modelo.Text1->setPlainText(QStringLiteral("Outro modelo"));
        // Without the mode the security window asks for it (here the first password, refused);
        // closed without the mode, nothing is written.
        scriptedHost().expectModal([](QWidget &w) { w.close(); return 0; }, QStringLiteral("frmSeguranca"));
        scriptedHost().expectModal([](QWidget &) { return int(QDialog::Rejected); }, QStringLiteral("frmPedeSegredo"));
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(1021));
        modelo.Ok_Click();
        modelo.Cancelar_Click();
        return modelo.result();
    }, QStringLiteral("frmNotasEditarModelo"));
    notas.Editar_Click();
    EXPECT_EQ(notaModelo("Rodape"), QStringLiteral("Modelo pé"));
    EXPECT_EQ(notaOrcamento("Rodape"), QStringLiteral("Pé"));

    // With the mode on, the same Ok writes without any security window being scripted. The mode is
    // global, so it is switched off again below, before later tests can inherit it.
    DefineModoAdministrador(true);
    scriptedHost().expectModal([](QWidget &janela) {
        auto &modelo = dynamic_cast<frmNotasEditarModelo &>(janela);
        modelo.Text1->setPlainText(QStringLiteral("Outro modelo"));
        modelo.Ok_Click();
        return modelo.result();
    }, QStringLiteral("frmNotasEditarModelo"));
    notas.Editar_Click();
    DefineModoAdministrador(false);
    EXPECT_EQ(notaModelo("Rodape"), QStringLiteral("Outro modelo"));
    EXPECT_EQ(notaOrcamento("Rodape"), QStringLiteral("Pé"));
}

} // namespace
