#include "commercial/FixtureComercial.h"

#include "commercial/JanelasComerciais.h"
#include "commercial/suppliers/frmFIVA.h"
#include "commercial/suppliers/frmFObras.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/JanelaPrincipal.h"
#include "common/WindowRegistry.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

namespace {

// The main window's sum label, as the lists set it.
class PrincipalSoma final : public JanelaPrincipal::ServicosJanelaPrincipal
{
public:
    void ActivaBotao(const QString &, bool) override {}
    void DefineDicaBotao(const QString &, const QString &) override {}
    QWidget *FormActivo() const override { return nullptr; }
    void MDITabs() override {}
    void MostraSoma(const QString &legenda, bool visivel) override { soma = visivel ? legenda : QString(); }
    QString soma;
};

// A list with every member of the frame on: a sum, the header sort, the filter box.
class ListaTeste final : public JanelaListaComercial
{
public:
    static Registo registo()
    {
        Registo r;
        r.caption = QStringLiteral("Teste");
        r.chaveAltura = QStringLiteral("HTeste");
        r.chaveLargura = QStringLiteral("WTeste");
        r.cabecalhos = {QStringLiteral("Id"), QStringLiteral("Nome"), QStringLiteral("Valor")};
        r.larguras = {0, 0.5, 0.5};
        r.soma = true;
        r.caixaFiltro = true;
        r.ordenacao = [](int c) {
            return c == 2 ? Ordenacao{2, Ordem::NumericaDescendente, Ordem::GenericaAscendente}
                          : Ordenacao{c, Ordem::GenericaAscendente, Ordem::NumericaDescendente};
        };
        return r;
    }
    ListaTeste() : JanelaListaComercial(QStringLiteral("ListaTeste"), registo()) { DispoeBotoes({}); AbreLista(); }

    void Carrega(const QString &filtro) override
    {
        cargas << filtro;
        MSFG->setRows(1);
        const std::pair<const char *, const char *> linhas[] = {{"b", "1000,50"}, {"a", "2"}, {"c", "texto"}};
        qint64 id = 0;
        for (const auto &[nome, valor] : linhas)
            if (QString::fromLatin1(nome).toUpper().startsWith(filtro))
                AcrescentaLinha(++id, {QString::fromLatin1(nome), QString::fromLatin1(valor)});
    }
    QStringList coluna(int c) const
    {
        QStringList t;
        for (int r = 1; r < MSFG->Rows(); ++r)
            t << MSFG->TextMatrix(r, c);
        return t;
    }
    QStringList cargas;
};


class JanelasComerciaisTest : public FixtureComercial
{
protected:
    void SetUp() override
    {
        FixtureComercial::SetUp();
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        JanelaPrincipal::Regista(&principal);
        for (const char *chave : {"NomePastaDadosControlo", "NomePastaDadosControlo-Carvelo"})
            defineDefinicao(QString::fromLatin1(chave), pasta);
        for (const char *chave : {"NomePastaDados", "NomePastaDados-Carvelo"})
            defineDefinicao(QString::fromLatin1(chave), empresa);
        WindowRegistry::clear();
        registerCommercialWindows();
    }
    void TearDown() override
    {
        for (ChildWindow *w : WindowRegistry::loaded())
            delete w;
        WindowRegistry::clear();
        JanelaPrincipal::Regista(nullptr);
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        FixtureComercial::TearDown();
    }

    // The VAT rates open on a ready ledger, with these rates.
    frmFIVA *abreIva(const std::vector<std::pair<double, const char *>> &taxas)
    {
        escreveVazias();
        scriptedHost().setFailureHandler([](const QString &) {});
        PreparacaoComercial::Garante(pasta, empresa);
        scriptedHost().reset();
        scriptedHost().setFailureHandler({});
        for (const auto &[taxa, descricao] : taxas)
            insere(QStringLiteral("TaxasIVA"), {{"taxa", taxa}, {"descricao", descricao}});
        return qobject_cast<frmFIVA *>(WindowRegistry::create(QStringLiteral("frmFIVA")));
    }

