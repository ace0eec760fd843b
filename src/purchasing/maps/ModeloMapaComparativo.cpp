/*
 * Reads one comparison map from the database into an ordered list of rows, each with a price slot
 * for every proposal, and sums the columns. Carrega runs the steps in a fixed order: proposals
 * first, because a proposal's position there is its index in every row; then articles, the
 * additional lines placed among them, the prices of both, and the totals last. RecarregaLinha
 * sends one record through the same readers after an edit. Rows hold the figures as shown, where
 * no value means nothing to show, beside the stored values and record ids, where Null and 0 stay
 * apart.
 */
#include "purchasing/maps/ModeloMapaComparativo.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "platform/db/RowReader.h"
#include "purchasing/maps/ColunasMapa.h"

#include <QHash>
#include <QPair>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <unordered_map>

namespace {

using Linha = ModeloMapaComparativo::Linha;

// A stored number as a row shows it: nothing for Null and for 0.
std::optional<double> modeloNaoZero(const db::RowReader &rs, int i)
{
    // Null and 0 come out alike here, so a caller that must tell "not stored" from "stored as 0"
    // asks rs.isNull itself, as LeCompraArtigo does.
    if (rs.isNull(i))
        return std::nullopt;
    const double v = rs.toDouble(i);
    return v == 0 ? std::nullopt : std::optional<double>(v);
}

// A unit price, rounded as prices are.
std::optional<double> modeloArredondado(double v, int casas)
{
    // Zero is tested after rounding, so a price too small for the decimals shown leaves the field
    // without a value instead of showing 0.
    const double r = FuncoesPublicas::ArredondaCasas(v, casas);
    return r == 0 ? std::nullopt : std::optional<double>(r);
}

// An amount (quantity x price), rounded as every amount is shown.
std::optional<double> modeloMontante(double v, int casas)
{
    const double r = FuncoesPublicas::ArredondaMontante(v, casas);
    // A product that overflowed to infinity, or is not a number, is dropped like a zero and so
    // never reaches the totals.
    return r == 0 || !std::isfinite(r) ? std::nullopt : std::optional<double>(r + 0.0);
}

// The text fields a row shows; " " is how the map stores nothing.
QString modeloTexto(const db::RowReader &rs, int i)
{
    // Only exactly one space stands for nothing; any other text, two spaces included, is kept as
    // it is.
    const QString t = rs.toText(i);
    return t == QLatin1String(" ") ? QString() : t;
}

// One proposal's price record for one row: the last record read gives what it has.
struct EntradaPreco
{
    std::optional<double> preco; // the last price other than 0
    std::optional<QString> obs;  // the last observation written, " " included
    // The records that gave the price and the observation, with their values as stored.
    qint64 registoPreco = 0, registoObs = 0;
    // Kept in stored form and not as numbers or text, so that a Null stays distinct from 0 or an
    // empty text.
    db::Value precoGuardado, obsGuardada;
    // The last record read, which stands for both while it has neither.
    qint64 ultimo = 0;
    db::Value ultimoPreco, ultimaObs;
};

// The fields of a row's record as stored, by their names in the table, from the columns the
// load read them in.
std::vector<std::pair<QString, db::Value>> modeloGuardados(const db::RowReader &rs, std::initializer_list<std::pair<const char *, int>> campos)
{
    // The column numbers belong to the caller's SELECT: changing the order of its columns means
    // changing the pairs passed here, or a value is filed under another field's name.
    std::vector<std::pair<QString, db::Value>> guardados;
    for (const auto &[nome, coluna] : campos)
        guardados.emplace_back(QString::fromLatin1(nome), rs.value(coluna));
    return guardados;
}
using PrecosPorLinha = std::unordered_map<qint64, std::vector<EntradaPreco>>;

// Totals add figures already rounded to at most six decimals: in whole millionths they add
// exactly in 64 bits.
constexpr int kModeloCasasSoma = 6;
// 12.5 becomes 12500000. A figure EmUnidades gives no result for adds 0 to the sum.
qint64 modeloEmUnidades(double v) { return FuncoesPublicas::EmUnidades(v, kModeloCasasSoma).value_or(0); }

} // namespace

int ModeloMapaComparativo::empresaadjudicadacoluna() const
{
    // 0 means that no proposal is awarded. m_adjudicada is an index that starts at 0, so its own
    // "none" is -1.
    return m_adjudicada < 0 ? 0 : ColunasMapa::colTotalProposta(m_adjudicada);
}

