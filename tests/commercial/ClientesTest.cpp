/*
 * Checks the client register and the client invoice list against rows stored in the test database.
 * The tests put rows in, open a window through the registry and call its handlers as the user's
 * actions would, then compare whole grid columns. Messages and modal windows are scripted
 * beforehand, and a scripted modal changes the database in the user's place so that the refresh
 * after it can be seen. Windows live until TearDown, which deletes them and resets the regional
 * settings.
 */
#include "commercial/FixtureComercial.h"

#include "commercial/clients/frmFClientes2.h"
#include "commercial/clients/frmFFaturasClientes.h"
#include "commercial/suppliers/frmFDadosFornecedor.h"
#include "commercial/suppliers/frmFListaFaturas.h"
#include "common/CommandB.h"
#include "costcontrol/data/DocumentosClientes.h"
#include "common/FuncoesPublicasNumeros.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QLocale>

class ClientesTest : public FixtureComercial
{
protected:
    void SetUp() override
    {
        FixtureComercial::SetUp();
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        preparaJanelas();
    }
    void TearDown() override
    {
        for (ChildWindow *w : WindowRegistry::loaded())
            delete w;
        WindowRegistry::clear();
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        FixtureComercial::TearDown();
    }
    // Gives null when the name is not registered as a J, which is why the tests assert the result
    // before using it.
    template <class J>
    J *abre(const char *forma)
    {
        return qobject_cast<J *>(WindowRegistry::create(QString::fromLatin1(forma)));
    }
    static QStringList coluna(const JanelaListaComercial &j, int c)
    {
        QStringList t;
        for (int r = 1; r < j.MSFG->Rows(); ++r)
            t << j.MSFG->TextMatrix(r, c);
        return t;
    }
    // Keys typed in the grid, then in the filter box, as the user types them.
    static void digita(JanelaListaComercial &j, const QString &teclas, int fim)
    {
        int primeira = teclas.at(0).unicode();
        j.MSFG_KeyDown(primeira, 0);
        for (int i = 1; i < teclas.size(); ++i) {
            // The key event comes before its character is inserted, as in real typing, so the
            // handler still sees the text without it. With "SILVA" it has seen "SILV" at most
            // until the closing key arrives.
            j.Text1_KeyDown(teclas.at(i).unicode());
            j.Text1->insert(QString(teclas.at(i)));
        }
        j.Text1_KeyDown(fim);
    }
    void cliente(int codigo, const char *nome, bool ativo = true)
    {
        insere(QStringLiteral("Clientes"), {{"cliente", codigo}, {"nomecliente", nome}, {"ativo", ativo}});
    }
    // Returns the new row's ID, which a test needs to change or delete that invoice later. The
    // date is a db::Value so that it can be null, and with no tax the same total serves both
    // amount columns.
    qint64 fatura(const char *tipo, int numero, const char *nome, const db::Value &dia, double total, bool anulada = false)
    {
        return insere(QStringLiteral("FaturasClientes"),
                      {{"tipo", tipo}, {"nfatura", numero}, {"cliente", 7}, {"nomecliente", nome}, {"data", dia},
                       {"valorsemiva", total}, {"iva", 0.0}, {"valortotal", total}, {"anulada", anulada}, {"pago", false}});
    }
};

TEST_F(ClientesTest, RegisterListsNewestFirstAndNarrowsByNameAsTyped)
{
    cliente(1, "António Silva");
    cliente(2, "Obras Lda", false);
    cliente(3, "Construções SILVA");
    cliente(4, "Silvano");
    auto *j = abre<frmFClientes2>("frmFClientes2");
    ASSERT_TRUE(j);
    // Newest first means the highest client number on top, so row 3 is client 2, the one stored as
    // inactive.
    EXPECT_EQ(coluna(*j, frmFClientes2::colCliente), (QStringList{"4", "3", "2", "1"}));
    EXPECT_EQ(j->MSFG->TextMatrix(3, frmFClientes2::colAtivo), QStringLiteral("Não Ativo"));

    // The box opens on the first key; the list follows one key behind, whole after Enter.
    digita(*j, QStringLiteral("SILVA"), ui::vbKeyReturn);
    // The match ignores case and may fall anywhere in the name: "Silvano" and "António Silva" both
    // stay, and "Obras Lda" goes.
    EXPECT_EQ(coluna(*j, frmFClientes2::colNome), (QStringList{"Silvano", "Construções SILVA", "António Silva"}));
    // 40 is the character code of "(", and the grid's handler puts that character in the box.
    int baixo = 40;
    j->MSFG_KeyDown(baixo, 0);
    EXPECT_EQ(j->Text1->text(), QStringLiteral("("));

    // Copying leaves the formatted amount columns out: one such cell copies nothing, three rows
    // of it their line breaks alone.
    j->Actualizar();
    // A known text is placed on the clipboard first, so that a copy which does nothing can be told
    // from one that writes an empty text.
    QApplication::clipboard()->setText(QStringLiteral("antes"));
    j->MSFG->select(1, frmFClientes2::colCredito, 1, frmFClientes2::colCredito);
    j->Copiar();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("antes"));
    j->MSFG->select(1, frmFClientes2::colCredito, 3, frmFClientes2::colCredito);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Dados copiados para o Clipboard"));
    j->Copiar();
    EXPECT_TRUE(scriptedHost().pending().isEmpty());
    // Three rows with nothing in them leave the two breaks between them.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("\r\n\r\n"));

    // A new client goes through the client record window, the list read again after it.
    EXPECT_TRUE(j->NovoCliente->isEnabled());
    // The handler runs while the record window would be open. It checks that the window is set for
    // a new client, number 0, and stores the client itself.
    scriptedHost().expectModal([&](QWidget &w) {
        auto &registo = dynamic_cast<frmFDadosFornecedor &>(w);
        EXPECT_TRUE(registo.ECliente);
        EXPECT_EQ(registo.NFornecedor, 0);
        insere(QStringLiteral("Clientes"), {{"cliente", 9}, {"nomecliente", "Novo"}, {"ativo", true}});
        return 0;
    });
    j->NovoCliente_Click();
    EXPECT_EQ(j->MSFG->TextMatrix(1, frmFClientes2::colNome), QStringLiteral("Novo"));
}

