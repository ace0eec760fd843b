/*
 * Drives two Qt windows, the supply editor and its conclusion dialog, and checks what ends up in
 * the control database, in the separate evaluation file and on disk. Helpers insert rows, open a
 * window through WindowRegistry by name, set its properties and show it; the tests then act on its
 * widgets and call its click handlers directly. Messages, inputs, folder choices and modal dialogs
 * are queued on scriptedHost() before the action that raises them, and drained() tells whether the
 * queue was used up. Windows and tests share the globals NumeroDocumento, ModoControloCustos and
 * DialogoCancelado as well as the fixed clock, so a test sets them just before the step that
 * depends on them.
 */
#include "costcontrol/FixtureJanelasControlo.h"

#include "common/CommandB.h"
#include "common/Relogio.h"
#include "costcontrol/sheet/frmControleConcluirFornec.h"
#include "costcontrol/sheet/frmControleForn.h"
#include "platform/db/Recordset.h"
#include "support/Fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>

// The supply editor over a control folder with a supplier register (permits kept), an evaluation
// file, a works folder and today fixed on 10/05/2024 at 09:00.
class frmControleFornTest : public FixtureJanelasControlo
{
protected:
    // The base fixture runs first because the steps after it need the control database and the
    // raiz folder it provides. The globals are reset here since they outlive a single test.
    void SetUp() override
    {
        FixtureJanelasControlo::SetUp();
        Relogio::DefineAgora(QDateTime(QDate(2024, 5, 10), QTime(9, 0)));
        ModoControloCustos = false;
        NumeroDocumento = 0;
        DialogoCancelado = false;
        altera([](db::Database &base) {
            criaDeclarada(base, QStringLiteral("Fornecedores"));
            base.addField(QStringLiteral("Fornecedores"), db::FieldDef::text(QStringLiteral("alvara"), 255, true));
        });
        // The evaluation file is deleted and built anew, so a test starts with no evaluations and
        // the exact counts from avaliacoes() hold whatever ran before.
        QFile::remove(avaliacao());
        db::Database aval = db::Database::create(avaliacao());
        db::TableDef t{QStringLiteral("Avaliacao"),
                       {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::longField(QStringLiteral("fornecedor")),
                        db::FieldDef::text(QStringLiteral("obra"), 255, true), db::FieldDef::make(QStringLiteral("data"), db::FieldType::Date),
                        db::FieldDef::text(QStringLiteral("utilizador"), 255, true), db::FieldDef::text(QStringLiteral("Obs"), 255, true),
                        db::FieldDef::boolean(QStringLiteral("atrasonacompra")), db::FieldDef::boolean(QStringLiteral("atrasonaexecucao"))},
                       {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}}};
        // Adds criterio1 to criterio5 to the definition. This has to come before createTable,
        // which builds the table from the fields present in t at that moment.
        for (int k = 1; k <= 5; ++k)
            t.fields.push_back(db::FieldDef::longField(QStringLiteral("criterio%1").arg(k)));
        aval.createTable(t);
        obras = raiz.path(QStringLiteral("Obras"));
        // The setting carries a trailing slash while obras does not, which is why the tests join
        // their own paths with a leading "/".
        defineDefinicao(QStringLiteral("NomePastaObras"), obras + QLatin1Char('/'));
    }

    // Gives back the real clock and clears the globals and folder settings a test may have
    // changed, so that none of them leaks into the next test. The base fixture is taken down last,
    // in the reverse order of SetUp.
    void TearDown() override
    {
        Relogio::DefineAgora(std::nullopt);
        ModoControloCustos = false;
        PastaObras.clear();
        PastaModelosFornecimentos.clear();
        FixtureJanelasControlo::TearDown();
    }

    void fornecedor(qint64 codigo, const QString &nome, const QString &alvara = {})
    {
        insere(QStringLiteral("Fornecedores"), {{"fornecedor", codigo}, {"nomefornecedor", nome}, {"alvara", alvara}});
    }

    // Inserts an order of work OB1 and returns what insere gives, which callers use as the row's
    // ID. EFornecedor defaults to true, a plain supply; passing {"EFornecedor", false} in mais
    // makes it a subcontract.
    qint64 fornecimento(qint64 fornecedor, qint64 encomenda, const QString &nome, const Campos &mais = {})
    {
        Campos c = {{"obra", QStringLiteral("OB1")}, {"Fornecedor", fornecedor}, {"NEncomenda", encomenda}, {"FORNECIMENTO", nome}};
        c.insert(c.end(), mais.begin(), mais.end());
        // The default is added when the caller gave no value of its own, so that the column does
        // not appear twice in the insert. The names are compared through QLatin1String to match
        // their text and not their addresses.
        if (std::none_of(mais.begin(), mais.end(), [](const auto &campo) { return QLatin1String(campo.first) == QLatin1String("EFornecedor"); }))
            c.emplace_back("EFornecedor", true);
        return insere(QStringLiteral("Fornecimentos"), c);
    }

    // Returns the first value of the query as an integer, so it serves for a plain column such as
    // NEncomenda as well as for COUNT(*).
    qint64 conta(const QString &sql, const db::Params &p = {})
    {
        return controlo().scalar(sql, p).toLong();
    }
    qint64 avaliacoes()
    {
        return db::Database::open(avaliacao()).scalar(QStringLiteral("SELECT COUNT(*) FROM Avaliacao")).toLong();
    }

    // The editor as the cost sheet opens it, shown (its load runs).
    frmControleForn *abre(bool novo, qint64 fornecedor = 0, qint64 encomenda = 1, const QString &nome = {})
    {
        auto *w = qobject_cast<frmControleForn *>(WindowRegistry::create(QStringLiteral("frmControleForn")));
        if (!w)
            return nullptr;
        // The properties must be set before show(), because the load that show() triggers reads
        // them. The window receives the supplier's name as text, while its code travels separately
        // in the global NumeroDocumento. With the default fornecedor of 0 no supplier row matches,
        // and the editor opens without one.
        w->setProperty("obra", QStringLiteral("OB1"));
        w->setProperty("NovoFornecimento", novo);
        w->setProperty("NEncomenda", encomenda);
        w->setProperty("FORNECIMENTO", nome);
        w->setProperty("Fornecedor", controlo().scalar(QStringLiteral("SELECT nomefornecedor FROM Fornecedores WHERE fornecedor = ?"),
                                                       {fornecedor}).toText());
        NumeroDocumento = int(fornecedor);
        w->show();
        return w;
    }

    // Imitates a user typing and leaving the box. QLineEdit::setText does not emit textEdited, so
    // the signal is raised by hand; the FocusOut event then triggers the validation at once, which
    // means a message about a bad value must be queued before this call.
    static void escreve(QLineEdit *caixa, const QString &texto)
    {
        caixa->setFocus();
        caixa->setText(texto);
        Q_EMIT caixa->textEdited(texto);
        QFocusEvent saida(QEvent::FocusOut);
        QApplication::sendEvent(caixa, &saida);
    }

    // Takes the expected wording by number from the same table the program translates with; where
    // the text has a placeholder, the caller fills it with arg().
    static QString texto(int n) { return Linguagens2::Traduz(n); }

    QString obras;
};

