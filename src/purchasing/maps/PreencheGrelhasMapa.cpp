/*
 * Writes a loaded comparison map into two grids that share one column layout: the fixed columns,
 * then an observation, a price and a total column for each proposal. PreencheGrelhas rebuilds both
 * grids and then fills body rows, headings and widths in that order, while RedesenhaLinha rewrites
 * one body row and the headings on grids already built. The model's variant picks the path: a
 * versions map has its own row writer and widths, and the other kind adds purchase data,
 * additional lines and state colours. Figures come from the model as they stand, so a total is
 * never summed here.
 */
#include "purchasing/maps/PreencheGrelhasMapa.h"

#include "common/grid/ColunasValores.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "purchasing/maps/ColunasMapa.h"
#include "purchasing/maps/ModeloMapaComparativo.h"

#include <cmath>

using namespace ColunasMapa;

namespace {

using ui::FlexCellStyle;
using ui::FlexGrid;
using Linha = ModeloMapaComparativo::Linha;
using Estado = ModeloMapaComparativo::EstadoProposta;

// The colours down to kCorObservacao fill body cells, and kCorAdjudicada fills the awarded
// proposal's heading block. The last three are text colours, not backgrounds.
constexpr int kCorOrcamento = RGB(250, 220, 160);
constexpr int kCorCompra = RGB(254, 255, 184);
constexpr int kCorQuantidadeCompra = RGB(220, 235, 210);
constexpr int kCorLinhaAdicional = RGB(240, 240, 190);
constexpr int kCorSemPreco = RGB(240, 190, 150);
constexpr int kCorObservacao = RGB(180, 230, 150);
constexpr int kCorAdjudicada = RGB(255, 255, 0);
constexpr int kCorTotais = RGB(0, 0, 255);
// Blue marks a cost that comes from a direct price alone; red marks one whose article also has a
// composition, so the two could disagree.
constexpr int kCorPrecoDirecto = RGB(0, 0, 255);
constexpr int kCorPrecoDirectoDiferente = RGB(255, 0, 0);
// Beside an observation the total shows a run of dots instead of an amount.
const QString kPontosObservacao = QStringLiteral(".....................");

// The change edits the style already in each cell and touches only the fields it names, so paints
// stack. A chapter's bold survives a later background, and where two paints set the same field the
// later one wins, which makes the order of calls matter.
template <typename Change>
void grelhaMapaPinta(FlexGrid &g, int r1, int c1, int r2, int c2, Change change)
{
    g.model().changeStyles(r1, c1, r2, c2, change);
}

void grelhaMapaFundo(FlexGrid &g, int r1, int c1, int r2, int c2, int cor)
{
    grelhaMapaPinta(g, r1, c1, r2, c2, [cor](FlexCellStyle &s) { s.backColor = cor; });
}

QString grelhaMapaNumero(const std::optional<double> &v, int casas)
{
    // The model leaves a zero figure without a value, so such a cell stays blank instead of
    // showing a formatted zero.
    return v ? FuncoesPublicas::FormataNumero(*v, casas) : QString();
}

QString grelhaMapaTexto(const std::optional<double> &v)
{
    // For quantities, which keep the decimals they have; amounts go through grelhaMapaNumero,
    // which fixes the number of decimals.
    return v ? NumeroComoTexto(*v) : QString();
}

void grelhaVersoesOrcamento(FlexGrid &g, int r, const Linha &l, int ultimaColuna)
{
    ui::FlexGridModel &m = g.model();
    if (l.ordem)
        m.setText(r, colOrdem, QString::number(*l.ordem));
    m.setText(r, colArtOrcamento, l.art);
    m.setText(r, colDescricaoOrcamento, l.descricao);
    m.setText(r, colUnidadeOrcamento, l.unidade);
    m.setText(r, colQuantidadeOrcamento, grelhaMapaTexto(l.quantidade));
    m.setText(r, colPrecoDirectoOrcamento, grelhaMapaNumero(l.precoDirecto, DecimaisMoeda));
    m.setText(r, colPrecoCustoOrcamento, grelhaMapaNumero(l.custo, DecimaisMoeda));
    m.setText(r, colPrecoArtigoOrcamento, grelhaMapaNumero(l.totalOrcamento, 2));
    if (l.posicao > 0)
        m.setText(r, colNumeroLinha, QString::number(l.posicao));
    // The chapter style runs to the last column and so covers the version cells too. It must
    // follow the plain fill made by the caller, or that fill would hide it.
    if (l.capitulo)
        grelhaMapaPinta(g, r, colArtOrcamento, r, ultimaColuna, [](FlexCellStyle &s) {
            s.backColor = CorCapitulo;
            s.bold = 1;
        });
    // Only the text colour changes here, so a chapter's background and bold stay in the cost cell.
    if (l.comPrecoDirecto) {
        const int cor = l.comComposicao ? kCorPrecoDirectoDiferente : kCorPrecoDirecto;
        grelhaMapaPinta(g, r, colPrecoCustoOrcamento, r, colPrecoCustoOrcamento, [cor](FlexCellStyle &s) { s.foreColor = cor; });
    }
}

// A row of the versions map: the budget columns, no purchase data, each version's value as
// stored and its product; an observation stands in the value cell until a value replaces it.
void grelhaVersoesLinha(FlexGrid &g, int r, const Linha &l, int ultimaColuna)
{
    ui::FlexGridModel &m = g.model();
    // The article ID is written even when the article is gone, so the row can still be tied to its
    // stored values.
    m.setText(r, colArtigoID, QString::number(l.artigoID));
    // This base fill comes before the budget data because a chapter paints over it.
    grelhaMapaFundo(g, r, colArtOrcamento, r, colTotalComp, kCorCompra);
    // A row whose article is gone keeps its versions' values, with no budget data beside them.
    if (l.artigoExiste)
        grelhaVersoesOrcamento(g, r, l, ultimaColuna);
    for (std::size_t k = 0; k < l.propostas.size(); ++k) {
        const auto &p = l.propostas[k];
        // u is the price column; the observation stands one column to its left and the total one
        // to its right. The same offsets hold in grelhaMapaLinha.
        const int u = colPrecoProposta(int(k));
        if (!p.observacao.isEmpty()) {
            m.setText(r, u - 1, p.observacao);
            m.setText(r, u, QLatin1Char(' ') + p.observacao);
        }
        // A price overwrites the observation in the value cell, but the copy in the observation
        // column remains. The value keeps its own decimals: 12.5 shows one decimal here, while a
        // comparison map would show two.
        if (p.preco) {
            grelhaMapaPinta(g, r, u, r, u + 1, [](FlexCellStyle &s) { s.alignment = FlexGrid::flexAlignRightBottom; });
            m.setText(r, u, NumeroComoTexto(*p.preco));
            if (p.total)
                m.setText(r, u + 1, FuncoesPublicas::FormataNumero(*p.total, 2));
        }
    }
}

void grelhaMapaLinha(FlexGrid &g, int r, const Linha &l, int ultimaColuna, bool versoes)
{
    if (versoes) {
        grelhaVersoesLinha(g, r, l, ultimaColuna);
        return;
    }
    // An additional line has no budget article behind it, so its budget amounts, its position and
    // the merged map stay blank. Its own code, description and unit still go into the budget
    // columns.
    const bool adicional = l.tipo == ModeloMapaComparativo::TipoLinha::LinhaAdicional;
    ui::FlexGridModel &m = g.model();
    m.setText(r, colArtigoID, QString::number(l.artigoID));
    if (l.ordem)
        m.setText(r, colOrdem, QString::number(*l.ordem));
    if (adicional)
        m.setText(r, colLinhaAdicionalID, QString::number(l.linhaID));
    m.setText(r, colArtOrcamento, l.art);
    m.setText(r, colDescricaoOrcamento, l.descricao);
    m.setText(r, colUnidadeOrcamento, l.unidade);
    if (!adicional) {
        m.setText(r, colQuantidadeOrcamento, grelhaMapaTexto(l.quantidade));
        m.setText(r, colPrecoDirectoOrcamento, grelhaMapaNumero(l.precoDirecto, DecimaisMoeda));
        m.setText(r, colPrecoCustoOrcamento, grelhaMapaNumero(l.custo, DecimaisMoeda));
        m.setText(r, colPrecoArtigoOrcamento, grelhaMapaNumero(l.totalOrcamento, 2));
        if (l.posicao > 0)
            m.setText(r, colNumeroLinha, QString::number(l.posicao));
        // An article row that belongs to the map itself writes 0 here, not a blank.
        m.setText(r, colMapaUnidoID, QString::number(l.mapaUnidoID));
    }
    m.setText(r, colArtCompra, l.artigoCompra);
    m.setText(r, colDescricaoCompra, l.descricaoCompra);
    m.setText(r, colUnidadeCompra, l.unidadeCompra);
    m.setText(r, colQuantidadeComp, grelhaMapaTexto(l.quantidadeComp));
    m.setText(r, colPrecoComp, grelhaMapaNumero(l.precoComp, 2));
    // The purchase total of an article shows the currency's decimals and that of an additional
    // line shows two. The unit price above has two in both cases.
    m.setText(r, colTotalComp, grelhaMapaNumero(l.totalCompra, adicional ? 2 : DecimaisMoeda));
    m.setText(r, colQuantidadeCompra, grelhaMapaTexto(l.quantidadeCompra));

    // An additional line has one colour from the first column to the last. An article row gets
    // three bands instead, and a chapter then paints across them, so the bands must be laid first.
    if (adicional) {
        grelhaMapaFundo(g, r, 0, r, ultimaColuna, kCorLinhaAdicional);
    } else {
        grelhaMapaFundo(g, r, colArtOrcamento, r, colPrecoArtigoOrcamento, kCorOrcamento);
        grelhaMapaFundo(g, r, colArtCompra, r, colTotalComp, kCorCompra);
        grelhaMapaFundo(g, r, colQuantidadeCompra, r, colQuantidadeCompra, kCorQuantidadeCompra);
        if (l.capitulo)
            grelhaMapaPinta(g, r, colArtOrcamento, r, ultimaColuna, [](FlexCellStyle &s) {
                s.backColor = CorCapitulo;
                s.bold = 1;
            });
        if (l.comPrecoDirecto) {
            const int cor = l.comComposicao ? kCorPrecoDirectoDiferente : kCorPrecoDirecto;
            // Here the purchase price takes the same text colour as the cost; the versions map
            // colours the cost alone.
            for (const int c : {colPrecoCustoOrcamento, colPrecoComp})
                grelhaMapaPinta(g, r, c, r, c, [cor](FlexCellStyle &s) { s.foreColor = cor; });
        }
    }

    // The background of a proposal cell that has nothing to signal: the line's own colour on an
    // additional line, the general background on an article.
    const int corNormal = adicional ? kCorLinhaAdicional : RGB(CorFundoR, CorFundoG, CorFundoB);
    for (std::size_t k = 0; k < l.propostas.size(); ++k) {
        const auto &p = l.propostas[k];
        const int u = colPrecoProposta(int(k));
        // The observation goes in first and a price may then replace parts of it. With a price and
        // a total, both cells show figures and only the observation column keeps the text; with a
        // price but no total, the dots remain in the total cell.
        if (!p.observacao.isEmpty()) {
            m.setText(r, u - 1, p.observacao);
            m.setText(r, u, p.observacao);
            m.setText(r, u + 1, kPontosObservacao);
        }
        if (p.preco) {
            // The price column has no alignment of its own, so a cell is aligned right only when
            // it receives a price, and an observation keeps the column's default.
            grelhaMapaPinta(g, r, u, r, u + 1, [](FlexCellStyle &s) { s.alignment = FlexGrid::flexAlignRightBottom; });
            m.setText(r, u, FuncoesPublicas::FormataNumero(*p.preco, 2));
            if (p.total)
                m.setText(r, u + 1, FuncoesPublicas::FormataNumero(*p.total, 2));
        }
        // The background is painted in every state, Normal included, because RedesenhaLinha clears
        // texts but not styles. Without this, a cell that has just been given its price would keep
        // the missing-price colour. It also replaces the chapter colour in these two cells.
        const int cor = p.estado == Estado::EmFalta ? kCorSemPreco : p.estado == Estado::Observacao ? kCorObservacao : corNormal;
        grelhaMapaFundo(g, r, u, r, u + 1, cor);
    }
}

void grelhaMapaLarguras(const ModeloMapaComparativo &modelo, FlexGrid &MSFG, FlexGrid &MSFG2, const OpcoesGrelhasMapa &opcoes)
{
    if (modelo.variante() == ModeloMapaComparativo::Variante::Versoes) {
        LargurasVersoes(modelo, MSFG, MSFG2);
        return;
    }
    // The width left for columns, never below 0 so that a very narrow grid gives no negative
    // widths. A grid 10320 wide leaves 10000, which gives the purchase code 400 and the purchase
    // description 3000.
    const int W = std::max(ui::twips::width(MSFG) - 320, 0);
    const int w = TamanhoFonteGeral > 8 ? 950 : 750;
    // As a factor of 0 or 1 this hides the budget columns without removing them: their texts stay
    // filled and the column numbers do not move.
    const int orc = opcoes.verDadosOrcamento ? 1 : 0;
    const int larguras[ColunasFixas] = {0,     0,      0,     orc * int(std::lround(0.04 * W)), orc * int(std::lround(0.25 * W)),
                                        orc * 400, orc * 700, 0, orc * w, orc * w, 0, 0,
                                        int(std::lround(0.04 * W)), int(std::lround(0.30 * W)), 400, w, w, w, w};
    for (int c = 0; c < ColunasFixas; ++c)
        MSFG.setColWidth(c, larguras[c]);
    for (std::size_t k = 0; k < modelo.propostas().size(); ++k) {
        const int largura = modelo.propostas()[k].ativo ? w : 0;
        // A narrow strip remains for the observation column of an active proposal, whereas the
        // versions map hides that column. An inactive proposal loses all three widths but keeps
        // its columns.
        MSFG.setColWidth(colObsProposta(int(k)), modelo.propostas()[k].ativo ? 16 : 0);
        MSFG.setColWidth(colPrecoProposta(int(k)), largura);
        MSFG.setColWidth(colTotalProposta(int(k)), largura);
    }
    // The widths are read back from the body grid, so both grids have the same width in each
    // column.
    for (int c = 0; c < MSFG.Cols(); ++c)
        MSFG2.setColWidth(c, MSFG.ColWidth(c));
}

void grelhaMapaAlinhamentos(FlexGrid &MSFG, int colunas)
{
    static const std::pair<int, int> alinhamentos[] = {
        {colArtOrcamento, FlexGrid::flexAlignLeftTop},        {colDescricaoOrcamento, FlexGrid::flexAlignLeftCenter},
        {colUnidadeOrcamento, FlexGrid::flexAlignCenterBottom}, {colQuantidadeOrcamento, FlexGrid::flexAlignRightBottom},
        {colPrecoDirectoOrcamento, FlexGrid::flexAlignRightBottom}, {colPrecoCustoOrcamento, FlexGrid::flexAlignRightBottom},
        {colPrecoArtigoOrcamento, FlexGrid::flexAlignRightBottom}, {colMapaUnidoID, FlexGrid::flexAlignRightBottom},
        {colArtCompra, FlexGrid::flexAlignLeftTop},           {colDescricaoCompra, FlexGrid::flexAlignLeftTop},
        {colUnidadeCompra, FlexGrid::flexAlignRightBottom},   {colQuantidadeComp, FlexGrid::flexAlignRightBottom},
        {colPrecoComp, FlexGrid::flexAlignRightBottom},       {colTotalComp, FlexGrid::flexAlignRightBottom},
        {colQuantidadeCompra, FlexGrid::flexAlignRightBottom},
    };
    for (const auto &[c, a] : alinhamentos)
        MSFG.setColAlignment(c, a);
    // Each proposal takes three columns, so a step of three lands on total columns only. With no
    // proposals the loop does not run.
    for (int c = colTotalProposta(0); c < colunas; c += 3)
        MSFG.setColAlignment(c, FlexGrid::flexAlignRightBottom);
}

void grelhaMapaCabecalho(const ModeloMapaComparativo &modelo, FlexGrid &MSFG2, const OpcoesGrelhasMapa &opcoes)
{
    ui::FlexGridModel &m = MSFG2.model();
    const bool versoes = modelo.variante() == ModeloMapaComparativo::Variante::Versoes;
    // The versions map shows the budget part without group captions or totals of its own.
    if (!versoes) {
        // The same caption goes into each column of a group, because this row is set to merge and
        // equal neighbours then read as one heading. The totals row works in the same way.
        for (int c = colArtOrcamento; c <= colPrecoArtigoOrcamento; ++c)
            m.setText(LinhaGruposCabecalho, c, Linguagens2::Traduz(5804));
        for (int c = colArtCompra; c <= colTotalComp; ++c)
            m.setText(LinhaGruposCabecalho, c, opcoes.nomeMapa.toUpper());
    }
    m.setText(LinhaGruposCabecalho, colQuantidadeCompra, Linguagens2::Traduz(5805));

    // The key columns carry fixed captions: no window shows them.
    const QString titulos[ColunasFixas] = {
        QStringLiteral("ArtigoID"), QStringLiteral("Ordem"), QStringLiteral("ID linha adicional"),
        Linguagens2::Traduz(3029), Linguagens2::Traduz(3021), Linguagens2::Traduz(3009), Linguagens2::Traduz(3010),
        Linguagens2::Traduz(5802), Linguagens2::Traduz(3047), Linguagens2::Traduz(3012),
        QStringLiteral("Numero de Linha dos Artigos"), QStringLiteral("mapaunidoID"),
        Linguagens2::Traduz(3029), Linguagens2::Traduz(3021), Linguagens2::Traduz(3009), Linguagens2::Traduz(3010),
        Linguagens2::Traduz(3047), Linguagens2::Traduz(3012), QString()};
    // The captions follow the numeric order of the fixed columns, so a column added or moved needs
    // the same change here and in the width table of grelhaMapaLarguras.
    for (int c = 0; c < ColunasFixas; ++c)
        m.setText(LinhaTitulosCabecalho, c, titulos[c]);
    grelhaMapaPinta(MSFG2, LinhaGruposCabecalho, 0, LinhaTitulosCabecalho, ColunasFixas - 1, [](FlexCellStyle &s) {
        s.bold = 1;
        s.alignment = FlexGrid::flexAlignCenterCenter;
    });

    const auto total = [](double valor) -> QString { return Linguagens2::Traduz(5806) + QLatin1Char(' ') + FuncoesPublicas::FormataNumero(valor, 2) + QLatin1Char(' '); };
    // Writes one total across a span of columns. The flag can only add bold: passing false leaves
    // the style that the cells already have, which is how the proposals' totals stay bold.
    const auto totais = [&](int c1, int c2, double valor, bool bold) {
        for (int c = c1; c <= c2; ++c)
            m.setText(LinhaTotaisCabecalho, c, total(valor));
        grelhaMapaPinta(MSFG2, LinhaTotaisCabecalho, c1, LinhaTotaisCabecalho, c2, [bold](FlexCellStyle &s) {
            s.alignment = FlexGrid::flexAlignRightCenter;
            s.foreColor = kCorTotais;
            if (bold)
                s.bold = 1;
        });
    };
    if (!versoes) {
        totais(colQuantidadeOrcamento, colPrecoArtigoOrcamento, modelo.TotalOrcamento(), false);
        totais(colQuantidadeComp, colTotalComp, modelo.ValorOrcamentadoMapa(), true);
    }

    for (std::size_t k = 0; k < modelo.propostas().size(); ++k) {
        const auto &p = modelo.propostas()[k];
        // The observation column gets colours but no text in the heading rows, so an empty cell
        // stands between neighbouring proposals and two equal totals do not run together.
        const int o = colObsProposta(int(k)), u = colPrecoProposta(int(k)), t = colTotalProposta(int(k));
        // A version's name shows without its apostrophes; its values stay keyed by the stored name.
        const QString nome = versoes ? QString(p.empresa).remove(QLatin1Char('\'')) : p.empresa;
        m.setText(LinhaGruposCabecalho, u, nome);
        m.setText(LinhaGruposCabecalho, t, nome);
        m.setText(LinhaTitulosCabecalho, u, Linguagens2::Traduz(5803));
        m.setText(LinhaTitulosCabecalho, t, Linguagens2::Traduz(3012));
        grelhaMapaPinta(MSFG2, LinhaGruposCabecalho, o, LinhaTotaisCabecalho, t, [](FlexCellStyle &s) {
            s.bold = 1;
            s.alignment = FlexGrid::flexAlignCenterCenter;
        });
        // This follows the block style above because it turns the totals row from centred to right
        // aligned; in the other order the centring would win.
        totais(u, t, p.total, false);
        if (p.adjudicada)
            grelhaMapaFundo(MSFG2, LinhaGruposCabecalho, o, LinhaTotaisCabecalho, t, kCorAdjudicada);
    }
}

} // namespace

