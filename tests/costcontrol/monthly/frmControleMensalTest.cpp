/*
 * Checks the monthly cost window of a site, the document list that a month opens and the dialog
 * that marks an invoice as an advance. A test first writes its documents and monthly rows, then
 * opens the window through abre, which passes the site in the global ObraActual, and reads the
 * outcome from grid cells, labels or the database. Expected messages and input answers are queued
 * on scriptedHost() before the call that raises them. The deferral globals, the document opener
 * and the registered main window are shared state as well, so the order of steps inside a test
 * matters.
 */
#include "costcontrol/monthly/FixtureMensal.h"

#include "common/JanelaPrincipal.h"
#include "costcontrol/monthly/frmControle6.h"
#include "costcontrol/monthly/frmControleListaFCL.h"
#include "costcontrol/monthly/frmControleMensal.h"
#include "platform/db/RowReader.h"
#include "platform/shell/Shell.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>

namespace {

// Stands in for the main window and keeps the last sum it was told to show. It registers itself
// while it lives, so it has to exist before the selection whose sum is checked; the destructor
// registers null, which leaves no pointer to a dead local object behind.
class SomaGravada : public JanelaPrincipal::ServicosJanelaPrincipal
{
public:
    SomaGravada() { JanelaPrincipal::Regista(this); }
    ~SomaGravada() override { JanelaPrincipal::Regista(nullptr); }
    void ActivaBotao(const QString &, bool) override {}
    void DefineDicaBotao(const QString &, const QString &) override {}
    QWidget *FormActivo() const override { return nullptr; }
    void MDITabs() override {}
    void MostraSoma(const QString &l, bool v) override
    {
        legenda = l;
        visivel = v;
    }
    QString legenda;
    bool visivel = false;
};

class frmControleMensalTest : public FixtureMensal
{
protected:
    // ObraActual must be set before create, because the window gets its site from that global and
    // not from an argument. Policy New lets two sites be open at once, as the first test needs.
    frmControleMensal *abre(const QString &codigo, WindowRegistry::Policy politica = WindowRegistry::Policy::New)
    {
        ObraActual = codigo;
        auto *janela = qobject_cast<frmControleMensal *>(WindowRegistry::create(QStringLiteral("frmControleMensal"), politica));
        WindowRegistry::show(janela);
        return janela;
    }

