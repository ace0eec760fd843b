#include "costcontrol/FixtureJanelasControlo.h"

#include "common/controls/LimiteTexto.h"
#include "common/CommandB.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/grid/PopUp.h"
#include "costcontrol/data/LancamentosLedgora.h"
#include "costcontrol/data/RegistoObras.h"
#include "costcontrol/works/frmControle.h"
#include "platform/shell/Shell.h"
#include "platform/xbase/TableWriter.h"
#include "support/Fixture.h"
#include "support/PostingsExternos.h"
#include "support/CabecalhosCortados.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <set>

using M = ModeloObras;

namespace {

QString textoR(int numero)
{
    return Linguagens2::Traduz(numero);
}

// The columns the grid shows (width above zero), from column 1.
std::set<int> colunasVisiveis(const ui::FlexGrid &g)
{
    std::set<int> c;
    for (int i = 1; i < g.Cols(); ++i)
        if (g.ColWidth(i) > 0)
            c.insert(i);
    return c;
}

QStringList codigos(const frmControle &w)
{
    QStringList c;
    for (int r = 1; r < w.MSFG->Rows(); ++r)
        c << w.MSFG->TextMatrix(r, M::ColunaObra);
    return c;
}


} // namespace

class frmControleTest : public FixtureJanelasControlo
{
protected:
    void SetUp() override
    {
        FixtureJanelasControlo::SetUp();
        if (IsSkipped())
            return;
        BarraFerramentasVisivel = true;
        empresa = raiz.path(QStringLiteral("Empresa"));
        ASSERT_TRUE(QDir().mkpath(empresa));
        // The outside program's company folder: its stock table, and postings for OB1 alone.
        xbase::TableWriter stk(empresa + QStringLiteral("/STK01.DBF"), {{QStringLiteral("CODIGO"), 'C', 10}});
        stk.addRow({QStringLiteral("OB1")});
        stk.finish();
        PostingExterno posting;
        posting.codigo = QStringLiteral("OB1");
        posting.vunit = 100;
        EscrevePostingsExternos(empresa, {posting});
        // The client documents were imported on an earlier opening.
        altera([](db::Database &base) {
            for (const char *t : {"ListaFornecimentosClientes", "FaturasClientes"})
                criaDeclarada(base, QString::fromLatin1(t));
        });
        defineDefinicao(QStringLiteral("NomePastaDadosControlo"), pasta);
        defineDefinicao(QStringLiteral("NomePastaDados"), empresa + QLatin1Char('/'));
        insere(QStringLiteral("Obras"), {{"obra", "OB1"}, {"NomeObra", "Casa"}, {"Estado", true}, {"ref", 7}, {"nobra", 1},
                                         {"rp1", "10"}, {"rp2", "x"}, {"rp3", "nota"}, {"donoobra", "Ana"}});
        insere(QStringLiteral("Obras"), {{"obra", "OB2"}, {"NomeObra", "Ponte"}, {"Estado", true}, {"ref", 12}});
        insere(QStringLiteral("Obras"), {{"obra", "OB3"}, {"NomeObra", "Muro"}, {"Estado", false}});
        concede(QStringLiteral("Obras-editardados"), QStringLiteral("1"));
    }

    void TearDown() override
    {
        PopUp::DefineExecutorMenu({});
        shell::setDocumentOpener({});
        ModoControloCustos = modoAntes;
        BarraFerramentasVisivel = barraAntes;
        FixtureJanelasControlo::TearDown();
    }

    // The register opened from a menu of that mode, shown at a working size.
    frmControle *abre(bool controloCustos)
    {
        ModoControloCustos = controloCustos;
        auto *w = qobject_cast<frmControle *>(WindowRegistry::create(QStringLiteral("frmControle")));
        if (!w)
            return nullptr;
        w->resize(1280, 800);
        WindowRegistry::show(w);
        QApplication::setActiveWindow(w);
        QApplication::processEvents();
        return w;
    }

    int linhaObra(const frmControle &w, const QString &obra)
    {
        for (int r = 1; r < w.MSFG->Rows(); ++r)
            if (w.MSFG->TextMatrix(r, M::ColunaObra) == obra)
                return r;
        return -1;
    }

    db::Value campo(const char *obra, const char *nome)
    {
        return controlo().scalar(QStringLiteral("SELECT %1 FROM Obras WHERE obra = ?").arg(QLatin1String(nome)), {QString::fromLatin1(obra)});
    }

