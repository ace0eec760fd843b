/*
 * Drives the company data window through real key events and checks what reaches the DadosEmpresa
 * table. A cell is selected, a key opens the edit box over it, and Enter or Esc ends the edit. The
 * tests cover a stored value, an edit that changes nothing, a write the database refuses and an
 * item changed elsewhere since it was read. Results are read from the grid and from the database
 * file, because the two can differ while an edit is being settled.
 */
#include "commercial/FixtureComercial.h"

#include "commercial/company/frmfDadosEmpresa.h"
#include "platform/ui/FlexGrid.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

class DadosEmpresaTest : public FixtureComercial
{
protected:
    void SetUp() override
    {
        FixtureComercial::SetUp();
        preparaJanelas();
    }
    void TearDown() override
    {
        WindowRegistry::clear();
        FixtureComercial::TearDown();
    }
    // The caller owns the window, so it is destroyed when the test body ends, before TearDown
    // clears the registry.
    std::unique_ptr<frmfDadosEmpresa> abre()
    {
        return std::unique_ptr<frmfDadosEmpresa>(qobject_cast<frmfDadosEmpresa *>(WindowRegistry::create(QStringLiteral("frmfDadosEmpresa"))));
    }
    // sendEvent delivers the key at once, but handlers may post further work, such as focus
    // changes. The event loop is therefore run several times before the test looks at the result.
    static void tecla(QWidget *alvo, Qt::Key k, const QString &texto = QString())
    {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, texto);
        QApplication::sendEvent(alvo, &e);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    QByteArray bytes()
    {
        QFile f(caminho());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Gives one value per line, with a null written as <null>, so a single comparison shows that
    // the other items were left alone.
    std::string valores() { return linhas(QStringLiteral("DadosEmpresa"), QStringLiteral("valor")); }
};

TEST_F(DadosEmpresaTest, ItemsAreListedInOrderAndATypedValueIsStoredByItsId)
{
    auto j = abre();
    ASSERT_TRUE(j);
    // Eight items and the header. Row n shows the item with ID n, which lets the tests go from a
    // row to its record directly.
    ASSERT_EQ(j->MSFG->Rows(), 9);
    EXPECT_EQ(j->MSFG->TextMatrix(1, frmfDadosEmpresa::colDado), QStringLiteral("nome da empresa"));
    EXPECT_EQ(j->MSFG->TextMatrix(8, frmfDadosEmpresa::colDado), QStringLiteral("capital social"));
    EXPECT_EQ(j->MSFG->TextMatrix(5, frmfDadosEmpresa::colValor), QString());
    j->show();

    // "A" typed on the value of "NIF", then Enter.
    j->MSFG->select(5, frmfDadosEmpresa::colValor, 5, frmfDadosEmpresa::colValor);
    j->MSFG->setFocus();
    // The typed character both opens the box and becomes its first text, replacing the value of
    // the cell.
    tecla(j->MSFG, Qt::Key_A, QStringLiteral("A"));
    ASSERT_TRUE(j->TXT->isVisible());
    EXPECT_EQ(j->TXT->text(), QStringLiteral("A"));
    tecla(j->TXT, Qt::Key_Return);
    // Read through a newly opened database, so the value must have been stored and not merely
    // shown.
    EXPECT_EQ(db::Database::open(caminho()).scalar(QStringLiteral("SELECT valor FROM DadosEmpresa WHERE ID = 5")).toText(),
              QStringLiteral("A"));

    // Typing in the name column opens nothing.
    j->MSFG->select(2, frmfDadosEmpresa::colDado, 2, frmfDadosEmpresa::colDado);
    j->MSFG->setFocus();
    tecla(j->MSFG, Qt::Key_B, QStringLiteral("B"));
    EXPECT_FALSE(j->TXT->isVisible());

    // Esc after typing, or the same value again, leaves the file as it was.
    const QByteArray antes = bytes();
    // Esc is tried with a different text and Enter with the stored one. Neither may write.
    for (Qt::Key fim : {Qt::Key_Escape, Qt::Key_Return}) {
        j->MSFG->select(5, frmfDadosEmpresa::colValor, 5, frmfDadosEmpresa::colValor);
        j->MSFG->setFocus();
        tecla(j->MSFG, Qt::Key_F2);
        ASSERT_TRUE(j->TXT->isVisible());
        j->TXT->setText(fim == Qt::Key_Escape ? QStringLiteral("outro") : QStringLiteral("A"));
        tecla(j->TXT, fim);
        // Enter may leave the box open, perhaps on another cell, so it is closed before the next
        // round or the final checks.
        if (j->TXT->isVisible())
            tecla(j->TXT, Qt::Key_Escape);
    }
    EXPECT_EQ(j->MSFG->TextMatrix(5, frmfDadosEmpresa::colValor), QStringLiteral("A"));
    EXPECT_EQ(bytes(), antes);
}

TEST_F(DadosEmpresaTest, ARefusedWriteIsSaidAndTheCellShowsTheStoredValue)
{
    // The trigger makes the database refuse updates of item 2 alone, so item 1 can still be saved
    // in the same window.
    altera([](db::Database &b) {
        b.execute(fixtureDoor(), QStringLiteral("UPDATE DadosEmpresa SET valor = 'Lda' WHERE ID = 1"));
        b.execute(fixtureDoor(), QStringLiteral("CREATE TRIGGER recusa BEFORE UPDATE ON DadosEmpresa WHEN NEW.ID = 2 "
                                 "BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    });
    auto j = abre();
    j->show();
    // A change of case alone is a change.
    j->MSFG->select(1, frmfDadosEmpresa::colValor, 1, frmfDadosEmpresa::colValor);
    j->MSFG->setFocus();
    tecla(j->MSFG, Qt::Key_F2);
    // Only the case differs from the stored "Lda". A comparison that ignored case would take this
    // for an unchanged value and skip the write.
    j->TXT->setText(QStringLiteral("LDA"));
    tecla(j->TXT, Qt::Key_Return);

    j->MSFG->select(2, frmfDadosEmpresa::colValor, 2, frmfDadosEmpresa::colValor);
    j->MSFG->setFocus();
    tecla(j->MSFG, Qt::Key_F2);
    j->TXT->setText(QStringLiteral("Rua Nova"));
    // Queued before Enter, since the write and its message both happen while that key is handled.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Não foi possível gravar o valor"));
    tecla(j->TXT, Qt::Key_Return);
    EXPECT_TRUE(scriptedHost().pending().isEmpty());
    // The stored value is still null, so the cell goes back to empty and drops the refused text.
    EXPECT_EQ(j->MSFG->TextMatrix(2, frmfDadosEmpresa::colValor), QString());
    EXPECT_EQ(valores(), "LDA\n<null>\n<null>\n<null>\n<null>\n<null>\n<null>\n<null>");
}

TEST_F(DadosEmpresaTest, AnItemAnotherWorkstationChangedIsNotOverwritten)
{
    auto j = abre();
    ASSERT_TRUE(j);
    j->show();
    // F2 opens the box on the current cell, and setText replaces whatever it holds. Enter then
    // tries to store it.
    const auto escreve = [&](int linha, const QString &texto) {
        j->MSFG->select(linha, frmfDadosEmpresa::colValor, linha, frmfDadosEmpresa::colValor);
        j->MSFG->setFocus();
        tecla(j->MSFG, Qt::Key_F2);
        j->TXT->setText(texto);
        tecla(j->TXT, Qt::Key_Return);
    };
    // Another workstation stores two items after this window read them.
    altera([](db::Database &b) {
        b.execute(fixtureDoor(), QStringLiteral("UPDATE DadosEmpresa SET valor = 'Alfa Lda' WHERE ID = 1"));
        b.execute(fixtureDoor(), QStringLiteral("UPDATE DadosEmpresa SET valor = 'Rua Nova' WHERE ID = 2"));
    });
    // Another item: stored. The same item: told what is stored, and shown it.
    escreve(5, QStringLiteral("500100200"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("\"Alfa Lda\""));
    escreve(1, QStringLiteral("Beta SA"));
    EXPECT_TRUE(scriptedHost().pending().isEmpty());
    EXPECT_EQ(j->MSFG->TextMatrix(1, frmfDadosEmpresa::colValor), QStringLiteral("Alfa Lda"));
    EXPECT_EQ(valores(), "Alfa Lda\nRua Nova\n<null>\n<null>\n500100200\n<null>\n<null>\n<null>");
    // Once shown again, the item takes this window's value.
    escreve(1, QStringLiteral("Beta SA"));
    EXPECT_EQ(valores(), "Beta SA\nRua Nova\n<null>\n<null>\n500100200\n<null>\n<null>\n<null>");
}