// The list is in name order, not in order of code: position 0 is Aços Reunidos (30), 1 the row of
// B's (20) and 2 Cofragens do Norte (10). The name of 50 letters shows as 40.
TEST_F(frmControleFornTest, ChoosingASupplierAsksAboutItsOrdersAndGivesTheNextNumber)
{
    fornecedor(10, QStringLiteral("Cofragens do Norte, Lda"));
    fornecedor(20, QString(50, QLatin1Char('B')));
    fornecedor(30, QStringLiteral("Aços Reunidos"));
    fornecimento(10, 2, QStringLiteral("Cofragem"));
    fornecimento(10, 1, QStringLiteral("Escoramento"));
    ModoControloCustos = true;
    frmControleForn *w = abre(true, 0, 5);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("NOVO FORNECIMENTO"));
    EXPECT_FALSE(w->Eliminar->isVisible());
    ASSERT_EQ(w->Combo1->count(), 3);
    EXPECT_EQ(w->Combo1->itemText(1), QString(40, QLatin1Char('B')));
    EXPECT_EQ(w->Combo1->currentIndex(), -1);
    // Nothing can be chosen before the supply has a name.
    EXPECT_FALSE(w->Combo1->isEnabled());
    w->Text7->setText(QStringLiteral("Cofragem"));
    EXPECT_TRUE(w->Combo1->isEnabled());
    // Type-ahead from the start of the name, the first entry included; Backspace starts over.
    EXPECT_EQ(w->ProcuraTeclado(QStringLiteral("A")), 0);
    // The typed letters accumulate: after "A" this searches for "Ax", which no name starts with.
    // Without the Backspace that follows, "c" would extend that failed prefix instead of finding
    // Cofragens at position 2, which it does regardless of case.
    EXPECT_EQ(w->ProcuraTeclado(QStringLiteral("x")), -1);
    w->ProcuraTeclado(QStringLiteral("\b"));
    EXPECT_EQ(w->ProcuraTeclado(QStringLiteral("c")), 2);

    for (const MsgAnswer resposta : {MsgAnswer::Yes, MsgAnswer::No}) {
        scriptedHost().expectMessage(resposta, QStringLiteral("Já existe(m) 2 encomenda(s) deste fornecedor nesta obra."));
        // Supplier 10 already has orders 1 and 2 in OB1, so the next number is 3 whichever answer
        // is given. The answer decides NumeroDocumento: Yes leaves 10. The second pass starts with
        // that 10 still in place and expects 0, so a No has to clear the global and not merely
        // leave it alone.
        w->EscolheFornecedor(2);
        EXPECT_EQ(w->NEncomenda, 3);
        EXPECT_EQ(NumeroDocumento, resposta == MsgAnswer::Yes ? 10 : 0);
        EXPECT_EQ(w->Label2->text(), QStringLiteral("Fornecedor: Cofragens do Norte, Lda"));
        EXPECT_TRUE(scriptedHost().drained()) << scriptedHost().pending().join(u';').toStdString();
    }
    // Without orders in the work: no question, the caller's number stays.
    w->NEncomenda = 5;
    // Position 0 is supplier 30, which has no orders. NEncomenda is set back to 5 first because
    // the previous choices left it at 3, and a value of 5 afterwards shows that it was not
    // recalculated.
    w->EscolheFornecedor(0);
    EXPECT_EQ(NumeroDocumento, 30);
    EXPECT_EQ(w->NEncomenda, 5);
    EXPECT_TRUE(w->Option1->isEnabled());
}