    // Opens the box over a cell by typing a character, puts texto in it and ends with fim.
    static void escreve(frmControle &w, int linha, int coluna, const QString &texto, Qt::Key fim = Qt::Key_Return)
    {
        w.MSFG->select(linha, coluna, linha, coluna);
        w.MSFG->setFocus();
        tecla(w.MSFG, Qt::Key_F2);
        ASSERT_TRUE(w.TXT->isVisibleTo(&w));
        w.TXT->setText(texto);
        w.TXT->setFocus();
        tecla(w.TXT, fim);
    }

    // The menu's shown items and separators, without running any.
    static QStringList itensMenu(frmControle &w)
    {
        QStringList itens;
        PopUp::DefineExecutorMenu([&itens](QMenu &menu) -> QAction * {
            for (QAction *a : menu.actions())
                if (a->isVisible())
                    itens << (a->isSeparator() ? QStringLiteral("-") : a->text());
            return nullptr;
        });
        w.MostraPoPupObras();
        return itens;
    }

    QString empresa;
    // As they were when the test began, skipped or not.
    bool modoAntes = ModoControloCustos;
    bool barraAntes = BarraFerramentasVisivel;
};

// The same register with the firm's databases on the server.
class frmControleServidorTest : public frmControleTest
{
protected:
    frmControleServidorTest() { motor = Motor::Servidor; }
};

TEST_F(frmControleTest, EachModeShowsItsButtonsAndTheRightsEnableThem)
{
    frmControle *proprio = abre(true);
    ASSERT_TRUE(proprio);
    std::set<QString> visiveis;
    for (QWidget *c : proprio->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (c->isVisibleTo(proprio) && c != proprio->MSFG && !c->objectName().isEmpty() && c->objectName() != QLatin1String("Label")
            && !qobject_cast<CaixaImagem *>(c))
            visiveis.insert(c->objectName());
    EXPECT_EQ(visiveis, (std::set<QString>{QStringLiteral("Check1"), QStringLiteral("Ok"), QStringLiteral("soma")}));
    EXPECT_TRUE(proprio->Check1->isChecked());
    EXPECT_FALSE(proprio->Check1->isEnabled()) << "without the right only the works in execution are listed";
    EXPECT_EQ(codigos(*proprio), (QStringList{QStringLiteral("OB2"), QStringLiteral("OB1")}));
    delete proprio;

    concede(QStringLiteral("Obras-verobrasconcluidas"), QStringLiteral("1"));
    frmControle *fora = abre(false);
    ASSERT_TRUE(fora);
    EXPECT_EQ(fora->windowTitle(), QStringLiteral("Gestão de Custos"));
    EXPECT_TRUE(fora->Check1->isEnabled());
    EXPECT_TRUE(fora->Check2->isVisible());
    for (CommandB *b : {fora->Relatorio2, fora->PlanosSemanaisGlobal, fora->PlanosSemanais, fora->PlanosSemanaisP5,
                        fora->PlanosSemanaAnterior, fora->Compras}) {
        EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    }
    EXPECT_FALSE(fora->Relatorio->isVisible());
    EXPECT_FALSE(fora->EnviarEmail->isVisible());
    EXPECT_TRUE(fora->Conferencia->isEnabled()) << "the firm's right";
    EXPECT_EQ(codigos(*fora), QStringList{QStringLiteral("OB1")}) << "only the codes with postings";
}

TEST_F(frmControleTest, AStoppedLoadSaysWhyAndMakesNoWindow)
{
    // No control folder: nothing is opened or written.
    defineDefinicao(QStringLiteral("NomePastaDadosControlo"), QString());
    const QByteArray antes = bytes(caminho());
    comMensagens({textoR(6136)}, [&] { return abre(true); });
    EXPECT_TRUE(WindowRegistry::loaded(QStringLiteral("frmControle")).isEmpty());
    EXPECT_EQ(bytes(caminho()), antes);

    // The outside folder missing stops the own-tables mode too, once the upkeep has run.
    defineDefinicao(QStringLiteral("NomePastaDadosControlo"), pasta);
    defineDefinicao(QStringLiteral("NomePastaDados"), raiz.path(QStringLiteral("Nenhuma")) + QLatin1Char('/'));
    altera([](db::Database &base) { semCampos(base, QStringLiteral("Obras"), {QStringLiteral("rp1"), QStringLiteral("rp2"), QStringLiteral("rp3")}); });
    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("Deseja tentar novamente?"));
    const QString semPasta = textoR(6137).arg(QDir::toNativeSeparators(raiz.path(QStringLiteral("Nenhuma")) + QLatin1Char('/')));
    scriptedHost().expectMessage(MsgAnswer::Ok, semPasta);
    EXPECT_EQ(abre(true), nullptr);
    scriptedHost().reset();
    EXPECT_TRUE(WindowRegistry::loaded(QStringLiteral("frmControle")).isEmpty());
    EXPECT_TRUE(controlo().tableDef(QStringLiteral("Obras"))->field(QStringLiteral("rp1")));
    EXPECT_FALSE(semPasta.contains(QStringLiteral("F001"))) << "the folder set, not a path of another machine";
}