void ModeloMapaComparativo::Limpa()
{
    // The map's id and the variant are left alone; Carrega sets both right after its call.
    m_linhas.clear();
    m_propostas.clear();
    m_totalOrcamento = m_totalCompra = m_valorAdjudicado = 0;
    m_empresaAdjudicada.clear();
    m_adjudicada = -1;
    m_ciclos.clear();
}

void ModeloMapaComparativo::Carrega(db::Database &orcamento, qint64 mapa, Variante variante)
{
    // The loaders append to the rows and proposals, so without this a second load would add to the
    // first.
    Limpa();
    m_mapa = mapa;
    m_variante = variante;
    // All or nothing: an error in any step leaves an empty model, never rows without their prices
    // or totals, and still reaches the caller.
    try {
        CarregaPropostas(orcamento);
        CarregaArtigos(orcamento);
        CarregaPrecos(orcamento, false);
        // The versions map has article rows only; its additional lines are not read.
        if (m_variante == Variante::Mapa) {
            CarregaLinhasAdicionais(orcamento);
            CarregaPrecos(orcamento, true);
        }
        CalculaTotais();
    } catch (...) {
        Limpa();
        throw;
    }
}

void ModeloMapaComparativo::CarregaPropostas(db::Database &orcamento)
{
    // This order fixes each proposal's index for the whole load: price slots, m_adjudicada and the
    // totals all go by it. ID settles equal values of Ordem, so the order is the same at each
    // load.
    db::RowReader rs(orcamento,
                     QStringLiteral("SELECT ID, Empresa, Ativo, Adjudicada FROM EmpresasMapaComparativo "
                                    "WHERE MapaComparativoID = ? ORDER BY Ordem, ID"),
                     {db::Value(m_mapa)});
    while (rs.next()) {
        Proposta p;
        p.id = rs.toLong(0);
        p.empresa = rs.toText(1);
        // A proposal is hidden only when marked so, and awarded only when marked so.
        p.ativo = rs.isNull(2) || rs.toBool(2);
        p.adjudicada = !rs.isNull(3) && rs.toBool(3);
        if (p.adjudicada) {
            // Should several be marked, the last in order stands.
            m_adjudicada = int(m_propostas.size());
            m_empresaAdjudicada = p.empresa;
        }
        // Added after the award test, which took the size before this as the proposal's index:
        // with two already read, the third gets 2.
        m_propostas.push_back(p);
    }
}

