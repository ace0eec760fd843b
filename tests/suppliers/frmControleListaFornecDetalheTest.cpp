/*
 * Drives the supplier detail window through its own widgets and click handlers and compares its
 * grids, message boxes and the resulting database columns with expected values. The tests seed
 * rows through the fixture, open the window from the registry, act on it and read the stored
 * values back with campo() or compare the bytes of the database file. Message boxes are answered
 * from a script, so an expected question has to be queued before the action that raises it;
 * drained() then proves that it appeared. A closed window is destroyed only when its deferred
 * delete is delivered, so the pointers are checked for null after that flush.
 */
#include "suppliers/FixtureFornecedores.h"

#include "common/Cores.h"
#include "platform/ui/FlexGrid.h"
#include "suppliers/register/frmControleListaFornecDetalhe.h"
#include "support/Fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

class frmControleListaFornecDetalheTest : public FixtureFornecedores
{
protected:
    // The supplier code is set as a property before show(), so it is in place when the window
    // becomes visible. Returning a QPointer lets a test see the window's own deletion, because the
    // pointer then turns null.
    QPointer<frmControleListaFornecDetalhe> abre(qint64 codigo)
    {
        auto *j = qobject_cast<frmControleListaFornecDetalhe *>(WindowRegistry::create(QStringLiteral("frmControleListaFornecDetalhe")));
        j->setProperty("Fornecedor", codigo);
        j->setWindowTitle(QStringLiteral("Fornecedor %1").arg(codigo));
        j->show();
        return j;
    }

    // Starts at FixedRows(), so header rows stay out of the expected lists. On a grid without
    // fixed rows it reads from row 0.
    static QStringList coluna(const ui::FlexGrid &g, int c)
    {
        QStringList t;
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            t << g.TextMatrix(r, c);
        return t;
    }

