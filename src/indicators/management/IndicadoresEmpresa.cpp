// Money, tenders and portfolio, training, negotiation gain, delays and complaints.

#include "indicators/management/IndicadoresGestao.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "costcontrol/data/ChaveDocumento.h"
#include "costcontrol/data/CreditosObra.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "indicators/data/MesesFirma.h"
#include "platform/db/Recordset.h"
#include "quality/data/Reclamacoes.h"
#include "tenders/data/ObrasAdjudicadas.h"
#include "tenders/data/RegistoOrcamentos.h"

#include <QDir>
#include <QFileInfo>

namespace FuncoesPublicas {

namespace {

// Text that LeNumeroTexto cannot read counts as 0, so a bad cell adds nothing to a sum instead of
// failing the whole indicator.
double numero(const db::Value &v)
{
    if (v.isNumeric())
        return v.toDouble();
    return LeNumeroTexto(v.toText()).value_or(0);
}

// Months are compared by their first day: 17 May and 30 May 2024 both become 1 May 2024.
QDate primeiroDia(const QDate &d)
{
    return QDate(d.year(), d.month(), 1);
}

} // namespace

// ---- money ----

Resultado CalculaFaturacao(Contexto &c, const QDate &inicio, const QDate &fim)
{
    // The period is tested here and not in the SQL because the stored date has to go through LeDia
    // first; a row whose date it cannot read is left out.
    db::Database *base = c.Controlo();
    if (!c.Tem(base, QStringLiteral("FaturacaoMensal"), {"Data", "FaturacaoMensal"}))
        return Resultado::Nenhum();
    db::Recordset rs = base->openRecordset(QStringLiteral("SELECT Data, FaturacaoMensal FROM FaturacaoMensal ORDER BY ID"));
    double soma = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const db::Value v = rs.value(1);
        const auto dia = LeDia(rs.value(0));
        if (!v.isNull() && dia && *dia >= inicio && *dia <= fim)
            soma += numero(v);
    }
    // The sum is turned round because the table's amounts count with the opposite sign: rows of
    // -1000 and -500 give 1500. A period without rows still has a value, zero, and not none.
    return Resultado::Numero(-soma, 0);
}

Resultado CalculaCustoIndustrial(Contexto &c, const QDate &fim)
{
    db::Database *base = c.Controlo();
    if (!c.Tem(base, QStringLiteral("FaturacaoMensal"), {"Data", "custosmensal"}))
        return Resultado::Nenhum();
    // Only the one month left after the lag is read, and a row belongs to it only when its date is
    // exactly the first of that month. Several rows of the month are added together.
    const QDate mes = primeiroDia(DesviaDoisMeses(fim, c.Hoje()));
    db::Recordset rs = base->openRecordset(QStringLiteral("SELECT Data, custosmensal FROM FaturacaoMensal ORDER BY ID"));
    double soma = 0;
    for (; !rs.eof(); rs.moveNext())
        if (!rs.value(1).isNull() && LeDia(rs.value(0)) == mes)
            soma += numero(rs.value(1));
    return Resultado::Numero(soma, 1);
}

