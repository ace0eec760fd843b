/*
 * Works out what activities and articles cost from resource prices and quantities, and turns costs
 * into sale prices, line totals and margins. An activity costs its own resources plus its linked
 * activities times their quantities; an article adds up its activities, its resources and a direct
 * price. With Leitura::Completa the constructor reads the tables at once, otherwise each activity
 * or article is read when first asked for. Both ways fill the same maps, and a cost once computed
 * is returned from them, so later changes in the database do not reach it.
 */
#include "budget/MotorPrecos.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "platform/db/RowReader.h"

#include <algorithm>

namespace TabelasOrcamento {

// Medicoes and Grupos keep their name in both modes; another table gets the prefix, so Recursos
// becomes RORecursos.
QString Nome(const QString &tabela, bool reorcamentacao)
{
    if (!reorcamentacao || tabela.compare(QLatin1String("Medicoes"), Qt::CaseInsensitive) == 0
        || tabela.compare(QLatin1String("Grupos"), Qt::CaseInsensitive) == 0)
        return tabela;
    return QStringLiteral("RO") + tabela;
}

QString Nome(const QString &tabela)
{
    return Nome(tabela, ModoReorcamentacao);
}

} // namespace TabelasOrcamento

// The mode is fixed here for the object's life. The SQL texts stop before WHERE and ORDER BY, so
// that the full read and the reads by id can each add their own ending.
MotorPrecos::MotorPrecos(db::Database orcamento, bool reorcamentacao, Leitura leitura)
    : m_db(std::move(orcamento)), m_reorcamentacao(reorcamentacao), m_leitura(leitura)
{
    auto tabela = [&](const char *nome) {
        return m_db.quotedTable(TabelasOrcamento::Nome(QLatin1String(nome), m_reorcamentacao));
    };
    const QString recursos = tabela("Recursos");
    // A row whose resource is gone (or has no price) counts as 0, as a missing sum did.
    m_sqlProprio = QStringLiteral("SELECT T.Actividade, T.QuantidadeRecurso, R.PrecoUnitario FROM %1 T "
                                  "LEFT JOIN %2 R ON R.ID = T.Recurso")
                       .arg(tabela("ActvRecursos"), recursos);
    m_sqlLigacoes = QStringLiteral("SELECT T.Actividade1, T.Actividade2, T.QuantidadeActividade FROM %1 T")
                        .arg(tabela("ActvActv"));
    m_sqlArtgActividades = QStringLiteral("SELECT T.Artigo, T.Actividade, T.QuantidadeActividade FROM %1 T")
                               .arg(tabela("ArtgActividades"));
    m_sqlArtgRecursos = QStringLiteral("SELECT T.Artigo, T.QuantidadeRecurso, R.PrecoUnitario FROM %1 T "
                                       "LEFT JOIN %2 R ON R.ID = T.Recurso")
                            .arg(tabela("ArtgRecursos"), recursos);
    if (m_leitura == Leitura::Completa)
        LeTudo();
}

// The order matters: own costs and links must be complete before the first article is priced,
// because CustoActividade stores its result for good. Sorting by ID adds each activity's and
// article's rows in the same order as the reads by id, which keeps the floating-point sums alike.
void MotorPrecos::LeTudo()
{
    const QString ordem = QStringLiteral(" ORDER BY T.ID");
    {
        db::RowReader rs(m_db, m_sqlProprio + ordem);
        while (rs.next())
            DadosActividade(rs.toLong(0)).proprio += rs.toDouble(1) * rs.toDouble(2);
    }
    {
        db::RowReader rs(m_db, m_sqlLigacoes + ordem);
        while (rs.next())
            DadosActividade(rs.toLong(0)).ligacoes.emplace_back(rs.toLong(1), rs.toDouble(2));
    }
    // Every activity now holds all it has; one met later has nothing.
    for (auto &[id, a] : m_actividades)
        a.proprioLido = a.ligacoesLidas = true;
    m_actividadesLidas = true;
    {
        db::RowReader rs(m_db, m_sqlArtgActividades + ordem);
        while (rs.next()) {
            const double custo = CustoActividade(rs.toLong(1));
            m_artigos[rs.toLong(0)].actividades += rs.toDouble(2) * custo;
        }
    }
    {
        db::RowReader rs(m_db, m_sqlArtgRecursos + ordem);
        while (rs.next())
            m_artigos[rs.toLong(0)].recursos += rs.toDouble(1) * rs.toDouble(2);
    }
}

