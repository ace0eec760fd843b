/*
 * Exercises the purchase control window, its invoices window, the monthly table and the
 * new-purchase dialog over a small budget database. Rows are inserted straight into DbOrcamento,
 * the windows are then driven by key presses, clicks and scripted dialogs, and the outcome is read
 * back with SQL or from the grid. Where nothing should be written, the content of the whole budget
 * is captured before and compared after. Language, regional settings and the scripted host are
 * shared by the process, so a test or TearDown() puts them back.
 */
#include "budget/FixtureOrcamento.h"
#include "costcontrol/JanelasControloCustos.h"
#include "costcontrol/data/ControloCustosCompras.h"
#include "costcontrol/sheet/frmControleCustos.h"
#include "costcontrol/sheet/frmControleCustosMensais.h"
#include "costcontrol/sheet/frmInserirCompra.h"
#include "costcontrol/sheet/frmMapaCompEmpresasFaturacao.h"

#include "common/controls/LimiteTexto.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "platform/ui/FlexGrid.h"
#include "storage/ModuleCriarTabelasECamposMC.h"
#include "support/CabecalhosCortados.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using ui::MsgAnswer;
using F = frmMapaCompEmpresasFaturacao;

// The small budget with its map tables, Portuguese regional settings and euros; the windows
// registered as the program registers them.
class frmControleCustosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Typed and expected amounts such as "1234,5" and "1 234,58 €" depend on this locale's
        // decimal comma, digit grouping and currency.
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        // Has to come before the first insert, since the helpers below write to the map tables
        // that this call checks.
        ModuleCriarTabelasECamposMC::VerificaTabelasECampos(DbOrcamento);
        WindowRegistry::clear();
        registerCostControlWindows();
    }

    void TearDown() override
    {
        for (ChildWindow *w : WindowRegistry::loaded())
            delete w;
        // Deferred deletions are delivered by name, because processEvents() called outside an
        // event loop leaves them queued.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WindowRegistry::clear();
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        scriptedHost().reset();
    }

    // Adds a purchase in group 1 and returns its id, which the invoices use as owner. A null name
    // is stored as NULL, whereas an empty but not null one would be stored as empty text.
    static qint64 compra(const QString &nome, const db::Value &empresa, bool concluido = false, bool arquivado = false,
                         double adjudicacao = 0, double orcamentado = 0)
    {
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO MapasComparativos (MapaComparativo, nomeempresa, Concluido, Arquivado, Grupo, "
                                           "valoradjudicacao, valororcamentado) VALUES (?, ?, ?, ?, 1, ?, ?)"),
                            {nome.isNull() ? db::Value() : db::Value(nome), empresa, concluido, arquivado, adjudicacao, orcamentado});
        return DbOrcamento.lastInsertId();
    }

    // The table name is put into the statement because a name cannot be bound as a parameter; the
    // values are bound. Purchase invoices and revenue invoices share these columns, with the owner
    // in MapaComparativoID in both.
    static void fatura(const QString &tabela, qint64 dono, const db::Value &data, double valor, bool cliente)
    {
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO %1 (MapaComparativoID, data, valor, cliente) VALUES (?, ?, ?, ?)").arg(tabela),
                            {dono, data, valor, cliente});
    }

    // Reads the first value of the first row as a whole number, so it serves for an id as well as
    // for a count.
    static qint64 conta(const QString &sql) { return DbOrcamento.scalar(sql).toLong(); }

    // Opens the invoices of one line, setting its id, kind and role before show(). Id 0 with
    // receita true is a revenue line that has no stored row yet. The window belongs to the
    // registry's list, so one that a test does not delete goes in TearDown().
    static F *faturas(qint64 id, bool receita = false, const QString &papel = {})
    {
        auto *w = qobject_cast<F *>(WindowRegistry::create(QStringLiteral("frmMapaCompEmpresasFaturacao")));
        w->MapaComparativoID = id;
        w->ReceitasEMO = receita;
        w->Papel = papel;
        w->resize(1000, 700);
        w->show();
        QApplication::processEvents();
        return w;
    }

    static void tecla(QWidget *alvo, Qt::Key k, const QString &texto = {})
    {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, texto);
        QApplication::sendEvent(alvo, &e);
        // Handling a key can post further events, such as a change of focus or a repaint, and
        // these can post more; several rounds let them settle before the test looks.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    // Selects from ate to linha in column coluna (the current cell at linha), types texto, Enter.
    static void escreve(F &w, int linha, int coluna, const QString &texto, int ate = -1)
    {
        // With ate given, the range runs from ate to linha and the editor opens at linha: linha 7
        // with ate 3 covers five rows.
        w.MSFG->select(ate < 0 ? linha : ate, coluna, linha, coluna);
        w.MSFG->setFocus();
        tecla(w.MSFG, Qt::Key_F2);
        // A failed ASSERT leaves this helper but not the test that called it, which goes on with
        // its next line.
        ASSERT_TRUE(w.TXT->isVisibleTo(&w));
        w.TXT->setText(texto);
        w.TXT->setFocus();
        tecla(w.TXT, Qt::Key_Return);
    }

    // As a member it is built before SetUp() and destroyed after TearDown(), so the budget
    // outlasts the windows deleted there.
    FixtureOrcamento orcamento;
};

