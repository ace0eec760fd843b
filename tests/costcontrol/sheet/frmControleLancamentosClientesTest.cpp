/*
 * Drives the client correction list and its modal dialog as a user would, over the control
 * database. Starting entries go in through CorrecoesClientes, and results are read back the same
 * way, so the checks see what was stored and not only what the window shows. The grid's text is
 * checked apart, because it rounds amounts that the table keeps with their decimals. A dialog's
 * driver has to be queued with expectModal before the click that opens it, since the modal call
 * runs the driver before the click returns.
 */
#include "costcontrol/FixtureJanelasControlo.h"

#include "common/FuncoesPublicasNumeros.h"
#include "costcontrol/data/CorrecoesClientes.h"
#include "costcontrol/sheet/frmControleLancamentosClientes.h"
#include "costcontrol/sheet/frmControleLancamentosClientes2.h"
#include "platform/db/Recordset.h"
#include "support/Fixture.h"

#include <QLineEdit>

namespace {

using ColL = frmControleLancamentosClientes::Coluna;

// Expected messages are fetched by number, so the checks hold whatever the wording of the text.
QString textoL(int numero)
{
    return Linguagens2::Traduz(numero);
}

using Dialogo = frmControleLancamentosClientes2;

// The dialog's five boxes filled as typed, then OK.
ui::ScriptedDialogHost::ModalDriver preencheEOk(const QStringList &textos)
{
    // The list is captured by copy: the driver runs later, when the temporary list given by the
    // caller is gone.
    return [textos](QWidget &w) {
        // The cast is unchecked, so this driver may only be queued for
        // frmControleLancamentosClientes2; the tests name that window in expectModal.
        auto &d = static_cast<Dialogo &>(w);
        QLineEdit *caixas[] = {d.Text1, d.Text2, d.Text3, d.Text4, d.Text5};
        // The list must hold five texts, in the order of the boxes: client, work, description,
        // amount, date.
        for (int i = 0; i < 5; ++i)
            caixas[i]->setText(textos[i]);
        d.Command1_Click();
        return 0;
    };
}

} // namespace

class frmControleLancamentosClientesTest : public FixtureJanelasControlo
{
protected:
    // Stores an entry without going through the windows and gives back its id, so a test can start
    // from known rows.
    qint64 insere(const QString &cliente, const QString &obra, const QString &descricao, double valor, const QDate &data)
    {
        db::Database base = controlo();
        CorrecoesClientes::Campos c;
        c.cliente = cliente;
        c.obra = obra;
        c.descricao = descricao;
        c.valor = valor;
        c.data = data;
        return CorrecoesClientes::Insere(base, c);
    }

    // Reads the table afresh at each call, independently of what an open list still shows.
    std::vector<CorrecoesClientes::Lancamento> lista()
    {
        db::Database base = controlo();
        return CorrecoesClientes::Lista(base);
    }

    // The list as the menu opens it.
    frmControleLancamentosClientes &abreLista()
    {
        ChildWindow *janela = WindowRegistry::open(QStringLiteral("frmControleLancamentosClientes"));
        auto *w = qobject_cast<frmControleLancamentosClientes *>(janela);
        EXPECT_TRUE(w);
        w->resize(1024, 600);
        // Pending events are handled here so that the new size is in force before a test clicks on
        // a cell.
        QApplication::processEvents();
        return *w;
    }
};

