/*
 * Drives the editor and the list of referenced suppliers as a user would, by filling boxes and
 * calling the click handlers, then reads the FornecedoresPot table to see what was really stored.
 * Rows are planted straight into the database, a window is opened through the window registry, and
 * expected messages or modal windows are queued on the scripted host before the click that brings
 * them up. Several tests write to the same row behind an open editor, to show how a save treats
 * another user's change. The fixture points PastaControlo at the test's folder before a window is
 * created.
 */
#include "suppliers/FixtureFornecedores.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/Linguagens2.h"
#include "costcontrol/data/BaseControlo.h"
#include "platform/ui/FlexGrid.h"
#include "suppliers/register/frmControleListaFornecDetalhePot.h"
#include "suppliers/register/frmControleListaFornecPot.h"
#include "support/Fixture.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>

// The referenced suppliers' register and editor over the register's control folder.
class FornecedoresPotTest : public FixtureFornecedores
{
protected:
    void SetUp() override
    {
        FixtureFornecedores::SetUp();
        PastaControlo = pasta;
        e5 = especialidade(QStringLiteral("Estruturas"), QStringLiteral("Cofragem"));
        e15 = especialidade(QStringLiteral("Acabamentos"), QStringLiteral("Pintura"));
    }

    void TearDown() override
    {
        // Saving and closing hide an editor without the test deleting it, so whatever is still
        // registered is destroyed here, before the base fixture is taken down.
        for (ChildWindow *w : WindowRegistry::loaded())
            delete w;
        FixtureFornecedores::TearDown();
    }

    // The address and telephone are filled in so that a test can see them kept, changed or
    // cleared. The specialties come as a db::Value, which lets a test store Null as well as a
    // list.
    qint64 potencial(const QString &nome, const db::Value &especialidades, const QString &nif = {})
    {
        return insere(QStringLiteral("FornecedoresPot"), {{"nomefornecedor", nome}, {"especialidades", especialidades}, {"NIF", nif},
                                                          {"email", QStringLiteral("geral@firma.pt")}, {"telefone", QStringLiteral("253000000")}});
    }

    QString campoPot(qint64 id, const QString &nome)
    {
        // A fresh read-only connection reads what is in the file, not what the window holds. The
        // column name is put into the SQL text because a name cannot be bound as a parameter. Null
        // comes back as "<null>", so comparing with an empty QString also proves that the field is
        // not Null.
        db::Database base = db::Database::open(caminho(), db::Database::Mode::ReadOnly);
        const db::Value v = base.scalar(QStringLiteral("SELECT %1 FROM FornecedoresPot WHERE ID = ?").arg(nome), {id});
        return v.isNull() ? QStringLiteral("<null>") : v.toText();
    }
    qint64 contaPot()
    {
        return db::Database::open(caminho(), db::Database::Mode::ReadOnly).scalar(QStringLiteral("SELECT COUNT(*) FROM FornecedoresPot")).toLong();
    }

    // An id of 0 opens the editor for a supplier that has no row yet. The property is set before
    // show() so that the window already knows its supplier when it appears.
    frmControleListaFornecDetalhePot *editor(qint64 id)
    {
        auto *w = qobject_cast<frmControleListaFornecDetalhePot *>(WindowRegistry::create(QStringLiteral("frmControleListaFornecDetalhePot")));
        w->setProperty("Fornecedor", id);
        w->show();
        return w;
    }
    static void escolhe(frmControleListaFornecDetalhePot *w, qint64 id)
    {
        // The item is found by the specialty's ID, not by its text. An ID missing from the combo
        // gives index -1, which leaves nothing selected.
        w->Combo1->setCurrentIndex(w->Combo1->findData(id));
        w->Adicionar_Click();
    }

    // The IDs that the catalogue gave to "Estruturas - Cofragem" and "Acabamentos - Pintura".
    // Expected lists are built from them, so no test depends on their actual numbers.
    qint64 e5 = 0, e15 = 0;
};

