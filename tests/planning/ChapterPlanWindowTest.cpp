#include "FixturePlano.h"

#include "budget/engine/ResumoCapitulos.h"
#include "budget/exemplo/OrcamentoExemplo.h"
#include "planning/chapterplan/GanttTela.h"
#include "common/CommandB.h"
#include "planning/JanelasPlaneamento.h"
#include "planning/chapterplan/dialogs/frmPlanoCapitulosEquipas.h"
#include "planning/chapterplan/dialogs/frmPlanoCapitulosSubTarefas.h"
#include "budget/pricedb/SegurancaBaseDados.h"
#include "common/WindowRegistry.h"
#include "planning/chapterplan/frmPlanoCapitulos.h"
#include "planning/chapterplan/print/ImprimirPlanoCapitulos.h"
#include "planning/chapterplan/print/ImprimirPlanoCapitulosCronograma.h"
#include "planning/schedule/SemanasRecursos.h"
#include "printing/JanelasImpressao.h"
#include "printing/PapeisImpressao.h"
#include "printing/RegistoRelatorios.h"
#include "printing/frmImprimir.h"
#include "pdf/PdfSurface.h"
#include "platform/print/PreviewSurface.h"
#include "platform/print/PrintTargets.h"
#include "support/Fixture.h"
#include "support/NomesLongos.h"
#include "support/PdfPages.h"
#include "support/RecordingSurface.h"
#include "platform/ui/KeyCodes.h"
#include "support/TestSupport.h"
#include "planning/schedule/DatasProjecto.h"
#include "platform/db/RowReader.h"
#include "platform/ui/Chart.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScriptedDialogHost.h"
#include "platform/ui/Twips.h"
#include "platform/settings/Settings.h"
#include "common/FuncoesPublicasDatas.h"
#include "common/FuncoesPublicasNumeros.h"

#include <QApplication>
#include <QImage>
#include <QLocale>
#include <QPageSize>
#include <QRegularExpression>
#include <QSet>

#include <map>
#include <memory>
#include <set>

using namespace planning;
using ui::MsgAnswer;

namespace {

// Escudos that make a whole number of euros at margin 1.
double escudos(double euros)
{
    return euros * EscudosPorEuro;
}

} // namespace

// The plan window over a new budget open in DbOrcamento, with euros shown.
class JanelaPlanoTest : public FixturePlano
{
protected:
    void SetUp() override
    {
        FixturePlano::SetUp();
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        UsaEuros();
        DbOrcamento = orcamento;
        m_largura = LarguraPrincipal;
        m_altura = AlturaPrincipal;
        LarguraPrincipal = 1024 * 15;
        AlturaPrincipal = 768 * 15;
    }

    void TearDown() override
    {
        janelas.clear();
        DbOrcamento = db::Database();
        LarguraPrincipal = m_largura;
        AlturaPrincipal = m_altura;
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        FixturePlano::TearDown();
    }

    frmPlanoCapitulos &abre(int plano = 0, const QString &ref = {})
    {
        auto j = std::make_unique<frmPlanoCapitulos>();
        j->setPlaneamentoID(plano);
        j->PlaneamentoRef = ref;
        j->show();
        janelas.push_back(std::move(j));
        return *janelas.back();
    }

    // An article line under the last chapter, worth `euros` at margin 1 and quantity 1.
    qint64 artigoDe(double euros, int nivel = 1)
    {
        const qint64 id = artigo();
        orcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Capitulo = ?, Quantidade = 1, Margem = 1, PrecoDirecto = ? WHERE ID = ?"),
                          {nivel, escudos(euros), id});
        return id;
    }

    qint64 recurso(const QString &descricao, int tipo)
    {
        orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO RecursosPlaneamento (descricao, tipo, unidade, preco) VALUES (?, ?, 'h', 10)"),
                          {descricao, tipo});
        return orcamento.lastInsertId();
    }

    void atribui(const IdNo &tarefa, qint64 recursoId, double quantidade, bool permanente = false)
    {
        orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO TarefasRecursos (tarefa, tarefa_subtarefa, recurso, quantidade, permanente) "
                                         "VALUES (?, ?, ?, ?, ?)"),
                          {tarefa.id, tarefa.subTarefa, recursoId, quantidade, permanente});
    }

    static QString texto(const frmPlanoCapitulos &j, int r, int c) { return j.MSFG->TextMatrix(r, c); }

    std::vector<std::unique_ptr<frmPlanoCapitulos>> janelas;

private:
    int m_largura = 0, m_altura = 0;
};

TEST_F(JanelaPlanoTest, NewBudgetOpensWithItsTablesAndDefaultDatesWithoutWritingARow)
{
    const IdNo a = capitulo(1, QStringLiteral("FUNDAÇÕES"));
    capitulo(1, QStringLiteral("Estrutura"));
    capitulo(1, QStringLiteral("Acabamentos"));
    frmPlanoCapitulos &j = abre();
    ASSERT_TRUE(j.carregada());
    for (const char *tabela : {"SubTarefas", "Sucessoras", "RecursosPlaneamento", "TarefasRecursos", "ComprasPlaneamento",
                               "TarefasCompras"})
        EXPECT_TRUE(orcamento.hasTable(QString::fromLatin1(tabela))) << tabela;
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Planeamento (Orçamento)"));
    EXPECT_EQ(j.Tag(), QStringLiteral("BVX"));
    ASSERT_EQ(j.MSFG->Rows(), 4);
    const QDate fim = FuncoesPublicas::SomaDiasUteis(20, hoje());
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(texto(j, r, ColInicio), ModeloPlanoCapitulos::textoData(hoje())) << r;
        EXPECT_EQ(texto(j, r, ColDuracao), QStringLiteral("20")) << r;
        EXPECT_EQ(texto(j, r, ColFim), ModeloPlanoCapitulos::textoData(fim)) << r;
        EXPECT_EQ(texto(j, r, ColLinha), QString::number(r));
    }
    // Level 1, article number 1, the description in sentence case, no value of its own.
    EXPECT_EQ(texto(j, 1, ColTarefa), QStringLiteral("       1 - Fundações"));
    EXPECT_EQ(texto(j, 1, ColNome), QStringLiteral("Fundações"));
    EXPECT_EQ(texto(j, 1, ColPerfil), QStringLiteral("0"));
    EXPECT_EQ(texto(j, 1, ColPerfilNome), QStringLiteral("uniforme"));
    EXPECT_TRUE(campo(QStringLiteral("Artigos"), QStringLiteral("datainicio"), a.id).isNull());
    EXPECT_TRUE(campo(QStringLiteral("Artigos"), QStringLiteral("duracao"), a.id).isNull());
    EXPECT_TRUE(orcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Propriedades")).toLong() <= 17)
        << "no planning start row was written";
    // The axis runs from the project's month to six months past its finish.
    EXPECT_EQ(j.eixo().primeiro(), QDate(2024, 3, 1));
    EXPECT_EQ(j.datafinalvisivel(), fim.addMonths(6));
    EXPECT_EQ(j.MSFG->Cols(), ColPrimeiroMes + j.eixo().meses());
    EXPECT_EQ(j.NPic(), 3);
}

TEST_F(JanelaPlanoTest, BudgetPlanAndTwoVersionsOpenApartAndRefreshOnlyThemselves)
{
    preparaPlano();
    const IdNo a = capitulo(1, QStringLiteral("Obra"), QDate(2024, 3, 4), 10);
    copiaPlano(orcamento, 0, 1);
    copiaPlano(orcamento, 0, 2);
    frmPlanoCapitulos &orc = abre();
    frmPlanoCapitulos &v1 = abre(1, QStringLiteral("PG-01"));
    frmPlanoCapitulos &v2 = abre(2, QStringLiteral("PG-02"));
    ASSERT_TRUE(orc.carregada() && v1.carregada() && v2.carregada());
    EXPECT_EQ(v1.windowTitle(), QStringLiteral("Planeamento (PG-01)"));
    EXPECT_EQ(v2.windowTitle(), QStringLiteral("Planeamento (PG-02)"));
    EXPECT_EQ(v1.Tag(), QStringLiteral("GO"));

    orcamento.execute(fixtureDoor(), QStringLiteral("UPDATE PTArtigos1 SET duracao = 15 WHERE ID = ?"), {a.id});
    orcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET duracao = 7 WHERE ID = ?"), {a.id});
    v1.Actualizar();
    EXPECT_EQ(texto(v1, 1, ColDuracao), QStringLiteral("15"));
    EXPECT_EQ(texto(orc, 1, ColDuracao), QStringLiteral("10"));
    EXPECT_EQ(texto(v2, 1, ColDuracao), QStringLiteral("10"));
}

TEST_F(JanelaPlanoTest, AVersionWithoutItsTablesSaysSoAndOpensNoWindow)
{
    capitulo(1, QStringLiteral("Obra"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6412).left(30));
    frmPlanoCapitulos &j = abre(5, QStringLiteral("PG-05"));
    EXPECT_FALSE(j.carregada());
    QApplication::processEvents();
    EXPECT_FALSE(j.isVisible());
}

TEST_F(JanelaPlanoTest, ArticlesAreValuedAtTheirSalePriceAndChaptersShowTheirOwnValue)
{
    preparaPlano();
    // One resource of 1000 escudos at margin 1.25 sells at 6,23; ten of them are worth 62,30.
    orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO Recursos (Nome, PrecoUnitario, Tipo) VALUES ('R', 1000, 1)"));
    const qint64 recursoId = orcamento.lastInsertId();
    capitulo(1, QStringLiteral("Um"));
    const qint64 art = artigo();
    orcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Quantidade = 10, Margem = 1.25 WHERE ID = ?"), {art});
    orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO ArtgRecursos (Artigo, Recurso, QuantidadeRecurso) VALUES (?, ?, 1)"),
                      {art, recursoId});
    EXPECT_DOUBLE_EQ(MotorPrecos::PrecoVenda(1000, 1.25), 6.23);
    // Chapter 1 holds 100 of its own and sub-chapter 1.1 holds 50: 150 and 50 as totals.
    capitulo(1, QStringLiteral("Dois"));
    artigoDe(100);
    capitulo(2, QStringLiteral("Dois ponto um"));
    artigoDe(50, 2);
    capitulo(1, QStringLiteral("Três"));
    artigoDe(7);
    // An article without a quantity adds nothing.
    const qint64 semQuantidade = artigoDe(1000);
    orcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Quantidade = NULL WHERE ID = ?"), {semQuantidade});

    frmPlanoCapitulos &j = abre();
    ASSERT_EQ(j.MSFG->Rows(), 5);
    EXPECT_EQ(texto(j, 1, ColValor), QStringLiteral("62,30"));
    EXPECT_EQ(texto(j, 2, ColValor), QStringLiteral("100,00"));
    EXPECT_EQ(texto(j, 3, ColValor), QStringLiteral("50,00"));
    EXPECT_EQ(texto(j, 4, ColValor), QStringLiteral("7,00"));
    EXPECT_DOUBLE_EQ(j.PrecoTotal(), 219.3);

    // A plan version values its own quantities over the budget's compositions.
    copiaPlano(orcamento, 0, 1);
    orcamento.execute(fixtureDoor(), QStringLiteral("UPDATE PTArtigos1 SET Quantidade = 20 WHERE ID = ?"), {art});
    frmPlanoCapitulos &v = abre(1, QStringLiteral("PG-01"));
    EXPECT_EQ(texto(v, 1, ColValor), QStringLiteral("124,60"));
    EXPECT_EQ(texto(j, 1, ColValor), QStringLiteral("62,30"));
}

TEST_F(JanelaPlanoTest, ChapterTextsProfilesAndSummaryMarks)
{
    preparaPlano();
    const IdNo a = capitulo(1, QStringLiteral("ALVENARIAS"));
    orcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Art = ' 1.1 ', distribuicao_pagamentos = '3' WHERE ID = ?"), {a.id});
    subtarefa(a.id, QStringLiteral("Paredes"), QDate(2024, 3, 4), 5);
    subtarefa(a.id, QString(), QDate(2024, 3, 4), 5); // unnamed: not listed
    const IdNo b = capitulo(2, QStringLiteral("x"));
    orcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Art = NULL, Descricao = NULL, distribuicao_pagamentos = '7' WHERE ID = ?"),
                      {b.id});
    frmPlanoCapitulos &j = abre();
    ASSERT_EQ(j.MSFG->Rows(), 4);
    EXPECT_EQ(texto(j, 1, ColTarefa), QStringLiteral("        1.1  - Alvenarias"));
    EXPECT_EQ(texto(j, 1, ColResumo), QStringLiteral("true"));
    EXPECT_EQ(texto(j, 1, ColPerfilNome), QStringLiteral("20-30-50"));
    EXPECT_EQ(texto(j, 2, ColTarefa), QString(13, QLatin1Char(' ')) + QStringLiteral("Paredes"));
    EXPECT_EQ(texto(j, 2, ColNivel), QStringLiteral("100"));
    EXPECT_EQ(texto(j, 2, ColResumo), QString());
    EXPECT_EQ(j.MSFG->cellStyle(2, ColTarefa)->italic, 1);
    // Null number and description show empty; an unknown profile keeps its code and no name.
    EXPECT_EQ(texto(j, 3, ColTarefa), QString(13, QLatin1Char(' ')));
    EXPECT_EQ(texto(j, 3, ColPerfil), QStringLiteral("7"));
    EXPECT_EQ(texto(j, 3, ColPerfilNome), QString());
    // The link editor's lists follow the rows.
    EXPECT_EQ(j.Combo3->count(), 3);
    EXPECT_EQ(j.IdsTarefasLista()[2], j.planeamento().estrutura()[1].no.id);
    EXPECT_TRUE(j.SubTarefaLista()[2]);
    EXPECT_TRUE(j.CapituloLista()[1]);
}

TEST(EixoMesesTest, MonthsKeepTheirDaysInProportionToTheFirst)
{
    // From a month of 31 days: months of 28, 29, 30 and 31 days.
    const EixoMeses e = EixoMeses::constroi(QDate(2023, 1, 10), QDate(2024, 2, 3));
    ASSERT_EQ(e.meses(), 14);
    EXPECT_EQ(e.largura(0), 1400);
    EXPECT_EQ(e.largura(1), 1265);  // February 2023
    EXPECT_EQ(e.largura(13), 1310); // February 2024
    EXPECT_EQ(e.largura(3), 1355);  // April
    EXPECT_EQ(e.largura(2), 1400);  // March
    // From a month of 30 days the longer months grow past the base.
    const EixoMeses abril = EixoMeses::constroi(QDate(2023, 4, 1), QDate(2023, 5, 1));
    EXPECT_EQ(abril.largura(1), 1447);
    // A span inside one month: one column, and k is its width over its days.
    const EixoMeses um = EixoMeses::constroi(QDate(2024, 2, 10), QDate(2024, 2, 20));
    ASSERT_EQ(um.meses(), 1);
    EXPECT_DOUBLE_EQ(um.twipsPorDia(), 1400.0 / 29);
    EXPECT_EQ(um.posicao(QDate(2024, 2, 15)), int(std::nearbyint(14 * 1400.0 / 29)));
    // A year typed wrongly: the first 1200 months only.
    const EixoMeses longo = EixoMeses::constroi(QDate(2024, 1, 1), QDate(2999, 1, 1));
    EXPECT_EQ(longo.meses(), EixoMeses::kMaximoMeses);
    EXPECT_TRUE(longo.cortado());
}

TEST_F(JanelaPlanoTest, ATypedYearLaysOutTheFirst1200MonthsAndNamesTheTask)
{
    preparaPlano();
    capitulo(1, QStringLiteral("Normal"), QDate(2024, 3, 4), 10);
    capitulo(1, QStringLiteral("Longa"), QDate(2224, 3, 4), 10);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("2 - Longa"));
    frmPlanoCapitulos &j = abre();
    ASSERT_TRUE(j.carregada());
    EXPECT_EQ(j.eixo().meses(), EixoMeses::kMaximoMeses);
    EXPECT_EQ(j.MSFG->Cols(), ColPrimeiroMes + EixoMeses::kMaximoMeses);
    j.Actualizar(); // the same task again: no second message
}

TEST_F(JanelaPlanoTest, AxisStartsAMonthEarlierAfterThe15th)
{
    preparaPlano();
    capitulo(1, QStringLiteral("Obra"));
    const struct
    {
        QDate inicio, primeiroMes;
    } casos[] = {{QDate(2024, 3, 15), QDate(2024, 3, 1)}, {QDate(2024, 3, 16), QDate(2024, 2, 1)}};
    for (const auto &c : casos) {
        escreveInicioProjecto(orcamento, 0, c.inicio);
        frmPlanoCapitulos &j = abre();
        EXPECT_EQ(j.datainicioprojeto(), c.inicio);
        EXPECT_EQ(j.eixo().primeiro(), c.primeiroMes) << c.inicio.toString().toStdString();
    }
}