// A firm without the outside program: the register lists its own works from either menu, and
// the user hears once in the session what that leaves out.
TEST_F(frmControleTest, WithNoOutsideProgramBothMenusListTheOwnTablesAndSaySoOnce)
{
    defineDefinicao(QStringLiteral("NomePastaDados"), QString());
    LancamentosLedgora::RepoeAvisoSemPrograma();
    scriptedHost().expectMessage(MsgAnswer::Ok, textoR(7050));
    frmControle *w = abre(false);
    ASSERT_TRUE(w);
    EXPECT_EQ(codigos(*w), (QStringList{QStringLiteral("OB2"), QStringLiteral("OB1")}));
    EXPECT_TRUE(w->Check2->isVisible()) << "the quality menu's buttons stay";
    w->Ok_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    w = abre(true);
    ASSERT_TRUE(w);
    EXPECT_EQ(codigos(*w), (QStringList{QStringLiteral("OB2"), QStringLiteral("OB1")}));
    EXPECT_TRUE(scriptedHost().drained());
}

TEST_F(frmControleTest, AtAnyWidthTheSumStandsLeftOfSairAtTheStripsRightEnd)
{
    frmControle *w = abre(false);
    ASSERT_TRUE(w);
    for (const int largura : {1900, 1300, 900}) {
        w->resize(largura, 700);
        QApplication::processEvents();
        const QRect sair = w->Ok->geometry(), soma = w->soma->geometry(), grelha = w->MSFG->geometry();
        EXPECT_GT(sair.right(), grelha.right() - 40) << largura;
        EXPECT_LE(sair.right(), grelha.right()) << largura;
        EXPECT_LT(soma.right(), sair.left()) << largura;
        EXPECT_EQ(soma.center().y() / 4, sair.center().y() / 4) << largura;
        for (QWidget *c : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (c != w->Ok && c != w->soma && c->isVisible() && c->y() > grelha.bottom()) {
                EXPECT_FALSE(c->geometry().intersects(sair) || c->geometry().intersects(soma))
                    << largura << " " << c->objectName().toStdString();
            }
    }
}

TEST_F(frmControleTest, TheModeIsTheOpenersAndOnlyAnotherOpenerChangesIt)
{
    frmControle *w = abre(true);
    ASSERT_TRUE(w);
    // The monthly window closed meanwhile and cleared the flag: a refresh stays on the own list.
    ModoControloCustos = false;
    w->Actualizar();
    EXPECT_EQ(codigos(*w), (QStringList{QStringLiteral("OB2"), QStringLiteral("OB1")}));
    EXPECT_FALSE(w->Check2->isVisible());

    // Brought forward from the quality menu: the outside list, with its buttons.
    w->setProperty("ModoControloCustos", false);
    EXPECT_EQ(codigos(*w), QStringList{QStringLiteral("OB1")});
    EXPECT_TRUE(w->Check2->isVisible());
    EXPECT_EQ(WindowRegistry::create(QStringLiteral("frmControle")), w) << "one register";

    // Closing it clears the flag and keeps the outside folder.
    ModoControloCustos = true;
    w->Ok_Click();
    EXPECT_FALSE(ModoControloCustos);
    EXPECT_EQ(definicao(QStringLiteral("NomePastaDados")), empresa + QLatin1Char('/'));
}

TEST_F(frmControleTest, EachViewShowsItsColumns)
{
    frmControle *w = abre(false);
    ASSERT_TRUE(w);
    const std::set<int> padrao = colunasVisiveis(*w->MSFG);
    EXPECT_FALSE(padrao.count(31) || padrao.count(32) || padrao.count(33)) << "the notes are 0 in the standard view";
    EXPECT_TRUE(padrao.count(30) && padrao.count(17));
    w->Check2->click();
    EXPECT_EQ(colunasVisiveis(*w->MSFG), (std::set<int>{1, 2, 3, 29, 30, 31, 32, 33}));
    // The widths of the price-revision view: shares of the grid less 320 twips, halves to even.
    const int W = int(std::nearbyint(ui::twips::width(*w->MSFG) - 320.0));
    EXPECT_EQ(w->MSFG->ColWidth(33), int(std::nearbyint(W * 0.4)));
    w->Check2->click();
    EXPECT_EQ(colunasVisiveis(*w->MSFG), padrao);

    w->setProperty("ModoControloCustos", true);
    EXPECT_EQ(colunasVisiveis(*w->MSFG), (std::set<int>{1, 2, 3, 5, 10, 11, 12, 13, 14, 15, 23, 28, 29}));
    EXPECT_EQ(w->MSFG->RowHeight(0), 1300);
}

// On a 1024 x 768 screen the register has about 820 pixels: no word of a heading is cut and no
// figure or date shows as "###" in either mode, in any language; the grid scrolls instead.
TEST_F(frmControleTest, NoHeadingIsCutAtTheOpeningSizeInAnyLanguage)
{
    controlo().execute(fixtureDoor(), QStringLiteral("UPDATE Obras SET datainicio = ?, prazo = 365, prazoprorrogacao = 30, valoradjudicacao = 12345678.9, "
                                      "valortrabalhosamais = 1234567.8, CustosIndiretos = 12.5, ref = 1234, nobra = 56 WHERE obra = ?"),
                       {db::Value(QDate(2024, 1, 15)), QStringLiteral("OB1")});
    for (const int idioma : {1, 2, 3, 4}) {
        IdiomaActual = float(idioma);
        Linguagens2::CarregaTextos();
        for (const bool controloCustos : {false, true}) {
            SCOPED_TRACE(testing::Message() << "language " << idioma << (controloCustos ? ", cost control" : ", outside program"));
            frmControle *w = abre(controloCustos);
            ASSERT_TRUE(w);
            w->resize(820, 560);
            QApplication::processEvents();
            EXPECT_EQ(CabecalhosCortados(*w->MSFG, 0).join(QStringLiteral(", ")).toStdString(), "");
            // Each heading, wrapped between its words, is read whole in the heading row's height.
            QStringList altos;
            const QFontMetrics letra(w->MSFG->font());
            const int altura = ui::twips::toPixelsY(w->MSFG->RowHeight(0));
            for (int c = 1; c < w->MSFG->Cols(); ++c) {
                const int largura = ui::twips::toPixelsX(w->MSFG->ColWidth(c));
                const QString &titulo = w->MSFG->TextMatrix(0, c);
                const int flags = w->MSFG->WordWrap() ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine);
                const QRect caixa = letra.boundingRect(QRect(0, 0, std::max(1, largura - 4), 10000), flags, titulo);
                if (largura > 0 && (caixa.height() > altura || caixa.width() > largura))
                    altos << titulo;
            }
            EXPECT_EQ(altos.join(QStringLiteral(", ")).toStdString(), "");
            const int r = linhaObra(*w, QStringLiteral("OB1"));
            ASSERT_GT(r, 0);
            EXPECT_FALSE(w->MSFG->TextMatrix(r, M::ColunaDataFim).isEmpty());
            QStringList cardinais;
            for (int linha = 1; linha < w->MSFG->Rows(); ++linha)
                for (int c = 1; c < w->MSFG->Cols(); ++c)
                    if (w->MSFG->ColWidth(c) > 0 && w->MSFG->CellShowsHashes(linha, c))
                        cardinais << w->MSFG->TextMatrix(0, c) + QStringLiteral(": ") + w->MSFG->TextMatrix(linha, c);
            EXPECT_EQ(cardinais.join(QStringLiteral(", ")).toStdString(), "");
            delete w;
        }
    }
    IdiomaActual = 1;
    Linguagens2::CarregaTextos();
}

