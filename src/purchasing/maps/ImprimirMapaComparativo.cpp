/*
 * Prints a comparison map as a paged table with header, column rules and footer. The model's rows
 * become LinhaMapa records carrying the awarded proposal's amounts, LinhasImpressao selects and
 * wraps them into single print lines, and ListaTrabalhos draws those on a PrintSurface.
 * ImprimeMapa joins the last two steps, both for direct callers and for the report entry that
 * Regista adds for the print dialog. Font, orientation and column edges must be settled before the
 * wrapping, because the wrap width is derived from them. The preview opens only when every line
 * has been drawn.
 */
#include "purchasing/maps/ImprimirMapaComparativo.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "platform/ui/Twips.h"
#include "printing/QuebraTexto.h"
#include "printing/RegistoRelatorios.h"
#include "printing/listings/MotorListagem.h"
#include "purchasing/maps/ModeloMapaComparativo.h"
#include "purchasing/maps/PreencheGrelhasMapa.h"
#include "purchasing/maps/frmSeleccionarMC.h"

#include <QLabel>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ImprimirMapaComparativo {

namespace {

using Linguagens2::Traduz;

// Column edges in column units (a 145th of the page width), edge 1 first.
const std::vector<double> mapaBordasNormal = {13, 26, 86, 91, 91, 104, 120, 135};
// Column k lies between edges k and k + 1. In the normal layout edges 4 and 5 are both 91, so
// column 4 has no width; here they are 84 and 96, which gives the total quantity a column of 12
// units.
const std::vector<double> mapaBordasQuantidade = {10, 22, 79, 84, 96, 108, 123, 138};
const std::vector<double> mapaBordasSaldo = {4, 12, 45, 49, 57, 66, 75, 83, 88, 97, 105, 110, 119, 127, 132, 141};

// A light grey with red, green and blue packed into one number, red in the lowest byte: 224 in
// each gives 14737632.
constexpr int kMapaCinzento = 224 + 256 * 224 + 65536 * 224;

// Serves one printout. It keeps references to the surface and the options, so both must outlive
// it.
class ListaTrabalhos
{
public:
    ListaTrabalhos(print::PrintSurface &d, const Opcoes &o, long *medicoes) : d(d), o(o), m_medicoes(medicoes) {}

    bool Imprime(const std::vector<LinhaMapa> &linhas, const Seleccao &seleccao);

private:
    // The surface takes font sizes in tenths: a size of 9 is passed as 90.
    void LetraNormal() { d.SetFont(m_fonte, m_tamanho * 10, EstiloLetraImpressao, 0); }
    void LetraNegrito() { d.SetFont(m_fonte, m_tamanho * 10, EstiloLetraImpressao + print::StyleBold, 0); }
    long Largura(const QString &t)
    {
        // Counts the measurements for a caller that passed a counter; a null pointer switches the
        // counting off.
        if (m_medicoes)
            ++*m_medicoes;
        return d.TextWidth(t);
    }
    // Edges are numbered from 1, while the vector starts at 0. A number outside the list gives 0.0
    // instead of reading past the end.
    double B(int k) const { return k >= 1 && std::size_t(k) <= m_bordas.size() ? m_bordas[std::size_t(k) - 1] : 0.0; }
    void CalculaColunas();
    bool PreparaLinhas(const std::vector<LinhaMapa> &linhas, const Seleccao &seleccao);
    void ImprimeLinhas();
    double ImprimeCabecalho();
    void ImprimeRodape(double y1, double y2);

