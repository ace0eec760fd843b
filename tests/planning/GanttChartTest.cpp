// The chapter plan's chart: its time scale and project dates, the connectors of the links and the
// "Precedências" texts, and new links drawn between bars.

#include "FixtureJanelaPlano.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/WindowRegistry.h"
#include "planning/JanelasPlaneamento.h"
#include "planning/chapterplan/GanttTela.h"
#include "planning/chapterplan/GanttDesenho.h"
#include "planning/chapterplan/PainelTarefa.h"
#include "planning/chapterplan/frmPlanoCapitulos.h"
#include "planning/schedule/GrafoPlanoCapitulos.h"
#include "planning/schedule/TabelasPlano.h"
#include "planning/schedule/DatasProjecto.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/ScriptedDialogHost.h"
#include "support/Fixture.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QImage>
#include <QLocale>
#include <QMouseEvent>

#include <functional>
#include <memory>

using namespace planning;
using ui::MsgAnswer;

TEST(EscalaGanttTest, WeeksMonthsAndTheProjectDatesStandOnTheBarsAxis)
{
    Linguagens2::CarregaTextos();
    const EixoMeses eixo = EixoMeses::constroi(QDate(2026, 3, 1), QDate(2026, 4, 30));
    ASSERT_EQ(eixo.meses(), 2);
    EXPECT_EQ(eixo.largura(0), 1400);
    EXPECT_EQ(eixo.largura(1), 1355);
    const EscalaGantt e = EscalaGantt::constroi(eixo, QDate(2026, 4, 30), QDate(2026, 3, 10), QDate(2026, 4, 2));
    std::vector<int> xs;
    QStringList dias;
    for (const EscalaGantt::Semana &s : e.semanas) {
        xs.push_back(s.x);
        dias << s.dia;
    }
    EXPECT_EQ(xs, (std::vector<int>{45, 361, 677, 994, 1310, 1626, 1942, 2258, 2574}));
    EXPECT_EQ(dias.mid(0, 3), (QStringList{QStringLiteral("02"), QStringLiteral("09"), QStringLiteral("16")}));
    EXPECT_EQ(e.limitesMes, (std::vector<int>{30, 1430, 2785}));
    ASSERT_EQ(e.meses.size(), 2u);
    EXPECT_EQ(e.meses[1].x, 1430);
    // The start line on its day, the finish line after the last day, the duration in calendar days.
    EXPECT_EQ(e.datas.xInicio, eixo.posicao(QDate(2026, 3, 10)));
    EXPECT_EQ(e.datas.xFim, eixo.posicao(QDate(2026, 4, 3)));
    EXPECT_EQ(e.datas.legendaInicio, QStringLiteral("(10-03-2026)"));
    EXPECT_EQ(e.datas.legendaFim, QStringLiteral("(02-04-2026)"));
    EXPECT_EQ(e.datas.duracaoReal, QStringLiteral("duração real: 23 dias (seguidos)"));
    // A month that begins on a Monday has its first week line at 0.
    const EixoMeses junho = EixoMeses::constroi(QDate(2026, 6, 1), QDate(2026, 6, 30));
    const EscalaGantt j = EscalaGantt::constroi(junho, QDate(2026, 6, 29), {}, {});
    ASSERT_FALSE(j.semanas.empty());
    EXPECT_EQ(j.semanas.front().x, 0);
    EXPECT_EQ(j.semanas.back().dia, QStringLiteral("29"));
    EXPECT_FALSE(j.datas.temInicio || j.datas.temFim);
}