// Creates the entry on first use. Once the full read is over, a new id has no rows, so it is
// marked as read and costs 0.
MotorPrecos::Actividade &MotorPrecos::DadosActividade(qint64 id)
{
    auto [it, nova] = m_actividades.try_emplace(id);
    if (nova && m_actividadesLidas)
        it->second.proprioLido = it->second.ligacoesLidas = true;
    return it->second;
}

void MotorPrecos::LeProprio(qint64 id, Actividade &a)
{
    if (a.proprioLido)
        return;
    // The flag keeps a second call from adding the same rows to the sum again.
    a.proprioLido = true;
    if (m_leitura == Leitura::Completa)
        return;
    db::RowReader rs(m_db, m_sqlProprio + QStringLiteral(" WHERE T.Actividade = ? ORDER BY T.ID"), {id});
    while (rs.next())
        a.proprio += rs.toDouble(1) * rs.toDouble(2);
}

void MotorPrecos::LeLigacoes(qint64 id, Actividade &a)
{
    if (a.ligacoesLidas)
        return;
    a.ligacoesLidas = true;
    if (m_leitura == Leitura::Completa)
        return;
    db::RowReader rs(m_db, m_sqlLigacoes + QStringLiteral(" WHERE T.Actividade1 = ? ORDER BY T.ID"), {id});
    while (rs.next())
        a.ligacoes.emplace_back(rs.toLong(1), rs.toDouble(2));
}

double MotorPrecos::CustoProprioActividade(qint64 actividade)
{
    Actividade &a = DadosActividade(actividade);
    LeProprio(actividade, a);
    return a.proprio;
}

// Activity 1 with own cost 10 and a link to 2 units of activity 2, whose own cost is 5, costs 10 +
// 2 × 5 = 20. In estado, 1 marks an activity on the current path and 2 one whose cost is final.
double MotorPrecos::CustoActividade(qint64 actividade)
{
    {
        const Actividade &a = DadosActividade(actividade);
        if (a.estado == 2)
            return a.custo;
    }
    // Depth first without recursion, so that no nesting depth can exhaust the stack. Each frame
    // adds its links' terms in ID order; a child being priced higher up the path is a loop.
    struct Quadro
    {
        qint64 id;
        Actividade *dados; // elements of an unordered_map keep their address
        // Index of the next link to take. It moves on before a child is entered, so the frame
        // resumes at the following link.
        std::size_t proxima = 0;
        double soma = 0;
        // Quantity of the child being priced above this frame, applied when that child is popped.
        double quantidadePendente = 0;
    };
    std::vector<Quadro> pilha;
    auto entra = [&](qint64 id) {
        Actividade &a = DadosActividade(id);
        LeProprio(id, a);
        LeLigacoes(id, a);
        a.estado = 1;
        pilha.push_back({id, &a, 0, a.proprio, 0});
    };
    entra(actividade);
    while (!pilha.empty()) {
        Quadro &q = pilha.back();
        if (q.proxima < q.dados->ligacoes.size()) {
            const auto [filho, quantidade] = q.dados->ligacoes[q.proxima++];
            const Actividade &f = DadosActividade(filho);
            if (f.estado == 2) {
                q.soma += quantidade * f.custo;
            } else if (f.estado == 1) {
                // The link that closes a loop adds nothing to the sum, which is what lets the walk
                // end. The loop is the path from the repeated activity to the top: with 3, 7, 5 on
                // the stack and 5 linking to 7, it is 7, 5.
                std::vector<qint64> ciclo;
                auto inicio = std::find_if(pilha.begin(), pilha.end(), [&](const Quadro &x) { return x.id == filho; });
                for (auto it = inicio; it != pilha.end(); ++it)
                    ciclo.push_back(it->id);
                RegistaCiclo(std::move(ciclo));
            } else {
                q.quantidadePendente = quantidade;
                entra(filho); // q may dangle from here on
            }
            continue;
        }
        // With no links left the sum is final; it is stored, then passed to the parent times the
        // pending quantity.
        q.dados->custo = q.soma;
        q.dados->estado = 2;
        const double custo = q.soma;
        pilha.pop_back();
        if (!pilha.empty())
            pilha.back().soma += pilha.back().quantidadePendente * custo;
    }
    return DadosActividade(actividade).custo;
}