TEST_F(frmControleFornTest, ASaveNeedsATypeAndAnExistingSupplyItsSupplier)
{
    fornecedor(40, QStringLiteral("Ferros Lda"));
    fornecimento(0, 1, QStringLiteral("Vidros"), {{"EFornecedor", false}});
    // Taken after the rows are inserted, so an equal value later proves that neither refused save
    // wrote anything, not even an update that a row count would miss.
    const qint64 antes = controlo().totalChanges();

    // No type yet: the message, the window stays, nothing written.
    frmControleForn *w = abre(true);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Selecionar Fornecimento ou Subempreitada"));
    w->Ok_Click();
    EXPECT_TRUE(w->isVisible());

    // An existing supply without supplier: the message, and it stays open.
    frmControleForn *sem = abre(false, 0, 1, QStringLiteral("Vidros"));
    ASSERT_TRUE(sem->Combo1->isVisible());
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Não foi selecionado o fornecimento"));
    sem->Ok_Click();
    EXPECT_TRUE(sem->isVisible());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Fornecimentos")), 1);
    EXPECT_EQ(controlo().totalChanges(), antes);
    EXPECT_TRUE(scriptedHost().drained()) << scriptedHost().pending().join(u';').toStdString();

    // A key without a row opens as a new record of that key, and Ok adds that one row.
    QPointer<frmControleForn> ferro = abre(false, 40, 1, QStringLiteral("Ferro"));
    EXPECT_FALSE(ferro->Eliminar->isEnabled());
    ferro->Option1->setChecked(true);
    escreve(ferro->Text1, QStringLiteral("1500"));
    ferro->Ok_Click();
    EXPECT_FALSE(ferro && ferro->isVisible());
    // Looks for the whole row in one query: the key comes from the properties given at opening,
    // the amount from the text box and EFornecedor = 1 from Option1. A seguranca of 3 is stored
    // although the test never enters it.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Fornecimentos WHERE obra = 'OB1' AND Fornecedor = 40 AND NEncomenda = 1 "
                                   "AND FORNECIMENTO = 'Ferro' AND valoradjudicacao = 1500 AND EFornecedor = 1 AND seguranca = 3")),
              1);
}

// EFornecedor = false opens the editor with Option2 and Check10 ticked and the note captioned
// "Contrato". The supplier has no permit text, so the save raises a notice; unlike the missing
// type or supplier, it does not stop the save, and the observation is found in the table
// afterwards.
TEST_F(frmControleFornTest, ASubcontractUnderContractWithoutPermitIsToldThenSaved)
{
    fornecedor(50, QStringLiteral("Pinturas Lda"));
    fornecimento(50, 1, QStringLiteral("Pintura"), {{"EFornecedor", false}});
    QPointer<frmControleForn> w = abre(false, 50, 1, QStringLiteral("Pintura"));
    EXPECT_TRUE(w->Option2->isChecked());
    EXPECT_TRUE(w->Check10->isChecked());
    EXPECT_EQ(w->NotaEncomenda->Caption(), QStringLiteral("Contrato"));
    // The order note is not part of the program yet: its command says so.
    EXPECT_FALSE(w->NotaEncomenda->isEnabled());
    w->Text3->setPlainText(QStringLiteral("pintura exterior"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("não tem alvará registado"));
    w->Ok_Click();
    EXPECT_TRUE(scriptedHost().drained()) << scriptedHost().pending().join(u';').toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Fornecimentos WHERE Observacoes = 'pintura exterior'")), 1);
}

// The box shows an amount rounded to two decimals, and a stored zero as blank. Saving the
// displayed text would turn 1234.567 into 1234.57, so an amount the user did not edit must stay
// out of the update; here the notes alone change and both stored amounts must come back exact.
TEST_F(frmControleFornTest, AmountsAreWrittenOnlyWhenEditedAndATextThatIsNoNumberIsRefused)
{
    fornecedor(10, QStringLiteral("Cofragens Lda"));
    fornecimento(10, 1, QStringLiteral("Cofragem"), {{"valororcamento", 1234.567}, {"valoradjudicacao", 0.0}});
    QPointer<frmControleForn> w = abre(false, 10, 1, QStringLiteral("Cofragem"));
    EXPECT_EQ(w->Text2->text(), FuncoesPublicas::FormataNumero(1234.57, 2));
    EXPECT_EQ(w->Text1->text(), QString());
    // The refusal comes when the box loses focus inside escreve, not at Ok. The box then returns
    // to its earlier text, and the edit counts as not made.
    scriptedHost().expectMessage(MsgAnswer::Ok, texto(6237).arg(QStringLiteral("doze")));
    escreve(w->Text2, QStringLiteral("doze"));
    EXPECT_EQ(w->Text2->text(), FuncoesPublicas::FormataNumero(1234.57, 2));
    w->Text3->setPlainText(QStringLiteral("só notas"));
    w->Ok_Click();
    db::Recordset r = controlo().openRecordset(QStringLiteral("SELECT valororcamento, valoradjudicacao, Observacoes FROM Fornecimentos"));
    EXPECT_EQ(r.value(0).toDouble(), 1234.567);
    EXPECT_EQ(r.value(1).toDouble(), 0.0);
    EXPECT_EQ(r.value(2).toText(), QStringLiteral("só notas"));
}

TEST_F(frmControleFornTest, AnAuthorisationIsStampedByAHolderAndKeptByOthers)
{
    fornecedor(10, QStringLiteral("Cofragens Lda"));
    fornecimento(10, 1, QStringLiteral("Cofragem"));
    concede(QStringLiteral("Obras-autorizarfornecimentos"), QStringLiteral("1"));
    QPointer<frmControleForn> w = abre(false, 10, 1, QStringLiteral("Cofragem"));
    ASSERT_TRUE(w->Check2->isEnabled());
    w->Check2->setChecked(true);
    // setChecked changes the state without emitting clicked, so the handler is called explicitly.
    // Ticking the authorisation locks the amounts and enables UserControl12, the button that opens
    // the conclusion dialog.
    w->Check2_Click();
    EXPECT_FALSE(w->Text1->isEnabled());
    EXPECT_TRUE(w->UserControl12->isEnabled());
    w->Ok_Click();
    const QString utilizador = FuncoesPublicas::UtilizadorActual();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Fornecimentos WHERE autorizacaonome = ? AND autorizacaodata = '10/05/2024'"),
                    {utilizador}),
              1);

    // Another user, a day later, without the right: read-only amounts, the stamp kept.
    concede(QStringLiteral("Obras-autorizarfornecimentos"), QStringLiteral("0"));
    // The clock moves on one day so that a renewed stamp would show: had this save written the
    // date again, it would read 11/05/2024 and the query for 10/05/2024 would count 0 rows. The
    // conclusion button stays enabled for a user without the right, since it depends on the supply
    // being authorised.
    Relogio::DefineAgora(QDateTime(QDate(2024, 5, 11), QTime(9, 0)));
    w = abre(false, 10, 1, QStringLiteral("Cofragem"));
    EXPECT_FALSE(w->Check2->isEnabled());
    EXPECT_TRUE(w->Check2->isChecked());
    EXPECT_FALSE(w->Text2->isEnabled());
    EXPECT_FALSE(w->Eliminar->isEnabled());
    EXPECT_TRUE(w->UserControl12->isEnabled());
    EXPECT_EQ(w->Label7->text(), utilizador + QStringLiteral(" (10/05/2024)"));
    w->Ok_Click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Fornecimentos WHERE autorizacaonome = ? AND autorizacaodata = '10/05/2024'"),
                    {utilizador}),
              1);
}