TEST_F(FornecedoresPotTest, SpecialtiesAreAddedOnceStampedAndRemovedWhole)
{
    // A new supplier is made by its first specialty, stamped with the whole login.
    frmControleListaFornecDetalhePot *w = editor(0);
    // Opening the editor on a new supplier inserts nothing; the row comes with the first
    // specialty.
    EXPECT_EQ(contaPot(), 0);
    escolhe(w, e15);
    // The editor takes over the ID of the row it has just made. With 0 still there, the reads
    // below would look for a row that does not exist.
    ASSERT_NE(w->Fornecedor, 0);
    const qint64 id = w->Fornecedor;
    // Each ID is stored with a space after it, the last one included, so IDs 2 and 1 added in that
    // order read "2 1 ".
    EXPECT_EQ(campoPot(id, QStringLiteral("especialidades")), QStringLiteral("%1 ").arg(e15));
    EXPECT_EQ(campoPot(id, QStringLiteral("utilizador")), FuncoesPublicas::UtilizadorActual());
    escolhe(w, e5);
    EXPECT_EQ(campoPot(id, QStringLiteral("especialidades")), QStringLiteral("%1 %2 ").arg(e15).arg(e5));
    // Again: nothing written, the stamp left alone.
    db::Database::open(caminho()).execute(fixtureDoor(), QStringLiteral("UPDATE FornecedoresPot SET utilizador = 'outro' WHERE ID = ?"), {id});
    // The planted 'outro' acts as a marker: any rewrite of the row would replace it with the
    // login.
    escolhe(w, e5);
    EXPECT_EQ(campoPot(id, QStringLiteral("utilizador")), QStringLiteral("outro"));
    // This grid has no heading row: the two specialties fill rows 0 and 1 in the order they were
    // added, which is why row 0 below is "Acabamentos - Pintura".
    ASSERT_EQ(w->MSFG2->Rows(), 2);
    EXPECT_EQ(w->MSFG2->TextMatrix(1, 1), QStringLiteral("Estruturas - Cofragem"));

    // The first of the list goes whole; No keeps it.
    w->MSFG2->setRow(0);
    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("Acabamentos - Pintura"));
    w->CommandB1_Click();
    EXPECT_EQ(w->MSFG2->Rows(), 2);
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Acabamentos - Pintura"));
    w->CommandB1_Click();
    // The ID goes together with its space, leaving the other one in the same stored form.
    EXPECT_EQ(campoPot(id, QStringLiteral("especialidades")), QStringLiteral("%1 ").arg(e5));
    EXPECT_TRUE(scriptedHost().drained());
}