void ModeloMapaComparativo::CarregaArtigos(db::Database &orcamento)
{
    // Each article's place in the whole budget, counted from 1, not its place in this map. A row
    // whose article is not found keeps 0.
    std::unordered_map<qint64, qint64> posicoes;
    {
        db::RowReader rs(orcamento, QStringLiteral("SELECT ID FROM Artigos ORDER BY Ordem, ID"));
        qint64 n = 0;
        while (rs.next())
            posicoes.emplace(rs.toLong(0), ++n);
    }
    // The LEFT JOIN keeps map records whose article is no longer in the budget: a.ID, column 10,
    // is then Null and the budget fields stay unset. Columns 2 to 8 must stay where they are,
    // because LeCompraArtigo reads them by number for RecarregaLinha's shorter SELECT as well.
    db::RowReader rs(orcamento,
                     QStringLiteral("SELECT m.ID, m.ArtigoID, m.QuantidadeComp, m.PrecoComp, m.Obs, m.ArtigoCompra, "
                                    "m.DescricaoCompra, m.UnidadeCompra, m.QuantidadeCompra, m.MapaUnidoID, a.ID, a.Ordem, "
                                    "a.Art, a.Descricao, a.Unidade, a.Quantidade, a.PrecoDirecto, a.Bold "
                                    "FROM ArtigosMapaComparativo m LEFT JOIN Artigos a ON a.ID = m.ArtigoID "
                                    "WHERE m.MapaComparativoID = ? ORDER BY m.MapaUnidoID, m.ordem, m.ArtigoID, m.ID"),
                     {db::Value(m_mapa)});
    // The budget's own tables: a map prices the budget as it stands, re-budgeting or not.
    std::optional<MotorPrecos> motor;
    while (rs.next()) {
        // Built at the first row and then reused, so a map without articles never sets up the
        // pricing.
        if (!motor)
            motor.emplace(orcamento, TabelasOrcamento::Conjunto::Base, MotorPrecos::Leitura::Completa);
        Linha l;
        l.tipo = TipoLinha::Artigo;
        l.registoID = rs.toLong(0);
        l.artigoID = rs.toLong(1);
        l.mapaUnidoID = rs.toLong(9);
        l.artigoExiste = !rs.isNull(10);
        if (l.artigoExiste) {
            l.ordem = rs.isNull(11) ? std::nullopt : std::optional<qint64>(rs.toLong(11));
            l.art = rs.toText(12);
            l.descricao = rs.toText(13);
            l.unidade = rs.toText(14);
            l.quantidade = modeloNaoZero(rs, 15);
            l.capitulo = !rs.isNull(17) && rs.toBool(17);
            const auto posicao = posicoes.find(l.artigoID);
            l.posicao = posicao == posicoes.end() ? 0 : posicao->second;
            const db::Value precoDirecto = rs.value(16);
            // A direct price of 0 counts as none, the same as Null.
            if (!precoDirecto.isNull() && precoDirecto.toDouble() != 0) {
                l.comPrecoDirecto = true;
                l.precoDirecto = modeloArredondado(precoDirecto.toDouble() / DivisorMoeda, DecimaisMoeda);
            }
            const double custo = motor->CustoArtigo(l.artigoID, precoDirecto);
            // Set only when the article has both a direct price and a composition that costs
            // something, that is, when two prices compete.
            l.comComposicao = l.comPrecoDirecto && motor->CustoComposicaoArtigo(l.artigoID) != 0;
            l.custoExacto = custo / DivisorMoeda;
            if (l.custoExacto != 0)
                l.custo = modeloArredondado(l.custoExacto, DecimaisMoeda);
            // The total takes the unrounded cost: 1.004 x 100 gives 100.40, where a cost rounded
            // to two decimals would give 100.00. The total can therefore differ from the cost
            // shown times the quantity.
            if (l.quantidade)
                l.totalOrcamento = modeloMontante(l.custoExacto * *l.quantidade, 2);
        }

        // Must come after the budget fields above, since purchase fields not stored yet are filled
        // from them.
        LeCompraArtigo(l, rs);
        l.propostas.resize(m_propostas.size());
        m_linhas.push_back(std::move(l));
    }
    // Without article rows there is no engine, and the list of cycles stays empty as Limpa left
    // it.
    if (motor)
        m_ciclos = motor->Ciclos();
}

void ModeloMapaComparativo::LeCompraArtigo(Linha &l, const db::RowReader &rs)
{
    // Also run on a row already loaded, so what is set only under a condition below is cleared
    // first; otherwise an old flag or total would survive the reload.
    l.camposDoOrcamento = 0;
    l.totalCompra.reset();
    // The map's purchase data; a field it does not store yet shows what the budget gives,
    // each from the column before it as the picker will store them.
    l.quantidadeComp = modeloNaoZero(rs, 2);
    // Null falls back on the budget, a stored 0 does not. With a budget quantity of 12, Null shows
    // 12 and sets the flag, while 0 shows nothing and leaves the flag clear.
    if (rs.isNull(2) && l.quantidade) {
        l.quantidadeComp = l.quantidade;
        l.camposDoOrcamento |= CompraQuantidadeComp;
    }
    l.precoComp = modeloNaoZero(rs, 3);
    if (rs.isNull(3) && l.custo) {
        l.precoComp = l.custo;
        l.camposDoOrcamento |= CompraPrecoComp;
    }
    // Uses the figures as shown, borrowed ones included, so a row with no purchase data stored can
    // still have a total.
    if (l.quantidadeComp && l.precoComp)
        l.totalCompra = modeloMontante(*l.quantidadeComp * *l.precoComp, DecimaisMoeda);
    l.quantidadeCompra = modeloNaoZero(rs, 8);
    // Falls back on the quantity settled above and not straight on the budget's: with 12 in the
    // budget and 10 stored in QuantidadeComp, this gives 10. The order of these blocks therefore
    // matters.
    if (rs.isNull(8) && l.quantidadeComp) {
        l.quantidadeCompra = l.quantidadeComp;
        l.camposDoOrcamento |= CompraQuantidadeCompra;
    }
    // Each entry ties a column to the member it fills, the budget member it falls back on and the
    // flag that records the fallback.
    const struct
    {
        int coluna;
        QString Linha::*destino;
        const QString Linha::*origem;
        int campo;
    } textos[] = {{5, &Linha::artigoCompra, &Linha::art, CompraArtigo},
                  {6, &Linha::descricaoCompra, &Linha::descricao, CompraDescricao},
                  {7, &Linha::unidadeCompra, &Linha::unidade, CompraUnidade}};
    for (const auto &t : textos) {
        // Unlike the numbers, a Null text sets its flag even when the budget's text is empty. A
        // stored " " is not Null: it shows as empty and does not fall back.
        if (rs.isNull(t.coluna)) {
            l.*t.destino = l.*t.origem;
            l.camposDoOrcamento |= t.campo;
        } else {
            l.*t.destino = modeloTexto(rs, t.coluna);
        }
    }
    l.obs = modeloTexto(rs, 4);
    // What the record really holds, beside what the row shows: a quantity borrowed from the budget
    // is still Null here.
    l.guardados = modeloGuardados(rs, {{"QuantidadeComp", 2}, {"PrecoComp", 3}, {"ArtigoCompra", 5}, {"DescricaoCompra", 6},
                                       {"UnidadeCompra", 7}, {"QuantidadeCompra", 8}});
}

