#pragma once

// One comparison map read from the budget file: its rows (map articles with their budget data
// and cost, the map's purchase data, additional lines in their places), its proposals with every
// price, and the totals. The editor, the versions map, the reports and the printouts read this
// model; nothing here draws or asks anything, and loading writes nothing to the file.
//
// Units: budget amounts are escudos as stored (shown divided by DivisorMoeda); the purchase cost
// and the proposals' prices are stored as typed, in the display currency, and used as they are.
// Figures a row shows are rounded as shown, and totals add those shown figures exactly, in whole
// units of their last decimal.

#include "budget/engine/MotorPrecos.h"
#include "platform/db/Database.h"
#include "platform/db/RowReader.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

class ModeloMapaComparativo
{
public:
    enum class Variante {
        Mapa,    // a comparison map: proposals priced for the purchase quantity, additional lines
        Versoes, // the versions map: no additional lines, each version's value times the unit cost shown
    };
    enum class TipoLinha { Artigo, LinhaAdicional };

    // How a proposal's cells of a row stand.
    enum class EstadoProposta {
        Normal,     // priced, or nothing to price
        EmFalta,    // no price and no observation although the row has a quantity to price
        Observacao, // the proposal left an observation on the row
    };

    struct PrecoProposta
    {
        std::optional<double> preco;  // the unit price shown (not 0)
        std::optional<double> total;  // the line total shown, rounded to 2 decimals (not 0)
        QString observacao;           // empty: none
        EstadoProposta estado = EstadoProposta::Normal;
        // The proposal's price records for the row that give the price and the observation
        // shown (the last record where none shows one; 0: it has none), with the value as the
        // file gave it: what a save compares with.
        qint64 registoPreco = 0, registoObs = 0;
        db::Value precoGuardado, obsGuardada;
    };

    struct Linha
    {
        TipoLinha tipo = TipoLinha::Artigo;
        qint64 registoID = 0;    // the ArtigosMapaComparativo row; the line's ID for a line
        qint64 artigoID = 0;     // the budget article; a line's own ordering key
        qint64 linhaID = 0;      // the additional line's ID; 0 on an article
        std::optional<qint64> ordem; // the article's place in the budget (a line's Ordem); none: article gone
        qint64 mapaUnidoID = 0;  // the map the row was merged from, 0 for its own rows; a line's Null counts as 0
        qint64 posicao = 0;      // position in the budget's article list from 1; 0 when none
        bool artigoExiste = false;
        bool capitulo = false;

        // Budget columns (a line's own code, description and unit).
        QString art, descricao, unidade;
        std::optional<double> quantidade;  // shown when not 0
        std::optional<double> precoDirecto; // display currency, rounded as shown; not 0
        std::optional<double> custo;        // unit cost, display currency, rounded as shown; not 0
        double custoExacto = 0;              // unit cost in the display currency, unrounded
        std::optional<double> totalOrcamento; // unrounded cost x quantity, rounded to 2; not 0
        bool comPrecoDirecto = false;  // the article has a direct price (its cost shows blue)
        bool comComposicao = false;    // ... and a composition beside it (red)

        // Purchase columns: what the map stores, or what the budget gives while it stores nothing.
        QString artigoCompra, descricaoCompra, unidadeCompra;
        std::optional<double> quantidadeComp;   // not 0
        std::optional<double> precoComp;        // not 0
        std::optional<double> totalCompra;      // rounded as shown; not 0
        std::optional<double> quantidadeCompra; // the quantity the proposals price; not 0
        // Purchase fields shown from the budget because the map stores none yet (bits of CampoCompra).
        int camposDoOrcamento = 0;
        QString obs;
        // The row's record as stored, which a save compares with: every field the editor types
        // into, by its name in the table, as the file gave it (Null where the budget is shown).
        std::vector<std::pair<QString, db::Value>> guardados;

        std::vector<PrecoProposta> propostas; // one per proposal, in the proposals' order
    };

    enum CampoCompra {
        CompraQuantidadeComp = 1,
        CompraPrecoComp = 2,
        CompraQuantidadeCompra = 4,
        CompraArtigo = 8,
        CompraDescricao = 16,
        CompraUnidade = 32,
    };

    struct Proposta
    {
        qint64 id = 0;
        QString empresa; // as stored
        bool ativo = true;
        bool adjudicada = false;
        double total = 0; // the sum of its line totals
    };

    // Reads map mapa of orcamento. The map tables must be there (the schema check runs before);
    // the layer's error goes to the caller, leaving the model empty.
    void Carrega(db::Database &orcamento, qint64 mapa, Variante variante = Variante::Mapa);

    qint64 mapa() const { return m_mapa; }
    Variante variante() const { return m_variante; }
    const std::vector<Linha> &linhas() const { return m_linhas; }
    const std::vector<Proposta> &propostas() const { return m_propostas; }

    // Totals of the shown figures: budget (line amounts), purchase, and each proposal's.
    double TotalOrcamento() const { return m_totalOrcamento; }
    double ValorOrcamentadoMapa() const { return m_totalCompra; }
    double ValorAdjudicadoMapa() const { return m_valorAdjudicado; }
    // The awarded proposal: its stored name, its total column (0 when none is awarded) and index.
    const QString &empresaadjudicadanome() const { return m_empresaAdjudicada; }
    int empresaadjudicadacoluna() const;
    int propostaAdjudicada() const { return m_adjudicada; }

    // Reads row i's purchase data and the prices of its article or line again, after the editor
    // wrote them, keeping its budget columns; the totals follow. Answers the rows read again
    // (every row of the same article shares its prices).
    std::vector<std::size_t> RecarregaLinha(db::Database &orcamento, std::size_t i);

    // Loops met in the sub-activity links while pricing; the caller tells the user once.
    const std::vector<MotorPrecos::Ciclo> &ciclos() const { return m_ciclos; }

private:
    void Limpa();
    void CarregaPropostas(db::Database &orcamento);
    void CarregaArtigos(db::Database &orcamento);
    void CarregaPrecos(db::Database &orcamento, bool linhasAdicionais, std::optional<qint64> chave = std::nullopt);
    static void LeCompraArtigo(Linha &l, const db::RowReader &rs);
    static void LeLinhaAdicional(Linha &l, const db::RowReader &rs);
    void CarregaLinhasAdicionais(db::Database &orcamento);
    void PreencheProposta(Linha &l, int k, const std::optional<double> &preco, const QString &obs) const;
    void CalculaTotais();

    qint64 m_mapa = 0;
    Variante m_variante = Variante::Mapa;
    std::vector<Linha> m_linhas;
    std::vector<Proposta> m_propostas;
    double m_totalOrcamento = 0;
    double m_totalCompra = 0;
    double m_valorAdjudicado = 0;
    QString m_empresaAdjudicada;
    int m_adjudicada = -1;
    std::vector<MotorPrecos::Ciclo> m_ciclos;
};
