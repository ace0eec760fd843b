// The order of a comparison map: the kind chooser, the order window's filling, check, save,
// delete and print, the template editor, and the register's order column.

#include "purchasing/FixtureMapa.h"

#include "budget/pricedb/SegurancaBaseDados.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "firm/BasesFirma.h"
#include "firm/EmpresasGrupo.h"
#include "platform/secrets/SecretStore.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "purchasing/JanelasCompras.h"
#include "purchasing/orders/NotaEncomenda.h"
#include "purchasing/maps/frmMapasComparativos.h"
#include "purchasing/orders/frmNotaEncomenda2.h"
#include "purchasing/orders/frmNotaEncomenda3.h"
#include "purchasing/orders/frmNotaEncomendaEditar2.h"
#include "storage/ModelosEncomenda.h"
#include "storage/PropriedadesOrcamento.h"
#include "support/Fixture.h"
#include "support/RecordingSurface.h"
#include "support/ServidorBaseDados.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using ui::MsgAnswer;

// A QPlainTextEdit gives its text back with bare line feeds, while stored templates break lines
// with a carriage return and line feed. Expected values go through here before they are compared
// with a box: "a\r\nb" becomes "a\nb", and text without such pairs comes back unchanged.
QString comoCaixa(const QString &texto)
{
    return QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Gives the raw bytes, so that a reading before and one after an action can be compared whole.
// Tests use it to show that nothing was written.
QByteArray conteudoDe(const QString &caminho)
{
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// GoogleTest builds a new object of this class for each test, so the map and the folder are fresh.
// The settings, the clock and the mode flags are global and outlive the object, which is why
// TearDown has to put them back.
class NotaEncomendaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerPurchasingWindows();
        // The user's name and e-mail are known: the window asks nothing when it opens.
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDadosControlo-Carvelo"),
                              controlo.path());
        // Lets go of a configuration that may still be open, before the file in the folder just
        // named is made.
        FuncoesPublicas::FechaConfiguracao();
        // The table has to exist, and this handle be closed, before GravarAutorizacao stores the
        // name and e-mail below.
        db::Database c = db::Database::create(controlo.path(QStringLiteral("carvelo.configur")));
        FuncoesPublicas::CriaTabelaConfUtilizadores(c);
        c.close();
        FuncoesPublicas::GravarAutorizacao(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("Utilizador"), QStringLiteral("Ana"));
        FuncoesPublicas::GravarAutorizacao(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("UtilizadorEmail"),
                                           QStringLiteral("ana@obra.pt"));
        // These two come back in the order window: the work's name in Text1, the reference as the
        // first half of LabelReferencia.
        PropriedadesOrcamento::Gravar(DbOrcamento, PropriedadesOrcamento::LinhaObra, QStringLiteral("Escola Norte"));
        PropriedadesOrcamento::Gravar(DbOrcamento, PropriedadesOrcamento::LinhaReferencia, QStringLiteral("R7"));
        // Freezes the clock, so that the date the window proposes can be compared as fixed text: 5
        // March 2026 gives "05 março 2026" in Text8.
        Relogio::DefineAgora(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
    }
    // Runs also after a failed assertion. A clock left frozen, or an administrator or works mode
    // left on, would change the outcome of whichever test runs next.
    void TearDown() override
    {
        settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDadosControlo-Carvelo"));
        FuncoesPublicas::FechaConfiguracao();
        Relogio::DefineAgora(std::nullopt);
        OrcamentoBloqueado = false;
        DefineModoAdministrador(false);
        ModoObras = false;
    }

    // Stores the kind without showing the chooser. DefineTipo also takes the order as just read.
    // The result of Le is dereferenced, so the map must still exist. (true, false) is a supply,
    // (false, true) a subcontract under contract.
    void defineTipo(bool fornecimento, bool contrato) { NotaEncomenda::DefineTipo(DbOrcamento, f.mapa, *NotaEncomenda::Le(DbOrcamento, f.mapa), fornecimento, contrato); }
    db::Value campo(const QString &nome)
    {
        // A column name cannot be a bound parameter in SQL, so it is put into the text, and the
        // tests pass names fixed in the code. The ID is bound.
        return DbOrcamento.scalar(QStringLiteral("SELECT %1 FROM MapasComparativos WHERE ID = ?").arg(nome), {db::Value(f.mapa)});
    }
    // The chooser, answered as a user would.
    void escolheTipo(bool subempreitada, bool contrato)
    {
        // Only queues the answer; the lambda runs later, when the chooser opens. By then this
        // method has returned, so both flags are captured by value. Call it before abre() or
        // before the register's command.
        scriptedHost().expectModal(
            [subempreitada, contrato](QWidget &w) {
                auto &c = static_cast<frmNotaEncomenda3 &>(w);
                // Nothing is clicked for a supply: Option1 is the choice the chooser opens with.
                if (subempreitada) {
                    c.Option2->setChecked(true);
                    // setChecked does not emit Qt's clicked signal, so the handler is called
                    // directly. It is what brings Check1 into view.
                    c.Option2_Click();
                    EXPECT_TRUE(c.Check1->isVisibleTo(&c));
                }
                // Set for a supply too, so that a test can tick the contract box and see that it
                // has no effect there.
                c.Check1->setChecked(contrato);
                c.Ok_Click();
                return 0;
            },
            QStringLiteral("frmNotaEncomenda3"));
    }
    // The order of steps matters: show() fills the boxes and, if no kind is stored, opens the
    // chooser, so the map and the supply name must be set first, and the expected windows and
    // messages queued before the call.
    std::unique_ptr<frmNotaEncomenda2> abre()
    {
        auto j = std::make_unique<frmNotaEncomenda2>();
        j->MapaCompID = f.mapa;
        j->FORNECIMENTO = QStringLiteral("Mapa M");
        // Doc takes ownership through reset(), and the bare pointer stays behind for reading what
        // was printed. Each call repoints it to the newest window's surface, and it is good only
        // while that window lives.
        superficie = new RecordingSurface;
        j->Doc.reset(superficie);
        j->show();
        return j;
    }
    // A complete order, but for the proposal reference and the person responsible.
    void preencheCompleta(frmNotaEncomenda2 &j)
    {
        j.Text10->setText(QStringLiteral("Ferros Lda"));
        j.Text11->setText(QStringLiteral("501234567"));
        // Text4 and Text9 are left empty on purpose: neither stops the order from being accepted,
        // and saving turns them into hyphens. The remaining boxes keep what the window filled in.
        j.Text4->clear();
        j.Text9->clear();
    }

    FixtureMapa f;
    TempDir controlo;
    // Not owned here; see abre().
    RecordingSurface *superficie = nullptr;
};