// Gathers four costs in k (indirect, labour, equipment, suppliers) and divides them by the net
// invoicing n. Each source has its own cut-off day: fim for labour and equipment, dc for client
// movements, df for supplier lines. On an early return the result has no value and both totals
// stay 0.
CustoObra CalculaCustoIndustrialObra(Contexto &c, const QDate &fimPedido, const QString &obra)
{
    CustoObra r;
    db::Database *base = c.Controlo();
    if (!c.Tem(base, QStringLiteral("Obras"), {"obra", "CustosIndiretos"})
        || !c.Tem(base, QStringLiteral("ObrasMensal"), {"obra", "data", "custosmo", "custoseq"})
        || !c.Tem(base, QStringLiteral("ListaFornecimentos"), {"obra", "nfornecimento", "fornecedor", "valorsemiva", "data"})
        || !c.Tem(base, QStringLiteral("Faturas"), {"nfatura", "fornecedor", "anulada", "data"})) {
        r.resultado = Resultado::Nenhum();
        return r;
    }
    const QDate desviado = DesviaDoisMeses(fimPedido, c.Hoje());
    // Last day of the lagged month, found through the first of the next one so that month lengths
    // need no table: 10 April 2024 gives 1 April, 1 May, then 30 April.
    const QDate fim = primeiroDia(desviado).addMonths(1).addDays(-1);
    // The deferrals, in days, move the cut-off for client and supplier documents away from the
    // month's end, while labour and equipment keep fim itself.
    const QDate dc = fim.addDays(c.DiferimentoClientes);
    const QDate df = fim.addDays(c.DiferimentoFornecedores);

    // A work without its row has no indirect-cost rate to apply: no figure rather than a wrong one.
    db::Recordset ob = base->openRecordset(QStringLiteral("SELECT CustosIndiretos FROM Obras WHERE %1 ORDER BY ID").arg(CreditosObra::ObraSql(QStringLiteral("obra"))),
                                           {CreditosObra::ParametroObra(obra)});
    if (ob.eof()) {
        r.resultado = Resultado::Nenhum();
        return r;
    }
    // A work that has its row but no readable rate goes on with 0 percent indirect costs; only a
    // missing row stops the calculation.
    const double ci = NumeroGuardado(ob.value(0)).value_or(0);

    const MovimentosClientes *movimentos = c.Movimentos();
    if (!movimentos) {
        r.resultado = Resultado::Nenhum();
        return r;
    }
    // No movements for this work is a null pointer, not an error: n becomes 0, and the final
    // division has to allow for it.
    const MovimentosObra *creditos = MovimentosDaObra(*movimentos, obra);
    const double n = creditos ? creditos->AteDia(dc) : 0;
    // Indirect costs are a rate on the invoicing: 5 percent of 200000 gives 10000.
    double k = ci * n / 100;

    db::Recordset mes = base->openRecordset(
        QStringLiteral("SELECT data, custosmo, custoseq FROM ObrasMensal WHERE %1 AND (custosmo <> 0 OR custoseq <> 0)").arg(CreditosObra::ObraSql(QStringLiteral("obra"))),
        {CreditosObra::ParametroObra(obra)});
    for (; !mes.eof(); mes.moveNext()) {
        const auto dia = LeDia(mes.value(0));
        // There is no lower limit, as the costs run from the start of the work; rows without a
        // readable date are left out.
        if (!dia || *dia > fim)
            continue;
        r.maoObra += numero(mes.value(1));
        r.equipamentos += numero(mes.value(2));
    }
    k += r.maoObra + r.equipamentos;

    // Each supply line is tied to its document by number, supplier and, when the line names one,
    // document type; a line with an empty type matches any type. The three-argument arg fills the
    // markers by number, so %3 may stand before %2 in the text. The ORDER BY affects the result,
    // because the loop below stops at a date.
    db::Recordset forn = base->openRecordset(
        QStringLiteral("SELECT l.valorsemiva, l.data FROM ListaFornecimentos l INNER JOIN Faturas f "
                       "ON l.nfornecimento = f.nfatura AND l.fornecedor = f.fornecedor "
                       "AND (COALESCE(l.tipodocumento, '') = '' OR l.tipodocumento = f.tipo) AND %1 "
                       "WHERE %3 AND %2 ORDER BY f.data, l.ID")
            .arg(EsquemaControloCustos::LinhaNoAnoDoDocumento(QStringLiteral("l"), QStringLiteral("f")),
                 DocumentoEmVigorSql(QStringLiteral("f")), CreditosObra::ObraSql(QStringLiteral("l.obra"))),
        {CreditosObra::ParametroObra(obra)});
    for (; !forn.eof(); forn.moveNext()) {
        const auto dia = LeDia(forn.value(1));
        // The first line dated after df ends the reading, so a change of the query's order changes
        // which lines are summed. A line without a readable date does not stop the loop and is
        // added.
        if (dia && *dia > df)
            break;
        k += numero(forn.value(0));
    }
    // With n 200000, indirect costs 10000, labour 60000, equipment 20000 and suppliers 70000, k is
    // 160000 and the result 80.0. Without invoicing the figure is 0, which avoids dividing by
    // zero.
    r.resultado = Resultado::Numero(n != 0 ? k * 100 / n : 0.0, 1);
    return r;
}

// ---- tenders and portfolio ----