    print::PrintSurface &d;
    const Opcoes &o;
    long *m_medicoes;
    QString m_fonte = NomeFonteImpressao;
    double m_tamanho = TamanhoLetraImpressao;
    std::vector<double> m_bordas;
    std::vector<LinhaImpressao> m_linhas;
    // The last index of m_linhas, not its size: entry 0 is never printed.
    int m_numeroLinhas = 0;
    int m_numeroPagina = 1;
    // Width of one column unit on the current page.
    double m_u = 0;
    double m_r = 0;
    int m_t = 0;
    // Stays negative until a logo is loaded, and ImprimeCabecalho places an image only from 0 up.
    long m_imagem = -1;
};

bool ListaTrabalhos::Imprime(const std::vector<LinhaMapa> &linhas, const Seleccao &seleccao)
{
    // A size of zero or less in the options keeps the general print size. The balance layout
    // further down overrides either with its own 9.
    if (o.tamanhoLetra > 0)
        m_tamanho = o.tamanhoLetra;
    const bool saldo = o.disposicao == Disposicao::Saldo;
    d.DocBegin();
    d.WindowOwner(o.dono);
    d.WindowTitle(o.tituloJanela);
    if (saldo) {
        // The balance map is wide: landscape in a condensed face, on this printout only.
        d.PageOrientation(print::Landscape);
        m_fonte = QStringLiteral("Arial Narrow");
        m_tamanho = 9;
    }
    d.TextAlign(print::AlignLeft);
    LetraNormal();
    d.Page(1);
    m_numeroPagina = 1;
    // Must come after the orientation and the font are set, since it reads the page width and
    // measures text. PreparaLinhas in turn needs the edges computed here.
    CalculaColunas();
    // False here means the selection was cancelled: the printout ends without a message and
    // without a preview.
    if (!PreparaLinhas(linhas, seleccao))
        return false;
    // A failure in the middle of drawing clears the progress display, which would otherwise stay
    // at the line reached, and skips the preview.
    try {
        ImprimeLinhas();
    } catch (const std::exception &) {
        JanelaPrincipal::MostraProgresso(0, 0);
        MsgBoxCentrada::MostraMensagem(Traduz(522) + QStringLiteral("\n\n") + Traduz(523), MsgBoxCentrada::Ok);
        return false;
    }
    d.DoPrintPreview();
    return true;
}

void ListaTrabalhos::CalculaColunas()
{
    m_t = o.disposicao == Disposicao::Saldo ? 2 : MargemTopoImpressao;
    if (o.logotipo && !o.caminhoLogotipo.isEmpty())
        d.LoadImage(o.caminhoLogotipo, m_imagem);
    // On a page 2900 wide a unit is 20, so edge 2 of the normal layout, at 26, falls at 520.
    m_u = d.PageWidth() / 145.0;
    const std::vector<double> &bordas = o.disposicao == Disposicao::Saldo ? mapaBordasSaldo
                                        : o.disposicao == Disposicao::QuantidadeTotal ? mapaBordasQuantidade
                                                                                       : mapaBordasNormal;
    m_bordas.clear();
    for (double b : bordas)
        m_bordas.push_back(b * m_u);
    // The unit column holds a unit on a narrow paper too: the description gives it the room.
    LetraNegrito();
    // Edge 3 is the left rule of the unit column. The minimum lets it move only to the left, so a
    // wide paper keeps the listed position. It is measured in bold because chapter lines print
    // their unit in bold.
    m_bordas[2] = std::min(m_bordas[2], m_bordas[3] - Listagens::LarguraUnidade(d, m_u));
    LetraNormal();
    m_r = std::nearbyint(m_bordas.back());
}

bool ListaTrabalhos::PreparaLinhas(const std::vector<LinhaMapa> &linhas, const Seleccao &seleccao)
{
    // In the normal layout this is 86 - 26 - 3 = 57 units. ImprimeLinhas allows a description 58
    // units before narrowing it, which leaves one unit to spare for lines wrapped at this width.
    const long largura = std::lround(B(3) - B(2) - 3 * m_u);
    std::optional<std::vector<LinhaImpressao>> tabela =
        LinhasImpressao(linhas, o.comPrecos, o.nomeMapa, seleccao, largura, [this](const QString &t) { return Largura(t); });
    if (!tabela)
        return false;
    m_linhas = std::move(*tabela);
    m_numeroLinhas = int(m_linhas.size()) - 1;
    return true;
}

void ListaTrabalhos::ImprimeLinhas()
{
    const double s = d.TextHeight(QStringLiteral("Abc"));
    const bool quantidadeTotal = o.disposicao == Disposicao::QuantidadeTotal;
    bool abre = true;
    double y0 = 0, y = 0;
    // Empty cells and the single blank are not sent to the surface.
    const auto texto = [this](double x, double yy, const QString &t) {
        if (!t.isEmpty() && t != QLatin1String(" "))
            d.TextOut(x, yy, t);
    };
    for (int i = 1; i <= m_numeroLinhas; ++i) {
        JanelaPrincipal::MostraProgresso(i, m_numeroLinhas);
        // The header is drawn when a page's first line is about to be printed, not when the page
        // is opened.
        if (abre) {
            const double h = ImprimeCabecalho();
            // y0 marks the first row of the page and is kept for the footer call. The header's top
            // rule lies two lines above h, and y0 - 7 * s leads back to it: h + 5 - 7 lines is h -
            // 2.
            y0 = std::nearbyint(h + 5 * s);
            y = y0;
            abre = false;
        }
        const LinhaImpressao &l = m_linhas[std::size_t(i)];
        // Bold lines get a grey background, except chapter totals, which are recognised by the
        // start of their text and stay white.
        if (l.Negrito) {
            LetraNegrito();
            d.BackColor(l.Descricao.startsWith(QLatin1String("Total do Cap")) ? print::White : kMapaCinzento);
        } else {
            LetraNormal();
            d.BackColor(print::White);
        }
        texto(B(1) + m_u, y, l.Artigo);
        // A bold line, measured in the regular face as it was wrapped, is narrowed to its column.
        if (const double largura = B(3) - B(2) - 2 * m_u; l.Negrito && double(d.TextWidth(l.Descricao)) > largura)
            d.TextOutFitted(B(2) + m_u, y, l.Descricao, largura);
        else
            texto(B(2) + m_u, y, l.Descricao);
        // A unit wider than its column ("mês" in bold) is narrowed between the column's rules.
        if (const double largura = B(4) - B(3) - 2 * m_u; !l.Unidade.isEmpty() && double(d.TextWidth(l.Unidade)) > largura)
            d.TextOutFitted(B(3) + m_u, y, l.Unidade, largura);
        else
            texto(B(3) + m_u, y, l.Unidade);
        // From here x is the right end of the text. The number given to figura is therefore the
        // column's right edge: 6 prints the quantity between edges 5 and 6.
        d.TextAlign(print::AlignRight);
        // A figure wider than its column (a large total with its currency) is narrowed between
        // the column's rules.
        const auto figura = [&](int coluna, const QString &t) {
            if (const double largura = B(coluna) - B(coluna - 1) - 2 * m_u; !t.isEmpty() && double(d.TextWidth(t)) > largura)
                d.TextOutFitted(B(coluna) - m_u, y, t, largura);
            else
                texto(B(coluna) - m_u, y, t);
        };
        if (quantidadeTotal)
            figura(5, l.QuantTotal);
        figura(6, l.Quantidade);
        figura(7, l.PrecoUnitario);
        figura(8, l.Total);
        // Font, background and alignment go back to normal before the next line, because the
        // footer and the header position their text from the left.
        LetraNormal();
        d.BackColor(print::White);
        d.TextAlign(print::AlignLeft);
        y += s;
        // A page is closed only when a line other than the closing empty one follows: no page
        // holds a footer alone.
        if (i + 1 < m_numeroLinhas && y > d.PageHeight() - 8 * s) {
            ImprimeRodape(y0 - 7 * s, y);
            d.Page(d.Page() + 1);
            ++m_numeroPagina;
            abre = true;
        }
    }
    JanelaPrincipal::MostraProgresso(0, 0);
    // Closes the last page. Even a map without rows yields a title, a total and the empty line, so
    // at least one header has been drawn and y0 is set.
    ImprimeRodape(y0 - 7 * s, y);
}

double ListaTrabalhos::ImprimeCabecalho()
{
    if (o.logotipo && m_imagem >= 0) {
        // A zero or negative scale counts as 1, since the logo's position and size are divided by
        // it.
        const double f = FactorEscala > 0 ? FactorEscala : 1.0;
        const double w = o.larguraLogotipo * EscalaImpressao / 10;
        const double h = o.alturaLogotipo * EscalaImpressao / 10;
        double x = B(1);
        if (o.posicaoLogotipo == PosicaoLogotipo::Centro)
            x = (m_r + B(1)) / 2 - (w - m_u) / (2 * f);
        else if (o.posicaoLogotipo == PosicaoLogotipo::Direita)
            x = m_r - w / f;
        d.PlaceImage(m_imagem, x, 1200 / f, x + w / f, 1200 / f + h / f, 11);
    }
    LetraNegrito();
    const double lh = d.TextHeight(QStringLiteral("Abc"));
    // From here positions are counted in bold line heights from the top and turned into page units
    // by multiplying with lh.
    const double topo = d.TopMarginLines(m_t, lh);
    // Every line of the head takes the lines it needs, each after the first under the text after
    // its label; the rest of the head moves down by the lines it took.
    QuebraTexto::Cabeca cabeca(d, B(1), B(8) - B(1), topo * lh, lh);
    d.SetFont(m_fonte, 110, EstiloLetraImpressao + print::StyleBold, 0);
    // The logo takes the place of the first header entry, which is printed only when the logo is
    // switched off.
    if (!o.logotipo)
        cabeca.Linha(0, o.cabecalho[0], QString(), QString(), d.TextHeight(QStringLiteral("Abc")));
    LetraNegrito();
    for (int k = 1; k <= 4; ++k)
        cabeca.LinhaDialogo(k + 2, k, o.cabecalho[std::size_t(k)]);
    cabeca.LinhaDialogo(7.5, 5, o.cabecalho[5], o.cabecalho[6]);
    const double x = cabeca.Extra();

    d.SetFont(m_fonte, m_tamanho * 10, print::StyleBold, 0);
    d.BackColor(kMapaCinzento);
    const QString banda = (o.comPrecos ? o.empresaAdjudicada : o.nomeMapa).toUpper();
    // Centred over columns 5 to 7, between edges 5 and 8. The width is measured in the bold face
    // set just above, so the font must not change in between.
    d.TextOut(std::nearbyint((B(5) + B(8)) / 2 - double(Largura(banda)) / 2), (topo + 10.5 + x) * lh, banda);
    LetraNormal();
    d.BackColor(print::White);
    d.MoveTo(B(1), (topo + x + 10) * lh);
    d.LineTo(B(8), (topo + x + 10) * lh);

    const double h = (topo + x + 12) * lh;
    const bool qt = o.disposicao == Disposicao::QuantidadeTotal;
    // One title per column. Column 4 has a title only in the total quantity layout; an empty title
    // is skipped in the loop below.
    const QString titulos[7] = {Traduz(3029),                       Traduz(3021), Traduz(3009), qt ? Traduz(4018) : QString(),
                                qt ? Traduz(4019) : Traduz(3010), Traduz(3011), qt ? Traduz(8675) : Traduz(3012)};
    // A heading wider than its column (a narrow paper) is narrowed between the column's rules.
    for (int k = 1; k <= 7; ++k)
        if (!titulos[k - 1].isEmpty()) {
            // A heading starts half its width left of the column's middle. Capping that width at
            // the available room keeps a long heading from starting outside its column.
            const double cabe = B(k + 1) - B(k) - m_u;
            const double largura = std::min(double(Largura(titulos[k - 1])), cabe);
            d.TextOutFitted((B(k) + B(k + 1)) / 2 - largura / 2, h + lh, titulos[k - 1], cabe);
        }
    d.MoveTo(B(1), h + 3 * lh);
    d.LineTo(B(8), h + 3 * lh);
    LetraNormal();
    return h;
}

// The vertical rules can only be drawn when a page is finished, because their lower end y2 is
// where its last row stopped. y1 is the header's top rule.
void ListaTrabalhos::ImprimeRodape(double y1, double y2)
{
    const double ha = d.TextHeight(QStringLiteral("AAAA"));
    // Edges 6 and 7 start two lines lower than the others, so that they do not cut through the
    // band above columns 5 to 7.
    for (int k = 1; k <= 8; ++k) {
        d.MoveTo(B(k), std::nearbyint(k == 6 || k == 7 ? y1 + 2 * ha : y1));
        d.LineTo(B(k), y2);
    }
    d.MoveTo(B(5), y1 + 2 * ha);
    d.LineTo(B(8), y1 + 2 * ha);
    d.MoveTo(B(1), y2);
    d.LineTo(B(8), y2);
    LetraNormal();
    if (!TextoRodape.isEmpty())
        d.TextOut(B(1), y2 + 2 * ha, TextoRodape);
    const QString pagina = Traduz(4016) + QString::number(m_numeroPagina);
    // The text is aligned left, so its own width is subtracted to make it end at the last edge.
    d.TextOut(B(8) - Largura(pagina), y2 + 2 * ha, pagina);
}

} // namespace