TEST_F(JanelaPlanoTest, BarsAreRedWhenCriticalGreyOnSummariesAndMilestonesAreMarkers)
{
    preparaPlano();
    escreveInicioProjecto(orcamento, 0, QDate(2024, 3, 4));
    capitulo(1, QStringLiteral("Resumo"));
    capitulo(2, QStringLiteral("Longa"), QDate(2024, 3, 4), 20);  // the longest: critical
    capitulo(2, QStringLiteral("Curta"), QDate(2024, 3, 4), 5);   // slack: template colour
    capitulo(2, QStringLiteral("Marco"), QDate(2024, 3, 11), 0);  // milestone
    frmPlanoCapitulos &j = abre();
    ASSERT_EQ(j.modelo().linhas(), 4);
    const GanttDisposicao &g = j.modelo().desenho();
    EXPECT_EQ(g.linhas[0].cor, kCorCapitulo);
    EXPECT_EQ(g.linhas[0].barra.height, 75);
    EXPECT_EQ(g.linhas[1].cor, kCorCritica);
    EXPECT_EQ(g.linhas[1].barra.height, 170);
    EXPECT_EQ(g.linhas[2].cor, kCorBarra);
    EXPECT_TRUE(g.linhas[3].marco);
    EXPECT_EQ(g.linhas[3].barra.width, 0);
    EXPECT_EQ(g.linhas[3].marcoEm.left, j.eixo().posicao(QDate(2024, 3, 11)));
    // The bar covers its finish day.
    const QDate fim = FuncoesPublicas::SomaDiasUteis(5, QDate(2024, 3, 4));
    EXPECT_EQ(g.linhas[2].barra.width, int(std::nearbyint((QDate(2024, 3, 4).daysTo(fim) + 1) * j.eixo().twipsPorDia())));

    // What the screen shows at the middle of each bar and marker.
    j.resize(1024, 768);
    QApplication::processEvents();
    const QImage imagem = j.PicA->grab().toImage();
    const auto cor = [&](const RectTwips &r) {
        namespace tw = ui::twips;
        const int x = tw::toPixelsX(r.left + r.width / 2 - j.PicA->deslocamentoX());
        const int y = tw::toPixelsY(j.PicA->alturaCabecalho()) + tw::toPixelsY(r.top + r.height / 2 - j.PicA->deslocamentoY());
        return imagem.pixelColor(x, y);
    };
    EXPECT_EQ(cor(g.linhas[0].barra), QColor(120, 120, 120));
    EXPECT_EQ(cor(g.linhas[1].barra), QColor(255, 0, 0));
    EXPECT_EQ(cor(g.linhas[2].barra), QColor(116, 204, 212));
    EXPECT_EQ(cor(g.linhas[3].marcoEm), QColor(116, 204, 212));

    // In the value distribution every bar sits on its row's bottom edge, 75 high, and the TOTAL
    // row gets none.
    j.SetView(VistaPlano::DistribuicaoValores);
    j.Actualizar();
    const GanttDisposicao &v = j.modelo().desenho();
    EXPECT_EQ(j.NPic(), 4);
    EXPECT_EQ(j.modelo().linha(4).tipo, TipoLinhaPlano::Total);
    EXPECT_EQ(v.linhas[1].barra.top, v.topos[1] + v.alturas[1] - 75);
    EXPECT_EQ(v.linhas[1].barra.height, 75);
    EXPECT_GT(v.linhas[3].barra.width, 0) << "the milestone keeps its bar beside the marker";
}

TEST_F(JanelaPlanoTest, ResourceRowsIndentUnderTheirTaskAndShowTheirMonths)
{
    preparaPlano();
    escreveInicioProjecto(orcamento, 0, QDate(2024, 3, 4));
    capitulo(1, QStringLiteral("Topo"));
    const IdNo c = capitulo(2, QStringLiteral("Paredes"), QDate(2024, 3, 4), 10);
    const IdNo s = subtarefa(c.id, QStringLiteral("Reboco"), QDate(2024, 3, 4), 5);
    const qint64 pedreiro = recurso(QStringLiteral("Pedreiro"), 1);
    const qint64 betoneira = recurso(QStringLiteral("Betoneira"), 4);
    const qint64 ajudante = recurso(QStringLiteral("Ajudante"), 1);
    atribui(c, betoneira, 1);
    atribui(c, pedreiro, 2);
    atribui(c, ajudante, 3, true);
    // The sub-task's assignment carries its own ID with the flag: listed under it alone.
    orcamento.execute(fixtureDoor(), QStringLiteral("UPDATE SubTarefas SET ID = ? WHERE ID = ?"), {c.id, s.id});
    atribui({c.id, true}, pedreiro, 4);

    frmPlanoCapitulos &j = abre();
    j.SetView(VistaPlano::AtribuicaoRecursos);
    j.Actualizar();
    ASSERT_EQ(j.MSFG->Rows(), 8);
    const QString tarefas[] = {texto(j, 3, ColTarefa), texto(j, 4, ColTarefa), texto(j, 5, ColTarefa), texto(j, 7, ColTarefa)};
    EXPECT_EQ(tarefas[0], QString(19, QLatin1Char(' ')) + QStringLiteral("Ajudante"));
    EXPECT_EQ(tarefas[1], QString(19, QLatin1Char(' ')) + QStringLiteral("Pedreiro"));
    EXPECT_EQ(tarefas[2], QString(19, QLatin1Char(' ')) + QStringLiteral("Betoneira"));
    EXPECT_EQ(texto(j, 6, ColNivel), QStringLiteral("100"));
    EXPECT_EQ(tarefas[3], QString(25, QLatin1Char(' ')) + QStringLiteral("Pedreiro"));
    EXPECT_EQ(texto(j, 7, ColNivel), QStringLiteral("300"));
    EXPECT_EQ(texto(j, 7, ColQuantidade), QStringLiteral("4"));
    EXPECT_EQ(texto(j, 3, ColMaisTarde), QString::number(ajudante));
    EXPECT_EQ(texto(j, 3, ColPermanente), QStringLiteral("True"));
    EXPECT_EQ(j.MSFG->cellStyle(3, 0)->backColor, kCorBandaRecursos);
    // The chapter is still a summary over its resource rows.
    EXPECT_EQ(texto(j, 2, ColResumo), QStringLiteral("true"));
    const GanttDisposicao &g = j.modelo().desenho();
    EXPECT_FALSE(g.linhas[3].barraVisivel && g.linhas[3].barra.width > 0);
    EXPECT_TRUE(g.linhas[3].banda);
    // The task runs in March: the pedreiro shows in March alone, the permanent ajudante in every
    // month of the project.
    ASSERT_EQ(g.linhas[3].quantidades.size(), 1u);
    ASSERT_EQ(g.linhas[4].quantidades.size(), 1u);
    EXPECT_EQ(j.eixo().mes(g.linhas[4].quantidades[0].first), QDate(2024, 3, 1));
    EXPECT_EQ(texto(j, 4, ColPrimeiroMes), QStringLiteral("2"));
    EXPECT_EQ(texto(j, 4, ColPrimeiroMes + 1), QString());
}

TEST_F(JanelaPlanoTest, RefreshLeavesTablesAloneRebuildsTheLabourPlanAndClampsTheRow)
{
    preparaPlano();
    const IdNo a = capitulo(1, QStringLiteral("Um"), QDate(2024, 3, 4), 10);
    capitulo(1, QStringLiteral("Dois"), QDate(2024, 3, 4), 10);
    const IdNo c = capitulo(1, QStringLiteral("Três"), QDate(2024, 3, 4), 10);
    frmPlanoCapitulos &j = abre();

    // The payment table is built by its view; the refresh leaves it as built.
    orcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET duracao = 4 WHERE ID = ?"), {a.id});
    j.SetView(VistaPlano::TabelaPagamentos);
    const int meses = j.MSFG->Rows();
    j.Actualizar();
    EXPECT_EQ(j.MSFG->TextMatrix(0, 11), QStringLiteral("Data"));
    EXPECT_EQ(j.MSFG->Rows(), meses);

    // After rows went, the current row is the new last one.
    j.SetView(VistaPlano::Trabalhos);
    j.Actualizar();
    j.MSFG->setRow(3);
    orcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos WHERE ID = ?"), {c.id});
    j.Actualizar();
    EXPECT_EQ(texto(j, 1, ColDuracao), QStringLiteral("4"));
    EXPECT_EQ(j.MSFG->Rows(), 3);
    EXPECT_EQ(j.MSFG->Row(), 2);
    EXPECT_TRUE(j.PicA->isVisibleTo(&j));

    // The labour plan is a table: the refresh builds it again with no chart over it.
    j.SetView(VistaPlano::PlanoMaoObra);
    j.Actualizar();
    EXPECT_TRUE(j.VistaRecursos() && j.VistaPlanoMO());
    EXPECT_FALSE(j.PicA->isVisibleTo(&j));
}

TEST_F(JanelaPlanoTest, TheRefreshStoresDerivedDatesOnlyAfterAStoredChange)
{
    preparaPlano();
    const IdNo a = capitulo(1, QStringLiteral("Um"));
    frmPlanoCapitulos &j = abre();
    j.Actualizar();
    EXPECT_TRUE(campo(QStringLiteral("Artigos"), QStringLiteral("datainicio"), a.id).isNull());
    j.NotaAlteracaoGuardada();
    j.Actualizar();
    EXPECT_EQ(data(QStringLiteral("Artigos"), QStringLiteral("datainicio"), a.id), hoje());
    EXPECT_EQ(campo(QStringLiteral("Artigos"), QStringLiteral("duracao"), a.id).toLong(), 20);
}

TEST_F(JanelaPlanoTest, ALockedBudgetShowsItsPlanAndTheFileStaysAsItWas)
{
    capitulo(1, QStringLiteral("Um"));
    capitulo(1, QStringLiteral("Dois"));
    PropriedadesOrcamento::Gravar(orcamento, PropriedadesOrcamento::LinhaBloqueio, QStringLiteral("True"));
    const QByteArray antes = bytes();
    frmPlanoCapitulos &j = abre();
    ASSERT_TRUE(j.carregada());
    EXPECT_EQ(j.MSFG->Rows(), 3);
    EXPECT_EQ(texto(j, 2, ColDuracao), QStringLiteral("20"));
    j.NotaAlteracaoGuardada();
    j.Actualizar();
    j.close();
    EXPECT_FALSE(orcamento.hasTable(QStringLiteral("SubTarefas")));
    EXPECT_EQ(bytes(), antes);
}

TEST_F(JanelaPlanoTest, ClosingKeepsTheSizeAndSearchLooksAtTaskNames)
{
    capitulo(1, QStringLiteral("Fundações"));
    capitulo(1, QStringLiteral("Cobertura"));
    frmPlanoCapitulos &j = abre();
    scriptedHost().expectInput(QStringLiteral("cobert"));
    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("cobert"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(494));
    j.Procurar();
    EXPECT_EQ(j.MSFG->Row(), 2);
    j.close();
    EXPECT_EQ(settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("ControlePSW")),
              QString::number(ui::twips::width(j)));
}

TEST_F(JanelaPlanoTest, ValueDistributionFillsTheMonthsAndThePaymentPlanIsMadeWhenItOpens)
{
    preparaPlano();
    escreveInicioProjecto(orcamento, 0, QDate(2024, 3, 4));
    capitulo(1, QStringLiteral("Um"), QDate(2024, 4, 1), 10);
    artigoDe(1000);
    capitulo(1, QStringLiteral("Dois"), QDate(2024, 5, 6), 10);
    artigoDe(500);
    frmPlanoCapitulos &j = abre();

    // The payment plan straight from the work plan: its totals come from a distribution made
    // now. March has nothing (hidden), the months after May are dropped.
    j.SetView(VistaPlano::TabelaPagamentos);
    const TabelaPagamentos &p = j.TabelaPagamentosMostrada();
    ASSERT_EQ(j.MSFG->Rows(), 4);
    EXPECT_EQ(j.MSFG->RowHeight(1), 0);
    EXPECT_EQ(texto(j, 2, 11), j.eixo().cabecalho(1));
    EXPECT_EQ(texto(j, 2, 12), FuncoesPublicas::FormataNumero(1000, 2));
    EXPECT_EQ(texto(j, 3, 14), FuncoesPublicas::FormataNumero(1500, 2));
    EXPECT_EQ(texto(j, 3, 15), QStringLiteral("100,0%"));
    EXPECT_EQ(p.linhas.size(), 3u);
    EXPECT_TRUE(j.PicHistograma->isVisibleTo(&j));
    ASSERT_EQ(j.PicHistograma->items().size(), 2u);
    EXPECT_GT(j.PicHistograma->verticalBarRect(0, j.PicHistograma->size()).height(), 0);
    EXPECT_FALSE(j.PicA->isVisibleTo(&j));

    // The value-distribution view: each month cell, the TOTAL row's sums and the budget total;
    // the chart prints the same amounts.
    j.SetView(VistaPlano::DistribuicaoValores);
    j.Actualizar();
    EXPECT_FALSE(j.PicHistograma->isVisibleTo(&j));
    ASSERT_EQ(j.MSFG->Rows(), 4);
    EXPECT_EQ(texto(j, 1, ColPrimeiroMes + 1), FuncoesPublicas::FormataNumero(1000, 2));
    EXPECT_EQ(texto(j, 1, ColPrimeiroMes), QString());
    EXPECT_EQ(texto(j, 2, ColPrimeiroMes + 2), FuncoesPublicas::FormataNumero(500, 2));
    EXPECT_EQ(texto(j, 3, ColTarefa), QStringLiteral("TOTAL:"));
    EXPECT_EQ(texto(j, 3, ColPrimeiroMes + 1), FuncoesPublicas::FormataNumero(1000, 2));
    EXPECT_EQ(texto(j, 3, ColValor), FuncoesPublicas::FormataNumero(1500, 2));
    const GanttDisposicao &g = j.modelo().desenho();
    EXPECT_TRUE(g.linhas[2].totais);
    ASSERT_EQ(g.linhas[0].quantidades.size(), 1u);
    EXPECT_EQ(g.linhas[0].quantidades[0], std::make_pair(1, FuncoesPublicas::FormataNumero(1000, 2)));
    EXPECT_EQ(g.linhas[2].quantidades.size(), 2u);

    // Back in the work plan the hidden row of the payment table is a row again.
    j.SetView(VistaPlano::Trabalhos);
    j.Actualizar();
    EXPECT_GT(j.MSFG->RowHeight(1), 0);
}

TEST_F(JanelaPlanoTest, LabourAndEquipmentPlansAreWeeklyTablesByResource)
{
    preparaPlano();
    escreveInicioProjecto(orcamento, 0, QDate(2024, 3, 4));
    const IdNo a = capitulo(1, QStringLiteral("Um"), QDate(2024, 3, 6), 5);
    const IdNo b = capitulo(1, QStringLiteral("Dois"), QDate(2024, 3, 11), 5);
    const qint64 pedreiro = recurso(QStringLiteral("Pedreiro"), 1);
    const qint64 grua = recurso(QStringLiteral("Grua"), 4);
    atribui(a, pedreiro, 2);
    atribui(b, pedreiro, 3);
    atribui(b, grua, 1);
    frmPlanoCapitulos &j = abre();

    j.SetView(VistaPlano::PlanoMaoObra);
    ASSERT_EQ(j.MSFG->Rows(), 3);
    EXPECT_EQ(texto(j, 0, ColTarefa), QStringLiteral("Recurso"));
    EXPECT_EQ(texto(j, 1, ColTarefa), QStringLiteral("Pedreiro"));
    EXPECT_EQ(j.MSFG->Cols(), ColPrimeiroMes + j.SemanasPlano() + 1);
    // Wednesday 6 to Monday 11 March overlaps weeks 1 and 2; the second task week 2 alone.
    EXPECT_EQ(texto(j, 1, ColPrimeiroMes + 1), QStringLiteral("2"));
    EXPECT_EQ(texto(j, 1, ColPrimeiroMes + 2), QStringLiteral("5"));
    EXPECT_EQ(texto(j, 2, ColTarefa), QStringLiteral("TOTAL:"));
    EXPECT_EQ(texto(j, 2, ColPrimeiroMes + 2), QStringLiteral("5"));
    EXPECT_TRUE(j.MSFG->MergeRow(0));
    EXPECT_FALSE(j.PicA->isVisibleTo(&j));

    j.SetView(VistaPlano::PlanoEquipamentos);
    ASSERT_EQ(j.MSFG->Rows(), 2) << "the equipment plan has no TOTAL row";
    EXPECT_EQ(texto(j, 1, ColTarefa), QStringLiteral("Grua"));
    EXPECT_EQ(texto(j, 1, ColPrimeiroMes + 2), QStringLiteral("1"));
}