TEST_F(frmControleTest, HeaderClicksSortDescendingThenAlternate)
{
    insere(QStringLiteral("Obras"), {{"obra", "OB4"}, {"Estado", true}, {"ref", 1234}, {"valoradjudicacao", 1234.0}});
    frmControle *w = abre(true);
    ASSERT_TRUE(w);
    const int col = M::ColunaRef;
    w->OrdenaColuna(col);
    EXPECT_EQ(w->OrdemOrdenacao, 2);
    EXPECT_EQ(codigos(*w), (QStringList{QStringLiteral("OB4"), QStringLiteral("OB2"), QStringLiteral("OB1")}));
    w->OrdenaColuna(col);
    EXPECT_EQ(w->OrdemOrdenacao, 1);
    EXPECT_EQ(codigos(*w), (QStringList{QStringLiteral("OB1"), QStringLiteral("OB2"), QStringLiteral("OB4")}));
    w->OrdenaColuna(col);
    EXPECT_EQ(w->OrdemOrdenacao, 2);
    w->OrdenaColuna(M::ColunaAdjudicacao);
    EXPECT_EQ(w->OrdemOrdenacao, 2) << "another column starts descending";
    EXPECT_EQ(w->MSFG->Row(), 0) << "the header row is current after a sort";
    EXPECT_EQ(w->ColunaOrdenada, int(M::ColunaAdjudicacao));

    // Grouped numbers read as numbers, in either grouping; other texts after them.
    const struct
    {
        const char *texto;
        std::optional<double> numero;
    } casos[] = {{"1.234", 1234}, {"1.234,5", 1234.5}, {"12,5", 12.5}, {"abc", std::nullopt}, {"", std::nullopt}, {"1.23", std::nullopt}};
    for (const auto &c : casos)
        EXPECT_EQ(RegistoObras::NumeroCelula(QString::fromUtf8(c.texto)), c.numero) << c.texto;
}