// Sizes the fixed columns by hiding them all and then opening the four that the versions map
// shows. With 10000 left for columns, the code gets 600 and the description 2500. At a font size
// of 8 an active version gets 600 for its value (0.8 x 750) and 750 for its product.
void LargurasVersoes(const ModeloMapaComparativo &modelo, FlexGrid &MSFG, FlexGrid &MSFG2)
{
    const int B = std::max(ui::twips::width(MSFG) - 320, 0);
    const int w = TamanhoFonteGeral < 9 ? 750 : 900;
    const auto parte = [B](double f) { return int(std::nearbyint(f * B)); };
    for (int c = 0; c < ColunasFixas && c < MSFG.Cols(); ++c)
        MSFG.setColWidth(c, 0);
    MSFG.setColWidth(colArtOrcamento, parte(0.06));
    MSFG.setColWidth(colDescricaoOrcamento, parte(0.25));
    MSFG.setColWidth(colUnidadeOrcamento, 400);
    MSFG.setColWidth(colPrecoCustoOrcamento, w);
    // An inactive version keeps its columns hidden through every resize; its total still counts.
    for (std::size_t k = 0; k < modelo.propostas().size() && colTotalProposta(int(k)) < MSFG.Cols(); ++k) {
        const bool ativa = modelo.propostas()[k].ativo;
        MSFG.setColWidth(colObsProposta(int(k)), 0);
        MSFG.setColWidth(colPrecoProposta(int(k)), ativa ? int(std::lround(0.8 * w)) : 0);
        MSFG.setColWidth(colTotalProposta(int(k)), ativa ? w : 0);
    }
    // Every amount whole, the widest total included; the heading grid follows column for column.
    FuncoesPublicas::AjustaColunasValores(MSFG, -1);
    for (int c = 0; c < MSFG.Cols() && c < MSFG2.Cols(); ++c)
        MSFG2.setColWidth(c, MSFG.ColWidth(c));
}