TEST_F(frmControleCustosTest, LinesPurchasesAndTotalsAreReadWithoutWriting)
{
    const qint64 a = compra(QStringLiteral("Betão"), QStringLiteral("Betões SA"), false, false, 1000, 1200);
    compra(QString(), db::Value(), false, false, 0, 500); // no name, no company; budgeted without award
    compra(QStringLiteral("Aço"), QStringLiteral("Ferros"), true, false, 300.004, 400);
    compra(QStringLiteral("Arquivada"), QStringLiteral("X"), false, true, 999, 999);
    fatura(QStringLiteral("Faturas"), a, QDate(2024, 1, 5), 250.005, false);
    fatura(QStringLiteral("Faturas"), a, QDate(2024, 1, 6), 100, false);
    const QByteArray antes = orcamento.conteudo();
    const ControloCustosCompras::Controlo c = ControloCustosCompras::Carrega(DbOrcamento, 2);
    // Two revenue lines that exist without stored rows, plus three purchases; the archived one is
    // left out.
    ASSERT_EQ(c.linhas.size(), 5u);
    EXPECT_TRUE(c.linhas[0].receita && !c.linhas[0].id && c.linhas[0].papel == ControloCustosCompras::Papel::Cliente);
    EXPECT_TRUE(c.linhas[1].receita && !c.linhas[1].id && c.linhas[1].papel == ControloCustosCompras::Papel::MaoObra);
    EXPECT_EQ(c.linhas[2].compra, QString()); // the unnamed open purchase sorts first
    EXPECT_EQ(c.linhas[3].compra, QStringLiteral("Betão"));
    EXPECT_EQ(c.linhas[4].compra, QStringLiteral("Aço")); // concluded: after the open ones
    // Amounts are rounded one by one before adding: 250.005 becomes 250.01, and with 100 makes
    // 350.01. In the awards, 300.004 becomes 300.00, and with 1000 makes 1300.
    EXPECT_DOUBLE_EQ(c.totalDebitos, 350.01);
    EXPECT_DOUBLE_EQ(c.totalAdjudicacoes, 1300);
    // 1200 and 400 make 1600. The 500 of the purchase without an award is left out, as is the
    // archived 999.
    EXPECT_DOUBLE_EQ(c.totalOrcamentado, 1600);
    // Loading shows the two revenue lines but must not create their rows.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ReceitasEMO")), 0);
    EXPECT_EQ(orcamento.conteudo(), antes);

    auto *w = qobject_cast<frmControleCustos *>(WindowRegistry::create(QStringLiteral("frmControleCustos")));
    ASSERT_TRUE(w);
    w->resize(1200, 700);
    w->show();
    QApplication::processEvents();
    // A line without credits shows an empty cell, not a zero amount.
    EXPECT_EQ(w->MSFG->TextMatrix(1, frmControleCustos::ColCreditos), QString());
    // With neither name nor company, what remains is the fixed part of the description, two spaces
    // and the brackets.
    EXPECT_EQ(w->MSFG->TextMatrix(3, frmControleCustos::ColDescricao), QStringLiteral("  ()"));
    EXPECT_DOUBLE_EQ(w->property("TotalDebitos").toDouble(), 350.01);
    EXPECT_EQ(w->property("NRegistos").toLongLong(), 5);
    // A press 150 twips from an amount column's centre opens the invoices, 250 only shows the hand.
    const double centro = w->MSFG->ColPos(4) + w->MSFG->ColWidth(4) / 2.0;
    EXPECT_TRUE(w->NaZonaFaturas(4, centro + 150));
    EXPECT_FALSE(w->NaZonaFaturas(4, centro - 250));
    EXPECT_TRUE(w->NaZonaMao(4, centro - 250));
    // Column 2 holds no amount, so the same horizontal position gives no hand there.
    EXPECT_FALSE(w->NaZonaMao(2, centro));
    EXPECT_EQ(orcamento.conteudo(), antes);
}