    // Three months of A1 from January 2021, labour 1.000 and 2.000 in the first two.
    void tresMeses()
    {
        // With these rows January closes at 10000 of credits against 5000 of debits: the
        // supplier's 3000, labour of 1000, and 1000 of indirect costs, a tenth of the month's
        // invoicing. March has a client invoice but no monthly row, so its cumulative labour has
        // to be carried from February.
        cliente(1, QStringLiteral("FT"), dia(2021, 1, 4), 10000);
        cliente(2, QStringLiteral("FT"), dia(2021, 2, 26), 20000);
        cliente(3, QStringLiteral("FT"), dia(2021, 3, 26), 5000);
        fornecedor(7, 1, dia(2021, 1, 5), 3000);
        mesObra(QDate(2021, 1, 1), 1000, 0);
        mesObra(QDate(2021, 2, 1), 2000, 500);
    }
};

TEST_F(frmControleMensalTest, ShowsTheMonthsOfItsSiteAndKeepsItOnRefresh)
{
    tresMeses();
    obra(QStringLiteral("B2"), QString());
    cliente(9, QStringLiteral("FT"), dia(2024, 5, 2), 100, QStringLiteral("Auto"), false, QStringLiteral("B2"));
    // B2 is opened second on purpose: ObraActual then holds B2, and the refresh of a1 below can
    // only stay on A1 if the window kept its own site from when it was opened.
    frmControleMensal *a1 = abre(QStringLiteral("A1"));
    frmControleMensal *b2 = abre(QStringLiteral("B2"));
    ASSERT_TRUE(a1 && b2);
    EXPECT_EQ(b2->MSFG->TextMatrix(1, frmControleMensal::ColData), QStringLiteral("mai/2024"));
    a1->Actualizar();
    EXPECT_EQ(a1->windowTitle(), QStringLiteral("Custos Mensais: A1"));
    // Three months and the heading row. The invoice of B2 from May 2024 would add rows here if the
    // refresh mixed the sites.
    ASSERT_EQ(a1->MSFG->Rows(), 4);
    EXPECT_EQ(a1->MSFG->TextMatrix(1, frmControleMensal::ColData), QStringLiteral("jan/2021"));
    EXPECT_EQ(a1->MSFG->TextMatrix(3, frmControleMensal::ColData), QStringLiteral("mar/2021"));
    // Credits as stored, the month's debits negative, the ratio and C-D in thousands.
    EXPECT_EQ(a1->MSFG->TextMatrix(1, frmControleMensal::ColCreditosAcum), FuncoesPublicas::FormataNumero(10000, 0));
    EXPECT_EQ(a1->MSFG->TextMatrix(1, frmControleMensal::ColDebitosAcum), FuncoesPublicas::FormataNumero(5000, 0));
    EXPECT_EQ(a1->MSFG->TextMatrix(1, frmControleMensal::ColDebitos), FuncoesPublicas::FormataNumero(-5000, 0));
    // 5000 of debits over 10000 of credits gives 50 %, and the difference of 5000 is shown as 5
    // because that column is in thousands.
    EXPECT_EQ(a1->MSFG->TextMatrix(1, frmControleMensal::ColCustoIndustrial), QStringLiteral("50 %"));
    EXPECT_EQ(a1->MSFG->TextMatrix(1, frmControleMensal::ColCD), QStringLiteral("5"));
    EXPECT_EQ(a1->MSFG->TextMatrix(2, frmControleMensal::ColIndiretos), QStringLiteral("10"));
    // The labour of January and February, 1000 + 2000, with nothing added in March; the 500 stored
    // beside February's labour is not part of this column.
    EXPECT_EQ(a1->MSFG->TextMatrix(3, frmControleMensal::ColMaoObraAcum), FuncoesPublicas::FormataNumero(3000, 0));
}

// The headings wrap in their tall row between words and never cut a word.
TEST_F(frmControleMensalTest, HeadingsWrapBetweenWordsAndNeverCutOne)
{
    frmControleMensal *j = abre(QStringLiteral("A1"));
    ASSERT_TRUE(j);
    EXPECT_TRUE(j->MSFG->WordWrap());
    // The widths are compared using the grid's own font, since a word's width in pixels depends on
    // it.
    const QFontMetrics medida(j->MSFG->font());
    for (int c = 1; c < j->MSFG->Cols(); ++c) {
        // A column of no width is hidden, and its heading could not fit any word.
        if (j->MSFG->ColWidth(c) <= 0)
            continue;
        // ColWidth is in twips while the font metrics give pixels, hence the conversion. Each word
        // is measured alone, because a heading may break at its spaces.
        for (const QString &palavra : j->MSFG->TextMatrix(0, c).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            EXPECT_GE(ui::twips::toPixelsX(j->MSFG->ColWidth(c)), medida.horizontalAdvance(palavra)) << palavra.toStdString();
    }
}

// Each month's invoicing and debits are the steps between the cumulative figures as shown, so the
// month columns add up to the cumulative ones; an exact half rounds away from zero.
TEST_F(frmControleMensalTest, TheMonthColumnsAddUpToTheCumulativeColumns)
{
    // Both deferrals are set to zero before the window opens, so that documents dated the 10th are
    // placed without any shift of days.
    DiferimentoClientes = 0;
    DiferimentoFornecedores = 0;
    for (int m = 1; m <= 3; ++m) {
        // The cumulative invoicing is 0.6, 1.2 and 1.8, shown as 1, 1 and 2, so the month column
        // has to read 1, 0 and 1. Rounding each month's 0.6 by itself would give 1 three times and
        // a sum of 3.
        cliente(m, QStringLiteral("FT"), dia(2021, m, 10), 0.6);
        fornecedor(10 + m, 1, dia(2021, m, 10), 0.6);
    }
    // Added to the 1.8 before it, this makes 728055.5, the exact half that must be shown as
    // 728056.
    cliente(4, QStringLiteral("FT"), dia(2021, 4, 10), 728053.7);
    // Labour of 100,40 a month: "100", "101" beside a cumulated "201".
    mesObra(QDate(2021, 1, 1), 100.4, 0);
    mesObra(QDate(2021, 2, 1), 100.4, 0);
    frmControleMensal *j = abre(QStringLiteral("A1"));
    ASSERT_TRUE(j);
    ASSERT_GE(j->MSFG->Rows(), 5);
    // Reads a cell back as the number the user sees. Text that is no number becomes -1 and not 0,
    // so a blank cell cannot pass for the month whose step is zero.
    const auto numero = [j](int r, int c) { return FuncoesPublicas::LeNumero(j->MSFG->TextMatrix(r, c)).value_or(-1); };
    double faturado = 0, debitado = 0, maoObra = 0;
    for (int r = 1; r < j->MSFG->Rows(); ++r) {
        faturado += numero(r, frmControleMensal::ColFaturacao);
        // The month's debits are shown negative and the cumulative ones positive, so they are
        // subtracted to build the running total.
        debitado -= numero(r, frmControleMensal::ColDebitos);
        maoObra += numero(r, frmControleMensal::ColMaoObra);
        EXPECT_EQ(faturado, numero(r, frmControleMensal::ColCreditosAcum)) << r;
        EXPECT_EQ(debitado, numero(r, frmControleMensal::ColDebitosAcum)) << r;
        EXPECT_EQ(maoObra, numero(r, frmControleMensal::ColMaoObraAcum)) << r;
    }
    EXPECT_EQ(j->MSFG->TextMatrix(2, frmControleMensal::ColMaoObraAcum), QStringLiteral("201"));
    EXPECT_EQ(j->MSFG->TextMatrix(3, frmControleMensal::ColCreditosAcum), QStringLiteral("2"));
    EXPECT_EQ(j->MSFG->TextMatrix(4, frmControleMensal::ColCreditosAcum), FuncoesPublicas::FormataNumero(728056, 0));
}

TEST_F(frmControleMensalTest, SiteWithoutARecordSaysSoAndShowsNoMonths)
{
    // Queued before the window is opened, as the message comes while it loads. The grid is then
    // left with its heading row alone.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("É obrigatória a introdução das datas e prazos das obras"));
    frmControleMensal *j = abre(QStringLiteral("ZZ"));
    EXPECT_EQ(j->MSFG->Rows(), 1);
    EXPECT_TRUE(scriptedHost().drained());
}

TEST_F(frmControleMensalTest, HeaderSortsByMonthLabelAndSelectionSums)
{
    tresMeses();
    // Declared before the window so that it is already registered when the selection below reports
    // its sum.
    SomaGravada soma;
    frmControleMensal *j = abre(QStringLiteral("A1"));
    // The sort goes by the label's text, not by the date: ascending gives fev, jan, mar, the
    // second click turns this round so that mar leads, and the third returns to fev.
    const char *primeiros[] = {"fev/2021", "mar/2021", "fev/2021"};
    for (const char *primeiro : primeiros) {
        j->CliqueCabecalho(frmControleMensal::ColData);
        EXPECT_EQ(j->MSFG->TextMatrix(1, frmControleMensal::ColData), QString::fromLatin1(primeiro));
    }
    // The heading's text must come through the sorting unchanged, with no mark of direction added
    // to it.
    EXPECT_EQ(j->MSFG->TextMatrix(0, frmControleMensal::ColData), QStringLiteral("Data"));
    // A header click elsewhere reloads the months in date order.
    j->CliqueCabecalho(frmControleMensal::ColFaturacao);
    EXPECT_EQ(j->MSFG->TextMatrix(1, frmControleMensal::ColData), QStringLiteral("jan/2021"));

    // Row 3 is blanked to show that an empty cell adds nothing. The selection runs upwards from
    // row 3 to row 1, and the sum is still 1000 + 2000 = 3000, given with two decimals.
    j->MSFG->setTextMatrix(3, frmControleMensal::ColMaoObra, QString());
    j->MSFG->select(3, frmControleMensal::ColMaoObra, 1, frmControleMensal::ColMaoObra);
    EXPECT_TRUE(soma.visivel);
    EXPECT_EQ(soma.legenda, QStringLiteral("Soma= ") + FuncoesPublicas::FormataNumero(3000, 2));
    // A selection over more than one column has no sum to show, so the one on view is hidden.
    j->MSFG->select(1, frmControleMensal::ColMaoObra, 2, frmControleMensal::ColEquipamentos);
    EXPECT_FALSE(soma.visivel);
}

TEST_F(frmControleMensalTest, DeferralDialogKeepsBadAnswersAndReloads)
{
    tresMeses();
    frmControleMensal *j = abre(QStringLiteral("A1"));
    // The order matters: 26, -1 and x are refused while the value is still 25, so keeping it can
    // be seen, and only then is it changed. 0 is a valid answer, and 12,6 is read with its decimal
    // comma and rounded to 13.
    const std::pair<const char *, int> casos[] = {{"26", 25}, {"-1", 25}, {"x", 25}, {"0", 0}, {"12,6", 13}};
    for (const auto &[resposta, esperado] : casos) {
        scriptedHost().expectInput(QString::fromLatin1(resposta), QStringLiteral("DIFERIMENTO_CLIENTES"));
        // No value means that the second input box is cancelled, which leaves the supplier
        // deferral at 7 in each round. The label gives suppliers before clients.
        scriptedHost().expectInput(std::nullopt, QStringLiteral("DIFERIMENTO_FORNECEDORES"));
        j->AlterarDiferimento_Click();
        EXPECT_EQ(DiferimentoClientes, esperado) << resposta;
        EXPECT_EQ(DiferimentoFornecedores, 7);
        EXPECT_EQ(j->Label5->text(), QStringLiteral("DIFERIMENTO custos/faturação= 7/%1 dias").arg(esperado));
    }
}

TEST_F(frmControleMensalTest, MonthOpensItsDocumentsWhoseTotalIsTheMonthsResult)
{
    tresMeses();
    frmControleMensal *j = abre(QStringLiteral("A1"));
    auto *lista = qobject_cast<frmControleListaFCL *>(j->AbreMes(2));
    ASSERT_TRUE(lista);
    // Grid row 2 is meses[1], because row 0 holds the headings and the vector starts at 0.
    const ResultadosMensais::Mes &m = j->resultado().meses[1];
    // The list receives costs as negative amounts: 2000 + 500 from February's monthly row, and a
    // tenth of the 20000 invoiced. The documents must therefore total 20000 - 2500 - 2000 = 15500,
    // the month's credits less its debits.
    EXPECT_DOUBLE_EQ(lista->maodeobra, -2500);
    EXPECT_DOUBLE_EQ(lista->indiretos, -2000);
    EXPECT_TRUE(lista->windowTitle().endsWith(QStringLiteral(" (Fornecedores) - Inclui mão de obra direta e custos indiretos")));
    EXPECT_NEAR(lista->documentos().total, m.creditosMes - m.debitosMes, 1e-6);
    EXPECT_TRUE(lista->Label2->text().startsWith(QLatin1String("Total=")));
    // A rebuild starts from the header.
    const int linhas = lista->MSFG->Rows();
    lista->Actualizar();
    EXPECT_EQ(lista->MSFG->Rows(), linhas);

    // Only a supplier invoice opens a PDF; without its PDF the folder of scanned invoices opens.
    QStringList abertos;
    // The opener only records the path and reports success, so no program is started. It holds a
    // reference to the local abertos and is therefore replaced at the end of the test, before that
    // list goes away.
    shell::setDocumentOpener([&abertos](const QString &p) {
        abertos << p;
        return true;
    });
    ASSERT_TRUE(QDir().mkpath(pasta + QStringLiteral("FF")));
    auto *lista1 = qobject_cast<frmControleListaFCL *>(j->AbreMes(1));
    // These locals hide the fixture's helpers of the same names from here on. Zero means not
    // found, which works because row 0 is the heading and never a document.
    int cliente = 0, fornecedor = 0;
    for (int r = 1; r < lista1->MSFG->Rows(); ++r) {
        const auto tipo = lista1->documentos().documentos[std::size_t(r - 1)].tipo;
        if (tipo == ResultadosMensais::Documento::Tipo::Cliente)
            cliente = r;
        else if (tipo == ResultadosMensais::Documento::Tipo::Fornecedor)
            fornecedor = r;
    }
    ASSERT_TRUE(cliente && fornecedor);
    lista1->AbrePdf(fornecedor);
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(abertos[0].endsWith(QLatin1String("FF")));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("PDF"));
    // A client's document gives a message instead of opening anything, so abertos keeps its single
    // entry.
    lista1->AbrePdf(cliente);
    EXPECT_EQ(abertos.size(), 1);
    EXPECT_TRUE(scriptedHost().drained());
    shell::setDocumentOpener({});
}

TEST_F(frmControleMensalTest, AdvanceMarkRecordsTheAnswerWithTheDocumentsAmountAsListed)
{
    // Fills the dialog's fields before show, which is when it looks for a stored mark, then
    // chooses an answer and saves it through Command1_Click.
    const auto marca = [&](qint64 fatura, const char *tipo, bool sim) {
        auto *d = qobject_cast<frmControle6 *>(WindowRegistry::create(QStringLiteral("frmControle6")));
        d->fatura = fatura;
        d->tipofatura = QString::fromLatin1(tipo);
        d->cliente = QStringLiteral("5");
        d->obra = QStringLiteral("A1");
        // A credit note is listed negative, and recorded so.
        d->valor = QString::fromLatin1(tipo) == QLatin1String("NC") ? -50 : 50;
        d->data = dia(2020, 3, 1);
        d->show();
        (sim ? d->Option1 : d->Option2)->setChecked(true);
        d->Command1_Click();
    };
    marca(3, "NC", true);
    marca(4, "FT", false);
    db::Database base = controlo();
    EXPECT_DOUBLE_EQ(base.scalar(QStringLiteral("SELECT valor FROM adiantamentos WHERE fatura = 3")).toDouble(), -50);
    // "Não" is an answer too: recorded, so that the figures follow it.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT COUNT(*) FROM adiantamentos WHERE fatura = 4 AND adiantamento = 0")).toLong(), 1);
    // Two rows of the same document: the first by ID is read and changed.
    insere(QStringLiteral("adiantamentos"), {{"fatura", qint64(3)}, {"tipofatura", QStringLiteral("NC")}, {"adiantamento", true}});
    auto *d = qobject_cast<frmControle6 *>(WindowRegistry::create(QStringLiteral("frmControle6")));
    d->fatura = 3;
    // The type is given in lower case to show that it still finds the rows stored as NC.
    d->tipofatura = QStringLiteral("nc");
    d->cliente = QStringLiteral("5");
    d->data = dia(2020, 3, 1);
    d->show();
    EXPECT_TRUE(d->Option1->isChecked());
    d->Option2->setChecked(true);
    d->Command1_Click();
    // Exactly one row of invoice 3 now says no, and the one with the highest ID still says yes, so
    // it was the earlier row that changed.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT COUNT(*) FROM adiantamentos WHERE fatura = 3 AND adiantamento = 0")).toLong(), 1);
    EXPECT_TRUE(base.scalar(QStringLiteral("SELECT adiantamento FROM adiantamentos WHERE fatura = 3 ORDER BY ID DESC LIMIT 1")).toBool());
}


// Client 7's FT 120002 is an advance; client 8's of the same number is not: each dialog shows and
// stores its own document's mark, and two dialogs on client 8's save the two-windows way.
TEST_F(frmControleMensalTest, AdvanceDialogShowsAndStoresOnlyItsOwnDocumentsMark)
{
    for (const auto &[quem, data] : {std::pair{qint64(7), dia(2023, 5, 2)}, std::pair{qint64(8), dia(2023, 6, 1)}}) {
        insere(QStringLiteral("FaturasClientes"), {{"nfatura", qint64(120002)}, {"tipo", QStringLiteral("FT")}, {"cliente", quem},
                                                    {"nomecliente", QStringLiteral("Dono")}, {"data", data}, {"anulada", false}});
        insere(QStringLiteral("ListaFornecimentosClientes"), {{"nfornecimento", qint64(120002)}, {"cliente", quem}, {"obra", QStringLiteral("A1")},
                                                              {"tipodocumento", QStringLiteral("FT")}, {"descricao", QStringLiteral("Auto")},
                                                              {"data", data}, {"valorsemiva", 2000.0}, {"valoriva", 0.0}});
    }
    insere(QStringLiteral("adiantamentos"), {{"fatura", qint64(120002)}, {"tipofatura", QStringLiteral("FT")}, {"cliente", QStringLiteral("7")},
                                             {"obra", QStringLiteral("A1")}, {"adiantamento", true}, {"valor", 2000.0}, {"data", dia(2023, 5, 2)}});
    // A row an older program wrote, naming neither client nor year, of a number only client 8 has.
    cliente(130003, QStringLiteral("FT"), dia(2023, 7, 1), 500);
    insere(QStringLiteral("adiantamentos"), {{"fatura", qint64(130003)}, {"tipofatura", QStringLiteral("FT")}, {"adiantamento", true}});
    const auto dialogo = [&](const char *quem, qint64 fatura, const QDateTime &data) {
        // Policy New is needed for um and outro below, which must be two separate dialogs on the
        // same document.
        auto *d = qobject_cast<frmControle6 *>(WindowRegistry::create(QStringLiteral("frmControle6"), WindowRegistry::Policy::New));
        d->fatura = fatura;
        d->tipofatura = QStringLiteral("FT");
        d->cliente = QString::fromLatin1(quem);
        d->obra = QStringLiteral("A1");
        d->valor = 2000;
        d->data = data;
        d->show();
        return d;
    };
    db::Database base = controlo();
    // Joins every mark stored for one client's 120002 in ID order, so a second row would show up
    // as "Não,Sim" and not go unnoticed.
    const auto marcas = [&](const char *quem) {
        QStringList m;
        db::RowReader r(base, QStringLiteral("SELECT adiantamento FROM adiantamentos WHERE fatura = 120002 AND cliente = ? ORDER BY ID"),
                        {QString::fromLatin1(quem)});
        while (r.next())
            m << (r.toBool(0) ? QStringLiteral("Sim") : QStringLiteral("Não"));
        return m.join(QLatin1Char(',')).toStdString();
    };

    EXPECT_TRUE(dialogo("7", 120002, dia(2023, 5, 2))->Option1->isChecked());
    EXPECT_TRUE(dialogo("5", 130003, dia(2023, 7, 1))->Option1->isChecked());
    // Both dialogs are opened before either saves, so that neither finds a row for client 8 and
    // both start on the no option.
    frmControle6 *um = dialogo("8", 120002, dia(2023, 6, 1));
    frmControle6 *outro = dialogo("8", 120002, dia(2023, 6, 1));
    EXPECT_TRUE(um->Option2->isChecked());
    // "Não" is stored for client 8's document alone.
    um->Option2->setChecked(true);
    um->Command1_Click();
    EXPECT_EQ(marcas("8"), "Não");
    EXPECT_EQ(marcas("7"), "Sim");
    // The other dialog read no row and showed what is now stored: its answer changes that row.
    outro->Option1->setChecked(true);
    outro->Command1_Click();
    EXPECT_EQ(marcas("8"), "Sim");
    EXPECT_EQ(marcas("7"), "Sim");
    EXPECT_TRUE(scriptedHost().drained());
}

// A mark an older program wrote without its client or year, fitting two documents of the work,
// is said once a session and applied to neither.
TEST_F(frmControleMensalTest, AnOlderAdvanceMarkThatFitsTwoDocumentsIsSaidOnceAndAppliedToNeither)
{
    // Same number, type and site, with only the year to tell them apart, which the mark below does
    // not give.
    cliente(41, QStringLiteral("FT"), dia(2021, 1, 4), 10000);
    cliente(41, QStringLiteral("FT"), dia(2022, 1, 4), 20000);
    insere(QStringLiteral("adiantamentos"), {{"fatura", qint64(41)}, {"tipofatura", QStringLiteral("FT")}, {"adiantamento", true}});
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("FT 41"));
    frmControleMensal *j = abre(QStringLiteral("A1"));
    EXPECT_TRUE(scriptedHost().drained());
    ASSERT_GT(j->MSFG->Rows(), 1);
    // The last row still counts 10000 + 20000 in full, so the mark altered neither invoice.
    EXPECT_EQ(j->MSFG->TextMatrix(j->MSFG->Rows() - 1, frmControleMensal::ColCreditosAcum), FuncoesPublicas::FormataNumero(30000, 0));
    // No message is queued for this refresh, as the notice belongs to the first reading alone.
    j->Actualizar();
    EXPECT_TRUE(scriptedHost().drained());
}

} // namespace