TEST_F(frmControleFornTest, EscWritesNothingAndDeletionAsksFirst)
{
    fornecedor(10, QStringLiteral("Cofragens Lda"));
    fornecimento(10, 1, QStringLiteral("Cofragem"));
    const qint64 antes = controlo().totalChanges();
    QPointer<frmControleForn> w = abre(false, 10, 1, QStringLiteral("Cofragem"));
    w->Text3->setPlainText(QStringLiteral("alterado"));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key goes to the notes box and not to the window, because that is where the focus would
    // be while typing. Esc has to close the editor from inside a child widget, set
    // DialogoCancelado and discard the changed text.
    QApplication::sendEvent(w->Text3, &esc);
    EXPECT_FALSE(w && w->isVisible());
    EXPECT_TRUE(DialogoCancelado);
    EXPECT_EQ(controlo().totalChanges(), antes);

    w = abre(false, 10, 1, QStringLiteral("Cofragem"));
    scriptedHost().expectMessage(MsgAnswer::Cancel, QStringLiteral("Deseja eliminar este fornecimento?"));
    w->Eliminar_Click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Fornecimentos")), 1);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Deseja eliminar este fornecimento?"));
    w->Eliminar_Click();
    // The flag is read through the same window after the deletion, so the editor object must still
    // exist once Eliminar_Click returns; it is how a caller learns that the row is gone.
    EXPECT_TRUE(w->FornecimentoFoiEliminado);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Fornecimentos")), 0);
}