// Routes between two bars of rows 0 and 1 (row height 240): the stub, the step, the run back of a
// backward link, and the arrowhead on the successor's side, top or bottom.
TEST(EscalaGanttTest, ConnectorsTakeTheSideTopOrBottomRouteAndTheBackwardRun)
{
    const auto layout = [](RectTwips p, RectTwips s) {
        GanttDisposicao g;
        g.topos = {0, 240};
        g.alturas = {240, 240};
        g.linhas.resize(2);
        g.linhas[0].barra = p;
        g.linhas[1].barra = s;
        g.linhas[0].cor = kCorCritica;
        return g;
    };
    struct Caso
    {
        const char *nome;
        RectTwips p, s;
        int de, para;
        bool recua, lado;
        QPoint ponta;
    };
    const Caso casos[] = {
        // further right: from the side, the tip at the successor's left end and middle
        {"side", {0, 35, 1000, 170}, {1400, 275, 500, 170}, 0, 1, false, true, QPoint(1400, 360)},
        // starting at most 250 after the end, row below: from above, the tip on its top edge
        {"above", {0, 35, 1000, 170}, {1250, 275, 500, 170}, 0, 1, false, false, QPoint(1150, 275)},
        // the same with the successor in the row above: from below
        {"below", {0, 275, 1000, 170}, {950, 35, 500, 170}, 1, 0, false, false, QPoint(1150, 205)},
        // starting more than 100 before the end: back to 225 left of it, from the side
        {"backward", {0, 35, 1000, 170}, {800, 275, 500, 170}, 0, 1, true, true, QPoint(800, 360)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        GanttDisposicao g = c.de == 0 ? layout(c.p, c.s) : layout(c.s, c.p);
        const Conector k = LigacoesGantt::encaminha(g, c.de, c.para);
        EXPECT_EQ(k.cor, c.de == 0 ? kCorCritica : kCorBarra);
        const int y0 = c.p.top + 85;
        EXPECT_EQ(k.segmentos[0], QLine(1000, y0, 1150, y0));
        EXPECT_EQ(k.segmentos[1], QLine(1150, y0, 1150, c.de < c.para ? y0 + 120 : y0 - 120));
        EXPECT_EQ(k.visivel[2], c.recua);
        if (c.recua) {
            EXPECT_EQ(k.segmentos[2].x2(), c.s.left - 225);
        }
        EXPECT_EQ(k.visivel[4], c.lado);
        EXPECT_EQ(k.segmentos[5].p1(), c.ponta);
        EXPECT_EQ(k.segmentos[6].p1(), c.ponta);
        EXPECT_TRUE(k.visivel[0] && k.visivel[1] && k.visivel[3] && k.visivel[5] && k.visivel[6] && k.visivel[7]);
        // A double-click 49 above the stub hits it, 50 above does not, nor one on its end.
        EXPECT_TRUE(k.contem(QPoint(1075, y0 - 49)));
        EXPECT_FALSE(k.contem(QPoint(1075, y0 - 50)));
        EXPECT_FALSE(k.contem(QPoint(1000, y0)));
        EXPECT_TRUE(k.contem(QPoint(1150 + 49, (y0 + k.segmentos[1].y2()) / 2)));
    }
}

TEST(EscalaGanttTest, ANewLinkIsRefusedWhenTheSuccessorLeadsBackDirectlyOrThroughAChain)
{
    const IdNo a{1, false}, b{2, false}, c{3, false}, subA{1, true};
    const auto liga = [](IdNo de, IdNo para) {
        LigacaoPlanoCapitulos l;
        l.de = de;
        l.para = para;
        return l;
    };
    EXPECT_EQ(recusaLigacao({liga(b, a)}, a, b), 567);
    EXPECT_EQ(recusaLigacao({liga(b, c), liga(c, a)}, a, b), 568);
    // A chapter and a sub-task with the same id are different ends.
    EXPECT_EQ(recusaLigacao({liga(b, subA)}, a, b), 0);
    EXPECT_EQ(recusaLigacao({liga(b, c), liga(c, subA)}, a, b), 0);
    // A stored cycle elsewhere does not keep the search going.
    EXPECT_EQ(recusaLigacao({liga(b, c), liga(c, b)}, a, b), 0);
    EXPECT_EQ(recusaLigacao({}, a, b), 0);
}

TEST_F(GraficoPlanoTest, PrecedencesNameEachPredecessorRowWithTypeAndLag)
{
    const IdNo a = capitulo(1, QStringLiteral("A"), QDate(2024, 3, 4), 5);
    const IdNo b = capitulo(1, QStringLiteral("B"), QDate(2024, 3, 4), 5);
    const IdNo c = capitulo(1, QStringLiteral("C"), QDate(2024, 3, 4), 5);
    const IdNo d = capitulo(1, QStringLiteral("D"), QDate(2024, 3, 4), 5);
    ligacao(a, c, QStringLiteral("CI"), QStringLiteral("0d"));
    ligacao(b, c, QStringLiteral("II"), QStringLiteral("2d"));
    ligacao(c, d, QStringLiteral("CC"), QStringLiteral("3d"));
    // A link to a task that is gone is neither drawn nor named.
    ligacao(a, IdNo{9999, false}, QStringLiteral("CI"), QStringLiteral("0d"));
    frmPlanoCapitulos &j = abre();
    ASSERT_EQ(j.MSFG->Rows(), 5);
    EXPECT_EQ(j.MSFG->TextMatrix(1, ColPrecedencias), QString());
    EXPECT_EQ(j.MSFG->TextMatrix(3, ColPrecedencias), QStringLiteral("1[CI]; 2[II-2d]"));
    EXPECT_EQ(j.MSFG->TextMatrix(4, ColPrecedencias), QStringLiteral("3[CC-3d]"));
    EXPECT_EQ(j.ligacoes().conectores().size(), 3u);
    EXPECT_EQ(j.DuracaoReal().left(13), QStringLiteral("duração real:"));
    // Other views show no connectors and no precedences.
    j.SetView(VistaPlano::DistribuicaoValores);
    j.Actualizar();
    EXPECT_TRUE(j.ligacoes().conectores().empty());
    EXPECT_EQ(j.MSFG->TextMatrix(3, ColPrecedencias), QString());
}

TEST_F(GraficoPlanoTest, ALinkDrawnBetweenBarsIsStoredOnceOrRefusedWithItsMessage)
{
    const IdNo a = capitulo(1, QStringLiteral("A"), QDate(2024, 3, 4), 5);
    const IdNo b = capitulo(1, QStringLiteral("B"), QDate(2024, 3, 11), 5);
    const IdNo c = capitulo(1, QStringLiteral("C"), QDate(2024, 3, 18), 5);
    const IdNo s = subtarefa(a.id, QStringLiteral("Sub"), QDate(2024, 3, 4), 2);
    ligacao(b, c, QStringLiteral("CI"), QStringLiteral("0d"));
    frmPlanoCapitulos &j = abre();
    scriptedHost().reset();
    j.DesenhaLinhaDeLigacao(a, b);
    EXPECT_FALSE(j.LigacaoRecusada());
    EXPECT_EQ(ligacoes(), 2);
    EXPECT_EQ(orcamento.scalar(QStringLiteral("SELECT tipo || valor FROM Sucessoras WHERE tarefa = ? AND sucessora = ?"), {a.id, b.id})
                  .toText(),
              QStringLiteral("CI0d"));
    // The same link again stores nothing and says nothing.
    j.DesenhaLinhaDeLigacao(a, b);
    EXPECT_EQ(ligacoes(), 2);
    // Back from b to a: directly linked; from c to a: through b.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(567));
    j.DesenhaLinhaDeLigacao(b, a);
    EXPECT_TRUE(j.LigacaoRecusada());
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(568));
    j.DesenhaLinhaDeLigacao(c, a);
    EXPECT_TRUE(j.LigacaoRecusada());
    EXPECT_EQ(ligacoes(), 2);
    // The sub-task shares no end with its chapter, though their ids may meet.
    j.DesenhaLinhaDeLigacao(c, s);
    EXPECT_FALSE(j.LigacaoRecusada());
    EXPECT_EQ(ligacoes(), 3);
    EXPECT_TRUE(scriptedHost().drained());
}