TEST_F(JanelaPlanoTest, PurchasePlanListsPurchasesByDeadlineWithTheirMarks)
{
    preparaPlano();
    escreveInicioProjecto(orcamento, 0, QDate(2024, 3, 4));
    const IdNo a = capitulo(1, QStringLiteral("Um"), QDate(2024, 3, 4), 5);
    const IdNo b = capitulo(1, QStringLiteral("Dois"), QDate(2024, 4, 1), 5);
    const IdNo s = subtarefa(b.id, QStringLiteral("Sub"), QDate(2024, 4, 1), 2);
    const auto compra = [&](const QString &nome, int consulta, int prazo, bool consultada) {
        orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO ComprasPlaneamento (descricao, grupo, prazoconsulta, prazocompra, "
                                         "consultaefetuada, compraefetuada) VALUES (?, 1, ?, ?, ?, 0)"),
                          {nome, consulta, prazo, consultada});
        return orcamento.lastInsertId();
    };
    const auto liga = [&](const IdNo &t, qint64 c) {
        orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO TarefasCompras (tarefa, tarefa_subtarefa, compra) VALUES (?, ?, ?)"),
                          {t.id, t.subTarefa, c});
    };
    const qint64 tarde = compra(QStringLiteral("Aço"), 14, 14, false);
    const qint64 feita = compra(QStringLiteral("Tijolo"), 0, 0, true);
    const qint64 apagada = compra(QStringLiteral("Sem sub-tarefa"), 1, 1, false);
    liga(b, tarde);
    liga(a, tarde);
    liga(b, feita);
    liga(s, apagada);
    orcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM SubTarefas WHERE ID = ?"), {s.id});
    frmPlanoCapitulos &j = abre();

    j.SetView(VistaPlano::TabelaCompras);
    ASSERT_EQ(j.MSFG->Rows(), 3) << "the purchase of the deleted sub-task is left out, the plan still built";
    EXPECT_EQ(texto(j, 1, 7), QString::number(tarde));
    EXPECT_EQ(texto(j, 1, 9), QStringLiteral("Aço"));
    const QLocale pt(QLocale::Portuguese, QLocale::Portugal);
    EXPECT_EQ(texto(j, 1, 10), pt.toString(QDate(2024, 2, 5), QLocale::ShortFormat));
    EXPECT_EQ(texto(j, 1, 14), pt.toString(QDate(2024, 3, 4), QLocale::ShortFormat));
    // Today (1 March) is past both deadlines of the first: red crosses; the second's award, due
    // on 1 April, is not late yet.
    EXPECT_EQ(texto(j, 1, 11), QString(QChar(0x2718)));
    EXPECT_EQ(j.MSFG->cellStyle(1, 11)->foreColor, rgbPlano(255, 0, 0));
    EXPECT_EQ(j.MSFG->cellStyle(1, 13)->foreColor, rgbPlano(255, 0, 0));
    EXPECT_EQ(j.MSFG->cellStyle(2, 13)->foreColor, -1);
    EXPECT_EQ(texto(j, 2, 11), QString(QChar(0x2714)));
    EXPECT_EQ(j.MSFG->cellStyle(2, 11)->foreColor, rgbPlano(84, 130, 53));
    EXPECT_EQ(j.MSFG->cellStyle(2, 11)->fontSize, 14);
    EXPECT_EQ(j.MSFG->cellStyle(2, 18)->foreColor, rgbPlano(255, 0, 0)) << "no comparison map";
    EXPECT_EQ(j.MSFG->ColWidth(7), 0);
    EXPECT_GT(j.MSFG->ColWidth(9), 0);
}

// The sub-tasks dialog over a chapter of the budget's plan.
class SubTarefasTest : public JanelaPlanoTest
{
protected:
    std::unique_ptr<frmPlanoCapitulosSubTarefas> dialogo(const IdNo &tarefa, bool pagamentos = false, int perfil = 0,
                                                          int plano = 0)
    {
        auto d = std::make_unique<frmPlanoCapitulosSubTarefas>();
        d->setProperty("tarefaID", qlonglong(tarefa.id));
        d->setProperty("nometarefa", QStringLiteral("Paredes"));
        d->setProperty("datainiciotarefa", QDate(2024, 3, 4));
        d->setProperty("duracaotarefa", qlonglong(7));
        d->setProperty("distribuicao_pagamentos", perfil);
        d->setProperty("planodepagamentos", pagamentos);
        d->setProperty("PlaneamentoID", plano);
        d->show();
        return d;
    }

    static void escreve(frmPlanoCapitulosSubTarefas &d, int linha, int fim, const QString &texto, bool esc = false)
    {
        d.MSFG->select(linha, 2, fim, 2);
        int f2 = ui::vbKeyF2;
        d.MSFG_KeyDown(f2, 0);
        d.TXT->selectAll();
        d.TXT->insert(texto);
        EdicaoCancelada = esc;
        d.TXT_LostFocus();
        EdicaoCancelada = false;
    }

    qint64 conta(const QString &sql, const db::Params &p = {}) { return orcamento.scalar(sql, p).toLong(); }
};

TEST_F(SubTarefasTest, InsertTypeOverASelectionAndEscape)
{
    preparaPlano();
    const IdNo c = capitulo(1, QStringLiteral("Paredes"), QDate(2024, 3, 4), 7);
    auto d = dialogo(c);
    EXPECT_EQ(d->MSFG->Rows(), 1);
    for (int i = 0; i < 5; ++i)
        d->Inserir_Click();
    ASSERT_EQ(d->MSFG->Rows(), 6);
    const qint64 ultimo = d->MSFG->TextMatrix(5, 0).toLongLong();
    EXPECT_EQ(conta(QStringLiteral("SELECT duracao FROM SubTarefas WHERE ID = ?"), {ultimo}), 20);
    EXPECT_EQ(data(QStringLiteral("SubTarefas"), QStringLiteral("datainicio"), ultimo), QDate(2024, 3, 4));
    EXPECT_EQ(conta(QStringLiteral("SELECT ordem FROM SubTarefas WHERE ID = ?"), {ultimo}), 4);
    EXPECT_EQ(d->MSFG->TextMatrix(5, 2), QString());

    // Rows 2 to 5 selected from row 5 upwards: the text goes into the four, in one go.
    escreve(*d, 5, 2, QStringLiteral("Reboco"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM SubTarefas WHERE Subtarefa = 'Reboco'")), 4);
    EXPECT_EQ(d->MSFG->TextMatrix(1, 2), QString());
    EXPECT_EQ(d->MSFG->TextMatrix(2, 2), QStringLiteral("Reboco"));
    // Esc stores nothing; a long text is cut at 250 characters.
    escreve(*d, 1, 1, QStringLiteral("Nunca"), true);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM SubTarefas WHERE Subtarefa = 'Nunca'")), 0);
    escreve(*d, 1, 1, QString(300, QLatin1Char('x')));
    EXPECT_EQ(d->MSFG->TextMatrix(1, 2).size(), 250);
}

TEST_F(SubTarefasTest, DeleteAsksAndTakesTheLinksResourcesAndPurchasesAlong)
{
    preparaPlano();
    const IdNo c = capitulo(1, QStringLiteral("Paredes"), QDate(2024, 3, 4), 7);
    const IdNo outra = capitulo(1, QStringLiteral("Tectos"), QDate(2024, 3, 4), 7);
    const IdNo s = subtarefa(c.id, QStringLiteral("Reboco"), QDate(2024, 3, 4), 5);
    const IdNo t = subtarefa(c.id, QStringLiteral("Pintura"), QDate(2024, 3, 4), 5);
    ligacao(s, outra, QStringLiteral("CI"), QStringLiteral("0d"));
    ligacao(outra, s, QStringLiteral("CI"), QStringLiteral("0d"));
    ligacao(t, outra, QStringLiteral("CI"), QStringLiteral("0d"));
    // A chapter whose ID equals the sub-task's keeps its own links and resources.
    ligacao({s.id, false}, outra, QStringLiteral("CI"), QStringLiteral("0d"));
    atribui(s, recurso(QStringLiteral("Pedreiro"), 1), 2);
    atribui({s.id, false}, recurso(QStringLiteral("Servente"), 1), 2);
    orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO TarefasCompras (tarefa, tarefa_subtarefa, compra) VALUES (?, 1, 1)"), {s.id});
    auto d = dialogo(c);
    ASSERT_EQ(d->MSFG->Rows(), 3);

    d->MSFG->select(1, 2, 1, 2);
    scriptedHost().expectMessage(MsgAnswer::No);
    d->CommandB1_Click();
    EXPECT_EQ(d->MSFG->Rows(), 3);
    scriptedHost().expectMessage(MsgAnswer::Yes);
    d->CommandB1_Click();
    ASSERT_EQ(d->MSFG->Rows(), 2);
    EXPECT_EQ(d->MSFG->TextMatrix(1, 2), QStringLiteral("Pintura"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Sucessoras")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TarefasRecursos")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TarefasCompras")), 0);
    EXPECT_TRUE(scriptedHost().drained());
}

TEST_F(SubTarefasTest, PaymentProfileIsStoredOnSairOnlyAndVersionsUseTheirTables)
{
    preparaPlano();
    const IdNo c = capitulo(1, QStringLiteral("Paredes"), QDate(2024, 3, 4), 7);
    // The plan hands the dialog the profile it read.
    orcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET distribuicao_pagamentos = '2' WHERE ID = ?"), {c.id});
    {
        auto d = dialogo(c, true, 2);
        EXPECT_TRUE(d->Option[2]->isChecked());
        EXPECT_FALSE(d->MSFG->isVisibleTo(d.get()));
        d->Option[4]->setChecked(true);
        d->close();
    }
    EXPECT_EQ(campo(QStringLiteral("Artigos"), QStringLiteral("distribuicao_pagamentos"), c.id).toText(), QStringLiteral("2"));
    {
        auto d = dialogo(c, true, 2);
        d->Option[4]->setChecked(true);
        d->Sair_Click();
    }
    EXPECT_EQ(campo(QStringLiteral("Artigos"), QStringLiteral("distribuicao_pagamentos"), c.id).toText(), QStringLiteral("4"));

    // Plan version 7 lists and stores in its own copies.
    subtarefa(c.id, QStringLiteral("Reboco"), QDate(2024, 3, 4), 5);
    copiaPlano(orcamento, 0, 7);
    orcamento.execute(fixtureDoor(), QStringLiteral("UPDATE PTSubTarefas7 SET Subtarefa = 'Na versão'"));
    {
        auto d = dialogo(c, false, 0, 7);
        ASSERT_EQ(d->MSFG->Rows(), 2);
        EXPECT_EQ(d->MSFG->TextMatrix(1, 2), QStringLiteral("Na versão"));
    }
    {
        auto d = dialogo(c, true, 4, 7);
        d->Option[0]->setChecked(true);
        d->Sair_Click();
    }
    EXPECT_EQ(campo(QStringLiteral("PTArtigos7"), QStringLiteral("distribuicao_pagamentos"), c.id).toText(), QStringLiteral("0"));
    EXPECT_EQ(campo(QStringLiteral("Artigos"), QStringLiteral("distribuicao_pagamentos"), c.id).toText(), QStringLiteral("4"));

    // An article line is no task: nothing can be inserted under it.
    auto d = dialogo({artigo(), false});
    EXPECT_FALSE(d->Inserir->isEnabled());
}

TEST_F(SubTarefasTest, ALockedBudgetRefusesEveryWriteWith506)
{
    preparaPlano();
    const IdNo c = capitulo(1, QStringLiteral("Paredes"), QDate(2024, 3, 4), 7);
    subtarefa(c.id, QStringLiteral("Reboco"), QDate(2024, 3, 4), 5);
    PropriedadesOrcamento::Gravar(orcamento, PropriedadesOrcamento::LinhaBloqueio, QStringLiteral("True"));
    const QByteArray antes = bytes();
    auto d = dialogo(c);
    const QString bloqueado = Linguagens2::Traduz(506);
    for (int i = 0; i < 3; ++i)
        scriptedHost().expectMessage(MsgAnswer::Ok, bloqueado);
    d->Inserir_Click();
    escreve(*d, 1, 1, QStringLiteral("Outro"));
    d->MSFG->select(1, 2, 1, 2);
    d->CommandB1_Click();
    EXPECT_EQ(d->MSFG->TextMatrix(1, 2), QStringLiteral("Reboco"));
    d.reset();
    auto p = dialogo(c, true, 0);
    p->Option[1]->setChecked(true);
    scriptedHost().expectMessage(MsgAnswer::Ok, bloqueado);
    p->Sair_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(bytes(), antes);
}

TEST_F(SubTarefasTest, ThePlanOpensItOnChaptersOnlyAndRefreshesAfter)
{
    registerPlanningWindows();
    preparaPlano();
    const IdNo c = capitulo(1, QStringLiteral("Paredes"), QDate(2024, 3, 4), 7);
    subtarefa(c.id, QStringLiteral("Reboco"), QDate(2024, 3, 4), 5);
    frmPlanoCapitulos &j = abre();
    ASSERT_EQ(j.MSFG->Rows(), 3);
    scriptedHost().expectModal(
        [&](QWidget &w) {
            EXPECT_EQ(w.property("tarefaID").toLongLong(), c.id);
            EXPECT_FALSE(w.property("planodepagamentos").toBool());
            static_cast<frmPlanoCapitulosSubTarefas &>(w).Inserir_Click();
            w.close();
            return 0;
        },
        QStringLiteral("frmPlanoCapitulosSubTarefas"));
    j.AbreSubTarefas(1);
    EXPECT_TRUE(scriptedHost().drained());
    // The sub-task without a text is not listed yet; a sub-task row opens nothing.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM SubTarefas")), 2);
    j.AbreSubTarefas(2);
    EXPECT_TRUE(scriptedHost().drained());
}

TEST_F(SubTarefasTest, TwoDialogsOnOneTaskKeepEachOthersTextsAndNeverBringBackADeletedOne)
{
    preparaPlano();
    const IdNo c = capitulo(1, QStringLiteral("Paredes"), QDate(2024, 3, 4), 7);
    subtarefa(c.id, QStringLiteral("um"), QDate(2024, 3, 4), 5);
    subtarefa(c.id, QStringLiteral("dois"), QDate(2024, 3, 4), 5);
    auto a = dialogo(c);
    auto b = dialogo(c);
    const auto textos = [&] {
        QStringList l;
        for (db::RowReader r(orcamento, QStringLiteral("SELECT Subtarefa FROM SubTarefas ORDER BY ordem, ID")); r.next();)
            l << r.toText(0);
        return l;
    };

    // Each its own row: both stay, and B shows A's once it stored.
    escreve(*a, 1, 1, QStringLiteral("de A"));
    escreve(*b, 2, 2, QStringLiteral("de B"));
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("de A"), QStringLiteral("de B")}));
    EXPECT_EQ(b->MSFG->TextMatrix(1, 2), QStringLiteral("de A"));

    // A, not refreshed, types over the row B changed: refused with B's text, which A then shows.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("\"de B\""));
    escreve(*a, 2, 2, QStringLiteral("outro de A"));
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("de A"), QStringLiteral("de B")}));
    EXPECT_EQ(a->MSFG->TextMatrix(2, 2), QStringLiteral("de B"));

    // B deletes the first; A, still showing it, types into it: gone, and not made again.
    b->MSFG->select(1, 2, 1, 2);
    scriptedHost().expectMessage(MsgAnswer::Yes, Linguagens2::Traduz(6424));
    b->CommandB1_Click();
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(7401));
    escreve(*a, 1, 1, QStringLiteral("de novo"));
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(textos(), QStringList{QStringLiteral("de B")});
    EXPECT_EQ(a->MSFG->Rows(), 2);
}

TEST_F(SubTarefasTest, APaymentProfileChosenInAnotherWindowIsShownNotOverwritten)
{
    preparaPlano();
    const IdNo c = capitulo(1, QStringLiteral("Paredes"), QDate(2024, 3, 4), 7);
    auto a = dialogo(c, true, 0);
    auto b = dialogo(c, true, 0);
    a->Option[3]->setChecked(true);
    a->Sair_Click();
    b->Option[4]->setChecked(true);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("distribuição 20-30-50 %"));
    b->Sair_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(campo(QStringLiteral("Artigos"), QStringLiteral("distribuicao_pagamentos"), c.id).toText(), QStringLiteral("3"));
    EXPECT_TRUE(b->isVisible()) << "it stays open on the stored profile";
    EXPECT_TRUE(b->Option[3]->isChecked());
}

// The teams and resources dialog over a chapter of the budget's plan, with a price database
// holding two labour and two equipment resources and three teams.
class EquipasTest : public JanelaPlanoTest
{
protected:
    void SetUp() override
    {
        JanelaPlanoTest::SetUp();
        DbBaseDados = db::Database::open(CaminhoBaseDados);
        criaCatalogoPlaneamento();
        grua = recursoBase(QStringLiteral("Grua"), 4);
        pedreiro = recursoBase(QStringLiteral("Pedreiro"), 1);
        betoneira = recursoBase(QStringLiteral("Betoneira"), 4);
        servente = recursoBase(QStringLiteral("Servente"), 1);
        // A team listing a resource twice, as the default rows never do; an empty team; a team
        // whose member resource is gone.
        estruturas = equipaBase(QStringLiteral("Estruturas"), {{servente, 3}, {pedreiro, 2}, {servente, 5}});
        vazia = equipaBase(QStringLiteral("Vazia"), {});
        parcial = equipaBase(QStringLiteral("Parcial"), {{grua, 1}, {pedreiro, 4}, {999, 1}});
        preparaPlano();
        tarefa = capitulo(1, QStringLiteral("Paredes"), QDate(2024, 3, 4), 7);
    }

    void TearDown() override
    {
        DefineModoAdministrador(false);
        WindowRegistry::clear();
        DbBaseDados.close();
        DbBaseDados = db::Database();
        JanelaPlanoTest::TearDown();
    }

    qint64 recursoBase(const QString &nome, int tipo)
    {
        DbBaseDados.execute(fixtureDoor(), QStringLiteral("INSERT INTO RecursosPlaneamento (descricao, tipo, unidade, preco) VALUES (?, ?, 'h', 12.5)"),
                            {nome, tipo});
        return DbBaseDados.lastInsertId();
    }

    std::unique_ptr<frmPlanoCapitulosEquipas> dialogo(int plano = 0, IdNo t = {})
    {
        if (t.id == 0)
            t = tarefa;
        auto d = std::make_unique<frmPlanoCapitulosEquipas>();
        d->setProperty("tarefaID", qlonglong(t.id));
        d->setProperty("Tarefa_subtarefa", t.subTarefa);
        d->setProperty("nometarefa", QStringLiteral("Paredes"));
        d->setProperty("PlaneamentoID", plano);
        d->show();
        return d;
    }

