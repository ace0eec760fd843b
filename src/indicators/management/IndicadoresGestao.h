#pragma once

// The management indicators of the quality system, each over a period of whole days: money
// (invoicing, industrial cost), tenders (awards, technical merit, exclusions, proposals, the
// works in portfolio), sites (weekly-plan PPC, objectives, planning success, quality and safety
// classes) and the rest (training hours, negotiation gain, plan and purchase delays, complaint
// response time). Each answers a Resultado (a value or none, with its display text); a missing
// file, table or field gives no value and its message in the context. obra "todas" means every work and utilizador "todos" every user, compared
// ignoring case. Nothing here writes to a file.

#include "indicators/management/ContextoIndicadores.h"

#include <QDate>
#include <QString>

#include <optional>

namespace FuncoesPublicas {

// ---- money ----

// The firm's invoicing of the months dated inicio..fim (both included), shown positive, 0 decimals.
Resultado CalculaFaturacao(Contexto &c, const QDate &inicio, const QDate &fim);
// The firm's industrial cost (percent of invoicing) of the month of fim, lagged two months when
// fim is recent; 1 decimal.
Resultado CalculaCustoIndustrial(Contexto &c, const QDate &fim);

// The industrial cost of one work from its start to the end of the month of fim (lagged as
// above): labour, equipment, supplier documents and indirect costs as a percentage of its net
// invoicing; 1 decimal. The labour and equipment totals come back with it.
struct CustoObra
{
    Resultado resultado;
    double maoObra = 0;
    double equipamentos = 0;
};
CustoObra CalculaCustoIndustrialObra(Contexto &c, const QDate &fim, const QString &obra);

// ---- tenders and portfolio ----

// The value of the tenders awarded after inicio up to fim, 0 decimals; how many, beside it.
struct Adjudicadas
{
    Resultado resultado;
    int numero = 0;
};
Adjudicadas CalculaObrasAdjudicadas(Contexto &c, const QDate &inicio, const QDate &fim);
// The mean of result ranking minus analysis ranking of the proposals dated inicio..fim (both
// included) with a technical-merit criterion; 1 decimal; no value without one.
Resultado CalculaMelhoriaValiaTecnica(Contexto &c, const QDate &inicio, const QDate &fim);
// How many proposals dated after inicio up to fim were excluded.
Resultado CalculaExclusoes(Contexto &c, const QDate &inicio, const QDate &fim);

// The proposals dated after inicio up to fim: modo 1 how many carry a value, modo 2 their value
// (0 decimals); any other modo gives no value. The counts of both come back with it.
struct Propostas
{
    Resultado resultado;
    int apresentadas = 0; // with a value
    int convite = 0;      // by invitation, with a value or not
};
Propostas CalculaPropostasApresentadas(Contexto &c, const QDate &inicio, const QDate &fim, int modo);

// The works in portfolio at the month of fim (cut to three months after inicio): the value still
// to be executed of the running works plus the awarded works of the latest month at or before it
// that has any; mes is the month the figure refers to. No value when the outside program's folder
// cannot be read.
struct Carteira
{
    Resultado resultado;
    QDate mes; // first day
};
Carteira CalculaObrasCarteira(Contexto &c, const QDate &inicio, const QDate &fim);

// ---- sites ----

Resultado CalculaPpcMedio(Contexto &c, const QDate &inicio, const QDate &fim, const QString &obra);
Resultado CalculaSucessoPlaneamento(Contexto &c, const QDate &inicio, const QDate &fim, const QString &obra);
Resultado CalculaObjetivos(Contexto &c, const QDate &inicio, const QDate &fim, const QString &obra);
Resultado CalculaObjetivosCompras(Contexto &c, const QDate &inicio, const QDate &fim, const QString &obra);
Resultado CalculaObjetivosBamTm(Contexto &c, const QDate &inicio, const QDate &fim, const QString &obra);
Resultado CalculaClassificacaoQualidade(Contexto &c, const QDate &inicio, const QDate &fim, const QString &obra);
Resultado CalculaClassificacaoSeguranca(Contexto &c, const QDate &inicio, const QDate &fim, const QString &obra);

// ---- training, negotiation gain, delays, complaints ----

// Quality and safety training hours of the firm's months in the period; 0 decimals, 0 for none.
Resultado CalculaHorasFormacao(Contexto &c, const QDate &inicio, const QDate &fim);
// Awarded value as a percentage of budgeted value of the orders of the period; 1 decimal.
Resultado CalculaVgn(Contexto &c, const QDate &inicio, const QDate &fim, const QString &obra, const QString &utilizador);
// Mean delay to the works plan of the delay snapshots of the period, in days; 1 decimal.
Resultado CalculaAtrasoPlano(Contexto &c, const QDate &inicio, const QDate &fim, const QString &obra);
// Delayed consultations and purchases of the latest snapshot of the period; 0 decimals.
Resultado CalculaAtrasoCompras(Contexto &c, const QDate &inicio, const QDate &fim, const QString &obra);
// The age-weighted mean age, at fim, of the complaints still open made up to the end of fim's
// month; 0 decimals.
Resultado CalculaTempoReclamacoes(Contexto &c, const QDate &fim);

} // namespace FuncoesPublicas
