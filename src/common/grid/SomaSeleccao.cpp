/*
 * Keeps a running sum of the cells the user marks in one column of a grid and shows it in the main
 * window. Marks come from Ctrl presses through MarcaCelula or from a selection of several rows
 * through SeleccaoMudou; each change adds up all marked rows again in Soma. A mark is stored by
 * the row's RowData value, not its position, so it follows a row that a reload moves. Beside the
 * marks, a range of touched rows is kept so that Limpa can give those rows their look back.
 */
#include "common/grid/SomaSeleccao.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "platform/ui/FlexGrid.h"

#include <climits>
#include <cmath>

namespace {

// Start value of the first touched row. With 0 as the last one the range is empty, and the first
// widening replaces both ends by minimum and maximum.
constexpr int somaSemLinhas = INT_MAX;

} // namespace

SomaSeleccao::SomaSeleccao(ui::FlexGrid &grelha, std::vector<ColunaSomavel> colunas, Valor valor, RepoeLinha repoe,
                           int colunaMarca)
    : m_grelha(grelha)
    , m_colunas(std::move(colunas))
    , m_valor(std::move(valor))
    , m_repoe(std::move(repoe))
    , m_colunaMarca(colunaMarca)
    , m_primeira(somaSemLinhas)
    , m_ultima(0)
{
}

// The pointer goes into m_colunas, so it is good only while that list is left unchanged.
const SomaSeleccao::ColunaSomavel *SomaSeleccao::somavel(int coluna) const
{
    for (const ColunaSomavel &c : m_colunas)
        if (c.coluna == coluna)
            return &c;
    return nullptr;
}

bool SomaSeleccao::Somavel(int coluna) const
{
    return somavel(coluna) != nullptr;
}

bool SomaSeleccao::Marcada(int linha) const
{
    // Fixed rows and rows past the end are refused before RowData is read.
    if (linha < m_grelha.FixedRows() || linha >= m_grelha.Rows())
        return false;
    return m_marcas.count(m_grelha.RowData(linha)) > 0;
}

void SomaSeleccao::OcultaSoma()
{
    m_visivel = false;
    JanelaPrincipal::MostraSoma(QString(), false);
}

void SomaSeleccao::AlargaIntervalo(int linha, int linhaSel)
{
    m_primeira = std::min({m_primeira, linha, linhaSel});
    m_ultima = std::max({m_ultima, linha, linhaSel});
}

// True only when a Ctrl press marked the cell. Any other press, including Ctrl on a column other
// than the one being summed, drops all marks if there are any in force.
bool SomaSeleccao::Pressao(bool soCtrl)
{
    OcultaSoma();
    // Done before Limpa, so that the rows of the present selection are among those it restores.
    AlargaIntervalo(m_grelha.Row(), m_grelha.RowSel());
    if (soCtrl && MarcaCelula(m_grelha.Row(), m_grelha.Col()))
        return true;
    if (m_activa)
        Limpa();
    return false;
}

void SomaSeleccao::marca(int linha, int coluna)
{
    m_marcas.insert(m_grelha.RowData(linha));
    // A negative mark column means that the grid has none, and only the colours then show the
    // mark.
    if (m_colunaMarca >= 0)
        m_grelha.model().setText(linha, m_colunaMarca, QStringLiteral("S"));
    m_grelha.model().changeStyles(linha, coluna, linha, coluna, [](ui::FlexCellStyle &s) {
        s.backColor = CorMarca;
        s.foreColor = 0; // black
    });
}

bool SomaSeleccao::MarcaCelula(int linha, int coluna)
{
    // Once a column is being summed, cells of another are refused until Limpa; m_coluna at 0 means
    // that no column is taken yet.
    if (!Somavel(coluna) || (m_coluna != 0 && m_coluna != coluna))
        return false;
    if (linha < m_grelha.FixedRows() || linha >= m_grelha.Rows())
        return false;
    m_activa = true;
    // A cell marked twice stays marked and counts once.
    marca(linha, coluna);
    AlargaIntervalo(linha, linha);
    m_coluna = coluna;
    Soma(coluna);
    m_grelha.viewport()->update();
    return true;
}