    // The row of the price database's list that shows this name.
    static int linhaBase(const frmPlanoCapitulosEquipas &d, const QString &nome)
    {
        for (int r = 1; r < d.MSFG2->Rows(); ++r)
            if (d.MSFG2->TextMatrix(r, 2) == nome)
                return r;
        return -1;
    }

    static void importa(frmPlanoCapitulosEquipas &d, const QString &de, const QString &ate = {})
    {
        const int r = linhaBase(d, de);
        d.MSFG2->select(r, 1, ate.isEmpty() ? r : linhaBase(d, ate), 3);
        d.Image1_Click();
    }

    static void escreve(frmPlanoCapitulosEquipas &d, int linha, int fim, const QString &texto, bool esc = false)
    {
        d.MSFG->select(linha, 3, fim, 3);
        int f2 = ui::vbKeyF2;
        d.MSFG_KeyDown(f2, 0);
        d.TXT->selectAll();
        d.TXT->insert(texto);
        EdicaoCancelada = esc;
        d.TXT_LostFocus();
        EdicaoCancelada = false;
    }

    // The task's rows as "name quantity[P]", in the grid's order.
    static QStringList lista(const frmPlanoCapitulosEquipas &d)
    {
        QStringList l;
        for (int r = 1; r < d.MSFG->Rows(); ++r)
            l << d.MSFG->TextMatrix(r, 1) + QLatin1Char(' ') + d.MSFG->TextMatrix(r, 2) + QLatin1Char(' ') +
                     d.MSFG->TextMatrix(r, 3) + (d.MSFG->TextMatrix(r, 4).isEmpty() ? QString() : QStringLiteral("P"));
        return l;
    }

    qint64 conta(const QString &sql, const db::Params &p = {}) { return orcamento.scalar(sql, p).toLong(); }

    qint64 grua = 0, pedreiro = 0, betoneira = 0, servente = 0;
    qint64 estruturas = 0, vazia = 0, parcial = 0;
    IdNo tarefa;
};

TEST_F(EquipasTest, TeamsAndResourcesAreImportedOnceWithTheirQuantities)
{
    auto d = dialogo();
    EXPECT_EQ(d->windowTitle(), Linguagens2::Traduz(574));
    ASSERT_EQ(d->MSFG2->Rows(), 8);
    // Teams first, then labour before equipment, each by description.
    const QStringList base = {QStringLiteral("Estruturas"), QStringLiteral("Vazia"), QStringLiteral("Parcial"),
                              QStringLiteral("Pedreiro"), QStringLiteral("Servente"), QStringLiteral("Betoneira"),
                              QStringLiteral("Grua")};
    for (int r = 1; r < 8; ++r)
        EXPECT_EQ(d->MSFG2->TextMatrix(r, 2), base[r - 1]) << r;
    EXPECT_EQ(d->MSFG2->TextMatrix(1, 1), QStringLiteral("Equipa"));
    EXPECT_EQ(d->MSFG2->TextMatrix(1, 3), QStringLiteral("true"));
    EXPECT_EQ(d->MSFG2->TextMatrix(7, 1), QStringLiteral("EQ"));

    // A resource listed twice in the team is assigned once, at its first quantity.
    importa(*d, QStringLiteral("Estruturas"));
    EXPECT_EQ(lista(*d), (QStringList{QStringLiteral("MO Pedreiro 2"), QStringLiteral("MO Servente 3")}));
    EXPECT_EQ(d->MSFG2->Row(), 1);
    // The plan's copy keeps the price database's ID and fields.
    EXPECT_EQ(campo(QStringLiteral("RecursosPlaneamento"), QStringLiteral("descricao"), servente).toText(), QStringLiteral("Servente"));
    EXPECT_EQ(campo(QStringLiteral("RecursosPlaneamento"), QStringLiteral("preco"), servente).toDouble(), 12.5);

    // An empty team says so and assigns nothing; a partial one adds the missing members only,
    // passing over a member whose resource is gone, without a message.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(569));
    importa(*d, QStringLiteral("Vazia"));
    importa(*d, QStringLiteral("Parcial"));
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(lista(*d), (QStringList{QStringLiteral("MO Pedreiro 2"), QStringLiteral("MO Servente 3"), QStringLiteral("EQ Grua 1")}));

    // A selection made upwards imports from its top: Betoneira is new at 1, Grua is there. The
    // description changed since in the price database stays as it was copied.
    DbBaseDados.execute(fixtureDoor(), QStringLiteral("UPDATE RecursosPlaneamento SET descricao = 'Grua torre' WHERE ID = ?"), {grua});
    d->Actualizar();
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("'Grua torre' ") + Linguagens2::Traduz(642));
    d->MSFG2->select(linhaBase(*d, QStringLiteral("Grua torre")), 1, linhaBase(*d, QStringLiteral("Betoneira")), 3);
    d->Image1_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(lista(*d), (QStringList{QStringLiteral("MO Pedreiro 2"), QStringLiteral("MO Servente 3"), QStringLiteral("EQ Betoneira 1"),
                                      QStringLiteral("EQ Grua 1")}));
    // An assignment whose copy is gone is not listed; importing it again brings the copy back.
    orcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM RecursosPlaneamento WHERE ID = ?"), {grua});
    d->Actualizar();
    EXPECT_EQ(d->MSFG->Rows(), 4);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(642));
    importa(*d, QStringLiteral("Grua torre"));
    EXPECT_EQ(d->MSFG->Rows(), 5);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TarefasRecursos WHERE permanente <> 0")), 0);
}

TEST_F(EquipasTest, QuantitiesSpinBarPermanentFlagAndRemoval)
{
    auto d = dialogo();
    importa(*d, QStringLiteral("Estruturas"));
    importa(*d, QStringLiteral("Grua"));
    ASSERT_EQ(d->MSFG->Rows(), 4);

    // One typed value goes to every selected row, whichever way the selection was made.
    escreve(*d, 3, 1, QStringLiteral("4"));
    EXPECT_EQ(lista(*d), (QStringList{QStringLiteral("MO Pedreiro 4"), QStringLiteral("MO Servente 4"), QStringLiteral("EQ Grua 4")}));
    // Esc writes nothing; a quantity that is no whole number of 0 or more is refused, the stored
    // value kept.
    escreve(*d, 1, 1, QStringLiteral("9"), true);
    for (const char *errado : {"2,5", "-1", "abc", ""}) {
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6428));
        escreve(*d, 1, 1, QString::fromUtf8(errado));
        EXPECT_TRUE(scriptedHost().drained()) << errado;
    }
    EXPECT_EQ(d->MSFG->TextMatrix(1, 3), QStringLiteral("4"));
    escreve(*d, 1, 1, QStringLiteral("0"));

    // The spin bar on a quantity cell: placing it changes nothing, a step down stops at 0, a
    // step up adds one.
    d->MSFG->select(1, 3, 1, 3);
    d->MSFG_EnterCell();
    EXPECT_TRUE(d->VScroll1->isVisibleTo(d.get()));
    EXPECT_EQ(d->VScroll1->value(), 0);
    d->VScroll1->setValue(1);
    EXPECT_EQ(d->MSFG->TextMatrix(1, 3), QStringLiteral("0"));
    // Each stored step puts the bar back at 0 on the same cell.
    for (int passo = 0; passo < 2; ++passo) {
        EXPECT_EQ(d->VScroll1->value(), 0);
        d->VScroll1->setValue(-1);
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT quantidade FROM TarefasRecursos WHERE recurso = ?"), {pedreiro}), 2);
    d->MSFG->select(2, 3, 2, 3);
    d->MSFG_EnterCell();
    EXPECT_EQ(d->VScroll1->value(), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT quantidade FROM TarefasRecursos WHERE recurso = ?"), {servente}), 4);
    d->MSFG->select(2, 2, 2, 2);
    d->MSFG_EnterCell();
    EXPECT_FALSE(d->VScroll1->isVisibleTo(d.get()));

    // Two clicks on the permanent cell: True, then False.
    d->MSFG->select(3, 4, 3, 4);
    d->MSFG_MouseDown(1, 0, 0, 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT permanente FROM TarefasRecursos WHERE recurso = ?"), {grua}), 1);
    EXPECT_EQ(d->MSFG->TextMatrix(3, 4), QString(QChar(0x2714)));
    d->MSFG_MouseDown(1, 0, 0, 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT permanente FROM TarefasRecursos WHERE recurso = ?"), {grua}), 0);

    // Removal asks; the plan's copy stays.
    d->MSFG->select(3, 2, 3, 2);
    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("'Grua'"));
    d->CommandB1_Click();
    EXPECT_EQ(d->MSFG->Rows(), 4);
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("'Grua'"));
    d->CommandB1_Click();
    EXPECT_EQ(d->MSFG->Rows(), 3);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RecursosPlaneamento WHERE ID = ?"), {grua}), 1);
    EXPECT_TRUE(scriptedHost().drained());
}

TEST_F(EquipasTest, TwoDialogsOnOneTaskKeepEachOthersResourcesAndQuantities)
{
    auto a = dialogo();
    importa(*a, QStringLiteral("Grua"));
    importa(*a, QStringLiteral("Pedreiro"));
    auto b = dialogo();
    const auto linha = [](const frmPlanoCapitulosEquipas &d, const QString &nome) {
        for (int r = 1; r < d.MSFG->Rows(); ++r)
            if (d.MSFG->TextMatrix(r, 2) == nome)
                return r;
        return -1;
    };

    // A adds a resource, then B, opened before, changes another's quantity: A's row stays.
    importa(*a, QStringLiteral("Servente"));
    escreve(*b, linha(*b, QStringLiteral("Grua")), linha(*b, QStringLiteral("Grua")), QStringLiteral("3"));
    EXPECT_EQ(lista(*b), (QStringList{QStringLiteral("MO Pedreiro 1"), QStringLiteral("MO Servente 1"), QStringLiteral("EQ Grua 3")}));
    // A, not refreshed, changes the same quantity: refused with B's, which A then shows.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("\"3\""));
    escreve(*a, linha(*a, QStringLiteral("Grua")), linha(*a, QStringLiteral("Grua")), QStringLiteral("5"));
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(conta(QStringLiteral("SELECT quantidade FROM TarefasRecursos WHERE recurso = ?"), {grua}), 3);
    EXPECT_EQ(lista(*a), lista(*b));

    // B takes the mason off; A, still showing him, ticks him permanent: gone, not put back.
    b->MSFG->select(linha(*b, QStringLiteral("Pedreiro")), 2, linha(*b, QStringLiteral("Pedreiro")), 2);
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("'Pedreiro'"));
    b->CommandB1_Click();
    a->MSFG->select(linha(*a, QStringLiteral("Pedreiro")), 4, linha(*a, QStringLiteral("Pedreiro")), 4);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(7401));
    a->MSFG_MouseDown(1, 0, 0, 0);
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TarefasRecursos WHERE recurso = ?"), {pedreiro}), 0);
    EXPECT_EQ(lista(*a), (QStringList{QStringLiteral("MO Servente 1"), QStringLiteral("EQ Grua 3")}));
}

TEST_F(EquipasTest, ThePriceDatabaseIsWrittenOnlyInAdministratorMode)
{
    // A stand-in for the creation dialog, which makes a resource whose ID a team has too (teams
    // and resources number apart).
    WindowRegistry::registerWindow(QStringLiteral("frmPlanoCapitulosCriarNovoEquipaRecurso"), QString(), WindowRegistry::Policy::New,
                                   [] { return new ChildWindow(QStringLiteral("frmPlanoCapitulosCriarNovoEquipaRecurso")); },
                                   WindowRegistry::Presentation::Modal);
    {
        auto d = dialogo();
        EXPECT_FALSE(d->Inserir->isEnabled());
        EXPECT_FALSE(d->InserirEquipa->isEnabled());
        EXPECT_FALSE(d->CommandB2->isEnabled());
        importa(*d, QStringLiteral("Pedreiro"));
        EXPECT_EQ(d->MSFG->Rows(), 2);
    }
    DefineModoAdministrador(true);
    auto d = dialogo();
    EXPECT_TRUE(d->Inserir->isEnabled());
    ASSERT_EQ(betoneira, parcial);
    DbBaseDados.execute(fixtureDoor(), QStringLiteral("DELETE FROM RecursosPlaneamento WHERE ID = ?"), {betoneira});
    scriptedHost().expectModal(
        [&](QWidget &w) {
            EXPECT_EQ(w.property("tiporecurso").toDouble(), 1.0);
            DbBaseDados.execute(fixtureDoor(), QStringLiteral("INSERT INTO RecursosPlaneamento (ID, descricao, tipo) VALUES (?, 'Carpinteiro', 1)"),
                                {parcial});
            IdNovoRegisto = int(parcial);
            return 0;
        },
        QStringLiteral("frmPlanoCapitulosCriarNovoEquipaRecurso"));
    d->Inserir_Click(false);
    EXPECT_EQ(d->MSFG2->TextMatrix(d->MSFG2->Row(), 2), QStringLiteral("Carpinteiro"));
    EXPECT_EQ(d->MSFG2->TopRow(), d->MSFG2->Row());
    // A cancelled creation selects nothing new.
    IdNovoRegisto = int(estruturas);
    d->MSFG2->setRow(2);
    scriptedHost().expectModal([](QWidget &) { return 0; }, QStringLiteral("frmPlanoCapitulosCriarNovoEquipaRecurso"));
    d->Inserir_Click(true);
    EXPECT_EQ(d->MSFG2->Row(), 2);

    // Deleting a team leaves its member rows; a resource's deletion leaves the task's row.
    d->MSFG2->setRow(linhaBase(*d, QStringLiteral("Estruturas")));
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("\"Estruturas\""));
    d->CommandB2_Click();
    d->MSFG2->setRow(linhaBase(*d, QStringLiteral("Pedreiro")));
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("\"Pedreiro\""));
    d->CommandB2_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(linhaBase(*d, QStringLiteral("Estruturas")), -1);
    EXPECT_EQ(linhaBase(*d, QStringLiteral("Pedreiro")), -1);
    EXPECT_EQ(DbBaseDados.scalar(QStringLiteral("SELECT COUNT(*) FROM EqRec WHERE equipa = ?"), {estruturas}).toLong(), 3);
    EXPECT_EQ(lista(*d), QStringList{QStringLiteral("MO Pedreiro 1")});
}

TEST_F(EquipasTest, VersionsUseTheirTablesAndALockedBudgetRefusesEveryWrite)
{
    copiaPlano(orcamento, 0, 7);
    {
        auto d = dialogo(7);
        importa(*d, QStringLiteral("Betoneira"));
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PTTarefasRecursos7")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PTRecursosPlaneamento7")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TarefasRecursos")), 0);

    {
        auto d = dialogo();
        importa(*d, QStringLiteral("Pedreiro"));
    }
    PropriedadesOrcamento::Gravar(orcamento, PropriedadesOrcamento::LinhaBloqueio, QStringLiteral("True"));
    const QByteArray antes = bytes();
    auto d = dialogo();
    const QString bloqueado = Linguagens2::Traduz(506);
    for (int i = 0; i < 6; ++i)
        scriptedHost().expectMessage(MsgAnswer::Ok, bloqueado);
    importa(*d, QStringLiteral("Grua"));
    importa(*d, QStringLiteral("Estruturas"));
    escreve(*d, 1, 1, QStringLiteral("7"));
    d->MSFG->select(1, 4, 1, 4);
    d->MSFG_MouseDown(1, 0, 0, 0);
    d->MSFG->select(1, 3, 1, 3);
    d->MSFG_EnterCell();
    d->VScroll1->setValue(-1);
    d->CommandB1_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(lista(*d), QStringList{QStringLiteral("MO Pedreiro 1")});
    EXPECT_EQ(bytes(), antes);
}

TEST_F(EquipasTest, ThePlanOpensItOnTheTaskOfAResourceRowAndRefreshesAfter)
{
    registerPlanningWindows();
    const IdNo s = subtarefa(tarefa.id, QStringLiteral("Reboco"), QDate(2024, 3, 4), 5);
    orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO RecursosPlaneamento (ID, descricao, tipo) VALUES (?, 'Pedreiro', 1)"), {pedreiro});
    atribui(tarefa, pedreiro, 2);
    frmPlanoCapitulos &j = abre();
    j.SetView(VistaPlano::AtribuicaoRecursos);
    j.Actualizar();
    // Paredes, its Pedreiro, then Reboco.
    ASSERT_EQ(j.MSFG->Rows(), 4);
    scriptedHost().expectModal(
        [&](QWidget &w) {
            EXPECT_EQ(w.property("tarefaID").toLongLong(), tarefa.id);
            EXPECT_FALSE(w.property("Tarefa_subtarefa").toBool());
            EXPECT_EQ(w.property("nometarefa").toString(), QStringLiteral("Paredes"));
            return 0;
        },
        QStringLiteral("frmPlanoCapitulosEquipas"));
    j.AbreEquipas(2);
    scriptedHost().expectModal(
        [&](QWidget &w) {
            EXPECT_EQ(w.property("tarefaID").toLongLong(), s.id);
            EXPECT_TRUE(w.property("Tarefa_subtarefa").toBool());
            importa(static_cast<frmPlanoCapitulosEquipas &>(w), QStringLiteral("Grua"));
            return 0;
        },
        QStringLiteral("frmPlanoCapitulosEquipas"));
    j.AbreEquipas(3);
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(j.MSFG->Rows(), 5);
    // Outside the resource assignment the dialog does not open.
    j.SetView(VistaPlano::Trabalhos);
    j.Actualizar();
    j.AbreEquipas(1);
    EXPECT_TRUE(scriptedHost().drained());
}