TEST_F(ClientesTest, InvoicesNewestFirstSortedByDateAndACancelTurnsTheRowRed)
{
    // Failures reported while the tables are created and imported do not matter to this test, so
    // they are swallowed. The host is then reset and the handler removed, which makes later
    // failures count again.
    scriptedHost().setFailureHandler([](const QString &) {});
    DocumentosClientes::CriaEImporta(pasta, empresa);
    scriptedHost().reset();
    scriptedHost().setFailureHandler({});
    const qint64 antiga = fatura("FT", 1, "Câmara", QDate(2024, 1, 10), 100);
    fatura("FT", 2, "Câmara", db::Value(), 50); // no date: shown, and the load goes on
    fatura("NC", 3, "Silva", QDate(2024, 2, 1), 30, true);
    auto *j = abre<frmFFaturasClientes>("frmFFaturasClientes");
    ASSERT_TRUE(j);
    EXPECT_EQ(coluna(*j, frmFFaturasClientes::colNumero), (QStringList{"3", "2", "1"}));
    EXPECT_EQ(j->MSFG->TextMatrix(2, frmFFaturasClientes::colData), QString());
    // CellForeColor reads the current cell, so the row and column are set first. 255 is pure red,
    // and row 1 is the invoice stored as cancelled.
    j->MSFG->setRow(1);
    j->MSFG->setCol(2);
    EXPECT_EQ(j->MSFG->CellForeColor(), 255);

    // The date header: newest first, oldest first, newest first again.
    j->OrdenaCabecalho(frmFFaturasClientes::colData);
    // An invoice without a date ranks as the oldest: last when the newest come first, and first in
    // the opposite order.
    EXPECT_EQ(coluna(*j, frmFFaturasClientes::colNumero), (QStringList{"3", "1", "2"}));
    j->OrdenaCabecalho(frmFFaturasClientes::colData);
    EXPECT_EQ(coluna(*j, frmFFaturasClientes::colNumero), (QStringList{"2", "1", "3"}));
    j->OrdenaCabecalho(frmFFaturasClientes::colData);
    EXPECT_EQ(coluna(*j, frmFFaturasClientes::colNumero), (QStringList{"3", "1", "2"}));

    // Cancelled in the editor: its row alone is read again, by its ID, and turns red.
    scriptedHost().expectModal([&](QWidget &w) {
        auto &editor = dynamic_cast<frmFListaFaturas &>(w);
        EXPECT_TRUE(editor.ECliente);
        EXPECT_EQ(editor.nfornecimento, 1);
        altera([&](db::Database &b) { b.execute(fixtureDoor(), QStringLiteral("UPDATE FaturasClientes SET anulada = 1 WHERE ID = ?"), {antiga}); });
        return 0;
    });
    // After the third sort row 2 holds invoice 1, the number the scripted editor expects to
    // receive.
    j->MSFG->select(2, 2, 2, 2);
    j->MSFG_DblClick();
    EXPECT_TRUE(scriptedHost().pending().isEmpty());
    // The date order survives the refresh. A full reload in the initial order would give 3, 2, 1.
    EXPECT_EQ(coluna(*j, frmFFaturasClientes::colNumero), (QStringList{"3", "1", "2"}));
    EXPECT_EQ(j->MSFG->TextMatrix(2, frmFFaturasClientes::colAnulada), QStringLiteral("True"));
    j->MSFG->setRow(2);
    j->MSFG->setCol(2);
    EXPECT_EQ(j->MSFG->CellForeColor(), 255);

    // Deleted meanwhile: the row goes.
    scriptedHost().expectModal([&](QWidget &) {
        altera([&](db::Database &b) { b.execute(fixtureDoor(), QStringLiteral("DELETE FROM FaturasClientes WHERE ID = ?"), {antiga}); });
        return 0;
    });
    j->MSFG->select(2, 2, 2, 2);
    j->MSFG_DblClick();
    EXPECT_EQ(coluna(*j, frmFFaturasClientes::colNumero), (QStringList{"3", "2"}));

    // The filter by client name, in memory.
    digita(*j, QStringLiteral("SI"), ui::vbKeyReturn);
    EXPECT_EQ(coluna(*j, frmFFaturasClientes::colNumero), (QStringList{"3"}));
}