std::optional<std::vector<LinhaImpressao>> LinhasImpressao(const std::vector<LinhaMapa> &linhas, bool comPrecos,
                                                           const QString &nomeMapa, const Seleccao &seleccao,
                                                           long larguraDescricao, const std::function<long(const QString &)> &medida)
{
    std::vector<LinhaImpressao> tabela;
    // Grows the table on demand. Growing may move the entries, so a reference obtained here must
    // not be kept across a call that can add lines.
    const auto Linha = [&tabela](int k) -> LinhaImpressao & {
        if (std::size_t(k) >= tabela.size())
            tabela.resize(std::size_t(k) + 1);
        return tabela[std::size_t(k)];
    };
    // A title stands without the blank a description's lines begin with.
    const auto ColocaDescricao = [&](int &k, const QString &descricao, bool titulo = false) {
        const std::vector<QuebraTexto::Linha> partes = QuebraTexto::Divide(descricao, larguraDescricao, medida);
        for (std::size_t j = 0; j < partes.size(); ++j) {
            if (partes[j].paragrafo) {
                ++k;
                continue;
            }
            const bool ultimaDoParagrafo = j + 1 == partes.size() || partes[j + 1].paragrafo;
            if (ultimaDoParagrafo || titulo) {
                Linha(k).Descricao = titulo ? partes[j].texto.mid(1) : partes[j].texto;
                if (titulo && !ultimaDoParagrafo) {
                    ++k;
                    Linha(k).Negrito = true;
                }
                continue;
            }
            Linha(k).Descricao = QuebraTexto::Justifica(partes[j].texto, larguraDescricao, medida);
            ++k;
            Linha(k).Negrito = Linha(k - 1).Negrito;
        }
    };
    // The list's titles wrap in the description column as its descriptions do.
    int k = 2;
    // With prices a general title comes first and the map's name follows two lines below its last
    // line, leaving one empty line between them.
    if (comPrecos) {
        Linha(2).Negrito = true;
        ColocaDescricao(k, Traduz(15037), true);
        k += 2;
    }
    Linha(k).Negrito = true;
    ColocaDescricao(k, nomeMapa.toUpper(), true);

    // Without a selection function every row is printed. A cancelled selection returns nullopt,
    // and an answer shorter than the rows leaves the remaining ones out.
    std::vector<bool> escolha(linhas.size(), true);
    if (seleccao) {
        const std::optional<std::vector<bool>> escolhidas = seleccao(linhas, comPrecos);
        if (!escolhidas)
            return std::nullopt;
        for (std::size_t i = 0; i < escolha.size(); ++i)
            escolha[i] = i < escolhidas->size() && (*escolhidas)[i];
    }

    // Adding whole cents keeps the sum equal to the printed amounts: 12.30 and 7.45 add as 1230 +
    // 745 = 1975, turned back into 19.75 for the total line. An amount that cannot be converted
    // adds 0.
    qint64 cents = 0;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        if (!escolha[i])
            continue;
        const LinhaMapa &l = linhas[i];
        // Two steps from the previous row's last line leave one empty line between rows.
        k += 2;
        Linha(k).Negrito = l.capitulo;
        Linha(k).Artigo = Listagens::SemMarcasNivel(l.artigo);
        ColocaDescricao(k, l.descricao);
        LinhaImpressao &ultima = Linha(k);
        ultima.Quantidade = l.quantidadeTexto;
        if (!l.quantidadeTexto.isEmpty())
            ultima.Unidade = l.unidade;
        // A row lacking either price or total prints neither, and adds nothing to the sum.
        if (comPrecos && l.preco && l.total) {
            ultima.PrecoUnitario = l.precoTexto;
            ultima.Total = l.totalTexto;
            // The total adds the amounts as printed, in whole cents.
            cents += FuncoesPublicas::EmUnidades(*l.total, 2).value_or(0);
        }
    }
    // The page break in ImprimeLinhas relies on the table ending with this total line and a single
    // empty one. Lines added after them would upset its test for the last page.
    k += 2;
    Linha(k).Negrito = true;
    Linha(k).Descricao = Traduz(9336);
    Linha(k).Total = FuncoesPublicas::FormataNumero(FuncoesPublicas::DeUnidades(cents, 2), DecimaisMoeda) + SimboloMoeda;
    // One empty line follows the total line.
    Linha(k + 1);
    return tabela;
}