// The chapter plan on paper, drawn on the recording surface (every character 100 wide, every
// line 300 high) from the window's rows.
class ImpressaoPlanoTest : public JanelaPlanoTest
{
protected:
    void SetUp() override
    {
        JanelaPlanoTest::SetUp();
        preparaPlano();
        escreveInicioProjecto(orcamento, 0, QDate(2024, 3, 4));
    }

    void imprime(RecordingSurface &s, const frmPlanoCapitulos &j, ImprimirPlanoCapitulos::Opcoes o = {})
    {
        o.cabecalho[2] = QStringLiteral("Obra: Escola");
        o.cabecalho[3] = QStringLiteral("Local da Obra: Braga");
        o.cabecalho[14] = QStringLiteral("Prazo: 6 meses");
        const ImprimirPlanoCapitulos::Plano p{j.modelo(), j.eixo(), j.datainicioreal(), j.datafinalreal(), j.datainicioprojeto(),
                                              j.PlaneamentoID(), orcamento};
        ImprimirPlanoCapitulos::Imprime(s, p, o);
    }

    static int conta(const QStringList &textos, const QString &inicio)
    {
        int n = 0;
        for (const QString &t : textos)
            n += t.startsWith(inicio) ? 1 : 0;
        return n;
    }

    // What a plan shows wrong on its time axis, one line a fault: as the preview records it, with
    // the grey week rules the rendered file does not show, and in the file at saida the same plan
    // was printed to, read back as a reader sees it (its table ends where the preview's does: the
    // time columns end 1000 before the page's edge on every target). With todaPagina every text is
    // read, and the file as a printer would spoil it; without, only the axis's lines and headings,
    // and what spoils a heading.
    static std::vector<std::string> faltasEixo(const print::PrintDocument &antevisao, const QDate &primeiroMes, int meses,
                                               const QString &saida, bool todaPagina)
    {
        std::vector<std::string> faltas;
        const auto falta = [&](std::size_t pagina, const QString &o) {
            faltas.push_back(QStringLiteral("page %1: ").arg(pagina + 1).toStdString() + o.toStdString());
        };
        // The months the printout heads, in every form a heading takes, its initial capital or not,
        // and the year a heading over a year's months names.
        std::vector<QSet<QString>> formas(static_cast<std::size_t>(meses));
        QSet<QString> todas;
        for (int i = 0; i < meses; ++i) {
            for (const QString &forma : {QStringLiteral("MMM/yyyy"), QStringLiteral("MMM/yy"), QStringLiteral("MMM")}) {
                const QString rotulo = Linguagens2::FormataData(primeiroMes.addMonths(i), forma);
                for (const QString &r : {rotulo, QString(rotulo.left(1).toUpper() + rotulo.mid(1))}) {
                    formas[std::size_t(i)] << r << r.left(1);
                    todas << r << r.left(1);
                }
            }
            const QString ano = QString::number(primeiroMes.addMonths(i).year());
            formas[std::size_t(i)] << ano;
            todas << ano;
        }
        double direitaTabela = 0;
        // A weekly plan's pages go on from one another's weeks: the month the last page headed
        // last.
        int ultimoAntes = -1, passoAntes = 1;
        for (std::size_t pagina = 0; pagina < antevisao.pages.size(); ++pagina) {
            const std::vector<print::DrawStep> &passos = antevisao.pages[pagina].steps;
            const QSizeF mm = antevisao.pages[pagina].layout.fullRect(QPageLayout::Millimeter).size();
            const double largura = mm.width() / 10 * print::UnitsPerCmX, altura = mm.height() / 10 * print::UnitsPerCmY;
            const QRectF impressa(print::PrinterMarginX, print::PrinterMarginY, largura - 2 * print::PrinterMarginX,
                                  altura - 2 * print::PrinterMarginY);
            // The table's right rule: where its row rules end.
            std::map<double, int> fins;
            for (const print::DrawStep &t : passos)
                if (t.kind == print::DrawStep::Kind::Line && t.from.y() == t.to.y() && std::abs(t.to.x() - t.from.x()) > largura / 2)
                    ++fins[std::max(t.from.x(), t.to.x())];
            double direita = impressa.right();
            int vezes = 0;
            for (const auto &[x, k] : fins)
                if (k > vezes) {
                    direita = x;
                    vezes = k;
                }
            if (direita > impressa.right())
                falta(pagina, QStringLiteral("the table's right rule at %1 is past the printable area's %2").arg(direita).arg(impressa.right()));
            direitaTabela = direita;
            std::vector<std::pair<double, QString>> cabecalhos;
            for (const print::DrawStep &t : passos) {
                const QRectF caixa = QRectF(t.from, t.to).normalized();
                if (!todaPagina && t.kind == print::DrawStep::Kind::Text && !todas.contains(t.text))
                    continue;
                if (caixa.right() > direita + 0.5 || caixa.left() < impressa.left() || caixa.top() < impressa.top()
                    || caixa.bottom() > impressa.bottom() + 0.5)
                    falta(pagina, QStringLiteral("\"%1\" from (%2, %3) to (%4, %5) leaves the table, right rule at %6")
                                      .arg(t.kind == print::DrawStep::Kind::Text ? t.text : QStringLiteral("a line or box"))
                                      .arg(caixa.left()).arg(caixa.top()).arg(caixa.right()).arg(caixa.bottom()).arg(direita));
                if (t.kind == print::DrawStep::Kind::Text && todas.contains(t.text))
                    cabecalhos.emplace_back(caixa.left(), t.text);
            }
            // The header is printed twice on each page, over itself.
            std::sort(cabecalhos.begin(), cabecalhos.end());
            cabecalhos.erase(std::unique(cabecalhos.begin(), cabecalhos.end()), cabecalhos.end());
            // Read from left to right, each heading names the next month it can: every month is
            // headed, or every second, third… month from the first, as far as the table's end.
            std::vector<int> mesesLidos;
            const bool continua = !todaPagina && ultimoAntes >= 0;
            for (const auto &[x, texto] : cabecalhos) {
                int i = mesesLidos.empty() ? (continua ? ultimoAntes : 0) : mesesLidos.back() + 1;
                while (i < meses && !formas[std::size_t(i)].contains(texto))
                    ++i;
                if (i == meses) {
                    falta(pagina, QStringLiteral("the heading \"%1\" at %2 names no month after the one before it").arg(texto).arg(x));
                    break;
                }
                mesesLidos.push_back(i);
            }
            QStringList lidos;
            for (const int i : mesesLidos)
                lidos << primeiroMes.addMonths(i).toString(QStringLiteral("MM/yyyy"));
            // A page that goes on from the one before may head the month it begins within, however
            // far that is from the next heading.
            std::vector<int> regulares0 = mesesLidos;
            if (continua && mesesLidos.size() >= 3 && mesesLidos[1] - mesesLidos[0] != mesesLidos[2] - mesesLidos[1])
                regulares0.erase(regulares0.begin());
            const int passo = regulares0.size() > 1 ? regulares0[1] - regulares0[0] : 12;
            // From the axis's first month, or from where the page before stopped, to its end or,
            // a weekly plan's page that more pages follow, to its own.
            const bool ultima = pagina + 1 == antevisao.pages.size() || todaPagina;
            bool regulares = !mesesLidos.empty() && passo <= 12 && (!ultima || meses - 1 - mesesLidos.back() < 2 * passo)
                             && (continua ? mesesLidos.front() <= ultimoAntes + 2 * std::max(passo, passoAntes) : mesesLidos.front() == 0);
            for (std::size_t k = 1; k < regulares0.size(); ++k)
                regulares = regulares && regulares0[k] - regulares0[k - 1] == passo;
            if (!mesesLidos.empty()) {
                ultimoAntes = mesesLidos.back();
                passoAntes = passo;
            }
            // Headings over the years' months: each at a January, every year or every few, the
            // first over the axis's first months where they hold it.
            static const QRegularExpression soAno(QStringLiteral("^[0-9]{4}$"));
            bool anuais = !cabecalhos.empty();
            for (const auto &[x, texto] : cabecalhos)
                anuais = anuais && soAno.match(texto).hasMatch();
            std::vector<int> janeiros;
            for (const int i : mesesLidos)
                if (primeiroMes.addMonths(i).month() == 1)
                    janeiros.push_back(i);
            const int anos = janeiros.size() > 1 ? janeiros[1] - janeiros[0] : 12;
            anuais = anuais && !janeiros.empty() && janeiros.front() < 12 && meses - 1 - janeiros.back() < 2 * anos
                     && (mesesLidos.size() == janeiros.size() || (mesesLidos.size() == janeiros.size() + 1 && mesesLidos.front() == 0));
            for (std::size_t k = 2; k < janeiros.size(); ++k)
                anuais = anuais && janeiros[k] - janeiros[k - 1] == anos;
            if (!regulares && !anuais)
                falta(pagina, QStringLiteral("the month headings over %1 months head %2").arg(meses).arg(lidos.join(QStringLiteral(", "))));
            // A heading over several months names their year: "jan." over every year of a long
            // plan told none.
            static const QRegularExpression comAno(QStringLiteral("[0-9]{2}"));
            if (mesesLidos.size() > 1 && passo > 1)
                for (const auto &[x, texto] : cabecalhos)
                    if (!comAno.match(texto).hasMatch())
                        falta(pagina, QStringLiteral("the heading \"%1\" at %2 stands over several months and names no year").arg(texto).arg(x));
        }
        // In the file, read back, no word stands right of the table's rule either.
        const QList<pdfcheck::Page> lidas = pdfcheck::pages(saida);
        for (const QString &f : pdfcheck::layoutFaults(lidas))
            if (todaPagina || std::any_of(todas.begin(), todas.end(), [&](const QString &t) { return f.contains(QLatin1Char('"') + t + QLatin1Char('"')); }))
                faltas.push_back(f.toStdString());
        const double pontos = direitaTabela / print::UnitsPerCmX / 2.54 * 72;
        for (qsizetype n = 0; n < lidas.size(); ++n)
            for (const pdfcheck::Word &w : lidas[n].words)
                if ((todaPagina || todas.contains(w.text)) && w.xMax > pontos + 0.5)
                    falta(std::size_t(n), QStringLiteral("\"%1\" ends at %2 pt, right of the table's rule at %3 pt").arg(w.text).arg(w.xMax).arg(pontos));
        return faltas;
    }

    // The window over a new plan of as many tasks of 20 days, spread from inicio over dias days,
    // each one with that resource where one is given, as many of it as quantidade, and with the
    // second where one is given too.
    frmPlanoCapitulos &abrePlano(int dias, int tarefas, const QDate &inicio, qint64 recurso = 0, double quantidade = 2,
                                 qint64 segundo = 0)
    {
        orcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM TarefasRecursos"));
        orcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos"));
        escreveInicioProjecto(orcamento, 0, inicio);
        for (int t = 0; t < tarefas; ++t) {
            const IdNo tarefa = capitulo(1, QStringLiteral("Trabalho%1").arg(t + 1),
                                         inicio.addDays(qint64(t) * (dias - 20) / std::max(1, tarefas - 1)), 20);
            if (recurso)
                atribui(tarefa, recurso, quantidade);
            if (segundo)
                atribui(tarefa, segundo, quantidade);
        }
        return abre();
    }

    // The plan of the window on the preview, with the paper set, and as a PDF file at saida; what
    // faltasEixo finds wrong in them. The work plan heads the months of the window's axis but its
    // last five, the weekly plans those from the project's start to the last week's.
    std::vector<std::string> imprimeEmPapel(const frmPlanoCapitulos &j, const ImprimirPlanoCapitulos::Plano &p,
                                            QPageSize::PageSizeId papel, bool paisagem, const QString &saida,
                                            ImprimirPlanoCapitulos::Opcoes o = {}, const QString &obra = QStringLiteral("Escola"))
    {
        o.cabecalho[2] = QStringLiteral("Obra: ") + obra;
        o.cabecalho[14] = QStringLiteral("Prazo: 6 meses");
        print::PreviewSurface antevisao;
        antevisao.setPaper(QPageSize(papel));
        antevisao.PageOrientation(paisagem ? print::Landscape : print::Portrait);
        ImprimirPlanoCapitulos::Imprime(antevisao, p, o);
        pdf::PdfSurface ficheiro;
        if (!ficheiro.BeginFile(saida, QPageSize(papel), paisagem))
            return {"the file was not begun: " + ficheiro.lastError().toStdString()};
        ImprimirPlanoCapitulos::Imprime(ficheiro, p, o);
        if (!ficheiro.fileWritten())
            return {"the file was not written: " + ficheiro.lastError().toStdString()};
        if (o.planoMOSemanal || o.planoEQSemanal) {
            const QDate inicio(p.inicioProjecto.year(), p.inicioProjecto.month(), 1);
            const QDate fim = p.fimReal.addDays(7);
            // Its titles print over one another on the grey band, and its cells are as narrow as a week.
            return faltasEixo(antevisao.document(), inicio, (fim.year() - inicio.year()) * 12 + fim.month() - inicio.month() + 1, saida,
                              false);
        }
        return faltasEixo(antevisao.document(), j.eixo().primeiro(), std::max(1, j.eixo().meses() - 5), saida, true);
    }

    // The pen in force at each LineTo, as (x, y, colour).
    static QList<RecordingSurface::Call> linhas(const RecordingSurface &s) { return s.calls(QStringLiteral("LineTo")); }
};

TEST_F(ImpressaoPlanoTest, AnEmptyPlanIsOnePageWithItsHeaderTwiceAndTheLegend)
{
    frmPlanoCapitulos &j = abre();
    RecordingSurface s;
    imprime(s, j);
    EXPECT_EQ(s.pageCount(), 1);
    EXPECT_EQ(s.orientation(), print::Landscape);
    EXPECT_EQ(s.title(), QStringLiteral("Impressão Planeamento"));
    EXPECT_EQ(conta(s.texts(), QStringLiteral("PLANO DE TRABALHOS")), 2);
    EXPECT_EQ(conta(s.texts(), QStringLiteral("Obra: Escola")), 2);
    EXPECT_EQ(conta(s.texts(), QStringLiteral("Capítulo")), 1);
    EXPECT_EQ(s.texts().count(QStringLiteral(" Tarefa")), 2); // the column heading, under each header
    EXPECT_EQ(s.texts().count(QStringLiteral("Tarefa")), 1);  // the legend's sample
    EXPECT_EQ(s.names().count(QStringLiteral("DoPrintPreview")), 1);
}

// The work plan over plans the example has none of, on the papers it is printed on, read back
// from the PDF: a plan with no task keeps its column rules below its head, every heading prints
// whole ("Duração" not broken in two), and the month axis sets no day number on a month's rule.
TEST_F(ImpressaoPlanoTest, ThePlanAtTheEdgesOfItsDataKeepsItsHeadRulesAndAxisClearOnEveryPaper)
{
    pdf::registerPdfTarget();
    struct Caso
    {
        int tarefas;
        int dias; // between one task's start and the next's
        QPageSize::PageSizeId papel;
        const char *nome;
    };
    const Caso casos[] = {{0, 0, QPageSize::A3, "no task, A3"},
                          {1, 0, QPageSize::A3, "one task, A3"},
                          {25, 14, QPageSize::A3, "25 tasks over a year, A3"},
                          {25, 7, QPageSize::A4, "25 tasks over half a year, A4"},
                          {25, 7, QPageSize::Letter, "25 tasks over half a year, Letter"},
                          {25, 15, QPageSize::A4, "25 tasks over a year, A4"},
                          {25, 15, QPageSize::Letter, "25 tasks over a year, Letter"},
                          {30, 28, QPageSize::A3, "30 tasks over 2.3 years, A3"}};
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        for (int t = 0; t < c.tarefas; ++t)
            capitulo(1, QStringLiteral("Tarefa de estrutura %1").arg(t + 1), QDate(2024, 3, 4).addDays(c.dias * t), 20);
        frmPlanoCapitulos &j = abre();
        const QString saida = pasta.path(QStringLiteral("margens-%1.pdf").arg(++n));
        std::unique_ptr<print::PrintSurface> alvo = print::createTarget(print::TargetPdf);
        auto *documento = dynamic_cast<pdf::PdfSurface *>(alvo.get());
        ASSERT_NE(documento, nullptr);
        ASSERT_TRUE(documento->BeginFile(saida, QPageSize(c.papel), true));
        ImprimirPlanoCapitulos::Opcoes o;
        o.cabecalho[2] = QStringLiteral("Obra: Escola");
        const ImprimirPlanoCapitulos::Plano p{j.modelo(), j.eixo(), j.datainicioreal(), j.datafinalreal(), j.datainicioprojeto(), 0, orcamento};
        ImprimirPlanoCapitulos::Imprime(*documento, p, o);
        ASSERT_EQ(documento->lastError(), QString());
        const QList<pdfcheck::Page> paginas = pdfcheck::pages(saida);
        ASSERT_FALSE(paginas.isEmpty());
        for (const QString &f : pdfcheck::layoutFaults(paginas))
            ADD_FAILURE() << f.toStdString();
        QSet<QString> palavras;
        for (const pdfcheck::Page &pg : paginas)
            for (const pdfcheck::Word &w : pg.words)
                palavras.insert(w.text);
        for (const char *cabecalho : {"Tarefa", "Início", "Fim", "Duração"})
            EXPECT_TRUE(palavras.contains(QString::fromUtf8(cabecalho))) << cabecalho << " is not printed whole";
        // No rule of the page reaches above its head's top rule, and none crosses a day's number.
        static const QRegularExpression dia(QStringLiteral("^[0-9]{1,2}$"));
        for (const pdfcheck::Page &pg : paginas) {
            for (const pdfcheck::Word &w : pg.words)
                for (const pdfcheck::Rule &r : pg.rules)
                    EXPECT_FALSE(!r.horizontal && dia.match(w.text).hasMatch() && pdfcheck::strikes(r, w, 0.1))
                        << "a rule at " << r.at << " through the day " << w.text.toStdString() << " at " << w.xMin << ".." << w.xMax;
            double topo = pg.size.height();
            for (const pdfcheck::Rule &r : pg.rules)
                if (r.horizontal && r.to - r.from > pg.size.width() / 2)
                    topo = std::min(topo, r.at);
            for (const pdfcheck::Rule &r : pg.rules)
                EXPECT_TRUE(r.horizontal || r.from >= topo - 1) << "a column rule at " << r.at << " runs up to " << r.from;
        }
        j.close();
        janelas.clear();
        orcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos"));
    }
}