bool SomaSeleccao::DesmarcaCelula(int linha, int coluna)
{
    if (m_coluna == 0 || m_coluna != coluna || !Marcada(linha))
        return false;
    // The mark goes first, so that Marcada already answers false while m_repoe restores the row
    // and the new sum leaves it out.
    m_marcas.erase(m_grelha.RowData(linha));
    if (m_colunaMarca >= 0)
        m_grelha.model().setText(linha, m_colunaMarca, QString());
    if (m_repoe)
        m_repoe(linha);
    Soma(coluna);
    m_grelha.viewport()->update();
    return true;
}

void SomaSeleccao::SeleccaoMudou()
{
    const int coluna = m_grelha.Col();
    if (!Somavel(coluna))
        return;
    // A selection over several columns has no single sum to show; the sum is hidden but the marks
    // stay.
    if (m_grelha.ColSel() != coluna) {
        OcultaSoma();
        return;
    }
    const int primeira = std::min(m_grelha.Row(), m_grelha.RowSel());
    const int ultima = std::max(m_grelha.Row(), m_grelha.RowSel());
    // A selection of one row is a plain click and marks nothing.
    if (primeira == ultima || primeira < m_grelha.FixedRows())
        return;
    AlargaIntervalo(primeira, ultima);
    for (int r = primeira; r <= ultima && r < m_grelha.Rows(); ++r)
        marca(r, coluna);
    m_activa = true;
    m_coluna = coluna;
    Soma(coluna);
    m_grelha.viewport()->update();
}

void SomaSeleccao::Limpa()
{
    // The marks are taken out before any row is restored, so m_repoe sees no row as marked; the
    // local copy serves to find rows that moved.
    const std::unordered_set<qint64> marcas = std::move(m_marcas);
    m_marcas.clear();
    m_coluna = 0;
    m_activa = false;
    // The rows touched since the last clear that still exist, and wherever a reload moved a
    // marked row to.
    const int ultimaLinha = m_grelha.Rows() - 1;
    // Limits the range to rows that exist now: with rows 4 to 6 touched and the grid since cut to
    // 6 rows, only 4 and 5 are restored. An untouched range starts beyond its end and the loop
    // does not run.
    const int de = std::max(m_primeira, m_grelha.FixedRows());
    const int ate = std::min(m_ultima, ultimaLinha);
    auto repoe = [&](int r) {
        if (m_colunaMarca >= 0)
            m_grelha.model().setText(r, m_colunaMarca, QString());
        if (m_repoe)
            m_repoe(r);
    };
    for (int r = de; r <= ate; ++r)
        repoe(r);
    if (!marcas.empty())
        for (int r = m_grelha.FixedRows(); r <= ultimaLinha; ++r)
            if ((r < de || r > ate) && marcas.count(m_grelha.RowData(r)))
                repoe(r);
    m_primeira = somaSemLinhas;
    m_ultima = 0;
    m_grelha.viewport()->update();
}

void SomaSeleccao::Soma(int coluna)
{
    const ColunaSomavel *c = somavel(coluna);
    if (!c)
        return;
    const bool moeda = c->formato == Formato::Moeda;
    const int decimais = moeda ? std::clamp(DecimaisMoeda, 0, 6) : 0;
    double soma = 0;
    qint64 unidades = 0; // money, in units of the currency's last decimal
    // Goes through the whole grid and not just the touched range, because marked rows may have
    // moved. A row without a value stays marked and adds nothing.
    for (int r = m_grelha.FixedRows(); r < m_grelha.Rows(); ++r) {
        if (!m_marcas.count(m_grelha.RowData(r)))
            continue;
        const std::optional<double> v = m_valor ? m_valor(r, coluna) : std::nullopt;
        if (!v)
            continue;
        // Money is added as whole units so that binary fractions build up no error: with two
        // decimals, 1.25 and 2.50 count as 125 and 250, and 375 is shown as 3.75. A value that
        // cannot be converted adds 0.
        if (moeda)
            unidades += FuncoesPublicas::EmUnidades(*v, decimais).value_or(0);
        else
            soma += *v;
    }
    const QString valor = moeda ? FuncoesPublicas::FormataNumero(FuncoesPublicas::DeUnidades(unidades, decimais), decimais) + SimboloMoeda
                                : FuncoesPublicas::FormataNumero(soma, 2);
    m_legenda = Linguagens2::Traduz(353) + QStringLiteral("= ") + valor;
    m_visivel = true;
    JanelaPrincipal::MostraSoma(m_legenda, true);
}
