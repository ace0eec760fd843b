/*
 * Runs the cost sheet and the document windows reached from it over fixture tables, and compares
 * what the grids show with what is stored. Dialogs and messages are scripted: a test queues the
 * answers in the order they will be asked, then triggers the action, and drained() tells whether
 * the queue was used up. The windows take their supplier or client, work and mode from globals
 * such as NumeroDocumento, ObraActual and ModoControloCustos, so these are set before a window is
 * created. The fixture pins the clock and replaces the document opener, and undoes both when a
 * test ends.
 */
#include "costcontrol/FixtureConferencias.h"

#include "common/CommandB.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "costcontrol/JanelasControloCustos.h"
#include "costcontrol/sheet/frmControle2.h"
#include "costcontrol/sheet/frmControle3.h"
#include "costcontrol/sheet/frmControle4.h"
#include "costcontrol/sheet/frmControle5.h"
#include "platform/shell/Shell.h"
#include "platform/ui/FlexGrid.h"
#include "printing/RegistoRelatorios.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace frmcontrole3_test {

using FolhaCustos::Tipo;

class frmControle3Test : public FixtureConferencias
{
protected:
    void SetUp() override
    {
        // The base goes first, because pasta and empresa are copied into the globals just below.
        FixtureConferencias::SetUp();
        WindowRegistry::clear();
        registerCostControlWindows();
        PastaControlo = pasta;
        PastaDadosEmpresa = empresa;
        ModoControloCustos = true;
        MostraProcedimentos = false;
        // The check dates expected further down, 10/05/2024, are this day written day first.
        Relogio::DefineAgora(QDateTime(QDate(2024, 5, 10), QTime(9, 0)));
        escreveEmpresa({}, {});
        // Keeps the file name without its folder and reports success, so no viewer starts. The
        // lambda holds this fixture, which is why TearDown() has to replace it before the fixture
        // goes.
        shell::setDocumentOpener([this](const QString &caminho) {
            abertos << QFileInfo(caminho).fileName();
            return true;
        });
    }

    void TearDown() override
    {
        // The windows are deleted while the registry still lists them; clearing it first would
        // lose the list of what to delete.
        for (ChildWindow *w : WindowRegistry::loaded())
            delete w;
        QApplication::processEvents();
        WindowRegistry::clear();
        shell::setDocumentOpener({});
        Relogio::DefineAgora(std::nullopt);
        ObraActual.clear();
        FixtureConferencias::TearDown();
    }

    // Sets the work before creating the window, then lets pending events run so that the sheet is
    // ready to read. Gives null when the registered window is not a frmControle2, hence the
    // callers' assertions.
    frmControle2 *abreFolha()
    {
        ObraActual = QStringLiteral("OB1");
        ChildWindow *j = WindowRegistry::create(QStringLiteral("frmControle2"));
        WindowRegistry::show(j);
        QApplication::processEvents();
        return qobject_cast<frmControle2 *>(j);
    }

    // Searches from row 1, as row 0 holds the headings. The -1 for "no supplier row" is caught by
    // the callers' check that the row is above 0.
    static int linhaFornecedor(const frmControle2 &w)
    {
        for (int r = 1; r < w.MSFG->Rows(); ++r)
            if (w.LinhaGrelha(r)->tipo == Tipo::Fornecedor)
                return r;
        return -1;
    }

    static void duploClique(ui::FlexGrid &g, int linha, int coluna)
    {
        // The signal carries no cell, so the clicked one has to be made the current cell before it
        // is emitted.
        g.select(linha, coluna, linha, coluna);
        Q_EMIT g.DblClick();
        QApplication::processEvents();
    }

    // The check dialog answered as a user would: the state, the observation, then OK or Esc.
    static void responde(bool conferida, const QString &obs, bool aceita = true)
    {
        // Captures by value, since the script runs when the dialog opens, after responde() has
        // returned and its parameters are gone.
        scriptedHost().expectModal([=](QWidget &j) {
            auto &d = dynamic_cast<frmControle4 &>(j);
            j.show();
            QApplication::processEvents();
            (conferida ? d.Conferida : d.PorConferir)->setChecked(true);
            d.Text1->setText(obs);
            if (aceita) {
                d.Ok_Click();
            } else {
                // The key goes to the text box, where a user would be typing, so the test also
                // covers Esc travelling from there to the dialog.
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(d.Text1, &esc);
                QApplication::processEvents();
            }
            return 0;
        }, QStringLiteral("frmControle4"));
    }