std::vector<LinhaMapa> LinhasDoModelo(const ModeloMapaComparativo &modelo)
{
    std::vector<LinhaMapa> linhas;
    linhas.reserve(modelo.linhas().size());
    // Negative when no proposal is awarded; the rows then keep their purchase data but have no
    // price or total.
    const int k = modelo.propostaAdjudicada();
    for (const ModeloMapaComparativo::Linha &l : modelo.linhas()) {
        LinhaMapa m;
        m.artigo = l.artigoCompra;
        m.descricao = l.descricaoCompra;
        m.unidade = l.unidadeCompra;
        m.quantidade = l.quantidadeCompra;
        // The text stays empty for a missing quantity, and LinhasImpressao then leaves the unit
        // out too.
        if (l.quantidadeCompra)
            m.quantidadeTexto = NumeroComoTexto(*l.quantidadeCompra);
        if (k >= 0 && std::size_t(k) < l.propostas.size()) {
            const ModeloMapaComparativo::PrecoProposta &p = l.propostas[std::size_t(k)];
            // The numbers are kept as they are, next to their texts with two decimals; rounding to
            // cents happens when LinhasImpressao adds them up.
            m.preco = p.preco;
            m.total = p.total;
            if (p.preco)
                m.precoTexto = FuncoesPublicas::FormataNumero(*p.preco, 2);
            if (p.total)
                m.totalTexto = FuncoesPublicas::FormataNumero(*p.total, 2);
        }
        m.capitulo = l.capitulo;
        m.adicional = l.tipo == ModeloMapaComparativo::TipoLinha::LinhaAdicional;
        linhas.push_back(std::move(m));
    }
    return linhas;
}