void ModeloMapaComparativo::CarregaLinhasAdicionais(db::Database &orcamento)
{
    // Lines are collected apart and then merged into the article rows, so this needs
    // CarregaArtigos to have run and builds a new order of m_linhas.
    std::vector<Linha> lidas;
    {
        db::RowReader rs(orcamento,
                         QStringLiteral("SELECT ID, ArtigoID, Ordem, Art, Descricao, Unidade, QuantidadeComp, PrecoComp, Obs, "
                                        "ArtigoCompra, DescricaoCompra, UnidadeCompra, QuantidadeCompra, MapaUnidoID "
                                        "FROM LinhasAdicionaisMapaComparativo WHERE MapaComparativoID = ? ORDER BY ID"),
                         {db::Value(m_mapa)});
        while (rs.next()) {
            Linha l;
            LeLinhaAdicional(l, rs);
            l.propostas.resize(m_propostas.size());
            lidas.push_back(std::move(l));
        }
    }
    if (lidas.empty())
        return;

    // Within a group of lines the highest ArtigoID stands first.
    std::stable_sort(lidas.begin(), lidas.end(), [](const Linha &a, const Linha &b) { return a.artigoID > b.artigoID; });

    // Top lines (Ordem 0) above every article; then each line under the first article row of its
    // Ordem and merged map.
    std::vector<Linha> topo;
    std::unordered_map<qint64, std::vector<Linha>> porArtigo; // by the article row's index
    std::vector<Linha> restantes;
    QHash<QPair<qint64, qint64>, qint64> primeiraLinha;
    // Goes backwards because insert replaces the value of a key already there: if rows 3 and 7
    // share Ordem and merged map, 7 is stored first and 3 then takes its place, leaving the first
    // row.
    for (qint64 i = qint64(m_linhas.size()) - 1; i >= 0; --i) {
        const Linha &a = m_linhas[std::size_t(i)];
        if (a.ordem)
            primeiraLinha.insert({*a.ordem, a.mapaUnidoID}, i);
    }
    for (Linha &l : lidas) {
        // A top line is recognised by its Ordem alone, whatever its merged map. An Ordem that is
        // Null is not 0 and goes on to the leftovers.
        if (l.ordem && *l.ordem == 0) {
            topo.push_back(std::move(l));
            continue;
        }
        const auto r = l.ordem ? primeiraLinha.constFind({*l.ordem, l.mapaUnidoID}) : primeiraLinha.constEnd();
        if (r != primeiraLinha.constEnd())
            porArtigo[*r].push_back(std::move(l));
        else
            restantes.push_back(std::move(l));
    }

    std::vector<Linha> grelha;
    grelha.reserve(m_linhas.size() + lidas.size());
    for (Linha &l : topo)
        grelha.push_back(std::move(l));
    // The index i still refers to the article rows as they were when porArtigo was filled, which
    // is why the top lines go into a new list and are not inserted into m_linhas.
    for (std::size_t i = 0; i < m_linhas.size(); ++i) {
        grelha.push_back(std::move(m_linhas[i]));
        if (auto g = porArtigo.find(qint64(i)); g != porArtigo.end())
            for (Linha &l : g->second)
                grelha.push_back(std::move(l));
    }

    // Lines whose article row is gone go before the first row of a greater Ordem, lowest Ordem
    // first; those with none greater, or without an Ordem, go last.
    std::stable_sort(restantes.begin(), restantes.end(), [](const Linha &a, const Linha &b) {
        // Two lines without Ordem compare as equal, so both values are present whenever the
        // comparison below reads them.
        if (a.ordem.has_value() != b.ordem.has_value())
            return a.ordem.has_value();
        return a.ordem && *a.ordem < *b.ordem;
    });
    std::vector<Linha> resultado;
    resultado.reserve(grelha.size() + restantes.size());
    std::size_t p = 0;
    // One pass suffices because the leftovers are sorted and p never moves back. With rows of
    // Ordem 10, 20, 30 and leftovers 20, 40 and none, the result is 10, 20, leftover 20, 30,
    // leftover 40, leftover without Ordem. Rows that have no Ordem themselves are passed over and
    // never stop the search.
    for (Linha &l : restantes) {
        if (l.ordem)
            while (p < grelha.size() && !(grelha[p].ordem && *grelha[p].ordem > *l.ordem))
                resultado.push_back(std::move(grelha[p++]));
        else
            while (p < grelha.size())
                resultado.push_back(std::move(grelha[p++]));
        resultado.push_back(std::move(l));
    }
    // The rows after the last leftover's place, or the whole list when there were no leftovers.
    while (p < grelha.size())
        resultado.push_back(std::move(grelha[p++]));
    m_linhas = std::move(resultado);
}