namespace {

using RegistoOrcamentos::Campo;

// Loads in one go the fields that the four tender indicators need, over the whole register; each
// caller then filters by its own date field. nullopt means the table or a field is missing, which
// callers must keep apart from an empty list. The field names checked and the Campo list read have
// to be kept in step.
std::optional<std::vector<RegistoOrcamentos::Registo>> propostas(Contexto &c)
{
    db::Database *base = c.Orcamentos();
    if (!c.Tem(base, QStringLiteral("orcam"), {"dataproposta", "valorproposta", "tipoconcurso", "resultado_adjudicada",
                                               "resultado_dataadjudicacao", "resultado_excluida",
                                               "analise_classificacaofinal", "resultado_classificacao", "criteriovt"}))
        return std::nullopt;
    return RegistoOrcamentos::Todos(*base, {Campo::dataproposta, Campo::valorproposta, Campo::tipoconcurso, Campo::resultado_adjudicada,
                                      Campo::resultado_dataadjudicacao, Campo::resultado_excluida,
                                      Campo::analise_classificacaofinal, Campo::resultado_classificacao, Campo::criteriovt});
}

// The start day is outside and the end day inside: for 1 to 31 January, the 1st fails while the
// 2nd and the 31st pass. A proposal without a date never passes.
bool depoisAte(const std::optional<QDate> &d, const QDate &inicio, const QDate &fim)
{
    return d && *d > inicio && *d <= fim;
}

} // namespace

// Selects by award date, not proposal date. Besides its return value it writes the global
// NumObrasAdjudicadas, but not when the register is missing, where the global keeps its earlier
// text.
Adjudicadas CalculaObrasAdjudicadas(Contexto &c, const QDate &inicio, const QDate &fim)
{
    Adjudicadas r;
    const auto todasPropostas = propostas(c);
    if (!todasPropostas) {
        r.resultado = Resultado::Nenhum();
        return r;
    }
    double soma = 0;
    for (const auto &p : *todasPropostas) {
        // Code 0 is the one that marks a tender as awarded; any other code is skipped.
        if (p.codigo(Campo::resultado_adjudicada) != 0)
            continue;
        if (!depoisAte(RegistoOrcamentos::LeData(p[Campo::resultado_dataadjudicacao]), inicio, fim))
            continue;
        ++r.numero;
        // An award without a readable value still counts in numero and adds 0 to the sum.
        soma += p.numero(Campo::valorproposta).value_or(0);
    }
    NumObrasAdjudicadas = QString::number(r.numero);
    r.resultado = Resultado::Numero(soma, 0);
    return r;
}

// Averages the difference between two rankings over the proposals that have both. Unlike the other
// tender indicators, it includes proposals dated on the start day.
Resultado CalculaMelhoriaValiaTecnica(Contexto &c, const QDate &inicio, const QDate &fim)
{
    const auto todasPropostas = propostas(c);
    if (!todasPropostas)
        return Resultado::Nenhum();
    int n = 0;
    double a = 0, rr = 0;
    for (const auto &p : *todasPropostas) {
        const auto dia = RegistoOrcamentos::LeData(p[Campo::dataproposta]);
        if (!dia || *dia < inicio || *dia > fim)
            continue;
        if (p.texto(Campo::analise_classificacaofinal).isEmpty() || p.texto(Campo::resultado_classificacao).isEmpty()
            || p.texto(Campo::criteriovt).isEmpty())
            continue;
        const auto fa = p.numero(Campo::analise_classificacaofinal);
        const auto fr = p.numero(Campo::resultado_classificacao);
        // A ranking can be filled in and still not be a number; both must be readable before
        // either is added, or the two sums would cover different proposals.
        if (!fa || !fr)
            continue;
        ++n;
        a += *fa;
        rr += *fr;
    }
    if (n == 0)
        return Resultado::Nenhum();
    // Analysis rankings 3 and 5 with result rankings 2 and 4 give (6 - 8) / 2 = -1.0, so a
    // negative figure means a smaller ranking number in the result than in the analysis.
    return Resultado::Numero((rr - a) / n, 1);
}

Resultado CalculaExclusoes(Contexto &c, const QDate &inicio, const QDate &fim)
{
    const auto todasPropostas = propostas(c);
    if (!todasPropostas)
        return Resultado::Nenhum();
    int n = 0;
    for (const auto &p : *todasPropostas)
        if (p.codigo(Campo::resultado_excluida) == 0 && depoisAte(RegistoOrcamentos::LeData(p[Campo::dataproposta]), inicio, fim))
            ++n;
    // Built directly and not through Resultado::Numero, so the text is the plain integer. No
    // exclusions is the value 0, not a missing one.
    return Resultado{double(n), QString::number(n)};
}