bool ImprimeMapa(print::PrintSurface &superficie, const std::vector<LinhaMapa> &linhas, const Opcoes &opcoes,
                 const Seleccao &seleccao, long *medicoes)
{
    // Refused before the document is begun, so the surface is left untouched.
    if (opcoes.comPrecos && opcoes.empresaAdjudicada.isEmpty()) {
        MsgBoxCentrada::MostraMensagem(Traduz(5886), MsgBoxCentrada::Ok);
        return false;
    }
    ListaTrabalhos lista(superficie, opcoes, medicoes);
    return lista.Imprime(linhas, seleccao);
}

} // namespace ImprimirMapaComparativo

namespace ImprimirMapaComparativo {

namespace {

// The print dialog's side: the map of the editor that asked, the dialog's options and header.
void imprimirMapaRelatorio(RegistoRelatorios::ContextoImpressao &contexto)
{
    // The window that asked for the print may be gone or be of another kind. In that case
    // whichever open map editor the registry finds is used.
    QObject *editor = contexto.origem.data();
    if (!editor || editor->objectName() != QLatin1String("frmMapaCompEmpresas"))
        editor = WindowRegistry::find(QStringLiteral("frmMapaCompEmpresas"));
    if (!editor || !DbOrcamento.isOpen())
        throw Linguagens2::FalhaTraduzida(Traduz(Linguagens2::TextoNaoDisponivel));
    ModeloMapaComparativo modelo;
    // The map is read again from the budget, so the printout shows what is stored there. The
    // editor itself supplies only the map's number and name.
    modelo.Carrega(DbOrcamento, editor->property("MapaComparativoID").toLongLong());

    Opcoes o;
    o.comPrecos = Listagens::OpcaoMarcada(contexto.dialogo, "Option11");
    o.logotipo = LogotipoVisivel;
    o.caminhoLogotipo = CaminhoLogotipo;
    if (Listagens::OpcaoMarcada(contexto.dialogo, "Option12_1"))
        o.posicaoLogotipo = PosicaoLogotipo::Centro;
    else if (Listagens::OpcaoMarcada(contexto.dialogo, "Option12_2"))
        o.posicaoLogotipo = PosicaoLogotipo::Direita;
    // The logo is printed at the size of the dialog's picture; without that label the sizes in
    // Opcoes keep their defaults.
    if (const auto *imagem = contexto.dialogo ? contexto.dialogo->findChild<QLabel *>(QStringLiteral("Image1")) : nullptr) {
        o.larguraLogotipo = ui::twips::width(*imagem);
        o.alturaLogotipo = ui::twips::height(*imagem);
    }
    // Copied position by position, so the dialog's header must follow the order ImprimeCabecalho
    // expects.
    for (std::size_t k = 0; k < o.cabecalho.size(); ++k)
        o.cabecalho[k] = contexto.cabecalho[k];
    o.nomeMapa = editor->property("EsteMapa").toString();
    o.tituloJanela = Traduz(15038) + o.nomeMapa;
    o.empresaAdjudicada = modelo.empresaadjudicadanome();
    o.dono = contexto.dialogo;
    o.tamanhoLetra = contexto.tamanhoLetra;
    ImprimeMapa(*contexto.superficie, LinhasDoModelo(modelo), o, &frmSeleccionarMC::Escolhe);
}

} // namespace

void Regista()
{
    RegistoRelatorios::Regista(QStringLiteral("MapaComparativo"), RegistoRelatorios::Entrada{{{{}, imprimirMapaRelatorio, {}}}, {}});
}

} // namespace ImprimirMapaComparativo