TEST_F(NotaEncomendaTest, SubcontractNotContractTakesTheOrderNoteOpeningAndTheSubcontractClauses)
{
    escolheTipo(true, false);
    auto j = abre();
    // EFornecedor is true for a supply and false for a subcontract. As false and false is itself a
    // valid kind, TipoFoiDefinido is needed to tell a subcontract without contract from an order
    // whose kind was not yet asked.
    EXPECT_FALSE(campo(QStringLiteral("EFornecedor")).toBool());
    EXPECT_FALSE(campo(QStringLiteral("Contrato")).toBool());
    EXPECT_TRUE(campo(QStringLiteral("TipoFoiDefinido")).toBool());

    const ModelosEncomenda::Modelos &m = ModelosEncomenda::PorOmissao();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Nota de Encomenda"));
    EXPECT_EQ(j->Label[1]->text(), QStringLiteral("Subempreitada:"));
    EXPECT_EQ(j->Label[9]->text(), QStringLiteral("Subempreiteiro:"));
    EXPECT_EQ(j->Text1->text(), QStringLiteral("Escola Norte"));
    EXPECT_EQ(j->Text2->text(), QStringLiteral("Mapa M"));
    // The opening clause belongs to the order note and is shared with a supply, while the clauses
    // in Text5 to Text7 come from the subcontract set, the one ending in _2.
    EXPECT_EQ(j->Text3->toPlainText(), m.text3_1);
    EXPECT_EQ(j->Text5->toPlainText(), comoCaixa(m.text5_2));
    EXPECT_EQ(j->Text6->toPlainText(), comoCaixa(m.text6_2));
    EXPECT_EQ(j->Text7->toPlainText(), comoCaixa(m.text7_2));
    EXPECT_EQ(j->Text8->text(), QStringLiteral("05 março 2026"));
    EXPECT_TRUE(j->Text4->text().isEmpty());
    // The budget's reference, a slash and the map's ID: map 12 would read "R7/12".
    EXPECT_EQ(j->LabelReferencia->text(), QStringLiteral("R7/%1").arg(f.mapa));

    // The print takes the order note's opening clause.
    preencheCompleta(*j);
    j->Imprimir_Click();
    // The title must be a drawn text of its own on page 1. The clause is only part of a longer
    // text, so it is looked for in the page's texts joined together.
    EXPECT_TRUE(superficie->texts(1).contains(QStringLiteral("NOTA DE ENCOMENDA")));
    EXPECT_TRUE(superficie->texts(1).join(QString()).contains(QStringLiteral("solicita o seguinte")));
}