void ModeloMapaComparativo::LeLinhaAdicional(Linha &l, const db::RowReader &rs)
{
    // Cleared because RecarregaLinha reads into a row already filled, and the total is set below
    // only when both factors are there.
    l.totalCompra.reset();
    l.tipo = TipoLinha::LinhaAdicional;
    // For an additional line the record's id is also the key its prices are stored under, while
    // artigoID only helps to order it.
    l.registoID = l.linhaID = rs.toLong(0);
    l.artigoID = rs.toLong(1);
    l.ordem = rs.isNull(2) ? std::nullopt : std::optional<qint64>(rs.toLong(2));
    l.art = modeloTexto(rs, 3);
    l.descricao = modeloTexto(rs, 4);
    l.unidade = modeloTexto(rs, 5);
    // No fallback on the budget here: a Null quantity or price simply shows nothing.
    l.quantidadeComp = modeloNaoZero(rs, 6);
    l.precoComp = modeloNaoZero(rs, 7);
    l.obs = modeloTexto(rs, 8);
    l.artigoCompra = modeloTexto(rs, 9);
    l.descricaoCompra = modeloTexto(rs, 10);
    l.unidadeCompra = modeloTexto(rs, 11);
    l.quantidadeCompra = modeloNaoZero(rs, 12);
    // A line keeps the merged-map id of the article row it follows; Null counts as 0.
    l.mapaUnidoID = rs.toLong(13);
    l.guardados = modeloGuardados(rs, {{"Art", 3}, {"Descricao", 4}, {"Unidade", 5}, {"QuantidadeComp", 6}, {"PrecoComp", 7},
                                       {"ArtigoCompra", 9}, {"DescricaoCompra", 10}, {"UnidadeCompra", 11}, {"QuantidadeCompra", 12}});
    if (l.quantidadeComp && l.precoComp)
        l.totalCompra = modeloMontante(*l.quantidadeComp * *l.precoComp, 2);
}