// The work plan of a few weeks to four years on every paper the print dialog offers, in
// Portuguese and English, and of six years on the narrowest: no week rule, day number, month
// heading or bar runs past the table's right rule or out of the printable area, every page's axis
// heads its months, a heading over several months naming their year, and the file read back shows
// no text struck, overlapped or in the printer's margin. The printout is landscape on every paper,
// whichever way the job was begun. A six-year plan on Statement headed its years "jan." six times.
TEST_F(ImpressaoPlanoTest, TheTimeAxisOfAPlanOfUpToFourYearsStaysInsideTheTableOnEveryPaper)
{
    struct IdiomaGuardado
    {
        float antes = IdiomaActual;
        ~IdiomaGuardado() { IdiomaActual = antes; }
    } idiomaGuardado;
    struct Caso
    {
        int dias; // from the first task's start to the last one's end
        int tarefas;
        QDate inicio;
    };
    // The plan of 2.3 years also as the printout walk makes it, from January.
    const QDate marco(2024, 3, 4), janeiro(2027, 1, 4);
    // Six years on the narrowest paper, where a heading stands over each year.
    const Caso planos[] = {{40, 4, marco},     {120, 12, marco},   {365, 30, marco}, {730, 30, marco},
                           {840, 30, janeiro}, {1095, 30, marco}, {1460, 30, marco}, {2190, 30, marco}};
    int n = 0, falhados = 0;
    for (const float lingua : {1.0f, 2.0f}) {
        IdiomaActual = lingua;
        std::set<QPageSize::PageSizeId> impressos;
        for (int indice = 0; indice < PapeisImpressao::NumeroPapeis; ++indice) {
            const PapeisImpressao::Papel &papel = PapeisImpressao::DoIndice(indice);
            // Letter Small is Letter's size.
            if (!impressos.insert(papel.tamanho).second)
                continue;
            for (const Caso &plano : planos) {
                if (plano.dias > 1460 && (papel.tamanho != QPageSize::Statement || lingua != 1.0f))
                    continue;
                const std::string nome = std::string(papel.nome) + ", " + std::to_string(plano.dias) + " days from "
                                         + plano.inicio.toString(Qt::ISODate).toStdString() + ", language " + std::to_string(int(lingua));
                frmPlanoCapitulos &j = abrePlano(plano.dias, plano.tarefas, plano.inicio);
                const ImprimirPlanoCapitulos::Plano p{j.modelo(), j.eixo(), j.datainicioreal(), j.datafinalreal(),
                                                      j.datainicioprojeto(), j.PlaneamentoID(), orcamento};
                ++n;
                // The six years under a work's name as long as the budget holds, a word in it wider
                // than its box of the head: it was narrowed to a fifth on its second line, and the
                // word came back with a blank inside it.
                const bool longo = plano.dias > 1460;
                const QString obra = longo ? nomeslongos::NomeComPalavraLonga(255) : QStringLiteral("Escola");
                const QString saida = pasta.path(QStringLiteral("eixo-%1.pdf").arg(n));
                std::vector<std::string> faltas = imprimeEmPapel(j, p, papel.tamanho, n % 2 == 0, saida, {}, obra);
                if (longo)
                    for (const QString &f : nomeslongos::Faltas(saida, obra) + nomeslongos::Ilegiveis(saida, pdfcheck::pages(saida)))
                        faltas.push_back(f.toStdString());
                if (!faltas.empty()) {
                    ++falhados;
                    ADD_FAILURE() << nome << ", " << faltas.size() << " faults, the first:\n" << faltas.front();
                }
                janelas.clear();
            }
        }
    }
    EXPECT_EQ(falhados, 0) << "plans of " << n;
}

// The weekly labour and equipment plans of six months to four years on every paper, and of six
// years on the narrowest, their counts of three digits: every week's count is read back
// whole from the PDF, one of each week that uses the resource, clear of the rules; where the
// page is too narrow for every week at the width its widest count needs, the weeks go on over
// further pages, each heading its months inside the table, one heading over several where a
// month is narrower than its heading. The counts printed digit over digit ("12" over "5"), and from
// 2.3 years every one was a stack of single digits crossed by the week rules.
TEST_F(ImpressaoPlanoTest, TheWeeklyPlansPrintEveryWeeksCountWholeAndHeadTheirMonthsInsideTheTableOnEveryPaper)
{
    const qint64 pedreiro = recurso(QStringLiteral("Pedreiro"), 1), grua = recurso(QStringLiteral("Grua"), 4);
    int n = 0;
    std::set<QPageSize::PageSizeId> impressos;
    for (int indice = 0; indice < PapeisImpressao::NumeroPapeis; ++indice) {
        const PapeisImpressao::Papel &papel = PapeisImpressao::DoIndice(indice);
        if (!impressos.insert(papel.tamanho).second)
            continue;
        const bool estreito = papel.tamanho == QPageSize::Statement;
        for (const int dias : {180, 365, 840, 1460, 2190}) {
            if (dias > 1460 && !estreito)
                continue;
            // The labour plan on every paper, the equipment plan besides on every other.
            const bool equipamento = ++n % 2 == 0;
            SCOPED_TRACE(std::string(papel.nome) + ", " + std::to_string(dias) + " days" + (equipamento ? ", equipment" : ", labour"));
            ImprimirPlanoCapitulos::Opcoes o;
            o.planoMOEQ = true;
            (equipamento ? o.planoEQSemanal : o.planoMOSemanal) = true;
            frmPlanoCapitulos &j = abrePlano(dias, 12, QDate(2024, 3, 4), pedreiro, 125, grua);
            j.SetView(equipamento ? VistaPlano::PlanoEquipamentos : VistaPlano::PlanoMaoObra);
            j.Actualizar();
            const ImprimirPlanoCapitulos::Plano p{j.modelo(), j.eixo(), j.datainicioreal(), j.datafinalreal(),
                                                  j.datainicioprojeto(), j.PlaneamentoID(), orcamento};
            const QString caminho = pasta.path(QStringLiteral("semanal-%1.pdf").arg(n));
            for (const std::string &f : imprimeEmPapel(j, p, papel.tamanho, true, caminho, o))
                ADD_FAILURE() << f;
            // What should print: a count for each week a task uses the resource in, and, on the
            // labour plan, the week's total beside it.
            const planning::PlanoSemanalRecursos plano =
                planning::planoSemanal(j.modelo().usosRecursos(), equipamento ? 4 : 1, p.inicioReal, p.fimReal, p.inicioProjecto);
            QMap<QString, int> esperadas;
            for (const auto &r : plano.recursos)
                for (const int u : r.unidades)
                    if (u != 0)
                        ++esperadas[QString::number(u)];
            if (!equipamento)
                for (const int u : plano.totais())
                    if (u != 0)
                        ++esperadas[QString::number(u)];
            // Every word right of the resource column, below the month headings, is a count.
            const double inicioEixo = 8000 / print::UnitsPerCmX / 2.54 * 72;
            static const QRegularExpression mes(QStringLiteral("/[0-9]{4}$"));
            QList<pdfcheck::Word> contagens;
            QMap<QString, int> lidas;
            for (const pdfcheck::Word &w : pdfcheck::words(caminho))
                if (w.xMin > inicioEixo && !mes.match(w.text).hasMatch() && w.yMin > 60 && w.text != QStringLiteral("meses")) {
                    ++lidas[w.text];
                    contagens << w;
                }
            EXPECT_EQ(lidas, esperadas);
            // The month rules, light, through the counts of the longest plan's first pages.
            if (dias > 1460) {
                contagens.erase(std::remove_if(contagens.begin(), contagens.end(), [](const pdfcheck::Word &w) { return w.page > 2; }),
                                contagens.end());
                for (const QString &f : pdfcheck::lightRulesThrough(caminho, contagens))
                    ADD_FAILURE() << f.toStdString();
            }
            janelas.clear();
        }
    }
}

// The payment distribution's amounts and the resource assignment's quantities stand clear of the
// grey week rules, on A4 and on the narrowest paper, read back from the PDF: the rules ran
// through the amounts ("5|440,|40") and past the quantities after the bars.
TEST_F(ImpressaoPlanoTest, TheWeekRulesKeepClearOfThePaymentsAndOfTheResourcesQuantities)
{
    const qint64 pedreiro = recurso(QStringLiteral("Pedreiro"), 1);
    for (int t = 0; t < 6; ++t) {
        const IdNo c = capitulo(1, QStringLiteral("Trabalho%1").arg(t + 1), QDate(2024, 3, 4).addDays(23 * t), 75);
        artigoDe(10881.0 + 1000.0 * t);
        atribui(c, pedreiro, 12);
    }
    frmPlanoCapitulos &j = abre();
    int n = 0;
    for (const QPageSize::PageSizeId papel : {QPageSize::A4, QPageSize::Statement})
        for (const VistaPlano vista : {VistaPlano::DistribuicaoValores, VistaPlano::AtribuicaoRecursos}) {
            const bool pagamentos = vista == VistaPlano::DistribuicaoValores;
            SCOPED_TRACE(QPageSize::name(papel).toStdString() + (pagamentos ? ", payments" : ", resources"));
            j.SetView(vista);
            j.Actualizar();
            ImprimirPlanoCapitulos::Opcoes o;
            o.planodepagamentos = pagamentos;
            o.planoMOEQ = !pagamentos;
            o.recursos = pagamentos ? -1 : 0;
            o.cabecalho[2] = QStringLiteral("Obra: Escola");
            const ImprimirPlanoCapitulos::Plano p{j.modelo(), j.eixo(), j.datainicioreal(), j.datafinalreal(),
                                                  j.datainicioprojeto(), j.PlaneamentoID(), orcamento};
            const QString caminho = pasta.path(QStringLiteral("claras-%1.pdf").arg(++n));
            pdf::PdfSurface ficheiro;
            ASSERT_TRUE(ficheiro.BeginFile(caminho, QPageSize(papel), true));
            ImprimirPlanoCapitulos::Imprime(ficheiro, p, o);
            ASSERT_TRUE(ficheiro.fileWritten()) << ficheiro.lastError().toStdString();
            // The words under the time axis: the amounts, or the quantities in brackets.
            const QList<pdfcheck::Word> palavras = pdfcheck::words(caminho);
            static const QRegularExpression figura(QStringLiteral("^[(]?[0-9][0-9 ,.]*[)]?$"));
            QList<pdfcheck::Word> figuras;
            for (const pdfcheck::Word &w : palavras)
                if (figura.match(w.text).hasMatch() && w.yMin > 90 && w.xMin > 290)
                    figuras << w;
            EXPECT_GT(figuras.size(), 5);
            if (!pagamentos) {
                EXPECT_TRUE(std::any_of(figuras.begin(), figuras.end(), [](const pdfcheck::Word &w) { return w.text == QStringLiteral("(12)"); }));
            }
            for (const QString &f : pdfcheck::lightRulesThrough(caminho, figuras))
                ADD_FAILURE() << f.toStdString();
            for (const pdfcheck::Word &w : figuras)
                EXPECT_LE(w.xMax, w.pageWidth - print::PrinterMarginCm / 2.54 * 72) << w.text.toStdString();
        }
}

// The example firm's own plan, as its budget comes with the program, on every paper offered.
TEST_F(ImpressaoPlanoTest, TheExampleFirmsPlanKeepsItsTimeAxisInsideTheTableOnEveryPaper)
{
    CaminhoOrcamento = pasta.path(Exemplo::NomeOrcamentoExemplo(1));
    Exemplo::CriaOrcamentoExemplo(CaminhoOrcamento);
    db::Database exemplo = db::Database::open(CaminhoOrcamento);
    DbOrcamento = exemplo;
    frmPlanoCapitulos &j = abre();
    ASSERT_TRUE(j.carregada());
    ASSERT_GT(j.modelo().linhas(), 10);
    for (int indice = 0; indice < PapeisImpressao::NumeroPapeis; ++indice) {
        const PapeisImpressao::Papel &papel = PapeisImpressao::DoIndice(indice);
        SCOPED_TRACE(papel.nome);
        const ImprimirPlanoCapitulos::Plano p{j.modelo(), j.eixo(), j.datainicioreal(), j.datafinalreal(), j.datainicioprojeto(),
                                              j.PlaneamentoID(), exemplo};
        for (const std::string &f : imprimeEmPapel(j, p, papel.tamanho, true, pasta.path(QStringLiteral("exemplo-%1.pdf").arg(indice))))
            ADD_FAILURE() << f;
    }
    janelas.clear();
    DbOrcamento = orcamento;
    exemplo.close();
}

TEST_F(ImpressaoPlanoTest, TheMonthsPrintedStopAboutAMonthAfterTheFinishAndTheBarsFillThePage)
{
    capitulo(1, QStringLiteral("Estrutura"), QDate(2024, 3, 4), 85);
    frmPlanoCapitulos &j = abre();
    const EixoMeses &eixo = j.eixo();
    ASSERT_EQ(j.datafinalreal().month(), 6);
    ASSERT_GT(eixo.meses(), 6);
    RecordingSurface s;
    imprime(s, j);
    const QStringList textos = s.texts();
    const auto impresso = [&](int mes) { return !textos.filter(eixo.cabecalho(mes)).isEmpty(); };
    // The last five months of the screen's axis are not printed.
    EXPECT_TRUE(impresso(eixo.meses() - 6));
    for (int mes = eixo.meses() - 5; mes < eixo.meses(); ++mes)
        EXPECT_FALSE(impresso(mes)) << eixo.cabecalho(mes).toStdString();
    // The bar, March to June, ends past the middle of the axis.
    const QList<RecordingSurface::Call> barras = s.calls(QStringLiteral("rectangle"));
    ASSERT_FALSE(barras.isEmpty());
    const double inicioEixo = barras[0].args[0].toDouble();
    EXPECT_GT(barras[0].args[2].toDouble() - inicioEixo, (s.PageWidth() - 1000 - inicioEixo) / 2);
}

TEST_F(ImpressaoPlanoTest, EachViewHasItsTitlesAndTheResourceChoiceLeavesRowsOut)
{
    const IdNo c = capitulo(1, QStringLiteral("Paredes"), QDate(2024, 3, 4), 10);
    const qint64 pedreiro = recurso(QStringLiteral("Pedreiro"), 1);
    const qint64 grua = recurso(QStringLiteral("Grua"), 4);
    atribui(c, pedreiro, 2);
    atribui(c, grua, 1);
    frmPlanoCapitulos &j = abre();
    j.SetView(VistaPlano::AtribuicaoRecursos);
    j.Actualizar();
    struct Caso
    {
        bool pagamentos, recursos, mo, eq;
        int opcao;
        const char *janela, *pagina;
        bool pedreiro, grua;
    };
    const Caso casos[] = {
        {true, false, false, false, -1, "Impressão Plano de Pagamentos", "PLANO DE PAGAMENTOS (distribuição)", true, true},
        {false, true, false, false, 0, "Impressão Plano de Atribuição de Recursos", "PLANO DE MÃO DE OBRA / EQUIPAMENTOS (utilização)", true, true},
        {false, true, false, false, 1, "Impressão Plano de Atribuição de Recursos", "PLANO DE MÃO DE OBRA (utilização)", true, false},
        {false, true, false, false, 2, "Impressão Plano de Atribuição de Recursos", "PLANO DE EQUIPAMENTOS (utilização)", false, true},
        {false, true, false, false, -1, "Impressão Plano de Atribuição de Recursos", "PLANO DE TRABALHOS", true, true},
        {false, true, true, false, -1, "Impressão Plano de Mão de Obra", "PLANO DE MÃO DE OBRA ", true, false},
        {false, true, false, true, -1, "Impressão Plano de Equipamentos", "PLANO DE EQUIPAMENTOS ", false, true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.janela + std::string(" ") + caso.pagina);
        ImprimirPlanoCapitulos::Opcoes o;
        o.planodepagamentos = caso.pagamentos;
        o.planoMOEQ = caso.recursos;
        o.planoMOSemanal = caso.mo;
        o.planoEQSemanal = caso.eq;
        o.recursos = caso.opcao;
        RecordingSurface s;
        imprime(s, j, o);
        EXPECT_EQ(s.title(), QString::fromUtf8(caso.janela));
        // The page title is the last one printed over the grey band.
        QString titulo;
        for (const RecordingSurface::Call &t : s.calls(QStringLiteral("TextOut")))
            if (t.backColour != print::White)
                titulo = t.args[2].toString();
        EXPECT_TRUE(titulo.startsWith(QString::fromUtf8(caso.pagina))) << titulo.toStdString();
        const QStringList textos = s.texts();
        EXPECT_EQ(textos.filter(QStringLiteral("Pedreiro")).isEmpty(), !caso.pedreiro);
        EXPECT_EQ(textos.filter(QStringLiteral("Grua")).isEmpty(), !caso.grua);
    }
}