QString NumeroComoTexto(double valor)
{
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 shows as 0.3 with the regional
    // decimal symbol. Trailing zeros are dropped, and a value below 0.0001 turns to exponent form.
    return FuncoesPublicas::regionalSettingsNumeros().toString(valor, 'g', 15);
}

void RedesenhaLinha(const ModeloMapaComparativo &modelo, FlexGrid &MSFG, FlexGrid &MSFG2, std::size_t i,
                    const OpcoesGrelhasMapa &opcoes)
{
    // An index outside the model, or a row the grid does not have yet, is ignored and nothing is
    // drawn.
    if (i >= modelo.linhas().size())
        return;
    const int r = PrimeiraLinhaCorpo + int(i);
    if (r >= MSFG.Rows())
        return;
    // Cells the row no longer fills (a price removed) must not keep their old text.
    for (int c = 0; c < MSFG.Cols(); ++c)
        MSFG.model().setText(r, c, QString());
    grelhaMapaLinha(MSFG, r, modelo.linhas()[i], MSFG.Cols() - 1, modelo.variante() == ModeloMapaComparativo::Variante::Versoes);
    // The whole heading is written again over its old texts, since a changed price also changes
    // the totals it shows. Widths are left alone, so a longer amount does not widen its column
    // here.
    grelhaMapaCabecalho(modelo, MSFG2, opcoes);
    MSFG.viewport()->update();
    MSFG2.viewport()->update();
}

