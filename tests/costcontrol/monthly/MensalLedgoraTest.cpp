/*
 * Checks the monthly results window, the month's document list and the advance dialog when client
 * credits come from the outside tables while supplier invoices, month inputs and corrections come
 * from the control database. Tests write postings with escreve and the rest with the inherited
 * insert helpers, then open a window and read its grid or result. Some change the data and call
 * Actualizar on the open window, which must load everything again. Site and folder reach the
 * windows through a global and a stored setting, so both have to be in place before a window opens
 * or refreshes.
 */
#include "costcontrol/monthly/FixtureLedgora.h"

#include "costcontrol/data/CreditosObra.h"
#include "costcontrol/data/LancamentosLedgora.h"
#include "costcontrol/monthly/frmControle6.h"
#include "costcontrol/monthly/frmControleListaFCL.h"
#include "costcontrol/monthly/frmControleMensal.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>

namespace {

using C = frmControleMensal::Coluna;

class MensalLedgoraTest : public FixtureLedgora
{
protected:
    frmControleMensal *abre(const QString &codigo)
    {
        // The site is passed through the global ObraActual, so it is assigned before the window is
        // created.
        ObraActual = codigo;
        auto *janela = qobject_cast<frmControleMensal *>(WindowRegistry::create(QStringLiteral("frmControleMensal"), WindowRegistry::Policy::New));
        WindowRegistry::show(janela);
        return janela;
    }

    frmControleListaFCL *lista(const QString &obra, const QString &clf, const QString &mes)
    {
        auto *l = qobject_cast<frmControleListaFCL *>(WindowRegistry::create(QStringLiteral("frmControleListaFCL"), WindowRegistry::Policy::New));
        // The window takes its site, section and month from dynamic properties, which are set
        // before it is shown. An empty obra stands for every site.
        l->setProperty("CLF", clf);
        l->setProperty("data", mes);
        l->setProperty("estaobra", obra);
        l->setProperty("proprias", false);
        WindowRegistry::show(l);
        return l;
    }

    // Expected texts go through the program's own formatter, so the tests need not spell out the
    // thousands separator.
    static QString f(double v, int casas) { return FuncoesPublicas::FormataNumero(v, casas); }
    static QString celula(frmControleMensal *j, int r, int c) { return j->MSFG->TextMatrix(r, c); }