TEST_F(frmControleTest, TypingStoresOnlyTheEditedFieldAndRefusesWhatDoesNotFit)
{
    frmControle *w = abre(true);
    ASSERT_TRUE(w);
    w->Check2->setChecked(true);
    const int r = linhaObra(*w, QStringLiteral("OB1"));
    ASSERT_GT(r, 0);

    // A digit opens the box in a reference column only.
    for (const auto &[coluna, abre] : std::vector<std::pair<int, bool>>{{28, false}, {29, true}}) {
        w->MSFG->select(r, coluna, r, coluna);
        w->MSFG->setFocus();
        tecla(w->MSFG, Qt::Key_5, QStringLiteral("5"));
        EXPECT_EQ(w->TXT->isVisible(), abre) << coluna;
        if (abre) {
            EXPECT_EQ(w->TXT->text(), QStringLiteral("5"));
        }
        tecla(w->TXT, Qt::Key_Escape);
    }
    EXPECT_EQ(campo("OB1", "ref").toLong(), 7) << "Esc writes nothing";

    escreve(*w, r, M::ColunaRP1, QStringLiteral("1234,5"));
    EXPECT_EQ(campo("OB1", "rp1").toText(), QStringLiteral("1234.5"));
    EXPECT_EQ(campo("OB1", "rp2").toText(), QStringLiteral("x"));
    EXPECT_EQ(campo("OB1", "rp3").toText(), QStringLiteral("nota"));
    EXPECT_EQ(campo("OB1", "ref").toLong(), 7);
    EXPECT_EQ(campo("OB1", "nobra").toLong(), 1);

    // A text in a number field, and an emptied cell, keep what is stored.
    scriptedHost().expectMessage(MsgAnswer::Ok, textoR(6148).arg(QStringLiteral("Refª")));
    escreve(*w, r, M::ColunaRef, QStringLiteral("abc"));
    EXPECT_EQ(campo("OB1", "ref").toLong(), 7);
    EXPECT_EQ(w->MSFG->TextMatrix(r, M::ColunaRef), QStringLiteral("7"));
    escreve(*w, r, M::ColunaRP3, QString());
    EXPECT_EQ(campo("OB1", "rp3").toText(), QStringLiteral("nota"));
    EXPECT_EQ(w->MSFG->TextMatrix(r, M::ColunaRP3), QStringLiteral("nota"));

    // The right is asked at each commit.
    concede(QStringLiteral("Obras-editardados"), QStringLiteral("0"));
    scriptedHost().expectMessage(MsgAnswer::Ok, textoR(6142));
    escreve(*w, r, M::ColunaRP2, QStringLiteral("99"));
    EXPECT_EQ(campo("OB1", "rp2").toText(), QStringLiteral("x"));
    EXPECT_EQ(w->MSFG->TextMatrix(r, M::ColunaRP2), QStringLiteral("x"));
}

