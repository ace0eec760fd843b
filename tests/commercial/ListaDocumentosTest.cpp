#include "FixtureComercial.h"

#include "commercial/data/EmissaoPagamentos.h"
#include "commercial/data/RegistoDocumentos.h"
#include "commercial/suppliers/frmFFornecimentos.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "platform/shell/Shell.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "support/Fixture.h"

#include <QCheckBox>
#include <QFileInfo>

#include <gtest/gtest.h>

class ListaDocumentosTest : public FixtureComercial
{
protected:
    void SetUp() override
    {
        FixtureComercial::SetUp();
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        preparaJanelas();
        const auto doc = [&](const char *tipo, int n, const char *nome, QDate dia, bool anulada, bool pago) {
            insere(QStringLiteral("Faturas"), {{"tipo", tipo}, {"nfatura", n}, {"fornecedor", 1}, {"nomefornecedor", nome}, {"data", dia},
                                               {"valortotal", 100.0}, {"anulada", anulada}, {"pago", pago}});
        };
        doc("FF", 12, "Silva & Filhos", {2024, 3, 5}, false, false);
        doc("FF", 13, "Ferragens Silva", {2024, 1, 5}, false, false);
        doc("VF", 80001, "Betões Norte", {2023, 1, 1}, false, false);
        doc("FF", 14, "Betões Norte", {2022, 1, 1}, true, false);
        doc("FF", 123, "Betões Norte", {2022, 2, 1}, false, true);
        insere(QStringLiteral("Faturas"), {{"tipo", "FF"}, {"nfatura", 15}});
    }
    void TearDown() override
    {
        for (ChildWindow *w : WindowRegistry::loaded())
            delete w;
        WindowRegistry::clear();
        shell::setDocumentOpener({});
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        FixtureComercial::TearDown();
    }
    static QStringList coluna(frmFFornecimentos &j, int c)
    {
        QStringList t;
        for (int r = 1; r < j.MSFG->Rows(); ++r)
            t << j.MSFG->TextMatrix(r, c);
        return t;
    }
};

TEST_F(ListaDocumentosTest, ListsAllOrThoseToPayFiltersByNameAndOpensThePdf)
{
    auto *j = qobject_cast<frmFFornecimentos *>(WindowRegistry::create(QStringLiteral("frmFFornecimentos")));
    ASSERT_TRUE(j);
    // Every document, the last entered first; one with no name or date is listed too.
    EXPECT_EQ(coluna(*j, frmFFornecimentos::colNumero), (QStringList{"15", "123", "14", "80001", "13", "12"}));
    EXPECT_EQ(j->MSFG->TextMatrix(3, frmFFornecimentos::colAnulada), QStringLiteral("True"));
    j->MSFG->setRow(3);
    j->MSFG->setCol(2);
    EXPECT_EQ(j->MSFG->CellForeColor(), 255);

    // To pay: no invoice-receipt, nothing cancelled or paid, oldest first.
    j->Check2->click();
    EXPECT_EQ(coluna(*j, frmFFornecimentos::colNumero), (QStringList{"13", "12"}));
    j->Check2->click();

    j->AbreFiltro('S');
    j->Text1->setText(QStringLiteral("silva"));
    j->Text1_KeyDown(ui::vbKeyReturn);
    EXPECT_EQ(coluna(*j, frmFFornecimentos::colNome), (QStringList{"Ferragens Silva", "Silva & Filhos"}));

    // "Ver PDF": 12 by its files, never by 123's; its mark opens the main file.
    criaPdfs({"12.pdf", "12-a.pdf", "123.pdf"});
    j->Check1->click();
    EXPECT_EQ(coluna(*j, frmFFornecimentos::colPdf), (QStringList{"", "pdf", "", "", "", "pdf"}));
    j->MSFG->setRow(6);
    j->MSFG->setCol(frmFFornecimentos::colPdf);
    j->MSFG_DblClick();
    // An empty mark opens nothing.
    j->MSFG->setRow(1);
    j->MSFG_DblClick();
    EXPECT_EQ(abertos, (QStringList{"12.pdf"}));
}