// On a 1024 x 768 screen the window has about 800 pixels beside the navigator: no figure
// column's heading is cut there, in any language, and the description gives up the room.
TEST_F(frmControleCustosTest, NoHeadingIsCutAtTheOpeningSizeInAnyLanguage)
{
    compra(QStringLiteral("Betão"), QStringLiteral("Betões SA"), false, false, 1000, 1200);
    for (const int idioma : {1, 2, 3, 4}) {
        SCOPED_TRACE(testing::Message() << "language " << idioma);
        IdiomaActual = float(idioma);
        // Setting the language number does not change the texts by itself; they have to be loaded
        // again before the window is created.
        Linguagens2::CarregaTextos();
        auto *w = qobject_cast<frmControleCustos *>(WindowRegistry::create(QStringLiteral("frmControleCustos")));
        ASSERT_TRUE(w);
        w->resize(800, 620);
        w->show();
        QApplication::processEvents();
        EXPECT_EQ(CabecalhosCortados(*w->MSFG, 0).join(QStringLiteral(", ")).toStdString(), "");
        // The heading row is one line high: each heading fits whole.
        const QFontMetrics letra(w->MSFG->font());
        // Column widths are in twips and text widths in pixels, so the width is converted before
        // comparing. The text is measured in the grid's own font.
        for (int c = frmControleCustos::ColTipo; c <= frmControleCustos::ColOrcamentado; ++c)
            EXPECT_LE(letra.horizontalAdvance(w->MSFG->TextMatrix(0, c)), ui::twips::toPixelsX(w->MSFG->ColWidth(c)))
                << w->MSFG->TextMatrix(0, c).toStdString();
        EXPECT_GT(w->MSFG->ColWidth(frmControleCustos::ColDescricao), w->MSFG->ColWidth(frmControleCustos::ColCreditos));
        // The next language needs a window built with its own headings.
        delete w;
    }
    // The language and its texts outlive the test, and later tests expect Portuguese messages.
    IdiomaActual = 1;
    Linguagens2::CarregaTextos();
}