void ModeloMapaComparativo::CarregaPrecos(db::Database &orcamento, bool linhasAdicionais, std::optional<qint64> chave)
{
    if (m_propostas.empty())
        return;
    // From a proposal's record id to its index in m_propostas, which is also its slot in each row.
    std::unordered_map<qint64, int> indices;
    for (std::size_t k = 0; k < m_propostas.size(); ++k)
        indices.emplace(m_propostas[k].id, int(k));

    // The proposal's stored name is the key of its prices, compared as the file compares texts.
    const QString campoChave = linhasAdicionais ? QStringLiteral("p.LinhaadicionalID") : QStringLiteral("p.ArtigoID");
    // Ordering by the price record's id is what makes "the last record" below mean the newest id.
    // With chave, only the records of that one article or line are read.
    const QString sql = QStringLiteral("SELECT ") + campoChave + QStringLiteral(", e.ID, p.Preco, p.Obs, p.ID FROM ")
        + (linhasAdicionais ? QStringLiteral("PrecosLinhasAdicionais") : QStringLiteral("PrecosMapaComparativo"))
        + QStringLiteral(" p INNER JOIN EmpresasMapaComparativo e ON e.MapaComparativoID = p.MapaComparativoID AND e.Empresa = p.Empresa "
                         "WHERE p.MapaComparativoID = ?")
        + (chave ? QStringLiteral(" AND ") + campoChave + QStringLiteral(" = ?") : QString())
        + QStringLiteral(" ORDER BY p.ID, e.ID");
    db::Params parametros{db::Value(m_mapa)};
    if (chave)
        parametros.push_back(db::Value(*chave));
    PrecosPorLinha precos;
    db::RowReader rs(orcamento, sql, parametros);
    while (rs.next()) {
        const auto k = indices.find(rs.toLong(1));
        // A proposal that is in the table but was not there when the proposals were loaded has no
        // slot, so its prices are passed over.
        if (k == indices.end())
            continue;
        std::vector<EntradaPreco> &entradas = precos[rs.toLong(0)];
        entradas.resize(m_propostas.size());
        EntradaPreco &e = entradas[std::size_t(k->second)];
        const qint64 registo = rs.toLong(4);
        // Price and observation are followed separately and may come from different records. If
        // record 5 holds price 12 and no observation, and record 9 price 0 and an observation, the
        // price stays 12 from record 5 and the observation is that of record 9.
        if (!rs.isNull(2) && rs.toDouble(2) != 0) {
            e.preco = rs.toDouble(2);
            e.registoPreco = registo;
            e.precoGuardado = rs.value(2);
        }
        if (!rs.isNull(3)) {
            e.obs = rs.toText(3);
            e.registoObs = registo;
            e.obsGuardada = rs.value(3);
        }
        e.ultimo = registo;
        e.ultimoPreco = rs.value(2);
        e.ultimaObs = rs.value(3);
    }

    const TipoLinha tipo = linhasAdicionais ? TipoLinha::LinhaAdicional : TipoLinha::Artigo;
    static const std::vector<EntradaPreco> semPrecos;
    for (Linha &l : m_linhas) {
        if (l.tipo != tipo)
            continue;
        if (chave && (linhasAdicionais ? l.linhaID : l.artigoID) != *chave)
            continue;
        const auto encontrado = precos.find(linhasAdicionais ? l.linhaID : l.artigoID);
        // A row without price records still goes through the loop below with empty entries, since
        // PreencheProposta is what marks its prices as missing.
        const std::vector<EntradaPreco> &entradas = encontrado == precos.end() ? semPrecos : encontrado->second;
        // Fresh slots, because PreencheProposta only sets what it has and would leave an earlier
        // price, total or state in place on a reload.
        l.propostas.assign(m_propostas.size(), PrecoProposta{});
        for (std::size_t k = 0; k < m_propostas.size(); ++k) {
            const EntradaPreco e = k < entradas.size() ? entradas[k] : EntradaPreco{};
            PreencheProposta(l, int(k), e.preco, e.obs.value_or(QString()));
            PrecoProposta &p = l.propostas[k];
            // When no record gave a price, the last one read stands in: a single record 9 with
            // price 0 gives id 9 and stored value 0, though the row shows no price. Id 0 means
            // that there is no record at all.
            p.registoPreco = e.registoPreco ? e.registoPreco : e.ultimo;
            p.precoGuardado = e.registoPreco ? e.precoGuardado : e.ultimoPreco;
            p.registoObs = e.registoObs ? e.registoObs : e.ultimo;
            p.obsGuardada = e.registoObs ? e.obsGuardada : e.ultimaObs;
        }
    }
}