// "Make Payment" with no document of a supplier chosen says what to choose, and opens nothing.
TEST_F(ListaDocumentosTest, APaymentWithNoDocumentChosenSaysWhatToChoose)
{
    auto *j = qobject_cast<frmFFornecimentos *>(WindowRegistry::create(QStringLiteral("frmFFornecimentos")));
    ASSERT_TRUE(j);
    ASSERT_TRUE(j->CommandB2->isEnabled());
    j->MSFG->setRow(0);
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(19050));
    j->CommandB2_Click();
    EXPECT_TRUE(scriptedHost().drained()) << scriptedHost().pending().join(u';').toStdString();
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmFEmissaoPagamento")), nullptr);
}

TEST_F(ListaDocumentosTest, TheCheckedColumnShowsADateAndNothingElse)
{
    {
        db::Database base = db::Database::open(caminho());
        base.execute(fixtureDoor(), QStringLiteral("UPDATE Faturas SET conferida = '2024-03-06 00:00:00' WHERE nfatura = 12"));
        base.execute(fixtureDoor(), QStringLiteral("UPDATE Faturas SET conferida = '2024-02-30' WHERE nfatura = 13"));
        base.execute(fixtureDoor(), QStringLiteral("UPDATE Faturas SET conferida = 'sim' WHERE nfatura = 14"));
    }
    auto *j = qobject_cast<frmFFornecimentos *>(WindowRegistry::create(QStringLiteral("frmFFornecimentos")));
    ASSERT_TRUE(j);
    // The grid column after the payment date's.
    EXPECT_EQ(coluna(*j, 14), (QStringList{"", "", "", "", "", "2024-03-06 00:00:00"}));
}

// A filter key shows the rows the full list shows, every cell as the list writes it, in the same
// order with the same IDs and colours, however narrow the filter before it was.
TEST_F(ListaDocumentosTest, AFilterKeyShowsEachRowAsTheFullListShowsIt)
{
    {
        db::Database base = db::Database::open(caminho());
        // 10.03399658203125 lies on a half at its 15th digit: its plain text is Qt's own.
        base.execute(fixtureDoor(), QStringLiteral("UPDATE Faturas SET valorsemiva = 1234.5, iva = 10.03399658203125, reffornecedor = 'FT 1/24', "
                                    "datapagamento = '2024-04-04 00:00:00', responsavel = 'Ana' WHERE nfatura = 12"));
    }
    auto *j = qobject_cast<frmFFornecimentos *>(WindowRegistry::create(QStringLiteral("frmFFornecimentos")));
    ASSERT_TRUE(j);
    struct Linha
    {
        qint64 id;
        QStringList celulas;
        int cor;
        bool operator==(const Linha &) const = default;
    };
    const auto linhas = [&] {
        std::vector<Linha> l;
        for (int r = 1; r < j->MSFG->Rows(); ++r) {
            Linha x{j->MSFG->RowData(r), {}, -1};
            for (int c = 0; c < j->MSFG->Cols(); ++c)
                x.celulas << j->MSFG->TextMatrix(r, c);
            const ui::FlexCellStyle *estilo = j->MSFG->cellStyle(r, frmFFornecimentos::colNumero);
            x.cor = estilo ? estilo->foreColor : -1;
            l.push_back(x);
        }
        return l;
    };
    const std::vector<Linha> todas = linhas();
    ASSERT_EQ(todas.size(), 6u);
    const QLocale local = FuncoesPublicas::regionalSettings();
    EXPECT_EQ(todas[5].celulas.mid(1),
              (QStringList{"FF", "12", "FT 1/24", "1", "Silva & Filhos", local.toString(QDate(2024, 3, 5), QLocale::ShortFormat),
                           FuncoesPublicas::FormataNumero(1234.5, 2), "1234.5", FuncoesPublicas::FormataNumero(10.03399658203125, 2),
                           QString::number(10.03399658203125, 'g', 15), FuncoesPublicas::FormataNumero(100, 2), "100",
                           local.toString(QDate(2024, 4, 4), QLocale::ShortFormat), "", "Ana", "False", "", "", "20240305"}));
    EXPECT_EQ(todas[2].cor, 255); // the cancelled document

    const auto dos = [&](const QString &filtro) {
        std::vector<Linha> l;
        for (const Linha &x : todas)
            if (x.celulas[frmFFornecimentos::colNome].toUpper().contains(filtro))
                l.push_back(x);
        return l;
    };
    for (const char *filtro : {"SILVA", "FERRAGENS", "NADA", "BETÕES", "", "S", ""}) {
        const QString f = QString::fromUtf8(filtro);
        j->Filtra(f);
        EXPECT_EQ(linhas(), dos(f)) << filtro;
    }
}