TEST_F(ImpressaoPlanoTest, PrecedencesAddTheirColumnsAndALongNamePrintsOnTwoSmallerLines)
{
    const IdNo a = capitulo(1, QStringLiteral("Movimento de terras, escavações e fundações do edifício principal da escola nova"), QDate(2024, 3, 4), 10);
    const IdNo b = capitulo(1, QStringLiteral("Paredes"), QDate(2024, 3, 18), 150);
    ligacao(a, b, QStringLiteral("CI"), QStringLiteral("2d"));
    frmPlanoCapitulos &j = abre();
    const auto primeiroMes = [&](const RecordingSurface &s) {
        for (const RecordingSurface::Call &t : s.calls(QStringLiteral("TextOut")))
            if (t.args[2].toString().contains(j.eixo().cabecalho(0)))
                return t.args[0].toDouble();
        return -1.0;
    };
    RecordingSurface sem, com;
    imprime(sem, j);
    ImprimirPlanoCapitulos::Opcoes o;
    o.precedencias = true;
    imprime(com, j, o);
    EXPECT_TRUE(sem.texts().filter(QStringLiteral("Precedências")).isEmpty());
    EXPECT_FALSE(com.texts().filter(QStringLiteral("Precedências")).isEmpty());
    // The precedences print as the screen shows them.
    const QString ecra = j.MSFG->TextMatrix(2, planning::ColPrecedencias);
    ASSERT_EQ(ecra, j.MSFG->TextMatrix(1, planning::ColLinha) + QStringLiteral("[CI-2d]"));
    EXPECT_EQ(com.texts().filter(ecra).size(), 1);
    EXPECT_TRUE(sem.texts().filter(ecra).isEmpty());
    // The first month starts 3300 further right.
    EXPECT_NEAR(primeiroMes(com) - primeiroMes(sem), 3300, 400);

    // The long name goes on two lines at 8.5 points, 155 above and 130 below the row's text,
    // the rest of the row following in that font.
    const QList<RecordingSurface::Call> textos = sem.calls(QStringLiteral("TextOut"));
    int i = 0;
    while (i < textos.size() && !textos[i].args[2].toString().contains(QStringLiteral("Movimento")))
        ++i;
    ASSERT_LT(i + 2, textos.size());
    EXPECT_EQ(textos[i].fontSize, 85);
    EXPECT_EQ(textos[i + 1].args[1].toDouble() - textos[i].args[1].toDouble(), 285);
    EXPECT_EQ(textos[i + 2].fontSize, 85);
    EXPECT_EQ(textos[i + 2].args[1].toDouble() - textos[i].args[1].toDouble(), 155);
}

TEST_F(ImpressaoPlanoTest, LinksRunByTheRulesAndTakeTheirColourFromTheCriticalPredecessor)
{
    // a runs 4-15 March; b starts before a ends (backward); c starts the Monday after.
    const IdNo a = capitulo(1, QStringLiteral("A"), QDate(2024, 3, 4), 10);
    const IdNo b = capitulo(1, QStringLiteral("B"), QDate(2024, 3, 5), 5);
    const IdNo c = capitulo(1, QStringLiteral("C"), QDate(2024, 3, 18), 5);
    ligacao(a, b, QStringLiteral("II"), QStringLiteral("1d"));
    ligacao(a, c, QStringLiteral("CI"), QStringLiteral("0d"));
    // A link to a sub-task sharing b's ID reaches no printed row: left out.
    ligacao(a, {b.id, true}, QStringLiteral("CI"), QStringLiteral("0d"));
    frmPlanoCapitulos &j = abre();
    ASSERT_EQ(j.MSFG->Rows(), 4);
    ImprimirPlanoCapitulos::Opcoes o;
    o.ligacoes = true;
    RecordingSurface s;
    imprime(s, j, o);
    const QList<RecordingSurface::Call> barras = s.calls(QStringLiteral("rectangle"));
    ASSERT_GE(barras.size(), 3);
    const double xa = barras[0].args[2].toDouble(), xb = barras[1].args[0].toDouble(), xc = barras[2].args[0].toDouble();
    ASSERT_LT(xb, xa);
    const QList<RecordingSurface::Call> todas = s.calls();
    QList<QPointF> pontos;
    for (const RecordingSurface::Call &l : linhas(s))
        pontos << QPointF(l.args[0].toDouble(), l.args[1].toDouble());
    const auto tem = [&](double x) {
        return std::any_of(pontos.begin(), pontos.end(), [x](const QPointF &p) { return std::abs(p.x() - x) < 0.5; });
    };
    // Backward: 500 right, then back to 750 before b's start, the head on b's start.
    EXPECT_TRUE(tem(xa + 500));
    EXPECT_TRUE(tem(xb - 750));
    EXPECT_TRUE(tem(xb - 170));
    // c starts within 500 of a's finish: a vertical head 170 to each side of xa + 500.
    EXPECT_TRUE(tem(xa + 500 - 170) && tem(xa + 500 + 170));
    EXPECT_FALSE(tem(xc - 170));
    // Every link line blue without the critical marks; with them, a (critical) makes them red.
    const auto canetas = [](const RecordingSurface &r) {
        QSet<qlonglong> cores;
        for (const RecordingSurface::Call &k : r.calls(QStringLiteral("SetPen")))
            cores << k.args[2].toLongLong();
        return cores;
    };
    EXPECT_TRUE(canetas(s).contains(255 * 65536));
    EXPECT_FALSE(canetas(s).contains(255));
    EXPECT_TRUE(s.texts().contains(QStringLiteral("Tarefa")));
    o.criticas = true;
    RecordingSurface r;
    imprime(r, j, o);
    EXPECT_TRUE(canetas(r).contains(255));
    EXPECT_TRUE(r.texts().contains(QStringLiteral("Tarefa Crítica")));
    EXPECT_TRUE(r.texts().contains(QStringLiteral("Caminho Crítico")));
}

TEST_F(ImpressaoPlanoTest, ManyRowsBreakIntoPagesEachUnderItsHeaderAndWithoutAnEmptyLastPage)
{
    for (int i = 0; i < 70; ++i)
        capitulo(1, QStringLiteral("Tarefa %1").arg(i + 1), QDate(2024, 3, 4).addDays(i % 20), 3);
    frmPlanoCapitulos &j = abre();
    RecordingSurface s;
    imprime(s, j);
    ASSERT_GE(s.pageCount(), 2);
    for (long p = 1; p <= s.pageCount(); ++p) {
        SCOPED_TRACE(p);
        EXPECT_GE(conta(s.texts(p), QStringLiteral("PLANO DE TRABALHOS")), 1);
        // Every page has rows: the last row printed is on the last page.
        EXPECT_FALSE(s.texts(p).filter(QStringLiteral(" Tarefa ")).isEmpty());
    }
    EXPECT_FALSE(s.texts(s.pageCount()).filter(QStringLiteral(" Tarefa 70")).isEmpty());
    EXPECT_EQ(s.texts().filter(QRegularExpression(QStringLiteral("^ +\\d+ - Tarefa \\d+$"))).size(), 70);
}

TEST_F(ImpressaoPlanoTest, ARowThatFillsTheLastPageBeginsNoFurtherPage)
{
    for (int i = 0; i < 70; ++i)
        capitulo(1, QStringLiteral("Tarefa %1").arg(i + 1), QDate(2024, 3, 4), 3);
    int porPagina = 0;
    {
        frmPlanoCapitulos &j = abre();
        RecordingSurface s;
        imprime(s, j);
        porPagina = int(s.texts(1).filter(QRegularExpression(QStringLiteral("^ +\\d+ - Tarefa \\d+$"))).size());
    }
    ASSERT_GT(porPagina, 10);
    orcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos WHERE Ordem > ?"), {qint64(porPagina)});
    frmPlanoCapitulos &j = abre();
    RecordingSurface s;
    imprime(s, j);
    EXPECT_EQ(s.pageCount(), 1);
    // The page's chart and header come twice, at its break and at the end, on the same page.
    EXPECT_EQ(conta(s.texts(1), QStringLiteral("PLANO DE TRABALHOS")), 3);
}

TEST_F(ImpressaoPlanoTest, TheWeeklyLabourPlanPrintsMonthsAndNoWeekNumbers)
{
    const IdNo c = capitulo(1, QStringLiteral("Paredes"), QDate(2024, 3, 4), 30);
    atribui(c, recurso(QStringLiteral("Pedreiro"), 1), 2);
    frmPlanoCapitulos &j = abre();
    j.SetView(VistaPlano::PlanoMaoObra);
    ImprimirPlanoCapitulos::Opcoes o;
    o.planoMOEQ = o.planoMOSemanal = true;
    RecordingSurface s;
    imprime(s, j, o);
    const QStringList textos = s.texts();
    EXPECT_TRUE(textos.contains(QStringLiteral(" Pedreiro")));
    EXPECT_FALSE(textos.filter(QRegularExpression(QStringLiteral("^Mar.*/2024$"))).isEmpty());
    for (const RecordingSurface::Call &t : s.calls(QStringLiteral("TextOut")))
        EXPECT_NE(t.fontSize, 72) << t.toString().toStdString();
    // No task bars in a table of weeks.
    EXPECT_TRUE(s.calls(QStringLiteral("Ellipse")).isEmpty());
}