void PreencheGrelhas(const ModeloMapaComparativo &modelo, FlexGrid &MSFG, FlexGrid &MSFG2, const OpcoesGrelhasMapa &opcoes)
{
    // The flag's earlier value is kept and put back at the end, so a load started inside another
    // one does not end the outer load's state.
    const bool carregava = ACarregarGrelha;
    ACarregarGrelha = true;
    const bool versoes = modelo.variante() == ModeloMapaComparativo::Variante::Versoes;
    // Two proposals make ColunasFixas + 6 columns.
    const int colunas = ColunasFixas + 3 * int(modelo.propostas().size());
    const int linhas = PrimeiraLinhaCorpo + int(modelo.linhas().size());

    // Every load starts from empty grids: no proposal column or row of the map shown before stays.
    MSFG.setRedraw(false);
    MSFG2.setRedraw(false);
    // Both grids shrink to their fixed part before they grow to the new size, which drops old
    // proposal columns together with their widths and styles.
    MSFG.setRows(PrimeiraLinhaCorpo);
    MSFG.model().clearCells();
    MSFG.setCols(ColunasFixas);
    MSFG.setCols(colunas);
    MSFG.setFixedCols(ColunasFixas);
    MSFG.setRows(linhas);
    MSFG.setFixedRows(1);
    // The two rows above the body are hidden, as the captions stand in the other grid; this is why
    // model row 0 is drawn in grid row 2.
    MSFG.setRowHeight(0, 0);
    MSFG.setRowHeight(1, 0);
    MSFG.setGridLinesFixed(1);

    MSFG2.setRows(LinhasCabecalho);
    MSFG2.model().clearCells();
    MSFG2.setCols(ColunasFixas);
    MSFG2.setCols(colunas);
    MSFG2.setFixedCols(ColunasFixas);
    MSFG2.setFixedRows(LinhasCabecalho - 1);
    MSFG2.setRowHeight(LinhaGruposCabecalho, int(std::lround(1.8 * MSFG2.defaultRowHeight())));
    // The last heading row is not fixed and has no height, so it never shows.
    MSFG2.setRowHeight(LinhasCabecalho - 1, 0);
    MSFG2.setMergeCells(FlexGrid::flexMergeRestrictRows);
    // Only the group and totals rows merge. The caption row must not, or equal captions side by
    // side would become one.
    for (int r = 0; r < LinhasCabecalho; ++r)
        MSFG2.setMergeRow(r, r == LinhaGruposCabecalho || r == LinhaTotaisCabecalho);

    grelhaMapaAlinhamentos(MSFG, colunas);
    for (std::size_t i = 0; i < modelo.linhas().size(); ++i)
        grelhaMapaLinha(MSFG, PrimeiraLinhaCorpo + int(i), modelo.linhas()[i], colunas - 1, versoes);
    grelhaMapaCabecalho(modelo, MSFG2, opcoes);
    // Widths come after the texts because the versions map fits its columns to the amounts already
    // written.
    grelhaMapaLarguras(modelo, MSFG, MSFG2, opcoes);

    MSFG.setRedraw(true);
    MSFG2.setRedraw(true);
    ACarregarGrelha = carregava;
}