// A document typed in the editor is to pay until a payment settles it, and again once that
// payment is cancelled; a mark an older file left unset is the paid rule's answer, never "paid"
// or "not paid" by itself.
TEST_F(ListaDocumentosTest, TheListToPayHoldsATypedDocumentUntilItIsSettled)
{
    db::Database base = db::Database::open(caminho());
    const auto tipado = [&](const char *tipo) {
        RegistoDocumentos::NovoDocumento d;
        d.tipo = QString::fromLatin1(tipo);
        d.parte = 2;
        d.nome = QStringLiteral("Típica");
        d.data = QDate(2024, 6, 1);
        d.dataPagamento = d.data;
        d.totalCentimos = 5000;
        return RegistoDocumentos::Grava(base, d);
    };
    const qint64 ff = tipado("FF");
    tipado("VF");
    // Unset marks: one settled in full, one not.
    for (const int n : {30, 31})
        insere(QStringLiteral("Faturas"), {{"tipo", "FF"}, {"nfatura", n}, {"fornecedor", 2}, {"nomefornecedor", "Antiga"},
                                           {"data", QDate(2021, 1, 1)}, {"valortotal", 10.0}, {"anulada", false}});
    insere(QStringLiteral("Pagamentos"), {{"npagamento", 90}, {"fornecedor", 2}, {"datapagamento", QDate(2021, 2, 1)}, {"anulada", false}});
    insere(QStringLiteral("ListaPagamentos"), {{"npagamento", 90}, {"data", QDate(2021, 2, 1)}, {"fornecedor", 2}, {"tipodocumento", "FF"},
                                               {"ndocumento", 30}, {"datadocumento", QDate(2021, 1, 1)}, {"valorpagamento", 10.0}});

    auto *j = qobject_cast<frmFFornecimentos *>(WindowRegistry::create(QStringLiteral("frmFFornecimentos")));
    ASSERT_TRUE(j);
    const auto paraPagar = [&] {
        j->Carrega(QString());
        return coluna(*j, frmFFornecimentos::colNumero);
    };
    j->Check2->click();
    EXPECT_EQ(paraPagar(), (QStringList{"31", "13", "12", QString::number(ff)}));
    EXPECT_EQ(EmissaoPagamentos::DocumentosEmAberto(base, 2).size(), 2u);

    std::vector<EmissaoPagamentos::Documento> abertos = EmissaoPagamentos::DocumentosEmAberto(base, 2);
    for (EmissaoPagamentos::Documento &d : abertos)
        if (d.id != 0 && d.nfatura == ff)
            EmissaoPagamentos::AlternaMarca(d);
    const EmissaoPagamentos::Gravacao g = EmissaoPagamentos::Grava(base, 2, QStringLiteral("Típica"), QDate(2024, 6, 2), abertos);
    ASSERT_TRUE(g.resultado.saved());
    EXPECT_EQ(paraPagar(), (QStringList{"31", "13", "12"}));
    ASSERT_TRUE(EmissaoPagamentos::DefineAnulado(base, g.id, true).saved());
    EXPECT_EQ(paraPagar(), (QStringList{"31", "13", "12", QString::number(ff)}));
}