TEST_F(GraficoPlanoTest, ALinkDrawnOnAStaleChartIsCheckedAgainstTheLinksStoredNow)
{
    const IdNo a = capitulo(1, QStringLiteral("A"), QDate(2024, 3, 4), 5);
    const IdNo b = capitulo(1, QStringLiteral("B"), QDate(2024, 3, 11), 5);
    const IdNo c = capitulo(1, QStringLiteral("C"), QDate(2024, 3, 18), 5);
    frmPlanoCapitulos &j = abre();
    scriptedHost().reset();
    // Another workstation links a to b, then b to c: the chart, not refreshed, has neither.
    ligacao(a, b, QStringLiteral("CI"), QStringLiteral("0d"));
    ligacao(b, c, QStringLiteral("CI"), QStringLiteral("0d"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(568));
    j.DesenhaLinhaDeLigacao(c, a);
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_TRUE(j.LigacaoRecusada());
    EXPECT_EQ(ligacoes(), 2);
    // The same link another window stored is not stored twice.
    ligacao(a, c, QStringLiteral("CI"), QStringLiteral("0d"));
    j.DesenhaLinhaDeLigacao(a, c);
    EXPECT_EQ(ligacoes(), 3);
    EXPECT_TRUE(scriptedHost().drained());
}

TEST_F(GraficoPlanoTest, ALockedBudgetStoresNoLink)
{
    const IdNo a = capitulo(1, QStringLiteral("A"), QDate(2024, 3, 4), 5);
    const IdNo b = capitulo(1, QStringLiteral("B"), QDate(2024, 3, 11), 5);
    PropriedadesOrcamento::Gravar(orcamento, PropriedadesOrcamento::LinhaBloqueio, QStringLiteral("True"));
    frmPlanoCapitulos &j = abre();
    scriptedHost().reset();
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    j.DesenhaLinhaDeLigacao(a, b);
    EXPECT_TRUE(j.LigacaoRecusada());
    EXPECT_EQ(ligacoes(), 0);
    EXPECT_TRUE(scriptedHost().drained());
}

// The chart painted off screen: the connector of a link shows in its predecessor's colour.
TEST_F(GraficoPlanoTest, TheChartPaintsAConnectorInItsPredecessorsColour)
{
    const IdNo a = capitulo(1, QStringLiteral("A"), QDate(2024, 3, 4), 5);
    const IdNo b = capitulo(1, QStringLiteral("B"), QDate(2024, 3, 18), 5);
    ligacao(a, b, QStringLiteral("CI"), QStringLiteral("0d"));
    frmPlanoCapitulos &j = abre();
    ASSERT_EQ(j.ligacoes().conectores().size(), 1u);
    const Conector &k = j.ligacoes().conectores().front();
    QImage imagem(j.PicA->size(), QImage::Format_ARGB32);
    j.PicA->render(&imagem);
    // The middle of the stub off the predecessor's end (Linha1).
    const QLine &corrida = k.segmentos[0];
    const int faixa = ui::twips::toPixelsY(j.PicA->alturaCabecalho());
    const int x = ui::twips::toPixelsX((corrida.x1() + corrida.x2()) / 2 - j.PicA->deslocamentoX());
    const int y = faixa + ui::twips::toPixelsY(corrida.y1() - j.PicA->deslocamentoY());
    const QColor cor = imagem.pixelColor(x, y);
    const QColor esperada(k.cor & 0xFF, (k.cor >> 8) & 0xFF, (k.cor >> 16) & 0xFF);
    EXPECT_EQ(cor, esperada) << x << "," << y;
}

// Drags as data: the scale of the first month, the mode a drag takes, working days and lags.
TEST(ArrastoGanttTest, ScaleModesWorkingDaysAndLags)
{
    const EscalaArrasto e = EscalaArrasto::de(EixoMeses::constroi(QDate(2026, 3, 1), QDate(2026, 4, 30)));
    EXPECT_EQ(e.N, 23);
    EXPECT_DOUBLE_EQ(e.W, 1400);
    EXPECT_EQ(e.dias(300), 5);
    EXPECT_EQ(e.dias(-300), -5);
    // On a bar wider than 3z a press a quarter z inside the finish zone, moved 0.6z left, moves
    // the whole bar: the mode follows where the pointer is once it has gone far enough.
    const RectTwips barra{1000, 35, 1000, 170};
    ArrastoBarra a(e, 0, barra, 5000, 1000 - e.z + e.z / 4, true, false);
    a.move(1000 - e.z + e.z / 4 - 0.6 * e.z, 85);
    EXPECT_EQ(a.modo(), ModoArrasto::Barra);
    EXPECT_EQ(a.previsao().width, barra.width + 40);
    // Leaving the bar upward or downward turns it into a link line, unless the row is a title or
    // links are not drawn in the view.
    const auto fora = [&](bool ligacoes, bool titulo) {
        ArrastoBarra b(e, 0, barra, 5000, 500, ligacoes, titulo);
        b.move(520, 400);
        return b.modo();
    };
    EXPECT_EQ(fora(true, false), ModoArrasto::Ligacao);
    EXPECT_EQ(fora(true, true), ModoArrasto::Nenhum);
    EXPECT_EQ(fora(false, false), ModoArrasto::Nenhum);
    // The start end cannot pass the finish: the outline keeps one twip.
    ArrastoBarra c(e, 0, barra, 5000, 10, true, false);
    c.move(10 + 0.6 * e.z, 85);
    c.move(3000, 85);
    EXPECT_EQ(c.modo(), ModoArrasto::Inicio);
    EXPECT_EQ(c.previsao().width, 1);

    // Friday + 1 is Monday, Monday - 1 is Friday, and whole weeks keep the weekday.
    EXPECT_EQ(moveDiasUteis(QDate(2026, 3, 6), 1), QDate(2026, 3, 9));
    EXPECT_EQ(moveDiasUteis(QDate(2026, 3, 9), -1), QDate(2026, 3, 6));
    EXPECT_EQ(moveDiasUteis(QDate(2026, 3, 4), 3), QDate(2026, 3, 9));
    EXPECT_EQ(moveDiasUteis(QDate(2026, 3, 4), 23), QDate(2026, 4, 6));
    EXPECT_EQ(moveDiasUteis(QDate(2026, 3, 4), 0), QDate(2026, 3, 4));

    // A moved lag reads back as the days the old one read plus the move, in the old one's unit.
    FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
    const struct
    {
        const char *valor;
        qint64 duracao;
        const char *esperado; // moved by 3
    } lags[] = {{"2d", 10, "5d"},       {"2,5d", 10, "5d"},     {"3,5D", 10, "7d"},   {"5", 10, "8d"},
                {"-1d", 10, "2d"},      {"", 10, "3d"},         {"x", 10, "3d"},      {"50%", 10, "80%"},
                {"50%", 0, "3d"},       {"10%", 300, "11%"},    {"10%", 250, "11,2%"},  {"33,3%", 7, "72%"},
                {"-20%", 45, "-13%"},   {"1%", 100000000, "1,000003%"}};
    for (const auto &l : lags)
        EXPECT_EQ(desfasamentoMovido(QString::fromUtf8(l.valor), 3, l.duracao), QString::fromUtf8(l.esperado)) << l.valor;
    for (const auto &l : lags)
        for (const qint64 n : {-7, -1, 1, 2, 25, 250}) {
            const QString movido = desfasamentoMovido(QString::fromUtf8(l.valor), n, l.duracao);
            EXPECT_EQ(Desfasamento::le(movido).dias(l.duracao), Desfasamento::le(QString::fromUtf8(l.valor)).dias(l.duracao) + n)
                << l.valor << " moved by " << n << ": " << movido.toStdString();
        }
    FuncoesPublicas::setRegionalSettings(std::nullopt);
}

namespace {

// A title over four tasks: P1 and P2 lead to T (lags "2d" and "50%"), U stands alone.
class ArrastoPlanoTest : public GraficoPlanoTest
{
protected:
    void SetUp() override
    {
        GraficoPlanoTest::SetUp();
        capitulo(1, QStringLiteral("Obra"));
        p1 = capitulo(2, QStringLiteral("P1"), QDate(2024, 3, 4), 10);
        p2 = capitulo(2, QStringLiteral("P2"), QDate(2024, 3, 4), 10);
        t = capitulo(2, QStringLiteral("T"), QDate(2024, 3, 4), 10);
        u = capitulo(2, QStringLiteral("U"), QDate(2024, 3, 4), 5);
        l1 = ligacao(p1, t, QStringLiteral("II"), QStringLiteral("2d"));
        l2 = ligacao(p2, t, QStringLiteral("II"), QStringLiteral("50%"));
    }

    // Drags row i's bar from x to x + dx at mid-height, or dy below it; the first step, 0.6 z
    // the same way, chooses the mode where the drag began.
    void arrasta(frmPlanoCapitulos &j, int i, double x, double dx, double dy = 0)
    {
        const RectTwips &b = j.modelo().desenho().linhas[std::size_t(i)].barra;
        const double passo = 0.6 * EscalaArrasto::de(j.eixo()).z * (dx < 0 ? -1 : dx > 0 ? 1 : 0);
        j.Pic_MouseDown(i, x, b.height / 2.0);
        j.Pic_MouseMove(i, x + passo, b.height / 2.0 + dy / 2, true);
        j.Pic_MouseMove(i, x + dx, b.height / 2.0 + dy, true);
        j.Pic_MouseUp(i, x + dx, b.height / 2.0 + dy);
    }

    qint64 duracao(const IdNo &n) { return campo(QStringLiteral("Artigos"), QStringLiteral("duracao"), n.id).toLong(); }
    QString lag(qint64 id) { return campo(QStringLiteral("Sucessoras"), QStringLiteral("valor"), id).toText(); }

    IdNo p1, p2, t, u;
    qint64 l1 = 0, l2 = 0;
    static constexpr int kP1 = 1, kT = 3, kU = 4;
};

TEST_F(ArrastoPlanoTest, AWholeBarMovesByWorkingDaysAndItsIncomingLagsFollow)
{
    frmPlanoCapitulos &j = abre();
    const LinhaPlano antes = j.modelo().linha(kT);
    const RectTwips b = j.modelo().desenho().linhas[kT].barra;
    // March 2024 has 22 working days over 1400 twips: 191 twips are 3 of them.
    arrasta(j, kT, b.width / 2.0, 191);
    EXPECT_FALSE(j.arrasto().has_value());
    EXPECT_EQ(lag(l1), QStringLiteral("5d"));
    EXPECT_EQ(lag(l2), QStringLiteral("80%"));
    EXPECT_EQ(duracao(t), 10);
    EXPECT_EQ(data(QStringLiteral("Artigos"), QStringLiteral("datainicio"), t.id), moveDiasUteis(antes.inicio, 3));
}

TEST_F(ArrastoPlanoTest, ADragOnAStaleChartPutsBackNoOtherDatesOrLags)
{
    frmPlanoCapitulos &j = abre();
    const QDate antes = data(QStringLiteral("Artigos"), QStringLiteral("datainicio"), t.id);
    const double z = EscalaArrasto::de(j.eixo()).z;
    // Another workstation changes a lag the bar carries: the move stores nothing, the lag stays.
    orcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Sucessoras SET valor = '4d' WHERE ID = ?"), {l1});
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("\"4d\""));
    arrasta(j, kT, j.modelo().desenho().linhas[kT].barra.width / 2.0, 191);
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(lag(l1), QStringLiteral("4d"));
    EXPECT_EQ(lag(l2), QStringLiteral("50%"));
    EXPECT_EQ(data(QStringLiteral("Artigos"), QStringLiteral("datainicio"), t.id), antes);
    // Another sets U's duration; stretching it from the old one is refused with the stored one.
    orcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET duracao = 8 WHERE ID = ?"), {u.id});
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("\"8\""));
    arrasta(j, kU, j.modelo().desenho().linhas[kU].barra.width - z / 4, 300);
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(duracao(u), 8);
    // Deleted meanwhile: said to be gone, and not made again.
    orcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos WHERE ID = ?"), {u.id});
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(7401));
    arrasta(j, kU, j.modelo().desenho().linhas[kU].barra.width - z / 4, 300);
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_TRUE(campo(QStringLiteral("Artigos"), QStringLiteral("ID"), u.id).isNull());
}

