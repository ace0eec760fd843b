/*
 * Fills the annual globals by running the management indicators one after another on one shared
 * Contexto, with the year to date as their period. A Resultado is formatted by texto, so a figure
 * without a value becomes "--" and the next ones are still computed. CalculaObrasAdjudicadas and
 * CalculaPropostasApresentadas also write the Num… globals themselves, but only when the register
 * could be read, so the assignments here must come after those calls.
 */
#include "indicators/management/IndicadoresAno.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/MesTexto.h"
#include "indicators/management/EstadoObra.h"
#include "indicators/management/IndicadoresGestao.h"

namespace FuncoesPublicas {

namespace {

// Formats the raw value, not the indicator's own display text, so the decimals can differ:
// CalculaVgn words its figure with 1, the annual one asks for 0.
QString texto(const Resultado &r, int casas, const QString &sufixo = {})
{
    return r.valor ? FormataNumero(*r.valor, casas) + sufixo : QStringLiteral("--");
}

} // namespace

void CalculaIndicadoresAno(Contexto &c)
{
    const QDate hoje = c.Hoje();
    const QDate y1(hoje.year(), 1, 1);
    IndAnoFaturacao = texto(CalculaFaturacao(c, y1, hoje), 0, SimboloMoeda);
    const Adjudicadas adj = CalculaObrasAdjudicadas(c, y1, hoje);
    IndAnoValorObrasAdjudicadas = texto(adj.resultado, 0, SimboloMoeda);
    // On failure the call above leaves this global untouched, so "--" has to replace the count of
    // an earlier run.
    NumObrasAdjudicadas = adj.resultado.valor ? QString::number(adj.numero) : QStringLiteral("--");
    const Propostas prop = CalculaPropostasApresentadas(c, y1, hoje, 1);
    NumPropostasApresentadas = texto(prop.resultado, 0);
    NumPropostasConvite = prop.resultado.valor ? QString::number(prop.convite) : QStringLiteral("--");
    IndAnoMelhoriaValiaTecnica = texto(CalculaMelhoriaValiaTecnica(c, y1, hoje), 1);
    IndAnoExclusoes = texto(CalculaExclusoes(c, y1, hoje), 0);
    IndAnoTempoReclamacoes = texto(CalculaTempoReclamacoes(c, hoje), 0, QStringLiteral(" d"));
    IndAnoHorasFormacao = texto(CalculaHorasFormacao(c, y1, hoje), 0, QStringLiteral(" h"));
    IndAnoClassificacaoQualidade = texto(CalculaClassificacaoQualidade(c, y1, hoje, QStringLiteral("todas")), 1);
    IndAnoClassificacaoSeguranca = texto(CalculaClassificacaoSeguranca(c, y1, hoje, QStringLiteral("todas")), 1);
    // Never the figure of an earlier computation: without this one, "--" and no month.
    const Carteira carteira = CalculaObrasCarteira(c, hoje, hoje);
    IndAnoValorObrasCarteira = texto(carteira.resultado, 0, SimboloMoeda);
    IndAnoMesObrasCarteira = carteira.resultado.valor ? TextoMes(carteira.mes) : QString();
    IndAnoVgn = texto(CalculaVgn(c, y1, hoje, QStringLiteral("todas"), QStringLiteral("todos")), 0, QStringLiteral(" %"));
    IndAnoComprasAtrasadas = CalculaEstadoObra(c, QStringLiteral("totaltodasasobras")).ComprasAtrasadas;
}

} // namespace FuncoesPublicas