TEST_F(FornecedoresPotTest, SairChecksTheTaxpayerNumberAndAddressesAndWritesOnlyWhatChanged)
{
    // The two numbers that can clash are in different tables: one belongs to a registered
    // supplier, the other to another referenced supplier. Each clash has its own message naming
    // the holder.
    fornecedor(7, QStringLiteral("Aços Reunidos"), {{"contribuinte", QStringLiteral("500100200")}});
    potencial(QStringLiteral("Betões do Sul"), QStringLiteral("%1 ").arg(e5), QStringLiteral("501501501"));
    const qint64 id = potencial(QStringLiteral("Cofragens"), QStringLiteral("%1 ").arg(e5), QStringLiteral("509000000"));
    frmControleListaFornecDetalhePot *w = editor(id);
    EXPECT_EQ(w->Text6->text(), QStringLiteral("509000000"));

    struct Caso
    {
        QString nif, email, mensagem;
    };
    // The first number is typed with spaces but stored without them, so the comparison must
    // disregard spaces. The third case keeps the supplier's own number, which must not count as a
    // duplicate of itself; the check then gets as far as the address, refused for having no dot
    // after the @.
    const Caso recusas[] = {
        {QStringLiteral("501 501 501"), QString(), Linguagens2::Traduz(6302).arg(QStringLiteral("Betões do Sul"))},
        {QStringLiteral("500100200"), QString(), Linguagens2::Traduz(6303).arg(QStringLiteral("Aços Reunidos"))},
        {QStringLiteral("509000000"), QStringLiteral("geral@firma"), Linguagens2::Traduz(6304).arg(QStringLiteral("geral@firma"), QStringLiteral("Email1"))},
    };
    for (const Caso &c : recusas) {
        w->Text6->setText(c.nif);
        // A case without an address gets a valid one, so that the taxpayer number is the sole
        // reason for its refusal.
        w->Text1->setText(c.email.isEmpty() ? QStringLiteral("geral@firma.pt") : c.email);
        // The name is changed on every pass so that a save which wrote some fields before refusing
        // would show in nomefornecedor.
        w->Text4->setText(QStringLiteral("Cofragens, Lda"));
        scriptedHost().expectMessage(MsgAnswer::Ok, c.mensagem);
        w->Ok_Click();
        EXPECT_TRUE(scriptedHost().drained()) << c.mensagem.toStdString();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(campoPot(id, QStringLiteral("nomefornecedor")), QStringLiteral("Cofragens"));
    }
    // Two refused: both named.
    w->Text1->setText(QStringLiteral("geral@firma"));
    w->Text8->setText(QStringLiteral("obra firma.pt"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(7501).arg(QStringLiteral("Email1, Emai2")));
    w->Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(campoPot(id, QStringLiteral("nomefornecedor")), QStringLiteral("Cofragens"));
    // An empty address is accepted, so clearing this box lifts its refusal for the save that
    // follows.
    w->Text8->clear();
    w->Text1->setText(QStringLiteral("geral@firma.pt"));

    // Another user changes the telephone meanwhile; the save keeps it, stores the number without
    // its spaces, and an emptied address clears its field.
    db::Database::open(caminho()).execute(fixtureDoor(), QStringLiteral("UPDATE FornecedoresPot SET telefone = '919' WHERE ID = ?"), {id});
    w->Text6->setText(QStringLiteral("509 000 000"));
    w->Text1->clear();
    w->Ok_Click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(campoPot(id, QStringLiteral("nomefornecedor")), QStringLiteral("Cofragens, Lda"));
    EXPECT_EQ(campoPot(id, QStringLiteral("NIF")), QStringLiteral("509000000"));
    // Cleared means stored as empty text; a Null would read "<null>" here.
    EXPECT_EQ(campoPot(id, QStringLiteral("email")), QString());
    // The editor loaded 253000000 and its telephone box was not touched, so the save leaves that
    // column out and the other user's 919 stands.
    EXPECT_EQ(campoPot(id, QStringLiteral("telefone")), QStringLiteral("919"));
}

TEST_F(FornecedoresPotTest, WithoutSpecialtiesSairRefusesAndClosingDeletesNothing)
{
    // Null specialties and an empty name make the barest row the table can hold, the one most
    // likely to be mistaken for an abandoned new supplier.
    const qint64 id = potencial(QString(), db::Value());
    frmControleListaFornecDetalhePot *w = editor(id);
    w->Text4->setText(QStringLiteral("Novo nome"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6301));
    w->Ok_Click();
    EXPECT_TRUE(w->isVisible());
    // The name goes back to what was loaded, so the window closes with no edit pending.
    w->Text4->clear();
    w->close();
    EXPECT_EQ(contaPot(), 1);
    EXPECT_EQ(campoPot(id, QStringLiteral("nomefornecedor")), QString());
}

// The list names each specialty as the supplier's record does, in the order kept; one gone from
// the catalogue stays as stored, never dropped.
TEST_F(FornecedoresPotTest, TheListNamesTheSpecialtiesNotTheirNumbers)
{
    // No specialty has the ID 9999, so the list must show the bare number in its place.
    potencial(QStringLiteral("Várias"), QStringLiteral("%1 %2 9999 ").arg(e15).arg(e5));
    auto *lista = qobject_cast<frmControleListaFornecPot *>(WindowRegistry::create(QStringLiteral("frmControleListaFornecPot")));
    lista->show();
    // Unlike the editor's grid, this one has a heading in row 0, so the single supplier is on row
    // 1.
    ASSERT_EQ(lista->MSFG->Rows(), 2);
    EXPECT_EQ(lista->MSFG->TextMatrix(1, frmControleListaFornecPot::colEspecialidades),
              QStringLiteral("Acabamentos - Pintura, Estruturas - Cofragem, 9999"));
    lista->close();
}

TEST_F(FornecedoresPotTest, TheListFollowsTheSupplierEditedAndANewOneLeftEmptyLeavesNoRow)
{
    // The names are in alphabetical order, which puts Cofragens on row 2 of the grid, between
    // Betões and Pinturas.
    potencial(QStringLiteral("Betões"), QStringLiteral("%1 ").arg(e5));
    const qint64 cofragens = potencial(QStringLiteral("Cofragens"), QStringLiteral("%1 ").arg(e5));
    potencial(QStringLiteral("Pinturas"), QStringLiteral("%1 ").arg(e15));
    auto *lista = qobject_cast<frmControleListaFornecPot *>(WindowRegistry::create(QStringLiteral("frmControleListaFornecPot")));
    lista->show();
    ui::FlexGrid &g = *lista->MSFG;
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(2, frmControleListaFornecPot::colNome), QStringLiteral("Cofragens"));
    EXPECT_EQ(g.TextMatrix(2, frmControleListaFornecPot::colEspecialidades), QStringLiteral("Estruturas - Cofragem"));

    g.setRow(2);
    // The callback plays the user while the modal editor is open, so it must be queued before the
    // double-click that opens it.
    scriptedHost().expectModal([&](QWidget &janela) {
        auto &w = static_cast<frmControleListaFornecDetalhePot &>(janela);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Cofragens"));
        w.Text4->setText(QStringLiteral("Zinco e Cofragens"));
        w.Ok_Click();
        return 0;
    });
    lista->MSFG_DblClick();
    // "Zinco e Cofragens" sorts after "Pinturas", so the supplier moves from row 2 to row 3 and
    // the current row goes with it. RowData holds the supplier's ID, which proves it is the same
    // record and not just the same position.
    EXPECT_EQ(g.TextMatrix(3, frmControleListaFornecPot::colNome), QStringLiteral("Zinco e Cofragens"));
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.RowData(g.Row()), cofragens);

    // Closing the new editor without choosing a specialty means no row was ever inserted, so the
    // list keeps its three suppliers and its current row.
    scriptedHost().expectModal([](QWidget &janela) {
        janela.close();
        return 0;
    });
    lista->Inserir_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.Row(), 3);
}