// A start another workstation moved meanwhile is named as the plan shows its dates, whichever way
// the user moved it: typed in its cell, dragged on the chart or accepted in the task panel.
TEST_F(ArrastoPlanoTest, ARefusedStartNamesTheStoredDateAsThePlanShowsIt)
{
    const auto nada = [](frmPlanoCapitulos &) {};
    const struct
    {
        const char *como;
        std::function<void(frmPlanoCapitulos &)> le, muda;
    } casos[] = {
        {"dragged on the chart", nada,
         [this](frmPlanoCapitulos &j) { arrasta(j, kT, j.modelo().desenho().linhas[kT].barra.width / 2.0, 191); }},
        {"typed in its cell", nada,
         [](frmPlanoCapitulos &j) {
             j.MSFG->select(kT + 1, ColInicio, kT + 1, ColInicio);
             int f2 = ui::vbKeyF2;
             Q_EMIT j.MSFG->KeyDown(f2, 0);
             j.TXT->setText(QStringLiteral("12-03-2024"));
             j.registar();
         }},
        {"accepted in the task panel",
         [](frmPlanoCapitulos &j) {
             j.MSFG->setCol(ColTarefa);
             j.MSFG->setRow(kT + 1);
             j.Painel().MSFG_EnterCell();
         },
         [](frmPlanoCapitulos &j) {
             PainelTarefa &p = j.Painel();
             p.Text_GotFocus(p.Text2);
             p.Text2->setText(QStringLiteral("12-03-2024"));
             p.Text_LostFocus(p.Text2);
             p.AceitarPICB_Click();
         }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.como);
        frmPlanoCapitulos &j = abre();
        c.le(j);
        orcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET datainicio = ? WHERE ID = ?"), {QDate(2024, 3, 20), t.id});
        scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("\"20-03-2024\""));
        c.muda(j);
        EXPECT_TRUE(scriptedHost().drained());
        for (const auto &q : scriptedHost().asked())
            EXPECT_FALSE(q.text.contains(QStringLiteral(":\""))) << "a caption with its colon: " << q.text.toStdString();
        EXPECT_EQ(data(QStringLiteral("Artigos"), QStringLiteral("datainicio"), t.id), QDate(2024, 3, 20));
        orcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET datainicio = ? WHERE ID = ?"), {QDate(2024, 3, 4), t.id});
        scriptedHost().reset();
    }
}