// One pass yields both counts and the sum; modo only chooses which of them goes into resultado.
// The two Num… globals are written for every modo, so a call made just for the value also changes
// them.
Propostas CalculaPropostasApresentadas(Contexto &c, const QDate &inicio, const QDate &fim, int modo)
{
    Propostas r;
    const auto todasPropostas = propostas(c);
    if (!todasPropostas) {
        r.resultado = Resultado::Nenhum();
        return r;
    }
    double soma = 0;
    for (const auto &p : *todasPropostas) {
        if (!depoisAte(RegistoOrcamentos::LeData(p[Campo::dataproposta]), inicio, fim))
            continue;
        const auto tipo = p.codigo(Campo::tipoconcurso);
        // Counted before the value is looked at, so an invitation without a value is in convite
        // but not in apresentadas.
        if (tipo == 1 || tipo == 2)
            ++r.convite;
        // Blank or only spaces means no value was presented. Text that is there but is not a
        // number counts as presented and adds 0 to the sum.
        if (p.texto(Campo::valorproposta).trimmed().isEmpty())
            continue;
        ++r.apresentadas;
        soma += p.numero(Campo::valorproposta).value_or(0);
    }
    NumPropostasApresentadas = QString::number(r.apresentadas);
    NumPropostasConvite = QString::number(r.convite);
    if (modo == 1)
        r.resultado = Resultado{double(r.apresentadas), QString::number(r.apresentadas)};
    else if (modo == 2)
        r.resultado = Resultado::Numero(soma, 0);
    return r;
}

// Settles first on a reference month, then adds up what remains to be executed in the works
// running in that month, and adds the month's awards. The order matters: the search for awards may
// move mes back, and the works and their invoicing are then judged at that earlier month.
Carteira CalculaObrasCarteira(Contexto &c, const QDate &inicio, const QDate &fimPedido)
{
    Carteira r;
    // With inicio 1 January 2024 the limit is 31 March 2024, so a fim of 15 May is cut to 31
    // March. When both dates are the same day, as in the annual figures, nothing is cut.
    const QDate limite = inicio.addMonths(3).addDays(-1);
    const QDate fim = fimPedido > limite ? limite : fimPedido;
    // Checked before anything is opened, so that the missing file is reported by name in the
    // context.
    if (c.PastaEmpresa().isEmpty() || !QFileInfo::exists(QDir(c.PastaEmpresa()).filePath(QStringLiteral("stk01.dbf")))) {
        c.RegistaFicheiroEmFalta(QStringLiteral("stk01.dbf"));
        r.resultado = Resultado::Nenhum();
        return r;
    }
    db::Database *adj = c.ObrasAdjudicadas();
    db::Database *base = c.Controlo();
    if (!c.Tem(adj, QStringLiteral("obrasadj"), {"data", "valoradj"})
        || !c.Tem(base, QStringLiteral("Obras"), {"obra", "datainicio", "prazo", "prazoprorrogacao", "Estado",
                                                  "valoradjudicacao", "valortrabalhosamais"})) {
        r.resultado = Resultado::Nenhum();
        return r;
    }
    const MovimentosClientes *movimentos = c.Movimentos();
    if (!movimentos) {
        r.resultado = Resultado::Nenhum();
        return r;
    }

    // The latest month at or before fim's whose awarded works add up to more than 0; the search
    // stops at the register's earliest month, and with none above 0 the month stays fim's.
    QDate mes = primeiroDia(fim);
    double a = 0;
    const std::map<QDate, double> somas = ObrasAdjudicadas(*adj).SomasPorMes();
    // upper_bound gives the first month after mes, and the decrement at the top of the loop then
    // lands on mes itself or the nearest earlier one. With sums for January, March and June and
    // mes in April, March is tried first, then January.
    for (auto it = somas.upper_bound(mes); it != somas.begin();) {
        --it;
        if (it->second > 0) {
            mes = it->first;
            a = it->second;
            break;
        }
    }
    // Taken after the search, as mes may have moved; invoicing is counted up to this day.
    const QDate fimMes = mes.addMonths(1).addDays(-1);

    double v = 0, f = 0;
    db::Recordset ob = base->openRecordset(QStringLiteral(
        "SELECT obra, datainicio, prazo, prazoprorrogacao, Estado, valoradjudicacao, valortrabalhosamais FROM Obras ORDER BY ID"));
    for (; !ob.eof(); ob.moveNext()) {
        const auto inicioObra = LeDia(ob.value(1));
        if (!inicioObra)
            continue;
        // The term and its extension are added as days, with any fraction of the total dropped: a
        // start on 10 January 2024 with 90 + 30 days ends on 9 May 2024.
        const QDate fimPrevisto = inicioObra->addDays(qint64(numero(ob.value(2)) + numero(ob.value(3))));
        const bool comecou = primeiroDia(*inicioObra) <= mes;
        // A work past its expected end still counts while Estado is set; otherwise its end must
        // fall in the reference month or later. Both tests go by month, so the day within it plays
        // no part.
        const bool corre = ob.value(4).toBool() || primeiroDia(fimPrevisto) >= mes;
        if (!comecou || !corre)
            continue;
        v += numero(ob.value(5)) + numero(ob.value(6));
        // A work without client movements takes nothing off, so its full value counts as still to
        // be executed.
        if (const MovimentosObra *creditos = MovimentosDaObra(*movimentos, ob.value(0).toText()))
            f += creditos->AteDia(fimMes);
    }
    // Works worth 1000000 with 400000 invoiced and 250000 of awards give 850000.
    const double valor = v - f + a;
    r.mes = mes;
    r.resultado = Resultado::Numero(valor, 0);
    return r;
}

