/*
 * Supplies the measurement reports with the rows of a comparison map. Fonte returns a callable
 * that loads the map afresh each time it runs and passes the rows one by one to the receiver it is
 * given. Regista ties that maker to the map reference type and takes DbOrcamento when a source is
 * requested, not when it is registered.
 */
#include "purchasing/maps/FonteAutosMapa.h"

#include "common/Globais.h"
#include "purchasing/maps/ModeloMapaComparativo.h"

namespace FonteAutosMapa {

TabelaAutos::ReportLineSource Fonte(db::Database orcamento, qint64 mapa)
{
    // Both arguments are captured by value, so the source can run after Fonte has returned.
    return [orcamento, mapa](const std::function<void(const TabelaAutos::LinhaFonte &)> &linha) mutable {
        ModeloMapaComparativo modelo;
        modelo.Carrega(orcamento, mapa);
        const QString nome = orcamento.scalar(QStringLiteral("SELECT MapaComparativo FROM MapasComparativos WHERE ID = ?"),
                                              {db::Value(mapa)})
                                 .toText();
        // One counter numbers headings and rows: the headings take 1 and 2, the first map row 3.
        qint64 ordem = 0;
        auto cabecalho = [&](const QString &texto) {
            TabelaAutos::LinhaFonte l;
            l.ordem = db::Value(++ordem);
            l.descricao = texto;
            l.capitulo = db::Value(true);
            l.bold = db::Value(true);
            linha(l);
        };
        cabecalho(QStringLiteral("Fornecimento: ") + nome.toUpper());
        cabecalho(QStringLiteral("Fornecedor: ") + modelo.empresaadjudicadanome().toUpper());
        // A negative index means no award, and the rows then go without a price. With a divisor of
        // 200, a price of 5 goes out as 1000.
        const int adjudicada = modelo.propostaAdjudicada();
        for (const ModeloMapaComparativo::Linha &m : modelo.linhas()) {
            TabelaAutos::LinhaFonte l;
            l.ordem = db::Value(++ordem);
            l.art = m.artigoCompra;
            l.descricao = m.descricaoCompra;
            l.unidade = m.unidadeCompra;
            // A missing quantity goes out as null, which keeps it distinct from 0.
            l.quantidade = m.quantidadeCompra ? db::Value(*m.quantidadeCompra) : db::Value();
            // Proposals are priced in the display currency; the reports keep escudos.
            if (adjudicada >= 0 && size_t(adjudicada) < m.propostas.size() && m.propostas[size_t(adjudicada)].preco)
                l.preco = db::Value(*m.propostas[size_t(adjudicada)].preco * DivisorMoeda);
            l.capitulo = db::Value(m.capitulo);
            l.bold = db::Value(m.capitulo);
            linha(l);
        }
    };
}

void Regista()
{
    TabelaAutos::RegistaFonte(TabelaAutos::TipoReferencia::Mapa,
                              [](qint64 referencia) { return Fonte(DbOrcamento, referencia); });
}

} // namespace FonteAutosMapa