    // Accepts a window that is already gone. Deferred deletes are delivered explicitly because
    // there is no running event loop to do it, and without the flush the window would live on into
    // the next step.
    void fecha(QPointer<frmControleListaFornecDetalhe> &j)
    {
        if (j)
            j->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(frmControleListaFornecDetalheTest, TheEvaluationsWorksAndSpecialtiesOfOneSupplier)
{
    const qint64 betao = especialidade(QStringLiteral("Estruturas"), QStringLiteral("Betão"));
    const qint64 ferro = especialidade(QStringLiteral("Estruturas"), QStringLiteral("Ferro"));
    // The ids are stored as one string, each followed by a space, here deliberately with Ferro
    // before Betão, although Betão was created first. No specialty has id 99, which exercises an
    // entry that cannot be resolved to a name.
    fornecedor(20, QStringLiteral("Alfa"), {{"especialidades", QStringLiteral("%1 %2 99 ").arg(ferro).arg(betao)}});
    avalia(20, db::Value(hoje()), {B, B, B, S, N}, QStringLiteral("OB1"));
    avalia(20, db::Value(hoje()), {S, S, S, S, S}, QStringLiteral("OB2"), db::Value(QString(300, QLatin1Char('x')).left(250)));
    avalia(20, db::Value(hoje()), {0, B, B, B, B}, QStringLiteral("OB3"));
    // OB1 has one supply without a name and one named, OB2 has two named in reverse alphabetical
    // order, and OB3 and OB4 have only an unnamed one. OB4 has no evaluation, so it can reach the
    // list of works only through this table.
    for (const auto &[obra, fornecimento] : std::vector<std::pair<QString, QString>>{
             {QStringLiteral("OB1"), QString()}, {QStringLiteral("OB1"), QStringLiteral("Betão")},
             {QStringLiteral("OB2"), QStringLiteral("Ferro")}, {QStringLiteral("OB2"), QStringLiteral("Cofragem")},
             {QStringLiteral("OB3"), QString()}, {QStringLiteral("OB4"), QString()}})
        insere(QStringLiteral("Fornecimentos"), {{"obra", obra}, {"Fornecedor", qint64(20)}, {"FORNECIMENTO", fornecimento}});

    QPointer<frmControleListaFornecDetalhe> j = abre(20);
    ASSERT_TRUE(j);
    EXPECT_EQ(coluna(*j->MSFG, 1), (QStringList{QStringLiteral("OB1"), QStringLiteral("OB2"), QStringLiteral("OB3")}));
    EXPECT_EQ(QStringList({j->MSFG->TextMatrix(1, 2), j->MSFG->TextMatrix(1, 5), j->MSFG->TextMatrix(1, 6)}),
              (QStringList{QStringLiteral("Bom"), QStringLiteral("Suf."), QStringLiteral("Não Aceite")}));
    EXPECT_EQ(coluna(*j->MSFG, 7), (QStringList{QStringLiteral("3,2"), QStringLiteral("3,0"), QStringLiteral("3,4")}));
    // Gives -1 when a cell carries no style of its own, so a cell left at the default and a
    // coloured one can be compared as plain numbers.
    const auto cor = [&](int r, int c) {
        const ui::FlexCellStyle *s = j->MSFG->cellStyle(r, c);
        return s ? s->foreColor : -1;
    };
    // 255 is red, with the red component in the low byte. The "Não Aceite" mark is red while the
    // 3,2 average beside it keeps the default colour; the 3,0 average of the second row is red.
    EXPECT_EQ(cor(1, 6), 255);
    EXPECT_EQ(cor(1, 7), -1);
    EXPECT_EQ(cor(2, 7), 255);
    // A mark of 0 is shown as an empty cell, yet the row still gets its average of 3,4.
    EXPECT_EQ(j->MSFG->TextMatrix(3, 2), QString());
    // A long note makes its row taller; the others keep the default height.
    EXPECT_GT(j->MSFG->RowHeight(2), j->MSFG->RowHeight(1));
    EXPECT_EQ(j->MSFG->RowHeight(1), j->MSFG->defaultRowHeight());

    // The unnamed supply of OB1 disappears because a named one exists for the same work. A bare
    // work name remains only where nothing named was found, as for OB3 and OB4.
    EXPECT_EQ(coluna(*j->MSFG3, 1), (QStringList{QStringLiteral("OB1   (Betão)"), QStringLiteral("OB2   (Cofragem)"),
                                                 QStringLiteral("OB2   (Ferro)"), QStringLiteral("OB3"), QStringLiteral("OB4")}));
    // The order is that of the stored string, not of the ids or the names. The unknown 99 gets a
    // text with its number instead of being dropped, so it stays visible.
    EXPECT_EQ(coluna(*j->MSFG2, 1), (QStringList{QStringLiteral("Estruturas - Ferro"), QStringLiteral("Estruturas - Betão"),
                                                 Linguagens2::Traduz(6229).arg(99)}));
    EXPECT_EQ(j->Combo1->count(), 2);
    fecha(j);
}

TEST_F(frmControleListaFornecDetalheTest, SpecialtiesAreWrittenAtOnceFromTheListAsStored)
{
    // Thirteen specialties are needed to have both 3 and 13. A removal that searched for the text
    // "3 " would also hit the end of "13 ".
    qint64 ids[13];
    for (int i = 0; i < 13; ++i)
        ids[i] = especialidade(QStringLiteral("G"), QStringLiteral("E%1").arg(i + 1));
    // The literal ids below, and the question built in remove(), rely on numbering from 1, so that
    // specialty E13 has id 13.
    ASSERT_EQ(ids[12], 13);
    fornecedor(21, QStringLiteral("Alfa"), {{"especialidades", QStringLiteral("3 13 ")}});
    QPointer<frmControleListaFornecDetalhe> j = abre(21);
    ASSERT_TRUE(j);
    // Selects the combo entry by the id kept as its data, then calls the add handler directly. The
    // handler works on the current entry, so the selection has to come first.
    const auto acrescenta = [&](qint64 id) {
        j->Combo1->setCurrentIndex(j->Combo1->findData(id));
        j->Adicionar_Click();
    };
    // Makes the row with this id current, queues the answer and triggers the removal. The same
    // number serves as id and as name suffix in the question, and the reset leaves the script
    // empty for the next call.
    const auto remove = [&](qint64 id, ui::MsgAnswer resposta) {
        for (int r = 0; r < j->MSFG2->Rows(); ++r)
            if (j->MSFG2->TextMatrix(r, 0) == QString::number(id))
                j->MSFG2->setRow(r);
        scriptedHost().expectMessage(resposta, QStringLiteral("Deseja eliminar deste fornecedor a especialidade G - E%1?").arg(id));
        j->CommandB1_Click();
        EXPECT_TRUE(scriptedHost().drained());
        scriptedHost().reset();
    };
    // Adding an id that is already present changes nothing: no second "3 " is appended.
    acrescenta(3);
    EXPECT_EQ(campo(21, QStringLiteral("especialidades")), QStringLiteral("3 13 "));
    acrescenta(1);
    EXPECT_EQ(campo(21, QStringLiteral("especialidades")), QStringLiteral("3 13 1 "));
    remove(3, ui::MsgAnswer::No);
    EXPECT_EQ(campo(21, QStringLiteral("especialidades")), QStringLiteral("3 13 1 "));
    remove(3, ui::MsgAnswer::Yes);
    EXPECT_EQ(campo(21, QStringLiteral("especialidades")), QStringLiteral("13 1 "));
    EXPECT_EQ(coluna(*j->MSFG2, 0), (QStringList{QStringLiteral("13"), QStringLiteral("1")}));

    // Another user's change since the list was shown is kept.
    altera([](db::Database &b) { b.execute(fixtureDoor(), QStringLiteral("UPDATE Fornecedores SET especialidades = '13 1 7 ' WHERE fornecedor = 21")); });
    // The grid still showed 13 and 1 while the database held "13 1 7 ". The result "1 7 " shows
    // that the id is taken out of the list as stored at that moment, not out of the rows on
    // screen.
    remove(13, ui::MsgAnswer::Yes);
    EXPECT_EQ(campo(21, QStringLiteral("especialidades")), QStringLiteral("1 7 "));
    remove(1, ui::MsgAnswer::Yes);
    // Specialty 7 was never added in this window, so its question can appear only if the grid was
    // refilled from the database after an earlier removal.
    remove(7, ui::MsgAnswer::Yes);
    // Removing the last id stores null rather than an empty string, and this grid, having no
    // header row, drops to zero rows.
    EXPECT_EQ(campo(21, QStringLiteral("especialidades")), QStringLiteral("<null>"));
    EXPECT_EQ(j->MSFG2->Rows(), 0);
    fecha(j);
}

TEST_F(frmControleListaFornecDetalheTest, SairWritesOnlyWhatChangedAndEscWritesNothing)
{
    // The spaces around the first address are intentional: the box shows it trimmed, and saving
    // must not mistake that difference for an edit.
    fornecedor(22, QStringLiteral("Alfa"),
               {{"email", QStringLiteral("  a@alfa.pt ")}, {"email2", QStringLiteral("b@alfa.pt")}, {"telefone", QStringLiteral("253")},
                {"Observacoes", QStringLiteral("nota")}});
    QPointer<frmControleListaFornecDetalhe> j = abre(22);
    ASSERT_TRUE(j);
    EXPECT_EQ(j->Text1->text(), QStringLiteral("a@alfa.pt"));
    EXPECT_EQ(j->Text10->text(), QStringLiteral("nota"));

    // Esc after edits: nothing written.
    const QByteArray antes = bytes(caminho());
    j->Text2->setText(QStringLiteral("999"));
    j->Text10->clear();
    int esc = 27;
    j->MSFG_KeyDown(esc, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(j);
    // Comparing the whole file also catches a write that would put back the same values.
    EXPECT_EQ(bytes(caminho()), antes);

    // An address that cannot be stored: named, the window stays, nothing written.
    j = abre(22);
    j->Text1->setText(QStringLiteral("abc"));
    // This edit is valid by itself. It must still stay unwritten, because one refused address
    // holds back the whole save.
    j->Text3->setText(QStringLiteral("Ana"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(6225).arg(QStringLiteral("Email1")));
    j->Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    scriptedHost().reset();
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(bytes(caminho()), antes);
    // Two refused: both named.
    const QString email3 = j->Text7->text();
    // Contains "@" but also a space, so it is refused as well. With two refusals the message
    // changes to the one that takes a list of field names.
    j->Text7->setText(QStringLiteral("x y@z.pt"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(7501).arg(QStringLiteral("Email1, Email3")));
    j->Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    scriptedHost().reset();
    EXPECT_EQ(bytes(caminho()), antes);
    // Puts back the loaded text, so this field counts as unchanged in the save that follows.
    j->Text7->setText(email3);

    // Fixed, Email2 emptied and the notes emptied: only those fields are written.
    j->Text1->setText(QStringLiteral("a@alfa.pt"));
    j->Text5->clear();
    j->Text10->clear();
    j->Ok_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(j);
    // The stored spaces survive, since the trimmed text in the box equals the trimmed original.
    EXPECT_EQ(campo(22, QStringLiteral("email")), QStringLiteral("  a@alfa.pt "));
    EXPECT_EQ(campo(22, QStringLiteral("email_texto")), QStringLiteral("Ana"));
    // An emptied address becomes an empty string, whereas emptied notes become a single space. The
    // telephone keeps 253 because the 999 was typed in the window left with Esc.
    EXPECT_EQ(campo(22, QStringLiteral("email2")), QString());
    EXPECT_EQ(campo(22, QStringLiteral("telefone")), QStringLiteral("253"));
    EXPECT_EQ(campo(22, QStringLiteral("Observacoes")), QStringLiteral(" "));
    EXPECT_NE(definicao(QStringLiteral("ControleLFDW")), QStringLiteral("<none>"));

    j = abre(22);
    // Notes are loaded without trimming, unlike the address, so the single space comes back as it
    // was stored.
    EXPECT_EQ(j->Text10->text(), QStringLiteral(" "));
    fecha(j);
}

TEST_F(frmControleListaFornecDetalheTest, AMarkIsAskedAboutAndWrittenOnSair)
{
    fornecedor(23, QStringLiteral("Alfa"));
    QPointer<frmControleListaFornecDetalhe> j = abre(23);
    ASSERT_TRUE(j);
    // The question belongs to the click on the mark, not to the save. Answering No takes the tick
    // back, but the changed flag stays set.
    scriptedHost().expectMessage(ui::MsgAnswer::No, QStringLiteral("Este fornedor encontra-se encerrado?"));
    j->Check2->click();
    EXPECT_FALSE(j->Check2->isChecked());
    EXPECT_TRUE(FornecedorAlterado);
    scriptedHost().expectMessage(ui::MsgAnswer::Yes, QStringLiteral("Deseja excluir este fornecedor?"));
    j->Check1->click();
    EXPECT_TRUE(j->Check1->isChecked());
    EXPECT_TRUE(scriptedHost().drained());
    scriptedHost().reset();
    // Answering Yes only ticks the box; the column stays null until Ok_Click().
    EXPECT_EQ(campo(23, QStringLiteral("excluida")), QStringLiteral("<null>"));
    j->Ok_Click();
    EXPECT_EQ(campo(23, QStringLiteral("excluida")), QStringLiteral("True"));
    // The mark that was refused ends as it began, so its column is not touched.
    EXPECT_EQ(campo(23, QStringLiteral("encerrada")), QStringLiteral("<null>"));
    fecha(j);
}

TEST_F(frmControleListaFornecDetalheTest, ASupplierWithoutARowShowsItsEvaluationsAndEditsNothing)
{
    // Only an evaluation is seeded, with no supplier row. The message comes while the window
    // opens, so it has to be queued before abre().
    avalia(24, {B, B, B, B, B});
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(6224).arg(24));
    QPointer<frmControleListaFornecDetalhe> j = abre(24);
    EXPECT_TRUE(scriptedHost().drained());
    scriptedHost().reset();
    ASSERT_TRUE(j);
    // One header row and one evaluation: the history is shown even though there is no record to
    // edit.
    EXPECT_EQ(j->MSFG->Rows(), 2);
    EXPECT_FALSE(j->temFicha());
    for (QWidget *w : std::initializer_list<QWidget *>{j->Text1, j->Text10, j->Check1, j->Check2, j->Combo1})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    const QByteArray antes = bytes(caminho());
    j->Ok_Click();
    EXPECT_EQ(bytes(caminho()), antes);
    fecha(j);
}

TEST_F(frmControleListaFornecDetalheTest, TwoDetailsOnOneSupplierLoseNothingAndADeletedOneIsSaidToBeGone)
{
    fornecedor(24, QStringLiteral("Alfa"), {{"telefone", QStringLiteral("253")}, {"Observacoes", QStringLiteral("nota")}});
    // Both windows load telephone 253 and the note "nota" before either one saves, so each holds
    // its own copy of the record.
    QPointer<frmControleListaFornecDetalhe> a = abre(24);
    QPointer<frmControleListaFornecDetalhe> b = abre(24);
    a->Text2->setText(QStringLiteral("220"));
    a->Ok_Click();
    // B, opened before, changes only the notes: A's telephone stays.
    b->Text10->setText(QStringLiteral("de B"));
    b->Ok_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(b);
    // Had B written all its fields, its old 253 would have replaced the 220 saved by A.
    EXPECT_EQ(campo(24, QStringLiteral("telefone")), QStringLiteral("220"));
    EXPECT_EQ(campo(24, QStringLiteral("Observacoes")), QStringLiteral("de B"));

    // Deleted meanwhile: said to be gone instead of closing as if saved, and not written again.
    b = abre(24);
    db::Database::open(caminho()).execute(fixtureDoor(), QStringLiteral("DELETE FROM Fornecedores WHERE fornecedor = 24"));
    b->Text2->setText(QStringLiteral("999"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(7401));
    b->Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    // campo() gives "<null>" here because the row no longer exists; a save that inserted it again
    // would have given 999.
    EXPECT_EQ(campo(24, QStringLiteral("telefone")), QStringLiteral("<null>"));
    fecha(b);
}