    static void tecla(QWidget *alvo, Qt::Key k)
    {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(alvo, &e);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    // Types t into a cell, ended with Enter, or dropped with Esc.
    static void digita(frmFIVA &w, int linha, int coluna, const QString &t, Qt::Key fim = Qt::Key_Return)
    {
        w.MSFG->select(linha, coluna, linha, coluna);
        w.MSFG->setFocus();
        tecla(w.MSFG, Qt::Key_F2);
        ASSERT_TRUE(w.TXT->isVisibleTo(&w));
        w.TXT->setText(t);
        w.TXT->setFocus();
        tecla(w.TXT, fim);
    }

    std::string taxas() { return linhas(QStringLiteral("TaxasIVA"), QStringLiteral("taxa, descricao")); }

    PrincipalSoma principal;
};

TEST_F(JanelasComerciaisTest, TheFrameSumsAColumnSortsOnHeaderClicksAndFiltersAsTyped)
{
    ListaTeste lista;
    ui::FlexGrid &g = *lista.MSFG;

    // One column over three rows: the numbers added, the text left out.
    g.setCol(2);
    g.setRow(1);
    g.setRowSel(3);
    g.setColSel(2);
    lista.MSFG_SelChange();
    EXPECT_EQ(principal.soma, QStringLiteral("Soma= 1") + QLocale(QLocale::Portuguese, QLocale::Portugal).groupSeparator() + QStringLiteral("002,50"));
    g.setColSel(1);
    lista.MSFG_SelChange();
    EXPECT_EQ(principal.soma, QString());

    // Numeric descending, generic ascending, numeric descending again on one column; text counts 0.
    lista.OrdenaCabecalho(2);
    EXPECT_EQ(lista.coluna(2), QStringList({"1000,50", "2", "texto"}));
    lista.OrdenaCabecalho(2);
    EXPECT_EQ(lista.coluna(2), QStringList({"2", "1000,50", "texto"}));
    lista.OrdenaCabecalho(2);
    EXPECT_EQ(lista.coluna(2), QStringList({"1000,50", "2", "texto"}));
    lista.OrdenaCabecalho(1);
    EXPECT_EQ(lista.coluna(1), QStringList({"a", "b", "c"}));
    EXPECT_EQ(g.RowData(1), 2); // rows keep their IDs

    // Backspace opens an empty box; each key reloads with the text as it stood before it.
    int tecla = 8;
    lista.MSFG_KeyDown(tecla, 0);
    ASSERT_TRUE(lista.Text1->isVisibleTo(&lista));
    EXPECT_EQ(lista.Text1->text(), QString());
    lista.Text1->setText(QStringLiteral("b"));
    lista.Text1_KeyDown(ui::vbKeyReturn);
    EXPECT_EQ(lista.cargas.last(), QStringLiteral("B"));
    EXPECT_EQ(lista.coluna(1), QStringList({"b"}));
    EXPECT_FALSE(lista.Text1->isVisibleTo(&lista));
}

TEST_F(JanelasComerciaisTest, VatRatesWriteOnlyTheEditedFieldAndRefuseWhatIsNoNumber)
{
    frmFIVA *iva = abreIva({{23, "Normal"}, {6, "Reduzida"}});
    ASSERT_NE(iva, nullptr);
    iva->resize(1024, 600);
    iva->show();
    QApplication::setActiveWindow(iva);
    QApplication::processEvents();
    ui::FlexGrid &g = *iva->MSFG;
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(1, frmFIVA::colTaxa), QStringLiteral("6"));
    const std::string antes = taxas();

    // "abc" refused with a message; the record and the cell as they were.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("«abc»"));
    digita(*iva, 1, frmFIVA::colTaxa, QStringLiteral("abc"));
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(taxas(), antes);
    EXPECT_EQ(g.TextMatrix(1, frmFIVA::colTaxa), QStringLiteral("6"));