TEST_F(NotaEncomendaTest, CompletenessCheckCountsHyphensAsBlankAndTakesTheTaxNumberAsTyped)
{
    // With the kind already stored the chooser stays away, and the messages scripted below are the
    // check's own.
    defineTipo(true, false);
    struct Caso
    {
        const char *fornecimento;
        const char *nif;
        const char *recusa; // empty: accepted
    };
    // Each row differs from an accepted order in one item. Four characters of tax number are
    // refused and five accepted, even five spaces, so it is the length as typed that counts.
    // "-----" is blank once its hyphens are ignored, whereas "Mapa-M" still has letters left.
    const Caso casos[] = {
        {"Mapa M", "1234", "Não foi introduzido o NIF do fornecedor"},
        {"Mapa M", "12345", ""},
        {"Mapa M", "     ", ""},
        {"-----", "12345", "Não foi introduzido o nome do fornecimento"},
        {"Mapa-M", "12345", ""},
    };
    auto j = abre();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nif);
        // All three boxes are set on each turn, so a value from one row cannot decide the next.
        j->Text2->setText(QString::fromUtf8(c.fornecimento));
        j->Text10->setText(QStringLiteral("Ferros Lda"));
        j->Text11->setText(QString::fromUtf8(c.nif));
        const QString recusa = QString::fromUtf8(c.recusa);
        if (!recusa.isEmpty())
            scriptedHost().expectMessage(MsgAnswer::Ok, recusa);
        // With false as second argument the order is only checked. With true, as in the delete
        // test, it is stored as well.
        EXPECT_EQ(j->ValidaNota(false, false), recusa.isEmpty());
    }
    // The supplier's name is trimmed.
    j->Text10->setText(QStringLiteral("   "));
    // Three spaces trim to nothing and the name counts as missing, unlike the spaces accepted in
    // the tax number above.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Não foi introduzido o nome do fornecedor"));
    EXPECT_FALSE(j->ValidaNota(false, false));
}

TEST_F(NotaEncomendaTest, AcceptStoresHyphensForEmptyItemsAndPrintAndReprintAgree)
{
    defineTipo(true, false);
    auto j = abre();
    preencheCompleta(*j);
    // Printing stores the order first: the columns read below are filled although Ok was not
    // pressed.
    j->Imprimir_Click();
    // ne4 and ne9 hold what Text4 and Text9 show, and both boxes were empty.
    EXPECT_EQ(campo(QStringLiteral("ne4")).toText(), NotaEncomenda::Tracos);
    EXPECT_EQ(campo(QStringLiteral("ne9")).toText(), NotaEncomenda::Tracos);
    EXPECT_EQ(campo(QStringLiteral("ne1")).toText(), QStringLiteral("Escola Norte"));
    EXPECT_EQ(campo(QStringLiteral("fornecedor")).toText(), QStringLiteral("Ferros Lda"));
    EXPECT_EQ(campo(QStringLiteral("NIF")).toText(), QStringLiteral("501234567"));
    // Compared without comoCaixa: the line feeds the box returns are turned back into the
    // template's line ends when the order is stored.
    EXPECT_EQ(campo(QStringLiteral("ne7")).toText(), ModelosEncomenda::PorOmissao().text7_1);
    // A copy, because the next abre() points superficie to another surface.
    const QStringList primeira = superficie->texts();
    EXPECT_TRUE(primeira.contains(QStringLiteral(" ") + NotaEncomenda::Tracos));
    // Hyphens alone are no one: no prepared-by line.
    EXPECT_FALSE(primeira.join(QString()).contains(QStringLiteral("Elaborado por")));

    // A reprint, from the stored order, prints the same.
    auto k = abre();
    // This window was filled from the stored hyphens, not from empty boxes, yet each drawn text
    // must match the first print, in the same order.
    k->Imprimir_Click();
    EXPECT_EQ(superficie->texts(), primeira);

    k->Ok_Click();
    EXPECT_FALSE(k->isVisible());
}