TEST_F(ImpressaoPlanoTest, TheWorkPlanWritesAReadablePdf)
{
    pdf::registerPdfTarget();
    // A summary over a task with a two-line name, linked.
    const IdNo a0 = capitulo(1, QStringLiteral("Paredes"), QDate(2024, 3, 4), 10);
    const IdNo b0 = capitulo(2, QStringLiteral("Tectos e revestimentos interiores com pintura final das salas de aula"), QDate(2024, 3, 20), 10);
    ligacao(a0, b0, QStringLiteral("CI"), QStringLiteral("0d"));
    frmPlanoCapitulos &j = abre();
    const QString saida = pasta.path(QStringLiteral("plano.pdf"));
    std::unique_ptr<print::PrintSurface> alvo = print::createTarget(print::TargetPdf);
    auto *documento = dynamic_cast<pdf::PdfSurface *>(alvo.get());
    ASSERT_NE(documento, nullptr);
    ASSERT_TRUE(documento->BeginFile(saida, QPageSize(QPageSize::A3), true));
    ImprimirPlanoCapitulos::Opcoes o;
    o.ligacoes = true;
    o.cabecalho[2] = QStringLiteral("Obra: Escola");
    const ImprimirPlanoCapitulos::Plano p{j.modelo(), j.eixo(), j.datainicioreal(), j.datafinalreal(), j.datainicioprojeto(), 0, orcamento};
    ImprimirPlanoCapitulos::Imprime(*documento, p, o);
    ASSERT_EQ(documento->lastError(), QString());
    ASSERT_TRUE(pdfcheck::isValid(saida));
    const QString texto = pdfcheck::text(saida);
    for (const char *esperado : {"PLANO DE TRABALHOS", "Obra: Escola", "Paredes", "Capítulo", "Ligação de Precedência"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
}

// On A3 landscape the legend's second row ("Marco", "Tarefa Crítica", "Caminho Crítico") sat on
// the frame's bottom rule, 3.8 pt from the sheet's edge: its place followed the row height, the
// frame's foot did not. Read back, every word of the legend stands clear of every rule, above
// the frame's foot and inside the part of the sheet a printer reaches.
TEST_F(ImpressaoPlanoTest, TheLegendSitsInsideTheFrameClearOfItsRules)
{
    pdf::registerPdfTarget();
    const IdNo a = capitulo(1, QStringLiteral("Paredes"), QDate(2024, 3, 4), 10);
    const IdNo b = capitulo(1, QStringLiteral("Tectos"), QDate(2024, 3, 20), 10);
    capitulo(1, QStringLiteral("Entrega"), QDate(2024, 4, 2), 0);
    ligacao(a, b, QStringLiteral("CI"), QStringLiteral("0d"));
    frmPlanoCapitulos &j = abre();
    const QString saida = pasta.path(QStringLiteral("legenda.pdf"));
    std::unique_ptr<print::PrintSurface> alvo = print::createTarget(print::TargetPdf);
    auto *documento = dynamic_cast<pdf::PdfSurface *>(alvo.get());
    ASSERT_NE(documento, nullptr);
    ASSERT_TRUE(documento->BeginFile(saida, QPageSize(QPageSize::A3), true));
    ImprimirPlanoCapitulos::Opcoes o;
    o.ligacoes = true;
    o.criticas = true;
    const ImprimirPlanoCapitulos::Plano p{j.modelo(), j.eixo(), j.datainicioreal(), j.datafinalreal(), j.datainicioprojeto(), 0, orcamento};
    ImprimirPlanoCapitulos::Imprime(*documento, p, o);
    ASSERT_EQ(documento->lastError(), QString());
    ASSERT_TRUE(pdfcheck::isValid(saida));

    const QList<pdfcheck::Word> palavras = pdfcheck::words(saida);
    const QList<pdfcheck::Rule> regras = pdfcheck::rules(saida);
    // The frame's foot: the lowest long rule of the page.
    double pe = 0;
    for (const pdfcheck::Rule &r : regras)
        if (r.horizontal && r.to - r.from > 500)
            pe = std::max(pe, r.at);
    const double altura = 297 / 25.4 * 72, margem = print::PrinterMarginCm / 2.54 * 72;
    ASSERT_GT(pe, altura / 2);
    EXPECT_LE(pe, altura - margem + 0.5);
    QList<pdfcheck::Word> legenda;
    const QSet<QString> rotulos{QStringLiteral("Capítulo"), QStringLiteral("Marco"),       QStringLiteral("Tarefa"),
                                QStringLiteral("Normal"),   QStringLiteral("Crítica"),     QStringLiteral("Ligação"),
                                QStringLiteral("de"),       QStringLiteral("Precedência"), QStringLiteral("Caminho"),
                                QStringLiteral("Crítico")};
    for (const pdfcheck::Word &w : palavras)
        if (w.yMin > altura - 80 && rotulos.contains(w.text))
            legenda << w;
    ASSERT_EQ(legenda.size(), rotulos.size() + 1) << "\"Tarefa\" twice";
    const QStringList riscadas = pdfcheck::struckWords(legenda, regras);
    EXPECT_TRUE(riscadas.isEmpty()) << riscadas.join(QLatin1Char('\n')).toStdString();
    for (const pdfcheck::Word &w : legenda) {
        EXPECT_LT(w.yMax, pe) << w.text.toStdString();
        EXPECT_LE(w.yMax, altura - margem) << w.text.toStdString();
    }
}

// "Imprimir Precedências" printed the first two lines of a task's predecessors and dropped the
// rest with no sign: the row grows to hold them all, read back from the PDF, and the next row
// starts below the last of them.
TEST_F(ImpressaoPlanoTest, EveryPredecessorPrintsAndTheRowGrowsToHoldThem)
{
    pdf::registerPdfTarget();
    std::vector<IdNo> antes;
    const char *tipos[4] = {"II", "CC", "IC", "CI"};
    for (int i = 0; i < 8; ++i)
        antes.push_back(capitulo(1, QStringLiteral("Antes %1").arg(i + 1), QDate(2024, 3, 4), 5));
    const IdNo depois = capitulo(1, QStringLiteral("Depois"), QDate(2024, 4, 1), 5);
    capitulo(1, QStringLiteral("Seguinte"), QDate(2024, 4, 1), 5);
    for (int i = 0; i < 8; ++i)
        ligacao(antes[std::size_t(i)], depois, QLatin1String(tipos[i % 4]), QStringLiteral("%1%").arg(10 * (i + 1)));
    frmPlanoCapitulos &j = abre();
    QString ecra;
    for (int r = 1; r < j.MSFG->Rows(); ++r)
        if (j.MSFG->TextMatrix(r, planning::ColTarefa).contains(QStringLiteral("Depois")))
            ecra = j.MSFG->TextMatrix(r, planning::ColPrecedencias);
    ASSERT_EQ(ecra.count(QLatin1Char('[')), 8) << ecra.toStdString();

    const QString saida = pasta.path(QStringLiteral("precedencias.pdf"));
    std::unique_ptr<print::PrintSurface> alvo = print::createTarget(print::TargetPdf);
    auto *documento = dynamic_cast<pdf::PdfSurface *>(alvo.get());
    ASSERT_NE(documento, nullptr);
    ASSERT_TRUE(documento->BeginFile(saida, QPageSize(QPageSize::A3), true));
    ImprimirPlanoCapitulos::Opcoes o;
    o.precedencias = true;
    const ImprimirPlanoCapitulos::Plano p{j.modelo(), j.eixo(), j.datainicioreal(), j.datafinalreal(), j.datainicioprojeto(), 0, orcamento};
    ImprimirPlanoCapitulos::Imprime(*documento, p, o);
    ASSERT_EQ(documento->lastError(), QString());
    ASSERT_TRUE(pdfcheck::isValid(saida));

    const QList<pdfcheck::Word> palavras = pdfcheck::words(saida);
    double esquerda = -1, direita = 1e9;
    for (const pdfcheck::Word &w : palavras) {
        if (w.page == 1 && w.text == QStringLiteral("Precedências"))
            esquerda = w.xMin - 20;
        if (w.page == 1 && w.text == j.eixo().cabecalho(0))
            direita = std::min(direita, w.xMin);
    }
    ASSERT_GT(esquerda, 0);
    // The predecessors' column, line by line, and the rows below.
    QString coluna;
    double fundo = 0, seguinte = 0;
    for (const pdfcheck::Word &w : palavras) {
        if (w.page != 1)
            continue;
        if (w.xMin >= esquerda && w.xMax <= direita && w.text.contains(QLatin1Char('['))) {
            coluna += w.text;
            fundo = std::max(fundo, w.yMax);
        }
        if (w.text == QStringLiteral("Seguinte"))
            seguinte = w.yMin;
    }
    QString esperado = ecra;
    esperado.remove(QLatin1Char(' '));
    EXPECT_EQ(coluna, esperado);
    EXPECT_GT(seguinte, fundo);
}

// A task with 40 lagged predecessors printed 16 of them, the twelfth line ending in "…", and 24
// appeared nowhere. The row refers to a note, and the note on the same page or the next lists
// them all, inside the frame and clear of its rules.
TEST_F(ImpressaoPlanoTest, PredecessorsTheRowCannotHoldArePrintedWholeInANoteTheRowRefersTo)
{
    pdf::registerPdfTarget();
    std::vector<IdNo> antes;
    for (int i = 0; i < 40; ++i)
        antes.push_back(capitulo(1, QStringLiteral("Antes %1").arg(i + 1), QDate(2024, 3, 4), 5));
    const IdNo depois = capitulo(1, QStringLiteral("Depois"), QDate(2024, 4, 1), 5);
    capitulo(1, QStringLiteral("Seguinte"), QDate(2024, 4, 1), 5);
    for (int i = 0; i < 40; ++i)
        ligacao(antes[std::size_t(i)], depois, QStringLiteral("CI"), QStringLiteral("%1d").arg(i + 2));
    frmPlanoCapitulos &j = abre();
    QString ecra;
    for (int r = 1; r < j.MSFG->Rows(); ++r)
        if (j.MSFG->TextMatrix(r, planning::ColTarefa).contains(QStringLiteral("Depois")))
            ecra = j.MSFG->TextMatrix(r, planning::ColPrecedencias);
    ASSERT_EQ(ecra.count(QLatin1Char('[')), 40) << ecra.toStdString();

    const QString saida = pasta.path(QStringLiteral("notas.pdf"));
    std::unique_ptr<print::PrintSurface> alvo = print::createTarget(print::TargetPdf);
    auto *documento = dynamic_cast<pdf::PdfSurface *>(alvo.get());
    ASSERT_NE(documento, nullptr);
    ASSERT_TRUE(documento->BeginFile(saida, QPageSize(QPageSize::A3), true));
    ImprimirPlanoCapitulos::Opcoes o;
    o.precedencias = true;
    const ImprimirPlanoCapitulos::Plano p{j.modelo(), j.eixo(), j.datainicioreal(), j.datafinalreal(), j.datainicioprojeto(), 0, orcamento};
    ImprimirPlanoCapitulos::Imprime(*documento, p, o);
    ASSERT_EQ(documento->lastError(), QString());
    ASSERT_TRUE(pdfcheck::isValid(saida));

    const QList<pdfcheck::Word> palavras = pdfcheck::words(saida);
    // The row's remission, and the note's label on the page of the row or the next.
    int paginaLinha = 0, paginaNota = 0, remissoes = 0;
    double yNota = 0;
    for (qsizetype k = 0; k + 1 < palavras.size(); ++k) {
        if (palavras[k].text == QStringLiteral("Depois") && paginaLinha == 0)
            paginaLinha = palavras[k].page;
        if (palavras[k].text == QStringLiteral("Nota") && palavras[k + 1].text == QStringLiteral("1")) {
            if (k + 2 < palavras.size() && palavras[k + 2].text == QStringLiteral("–")) {
                paginaNota = palavras[k].page;
                yNota = palavras[k].yMin;
            } else {
                ++remissoes;
            }
        }
    }
    EXPECT_EQ(remissoes, 1);
    ASSERT_GT(paginaNota, 0);
    EXPECT_TRUE(paginaNota == paginaLinha || paginaNota == paginaLinha + 1) << paginaNota << " " << paginaLinha;
    // Every predecessor in the note, in its order.
    QString nota;
    for (const pdfcheck::Word &w : palavras)
        if (w.page == paginaNota && w.yMin >= yNota - 1)
            nota += w.text;
    EXPECT_TRUE(nota.contains(QString(ecra).remove(QLatin1Char(' ')))) << nota.toStdString();
    QList<pdfcheck::Word> daNota;
    for (const pdfcheck::Word &w : palavras)
        if (w.page == paginaNota && w.yMin >= yNota - 1 && w.text.contains(QLatin1Char('[')))
            daNota << w;
    EXPECT_EQ(daNota.size(), 40);
    const QStringList riscadas = pdfcheck::struckWords(daNota, pdfcheck::rules(saida));
    EXPECT_TRUE(riscadas.isEmpty()) << riscadas.join(QLatin1Char('\n')).toStdString();
}

// "Imprimir" in the plan window through the print dialog to the preview, for every view the
// window prints: the dialog's ticks reach the printout, and the payment table gives the A4
// chronogram.
TEST_F(ImpressaoPlanoTest, EveryViewPrintsThroughThePrintDialogToThePreview)
{
    const IdNo a = capitulo(1, QStringLiteral("Paredes"), QDate(2024, 3, 4), 10);
    const IdNo b = capitulo(1, QStringLiteral("Tectos"), QDate(2024, 3, 20), 10);
    artigoDe(1000);
    ligacao(a, b, QStringLiteral("CI"), QStringLiteral("0d"));
    atribui(a, recurso(QStringLiteral("Pedreiro"), 1), 2);
    atribui(a, recurso(QStringLiteral("Grua"), 4), 1);
    registerPrintingWindows();
    ImprimirPlanoCapitulos::Regista();
    frmPlanoCapitulos &j = abre();
    const auto textos = [](const print::PreviewRequest &pedido) {
        QStringList t;
        for (const print::PrintPage &pagina : pedido.document->pages)
            for (const print::DrawStep &passo : pagina.steps)
                if (passo.kind == print::DrawStep::Kind::Text)
                    t << passo.text;
        return t;
    };
    struct Caso
    {
        VistaPlano vista;
        const char *titulo;
        QPageLayout::Orientation orientacao;
        const char *presente, *ausente;
    };
    const Caso casos[] = {
        {VistaPlano::Trabalhos, "Impressão Planeamento", QPageLayout::Landscape, "Ligação de Precedência", nullptr},
        {VistaPlano::DistribuicaoValores, "Impressão Plano de Pagamentos", QPageLayout::Landscape, "PLANO DE PAGAMENTOS", nullptr},
        {VistaPlano::TabelaPagamentos, "Impressão Plano de Pagamentos", QPageLayout::Portrait, "Acumulado", nullptr},
        {VistaPlano::AtribuicaoRecursos, "Impressão Plano de Atribuição de Recursos", QPageLayout::Landscape, "Pedreiro", "Grua"},
        {VistaPlano::PlanoMaoObra, "Impressão Plano de Mão de Obra", QPageLayout::Landscape, "Pedreiro", "Grua"},
        {VistaPlano::PlanoEquipamentos, "Impressão Plano de Equipamentos", QPageLayout::Landscape, "Grua", "Pedreiro"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.titulo);
        j.SetView(caso.vista);
        j.Actualizar();
        scriptedHost().reset();
        j.Imprimir();
        auto *dialogo = qobject_cast<frmImprimir *>(WindowRegistry::find(QStringLiteral("frmImprimir")));
        ASSERT_NE(dialogo, nullptr);
        ASSERT_EQ(dialogo->TipoImpressao(), QStringLiteral("PlanoCapitulos"));
        if (dialogo->Check8->isVisible())
            dialogo->Check8->setChecked(true);
        if (dialogo->Option15[1]->isVisible())
            dialogo->Option15[1]->setChecked(true);
        dialogo->Ok_Click();
        ASSERT_EQ(scriptedHost().previews().size(), 1);
        const print::PreviewRequest &pedido = scriptedHost().previews().front();
        EXPECT_EQ(pedido.title, QString::fromUtf8(caso.titulo));
        ASSERT_FALSE(pedido.document->pages.empty());
        EXPECT_EQ(pedido.document->pages.front().layout.orientation(), caso.orientacao);
        const QStringList t = textos(pedido);
        EXPECT_FALSE(t.filter(QString::fromUtf8(caso.presente)).isEmpty()) << t.join(QLatin1Char('|')).toStdString();
        if (caso.ausente) {
            EXPECT_TRUE(t.filter(QString::fromUtf8(caso.ausente)).isEmpty());
        }
    }
    for (ChildWindow *janela : WindowRegistry::loaded(QStringLiteral("frmImprimir")))
        janela->close();
    RegistoRelatorios::Limpa();
}

// The payment chronogram, from payment tables made by the payment plan's own function.
TEST(CronogramaPagamentosTest, MonthsBreakIntoA4PagesAndAZeroFirstMonthIsLeftOutByItsValue)
{
    Linguagens2::CarregaTextos();
    const auto tabela = [](std::vector<double> valores) {
        std::vector<QString> meses;
        for (std::size_t i = 0; i < valores.size(); ++i)
            meses.push_back(QStringLiteral("M%1").arg(i + 1));
        return planning::tabelaPagamentos(valores, meses);
    };
    const auto linhasImpressas = [](const RecordingSurface &s, long pagina) {
        return s.texts(pagina).filter(QRegularExpression(QStringLiteral("^ M\\d+$"))).size();
    };
    ImprimirPlanoCapitulos::Opcoes o;
    o.cabecalho[2] = QStringLiteral("Obra: Escola");

    RecordingSurface quarenta;
    ImprimirPlanoCapitulosCronograma::Imprime(quarenta, tabela(std::vector<double>(40, 100.0)), o);
    EXPECT_EQ(quarenta.orientation(), print::Portrait);
    ASSERT_EQ(quarenta.pageCount(), 2);
    const int primeira = linhasImpressas(quarenta, 1);
    EXPECT_EQ(primeira + linhasImpressas(quarenta, 2), 40);
    for (long p = 1; p <= 2; ++p) {
        EXPECT_TRUE(quarenta.texts(p).contains(QStringLiteral(" Data")));
        EXPECT_FALSE(quarenta.texts(p).filter(QStringLiteral("PLANO DE PAGAMENTOS")).isEmpty());
    }
    // A page filled by its last month begins no further page.
    RecordingSurface cheia;
    ImprimirPlanoCapitulosCronograma::Imprime(cheia, tabela(std::vector<double>(std::size_t(primeira), 100.0)), o);
    EXPECT_EQ(cheia.pageCount(), 1);

    // A first month of nothing is not printed; one of 0,50 is.
    struct Caso
    {
        double primeiro;
        bool impresso;
    };
    for (const Caso &caso : {Caso{0.0, false}, Caso{0.5, true}}) {
        RecordingSurface s;
        ImprimirPlanoCapitulosCronograma::Imprime(s, tabela({caso.primeiro, 10.0}), o);
        EXPECT_EQ(s.texts().contains(QStringLiteral(" M1")), caso.impresso) << caso.primeiro;
    }

    // With no month the column rules end at the headings' line.
    RecordingSurface vazia;
    ImprimirPlanoCapitulosCronograma::Imprime(vazia, tabela({}), o);
    const QList<RecordingSurface::Call> linhas = vazia.calls(QStringLiteral("LineTo"));
    double cabecalhos = 0;
    for (const RecordingSurface::Call &l : linhas)
        if (l.args[0].toDouble() == 19500 && l.args[1].toDouble() < 5000)
            cabecalhos = std::max(cabecalhos, l.args[1].toDouble());
    const auto regra = std::find_if(linhas.begin(), linhas.end(), [](const RecordingSurface::Call &l) { return l.args[0].toDouble() == 5300; });
    ASSERT_NE(regra, linhas.end());
    EXPECT_EQ(regra->args[1].toDouble(), cabecalhos);
}

// The chronogram on the small papers the print dialog offers, either way round, read back from
// the PDF: each page in the orientation chosen, every amount whole on it and nothing outside the
// part a printer reaches, under a head whose name and deadline are as long as the budget keeps
// them. Its columns were fixed for A4 portrait: on Statement the accumulated amount was cut at the
// sheet's edge, on Executive the last columns and the right rule were off the sheet, and it
// printed portrait whatever the dialog said.
TEST(CronogramaPagamentosTest, ThePaymentPlanFitsEverySmallPaperEitherWayRound)
{
    Linguagens2::CarregaTextos();
    shell::setDocumentOpener([](const QString &) { return true; });
    TempDir pasta;
    std::vector<double> valores(30, 229750.0);
    std::vector<QString> meses;
    for (std::size_t i = 0; i < valores.size(); ++i)
        meses.push_back(Linguagens2::FormataData(QDate(2027, 1, 1).addMonths(int(i)), QStringLiteral("MMM/yyyy")));
    const planning::TabelaPagamentos tabela = planning::tabelaPagamentos(valores, meses);
    ImprimirPlanoCapitulos::Opcoes o;
    o.cabecalho[2] = Linguagens2::Traduz(3025) + nomeslongos::Nome(255);
    o.cabecalho[3] = Linguagens2::Traduz(3026) + nomeslongos::Linhas(255).local;
    o.cabecalho[14] = Linguagens2::Traduz(565) + QLatin1Char(' ') + nomeslongos::Texto(QStringLiteral("MESES%1"), 255, QStringLiteral("Pfim"));
    int n = 0;
    for (const QPageSize::PageSizeId papel : {QPageSize::Statement, QPageSize::Executive})
        for (const bool deitado : {false, true}) {
            SCOPED_TRACE(QPageSize::name(papel).toStdString() + (deitado ? " landscape" : " portrait"));
            const QString caminho = pasta.path(QStringLiteral("cronograma-%1.pdf").arg(++n));
            pdf::PdfSurface ficheiro;
            ASSERT_TRUE(ficheiro.BeginFile(caminho, QPageSize(papel), deitado));
            ImprimirPlanoCapitulosCronograma::Imprime(ficheiro, tabela, o);
            ASSERT_TRUE(ficheiro.fileWritten()) << ficheiro.lastError().toStdString();
            const QList<pdfcheck::Page> paginas = pdfcheck::pages(caminho);
            ASSERT_FALSE(paginas.isEmpty());
            for (const pdfcheck::Page &p : paginas)
                EXPECT_EQ(p.size.width() > p.size.height(), deitado);
            EXPECT_EQ(pdfcheck::layoutFaults(paginas).join(QLatin1Char('\n')).toStdString(), "");
            EXPECT_EQ(nomeslongos::Ilegiveis(caminho, paginas).join(QLatin1Char('\n')).toStdString(), "");
            // Each page's table ends at its right rule, inside the part a printer reaches.
            for (const pdfcheck::Page &p : paginas) {
                double direita = 0;
                for (const pdfcheck::Rule &r : p.rules)
                    if (!r.horizontal && r.to - r.from > p.size.height() / 4)
                        direita = std::max(direita, r.at);
                EXPECT_GT(direita, p.size.width() / 2);
                EXPECT_LE(direita, p.size.width() - print::PrinterMarginCm / 2.54 * 72);
            }
            const QString texto = pdfcheck::text(caminho).simplified();
            for (const planning::LinhaPagamentos &l : tabela.linhas)
                for (const QString &valor : {FuncoesPublicas::FormataNumero(l.valor, 2), FuncoesPublicas::FormataNumero(l.acumulado, 2)})
                    EXPECT_TRUE(texto.contains(valor)) << valor.toStdString() << " is not on the paper whole";
            EXPECT_EQ(nomeslongos::Faltas(caminho, o.cabecalho[14]).join(QLatin1Char('\n')).toStdString(), "");
        }
    shell::setDocumentOpener({});
}

TEST(CronogramaPagamentosTest, ALogoFillsItsBoxWidthOrHeight)
{
    Linguagens2::CarregaTextos();
    TempDir pasta;
    const QString logo = pasta.path(QStringLiteral("logo.png"));
    QImage(40, 20, QImage::Format_RGB32).save(logo);
    struct Caso
    {
        double largura, altura;
        double x1, x2;
    };
    // Wider than the 3900 x 1050 box: its width from L + 50; narrower: its height, 100 in.
    const Caso casos[] = {{8000, 1000, 1550, 5450}, {1000, 2000, 1650, 2175}};
    for (const Caso &caso : casos) {
        ImprimirPlanoCapitulos::Opcoes o;
        o.logotipo = true;
        o.caminhoLogotipo = logo;
        o.larguraLogotipo = caso.largura;
        o.alturaLogotipo = caso.altura;
        RecordingSurface s;
        ImprimirPlanoCapitulosCronograma::Imprime(s, planning::tabelaPagamentos({10.0}, {QStringLiteral("M1")}), o);
        const QList<RecordingSurface::Call> imagens = s.calls(QStringLiteral("PlaceImage"));
        ASSERT_FALSE(imagens.isEmpty()) << caso.largura;
        EXPECT_DOUBLE_EQ(imagens[0].args[1].toDouble(), caso.x1);
        EXPECT_DOUBLE_EQ(imagens[0].args[3].toDouble(), caso.x2);
    }
}