    QStringList abertos;
};

TEST_F(frmControle3Test, TheSheetsDocumentsAreCheckedAndTheDebitTurnsBlackWhenAllAre)
{
    fornecedor(10, QStringLiteral("Cofragens Lda"));
    fornecimento(10, 1, QStringLiteral("Cofragem"), 100.0, 200.0);
    fatura(10, 123, 50);
    fatura(10, 124, 0);
    // Supplier 20 has a document with the same number 123. It must stay unchecked when supplier
    // 10's is checked, which the last expectation verifies.
    fatura(20, 123, 70);
    frmControle2 *folha = abreFolha();
    ASSERT_NE(folha, nullptr);
    EXPECT_TRUE(folha->Conf->isEnabled());
    const int r = linhaFornecedor(*folha);
    ASSERT_GT(r, 0);
    EXPECT_FALSE(folha->LinhaGrelha(r)->documentosConferidos);

    // This script runs inside Faturacao() below, while the locals it refers to are still alive.
    // The list is queued ahead of the three check dialogs because it opens first and they open
    // from within it.
    scriptedHost().expectModal([&](QWidget &j) {
        auto &w = dynamic_cast<frmControle3 &>(j);
        j.show();
        QApplication::processEvents();
        EXPECT_EQ(NumeroDocumento, 10);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Cofragens Lda"));
        EXPECT_EQ(w.MSFG->Rows(), 3);
        EXPECT_EQ(w.MSFG->TextMatrix(1, frmControle3::ColValor), FuncoesPublicas::FormataNumero(50, 2));
        // Takes the first queued answer, the one that ends in Esc, so the check date must still be
        // empty; the same double click again takes the second answer and stores the check.
        duploClique(*w.MSFG, 1, frmControle3::ColDescricao);
        EXPECT_EQ(w.MSFG->TextMatrix(1, frmControle3::ColConferida), QString());
        duploClique(*w.MSFG, 1, frmControle3::ColDescricao);
        EXPECT_EQ(w.MSFG->TextMatrix(1, frmControle3::ColConferida), QStringLiteral("10/05/2024"));
        EXPECT_EQ(w.MSFG->TextMatrix(1, frmControle3::ColUtilizador), shell::currentUserName());
        EXPECT_EQ(w.MSFG->TextMatrix(1, frmControle3::ColObservacoes), QStringLiteral("ver guia"));
        // The "pdf" column of a document of amount 0 checks it too.
        duploClique(*w.MSFG, 2, frmControle3::ColPdf);
        w.Ok_Click();
        return 0;
    }, QStringLiteral("frmControle3"));
    responde(true, QStringLiteral("ver guia"), false); // Esc: nothing stored
    responde(true, QStringLiteral("ver guia"));        // checked with an observation
    responde(true, QString());                         // the second document
    folha->Faturacao(r, FolhaCustos::ColDebitos);
    EXPECT_TRUE(scriptedHost().drained()) << scriptedHost().pending().join(u'\n').toStdString();
    // The flag was false with two unchecked documents and turns true now that both 123 and 124 are
    // checked, without the sheet being opened again.
    EXPECT_TRUE(folha->LinhaGrelha(r)->documentosConferidos);
    const db::Database base = db::Database::open(caminho());
    EXPECT_EQ(ConferenciaFaturas::LeFatura(base, idFatura(20, 123))->conferida, QString());
}