TEST_F(ArrastoPlanoTest, EndsStretchOrShrinkTheTaskAndSmallDragsWriteNothing)
{
    frmPlanoCapitulos &j = abre();
    const double z = EscalaArrasto::de(j.eixo()).z;
    const RectTwips u0 = j.modelo().desenho().linhas[kU].barra;
    const QByteArray inicial = bytes();
    // No further than z: an outline, nothing stored.
    arrasta(j, kU, u0.width / 2.0, z);
    EXPECT_EQ(bytes(), inicial);
    // The start end of a task its links place: nothing either.
    const RectTwips t0 = j.modelo().desenho().linhas[kT].barra;
    arrasta(j, kT, z / 4, 400);
    EXPECT_EQ(bytes(), inicial);
    // The finish end 300 further: five working days more.
    arrasta(j, kU, u0.width - z / 4, 300);
    EXPECT_EQ(duracao(u), 10);
    // The start end dragged past the finish: one day is left.
    const RectTwips u1 = j.modelo().desenho().linhas[kU].barra;
    arrasta(j, kU, z / 4, u1.width + 600);
    EXPECT_EQ(duracao(u), 1);
    EXPECT_EQ(j.modelo().desenho().linhas[kT].barra.left, t0.left);
}

TEST_F(ArrastoPlanoTest, ALinkLineEndsOnAnotherTasksBarOrNowhere)
{
    frmPlanoCapitulos &j = abre();
    const auto &g = j.modelo().desenho();
    const RectTwips u0 = g.linhas[kU].barra;
    const double x = u0.width / 2.0;
    const auto para = [&](int linha) { return double(g.linhas[std::size_t(linha)].barra.top + 85 - u0.top) - u0.height / 2.0; };
    const int antes = ligacoes();
    // Onto the title row, back onto itself, into the gap between two rows, in another view:
    // nothing.
    arrasta(j, kU, x, 0, para(0));
    arrasta(j, kU, x, 0, 0);
    arrasta(j, kU, x, 0, double(g.topos[kT] - u0.top) - u0.height / 2.0 - 20);
    EXPECT_EQ(ligacoes(), antes);
    // Onto P1's bar: U leads to P1.
    arrasta(j, kU, x, 0, para(kP1));
    EXPECT_EQ(ligacoes(), antes + 1);
    EXPECT_EQ(orcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Sucessoras WHERE tarefa = ? AND sucessora = ?"), {u.id, p1.id}).toLong(), 1);
    j.SetView(VistaPlano::DistribuicaoValores);
    j.Actualizar();
    arrasta(j, kU, x, 0, para(kT));
    EXPECT_EQ(ligacoes(), antes + 1);
}

// The chart's own mouse: a press on a bar and a drag reach the window's handlers.
TEST_F(ArrastoPlanoTest, TheChartHandsTheMouseOnABarToTheWindow)
{
    frmPlanoCapitulos &j = abre();
    const RectTwips b = j.modelo().desenho().linhas[kT].barra;
    const QPoint centro(ui::twips::toPixelsX(b.left + b.width / 2 - j.PicA->deslocamentoX()),
                        ui::twips::toPixelsY(j.PicA->alturaCabecalho()) + ui::twips::toPixelsY(b.top + b.height / 2 - j.PicA->deslocamentoY()));
    QMouseEvent premir(QEvent::MouseButtonPress, centro, j.PicA->mapToGlobal(centro), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(j.PicA, &premir);
    ASSERT_TRUE(j.arrasto().has_value());
    EXPECT_EQ(j.arrasto()->linha(), kT);
    EXPECT_EQ(j.MSFG->Row(), kT + 1);
    ASSERT_TRUE(j.PicA->previsao().has_value());
    const QPoint passo = centro + QPoint(ui::twips::toPixelsX(80), 0), fim = centro + QPoint(ui::twips::toPixelsX(191), 0);
    for (const QPoint &ponto : {passo, fim}) {
        QMouseEvent mover(QEvent::MouseMove, ponto, j.PicA->mapToGlobal(ponto), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(j.PicA, &mover);
    }
    EXPECT_EQ(j.arrasto()->modo(), ModoArrasto::Barra);
    QMouseEvent largar(QEvent::MouseButtonRelease, fim, j.PicA->mapToGlobal(fim), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(j.PicA, &largar);
    EXPECT_FALSE(j.arrasto().has_value());
    EXPECT_FALSE(j.PicA->previsao().has_value());
    EXPECT_NE(lag(l1), QStringLiteral("2d"));
}

TEST_F(ArrastoPlanoTest, ALockedBudgetsBarsTakeNoDrag)
{
    PropriedadesOrcamento::Gravar(orcamento, PropriedadesOrcamento::LinhaBloqueio, QStringLiteral("True"));
    frmPlanoCapitulos &j = abre();
    const QByteArray antes = bytes();
    const RectTwips b = j.modelo().desenho().linhas[kU].barra;
    arrasta(j, kU, b.width / 2.0, 400);
    arrasta(j, kU, b.width - 5, 400);
    EXPECT_EQ(bytes(), antes);
}

} // namespace

namespace {

// Sixty tasks: more than the grid shows.
class RodaPlanoTest : public GraficoPlanoTest
{
protected:
    void SetUp() override
    {
        GraficoPlanoTest::SetUp();
        for (int i = 0; i < 60; ++i)
            capitulo(1, QStringLiteral("T%1").arg(i), QDate(2024, 3, 4), 5);
    }
};

TEST_F(RodaPlanoTest, TheWheelScrollsTheActiveGridThreeRowsAndTheChartFollows)
{
    frmPlanoCapitulos &j = abre();
    j.GrelhaActiva = QStringLiteral("msfg");
    j.MSFG->setTopRow(1);
    j.MouseWheel(0, 120, 0, 0);
    EXPECT_EQ(j.MSFG->TopRow(), 1);
    j.MouseWheel(0, -120, 0, 0);
    EXPECT_EQ(j.MSFG->TopRow(), 4);
    EXPECT_EQ(j.PicA->deslocamentoY(), j.modelo().desenho().topos[3]);
    // One fixed row: from row 3 up to row 1, not 0.
    j.MSFG->setTopRow(3);
    j.MouseWheel(0, 120, 0, 0);
    EXPECT_EQ(j.MSFG->TopRow(), 1);
    // Down at the end: it stops at the last row, and does nothing once that row is in sight.
    j.MSFG->setTopRow(j.MSFG->Rows() - 3);
    const int topo = j.MSFG->TopRow();
    j.MouseWheel(0, -120, 0, 0);
    EXPECT_LE(j.MSFG->TopRow(), j.MSFG->Rows() - 1);
    EXPECT_GE(j.MSFG->TopRow(), topo);
    const int depois = j.MSFG->TopRow();
    j.MouseWheel(0, -120, 0, 0);
    EXPECT_EQ(j.MSFG->TopRow(), depois);
    // One step of the scroll bar is 100 twips of chart.
    j.HScroll1->setMaximum(std::max(j.HScroll1->maximum(), 5));
    j.HScroll1->setValue(1);
    EXPECT_EQ(j.PicA->deslocamentoX(), 100);
    // No grid has had the focus: nothing scrolls.
    j.GrelhaActiva.clear();
    j.MSFG->setTopRow(5);
    j.MouseWheel(0, -120, 0, 0);
    EXPECT_EQ(j.MSFG->TopRow(), 5);
}

TEST_F(RodaPlanoTest, TheSplitterStaysWithinItsLimitsAndItsReleaseSharesTheHeight)
{
    frmPlanoCapitulos &j = abre();
    namespace tw = ui::twips;
    const int topo0 = tw::top(*j.PicAB);
    const int y0 = j.PicAB->geometry().center().y();
    j.PicAB_MouseDown(y0);
    // Up to half the grid: refused, and the next move counts from where it stood.
    j.PicAB_MouseMove(y0 + tw::toPixelsY(tw::height(*j.MSFG) / 2 - 50 - topo0));
    EXPECT_EQ(tw::top(*j.PicAB), topo0);
    // Down past the panel's bottom: refused.
    j.PicAB_MouseMove(y0 + j.PicB->height() + 10);
    EXPECT_EQ(tw::top(*j.PicAB), topo0);
    j.PicAB_MouseMove(y0 - 10);
    const int topo = tw::top(*j.PicAB);
    EXPECT_EQ(topo, topo0 + tw::fromPixelsY(-10));
    j.PicAB_MouseUp();
    EXPECT_EQ(tw::height(*j.MSFG), topo - tw::height(*j.HScroll1));
    EXPECT_EQ(tw::height(*j.PicA), tw::height(*j.MSFG));
    EXPECT_EQ(tw::top(*j.HScroll1), tw::height(*j.MSFG));
    EXPECT_EQ(tw::top(*j.PicB), topo + tw::height(*j.PicAB));
    // Released, the bar no longer follows the cursor.
    j.PicAB_MouseMove(y0 + 5);
    EXPECT_EQ(tw::top(*j.PicAB), topo);
}

} // namespace

namespace {

// A double-click on a link's line opens its editor by name with the plan and the link; the plan
// is refreshed only when the editor says it changed the link.
TEST_F(GraficoPlanoTest, ADoubleClickOnALinksLineOpensItsEditor)
{
    const IdNo a = capitulo(1, QStringLiteral("A"), QDate(2024, 3, 4), 5);
    const IdNo b = capitulo(1, QStringLiteral("B"), QDate(2024, 3, 18), 5);
    const qint64 id = ligacao(a, b, QStringLiteral("CI"), QStringLiteral("0d"));
    const QString editor = QStringLiteral("frmPlanoCapitulosSucessoras");
    WindowRegistry::registerWindow(editor, QString(), WindowRegistry::Policy::New, [editor] { return new ChildWindow(editor); },
                                   WindowRegistry::Presentation::Modal);
    frmPlanoCapitulos &j = abre();
    ASSERT_EQ(j.ligacoes().conectores().size(), 1u);
    const QLine stub = j.ligacoes().conectores().front().segmentos[0];
    const QPoint perto((stub.x1() + stub.x2()) / 2, stub.y1() - 49), longe((stub.x1() + stub.x2()) / 2, stub.y1() - 50);
    scriptedHost().reset();
    j.PicBase_DblClick(longe);
    EXPECT_TRUE(scriptedHost().asked().isEmpty());
    for (const bool alterada : {false, true}) {
        scriptedHost().expectModal(
            [&](QWidget &w) {
                EXPECT_EQ(w.property("ID").toLongLong(), id);
                EXPECT_EQ(w.property("PlaneamentoID").toInt(), 0);
                orcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Sucessoras SET valor = ? WHERE ID = ?"),
                                  {alterada ? QStringLiteral("4d") : QStringLiteral("3d"), id});
                SucessorasAlteradas = alterada;
                return 0;
            },
            editor);
        j.PicBase_DblClick(perto);
        EXPECT_EQ(j.MSFG->TextMatrix(2, ColPrecedencias), alterada ? QStringLiteral("1[CI-4d]") : QStringLiteral("1[CI]"));
    }
    EXPECT_TRUE(scriptedHost().drained());
}

} // namespace

namespace {

// A double-click on the grid opens the current row's dialog of the view, modally, then the plan
// refreshes; the weekly tables and sub-task rows of the work plan open none.
TEST_F(GraficoPlanoTest, AGridDoubleClickOpensTheViewsDialogForTheRow)
{
    const IdNo c = capitulo(1, QStringLiteral("Paredes"), QDate(2024, 3, 4), 5);
    const IdNo s = subtarefa(c.id, QStringLiteral("Reboco"), QDate(2024, 3, 4), 2);
    for (const char *nome : {"frmPlanoCapitulosSubTarefas", "frmPlanoCapitulosEquipas"}) {
        const QString forma = QString::fromLatin1(nome);
        WindowRegistry::registerWindow(forma, QString(), WindowRegistry::Policy::New, [forma] { return new ChildWindow(forma); },
                                       WindowRegistry::Presentation::Modal);
    }
    frmPlanoCapitulos &j = abre();
    struct Caso
    {
        VistaPlano vista;
        QString linha; // the row's name in column 1, found in the grid
        const char *dialogo;
        qint64 tarefa;
        bool subTarefa;
    };
    const Caso casos[] = {
        {VistaPlano::Trabalhos, QStringLiteral("Paredes"), "frmPlanoCapitulosSubTarefas", c.id, false},
        {VistaPlano::Trabalhos, QStringLiteral("Reboco"), nullptr, 0, false},
        {VistaPlano::AtribuicaoRecursos, QStringLiteral("Reboco"), "frmPlanoCapitulosEquipas", s.id, true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.linha.toStdString() + " " + (caso.dialogo ? caso.dialogo : "none"));
        j.SetView(caso.vista);
        j.Actualizar();
        int r = 1;
        while (r < j.MSFG->Rows() && !j.MSFG->TextMatrix(r, ColTarefa).contains(caso.linha))
            ++r;
        ASSERT_LT(r, j.MSFG->Rows());
        j.MSFG->setRow(r);
        scriptedHost().reset();
        if (caso.dialogo)
            scriptedHost().expectModal(
                [&](QWidget &w) {
                    EXPECT_EQ(w.property("tarefaID").toLongLong(), caso.tarefa);
                    EXPECT_EQ(w.property("PlaneamentoID").toInt(), 0);
                    if (caso.vista != VistaPlano::Trabalhos) {
                        EXPECT_EQ(w.property("Tarefa_subtarefa").toBool(), caso.subTarefa);
                    }
                    return 0;
                },
                QString::fromLatin1(caso.dialogo));
        j.MSFG_DblClick();
        EXPECT_TRUE(scriptedHost().drained());
        EXPECT_EQ(scriptedHost().asked().size(), caso.dialogo ? 1 : 0);
    }
    // The weekly labour plan is a table: nothing opens.
    j.SetView(VistaPlano::PlanoMaoObra);
    scriptedHost().reset();
    j.MSFG->setRow(std::min(1, j.MSFG->Rows() - 1));
    j.MSFG_DblClick();
    EXPECT_TRUE(scriptedHost().asked().isEmpty());
    // The dialogs the other tests open are the real ones.
    registerPlanningWindows();
}

} // namespace