TEST_F(frmControleLancamentosClientesTest, AnEntryAddedStoresItsSixFieldsAndTheListKeepsTheTablesOrder)
{
    // The first entry comes after the second by client, work, amount and date, so a list sorted on
    // one of those would swap the two.
    insere(QStringLiteral("Cliente B"), QStringLiteral("OB2"), QStringLiteral("Acerto"), 1500.4, QDate(2024, 1, 31));
    insere(QStringLiteral("Cliente A"), QStringLiteral("OB1"), QStringLiteral("Revisão"), 20, QDate(2023, 12, 1));
    frmControleLancamentosClientes &w = abreLista();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Lançamentos de correção em Clientes"));
    EXPECT_EQ(&w, &abreLista()) << "one list, brought forward";

    scriptedHost().expectModal(preencheEOk({QStringLiteral("Cliente C"), QStringLiteral("OB1"), QStringLiteral("Nota de crédito"),
                                            QStringLiteral("-250"), QStringLiteral("5/3/2024")}),
                               QStringLiteral("frmControleLancamentosClientes2"));
    w.Inserir_Click();
    const std::vector<CorrecoesClientes::Lancamento> l = lista();
    // Asserted rather than expected, because l[2] is read next and would be out of range in a
    // shorter list.
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[2].cliente.toText(), QStringLiteral("Cliente C"));
    EXPECT_EQ(l[2].obra.toText(), QStringLiteral("OB1"));
    EXPECT_EQ(l[2].descricao.toText(), QStringLiteral("Nota de crédito"));
    EXPECT_EQ(l[2].valor.toDouble(), -250.0);
    // "5/3/2024" is read day first, as 5 March, and compares equal to the start of that day.
    EXPECT_EQ(l[2].data.toDate(), QDate(2024, 3, 5).startOfDay());

    // Listed in the table's order, the amount in whole units, the date in the regional form.
    ASSERT_EQ(w.MSFG->Rows(), 4);
    const QLocale regional = FuncoesPublicas::regionalSettings();
    const QStringList esperadas[] = {
        {QStringLiteral("Cliente B"), QStringLiteral("OB2"), QStringLiteral("Acerto"), FuncoesPublicas::FormataNumero(1500.4, 0),
         regional.toString(QDate(2024, 1, 31), QLocale::ShortFormat)},
        {QStringLiteral("Cliente A"), QStringLiteral("OB1"), QStringLiteral("Revisão"), QStringLiteral("20"),
         regional.toString(QDate(2023, 12, 1), QLocale::ShortFormat)},
        {QStringLiteral("Cliente C"), QStringLiteral("OB1"), QStringLiteral("Nota de crédito"), FuncoesPublicas::FormataNumero(-250, 0),
         regional.toString(QDate(2024, 3, 5), QLocale::ShortFormat)},
    };
    // Row 0 is the header, so row 1 shows l[0]. The id has its own column outside the five
    // expected texts, and column c is compared with text c - 1.
    for (int linha = 1; linha <= 3; ++linha) {
        EXPECT_EQ(w.MSFG->TextMatrix(linha, ColL::ColId).toLongLong(), l[std::size_t(linha - 1)].id);
        for (int c = ColL::ColCliente; c <= ColL::ColData; ++c)
            EXPECT_EQ(w.MSFG->TextMatrix(linha, c), esperadas[linha - 1][c - 1]) << linha << "," << c;
    }
}

TEST_F(frmControleLancamentosClientesTest, ChangingAnEntryWritesOnlyWhatChangedAndKeepsTheAmountWhole)
{
    // The decimals tell the stored amount from the shown one: the grid rounds 1234.56 to 1235, and
    // a dialog filled from the grid would write 1235 back.
    const qint64 id = insere(QStringLiteral("Cliente"), QStringLiteral("OB1"), QStringLiteral("Acerto"), 1234.56, QDate(2024, 2, 29));
    frmControleLancamentosClientes &w = abreLista();
    EXPECT_EQ(w.MSFG->TextMatrix(1, ColL::ColValor), FuncoesPublicas::FormataNumero(1235, 0));

    // A double-click on the header opens nothing; on the row, the entry as stored.
    FixtureJanelasControlo::clica(*w.MSFG, 0, ColL::ColDescricao, true);
    // Queued only after the double-click on the header, so a dialog opened by that click would
    // find no driver waiting.
    scriptedHost().expectModal(
        [](QWidget &janela) {
            auto &d = static_cast<Dialogo &>(janela);
            EXPECT_EQ(d.Text4->text(), QStringLiteral("1234,56"));
            EXPECT_EQ(d.Text5->text(), QStringLiteral("29/02/2024"));
            d.Text3->setText(QStringLiteral("Acerto final"));
            d.Command1_Click();
            // An accepted OK closes the dialog; a refused one leaves it visible, as the test of
            // the wrong boxes checks.
            EXPECT_FALSE(d.isVisible());
            return 0;
        },
        QStringLiteral("frmControleLancamentosClientes2"));
    FixtureJanelasControlo::clica(*w.MSFG, 1, ColL::ColDescricao, true);
    const std::vector<CorrecoesClientes::Lancamento> l = lista();
    // Still one entry, with the same id: the change updated the row and did not add another.
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].id, id);
    EXPECT_EQ(l[0].descricao.toText(), QStringLiteral("Acerto final"));
    EXPECT_EQ(l[0].valor.toDouble(), 1234.56);
    EXPECT_EQ(l[0].data.toDate(), QDate(2024, 2, 29).startOfDay());
    EXPECT_EQ(w.MSFG->TextMatrix(1, ColL::ColDescricao), QStringLiteral("Acerto final"));
}

TEST_F(frmControleLancamentosClientesTest, APointTypedInTheAmountIsTheRegionalDecimalSeparator)
{
    frmControleLancamentosClientes &w = abreLista();
    scriptedHost().expectModal(
        [](QWidget &janela) {
            auto &d = static_cast<Dialogo &>(janela);
            d.Text1->setText(QStringLiteral("C"));
            d.Text2->setText(QStringLiteral("OB9"));
            d.Text3->setText(QStringLiteral("Meio"));
            d.Text5->setText(QStringLiteral("01/01/2025"));
            // The amount is typed key by key because the point becomes a comma while typing. Set
            // with setText, "1.5" stays as it is and is refused on OK.
            d.Text4->setFocus();
            for (const char *c : {"1", ".", "5"})
                FixtureJanelasControlo::tecla(d.Text4, c[0] == '.' ? Qt::Key_Period : Qt::Key_1, QString::fromLatin1(c));
            // The keys 1, point and 5 leave "1,5" in the box, which is stored as 1.5.
            EXPECT_EQ(d.Text4->text(), QStringLiteral("1,5"));
            d.Command1_Click();
            return 0;
        },
        QStringLiteral("frmControleLancamentosClientes2"));
    w.Inserir_Click();
    const std::vector<CorrecoesClientes::Lancamento> l = lista();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].valor.toDouble(), 1.5);
}