// ---- training, negotiation gain, delays, complaints ----

Resultado CalculaHorasFormacao(Contexto &c, const QDate &inicio, const QDate &fim)
{
    std::vector<MesesFirma::Mes> meses;
    // A load that throws is reported as a missing file and becomes no value, so the exception does
    // not reach the caller.
    try {
        meses = MesesFirma::Carrega(c.PastaControlo(), MesesFirma::Janela::Outros, c.Hoje());
    } catch (const std::exception &) {
        c.RegistaFicheiroEmFalta(QStringLiteral("carvelo.outros"));
        return Resultado::Nenhum();
    }
    double soma = 0;
    const Periodo periodo{inicio, fim};
    for (const auto &m : meses) {
        if (!m.id || !MesNoPeriodo(m.mes, periodo))
            continue;
        const auto q = NumeroGuardado(m.campo(QStringLiteral("formacaoqualidade")));
        const auto s = NumeroGuardado(m.campo(QStringLiteral("formacaoseguranca")));
        // Both cells must be readable: a month with 12 quality hours and an empty safety cell adds
        // nothing, not 12.
        if (q && s)
            soma += *q + *s;
    }
    return Resultado::Numero(soma, 0);
}

// Compares the sums, not the mean of each order's percentage, so large orders weigh more: budgets
// of 100 and 900 awarded at 90 and 855 give 94.5, where the plain mean would be 92.5.
Resultado CalculaVgn(Contexto &c, const QDate &inicio, const QDate &fim, const QString &obra, const QString &utilizador)
{
    db::Database *base = c.Controlo();
    if (!c.Tem(base, QStringLiteral("Encomendas"), {"obra", "Fornecedor", "NEncomenda", "data", "ne9"})
        || !c.Tem(base, QStringLiteral("Fornecimentos"), {"obra", "fornecedor", "nencomenda", "valororcamento", "valoradjudicacao"}))
        return Resultado::Nenhum();
    // The always-true condition lets each filter be appended with AND. The parameters must be
    // pushed in the same order as their conditions.
    QString sql = QStringLiteral("SELECT obra, Fornecedor, NEncomenda, data FROM Encomendas WHERE 1 = 1");
    db::Params params;
    if (!TodasAsObras(obra)) {
        sql += QStringLiteral(" AND ") + CreditosObra::ObraSql(QStringLiteral("obra"));
        params.push_back(CreditosObra::ParametroObra(obra));
    }
    if (!TodosOsUtilizadores(utilizador)) {
        sql += QStringLiteral(" AND ne9 = ?");
        params.push_back(utilizador);
    }
    db::Recordset enc = base->openRecordset(sql + QStringLiteral(" ORDER BY ID"), params);
    const Periodo periodo{inicio, fim};
    double a = 0, o = 0;
    for (; !enc.eof(); enc.moveNext()) {
        if (!MesNoPeriodo(LeDia(enc.value(3)).value_or(QDate()), periodo))
            continue;
        // One query for each order in the period. Only the supply with the lowest ID is taken, so
        // further rows of the same order do not count.
        db::Recordset f = base->openRecordset(
            QStringLiteral("SELECT valororcamento, valoradjudicacao FROM Fornecimentos "
                           "WHERE %1 AND fornecedor = ? AND nencomenda = ? ORDER BY ID LIMIT 1")
                .arg(CreditosObra::ObraSql(QStringLiteral("obra"))),
            {CreditosObra::ParametroObra(enc.value(0).toText()), enc.value(1), enc.value(2)});
        if (f.eof() || f.value(1).isNull())
            continue;
        const double orc = numero(f.value(0)), adj = numero(f.value(1));
        // An amount of 0 on either side leaves out the whole pair; adding just one side would
        // distort the ratio.
        if (orc != 0 && adj != 0) {
            a += adj;
            o += orc;
        }
    }
    if (o == 0)
        return Resultado::Nenhum();
    return Resultado::Numero(100 * a / o, 1);
}