TEST_F(NotaEncomendaTest, DeleteEmptiesTheOrderAndReopeningAsksTheKindAgain)
{
    // The block destroys the first window before the map is opened again.
    defineTipo(true, false);
    {
        auto j = abre();
        preencheCompleta(*j);
        j->Text4->setText(QStringLiteral("Prop. 12"));
        j->Text9->setText(QStringLiteral("Rui"));
        // Stores the order, so that there are values in the columns for the deletion to empty.
        ASSERT_TRUE(j->ValidaNota(false, true));
        scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("A Nota de Encomenda vai ser eliminada."));
        j->Eliminar_Click();
        EXPECT_FALSE(j->isVisible());
    }
    EXPECT_FALSE(campo(QStringLiteral("TipoFoiDefinido")).toBool());
    // The kind and the texts ne3 to ne9 go, but the map's row and its supplier stay. That is why
    // the name and tax number are offered again when the order is reopened.
    for (int n = 3; n <= 9; ++n)
        EXPECT_EQ(campo(QStringLiteral("ne%1").arg(n)).toText(), QString()) << n;
    EXPECT_EQ(campo(QStringLiteral("fornecedor")).toText(), QStringLiteral("Ferros Lda"));

    // Must be queued before abre(), since the deletion cleared TipoFoiDefinido.
    escolheTipo(false, true);
    auto j = abre();
    const ModelosEncomenda::Modelos &m = ModelosEncomenda::PorOmissao();
    EXPECT_EQ(j->Text10->text(), QStringLiteral("Ferros Lda"));
    EXPECT_EQ(j->Text11->text(), QStringLiteral("501234567"));
    EXPECT_EQ(j->Text3->toPlainText(), m.text3_1);
    // The clauses are the default supply ones again, taken from the templates because the stored
    // ones were emptied.
    EXPECT_EQ(j->Text7->toPlainText(), comoCaixa(m.text7_1));
    EXPECT_EQ(j->Text8->text(), QStringLiteral("05 março 2026"));
    EXPECT_TRUE(j->Text4->text().isEmpty());
    EXPECT_TRUE(j->Text9->text().isEmpty());
    // A supply is never a contract, whatever the box said.
    EXPECT_FALSE(campo(QStringLiteral("Contrato")).toBool());
}

TEST_F(NotaEncomendaTest, ExitAndEscWriteNothingAndKeepTheKind)
{
    defineTipo(false, true);
    // The file is read while the database is closed, so that the bytes are complete. The kind was
    // stored before this, and so is part of the reference copy.
    DbOrcamento.close();
    const QByteArray antes = f.conteudo();
    f.reabre(false);
    auto j = abre();
    // This title belongs to a subcontract with the contract flag; without the flag it is "Nota de
    // Encomenda".
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Contrato de Subempreitada"));
    j->Text10->clear(); // incomplete: no message either
    j->Text3->setPlainText(QStringLiteral("alterado"));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the window's state can be checked on the
    // next line.
    QCoreApplication::sendEvent(j.get(), &esc);
    EXPECT_FALSE(j->isVisible());
    DbOrcamento.close();
    // Comparing the whole file covers every table, not just the order's columns.
    EXPECT_EQ(f.conteudo(), antes);
    // campo() queries DbOrcamento, so it has to be open again.
    f.reabre(false);
    EXPECT_TRUE(campo(QStringLiteral("TipoFoiDefinido")).toBool());
}

