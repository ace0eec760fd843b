#include "budget/engine/MotorPrecos.h"

#include "platform/db/RowReader.h"

#include <unordered_set>

std::unordered_map<qint64, double> MotorPrecos::QuantidadesActividades()
{
    std::unordered_map<qint64, double> quantidades;
    if (m_sqlArtgActividades.isEmpty())
        return quantidades;
    // Each activity's own use by the articles, in the order first met.
    std::vector<qint64> usadas;
    {
        QString sql = QStringLiteral("SELECT T.Actividade, T.QuantidadeActividade * A.Quantidade FROM %1 T "
                                     "INNER JOIN %2 A ON A.ID = T.Artigo")
                          .arg(NomeTabela("ArtgActividades"), NomeTabela("Artigos"));
        db::Params parametros;
        if (m_proposta) {
            sql += QStringLiteral(" WHERE A.TMID = ?");
            parametros.push_back(*m_proposta);
        }
        db::RowReader rs(m_db, sql + QStringLiteral(" ORDER BY T.ID"), parametros);
        while (rs.next()) {
            const auto [it, nova] = quantidades.try_emplace(rs.toLong(0), 0.0);
            if (nova)
                usadas.push_back(it->first);
            it->second += rs.toDouble(1);
        }
    }
    // The links left out of loops are chosen first, so that what remains has no loop; then every
    // activity passes its quantity down once all that holds it has passed its own, which adds
    // each path's product exactly once.
    for (qint64 a : usadas)
        ProcuraCiclos(a);
    std::vector<qint64> ordem; // parents after their children (post-order)
    std::unordered_set<qint64> vistas;
    struct Quadro
    {
        qint64 id;
        std::size_t proxima = 0;
    };
    std::vector<Quadro> pilha;
    for (qint64 raiz : usadas) {
        if (!vistas.insert(raiz).second)
            continue;
        pilha.push_back({raiz});
        while (!pilha.empty()) {
            Quadro &q = pilha.back();
            const std::vector<Ligacao> &ligacoes = DadosActividade(q.id).ligacoes;
            if (q.proxima < ligacoes.size()) {
                const Ligacao &l = ligacoes[q.proxima++];
                if (!l.ignorada && vistas.insert(l.filho).second)
                    pilha.push_back({l.filho}); // q may dangle from here on
                continue;
            }
            ordem.push_back(q.id);
            pilha.pop_back();
        }
    }
    for (auto it = ordem.rbegin(); it != ordem.rend(); ++it) {
        const double q = quantidades[*it];
        if (q == 0)
            continue;
        for (const Ligacao &l : DadosActividade(*it).ligacoes)
            if (!l.ignorada)
                quantidades[l.filho] += q * l.quantidade;
    }
    return quantidades;
}