namespace {

// The figures are optional so that a cell without a number stays apart from a measured 0.
struct Instantaneo
{
    QDate dia;
    std::optional<double> atual, base, compras;
};

// Reads one work's snapshots in ID order, leaving out those without a readable date. nullopt means
// that the table or a field is missing.
std::optional<std::vector<Instantaneo>> instantaneos(Contexto &c, const QString &obra)
{
    db::Database *base = c.Controlo();
    if (!c.Tem(base, QStringLiteral("registosatrasos"), {"obra", "data", "desvioaoplanoatual", "desvioaoplanobase", "atrasoconsultascompras"}))
        return std::nullopt;
    db::Recordset rs = base->openRecordset(
        QStringLiteral("SELECT data, desvioaoplanoatual, desvioaoplanobase, atrasoconsultascompras FROM registosatrasos "
                       "WHERE %1 ORDER BY ID")
            .arg(CreditosObra::ObraSql(QStringLiteral("obra"))),
        {TodasAsObras(obra) ? QStringLiteral("totaltodasasobras") : CreditosObra::ParametroObra(obra)});
    std::vector<Instantaneo> v;
    for (; !rs.eof(); rs.moveNext()) {
        const auto dia = LeDia(rs.value(0));
        if (!dia)
            continue;
        v.push_back({*dia, NumeroGuardado(rs.value(1)), NumeroGuardado(rs.value(2)), NumeroGuardado(rs.value(3))});
    }
    return v;
}

} // namespace

// Each snapshot's delay is the sum of its two deviations, and the result is their mean: 4 + 6 and
// 2 + 0 give (10 + 2) / 2 = 6.0. A stored 0 is a measure and counts in n.
Resultado CalculaAtrasoPlano(Contexto &c, const QDate &inicio, const QDate &fim, const QString &obra)
{
    const auto v = instantaneos(c, obra);
    if (!v)
        return Resultado::Nenhum();
    const Periodo periodo{inicio, fim};
    double soma = 0;
    int n = 0;
    for (const auto &i : *v) {
        // Both deviations make the delay: a snapshot with only one of them is not a measure.
        if (!MesNoPeriodo(i.dia, periodo) || !i.atual || !i.base)
            continue;
        soma += *i.atual + *i.base;
        ++n;
    }
    if (n == 0)
        return Resultado::Nenhum();
    return Resultado::Numero(soma / n, 1);
}

Resultado CalculaAtrasoCompras(Contexto &c, const QDate &inicio, const QDate &fim, const QString &obra)
{
    auto v = instantaneos(c, obra);
    if (!v)
        return Resultado::Nenhum();
    // Newest first, so the first usable snapshot below is the latest. The sort is stable, so among
    // snapshots of the same day the one with the lowest ID comes first.
    std::stable_sort(v->begin(), v->end(), [](const Instantaneo &a, const Instantaneo &b) { return a.dia > b.dia; });
    const Periodo periodo{inicio, fim};
    // A snapshot without a purchases figure is passed over for an older one, as long as that one
    // is still in the period.
    for (const auto &i : *v)
        if (MesNoPeriodo(i.dia, periodo) && i.compras)
            return Resultado::Numero(*i.compras, 0);
    return Resultado::Nenhum();
}

Resultado CalculaTempoReclamacoes(Contexto &c, const QDate &fim)
{
    db::Database *base = c.Reclamacoes();
    if (!base)
        return Resultado::Nenhum();
    // fim serves twice: it chooses the month up to which complaints are taken and is the day their
    // ages are measured at.
    const auto media = Reclamacoes::MediaPonderada(Reclamacoes::AteMes(*base, fim), fim);
    if (!media)
        return Resultado::Nenhum();
    return Resultado::Numero(*media, 0);
}

} // namespace FuncoesPublicas