TEST_F(frmControle3Test, TheNumbersPdfOpensAndAPaperCheckIsRefused)
{
    const QString ff = ConferenciaFaturas::PastaDigitalizadas(pasta);
    ASSERT_TRUE(QDir().mkpath(ff));
    // Both names begin with 12. Document 12 must find "12 - fatura.pdf" and not be satisfied by
    // the leading digits of "123.pdf".
    for (const char *n : {"12 - fatura.pdf", "123.pdf"}) {
        QFile f(QDir(ff).filePath(QString::fromLatin1(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    fatura(10, 12, 50);
    // Document 12 is the one invoice added here, so the update needs no condition to reach it.
    db::Database::open(caminho()).execute(fixtureDoor(), QStringLiteral("UPDATE Faturas SET observacoes = 'papel'"));
    NumeroDocumento = 10;
    TipoEntidadeDocumento = QStringLiteral("F");
    ObraActual = QStringLiteral("OB1");
    auto *w = qobject_cast<frmControle3 *>(WindowRegistry::create(QStringLiteral("frmControle3")));
    ASSERT_NE(w, nullptr);
    w->show();
    QApplication::processEvents();
    EXPECT_EQ(w->MSFG->TextMatrix(1, frmControle3::ColPdf), QStringLiteral("pdf"));
    duploClique(*w->MSFG, 1, frmControle3::ColPdf);
    EXPECT_EQ(abertos, QStringList{QStringLiteral("12 - fatura.pdf")});
    // No check dialog is scripted for this double click: the refusal has to come as a message,
    // before any dialog opens.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6177));
    duploClique(*w->MSFG, 1, frmControle3::ColData);
    EXPECT_TRUE(scriptedHost().drained());
    w->close();
    // Neither opening the pdf nor the refused check counts as a check made. The window is read
    // after close(), so closing must not delete it; TearDown() does that.
    EXPECT_FALSE(w->Confer());
}

TEST_F(frmControle3Test, ConfOnTheSheetAddsTheWorksCheckRowsAndTheListChecksAndPrints)
{
    escrevePostings({{QStringLiteral("P1"), "OB1", 10, "F", "FT", 1, "E", 100},
                     {QStringLiteral("P2"), "OB2", 10, "F", "FT", 2, "E", 100}},
                    {{10, QStringLiteral("Betões do Norte")}}, {{"FT", 1, QStringLiteral("Betão")}});
    conferencia(QStringLiteral("P2"), "FT", 2);
    // A snapshot of the company folder, compared again after the checks, to show that checking a
    // posting leaves the company's own tables as they were.
    const QMap<QString, QByteArray> antes = impressaoEmpresa();
    frmControle2 *folha = abreFolha();
    ASSERT_NE(folha, nullptr);
    folha->Conf_Click();
    // This list is not modal, so it is fetched from the registry instead of being scripted.
    auto *w = qobject_cast<frmControle5 *>(WindowRegistry::find(QStringLiteral("frmControle5")));
    ASSERT_NE(w, nullptr);
    QApplication::processEvents();
    ASSERT_EQ(w->MSFG->Rows(), 3);
    EXPECT_EQ(w->MSFG->TextMatrix(1, frmControle5::ColObra), QStringLiteral("OB1"));
    EXPECT_EQ(w->MSFG->TextMatrix(1, frmControle5::ColValor), FuncoesPublicas::FormataNumero(-100, 2));
    // The total covers both works: two postings of 100, each shown as -100, give -200.
    EXPECT_EQ(w->Label3->text(), FuncoesPublicas::FormataNumero(-200, 2));

    // By amount, then back by supplier: the printout keeps the load order.
    w->ord2_Click();
    // One double click asks two things in turn, first the check dialog and then a message naming
    // the outside document, so both are queued before it.
    responde(true, QStringLiteral("ok"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("CO/ Betão"));
    duploClique(*w->MSFG, 1, frmControle5::ColDescricao);
    EXPECT_EQ(w->MSFG->TextMatrix(1, frmControle5::ColConferencia), QStringLiteral("10/05/2024"));
    EXPECT_EQ(w->MSFG->TextMatrix(1, frmControle5::ColObservacoes), QStringLiteral("ok"));
    // The posting of OB2 has no outside document: nothing stored.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("FT 2"));
    duploClique(*w->MSFG, 2, frmControle5::ColDescricao);
    EXPECT_TRUE(scriptedHost().drained()) << scriptedHost().pending().join(u'\n').toStdString();
    EXPECT_EQ(impressaoEmpresa(), antes);
    EXPECT_TRUE(RegistoRelatorios::Registada(QStringLiteral("Conferencias")));

    // The outside document list cannot be read: the message says which table, as the load does.
    ASSERT_TRUE(QFile::remove(QDir(empresa).filePath(QStringLiteral("FORMOV1.DBF"))));
    // The expected text stops where the cause begins; the cause is looked for separately in the
    // last message asked, ignoring case.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("O documento FT 1 não pôde ser conferido: "));
    duploClique(*w->MSFG, 1, frmControle5::ColDescricao);
    ASSERT_FALSE(scriptedHost().asked().isEmpty());
    EXPECT_TRUE(scriptedHost().asked().back().text.contains(QStringLiteral("formov1"), Qt::CaseInsensitive))
        << scriptedHost().asked().back().text.toStdString();
    EXPECT_TRUE(scriptedHost().drained());
}


// An advance is recorded with its own document's amount: FT 5 of 2024 beside FT 5 of 2025 gives
// the one the user chose, over the firm's own tables and over the outside postings alike.
TEST_F(frmControle3Test, AnAdvanceTakesTheAmountOfItsOwnDocumentOfItsYear)
{
    const QDate em2024(2024, 3, 1), em2025(2025, 3, 1);
    // Two invoices that agree in number, type and client and differ in date and amount, so a
    // lookup by number alone could return 500 for the 2025 document or 2000 for the 2024 one.
    for (const auto &[dia, valor] : {std::pair{em2024, 500.0}, std::pair{em2025, 2000.0}}) {
        insere(QStringLiteral("FaturasClientes"), {{"nfatura", 5}, {"tipo", QStringLiteral("FT")}, {"cliente", 7},
                                                   {"nomecliente", QStringLiteral("Câmara")}, {"data", dia}, {"anulada", false}});
        insere(QStringLiteral("ListaFornecimentosClientes"),
               {{"nfornecimento", 5}, {"cliente", 7}, {"obra", QStringLiteral("OB1")}, {"tipodocumento", QStringLiteral("FT")},
                {"valorsemiva", valor}, {"data", dia}});
    }
    // The same pair again as outside postings, for the second pass of the loop below.
    escrevePostings({{QStringLiteral("A1"), "OB1", 7, "C", "FT", 5, "S", 500, 1, em2024},
                     {QStringLiteral("A2"), "OB1", 7, "C", "FT", 5, "S", 2000, 1, em2025}});
    // The dialog reads the company folder from the settings as it opens.
    for (const char *chave : {"NomePastaDados", "NomePastaDados-Carvelo"})
        defineDefinicao(QString::fromLatin1(chave), empresa);
    NumeroDocumento = 7;
    TipoEntidadeDocumento = QStringLiteral("C");
    ObraActual = QStringLiteral("OB1");
    for (const bool proprias : {true, false}) {
        SCOPED_TRACE(proprias ? "own tables" : "outside postings");
        ModoControloCustos = proprias;
        PastaDadosEmpresa = empresa;
        auto *w = qobject_cast<frmControle3 *>(WindowRegistry::create(QStringLiteral("frmControle3")));
        ASSERT_NE(w, nullptr);
        w->show();
        QApplication::processEvents();
        ASSERT_EQ(w->MSFG->Rows(), 3);
        for (int r = 1; r <= 2; ++r) {
            // Grid row 1 is element 0 of the list, as row 0 holds the headings. The year is taken
            // from the list, so the test does not depend on which document is shown first.
            const QDate dia = w->lista().documentos[std::size_t(r - 1)].data;
            // If the dialog fails to open, -1 remains, and its absolute value of 1 matches neither
            // 500 nor 2000.
            double valor = -1;
            scriptedHost().expectModal([&](QWidget &d) {
                valor = d.property("valor").toDouble();
                return 0;
            }, QStringLiteral("frmControle6"));
            duploClique(*w->MSFG, r, frmControle3::ColData);
            EXPECT_TRUE(scriptedHost().drained());
            // Compares without the sign, so that the amount is what is tested, whichever of the
            // two sources it came from.
            EXPECT_EQ(std::abs(valor), dia.year() == 2024 ? 500.0 : 2000.0) << dia.year();
        }
        // The next pass needs a new window that loads from the other source.
        delete w;
    }
    ModoControloCustos = true;
}

} // namespace frmcontrole3_test