std::vector<std::size_t> ModeloMapaComparativo::RecarregaLinha(db::Database &orcamento, std::size_t i)
{
    std::vector<std::size_t> lidas;
    // An index beyond the rows answers with an empty list and reads nothing.
    if (i >= m_linhas.size())
        return lidas;
    // The reference holds through the calls below, as none of them adds, removes or moves rows.
    Linha &l = m_linhas[i];
    const bool adicional = l.tipo == TipoLinha::LinhaAdicional;
    if (adicional) {
        db::RowReader rs(orcamento,
                         QStringLiteral("SELECT ID, ArtigoID, Ordem, Art, Descricao, Unidade, QuantidadeComp, PrecoComp, Obs, "
                                        "ArtigoCompra, DescricaoCompra, UnidadeCompra, QuantidadeCompra, MapaUnidoID "
                                        "FROM LinhasAdicionaisMapaComparativo WHERE ID = ?"),
                         {db::Value(l.registoID)});
        // If the record is gone, the row keeps the values it had; its prices are read again all
        // the same.
        if (rs.next())
            LeLinhaAdicional(l, rs);
    } else {
        // The same columns, in the same places, as the whole load reads them.
        db::RowReader rs(orcamento,
                         QStringLiteral("SELECT ID, ArtigoID, QuantidadeComp, PrecoComp, Obs, ArtigoCompra, DescricaoCompra, "
                                        "UnidadeCompra, QuantidadeCompra FROM ArtigosMapaComparativo WHERE ID = ?"),
                         {db::Value(l.registoID)});
        // The budget's side of the row is not read again: fields that are Null fall back on the
        // article values from the last whole load.
        if (rs.next())
            LeCompraArtigo(l, rs);
    }
    // Article prices are stored by article and not by map row, so when an article stands in
    // several rows, all of them get the prices read here.
    const qint64 chave = adicional ? l.linhaID : l.artigoID;
    CarregaPrecos(orcamento, adicional, chave);
    for (std::size_t j = 0; j < m_linhas.size(); ++j)
        if (m_linhas[j].tipo == l.tipo && (adicional ? m_linhas[j].linhaID : m_linhas[j].artigoID) == chave)
            lidas.push_back(j);
    // The totals hold no share per row that could be replaced, so they are summed again from all
    // rows.
    CalculaTotais();
    return lidas;
}

void ModeloMapaComparativo::PreencheProposta(Linha &l, int k, const std::optional<double> &preco, const QString &obs) const
{
    // Expects a slot with default values, as CarregaPrecos has just assigned it.
    PrecoProposta &p = l.propostas[std::size_t(k)];
    // An observation of blanks alone, such as the stored " ", counts as none; one with text is
    // kept untrimmed.
    const bool observacao = !obs.trimmed().isEmpty();
    if (observacao)
        p.observacao = obs;
    // The quantity a proposal's price multiplies: the purchase quantity, or in the versions map
    // the unit cost as shown.
    const std::optional<double> base = m_variante == Variante::Versoes ? l.custo : l.quantidadeCompra;
    if (preco) {
        // The price is kept even without a quantity to multiply; only the total is then left out.
        p.preco = *preco;
        if (base)
            p.total = modeloMontante(*base * *preco, 2);
    }
    // An observation outranks a missing price. With a quantity of 5 and no price, the state is
    // EmFalta, or Observacao if there is one; with no quantity, price or observation, the state
    // stays at its default.
    if (observacao)
        p.estado = EstadoProposta::Observacao;
    else if (!preco && base)
        p.estado = EstadoProposta::EmFalta;
}

void ModeloMapaComparativo::CalculaTotais()
{
    // Sums in whole units avoid the drift of doubles: 0.1 + 0.2 is 100000 + 200000 = 300000,
    // exactly 0.3, whatever the order of the rows.
    qint64 orcamento = 0, compra = 0;
    std::vector<qint64> propostas(m_propostas.size(), 0);
    for (const Linha &l : m_linhas) {
        if (l.totalOrcamento)
            orcamento += modeloEmUnidades(*l.totalOrcamento);
        if (l.totalCompra)
            compra += modeloEmUnidades(*l.totalCompra);
        // Hidden proposals are summed too; ativo plays no part in the totals.
        for (std::size_t k = 0; k < l.propostas.size(); ++k)
            if (l.propostas[k].total)
                propostas[k] += modeloEmUnidades(*l.propostas[k].total);
    }
    m_totalOrcamento = FuncoesPublicas::DeUnidades(orcamento, kModeloCasasSoma);
    m_totalCompra = FuncoesPublicas::DeUnidades(compra, kModeloCasasSoma);
    for (std::size_t k = 0; k < m_propostas.size(); ++k)
        m_propostas[k].total = FuncoesPublicas::DeUnidades(propostas[k], kModeloCasasSoma);
    // Read after the loop above, which has just set the awarded proposal's total.
    m_valorAdjudicado = m_adjudicada < 0 ? 0 : m_propostas[std::size_t(m_adjudicada)].total;
}