    // Esc writes nothing.
    digita(*iva, 1, frmFIVA::colTaxa, QStringLiteral("9"), Qt::Key_Escape);
    EXPECT_EQ(taxas(), antes);

    // A rate typed the regional way.
    digita(*iva, 1, frmFIVA::colTaxa, QStringLiteral("13,5"));
    EXPECT_EQ(taxas(), "23|Normal\n13.5|Reduzida");

    // A description edit leaves the rate alone, even one another user changed meanwhile.
    altera([](db::Database &b) { b.execute(fixtureDoor(), QStringLiteral("UPDATE TaxasIVA SET taxa = 7 WHERE descricao = 'Reduzida'")); });
    digita(*iva, 1, frmFIVA::colDescricao, QStringLiteral("Intermédia"));
    EXPECT_EQ(taxas(), "23|Normal\n7|Intermédia");
    // The rate itself, changed meanwhile: refused with what is stored, and the list shows it.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("\"Taxa\""));
    digita(*iva, 1, frmFIVA::colTaxa, QStringLiteral("12"));
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(taxas(), "23|Normal\n7|Intermédia");
    EXPECT_EQ(g.TextMatrix(1, frmFIVA::colTaxa), QStringLiteral("7"));

    // Delete in the grid changes nothing.
    g.setFocus();
    tecla(iva->MSFG, Qt::Key_Delete);
    EXPECT_EQ(taxas(), "23|Normal\n7|Intermédia");

    // "Nova Taxa" adds a rate of 0 at the end, tied to its own record.
    iva->NovaLinha_Click();
    ASSERT_EQ(g.Rows(), 4);
    digita(*iva, 3, frmFIVA::colDescricao, QStringLiteral("Isenta"));
    EXPECT_EQ(taxas(), "23|Normal\n7|Intermédia\n0|Isenta");
}

TEST_F(JanelasComerciaisTest, ASiteChangeIsShownForTheOutsideProgramAndNeverWritten)
{
    escreve("STK01.DBF", {{QStringLiteral("CODIGO"), 'C', 20}, {QStringLiteral("DESC1"), 'C', 200}, {QStringLiteral("CANCELADO"), 'L'}},
            {{"OB1", "Escola", false}, {"OB2", "Ponte", true}, {"OB3", "Hospital", db::Value()}});
    const QByteArray antes = bytes(ficheiro("STK01.DBF"));
    auto *obras = qobject_cast<frmFObras *>(WindowRegistry::create(QStringLiteral("frmFObras")));
    ASSERT_NE(obras, nullptr);
    ui::FlexGrid &g = *obras->MSFG;
    ASSERT_EQ(g.Rows(), 3); // the concluded site hidden
    EXPECT_EQ(g.TextMatrix(2, frmFObras::colEstado), QStringLiteral("Em Execução"));
    obras->Check1->click();
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(2, frmFObras::colEstado), QStringLiteral("Concluída"));
    EXPECT_FALSE(obras->NovaLinha->isEnabled());

    // "Concluída" and "Sair": the change to make, and the outside table untouched.
    g.setRow(1);
    scriptedHost().expectModal([](QWidget &w) {
        auto &d = static_cast<frmFObras2 &>(w);
        EXPECT_TRUE(d.Text2->isReadOnly());
        EXPECT_EQ(d.Text2->text(), QStringLiteral("OB1"));
        d.Option2->setChecked(true);
        d.Ok_Click();
        return 1;
    });
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("obra OB1, descrição «Escola», estado Concluída"));
    obras->MSFG_DblClick();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(bytes(ficheiro("STK01.DBF")), antes);

    // Only spaces changed, or a cancelled dialog: nothing said.
    EXPECT_EQ(frmFObras::Alteracao(QStringLiteral("OB1"), QStringLiteral("Escola"), false, QStringLiteral("Escola  "), false), QString());
    EXPECT_TRUE(frmFObras::Alteracao(QStringLiteral("OB1"), QStringLiteral("a"), false, QString(250, u'x'), false)
                    .contains(QString(200, u'x') + QStringLiteral("»")));
}

} // namespace