TEST_F(NotaEncomendaTest, AsksTheMissingUserDataAndSavesOnlyWhileTheMapExists)
{
    defineTipo(true, false);
    const QString aplicacao = QStringLiteral("VidAdud"), seccao = QStringLiteral("Settings");
    // Blanks the name that SetUp stored. An empty value counts as missing, and the window asks for
    // it.
    FuncoesPublicas::GravarAutorizacao(aplicacao, seccao, QStringLiteral("Utilizador"), QString());
    FuncoesPublicas::GravarAutorizacao(aplicacao, seccao, QStringLiteral("UtilizadorEmail"), QString());
    // A cancelled prompt stores nothing; an answered one is kept.
    scriptedHost().expectInput(std::nullopt, QStringLiteral("Introduza Nome do Utilizador: "));
    // The prompts come in this order, name and then e-mail. Cancelling the first does not prevent
    // the second.
    scriptedHost().expectInput(QStringLiteral("rui@obra.pt"), QStringLiteral("Introduza Email do utilizador: "));
    auto j = abre();
    EXPECT_EQ(FuncoesPublicas::LerAutorizacao(aplicacao, seccao, QStringLiteral("Utilizador"), QString()), QString());
    EXPECT_EQ(FuncoesPublicas::LerAutorizacao(aplicacao, seccao, QStringLiteral("UtilizadorEmail"), QString()), QStringLiteral("rui@obra.pt"));

    // The map removed meanwhile: the order is said to be gone and not saved, and the window
    // closes.
    preencheCompleta(*j);
    // The row goes while the window is open, so the window still holds a complete order and Ok
    // gets past the completeness check to the save.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM MapasComparativos WHERE ID = ?"), {db::Value(f.mapa)});
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(7401));
    j->Ok_Click();
    EXPECT_FALSE(j->isVisible());
    // Saving must not bring the map back: a save that inserted a missing row would give 1 here.
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM MapasComparativos WHERE ID = ?"), {db::Value(f.mapa)}).toLong(), 0);
}

TEST_F(NotaEncomendaTest, TemplateEditorNeedsTheAdministratorAndKeepsBothKindsUntilOk)
{
    defineTipo(true, false);
    auto j = abre();
    // Taken from the price database, where the templates are kept, not from the budget.
    const QByteArray antes = conteudoDe(f.caminhoBaseDados());
    // Without the administrator mode the security window comes first; cancelled, nothing opens.
    scriptedHost().expectModal([](QWidget &w) { w.close(); return 0; }, QStringLiteral("frmSeguranca"));
    // A price database without a password yet: the window first asks for one, and is refused.
    scriptedHost().expectModal([](QWidget &w) { w.close(); return 0; }, QStringLiteral("frmPedeSegredo"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1021));
    j->Modelo_Click();
    // Drained means that all three scripted steps took place: the security window, the password
    // request and the refusal.
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(conteudoDe(f.caminhoBaseDados()), antes);

    // With this mode on, Modelo_Click goes straight to the editor.
    DefineModoAdministrador(true);
    // Edited supply texts survive a switch to the subcontract and back; "Sair" writes nothing.
    scriptedHost().expectModal(
        [](QWidget &w) {
            auto &e = static_cast<frmNotaEncomendaEditar2 &>(w);
            e.Text6->setPlainText(QStringLiteral("A 45 dias."));
            e.Option2->setChecked(true);
            // Changing kind puts the boxes' texts aside for the kind being left and loads those of
            // the other, which are still the defaults. No write to the database is involved.
            e.Option2_Click();
            EXPECT_EQ(e.Text6->toPlainText(), comoCaixa(ModelosEncomenda::PorOmissao().text6_2));
            e.Option1->setChecked(true);
            e.Option1_Click();
            EXPECT_EQ(e.Text6->toPlainText(), QStringLiteral("A 45 dias."));
            e.Cancelar_Click();
            return 0;
        },
        QStringLiteral("frmNotaEncomendaEditar2"));
    j->Modelo_Click();
    EXPECT_EQ(conteudoDe(f.caminhoBaseDados()), antes);

    // "Ok" writes both kinds at once.
    scriptedHost().expectModal(
        [](QWidget &w) {
            auto &e = static_cast<frmNotaEncomendaEditar2 &>(w);
            e.Text6->setPlainText(QStringLiteral("A 45 dias."));
            e.Option2->setChecked(true);
            // The supply text typed above is no longer in a box when Ok is pressed, so it can
            // reach the database only from the set the editor put aside.
            e.Option2_Click();
            e.Text7->setPlainText(QStringLiteral("Linha 1\nLinha 2"));
            e.Ok_Click();
            return 0;
        },
        QStringLiteral("frmNotaEncomendaEditar2"));
    j->Modelo_Click();
    const ModelosEncomenda::Modelos gravados = ModelosEncomenda::Ler(DbBaseDados);
    EXPECT_EQ(gravados.text6_1, QStringLiteral("A 45 dias."));
    // Line breaks typed in the box are stored as carriage return and line feed.
    EXPECT_EQ(gravados.text7_2, QStringLiteral("Linha 1\r\nLinha 2"));
    // A text nobody edited is still the default one after the save.
    EXPECT_EQ(gravados.text6_2, ModelosEncomenda::PorOmissao().text6_2);

    // "Importar Modelo" brings the new texts into the order's boxes, on request.
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Esta operação vai sobrepor"));
    // The open order does not follow the templates by itself. After the Yes, its boxes are
    // overwritten, and as this order is a supply, Text6 receives text6_1.
    j->Importar_Click();
    EXPECT_EQ(j->Text6->toPlainText(), QStringLiteral("A 45 dias."));

    // A price database that can only be read keeps its templates, and the user is told.
    DbBaseDados.close();
    // Reopened read-only while the administrator mode stays on, so the editor opens as before and
    // it is the write that fails.
    DbBaseDados = db::Database::open(f.caminhoBaseDados(), db::Database::Mode::ReadOnly);
    const QByteArray soLeitura = conteudoDe(f.caminhoBaseDados());
    scriptedHost().expectModal(
        [](QWidget &w) {
            auto &e = static_cast<frmNotaEncomendaEditar2 &>(w);
            e.Text5->setPlainText(QStringLiteral("Nunca"));
            e.Ok_Click();
            // The refused Ok is followed by the exit, which ends the modal window without writing.
            e.Cancelar_Click();
            return 0;
        },
        QStringLiteral("frmNotaEncomendaEditar2"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5873));
    j->Modelo_Click();
    EXPECT_EQ(conteudoDe(f.caminhoBaseDados()), soLeitura);
}