TEST_F(FornecedoresPotTest, AFileThatIsNotADatabaseIsSaidInTheUsersLanguage)
{
    {
        // The inner block closes the file, so the bytes are on disk before the window tries to
        // read it.
        QFile f(BaseControlo::CaminhoFicheiro(PastaControlo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
    }
    // The window's first reading names the file; the list then says why it is empty.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1002));
    // Only the text before the "%1" placeholder is expected here, since what replaces it is the
    // detail checked further down.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6306).section(QStringLiteral("%1"), 0, 0));
    auto *lista = qobject_cast<frmControleListaFornecPot *>(WindowRegistry::create(QStringLiteral("frmControleListaFornecPot")));
    ASSERT_TRUE(lista);
    lista->show();
    // back() on an empty list is undefined, so the test stops here if nothing was asked.
    ASSERT_FALSE(scriptedHost().asked().isEmpty());
    const QString texto = scriptedHost().asked().back().text;
    EXPECT_TRUE(texto.contains(Linguagens2::Traduz(7603))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Could not open"))) << texto.toStdString();
}

TEST_F(FornecedoresPotTest, ARefusalNamesTheFieldByTheCaptionBesideItsBox)
{
    const qint64 id = potencial(QStringLiteral("Cofragens"), QStringLiteral("%1 ").arg(e5), QStringLiteral("509000000"));
    const struct
    {
        const char *campo;
        // A pointer to a member of the window lets one loop type into a different box for each
        // case.
        QLineEdit *frmControleListaFornecDetalhePot::*caixa;
        const char *rotulo;
    } casos[] = {
        {"nomefornecedor", &frmControleListaFornecDetalhePot::Text4, "Fornecedor"},
        {"telefone", &frmControleListaFornecDetalhePot::Text2, "Tel"},
    };
    for (const auto &c : casos) {
        frmControleListaFornecDetalhePot *w = editor(id);
        // The other user's write comes after the editor has loaded the row. Both sides then change
        // the same field, which is a conflict, unlike a field the editor leaves alone.
        db::Database::open(caminho()).execute(fixtureDoor(), QStringLiteral("UPDATE FornecedoresPot SET %1 = 'de outro' WHERE ID = ?").arg(QLatin1String(c.campo)), {id});
        (w->*c.caixa)->setText(QStringLiteral("deste"));
        // The message must carry the caption, such as "Tel", and not the column name "telefone",
        // followed by the value now stored.
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(7400).arg(QLatin1String(c.rotulo), QStringLiteral("de outro")));
        w->Ok_Click();
        EXPECT_TRUE(scriptedHost().drained()) << c.campo;
        EXPECT_EQ(campoPot(id, QString::fromLatin1(c.campo)), QStringLiteral("de outro"));
        // Each case gets an editor of its own, so the second one loads the name left by the first
        // case and conflicts on the telephone alone.
        delete w;
    }
}