// An amount is stored at the decimals it is shown with, and a purchase's debits add its invoices
// as the invoices window shows them, even those stored before with a third decimal.
TEST_F(frmControleCustosTest, InvoicesAddUpAsShown)
{
    const qint64 a = compra(QStringLiteral("Betão"), QStringLiteral("B"));
    // Added as stored these make 300.011, which would show as 300.01. Rounded first, they are
    // three times 100.00 and give exactly 300.
    for (double v : {100.004, 100.004, 100.003})
        fatura(QStringLiteral("Faturas"), a, QDate(2024, 3, 1), v, false);
    const ControloCustosCompras::Controlo c = ControloCustosCompras::Carrega(DbOrcamento, 2);
    EXPECT_DOUBLE_EQ(c.linhas.back().debitos, 300);
    EXPECT_DOUBLE_EQ(c.totalDebitos, 300);
    const std::vector<ControloCustosCompras::Mes> meses = ControloCustosCompras::Mensais(DbOrcamento, 2);
    ASSERT_EQ(meses.size(), 1u);
    EXPECT_DOUBLE_EQ(meses[0].debitos, 300);
    // Balance is credits less debits, so with no revenue the month stands at -300.
    EXPECT_DOUBLE_EQ(meses[0].saldo, -300);

    F *w = faturas(a);
    escreve(*w, 1, F::ColValor, QStringLiteral("100,005"));
    // The third decimal is rounded before storing, half upwards: 100,005 is kept as 100.01.
    EXPECT_DOUBLE_EQ(DbOrcamento.scalar(QStringLiteral("SELECT valor FROM Faturas ORDER BY ID LIMIT 1")).toDouble(), 100.01);
}