TEST_F(frmControleTest, PasteLandsOnlyInTheNotesOfAWorkAndTheSumSkipsTexts)
{
    frmControle *w = abre(true);
    ASSERT_TRUE(w);
    const int r = linhaObra(*w, QStringLiteral("OB2"));
    w->MSFG->select(r, M::ColunaObra, r, M::ColunaObra);
    w->Copiar();
    w->MSFG->select(r, M::ColunaRP2, r, M::ColunaRP2);
    w->colar();
    EXPECT_TRUE(campo("OB2", "rp2").isNull());
    w->MSFG->select(r, M::ColunaRP3, r, M::ColunaRP3);
    w->colar();
    EXPECT_EQ(campo("OB2", "rp3").toText(), QStringLiteral("OB2"));

    // The sum of one column over several rows, numbers only; one cell hides it.
    SomaPrincipal principal;
    JanelaPrincipal::Regista(&principal);
    w->MSFG->setRows(4);
    const QString valores[] = {QStringLiteral("10"), QStringLiteral("x"), QStringLiteral("2,5")};
    for (int i = 0; i < 3; ++i)
        w->MSFG->setTextMatrix(i + 1, 2, valores[i]);
    w->MSFG->select(1, 2, 3, 2);
    EXPECT_EQ(principal.soma, QStringLiteral("Soma= 12,50"));
    w->MSFG->select(2, 2, 2, 2);
    EXPECT_TRUE(principal.soma.isEmpty());
    JanelaPrincipal::Regista(nullptr);
}