    static std::vector<QString> linhasCliente(frmControleListaFCL *l)
    {
        std::vector<QString> v;
        // Each client document becomes "date entity value". A document without an entity name
        // leaves two spaces in a row, and QString::number keeps the value free of regional
        // formatting.
        for (const auto &d : l->documentos().documentos)
            if (d.tipo == ResultadosMensais::Documento::Tipo::Cliente)
                v.push_back(d.data.date().toString(Qt::ISODate) + QLatin1Char(' ') + d.entidade + QLatin1Char(' ')
                            + QString::number(d.valor));
        return v;
    }
    static int fornecedores(frmControleListaFCL *l)
    {
        // begin and end come from two separate calls, so documentos() has to return a reference to
        // the same list both times.
        return int(std::count_if(l->documentos().documentos.begin(), l->documentos().documentos.end(),
                                 [](const auto &d) { return d.tipo == ResultadosMensais::Documento::Tipo::Fornecedor; }));
    }
};

TEST_F(MensalLedgoraTest, SalesAddAndReturnsTakeOffCreditsAndIndirectCosts)
{
    // A supplier posting, a posting of no value and one whose line totals 0 would open the range
    // in 2020 if they counted.
    std::vector<Posting> ps{{1, QDate(2021, 1, 10)},
                            {3, QDate(2020, 6, 1), "S", 10, 100, 5, "F"},
                            {4, QDate(2020, 7, 1), "S", 10, 0},
                            {5, QDate(2020, 8, 1), "S", 10, 100, 5, "C", "A1", 0}};
    escreve(ps);
    fornecedor(7, 1, dia(2021, 1, 5), 750);
    frmControleMensal *j = abre(QStringLiteral("A1"));
    // One header row and one month: the ignored postings of 2020 have not opened earlier months.
    ASSERT_EQ(j->MSFG->Rows(), 2);
    EXPECT_EQ(celula(j, 1, C::ColData), QStringLiteral("jan/2021"));
    EXPECT_EQ(celula(j, 1, C::ColCreditosAcum), f(1000, 0));
    EXPECT_EQ(celula(j, 1, C::ColFaturacao), f(1000, 0));
    // Indirect costs are 10% of the 1000 credited, so debits are 750 + 100 = 850, which is 85% of
    // the credits.
    EXPECT_EQ(celula(j, 1, C::ColDebitosAcum), QStringLiteral("850"));
    EXPECT_EQ(celula(j, 1, C::ColCustoIndustrial), QStringLiteral("85 %"));

    // A return of 200 in the same month.
    ps.push_back({2, QDate(2021, 1, 12), "E", 50, 4});
    // The whole list is written again, and the 800 below shows that it replaces the earlier
    // postings: 1000 less the return of 4 at 50.
    escreve(ps);
    j->Actualizar();
    EXPECT_EQ(celula(j, 1, C::ColFaturacao), QStringLiteral("800"));
    // Indirect costs fall with the credits, to 80, so debits are 750 + 80 = 830.
    EXPECT_EQ(celula(j, 1, C::ColDebitosAcum), QStringLiteral("830"));
    EXPECT_DOUBLE_EQ(j->resultado().meses[0].indiretosMes, 80);

    // A correction raises the credits shown.
    correcao(dia(2021, 1, 15), 500, QStringLiteral("Revisão de preços"));
    j->Actualizar();
    EXPECT_EQ(celula(j, 1, C::ColCreditosAcum), f(1300, 0));
    // The correction bears indirect costs as well: credits are 800 + 500 = 1300, and debits 750 +
    // 130 = 880.
    EXPECT_EQ(celula(j, 1, C::ColDebitosAcum), QStringLiteral("880"));
    verificaIntactas();
}

TEST_F(MensalLedgoraTest, MonthInputsShowWithRunningTotalsAndCreateNoRow)
{
    escreve({});
    fornecedor(7, 1, dia(2021, 1, 5), 10500);
    // January stores labour and a valorauto, February a labour of zero, March no valorauto. This
    // separates a stored zero, shown as a number, from a null, shown as an empty cell.
    insere(QStringLiteral("ObrasMensal"), {{"obra", QStringLiteral("A1")}, {"data", QDate(2021, 1, 1)}, {"custosmo", 1500.0}, {"valorauto", 10000.0}});
    insere(QStringLiteral("ObrasMensal"), {{"obra", QStringLiteral("A1")}, {"data", QDate(2021, 2, 1)}, {"custosmo", 0.0}, {"valorauto", 5000.0},
                                           {"naoconfseguranca", QStringLiteral("1")}});
    insere(QStringLiteral("ObrasMensal"), {{"obra", QStringLiteral("A1")}, {"data", QDate(2021, 3, 1)}, {"custosmo", 500.0}});
    frmControleMensal *j = abre(QStringLiteral("A1"));
    ASSERT_EQ(j->MSFG->Rows(), 4);
    struct
    {
        // Column 20 is the month's labour and 23 its running total (1500, 1500, 2000); 6 is the
        // month's valorauto and 8 its running total. Column 9 sets accumulated costs against
        // column 8: 10500 + 1500 = 12000 is 120% of 10000 in January and 80% of 15000 in February.
        int r, c;
        QString texto;
    } esperado[] = {{1, 20, f(1500, 2)}, {2, 20, f(0, 2)}, {3, 20, f(500, 2)}, {1, 23, f(1500, 0)}, {2, 23, f(1500, 0)},
                    {3, 23, f(2000, 0)}, {1, 6, f(10000, 2)}, {1, 8, f(10000, 2)}, {2, 8, f(15000, 2)}, {2, 9, QStringLiteral("80,0 %")},
                    {1, 9, QStringLiteral("120,0 %")}, {3, 6, QString()}};
    for (const auto &e : esperado)
        EXPECT_EQ(celula(j, e.r, e.c), e.texto) << e.r << "," << e.c;
    EXPECT_FALSE(celula(j, 1, 0).isEmpty());
    // The deadline mark stays out of C-D.
    EXPECT_EQ(celula(j, 2, C::ColCD), FuncoesPublicas::FormataNumero(-12, 0));

    // B2's two months have no rows: they show what a new row would, and none is made.
    insere(QStringLiteral("Obras"), {{"obra", QStringLiteral("B2")}});
    insere(QStringLiteral("Faturas"), {{"nfatura", qint64(8)}, {"fornecedor", qint64(1)}, {"data", dia(2021, 1, 5)}, {"anulada", false}});
    insere(QStringLiteral("ListaFornecimentos"), {{"nfornecimento", qint64(8)}, {"fornecedor", qint64(1)}, {"obra", QStringLiteral("B2")},
                                                  {"data", dia(2021, 1, 5)}, {"valorsemiva", 100.0}});
    // Counted before the window opens, so that opening it and refreshing twice are all covered by
    // the comparison at the end.
    const qint64 antes = conta(QStringLiteral("SELECT COUNT(*) FROM ObrasMensal"));
    frmControleMensal *b2 = abre(QStringLiteral("B2"));
    b2->Actualizar();
    b2->Actualizar();
    ASSERT_EQ(b2->MSFG->Rows(), 3);
    // The first month writes its zero total with two decimals and the second with none; the exact
    // texts are checked, not just the values.
    EXPECT_EQ(celula(b2, 1, 20), QStringLiteral("0,00"));
    EXPECT_EQ(celula(b2, 1, 23), QStringLiteral("0,00"));
    EXPECT_EQ(celula(b2, 2, 23), QStringLiteral("0"));
    // Column 0 has text for A1's January, which has a stored row, and stays empty for a month that
    // has none.
    EXPECT_TRUE(celula(b2, 1, 0).isEmpty());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ObrasMensal")), antes);
    verificaIntactas();
}

TEST_F(MensalLedgoraTest, MonthListWindowsFollowTheSiteAndClf)
{
    escreve({{1, QDate(2020, 3, 26)},
             {2, QDate(2020, 3, 10)},
             {3, QDate(2020, 4, 1), "E", 50, 2, 99},
             {4, QDate(2020, 4, 2), "S", 0, 100}});
    fornecedor(7, 1, dia(2020, 3, 8), 300);
    // One site: clients in the client window whatever CLF says, suppliers in theirs.
    frmControleListaFCL *um = lista(QStringLiteral("A1"), QStringLiteral("F"), QStringLiteral("mar/2020"));
    // March's client window opens on the 26th, so the sale of 10 March is left out and the return
    // of 1 April comes in as -(50 x 2). Client 99 has no name, hence the double space, and the
    // posting with a price of 0 is not listed.
    EXPECT_EQ(linhasCliente(um), (std::vector<QString>{QStringLiteral("2020-03-26 Construções Sá 1000"), QStringLiteral("2020-04-01  -100")}));
    EXPECT_EQ(fornecedores(um), 1);
    // 1000 of sales less 100 returned less 300 from the supplier; the invoice of 8 March falls on
    // the first day of the supplier window.
    EXPECT_NEAR(um->documentos().total, 600, 1e-9);
    EXPECT_EQ(um->Label2->text(), QStringLiteral("Total=") + f(600, 2));

    // Every site: one window for every section, as CLF chooses.
    frmControleListaFCL *c = lista(QString(), QStringLiteral("C"), QStringLiteral("mar/2020"));
    EXPECT_EQ(linhasCliente(c).size(), 2u);
    // Under the client window the supplier's 8 March comes before the 26th, so no supplier is
    // listed.
    EXPECT_EQ(fornecedores(c), 0);
    frmControleListaFCL *f = lista(QString(), QStringLiteral("F"), QStringLiteral("mar/2020"));
    // The supplier window opens on 8 March, which brings in the sale of the 10th and still reaches
    // the return of 1 April.
    EXPECT_EQ(linhasCliente(f), (std::vector<QString>{QStringLiteral("2020-03-10 Construções Sá 1000"), QStringLiteral("2020-03-26 Construções Sá 1000"),
                                                      QStringLiteral("2020-04-01  -100")}));
    EXPECT_EQ(fornecedores(f), 1);
    verificaIntactas();
}

TEST_F(MensalLedgoraTest, UnsetOrMissingFolderSaysSoAndShowsNothing)
{
    // escreve is not called in this test, so the company folder holds none of the outside tables,
    // which the last step relies on.
    fornecedor(7, 1, dia(2021, 1, 5), 100);
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDados"), QString());
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("não está definida"));
    frmControleMensal *j = abre(QStringLiteral("A1"));
    // Only the header is left: the supplier invoice is not shown on its own when the client side
    // cannot be read.
    EXPECT_EQ(j->MSFG->Rows(), 1);
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDados"), empresa + QStringLiteral("/nada"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("não existe"));
    // The same window is refreshed after each change, so the folder setting must be read on every
    // load and not kept from the opening.
    j->Actualizar();
    // A folder without the tables: the message names what is missing.
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDados"), empresa);
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("stkcc1"));
    j->Actualizar();
    EXPECT_EQ(j->MSFG->Rows(), 1);
    EXPECT_TRUE(scriptedHost().drained());
}