TEST_F(NotaEncomendaTest, LockedBudgetRefusesEveryWriteButPrints)
{
    DbOrcamento.close();
    const QByteArray antes = f.conteudo();
    // true reopens the budget locked, false reopens it for writing.
    f.reabre(true);
    const QString bloqueado = Linguagens2::Traduz(506);

    // The chooser refuses: the kind stays unchosen, so the window shows no order.
    scriptedHost().expectModal(
        [](QWidget &w) {
            // Ok on the choice already marked: the lock refuses it, and since no kind was stored,
            // the order window then adds its own message.
            static_cast<frmNotaEncomenda3 &>(w).Ok_Click();
            return 0;
        },
        QStringLiteral("frmNotaEncomenda3"));
    scriptedHost().expectMessage(MsgAnswer::Ok, bloqueado);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("É necessário definir o tipo de encomenda."));
    abre();

    // A kind chosen before the lock: the order shows, is printed, but neither saved nor deleted.
    f.reabre(false);
    // The budget has to be unlocked for this write, hence the reopening before and after it.
    defineTipo(true, false);
    DbOrcamento.close();
    const QByteArray comTipo = f.conteudo();
    f.reabre(true);
    auto j = abre();
    preencheCompleta(*j);
    scriptedHost().expectMessage(MsgAnswer::Ok, bloqueado);
    // The order is complete, so the lock is the one reason left for a refusal.
    EXPECT_FALSE(j->ValidaNota(false, true));
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("A Nota de Encomenda vai ser eliminada."));
    // The question comes first and the lock is reported after the Yes, so the two are queued in
    // that order.
    scriptedHost().expectMessage(MsgAnswer::Ok, bloqueado);
    j->Eliminar_Click();
    // Unlike saving and deleting, printing has no message scripted: the order goes to paper from
    // the boxes and the file stays as it was.
    j->Imprimir_Click();
    EXPECT_GT(superficie->pageCount(), 0);
    EXPECT_TRUE(superficie->texts().contains(QStringLiteral(" Ferros Lda")));
    DbOrcamento.close();
    EXPECT_EQ(f.conteudo(), comTipo);
    // Shows that storing the kind changes the file, so the equality above can really detect a
    // write.
    EXPECT_NE(comTipo, antes);
    f.reabre(false);
}