// Colouring the cancelled documents moves no cell: each move would have the main window lay out
// its status strip again, once per cell of every cancelled row of a long list.
TEST_F(ListaDocumentosTest, AReloadColoursTheCancelledRowsWithoutMovingTheCurrentCell)
{
    auto *j = qobject_cast<frmFFornecimentos *>(WindowRegistry::create(QStringLiteral("frmFFornecimentos")));
    ASSERT_TRUE(j);
    for (int n = 20; n < 26; ++n)
        insere(QStringLiteral("Faturas"), {{"tipo", "FF"}, {"nfatura", n}, {"fornecedor", 1}, {"nomefornecedor", "Tintas Sul"},
                                           {"data", QDate(2024, 4, 1)}, {"valortotal", 5.0}, {"anulada", true}, {"pago", false}});
    j->MSFG->setRow(1);
    int movimentos = 0;
    QObject::connect(j->MSFG, &ui::FlexGrid::SelChange, j, [&] { ++movimentos; });
    j->Actualizar();
    EXPECT_EQ(movimentos, 0);
    for (int r = 1; r <= 6; ++r) {
        const ui::FlexCellStyle *e = j->MSFG->cellStyle(r, frmFFornecimentos::colNome);
        ASSERT_TRUE(e) << r;
        EXPECT_EQ(e->foreColor, 255) << r;
    }
}

// Each amount is read once for both its columns: the plain one is Qt's text at 15 digits, whatever
// the size of the number; and a day read once per stored text shows in each row the day of its own
// column, the same text giving the same day in every row.
TEST_F(ListaDocumentosTest, EachRowShowsItsOwnAmountsAndDaysHoweverOftenTheyRepeat)
{
    const double valores[] = {0.0001234, 0.00001234, 1e15, 123456789012345.0, 1234567890123456.0, -2.5, 0.1 + 0.2,
                              120000.0,  -1e-310,    1e21, -0.5,              98765.4321,         7e-5};
    {
        db::Database base = db::Database::open(caminho());
        base.execute(fixtureDoor(), QStringLiteral("DELETE FROM Faturas"));
    }
    int n = 1;
    for (const double v : valores) {
        // Two days crossed between the document's and the payment's columns, row after row.
        const bool par = n % 2 == 0;
        insere(QStringLiteral("Faturas"), {{"tipo", "FF"}, {"nfatura", n++}, {"fornecedor", 1}, {"nomefornecedor", "Norte"},
                                           {"data", par ? QDate(2024, 5, 1) : QDate(2024, 6, 1)},
                                           {"datapagamento", par ? QDate(2024, 6, 1) : QDate(2024, 5, 1)},
                                           {"conferida", par ? "2024-05-01" : "2024-02-30"}, {"valorsemiva", v},
                                           {"valortotal", v}, {"anulada", false}, {"pago", false}});
    }
    auto *j = qobject_cast<frmFFornecimentos *>(WindowRegistry::create(QStringLiteral("frmFFornecimentos")));
    ASSERT_TRUE(j);
    ASSERT_EQ(j->MSFG->Rows(), int(std::size(valores)) + 1);
    const QLocale local = FuncoesPublicas::regionalSettings();
    const QString maio = local.toString(QDate(2024, 5, 1), QLocale::ShortFormat);
    const QString junho = local.toString(QDate(2024, 6, 1), QLocale::ShortFormat);
    for (int r = 1; r < j->MSFG->Rows(); ++r) {
        // The last entered first.
        const int i = int(std::size(valores)) - r;
        const double v = valores[i];
        const bool par = (i + 1) % 2 == 0;
        EXPECT_EQ(j->MSFG->TextMatrix(r, 7), FuncoesPublicas::FormataNumero(v, 2)) << v;
        EXPECT_EQ(j->MSFG->TextMatrix(r, 8), QString::number(v, 'g', 15)) << v;
        EXPECT_EQ(j->MSFG->TextMatrix(r, 12), QString::number(v, 'g', 15)) << v;
        EXPECT_EQ(j->MSFG->TextMatrix(r, 6), par ? maio : junho) << r;
        EXPECT_EQ(j->MSFG->TextMatrix(r, 13), par ? junho : maio) << r;
        EXPECT_EQ(j->MSFG->TextMatrix(r, 14), par ? QStringLiteral("2024-05-01") : QString()) << r;
        EXPECT_EQ(j->MSFG->TextMatrix(r, 19), par ? QStringLiteral("20240501") : QStringLiteral("20240601")) << r;
    }
}