TEST_F(frmControleTest, ANoteLongerThanItsFieldIsRefusedNamingTheLimitAndStaysOnScreen)
{
    frmControle *w = abre(true);
    ASSERT_TRUE(w);
    const int r = linhaObra(*w, QStringLiteral("OB1"));
    ASSERT_GT(r, 0);
    const QString longo(300, QLatin1Char('n'));

    // Typing stops at the field's length.
    w->MSFG->select(r, M::ColunaRP3, r, M::ColunaRP3);
    w->MSFG->setFocus();
    tecla(w->MSFG, Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(LimiteTexto::DaCaixa(*w->TXT), 255);
    tecla(w->TXT, Qt::Key_Escape);

    // A longer text held by the cell or pasted is refused with the limit; the box keeps it.
    w->MSFG->setTextMatrix(r, M::ColunaRP2, longo);
    const QString refusa = textoR(6150).arg(w->MSFG->TextMatrix(0, M::ColunaRP2).simplified()).arg(300).arg(255);
    scriptedHost().expectMessage(MsgAnswer::Ok, refusa);
    w->MSFG->select(r, M::ColunaRP2, r, M::ColunaRP2);
    w->MSFG->setFocus();
    tecla(w->MSFG, Qt::Key_F2);
    tecla(w->TXT, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(w->TXT->isVisible());
    EXPECT_EQ(w->TXT->text(), longo);
    EXPECT_EQ(campo("OB1", "rp2").toText(), QStringLiteral("x"));
    tecla(w->TXT, Qt::Key_Escape);

    w->MSFG->setTextMatrix(r, M::ColunaObra, longo);
    w->MSFG->select(r, M::ColunaObra, r, M::ColunaObra);
    w->Copiar();
    w->MSFG->setTextMatrix(r, M::ColunaObra, QStringLiteral("OB1"));
    scriptedHost().expectMessage(MsgAnswer::Ok, textoR(6150).arg(w->MSFG->TextMatrix(0, M::ColunaRP3).simplified()).arg(300).arg(255));
    w->MSFG->select(r, M::ColunaRP3, r, M::ColunaRP3);
    w->colar();
    EXPECT_EQ(campo("OB1", "rp3").toText(), QStringLiteral("nota"));
    EXPECT_EQ(w->MSFG->TextMatrix(r, M::ColunaRP3), QStringLiteral("nota"));
}

TEST_F(frmControleTest, ThePopUpOffersTheCommandsOfTheMode)
{
    frmControle *w = abre(true);
    ASSERT_TRUE(w);
    EXPECT_EQ(itensMenu(*w).join(u'|'), QStringLiteral("Editar Fornecimentos|-|Editar Dados|-|Dados Mensais"));
    w->setProperty("ModoControloCustos", false);
    EXPECT_EQ(itensMenu(*w).join(u'|'), QStringLiteral("Editar Fornecimentos|-|Abrir Pasta|Editar Dados|-|Dados Mensais|-|Tarefas"));
}

TEST_F(frmControleTest, TheRowCommandsOpenTheWorksWindowsAndNothingOnTheHeader)
{
    frmControle *w = abre(true);
    ASSERT_TRUE(w);
    const int r = linhaObra(*w, QStringLiteral("OB1"));

    // The header row names no work.
    w->MSFG->select(0, 1, 0, 1);
    w->EditarFornecimentos(0, 1);
    EXPECT_TRUE(WindowRegistry::loaded(QStringLiteral("frmControle2")).isEmpty());
    EXPECT_EQ(w->ObtemDiretorObra(0), QString());

    // The cost sheet of the row's work, with its name and director, in the register's mode.
    ModoControloCustos = false;
    w->EditarFornecimentos(r, 1);
    const QList<ChildWindow *> folhas = WindowRegistry::loaded(QStringLiteral("frmControle2"));
    ASSERT_EQ(folhas.size(), 1);
    EXPECT_EQ(folhas.front()->property("obra").toString(), QStringLiteral("OB1"));
    EXPECT_EQ(folhas.front()->property("NomeObra").toString(), QStringLiteral("Casa"));
    EXPECT_EQ(folhas.front()->property("dirobra").toString(), QStringLiteral("Ana"));
    EXPECT_EQ(folhas.front()->windowTitle(), QStringLiteral("Gestão de Custos: OB1"));
    EXPECT_FALSE(ModoControloCustos) << "the flag is left as it was";

    // The record editor, modal, then the list read again.
    QString codigo;
    scriptedHost().expectModal([&codigo](QWidget &ficha) {
        codigo = ficha.property("CODIGOOBRA").toString();
        return int(QDialog::Rejected);
    });
    w->editarDados(r, 1);
    EXPECT_EQ(codigo, QStringLiteral("OB1"));

    // The director is read; a work without a record gets none, and no record.
    EXPECT_EQ(w->ObtemDiretorObra(r), QStringLiteral("Ana"));
    w->MSFG->setTextMatrix(r, 1, QStringLiteral("NOVA  "));
    EXPECT_EQ(w->ObtemDiretorObra(r), QString());
    EXPECT_EQ(ObraActual, QStringLiteral("NOVA"));
    EXPECT_EQ(controlo().scalar(QStringLiteral("SELECT COUNT(*) FROM Obras WHERE obra = 'NOVA'")).toLong(), 0);

    // Without the right the record editor is not opened.
    concede(QStringLiteral("Obras-editardados"), QStringLiteral("0"));
    w->editarDados(linhaObra(*w, QStringLiteral("OB2")), 1);
}

TEST_F(frmControleTest, TheFolderIsFoundByItsMarkerOneOrTwoLevelsDownOrInTheArchive)
{
    const QString obras = raiz.path(QStringLiteral("Obras"));
    const auto cria = [](const QString &pasta, const QString &ficheiro = {}) {
        QDir().mkpath(pasta);
        if (!ficheiro.isEmpty()) {
            QFile f(pasta + QLatin1Char('/') + ficheiro);
            f.open(QIODevice::WriteOnly);
        }
    };
    cria(obras + QStringLiteral("/A/B"), QStringLiteral("OB2.custos"));
    cria(obras + QStringLiteral("/C"), QStringLiteral("OB1.custos"));

    const QString arquivo = raiz.path(QStringLiteral("Arquivo"));
    cria(arquivo + QStringLiteral("/2019/123"));
    cria(arquivo + QStringLiteral("/2019/12 - Casa"));
    EXPECT_EQ(RegistoObras::PastaArquivo(arquivo, QStringLiteral("12")), arquivo + QStringLiteral("/2019/12 - Casa"));
    EXPECT_EQ(RegistoObras::PastaArquivo(arquivo, QString()), QString()) << "no reference, no search";
    EXPECT_EQ(RegistoObras::PastaArquivo(QString(), QStringLiteral("12")), QString());

    // From the window: the folder opened, or the message for a works folder not set.
    QStringList abertas;
    shell::setDocumentOpener([&abertas](const QString &caminho) {
        abertas << caminho;
        return true;
    });
    frmControle *w = abre(true);
    ASSERT_TRUE(w);
    comMensagens({textoR(6138)}, [&] {
        w->AbrePasta(linhaObra(*w, QStringLiteral("OB1")));
        return 0;
    });
    defineDefinicao(QStringLiteral("NomePastaObras"), obras);
    defineDefinicao(QStringLiteral("NomePastaObrasAntigas"), arquivo);
    // A work a level down opens at its own folder, one two levels down at its first-level folder;
    // one three levels down is not found, and its reference finds it in the archive.
    w->AbrePasta(linhaObra(*w, QStringLiteral("OB1")));
    w->AbrePasta(linhaObra(*w, QStringLiteral("OB2")));
    ASSERT_TRUE(QFile::remove(obras + QStringLiteral("/A/B/OB2.custos")));
    cria(obras + QStringLiteral("/D/E/F"), QStringLiteral("OB2.custos"));
    w->AbrePasta(linhaObra(*w, QStringLiteral("OB2")));
    EXPECT_EQ(abertas, (QStringList{QDir(obras + QStringLiteral("/C")).absolutePath(), QDir(obras + QStringLiteral("/A")).absolutePath(),
                                    QDir(arquivo + QStringLiteral("/2019/12 - Casa")).absolutePath()}));
}

TEST_F(frmControleTest, TheProcedureOpensADocumentOfTheProceduresFolderOnly)
{
    const QString procedimentos = pasta + QStringLiteral("procedimentos");
    QDir().mkpath(procedimentos);
    for (const char *nome : {"PR02 Gestão e Execução de Obras.sh", "PR02 GESTÃO E EXECUÇÃO DE OBRAS.pdf"}) {
        QFile f(procedimentos + QLatin1Char('/') + QString::fromUtf8(nome));
        f.open(QIODevice::WriteOnly);
    }
    QStringList abertos;
    shell::setDocumentOpener([&abertos](const QString &caminho) {
        abertos << QFileInfo(caminho).fileName();
        return true;
    });
    frmControle *w = abre(false);
    ASSERT_TRUE(w);
    w->processo_Click();
    EXPECT_EQ(abertos, QStringList{QStringLiteral("PR02 GESTÃO E EXECUÇÃO DE OBRAS.pdf")});
    comMensagens({textoR(6139).arg(QStringLiteral("outro processo"), pasta + QStringLiteral("procedimentos\\"))}, [&] {
        w->AbreProcedimento(QStringLiteral("outro processo"));
        return 0;
    });
    comMensagens({textoR(6140)}, [&] {
        w->Conferencia_Click();
        return 0;
    });
}

// The upkeep's look, the client documents' import and the load read the one database one after
// another: opened again, the register asks the server for it once and sends its reads in that one
// session, not a session's check and return for each of them; the load's reads go together.
TEST_F(frmControleServidorTest, OpenedAgainTheRegisterReadsTheServerInOneSession)
{
    frmControle *w = abre(true);
    ASSERT_TRUE(w);
    const QStringList obras = codigos(*w);
    w->Ok_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const quint64 antes = db::serverExchanges();
    w = abre(true);
    const quint64 trocas = db::serverExchanges() - antes;
    ASSERT_TRUE(w);
    EXPECT_EQ(codigos(*w), obras);
    EXPECT_EQ(obras, (QStringList{QStringLiteral("OB2"), QStringLiteral("OB1")}));
    EXPECT_LE(trocas, 10u);
}

// The cost-control database gone from the server: the register, opened by a user who runs the
// firm, says the server lacks it, as the server's, and never offers to make an empty one there,
// which every workstation would then open as the firm's.
TEST_F(frmControleServidorTest, WithItsDatabaseGoneFromTheServerTheRegisterSaysSoAndMakesNone)
{
    const QString esquema = BasesFirma::EsquemaDe(QStringLiteral("BREVANTIX.CCUSTOS"));
    servidorteste::esvaziaEsquemas({esquema});
    // As a workstation finds it when its program starts: no session of the firm's kept.
    db::closeIdleServerConnections(0);
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("O servidor de bases de dados %1 não tem a base de dados %2 da empresa")
                                                        .arg(QStringLiteral("%1:%2/%3").arg(motores.lugar.servidor->host).arg(motores.lugar.servidor->port).arg(motores.lugar.servidor->database), esquema));
    EXPECT_EQ(abre(true), nullptr);
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(scriptedHost().asked().size(), 1);
    EXPECT_FALSE(db::Database::openServer(*servidorteste::baseDoProcesso()).hasSchema(esquema)) << "an empty cost-control database was made on the server";
}