TEST_F(frmControleFornTest, SupplyFoldersNameTheSupplyAndNewFoldersStayInsideTheWork)
{
    const QString site = obras + QStringLiteral("/Obra 1/Direção de Obra");
    ASSERT_TRUE(QDir().mkpath(site + QStringLiteral("/2.fornecimentos/07 - Cofragem")));
    ASSERT_TRUE(QDir().mkpath(site + QStringLiteral("/2.fornecimentos/Sem Numero")));
    // Opening for writing creates an empty file. Its name, the work's code plus ".custos", is what
    // ties the folder "Obra 1" to work OB1, as nothing in the folder names says OB1.
    QFile(site + QStringLiteral("/OB1.custos")).open(QIODevice::WriteOnly);
    const QString modelo = raiz.path(QStringLiteral("Modelo"));
    ASSERT_TRUE(QDir().mkpath(modelo));
    QFile(modelo + QStringLiteral("/Contrato.docx")).open(QIODevice::WriteOnly);
    PastaModelosFornecimentos = modelo + QLatin1Char('/');
    fornecedor(10, QStringLiteral("Cofragens Lda"));

    // Found at opening by the name the caller gave, in the folder's own spelling.
    frmControleForn *w = abre(true, 0, 1, QStringLiteral("cofragem"));
    EXPECT_EQ(w->UserControl13->Caption(), QStringLiteral("Cofragem"));
    EXPECT_EQ(w->FORNECIMENTO, QStringLiteral("Cofragem"));
    EXPECT_TRUE(w->Combo1->isEnabled());

    // Chosen in the browser; a folder without numbering is refused, one outside the work too.
    scriptedHost().expectFolder(site + QStringLiteral("/2.fornecimentos/Sem Numero"), QStringLiteral("Selecione a pasta do fornecimento"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("O nome da pasta não cumpre o requisitos"));
    w->UserControl13_Click();
    scriptedHost().expectFolder(raiz.path(QStringLiteral("Modelo")));
    scriptedHost().expectMessage(MsgAnswer::Ok, texto(6240).left(20));
    w->UserControl13_Click();
    EXPECT_EQ(w->UserControl13->Caption(), QStringLiteral("Cofragem"));
    EXPECT_TRUE(scriptedHost().drained()) << scriptedHost().pending().join(u';').toStdString();

    // A new folder: one name only, with the template inside.
    for (const char *mau : {"../x", "a/b"}) {
        // Taken as a path, "../x" would climb out of 2.fornecimentos and create x beside it, and
        // "a/b" would create a nested folder. Both are refused with a message quoting the name,
        // while an empty input ends the command silently. The folder count of 2 and the absence of
        // x confirm that nothing was created.
        scriptedHost().expectInput(QString::fromLatin1(mau), QStringLiteral("Nome da nova pasta"));
        scriptedHost().expectMessage(MsgAnswer::Ok, texto(6238).arg(QString::fromLatin1(mau)));
        w->UserControl15_Click();
    }
    scriptedHost().expectInput(QString(), QStringLiteral("Nome da nova pasta"));
    w->UserControl15_Click();
    EXPECT_EQ(QDir(site + QStringLiteral("/2.fornecimentos")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
    EXPECT_FALSE(QFileInfo::exists(obras + QStringLiteral("/Obra 1/Direção de Obra/x")));
    scriptedHost().expectInput(QStringLiteral("08 - Betão"), QStringLiteral("Nome da nova pasta"));
    w->UserControl15_Click();
    EXPECT_TRUE(QFileInfo::exists(site + QStringLiteral("/2.fornecimentos/08 - Betão/Contrato.docx")));
    EXPECT_TRUE(scriptedHost().drained()) << scriptedHost().pending().join(u';').toStdString();
}

// A work's marker one level down is found by the choice of a supply folder and by the new
// folder alike, which goes where the choice then looks; a work without a marker is offered one.
TEST_F(frmControleFornTest, AMarkerAtTheFirstLevelIsFoundByEveryFolderButtonAndAMissingOneCanBeCreated)
{
    const QString obra = obras + QStringLiteral("/Obra 1");
    // This folder holds a 1.Fornecimentos of its own as a distraction. The marker lies one level
    // higher, in "Obra 1", so both buttons must use the 2.fornecimentos next to the marker.
    const QString direcao = obra + QStringLiteral("/DIREÇÃO DE OBRA");
    ASSERT_TRUE(QDir().mkpath(direcao + QStringLiteral("/1.Fornecimentos")));
    ASSERT_TRUE(QDir().mkpath(obra + QStringLiteral("/2.fornecimentos/03 - Ferro")));
    QFile marcador(obra + QStringLiteral("/OB1.custos"));
    marcador.open(QIODevice::WriteOnly);
    marcador.close();
    fornecedor(10, QStringLiteral("Cofragens Lda"));
    frmControleForn *w = abre(true);
    scriptedHost().expectFolder(obra + QStringLiteral("/2.fornecimentos/03 - Ferro"), QStringLiteral("Selecione a pasta do fornecimento"));
    w->UserControl13_Click();
    EXPECT_EQ(w->FORNECIMENTO, QStringLiteral("Ferro"));
    EXPECT_TRUE(w->PastaFornecimento.endsWith(QStringLiteral("2.fornecimentos/03 - Ferro")));

    scriptedHost().expectInput(QStringLiteral("09 - Vidros"), QStringLiteral("Nome da nova pasta"));
    w->UserControl15_Click();
    EXPECT_TRUE(QFileInfo(obra + QStringLiteral("/2.fornecimentos/09 - Vidros")).isDir());
    EXPECT_TRUE(scriptedHost().drained()) << scriptedHost().pending().join(u';').toStdString();

    // Without a marker anywhere: no folder, and the marker is made where the user says.
    marcador.remove();
    // The queue follows the order of the dialogue: the name is asked first, then whether to create
    // the marker, then where, and finally the notice. Creating the marker ends the command, so "10
    // - Tintas" is not made and the user would have to ask for it again.
    scriptedHost().expectInput(QStringLiteral("10 - Tintas"), QStringLiteral("Nome da nova pasta"));
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("deseja criar o ficheiro .custos?"));
    scriptedHost().expectFolder(direcao, QStringLiteral("Direção de Obra"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Foi criado o ficheiro "));
    w->UserControl15_Click();
    EXPECT_TRUE(scriptedHost().drained()) << scriptedHost().pending().join(u';').toStdString();
    EXPECT_TRUE(QFileInfo::exists(direcao + QStringLiteral("/OB1.custos")));
    EXPECT_FALSE(QFileInfo::exists(obra + QStringLiteral("/2.fornecimentos/10 - Tintas")));
}

// Inherits the set-up and helpers of the editor's fixture, because the dialog needs the same
// evaluation file and clock, and one test opens both windows. Its tests are registered under its
// own name, so the editor's tests do not run twice.
class frmControleConcluirFornecTest : public frmControleFornTest
{
protected:
    // The conclusion dialog of supplier 10's order on OB1, shown.
    frmControleConcluirFornec *conclusao(qint64 encomenda, bool alterar = true)
    {
        auto *d = qobject_cast<frmControleConcluirFornec *>(WindowRegistry::create(QStringLiteral("frmControleConcluirFornec")));
        d->setProperty("obra", QStringLiteral("OB1"));
        d->setProperty("Fornecedor", QStringLiteral("Cofragens Lda"));
        d->setProperty("CodigoFornecedor", qlonglong(10));
        d->setProperty("NEncomenda", encomenda);
        d->setProperty("alterarConclusao", alterar);
        d->show();
        return d;
    }

    // Sets the five criteria by list position, counted from 0. The stored code runs the other way:
    // position 0 is saved as 3, position 1 as 2 and position 2 as 1. Position 2 is the
    // non-acceptance that calls for a justification.
    static void escolhe(frmControleConcluirFornec &d, std::array<int, 5> posicoes)
    {
        for (std::size_t k = 0; k < 5; ++k)
            d.Combo1[k]->setCurrentIndex(posicoes[k]);
    }
};

TEST_F(frmControleConcluirFornecTest, TheRatingTheChecksAndOneRowWithTheFinalCodes)
{
    QPointer<frmControleConcluirFornec> d = conclusao(1);
    EXPECT_EQ(d->Label11->text(), QStringLiteral("Avaliação: ---"));
    escolhe(*d, {0, 0, 0, 0, 0});
    EXPECT_EQ(d->Label11->text(), QStringLiteral("Avaliação: 4,0"));
    EXPECT_FALSE(d->Text1->isEnabled());
    escolhe(*d, {2, 2, 2, 2, 2});
    EXPECT_EQ(d->Label11->text(), QStringLiteral("Avaliação: 2,0"));
    EXPECT_TRUE(d->Text1->isEnabled());
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("É obrigatório justificar as não aceitações"));
    d->Ok_Click();
    // The justification is still empty here and four criteria are still non-acceptances, yet the
    // message is about the missing criterion. The check for completeness therefore comes before
    // the one for the justification.
    d->Combo1[4]->setCurrentIndex(-1);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Todos os critérios têm de ser definidos"));
    d->Ok_Click();
    escolhe(*d, {0, 1, 0, 2, 0});
    d->Text1->setPlainText(QStringLiteral("reclamações sem resposta"));
    // Tomorrow, and today until five past midnight, are refused.
    d->Text4->setText(QStringLiteral("11/05/2024"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("A data introduzida é superior à data atual"));
    d->Ok_Click();
    d->Text4->setText(QStringLiteral("10/05/2024"));
    // With the same date in the box only the clock changes: at 00:04 today still counts as later
    // than now, at 00:05 it is accepted. The accepted date is stored as midnight of 10/05/2024,
    // without the time of the save.
    Relogio::DefineAgora(QDateTime(QDate(2024, 5, 10), QTime(0, 4)));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("A data introduzida é superior à data atual"));
    d->Ok_Click();
    EXPECT_TRUE(scriptedHost().drained()) << scriptedHost().pending().join(u';').toStdString();
    EXPECT_EQ(avaliacoes(), 0);
    Relogio::DefineAgora(QDateTime(QDate(2024, 5, 10), QTime(0, 5)));
    d->Check2->setChecked(true);
    d->Ok_Click();
    EXPECT_FALSE(d && d->isVisible());
    db::Database aval = db::Database::open(avaliacao());
    db::Recordset r = aval.openRecordset(QStringLiteral(
        "SELECT criterio1, criterio2, criterio3, criterio4, criterio5, utilizador, data, atrasonacompra, atrasonaexecucao, Obs FROM Avaliacao"));
    ASSERT_FALSE(r.eof());
    // Positions {0, 1, 0, 2, 0} must arrive as codes {3, 2, 3, 1, 3}. Check2 alone was ticked, so
    // atrasonaexecucao is true and atrasonacompra false, which would expose the two flags being
    // swapped.
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(r.value(k).toLong(), (std::array<int, 5>{3, 2, 3, 1, 3}[std::size_t(k)])) << k;
    EXPECT_EQ(r.value(5).toText(), FuncoesPublicas::UtilizadorActual());
    EXPECT_EQ(r.value(6).toDate(), QDateTime(QDate(2024, 5, 10), QTime(0, 0)));
    EXPECT_FALSE(r.value(7).toBool());
    EXPECT_TRUE(r.value(8).toBool());
    EXPECT_EQ(r.value(9).toText(), QStringLiteral("reclamações sem resposta"));
}

TEST_F(frmControleConcluirFornecTest, ALaterOrderIsLockedAndTheEditorFollowsTheStoredEvaluation)
{
    // A second order of a supplier never evaluated: locked, the notice, nothing written.
    QPointer<frmControleConcluirFornec> d = conclusao(2);
    EXPECT_FALSE(d->Combo1[0]->isEnabled());
    EXPECT_EQ(d->Label8->text(), QStringLiteral("A avaliação tem de ser feita na 1ª encomenda"));
    d->Ok_Click();
    EXPECT_FALSE(d && d->isVisible());
    EXPECT_EQ(avaliacoes(), 0);

    // From the editor: a first evaluation cancelled leaves the supply not concluded.
    fornecedor(10, QStringLiteral("Cofragens Lda"));
    // The supply is inserted as already authorised, since its conclusion is opened from the editor
    // below.
    fornecimento(10, 1, QStringLiteral("Cofragem"), {{"autorizacaonome", QStringLiteral("ana")}});
    fornecimento(10, 2, QStringLiteral("Escoramento"));
    frmControleForn *w = abre(false, 10, 1, QStringLiteral("Cofragem"));
    // The callback runs in place of the modal loop and receives the open dialog, so it has to
    // press a button itself before returning. After Cancelar the editor must leave Check1
    // unticked; after the second run, with an accepted evaluation, it must tick it.
    scriptedHost().expectModal([](QWidget &j) {
        static_cast<frmControleConcluirFornec &>(j).Cancelar_Click();
        return 0;
    }, QStringLiteral("frmControleConcluirFornec"));
    w->UserControl12_Click();
    EXPECT_FALSE(w->Check1->isChecked());
    EXPECT_EQ(avaliacoes(), 0);
    scriptedHost().expectModal([this](QWidget &j) {
        auto &c = static_cast<frmControleConcluirFornec &>(j);
        EXPECT_EQ(c.Label1->text(), QStringLiteral("Fornecedor:  Cofragens Lda"));
        escolhe(c, {0, 0, 1, 0, 0});
        c.Ok_Click();
        return 0;
    }, QStringLiteral("frmControleConcluirFornec"));
    w->UserControl12_Click();
    EXPECT_TRUE(w->Check1->isChecked());
    EXPECT_EQ(avaliacoes(), 1);

    // Another order of the same supplier opens concluded; its save stores it so.
    QPointer<frmControleForn> outra = abre(false, 10, 2, QStringLiteral("Escoramento"));
    EXPECT_TRUE(outra->Check1->isChecked());
    EXPECT_FALSE(outra->PodeAlterarConclusao);
    outra->Ok_Click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Fornecimentos WHERE FORNECIMENTO = 'Escoramento' AND terminado = 1")), 1);
}

// Both editors read the same row before either saves. Each save writes the fields changed in its
// own window and compares them with the values read at opening: different fields merge, while the
// same field changed on both sides is refused.
TEST_F(frmControleFornTest, TwoEditorsOnOneSupplyLoseNothing)
{
    fornecedor(10, QStringLiteral("Cofragens Lda"));
    const qint64 id = fornecimento(10, 1, QStringLiteral("Cofragem"),
                                   {{"valororcamento", 5000.0}, {"valoradjudicacao", 4500.0}, {"Observacoes", QStringLiteral("antiga")}});
    QPointer<frmControleForn> a = abre(false, 10, 1, QStringLiteral("Cofragem"));
    QPointer<frmControleForn> b = abre(false, 10, 1, QStringLiteral("Cofragem"));
    a->Text3->setPlainText(QStringLiteral("nova de A"));
    a->Ok_Click();
    ASSERT_FALSE(a && a->isVisible());

    // B, opened before, changes only the award: A's note stays.
    escreve(b->Text1, QStringLiteral("4000"));
    // NumeroDocumento is one global shared by all open editors, so it is set to this window's
    // supplier again before its save.
    NumeroDocumento = 10;
    b->Ok_Click();
    ASSERT_FALSE(b && b->isVisible());
    db::Recordset r = controlo().openRecordset(QStringLiteral("SELECT Observacoes, valoradjudicacao FROM Fornecimentos WHERE ID = ?"), {id});
    EXPECT_EQ(r.value(0).toText(), QStringLiteral("nova de A"));
    EXPECT_EQ(r.value(1).toDouble(), 4000.0);

    // A third, opened before both, types its own note: refused with the note now stored, and
    // the window shows the stored supply.
    QPointer<frmControleForn> c = abre(false, 10, 1, QStringLiteral("Cofragem"));
    // Changes the row behind the open window, as another user would. The editor still holds "nova
    // de A" as the value it read, so its own "de C" conflicts with the stored "de outro"; the
    // refusal names the field and reloads the window, which makes the stored text the new basis
    // for the next save.
    controlo().execute(fixtureDoor(), QStringLiteral("UPDATE Fornecimentos SET Observacoes = 'de outro' WHERE ID = ?"), {id});
    c->Text3->setPlainText(QStringLiteral("de C"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("\"Obs\"") );
    c->Ok_Click();
    EXPECT_TRUE(c->isVisible());
    EXPECT_EQ(c->Text3->toPlainText(), QStringLiteral("de outro"));
    EXPECT_EQ(controlo().scalar(QStringLiteral("SELECT Observacoes FROM Fornecimentos WHERE ID = ?"), {id}).toText(), QStringLiteral("de outro"));
    // Now on the stored supply, its next save goes through.
    c->Text3->setPlainText(QStringLiteral("de C"));
    c->Ok_Click();
    EXPECT_EQ(controlo().scalar(QStringLiteral("SELECT Observacoes FROM Fornecimentos WHERE ID = ?"), {id}).toText(), QStringLiteral("de C"));
}

TEST_F(frmControleFornTest, ASupplyDeletedMeanwhileIsSaidToBeGoneAndNotWrittenAgain)
{
    fornecedor(10, QStringLiteral("Cofragens Lda"));
    const qint64 id = fornecimento(10, 1, QStringLiteral("Cofragem"), {{"valororcamento", 5000.0}, {"valoradjudicacao", 4500.0}});
    QPointer<frmControleForn> w = abre(false, 10, 1, QStringLiteral("Cofragem"));
    EXPECT_EQ(w->Text2->text(), FuncoesPublicas::FormataNumero(5000, 2));
    // The row vanishes after the editor has loaded it. This differs from opening a key that has no
    // row, where Ok inserts one: here the save must notice that its row is gone, report it and
    // close without inserting, so the count stays 0.
    controlo().execute(fixtureDoor(), QStringLiteral("DELETE FROM Fornecimentos WHERE ID = ?"), {id});
    w->Text3->setPlainText(QStringLiteral("nota"));
    scriptedHost().expectMessage(MsgAnswer::Ok, texto(7401));
    w->Ok_Click();
    EXPECT_TRUE(scriptedHost().drained()) << scriptedHost().pending().join(u';').toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Fornecimentos")), 0);
    EXPECT_FALSE(w && w->isVisible());
    EXPECT_TRUE(w->FornecimentoFoiEliminado);
}

// Both windows propose number 2, because neither is saved when the other asks and the table still
// shows one order. The number is settled only at the save: the first keeps 2, and the second finds
// it taken and is stored as 3 without any message.
TEST_F(frmControleFornTest, TwoNewOrdersOfOneSupplierAddedAtOnceTakeTwoNumbers)
{
    fornecedor(10, QStringLiteral("Cofragens Lda"));
    fornecimento(10, 1, QStringLiteral("Escoramento"));
    ModoControloCustos = true;
    QPointer<frmControleForn> janelas[2];
    const char *nomes[] = {"Cofragem", "Betão"};
    for (int i = 0; i < 2; ++i) {
        janelas[i] = abre(true);
        janelas[i]->Text7->setText(QString::fromUtf8(nomes[i]));
        scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Já existe(m) 1 encomenda(s)"));
        janelas[i]->EscolheFornecedor(0);
        EXPECT_EQ(janelas[i]->NEncomenda, 2);
        janelas[i]->Option1->setChecked(true);
    }
    for (int i = 0; i < 2; ++i) {
        NumeroDocumento = 10;
        janelas[i]->Ok_Click();
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT NEncomenda FROM Fornecimentos WHERE FORNECIMENTO = 'Cofragem'")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT NEncomenda FROM Fornecimentos WHERE FORNECIMENTO = 'Betão'")), 3);
}

TEST_F(frmControleConcluirFornecTest, TwoEvaluationsOfOneSupplyKeepEachOthersChanges)
{
    Relogio::DefineAgora(QDateTime(QDate(2024, 5, 10), QTime(9, 0)));
    const auto aceita = [](frmControleConcluirFornec &d, std::array<int, 5> posicoes) {
        escolhe(d, posicoes);
        d.Text4->setText(QStringLiteral("10/05/2024"));
        d.Ok_Click();
    };
    // Both opened before any evaluation: the second is refused, the first stays.
    QPointer<frmControleConcluirFornec> a = conclusao(1);
    QPointer<frmControleConcluirFornec> b = conclusao(1);
    aceita(*a, {0, 0, 0, 0, 0});
    // The second dialog opened when there was no evaluation, so its Ok would add a second row for
    // the same supply. It is refused and reloaded instead: its first criterion goes from position
    // 1 back to the stored position 0, and one row remains.
    scriptedHost().expectMessage(MsgAnswer::Ok, texto(7407));
    aceita(*b, {1, 1, 1, 1, 1});
    EXPECT_TRUE(scriptedHost().drained()) << scriptedHost().pending().join(u';').toStdString();
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(b->Combo1[0]->currentIndex(), 0);
    EXPECT_EQ(avaliacoes(), 1);

    // Both on the stored one: A changes a criterion, B, opened before, only the notes; then B
    // changes A's criterion too, over what it read: refused, naming it.
    a = conclusao(1);
    b = conclusao(1);
    // Position 1 of the third criterion is stored as 2. The other dialog still shows the old
    // position 0, code 3, but sends just its ticked Check1, so criterio3 stays 2 and
    // atrasonacompra becomes true.
    a->Combo1[2]->setCurrentIndex(1);
    a->Ok_Click();
    b->Check1->setChecked(true);
    b->Ok_Click();
    db::Database aval = db::Database::open(avaliacao());
    EXPECT_EQ(aval.scalar(QStringLiteral("SELECT criterio3 FROM Avaliacao")).toLong(), 2);
    EXPECT_TRUE(aval.scalar(QStringLiteral("SELECT atrasonacompra FROM Avaliacao")).toBool());
    QPointer<frmControleConcluirFornec> c = conclusao(1);
    a = conclusao(1);
    a->Combo1[4]->setCurrentIndex(1);
    a->Ok_Click();
    c->Combo1[4]->setCurrentIndex(2);
    // Position 2 needs a justification, so without this text the save would stop at that check and
    // never reach the conflict. The stored code must remain 2 from the other dialog; 1 would mean
    // it had been overwritten.
    c->Text1->setPlainText(QStringLiteral("atrasos"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("\"Critério 5\""));
    c->Ok_Click();
    EXPECT_TRUE(scriptedHost().drained()) << scriptedHost().pending().join(u';').toStdString();
    EXPECT_EQ(aval.scalar(QStringLiteral("SELECT criterio5 FROM Avaliacao")).toLong(), 2);
}

TEST_F(frmControleConcluirFornecTest, AnEvaluationDeletedMeanwhileIsSaidToBeGoneAndTheDialogOffersNoNewOne)
{
    Relogio::DefineAgora(QDateTime(QDate(2024, 5, 10), QTime(9, 0)));
    QPointer<frmControleConcluirFornec> a = conclusao(1);
    escolhe(*a, {0, 0, 0, 0, 0});
    a->Text4->setText(QStringLiteral("10/05/2024"));
    a->Ok_Click();
    ASSERT_EQ(avaliacoes(), 1);
    QPointer<frmControleConcluirFornec> b = conclusao(1);
    // Empties the table while the dialog holds the evaluation it read. The assertion above
    // guarantees that there was exactly one row to lose.
    db::Database::open(avaliacao()).execute(fixtureDoor(), QStringLiteral("DELETE FROM Avaliacao"));
    b->Check1->setChecked(true);
    scriptedHost().expectMessage(MsgAnswer::Ok, texto(7401));
    b->Ok_Click();
    EXPECT_TRUE(scriptedHost().drained()) << scriptedHost().pending().join(u';').toStdString();
    // Closed, so a second Ok cannot store a new evaluation in its place.
    EXPECT_FALSE(b && b->isVisible());
    EXPECT_EQ(avaliacoes(), 0);
}
