#include "planning/weeklyplan/GraficosPpc.h"

#include "common/RegraCodigoObra.h"
#include "planning/weeklyplan/RegrasSemana.h"
#include "platform/db/Recordset.h"

#include <QHash>

#include <algorithm>

namespace planosemanal {

namespace {

std::optional<double> graficoValor(const db::Value &v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
}

// The field's quoted name when the table has it, else NULL: older files lack the later fields.
QString graficoCampo(db::Database &base, const QString &tabela, const char *campo)
{
    const QString f = base.findField(tabela, QLatin1String(campo));
    return f.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('"') + f + QLatin1Char('"');
}

} // namespace

namespace {

// The read of the plan lines of PlanoSemanaB that condicao (with its values) selects; none when
// the file lacks the table. The sites' lines come in no set order: what is read of them, a week's
// PPC, counts a week's lines whatever their order, and sorting every line of hundreds of sites
// took a server as long as finding them.
std::optional<db::AheadRead> graficoLeituraPlano(db::Database &base, bool porObra, const QString &condicao, const db::Params &valores)
{
    const QString tabela = base.findTable(QStringLiteral("PlanoSemanaB"));
    if (tabela.isEmpty())
        return std::nullopt;
    return db::AheadRead{QStringLiteral("SELECT Data, a1, a2, a3, a4, a5, %1 AS resultado, %2 FROM \"%3\"%4%5")
                             .arg(graficoCampo(base, tabela, "PPC"), porObra ? QStringLiteral("Obra") : QStringLiteral("NULL"), tabela, condicao,
                                  porObra ? QString() : QStringLiteral(" ORDER BY Ordem, ID")),
                         valores};
}

// The plan lines of PlanoSemanaB that condicao (with its values) selects, each handed with its
// week and, when porObra asks (a budget's table has no site), its site's code as stored; one
// site's (or a budget's) in the order of the plan's lines.
template <class Guarda>
void graficoLinhasPlano(db::Database &base, bool porObra, const QString &condicao, const db::Params &valores, Guarda guarda)
{
    const std::optional<db::AheadRead> leitura = graficoLeituraPlano(base, porObra, condicao, valores);
    if (!leitura)
        return;
    db::Recordset rs = base.openRecordset(leitura->sql, leitura->params);
    // A week's key is read once: every line of a week, of every site, stores the same text.
    QHash<QString, QDate> semanas;
    for (; !rs.eof(); rs.moveNext()) {
        const QString chave = rs.value(0).toText();
        auto lida = semanas.constFind(chave);
        if (lida == semanas.cend())
            lida = semanas.insert(chave, semanaDaChave(chave));
        const QDate semana = *lida;
        if (!semana.isValid())
            continue;
        CalculoPpc::LinhaPpc l;
        for (int d = 0; d < 5; ++d)
            l.dias[std::size_t(d)] = rs.value(d + 1).toBool();
        const db::Value r = rs.value(6);
        if (!r.isNull())
            l.resultado = r.toText();
        guarda(rs.value(7).toText(), semana, std::move(l));
    }
}

} // namespace

LinhasPorSemana linhasPlanoPorSemana(db::Database &base, const std::optional<QString> &obra)
{
    LinhasPorSemana semanas;
    const QString condicao = obra ? QStringLiteral(" WHERE ") + RegraCodigoObra::Sql(QStringLiteral("Obra")) : QString();
    const db::Params valores = obra ? db::Params{RegraCodigoObra::Parametro(*obra)} : db::Params{};
    graficoLinhasPlano(base, false, condicao, valores, [&](const QString &, const QDate &semana, CalculoPpc::LinhaPpc l) {
        semanas[semana].push_back(std::move(l));
    });
    return semanas;
}

namespace {

QString graficoCondicaoObras(const db::Database &base, const QStringList &obras)
{
    const QString tabela = QLatin1Char('"') + base.findTable(QStringLiteral("PlanoSemanaB")) + QLatin1Char('"');
    return QStringLiteral(" WHERE ") + RegraCodigoObra::SqlEmTabela(base, tabela, QStringLiteral("Obra"), int(obras.size()));
}

} // namespace

std::optional<db::AheadRead> leituraPlanoPorObra(db::Database &base, const QStringList &obras)
{
    return graficoLeituraPlano(base, true, graficoCondicaoObras(base, obras), RegraCodigoObra::Parametros(obras));
}

std::map<QString, LinhasPorSemana> linhasPlanoPorObra(db::Database &base, const QStringList &obras)
{
    std::map<QString, LinhasPorSemana> porObra;
    // Each site's code as stored is turned into its key once, not at each of its lines.
    QHash<QString, LinhasPorSemana *> porCodigo;
    graficoLinhasPlano(base, true, graficoCondicaoObras(base, obras), RegraCodigoObra::Parametros(obras),
                       [&](const QString &obra, const QDate &semana, CalculoPpc::LinhaPpc l) {
                           auto daObra = porCodigo.constFind(obra);
                           if (daObra == porCodigo.cend())
                               daObra = porCodigo.insert(obra, &porObra[RegraCodigoObra::Chave(obra)]);
                           (**daObra)[semana].push_back(std::move(l));
                       });
    return porObra;
}

HistoricoPpc historicoPpc(const std::map<QDate, std::vector<CalculoPpc::LinhaPpc>> &linhas, const QDate &hoje)
{
    HistoricoPpc h;
    // From the most recent week back.
    std::vector<PontoSemana> recentes;
    double soma = 0;
    std::size_t ultimaValida = 0;
    for (QDate s = segundaFeiraPlaneamento(hoje).addDays(-7);; s = s.addDays(-7)) {
        const auto semana = linhas.find(s);
        if (semana == linhas.end() || semana->second.empty())
            break;
        PontoSemana p;
        p.semana = s;
        p.valor = CalculoPpc::ppcSemanaHistorico(semana->second);
        recentes.push_back(p);
        if (p.valor) {
            soma += *p.valor;
            ++h.semanas;
            ultimaValida = recentes.size();
        }
    }
    if (!recentes.empty())
        h.ppcMaisAntiga = recentes.back().valor;
    // Weeks older than the oldest with a PPC are not charted.
    recentes.resize(ultimaValida);
    h.pontos.assign(recentes.rbegin(), recentes.rend());
    std::vector<std::optional<double>> serie;
    for (const PontoSemana &p : h.pontos)
        serie.push_back(p.valor);
    const std::vector<std::optional<double>> medias = CalculoPpc::mediaCorrida(serie);
    for (std::size_t i = 0; i < h.pontos.size(); ++i)
        h.pontos[i].media = medias[i];
    if (h.semanas > 0)
        h.media = soma / h.semanas;
    return h;
}

std::vector<RegistoAtraso> leRegistosAtrasos(db::Database &base, const QString &obra)
{
    std::vector<RegistoAtraso> registos;
    const QString tabela = base.findTable(QStringLiteral("registosatrasos"));
    if (tabela.isEmpty())
        return registos;
    db::Recordset rs = base.openRecordset(
        QStringLiteral("SELECT Data, %1, %2, %3 FROM \"%4\" WHERE %5 ORDER BY ID")
            .arg(graficoCampo(base, tabela, "desvioaoplanoatual"), graficoCampo(base, tabela, "desvioaoplanobase"),
                 graficoCampo(base, tabela, "atrasoconsultascompras"), tabela)
            .arg(RegraCodigoObra::Sql(QStringLiteral("Obra"))),
        {RegraCodigoObra::Parametro(obra)});
    for (; !rs.eof(); rs.moveNext()) {
        const QDate semana = semanaDaChave(rs.value(0).toText().trimmed());
        if (!semana.isValid())
            continue;
        registos.push_back({semana, graficoValor(rs.value(1)), graficoValor(rs.value(2)), graficoValor(rs.value(3))});
    }
    return registos;
}

std::vector<std::pair<QDate, std::vector<const RegistoAtraso *>>> semanasRegistadas(const std::vector<RegistoAtraso> &registos)
{
    std::vector<std::pair<QDate, std::vector<const RegistoAtraso *>>> semanas;
    if (registos.empty())
        return semanas;
    QDate esperada = registos.front().semana;
    std::size_t i = 0;
    while (i < registos.size()) {
        std::vector<const RegistoAtraso *> desta;
        while (i < registos.size() && registos[i].semana <= esperada)
            desta.push_back(&registos[i++]);
        semanas.emplace_back(esperada, std::move(desta));
        esperada = esperada.addDays(7);
    }
    return semanas;
}

DesviosObra desviosObra(const std::vector<RegistoAtraso> &registos)
{
    DesviosObra d;
    double atual = 0, base = 0, maximo = 0;
    for (const auto &[semana, linhas] : semanasRegistadas(registos)) {
        for (const RegistoAtraso *r : linhas) {
            atual = r->desvioAtual.value_or(atual);
            base = r->desvioBase.value_or(base);
        }
        d.atual.push_back({semana, atual, std::nullopt});
        d.base.push_back({semana, base, std::nullopt});
        maximo = std::max({maximo, atual, base});
    }
    d.maximoEixo = maximo + 5;
    return d;
}

GraficosAtrasos graficosAtrasos(const std::vector<RegistoAtraso> &registos,
                                const std::map<QDate, std::vector<CalculoPpc::LinhaPpc>> &linhas)
{
    GraficosAtrasos g;
    const auto semanas = semanasRegistadas(registos);
    std::optional<double> desvio, compras;
    double maiorDesvio = 0, menorDesvio = 0, maiorCompras = 0;
    for (const auto &[semana, desta] : semanas) {
        for (const RegistoAtraso *r : desta) {
            // Either deviation alone gives no total; neither repeats the week before's.
            if (r->desvioAtual || r->desvioBase)
                desvio = r->desvioAtual && r->desvioBase ? std::optional<double>(*r->desvioAtual + *r->desvioBase) : std::nullopt;
            if (r->atrasoCompras)
                compras = r->atrasoCompras;
        }
        g.desvio.push_back({semana, desvio, std::nullopt});
        g.compras.push_back({semana, compras, std::nullopt});
        if (desvio) {
            maiorDesvio = std::max(maiorDesvio, *desvio);
            menorDesvio = std::min(menorDesvio, *desvio);
        }
        if (compras)
            maiorCompras = std::max(maiorCompras, *compras);
    }
    if (semanas.empty())
        return g;
    if (maiorDesvio < 60 && menorDesvio >= 0)
        g.eixoDesvio = EixoFixo{0, 60, 6};
    if (maiorCompras < 10)
        g.eixoCompras = EixoFixo{0, 10, 5};

    // The PPC of each charted week and of the week after the last, which counts in the mean only.
    double soma = 0;
    std::vector<std::optional<double>> serie;
    for (std::size_t i = 0; i <= semanas.size(); ++i) {
        const QDate semana = i < semanas.size() ? semanas[i].first : semanas.back().first.addDays(7);
        const auto desta = linhas.find(semana);
        const std::optional<double> ppc = desta == linhas.end() ? std::nullopt : CalculoPpc::ppcSemanaHistorico(desta->second);
        if (ppc) {
            soma += *ppc;
            ++g.semanasPpc;
        }
        if (i < semanas.size()) {
            g.ppc.push_back({semana, ppc, std::nullopt});
            serie.push_back(ppc);
        }
    }
    const std::vector<std::optional<double>> medias = CalculoPpc::mediaCorrida(serie);
    for (std::size_t i = 0; i < g.ppc.size(); ++i)
        g.ppc[i].media = medias[i];
    if (g.semanasPpc > 0)
        g.mediaPpc = soma / g.semanasPpc;
    return g;
}

} // namespace planosemanal