TEST_F(NotaEncomendaTest, RegisterAsksTheKindAndKeepsOneOrderWindowPerMap)
{
    ModoObras = true;
    frmMapasComparativos registo;
    registo.resize(1600, 600);
    registo.show();
    // Places the grid on the map's row and the order column. Linhas() counts from 0 and grid row 0
    // is the heading, so entry 0 is row 1.
    const auto vaiParaMapa = [&] {
        for (size_t i = 0; i < registo.Linhas().size(); ++i)
            if (registo.Linhas()[i].id == f.mapa)
                registo.MSFG->setRow(int(i) + 1);
        registo.MSFG->setCol(frmMapasComparativos::colEncomenda);
    };
    // Chooser left without a choice: no order window.
    vaiParaMapa();
    scriptedHost().expectModal([](QWidget &w) { static_cast<frmNotaEncomenda3 &>(w).Cancelar_Click(); return 0; },
                               QStringLiteral("frmNotaEncomenda3"));
    registo.ComandoColuna(frmMapasComparativos::colEncomenda);
    // Cancelling leaves the kind undefined, and the register then loads no order window at all.
    EXPECT_TRUE(WindowRegistry::loaded(QStringLiteral("frmNotaEncomenda2")).isEmpty());

    escolheTipo(false, false);
    registo.ComandoColuna(frmMapasComparativos::colEncomenda);
    vaiParaMapa();
    // The chooser was scripted once for two commands: by the second one the kind is stored and the
    // window already loaded, so it is used again.
    registo.ComandoColuna(frmMapasComparativos::colEncomenda);
    const QList<ChildWindow *> abertas = WindowRegistry::loaded(QStringLiteral("frmNotaEncomenda2"));
    // ASSERT rather than EXPECT, because front() on an empty list is undefined.
    ASSERT_EQ(abertas.size(), 1);
    EXPECT_EQ(abertas.front()->property("MapaCompID").toLongLong(), f.mapa);
    EXPECT_EQ(abertas.front()->property("FORNECIMENTO").toString(), QStringLiteral("Mapa M"));
    EXPECT_EQ(static_cast<frmNotaEncomenda2 *>(abertas.front())->Text2->text(), QStringLiteral("Mapa M"));
    abertas.front()->close();
    // The register opened this window and no smart pointer of the test holds it, so it is deleted
    // by hand.
    delete abertas.front();
}

// Two users asked the kind of one map's order at once: the second who chooses another kind is told
// the kind stored, by the choice it reads, and the first's stays; the same kind is no conflict; a
// map deleted meanwhile is said to be gone and nothing is made again.
TEST_F(NotaEncomendaTest, TwoChoosersOfOneOrdersKindKeepTheFirstKind)
{
    // The map must be set before show(). A chooser opened now works from the kind as it stood at
    // that moment, which is how two of them can come into conflict.
    const auto abreEscolha = [this] {
        auto j = std::make_unique<frmNotaEncomenda3>();
        j->MapaCompID = f.mapa;
        j->show();
        return j;
    };
    const auto escolhe = [](frmNotaEncomenda3 &j, bool subempreitada, bool contrato) {
        (subempreitada ? j.Option2 : j.Option1)->setChecked(true);
        subempreitada ? j.Option2_Click() : j.Option1_Click();
        j.Check1->setChecked(contrato);
        j.Ok_Click();
    };
    // Both are opened before either is answered, so each starts from an order without a kind.
    auto um = abreEscolha(), dois = abreEscolha();
    escolhe(*um, true, true);
    EXPECT_TRUE(scriptedHost().asked().isEmpty());
    // The kind is named by the caption above the choices, without its colon.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(7400).arg(QStringLiteral("Selecione o tipo de Encomenda"), dois->Option2->text()));
    // Chooses a supply when a subcontract under contract is already stored. The message therefore
    // carries the text of Option2, the stored kind, and not that of the option just picked.
    escolhe(*dois, false, false);
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_FALSE(campo(QStringLiteral("EFornecedor")).toBool());
    EXPECT_TRUE(campo(QStringLiteral("Contrato")).toBool());
    // Clears the record of messages, so that asked() can be checked for emptiness again below.
    scriptedHost().reset();

    // Takes the order back to its unasked state. All three columns are cleared, as the next round
    // must not inherit the contract flag.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE MapasComparativos SET TipoFoiDefinido = 0, EFornecedor = 0, Contrato = 0"));
    um = abreEscolha();
    dois = abreEscolha();
    escolhe(*um, false, false);
    escolhe(*dois, false, false);
    EXPECT_TRUE(scriptedHost().asked().isEmpty()) << "the same kind";
    EXPECT_TRUE(campo(QStringLiteral("EFornecedor")).toBool());

    um = abreEscolha();
    // Counted before the deletion. One row goes, so with 3 maps there must be 2 at the end; 3
    // would mean that the chooser had made the map again.
    const qint64 mapas = DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM MapasComparativos")).toLong();
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM MapasComparativos WHERE ID = ?"), {db::Value(f.mapa)});
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(7401));
    escolhe(*um, true, false);
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM MapasComparativos")).toLong(), mapas - 1);
}