// A header click sorts the rows as they show, each keeping its ID and its colour; a filter key then
// shows the matching rows in the order they were read; the selection of an amount column sums the
// amounts shown; a cell written over reads as written.
TEST_F(ListaDocumentosTest, SortsFiltersAndSumsTheRowsAsTheyShow)
{
    auto *j = qobject_cast<frmFFornecimentos *>(WindowRegistry::create(QStringLiteral("frmFFornecimentos")));
    ASSERT_TRUE(j);
    ui::FlexGrid &g = *j->MSFG;
    const auto vermelhas = [&] {
        QStringList v;
        for (int r = 1; r < g.Rows(); ++r) {
            const ui::FlexCellStyle *e = g.cellStyle(r, frmFFornecimentos::colNome);
            if (e && e->foreColor == 255)
                v << g.TextMatrix(r, frmFFornecimentos::colNumero);
        }
        return v;
    };
    const auto ids = [&] {
        QStringList v;
        for (int r = 1; r < g.Rows(); ++r)
            v << QString::number(g.RowData(r)) + QLatin1Char(':') + g.TextMatrix(r, frmFFornecimentos::colNumero);
        return v;
    };
    const QStringList lidos = ids();
    const auto id = [&](const char *numero) {
        for (const QString &l : lidos)
            if (l.section(QLatin1Char(':'), 1) == QLatin1String(numero))
                return l;
        return QString();
    };
    // The date: the newest first, then the oldest; a document without one counts 0.
    j->OrdenaCabecalho(6);
    EXPECT_EQ(coluna(*j, frmFFornecimentos::colNumero), (QStringList{"12", "13", "80001", "123", "14", "15"}));
    EXPECT_EQ(vermelhas(), QStringList{"14"});
    EXPECT_EQ(ids(), (QStringList{id("12"), id("13"), id("80001"), id("123"), id("14"), id("15")}));
    j->OrdenaCabecalho(6);
    EXPECT_EQ(coluna(*j, frmFFornecimentos::colNumero), (QStringList{"15", "14", "123", "80001", "13", "12"}));
    EXPECT_EQ(vermelhas(), QStringList{"14"});
    // The number, as a text first.
    j->OrdenaCabecalho(frmFFornecimentos::colNumero);
    EXPECT_EQ(coluna(*j, frmFFornecimentos::colNumero), (QStringList{"12", "13", "14", "15", "123", "80001"}));
    EXPECT_EQ(vermelhas(), QStringList{"14"});

    // Three totals selected: their sum.
    struct Principal final : JanelaPrincipal::ServicosJanelaPrincipal
    {
        void ActivaBotao(const QString &, bool) override {}
        void DefineDicaBotao(const QString &, const QString &) override {}
        QWidget *FormActivo() const override { return nullptr; }
        void MDITabs() override {}
        void MostraSoma(const QString &legenda, bool visivel) override { soma = visivel ? legenda : QString(); }
        QString soma;
    } principal;
    JanelaPrincipal::Regista(&principal);
    g.setRow(1);
    g.setCol(11);
    g.setRowSel(3);
    g.setColSel(11);
    j->MSFG_SelChange();
    JanelaPrincipal::Regista(nullptr);
    EXPECT_EQ(principal.soma, QStringLiteral("Soma= ") + FuncoesPublicas::FormataNumero(300, 2));

    j->Filtra(QStringLiteral("BETÕES"));
    EXPECT_EQ(coluna(*j, frmFFornecimentos::colNumero), (QStringList{"123", "14", "80001"}));
    EXPECT_EQ(vermelhas(), QStringList{"14"});
    g.setTextMatrix(2, frmFFornecimentos::colNome, QStringLiteral("Outro"));
    EXPECT_EQ(coluna(*j, frmFFornecimentos::colNome), (QStringList{"Betões Norte", "Outro", "Betões Norte"}));
    j->Filtra(QString());
    EXPECT_EQ(coluna(*j, frmFFornecimentos::colNumero), (QStringList{"15", "123", "14", "80001", "13", "12"}));
    EXPECT_EQ(ids(), lidos);
}