TEST_F(frmControleCustosTest, SpareRowsBecomeInvoicesAsTheyAreTyped)
{
    const qint64 a = compra(QStringLiteral("Betão"), QStringLiteral("B"));
    F *w = faturas(a);
    // One heading row plus the spare rows; no invoice exists yet.
    EXPECT_EQ(w->MSFG->Rows(), 1 + F::VaziasIniciais);
    // The strip carries the help picture beside the total.
    ASSERT_TRUE(w->Picture8);
    EXPECT_TRUE(w->Picture8->isVisible());
    delete w;
    // Spare rows exist in the grid alone, so closing the window without typing stores nothing.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Faturas")), 0);

    w = faturas(a);
    escreve(*w, 1, F::ColReferencia, QStringLiteral("FT 1"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Faturas")), 1);
    // One spare row has become an invoice, but enough are left and the grid does not grow.
    EXPECT_EQ(w->MSFG->Rows(), 1 + F::VaziasIniciais);
    // Types in the last spare row, skipping those between. This adds a further block of
    // VaziasAcrescentadas rows.
    escreve(*w, F::VaziasIniciais, F::ColReferencia, QStringLiteral("FT 10"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Faturas")), 2);
    EXPECT_EQ(w->MSFG->Rows(), 1 + F::VaziasIniciais + F::VaziasAcrescentadas);
    // The invoice typed in the last row now stands in row 2, directly after the first: stored
    // invoices are kept together, with the spare rows below them.
    EXPECT_EQ(w->MSFG->TextMatrix(2, F::ColReferencia), QStringLiteral("FT 10"));
}

TEST_F(frmControleCustosTest, TypedAmountsAndDatesAreReadOrRefused)
{
    const qint64 a = compra(QStringLiteral("Betão"), QStringLiteral("B"));
    // Inserted first, so it has the lowest id and is the one that valor() reads below. The six
    // that follow have no date.
    fatura(QStringLiteral("Faturas"), a, QDate(2024, 3, 1), 1234.567, false);
    for (int i = 0; i < 6; ++i)
        fatura(QStringLiteral("Faturas"), a, db::Value(), 1, false);
    F *w = faturas(a);
    // Seven stored invoices, followed by a block of VaziasAcrescentadas spare rows.
    EXPECT_EQ(w->MSFG->Rows(), 1 + 7 + F::VaziasAcrescentadas);
    const auto valor = [] { return DbOrcamento.scalar(QStringLiteral("SELECT valor FROM Faturas ORDER BY ID LIMIT 1")).toDouble(); };
    // F2 and Enter on the shown rounding keeps the stored amount.
    w->MSFG->select(1, F::ColValor, 1, F::ColValor);
    w->MSFG->setFocus();
    tecla(w->MSFG, Qt::Key_F2);
    tecla(w->TXT, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(valor(), 1234.567);
    // A text to type, the amount that must be stored afterwards and part of the message expected.
    struct Caso
    {
        QString texto;
        double guardado;
        QString mensagem; // empty: none
    };
    // The order matters, as the cases edit the same invoice: the two refused texts must leave the
    // 1234.58 stored by the case before them. The last text is a valid number, refused for its
    // size.
    for (const Caso &c : {Caso{QStringLiteral("1234,5"), 1234.5, {}}, Caso{QStringLiteral("1 234,58 €"), 1234.58, {}},
                          Caso{QStringLiteral("abc"), 1234.58, QStringLiteral("abc")},
                          Caso{QStringLiteral("99999999999999999"), 1234.58, QStringLiteral("demasiado grande")}}) {
        // Queued before typing, because the message is asked while Enter is being handled.
        if (!c.mensagem.isEmpty())
            scriptedHost().expectMessage(MsgAnswer::Ok, c.mensagem);
        escreve(*w, 1, F::ColValor, c.texto);
        EXPECT_TRUE(scriptedHost().drained()) << c.texto.toStdString();
        EXPECT_DOUBLE_EQ(valor(), c.guardado) << c.texto.toStdString();
    }
    // After the refusals the cell shows the stored amount again, not the rejected text.
    EXPECT_EQ(w->MSFG->TextMatrix(1, F::ColValor), FuncoesPublicas::FormataMoedaSistema(1234.58, 2));
    // February has no 31st, so the text has the form of a date but is not one; the stored date
    // must survive.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("31/02/2024"));
    escreve(*w, 1, F::ColData, QStringLiteral("31/02/2024"));
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT data FROM Faturas")).toDate().date(), QDate(2024, 3, 1));
    // Empty text is not an invalid date: it removes the date, leaving NULL.
    escreve(*w, 1, F::ColData, QString());
    EXPECT_TRUE(DbOrcamento.scalar(QStringLiteral("SELECT data FROM Faturas")).isNull());

    // A text longer than its field is refused, naming the field's limit.
    const int limite = LimiteTexto::DoCampo(DbOrcamento, QStringLiteral("Faturas"), QStringLiteral("descricao"));
    ASSERT_GT(limite, 0);
    scriptedHost().expectMessage(MsgAnswer::Ok, QString::number(limite));
    // One character over the limit is refused whole, not cut to fit; a text of exactly the limit
    // is accepted just below.
    escreve(*w, 1, F::ColDescricao, QString(limite + 1, QLatin1Char('x')));
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Faturas WHERE length(descricao) > 1")), 0);
    escreve(*w, 1, F::ColDescricao, QString(limite, QLatin1Char('x')));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Faturas WHERE length(descricao) > 1")), 1);

    // One value over rows 7 up to 3: five invoices, in one go.
    escreve(*w, 7, F::ColDescricao, QStringLiteral("10"), 3);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Faturas WHERE descricao = '10'")), 5);
}

TEST_F(frmControleCustosTest, RevenueLinesAreMadeByTheFirstInvoiceAndKeepTheirRole)
{
    F *w = faturas(0, true, QStringLiteral("cliente"));
    // This box does not apply to a revenue line, so it is hidden there.
    EXPECT_FALSE(w->Text2->isVisibleTo(w));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ReceitasEMO")), 0);
    escreve(*w, 1, F::ColValor, QStringLiteral("100"));
    // The first invoice creates the client and the labour rows together, hence two rows after a
    // single amount.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ReceitasEMO")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM FaturasReceitasEMO WHERE cliente = 1")), 1);
    delete w;
    // The labour row is taken as the later of the two, the one with the higher id.
    const qint64 maoObra = DbOrcamento.scalar(QStringLiteral("SELECT MAX(ID) FROM ReceitasEMO")).toLong();
    w = faturas(maoObra, true, QStringLiteral("maoobra"));
    escreve(*w, 1, F::ColValor, QStringLiteral("40"));
    // The role is stored in the invoice's cliente field: 1 for the client, NULL or 0 for labour.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM FaturasReceitasEMO WHERE cliente IS NULL OR cliente = 0")), 1);
    const ControloCustosCompras::Controlo c = ControloCustosCompras::Carrega(DbOrcamento, 2);
    // The role decides the side: the client's 100 is a credit, while the 40 of labour is a debit
    // although it belongs to a revenue line.
    EXPECT_DOUBLE_EQ(c.totalCreditos, 100);
    EXPECT_DOUBLE_EQ(c.totalDebitos, 40);
}

TEST_F(frmControleCustosTest, SairWritesOnlyTheBoxesChanged)
{
    const qint64 a = compra(QStringLiteral("Betão"), QStringLiteral("B"), false, false, 1000, 1200);
    F *w = faturas(a);
    const QByteArray antes = orcamento.conteudo();
    // Nothing was edited, so the budget must be identical, without even a rewrite of the same
    // amounts.
    w->Ok_Click();
    EXPECT_EQ(orcamento.conteudo(), antes);
    w = faturas(a);
    // An emptied award box does not store zero: the 1000 stays, while the budgeted amount typed in
    // the other box is saved.
    w->Text1->clear();
    w->Text3->setText(QStringLiteral("1500"));
    w->Ok_Click();
    EXPECT_DOUBLE_EQ(DbOrcamento.scalar(QStringLiteral("SELECT valoradjudicacao FROM MapasComparativos WHERE ID = ?"), {a}).toDouble(), 1000);
    EXPECT_DOUBLE_EQ(DbOrcamento.scalar(QStringLiteral("SELECT valororcamentado FROM MapasComparativos WHERE ID = ?"), {a}).toDouble(), 1500);
}

TEST_F(frmControleCustosTest, MonthsCountEveryInvoiceAndLabelTheUndated)
{
    // Even without invoices there is one month, undated and with zero amounts, so the table has a
    // row to show.
    EXPECT_EQ(ControloCustosCompras::Mensais(DbOrcamento, 2).size(), 1u);
    auto *vazio = qobject_cast<frmControleCustosMensais *>(WindowRegistry::create(QStringLiteral("frmControleCustosMensais")));
    vazio->show();
    QApplication::processEvents();
    ASSERT_EQ(vazio->MSFG->Rows(), 2);
    EXPECT_EQ(vazio->MSFG->TextMatrix(1, 1), QStringLiteral("s/data"));
    EXPECT_EQ(vazio->MSFG->TextMatrix(1, 2), QStringLiteral("0,00"));

    const qint64 a = compra(QStringLiteral("Betão"), QStringLiteral("B"));
    fatura(QStringLiteral("Faturas"), a, QDate(2024, 1, 10), 100, false);
    // A deliberate duplicate in date and amount: both must count, giving debits of 200 for
    // January.
    fatura(QStringLiteral("Faturas"), a, QDate(2024, 1, 10), 100, false);
    fatura(QStringLiteral("FaturasReceitasEMO"), 1, QDate(2024, 3, 2), 500, true);
    // A date in 1975 keeps a month of its own in the list but is labelled s/data, like an invoice
    // without one.
    fatura(QStringLiteral("Faturas"), a, QDate(1975, 3, 1), 7, false);
    fatura(QStringLiteral("Faturas"), a, db::Value(), 3, false);
    const std::vector<ControloCustosCompras::Mes> meses = ControloCustosCompras::Mensais(DbOrcamento, 2);
    // In order: no date, March 1975, January 2024 and March 2024.
    ASSERT_EQ(meses.size(), 4u);
    EXPECT_FALSE(meses[0].mes);
    EXPECT_EQ(frmControleCustosMensais::TextoMes(meses[1].mes), QStringLiteral("s/data"));
    EXPECT_DOUBLE_EQ(meses[2].debitos, 200);
    EXPECT_DOUBLE_EQ(meses[3].creditos, 500);
    // The balance accumulates from month to month: 500 less 200, 7 and 3 leaves 290 in the last
    // one.
    EXPECT_DOUBLE_EQ(meses[3].saldo, 500 - 200 - 7 - 3);
}

TEST_F(frmControleCustosTest, NewPurchaseTakesTheChosenGroup)
{
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO Grupos (Nome) VALUES ('Betão')"));
    // A second group with the same name, so the purchase can reach the chosen group only by its
    // id; a search by name could find the first.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO Grupos (Nome) VALUES ('Betão')"));
    const qint64 segundo = DbOrcamento.scalar(QStringLiteral("SELECT MAX(ID) FROM Grupos")).toLong();
    auto *w = qobject_cast<frmControleCustos *>(WindowRegistry::create(QStringLiteral("frmControleCustos")));
    w->resize(1200, 700);
    w->show();
    QApplication::processEvents();
    scriptedHost().expectModal([](QWidget &janela) {
        auto &d = dynamic_cast<frmInserirCompra &>(janela);
        // The last entry of the list is the group added last, whose id is in segundo.
        d.Combo1->setCurrentIndex(d.Combo1->count() - 1);
        // The name stops at its field's length, and the box says so.
        EXPECT_EQ(LimiteTexto::DaCaixa(*d.Text1), 250);
        EXPECT_TRUE(d.Text1->toolTip().contains(QStringLiteral("250")));
        d.Text1->setText(QStringLiteral("Cofragem"));
        d.Ok_Click();
        return 1;
    });
    w->NovaCompra_Click();
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Grupo FROM MapasComparativos WHERE MapaComparativo = 'Cofragem'")).toLong(),
              segundo);
    // After the purchase is added, the grid's current row is the new one.
    EXPECT_EQ(w->MSFG->TextMatrix(w->MSFG->Row(), frmControleCustos::ColCompra), QStringLiteral("Cofragem"));
    scriptedHost().expectModal([](QWidget &janela) {
        dynamic_cast<frmInserirCompra &>(janela).Cancelar_Click();
        return 0;
    });
    // Moves away from the new purchase first, to show that cancelling leaves the current row where
    // it was.
    w->MSFG->setRow(1);
    w->NovaCompra_Click();
    EXPECT_EQ(w->MSFG->Row(), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MapasComparativos WHERE MapaComparativo = 'Cofragem'")), 1);
}

// Two new-purchase dialogs read the groups; another user deletes the group the first one chose:
// its Aceitar says so, adds nothing and offers the groups stored, keeping what was typed; the
// second adds its purchase.
TEST_F(frmControleCustosTest, ANewPurchaseWhoseGroupAnotherUserDeletedIsNotAdded)
{
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO Grupos (Nome) VALUES ('Betões')"));
    const qint64 betoes = DbOrcamento.lastInsertId();
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO Grupos (Nome) VALUES ('Cofragens')"));
    const qint64 cofragens = DbOrcamento.lastInsertId();
    // Both dialogs are created before the group is deleted, so both lists still offer it.
    frmInserirCompra a, b;
    a.Combo1->setCurrentIndex(a.Combo1->findData(cofragens));
    b.Combo1->setCurrentIndex(b.Combo1->findData(betoes));
    const qint64 compras = conta(QStringLiteral("SELECT COUNT(*) FROM MapasComparativos"));
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Grupos WHERE Id = ?"), {cofragens});

    a.Text1->setText(QStringLiteral("Cofragem"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(7401));
    a.Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    // Cancela staying true is how the caller learns that no purchase was made.
    EXPECT_TRUE(a.Cancela);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MapasComparativos")), compras);
    // The list was read again after the refusal, so the deleted group is no longer offered.
    EXPECT_EQ(a.Combo1->findData(cofragens), -1);
    EXPECT_EQ(a.Text1->text(), QStringLiteral("Cofragem"));

    b.Text1->setText(QStringLiteral("Betão"));
    b.Ok_Click();
    EXPECT_FALSE(b.Cancela);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MapasComparativos")), compras + 1);
    // EsteID hands back the id of the row just stored.
    EXPECT_EQ(conta(QStringLiteral("SELECT Id FROM MapasComparativos WHERE MapaComparativo = 'Betão'")), b.EsteID);
}

TEST_F(frmControleCustosTest, ALockedBudgetIsOnlyLookedAt)
{
    const qint64 a = compra(QStringLiteral("Betão"), QStringLiteral("B"), false, false, 1000, 1200);
    fatura(QStringLiteral("Faturas"), a, QDate(2024, 1, 10), 100, false);
    // The budget is reopened locked after the test data is in, since it takes no writes from here
    // on.
    orcamento.reabre(true);
    const QByteArray antes = orcamento.conteudo();
    auto *w = qobject_cast<frmControleCustos *>(WindowRegistry::create(QStringLiteral("frmControleCustos")));
    ASSERT_TRUE(w);
    w->show();
    QApplication::processEvents();
    EXPECT_FALSE(w->NovaCompra->isEnabled());
    F *f = faturas(a);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    // Row 1 holds a stored invoice, so this would be an update; row 2 below is a spare row, so
    // that one would be an insert. Both must meet the same message.
    escreve(*f, 1, F::ColDescricao, QStringLiteral("x"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    escreve(*f, 2, F::ColValor, QStringLiteral("5"));
    EXPECT_TRUE(scriptedHost().drained());
    // A changed award box must not reach the locked budget either; the comparison that follows
    // covers it together with the two refused edits.
    f->Text1->setText(QStringLiteral("5"));
    f->Ok_Click();
    EXPECT_EQ(orcamento.conteudo(), antes);
}


TEST_F(frmControleCustosTest, TwoWindowsOnOneLineKeepEachOthersAmounts)
{
    const qint64 a = compra(QStringLiteral("Betão"), QStringLiteral("B"), false, false, 1000, 1200);
    // The three windows read the line while it still holds 1000 and 1200, so each later Ok works
    // from amounts that may be out of date.
    F *um = faturas(a);
    F *outro = faturas(a);
    F *terceiro = faturas(a);
    um->Text3->setText(QStringLiteral("1500"));
    um->Ok_Click();
    // Opened before, the other changes only the award: the budgeted amount stays.
    outro->Text1->setText(QStringLiteral("900"));
    outro->Ok_Click();
    // Reads one column of the purchase as stored now. The column name goes into the statement
    // because it cannot be bound.
    const auto guardado = [&](const char *campo) {
        return DbOrcamento.scalar(QStringLiteral("SELECT %1 FROM MapasComparativos WHERE ID = ?").arg(QString::fromLatin1(campo)), {a}).toDouble();
    };
    EXPECT_DOUBLE_EQ(guardado("valororcamentado"), 1500);
    EXPECT_DOUBLE_EQ(guardado("valoradjudicacao"), 900);
    // The third types its own budgeted amount over the one it read: refused, naming it.
    terceiro->Text3->setText(QStringLiteral("1700"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("\"%1\"").arg(Linguagens2::Traduz(376)));
    terceiro->Ok_Click();
    EXPECT_TRUE(scriptedHost().drained()) << scriptedHost().pending().join(u';').toStdString();
    EXPECT_DOUBLE_EQ(guardado("valororcamentado"), 1500);
    // A refused save leaves the window open, with the 1500 now stored in place of the 1700 typed,
    // so the user can decide again from the current amount.
    EXPECT_TRUE(terceiro->isVisible());
    EXPECT_EQ(terceiro->Text3->text(), FuncoesPublicas::FormataMoedaSistema(1500, DecimaisMoeda));
    delete terceiro;
}

} // namespace