void MotorPrecos::RegistaCiclo(std::vector<qint64> ciclo)
{
    // Kept from its smallest activity on, so that one loop entered at different points is one.
    std::rotate(ciclo.begin(), std::min_element(ciclo.begin(), ciclo.end()), ciclo.end());
    // The first activity is repeated at the end to close the loop, so 7, 5 is kept as 5, 7, 5.
    ciclo.push_back(ciclo.front());
    if (std::find(m_ciclos.begin(), m_ciclos.end(), ciclo) == m_ciclos.end())
        m_ciclos.push_back(std::move(ciclo));
}

double MotorPrecos::CustoComposicaoArtigo(qint64 artigo)
{
    // After a full read an article not in the map has no composition, so it costs 0 without a
    // query.
    if (m_leitura == Leitura::Completa) {
        const auto it = m_artigos.find(artigo);
        return it == m_artigos.end() ? 0 : it->second.actividades + it->second.recursos;
    }
    if (const auto it = m_artigos.find(artigo); it != m_artigos.end())
        return it->second.actividades + it->second.recursos;
    // Filled locally and stored only after both reads, so a query that throws leaves no
    // half-summed article in the map. An article without rows is stored too, as 0.
    Composicao c;
    {
        db::RowReader rs(m_db, m_sqlArtgActividades + QStringLiteral(" WHERE T.Artigo = ? ORDER BY T.ID"), {artigo});
        while (rs.next()) {
            const double custo = CustoActividade(rs.toLong(1));
            c.actividades += rs.toDouble(2) * custo;
        }
    }
    {
        db::RowReader rs(m_db, m_sqlArtgRecursos + QStringLiteral(" WHERE T.Artigo = ? ORDER BY T.ID"), {artigo});
        while (rs.next())
            c.recursos += rs.toDouble(1) * rs.toDouble(2);
    }
    m_artigos.emplace(artigo, c);
    return c.actividades + c.recursos;
}

double MotorPrecos::CustoArtigo(qint64 artigo, const db::Value &precoDirecto)
{
    // The direct price is added to the composition and does not replace it.
    return precoDirecto.toDouble() + CustoComposicaoArtigo(artigo);
}

// The margin is a factor, not a percentage: cost 100 at margin 1.25 with divisor 1 sells at 125. A
// zero divisor gives 0 instead of a division by zero.
double MotorPrecos::PrecoVenda(double custo, double margem)
{
    if (custo == 0 || DivisorMoeda == 0)
        return 0;
    return FuncoesPublicas::ArredondaCasas(custo * margem / DivisorMoeda, DecimaisMoeda);
}

double MotorPrecos::TotalLinha(double quantidade, double precoVenda)
{
    // With two decimals, 3.7 units at 1.33 make 4.921, rounded to 4.92.
    return FuncoesPublicas::ArredondaCasas(quantidade * precoVenda, DecimaisMoeda);
}

// Here pvenda is the whole line's total: 100 for 10 units costing 8 each, with divisor 1, gives
// 100 / 80 = 1.25. A zero quantity or cost has no margin that could reach a total, so the answer
// is none. Rounding to three decimals means the total worked out again from the margin can differ
// slightly from the one given.
std::optional<double> MotorPrecos::MargemParaTotal(double pvenda, double quantidade, double custo)
{
    const double base = quantidade * custo / (DivisorMoeda == 0 ? 1 : DivisorMoeda);
    if (base == 0)
        return std::nullopt;
    return FuncoesPublicas::ArredondaCasas(pvenda / base, 3);
}
