/*
 * Prices a proposal's rows in one ordered pass and hands them out in two forms: a map of prices by
 * ID, and full lines for the measurement reports. Both go through propostaPercorre, so they agree
 * on price and order. Regista links the second form to the reports, which reach it by reference
 * number through Fonte.
 */
#include "extraworks/LinhasProposta.h"

#include "budget/engine/MotorPrecos.h"
#include "common/Globais.h"
#include "platform/db/RowReader.h"

namespace LinhasProposta {

namespace {

// Walks the proposal's lines with their unit costs: the engine reads the compositions once.
template <typename Linha>
void propostaPercorre(db::Database &orcamento, qint64 proposta, Linha linha)
{
    MotorPrecos motor(orcamento, TabelasOrcamento::Conjunto::TrabalhosMais, MotorPrecos::Leitura::Completa);
    db::RowReader rs(orcamento,
                     QStringLiteral("SELECT ID, PrecoDirecto, Margem, Ordem, Art, Descricao, Unidade, Quantidade, "
                                    "Capitulo, Bold FROM TMArtigos WHERE TMID = ? ORDER BY Ordem, ID"),
                     {proposta});
    while (rs.next()) {
        // A cost of 0 counts as no price: the margin is not applied and the flag is false. That
        // flag lets Percorre leave the price unset where PrecosVenda stores 0.
        const double custo = motor.CustoArtigo(rs.toLong(0), rs.value(1));
        linha(rs, custo != 0 ? MotorPrecos::PrecoVenda(custo, rs.toDouble(2)) : 0.0, custo != 0);
    }
}

} // namespace

std::unordered_map<qint64, double> PrecosVenda(db::Database orcamento, qint64 proposta)
{
    std::unordered_map<qint64, double> precos;
    propostaPercorre(orcamento, proposta,
                     [&](const db::RowReader &rs, double preco, bool) { precos.emplace(rs.toLong(0), preco); });
    return precos;
}

void Percorre(db::Database orcamento, qint64 proposta, const std::function<void(const TabelaAutos::LinhaFonte &)> &linha)
{
    propostaPercorre(orcamento, proposta, [&](const db::RowReader &rs, double preco, bool comPreco) {
        TabelaAutos::LinhaFonte l;
        // The price the list shows, back in escudos, as every stored amount.
        if (comPreco)
            l.preco = preco * DivisorMoeda;
        l.ordem = rs.value(3);
        l.art = rs.value(4);
        l.descricao = rs.value(5);
        l.unidade = rs.value(6);
        l.quantidade = rs.value(7);
        l.capitulo = rs.value(8);
        l.bold = rs.value(9);
        linha(l);
    });
}

TabelaAutos::ReportLineSource Fonte(db::Database orcamento, qint64 referencia)
{
    // Undoes the offset that keeps proposals apart from other references: 1007 gives proposal 7.
    const qint64 proposta = referencia - TabelaAutos::UltimaReferenciaMapa;
    // The database handle is captured by value, so the source can be run after this function has
    // returned.
    return [orcamento, proposta](const std::function<void(const TabelaAutos::LinhaFonte &)> &linha) mutable {
        Percorre(orcamento, proposta, linha);
    };
}

void Regista()
{
    // DbOrcamento is read when a report asks for the source, not at registration, so the budget
    // current at that moment is used.
    TabelaAutos::RegistaFonte(TabelaAutos::TipoReferencia::Proposta,
                              [](qint64 referencia) { return Fonte(DbOrcamento, referencia); });
}

} // namespace LinhasProposta
