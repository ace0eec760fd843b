/*
 * Turns the labour register's days into hours and trips by site, and posts them to the month rows
 * of ObrasMensal. LeRegistos reads a pay period, HorasPorObra sums it, and Lanca clears the month,
 * finds or adds each site's row, settles its unit costs through a rule, writes the quantities and
 * has the cost worked out last. The reads, inserts and cost steps are also offered one by one to
 * callers that run their own transaction. Month rows are written with the first day of the month
 * but looked up by any day in it.
 */
#include "costcontrol/data/LancamentoMaoObra.h"

#include "common/FuncoesPublicasNumeros.h"
#include "costcontrol/data/CreditosObra.h"
#include "platform/db/RowReader.h"

#include <QMap>
#include <QSet>

namespace LancamentoMaoObra {

namespace {

// The parameters of a month lookup, in the order of its marks: the site's, then the first day of
// the month and of the next. The end is exclusive, so 17 March gives 1 March and 1 April, and a
// row dated anywhere in March matches.
db::Params lancamentoMes(const QString &obra, const QDate &mes)
{
    const QDate primeiro(mes.year(), mes.month(), 1);
    return {CreditosObra::ParametroObra(obra), db::Value(primeiro), db::Value(primeiro.addMonths(1))};
}

Precos lancamentoPrecos(double hora, double deslocacao, double alojamento)
{
    return {db::Value(hora), db::Value(deslocacao), db::Value(alojamento)};
}

double lancamentoFactor(const db::Value &v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

} // namespace

Periodo PeriodoDoMes(const QDate &mes)
{
    const QDate primeiro(mes.year(), mes.month(), 1);
    // For March 2024: 1 February plus 25 days is 26 February, and 1 March plus 24 is 25 March.
    // Every month has a 26th, so the start cannot spill over, and January starts in the December
    // before.
    return {primeiro.addMonths(-1).addDays(25), primeiro.addDays(24)};
}

std::vector<RegistoDia> LeRegistos(db::Database &pessoal, const QDate &mes)
{
    const Periodo p = PeriodoDoMes(mes);
    std::vector<RegistoDia> dias;
    // The upper bound is the day after the period's end, exclusive, so an entry of the 25th stored
    // with a time of day is still read. Labels made only of blanks pass this filter; HorasPorObra
    // drops them.
    db::RowReader r(pessoal,
                    QStringLiteral("SELECT obra, data, horas FROM Registos WHERE data >= ? AND data < ? AND obra IS NOT NULL "
                                   "AND obra <> ''"),
                    {db::Value(p.inicio), db::Value(p.fim.addDays(1))});
    while (r.next())
        dias.push_back({r.toText(0), r.toDay(1), r.toText(2)});
    return dias;
}

std::vector<Periodo> SemanasDoMes(const QDate &mes)
{
    const Periodo p = PeriodoDoMes(mes);
    std::vector<Periodo> semanas;
    for (QDate inicio = p.inicio;;) {
        // Days left to Saturday, 0 when the week starts on one; adding 7 keeps a Sunday (day 7)
        // from going negative: (6 - 7 + 7) % 7 = 6. For March 2024 the period starts on Monday 26
        // February, so the weeks end on 2, 9, 16 and 23 March; the next Saturday, the 30th, is
        // past the 25th and ends the loop.
        const QDate sabado = inicio.addDays((Qt::Saturday - inicio.dayOfWeek() + 7) % 7);
        if (sabado > p.fim)
            break;
        semanas.push_back({inicio, sabado});
        inicio = sabado.addDays(1);
    }
    return semanas;
}

QString CodigoDoRotulo(const QString &rotulo)
{
    // The dash itself is not checked: "ABC-123" gives "123", "ABC" stays whole, and "ABC-" gives
    // an empty code, which HorasPorObra skips.
    return (rotulo.size() > 3 ? rotulo.mid(4) : rotulo).trimmed();
}

std::vector<ObraMes> HorasPorObra(const std::vector<RegistoDia> &dias, const QDate &mes,
                                  const std::function<QString(const QString &)> &codigo)
{
    const Periodo p = PeriodoDoMes(mes);
    const std::vector<Periodo> semanas = SemanasDoMes(mes);
    struct Soma
    {
        double horas = 0;
        // The indexes of the weeks worked, as a set: several days, or several people, in one week
        // still make one trip.
        QSet<int> semanas;
    };
    QMap<QString, Soma> obras;
    for (const RegistoDia &d : dias) {
        if (d.rotulo.trimmed().isEmpty() || d.dia < p.inicio || d.dia > p.fim)
            continue;
        const QString obra = codigo(d.rotulo);
        if (obra.isEmpty())
            continue;
        Soma &s = obras[obra];
        // The site's entry exists by now, so a day with an absence code adds 0 hours but still
        // lists the site and can count a trip.
        s.horas += FuncoesPublicas::LeNumeroSimples(d.horas).value_or(0.0);
        for (int i = 0; i < int(semanas.size()); ++i)
            if (d.dia >= semanas[std::size_t(i)].inicio && d.dia <= semanas[std::size_t(i)].fim)
                s.semanas.insert(i);
    }
    std::vector<ObraMes> lista;
    for (auto i = obras.cbegin(); i != obras.cend(); ++i)
        lista.push_back({i.key(), i->horas, int(i->semanas.size())});
    return lista;
}

std::optional<Precos> PrecosDoMesAnterior(const std::optional<Precos> &anterior, const std::optional<Precos> &seZero)
{
    // The hourly price alone decides; the trip and lodging prices come along as they are, even
    // Null. An hourly price of 12 gives the month's own three, 0 gives seZero, and Null gives
    // nothing.
    if (!anterior || anterior->hora.isNull())
        return std::nullopt;
    if (anterior->hora.toDouble() != 0)
        return anterior;
    return seZero;
}

db::AheadRead LeituraPrecosDoMesAnterior(const QString &obra, const QDate &mes)
{
    const QDate primeiro(mes.year(), mes.month(), 1);
    // The column order is the member order of Precos, which the reader fills by position. Should
    // the month hold several rows of the site, the lowest ID is taken, as in LeituraLinhaDoMes, so
    // both settle on the same row.
    return {QStringLiteral("SELECT custosmopunitario, custosdeslpunitario, custosalojpunitario FROM ObrasMensal "
                           "WHERE %1 AND data >= ? AND data < ? ORDER BY ID LIMIT 1").arg(CreditosObra::ObraSql(QStringLiteral("obra"))),
            lancamentoMes(obra, primeiro.addMonths(-1))};
}

db::AheadRead LeituraLinhaDoMes(const QString &obra, const QDate &mes)
{
    return {QStringLiteral("SELECT ID FROM ObrasMensal WHERE %1 AND data >= ? AND data < ? ORDER BY ID LIMIT 1")
                .arg(CreditosObra::ObraSql(QStringLiteral("obra"))),
            lancamentoMes(obra, mes)};
}

std::optional<Precos> PrecosDoMesAnterior(db::Database &controlo, const QString &obra, const QDate &mes,
                                          const std::optional<Precos> &seZero)
{
    const db::AheadRead leitura = LeituraPrecosDoMesAnterior(obra, mes);
    db::RowReader r(controlo, leitura.sql, leitura.params);
    std::optional<Precos> anterior;
    if (r.next())
        anterior = Precos{r.value(0), r.value(1), r.value(2)};
    return PrecosDoMesAnterior(anterior, seZero);
}

std::optional<qint64> LinhaDoMes(db::Database &controlo, const QString &obra, const QDate &mes)
{
    const db::AheadRead leitura = LeituraLinhaDoMes(obra, mes);
    const db::Value id = controlo.scalar(leitura.sql, leitura.params);
    if (id.isNull())
        return std::nullopt;
    return id.toLong();
}

namespace {

// The fields a new month row is made with, and what each holds: every figure 0, both marks empty.
const std::pair<const char *, bool> lancamentoLinhaNova[] = {
    {"ppagamentosinicial", false}, {"ppagamentosatual", false}, {"valorauto", false},          {"valorautotm", false},
    {"trabalhoprevisto", false},   {"trabalhoexecutado", false}, {"classseguranca", false},    {"classambiente", false},
    {"custosmo", false},           {"custoseq", false},          {"CustosIndiretos", false},   {"custosmohoras", false},
    {"custosmopunitario", false},  {"custosdesln", false},       {"custosdeslpunitario", false}, {"custosalojn", false},
    {"custosalojpunitario", false}, {"comprasatrasadas", true}, {"naoconfseguranca", true}};

// The one insert of a new month row of the site, the fields given holding their values: its text
// the same whatever they are (but for a field it does not fill, added), so that the server
// prepares it once.
std::pair<QString, db::Params> lancamentoInsereLinha(const QString &obra, const QDate &mes,
                                                     const std::vector<std::pair<QString, db::Value>> &valores)
{
    // Fields and parameters grow side by side, and each step below must add to both or the values
    // shift to other columns.
    QStringList campos = {QStringLiteral("data"), QStringLiteral("obra")};
    db::Params params = {db::Value(QDate(mes.year(), mes.month(), 1)), obra};
    std::vector<bool> usados(valores.size(), false);
    for (const auto &[campo, texto] : lancamentoLinhaNova) {
        campos << QString::fromLatin1(campo);
        params.push_back(texto ? db::Value(QString()) : db::Value(qint64(0)));
        // Names are matched whatever their case, so "custosindiretos" replaces the 0 of
        // CustosIndiretos instead of naming the column a second time.
        for (std::size_t i = 0; i < valores.size(); ++i)
            if (valores[i].first.compare(QLatin1String(campo), Qt::CaseInsensitive) == 0) {
                params.back() = valores[i].second;
                usados[i] = true;
            }
    }
    for (std::size_t i = 0; i < valores.size(); ++i)
        if (!usados[i]) {
            campos << valores[i].first;
            params.push_back(valores[i].second);
        }
    // One mark is written already, so the rest are repeated one time fewer than there are fields:
    // with no extra field, 21 fields give 1 + 20 marks.
    return {QStringLiteral("INSERT INTO ObrasMensal (%1) VALUES (?%2)")
                .arg(campos.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(int(campos.size()) - 1)),
            params};
}

} // namespace

qint64 CriaLinhaDoMes(db::Database &controlo, const QString &obra, const QDate &mes)
{
    // Run at once, not deferred, because the new ID is asked for right after. No existing row is
    // looked for, so callers ask LinhaDoMes first. The fields must stay those of
    // lancamentoLinhaNova for both ways of adding a row to agree.
    controlo.execute(db::NewRecord{}, QStringLiteral("INSERT INTO ObrasMensal (data, obra, ppagamentosinicial, ppagamentosatual, valorauto, "
                                    "valorautotm, trabalhoprevisto, trabalhoexecutado, classseguranca, classambiente, custosmo, "
                                    "custoseq, CustosIndiretos, custosmohoras, custosmopunitario, custosdesln, "
                                    "custosdeslpunitario, custosalojn, custosalojpunitario, comprasatrasadas, naoconfseguranca) "
                                    "VALUES (?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', '')"),
                     {db::Value(QDate(mes.year(), mes.month(), 1)), obra});
    return controlo.lastInsertId();
}

QString InsercaoLinhaDoMes()
{
    // The site and date only reach the parameters, which are dropped here; they have no effect on
    // the text.
    return lancamentoInsereLinha({}, QDate(2000, 1, 1), {}).first;
}

void CriaLinhaDoMes(db::Database &controlo, const QString &obra, const QDate &mes,
                    const std::vector<std::pair<QString, db::Value>> &valores)
{
    const auto [sql, params] = lancamentoInsereLinha(obra, mes, valores);
    controlo.executeDeferred(db::NewRecord{}, sql, params);
}

const std::array<const char *, 6> &CamposCusto()
{
    // Each quantity sits at an even place with its price right after it; CustoMaoObra multiplies
    // by these places and RecalculaCusto selects in the same order.
    static const std::array<const char *, 6> campos = {"custosmohoras", "custosmopunitario", "custosdesln",
                                                       "custosdeslpunitario", "custosalojn", "custosalojpunitario"};
    return campos;
}

double CustoMaoObra(const FigurasCusto &figuras)
{
    double custo = 0;
    // 160 hours at 10, 4 trips at 100 and 1 lodging at 250 give 1600 + 400 + 250 = 2250. An empty
    // price drops its own term and leaves the others.
    for (std::size_t termo = 0; termo < 3; ++termo)
        custo += lancamentoFactor(figuras[2 * termo]) * lancamentoFactor(figuras[2 * termo + 1]);
    return custo;
}

void GravaCusto(db::Database &controlo, qint64 id, const FigurasCusto &figuras)
{
    controlo.executeDeferred(db::Replacement::upkeep("the month's labour cost follows its hours and prices"),
                             QStringLiteral("UPDATE ObrasMensal SET custosmo = ? WHERE ID = ?"), {CustoMaoObra(figuras), id});
}

void RecalculaCusto(db::Database &controlo, qint64 id)
{
    db::RowReader r(controlo,
                    QStringLiteral("SELECT custosmohoras, custosmopunitario, custosdesln, custosdeslpunitario, custosalojn, "
                                   "custosalojpunitario FROM ObrasMensal WHERE ID = ?"),
                    {id});
    if (!r.next())
        return;
    FigurasCusto figuras;
    for (std::size_t i = 0; i < figuras.size(); ++i)
        figuras[i] = r.value(int(i));
    GravaCusto(controlo, id, figuras);
}

void Lanca(db::Database &controlo, const QDate &mes, const std::vector<ObraMes> &obras, const RegraPrecos &regra)
{
    const QDate primeiro(mes.year(), mes.month(), 1);
    // Covers the clearing and all the sites together: an error before the commit must not leave
    // the month cleared or half posted.
    db::Transaction t(controlo);
    // A site whose hours went elsewhere keeps no labour cost of this month.
    controlo.execute(db::Replacement::batch("the month's labour is posted to the sites again"), QStringLiteral("UPDATE ObrasMensal SET custosmohoras = 0, custosdesln = 0, custosalojn = 0, custosmo = 0 "
                                    "WHERE data >= ? AND data < ?"),
                     {db::Value(primeiro), db::Value(primeiro.addMonths(1))});
    for (const ObraMes &o : obras) {
        std::optional<qint64> id = LinhaDoMes(controlo, o.obra, primeiro);
        const bool criada = !id;
        if (!id)
            id = CriaLinhaDoMes(controlo, o.obra, primeiro);
        // The clearing above left the unit costs alone, so a row that was there before still
        // brings its own prices to the rule.
        Precos daLinha;
        {
            db::RowReader r(controlo,
                            QStringLiteral("SELECT custosmopunitario, custosdeslpunitario, custosalojpunitario FROM ObrasMensal "
                                           "WHERE ID = ?"),
                            {*id});
            if (r.next())
                daLinha = {r.value(0), r.value(1), r.value(2)};
        }
        // The rule reads through the same database, inside the transaction. When it answers
        // nothing, the stored prices stay.
        if (const std::optional<Precos> precos = regra(controlo, o.obra, primeiro, daLinha, criada))
            controlo.execute(db::Replacement::batch("the month's labour is posted to the sites again"), QStringLiteral("UPDATE ObrasMensal SET custosmopunitario = ?, custosdeslpunitario = ?, "
                                            "custosalojpunitario = ? WHERE ID = ?"),
                             {precos->hora, precos->deslocacao, precos->alojamento, *id});
        controlo.execute(db::Replacement::batch("the month's labour is posted to the sites again"), QStringLiteral("UPDATE ObrasMensal SET custosmohoras = ?, custosdesln = ?, custosalojn = 1 WHERE ID = ?"),
                         {o.horas, o.deslocacoes, *id});
        // Comes after both updates, since it reads prices and quantities back from the row.
        RecalculaCusto(controlo, *id);
    }
    t.commit();
}

void Lanca(db::Database &controlo, const QDate &mes, const std::vector<ObraMes> &obras, const CustosUnitarios &padrao)
{
    const Precos padroes = lancamentoPrecos(padrao.hora, padrao.deslocacao, padrao.alojamento);
    // The rule holds padroes by reference, which is enough because it is only called before this
    // call returns.
    Lanca(controlo, mes, obras,
          [&padroes](db::Database &base, const QString &obra, const QDate &m, const Precos &daLinha, bool criada) {
              Precos p = daLinha;
              if (criada)
                  p = PrecosDoMesAnterior(base, obra, m, padroes).value_or(daLinha);
              if (p.hora.isNull())
                  p.hora = padroes.hora;
              if (p.deslocacao.isNull())
                  p.deslocacao = padroes.deslocacao;
              if (p.alojamento.isNull())
                  p.alojamento = padroes.alojamento;
              return std::optional<Precos>(p);
          });
}

} // namespace LancamentoMaoObra