TEST_F(MensalLedgoraTest, AdvanceDialogOpensOnWhatTheCreditsFollowAndTheirAnswerHoldsBothWays)
{
    // The posting is worth 5 x 100 = 500, and its description is what marks it as an advance while
    // no answer is stored.
    Posting adiantamento{2, QDate(2020, 3, 5), "S", 5};
    adiantamento.descr = QStringLiteral("Adiantamento de obra");
    escreve({{1, QDate(2020, 3, 2)}, adiantamento});
    // Reads the credits afresh on each call, so the total reflects whatever the dialog has just
    // stored.
    const auto creditos = [&] {
        db::Database base = controlo();
        return CreditosObra::Creditos::Le(base, LancamentosLedgora::ClientesLedgora(empresa), QStringLiteral("A1")).Total(QStringLiteral("A1"));
    };
    const auto responde = [&](bool sim) {
        auto *d = qobject_cast<frmControle6 *>(WindowRegistry::create(QStringLiteral("frmControle6")));
        d->fatura = 2;
        d->tipofatura = QStringLiteral("FT");
        d->cliente = QStringLiteral("5");
        d->obra = QStringLiteral("A1");
        d->valor = 500;
        d->data = dia(2020, 3, 5);
        d->show();
        // Taken before the option is changed: the return value is what the dialog proposed on
        // opening, not the answer given.
        const bool mostrado = d->Option1->isChecked();
        (sim ? d->Option1 : d->Option2)->setChecked(true);
        d->Command1_Click();
        return mostrado;
    };
    // No row yet: the credits leave the posting named an advance out, and the dialog says so.
    EXPECT_DOUBLE_EQ(creditos(), 1000);
    EXPECT_TRUE(responde(false));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM adiantamentos WHERE fatura = 2 AND adiantamento = 0")), 1);
    // Answered as no advance, the 500 joins the sale of 1000; the stored answer outweighs the
    // description.
    EXPECT_DOUBLE_EQ(creditos(), 1500);
    // Shown as answered, and changed back.
    EXPECT_FALSE(responde(true));
    EXPECT_DOUBLE_EQ(creditos(), 1000);
    EXPECT_TRUE(responde(true));
    // Three answers leave a single row, so a repeated answer updates the existing one instead of
    // adding another.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM adiantamentos")), 1);
    verificaIntactas();
}

} // namespace