TEST_F(frmControleLancamentosClientesTest, ABoxEmptyOrNotAValueIsNamedAndTheDialogKeepsWhatWasTyped)
{
    frmControleLancamentosClientes &w = abreLista();
    // Five texts that are accepted together; each case spoils just one, so the message can only
    // come from that box.
    const QStringList bons = {QStringLiteral("Cliente"), QStringLiteral("OB1"), QStringLiteral("Acerto"), QStringLiteral("10"),
                              QStringLiteral("01/03/2024")};
    const struct
    {
        // Index from 0 into the five texts: 3 is the amount in Text4 and 4 the date in Text5.
        int caixa;
        QString texto;
        // The two-text form of arg fills both places in one pass, so a typed "%2" stays as typed;
        // chained calls would take it for the second place. The last case is one character over
        // the limit, 256 against 255.
        QString mensagem;
    } casos[] = {
        {1, QStringLiteral("  "), textoL(6191).arg(QStringLiteral("Obra"))},
        {3, QStringLiteral("abc"), textoL(6192).arg(QStringLiteral("abc"), QStringLiteral("valor"))},
        {3, QStringLiteral("1.5"), textoL(6192).arg(QStringLiteral("1.5"), QStringLiteral("valor"))},
        {3, QStringLiteral("%2"), textoL(6192).arg(QStringLiteral("%2"), QStringLiteral("valor"))}, // typed text is no placeholder
        {4, QStringLiteral("31/02/2024"), textoL(6193).arg(QStringLiteral("31/02/2024"), QStringLiteral("data"))},
        {4, QStringLiteral("ontem"), textoL(6193).arg(QStringLiteral("ontem"), QStringLiteral("data"))},
        {2, QString(256, QLatin1Char('d')), textoL(6185).arg(QStringLiteral("Descrição")).arg(256).arg(255)},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.mensagem.toStdString());
        QStringList textos = bons;
        textos[caso.caixa] = caso.texto;
        // Capturing by reference is enough here, since Inserir_Click runs the driver within the
        // same turn of the loop.
        scriptedHost().expectModal(
            [&](QWidget &janela) {
                auto &d = static_cast<Dialogo &>(janela);
                // Queued before OK is pressed, because the message is shown and answered inside
                // Command1_Click.
                scriptedHost().expectMessage(MsgAnswer::Ok, caso.mensagem);
                preencheEOk(textos)(janela);
                EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
                const QLineEdit *caixas[] = {d.Text1, d.Text2, d.Text3, d.Text4, d.Text5};
                // A refusal must not clear or reformat a box, including those that were right.
                for (int i = 0; i < 5; ++i)
                    EXPECT_EQ(caixas[i]->text(), textos[i]);
                return 0;
            },
            QStringLiteral("frmControleLancamentosClientes2"));
        w.Inserir_Click();
        // Nothing is stored by a refused dialog, so each case also starts from an empty table.
        EXPECT_TRUE(lista().empty());
    }
}

TEST_F(frmControleLancamentosClientesTest, RemovalDeletesTheSelectedRowsEntryByItsId)
{
    std::vector<qint64> ids;
    for (const char *obra : {"OB1", "OB2", "OB3"})
        ids.push_back(insere(QStringLiteral("Cliente"), QString::fromLatin1(obra), QStringLiteral("Acerto"), 1, QDate(2024, 1, 1)));
    frmControleLancamentosClientes &w = abreLista();

    w.MSFG->setRow(0);
    w.Remover_Click(); // the header row: nothing is asked
    // The last of the three entries; answering No must leave them all in place.
    w.MSFG->setRow(3);
    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("Deseja eliminar o registo selecionado?"));
    w.Remover_Click();
    EXPECT_EQ(lista().size(), 3u);

    // Another user removes the second entry after the list was loaded.
    controlo().execute(fixtureDoor(), QStringLiteral("DELETE FROM correcaoclientes WHERE ID = ?"), {ids[1]});
    // The grid was not read again, so OB3 is still at row 3 although it is now second in the
    // table. A removal by position would miss it.
    w.MSFG->setRow(3);
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja eliminar o registo selecionado?"));
    w.Remover_Click();
    const std::vector<CorrecoesClientes::Lancamento> l = lista();
    // The other user took ids[1] and this click ids[2], so ids[0] is left. The grid is read again
    // after the removal: two rows, the header and OB1.
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].id, ids[0]);
    EXPECT_EQ(w.MSFG->Rows(), 2);
    EXPECT_EQ(w.MSFG->TextMatrix(1, ColL::ColObra), QStringLiteral("OB1"));
}