// Before, a firm on a server whose password the user, asked for it, did not give: the order opened
// from the register asked the user's name and e-mail, as if the firm kept none. Now it says that
// the server asked for the password and none was given, and asks nothing else.
TEST_F(NotaEncomendaTest, AfterCancelAtThePasswordQuestionTheOrderSaysThePasswordIsMissing)
{
    BVX_PRECISA_SERVIDOR();
    defineTipo(false, false);
    const int empresa = EmpresasGrupo::IndicePorNome(EmpresasGrupo::EmpresaActiva());
    db::ServerAddress a = *servidorteste::enderecoLoopback();
    a.database = QStringLiteral("firma_sem_palavra");
    // A remembered password would be used without asking, and the question under test would not
    // arise.
    secrets::secretStore().remove(a.secretKey());
    ASSERT_TRUE(BasesFirma::GuardaLugarEmpresa(empresa, {a}));
    // Closes the local configuration opened so far, so that the next reading goes to the place
    // just recorded for the firm.
    FuncoesPublicas::FechaConfiguracao();
    // An empty optional stands for the user cancelling the password question.
    db::setServerPasswordPrompt([](const db::ServerAddress &) { return std::optional<QString>(); });
    // Undoes the firm's place and the prompt however the test ends, also on a failed ASSERT. It is
    // declared before the register, so it is destroyed after it, when no window needs the server
    // any more.
    struct Repoe
    {
        int empresa;
        ~Repoe()
        {
            db::setServerPasswordPrompt({});
            BasesFirma::GuardaLugarEmpresa(empresa, {});
            FuncoesPublicas::FechaConfiguracao();
        }
    } repoe{empresa};
    // Removes the name and e-mail from the local settings as well. With no value at hand, an order
    // window that took the firm's data for empty would ask for them.
    for (const char *chave : {"Utilizador", "UtilizadorEmail"})
        settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QString::fromLatin1(chave));
    // The second argument names the place as host:port/database, so the message must point to this
    // very database.
    const QString semPalavra = Linguagens2::Traduz(16471).arg(a.user, QStringLiteral("%1:%2/%3").arg(a.host).arg(a.port).arg(a.database));
    ModoObras = true;
    // The register opens on the budget alone, saying once that the firm's rights could not be read.
    scriptedHost().expectMessage(MsgAnswer::Ok, semPalavra);
    frmMapasComparativos registo;
    registo.resize(1600, 600);
    registo.show();
    EXPECT_TRUE(scriptedHost().drained());
    for (size_t i = 0; i < registo.Linhas().size(); ++i)
        if (registo.Linhas()[i].id == f.mapa)
            registo.MSFG->setRow(int(i) + 1);
    registo.MSFG->setCol(frmMapasComparativos::colEncomenda);
    // Queued again because opening the order reports the missing password for itself. No input is
    // scripted, as neither the name nor the e-mail may be asked.
    scriptedHost().expectMessage(MsgAnswer::Ok, semPalavra);
    registo.ComandoColuna(frmMapasComparativos::colEncomenda);
    EXPECT_TRUE(scriptedHost().drained());
    // Deletes whatever order windows are loaded, and does nothing if there are none.
    for (ChildWindow *w : WindowRegistry::loaded(QStringLiteral("frmNotaEncomenda2")))
        delete w;
}

} // namespace
