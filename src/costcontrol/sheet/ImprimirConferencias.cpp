/*
 * Prints the documents awaiting a check in two stages: Linhas turns them into a flat run of text
 * lines, blanks and headings included, and Listagem draws that run one text height at a time,
 * breaking it into pages. Imprime joins the stages for a given surface. The entry that Regista
 * adds reaches it from the print dialog, taking the list from the open window and the options from
 * the dialog and the global print settings. The column edges have to be worked out before anything
 * is drawn, since header, lines and frame share them.
 */
#include "costcontrol/sheet/ImprimirConferencias.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "costcontrol/sheet/frmControle5.h"
#include "platform/ui/Twips.h"
#include "printing/RegistoRelatorios.h"

#include <QLabel>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace ImprimirConferencias {

namespace {

constexpr int LarguraNome = 45;

// Draws one printout. It keeps references to the surface and the options, so both must outlive it;
// Imprime uses it as a temporary within one call.
class Listagem
{
public:
    Listagem(print::PrintSurface &d, const Opcoes &o)
        : d(d), o(o)
    {
        // The size falls back from the option to the global setting and then to 10 points, so a
        // zero in both still gives readable text.
        m_tamanho = o.tamanhoLetra > 0 ? o.tamanhoLetra : TamanhoLetraImpressao;
        if (m_tamanho <= 0)
            m_tamanho = 10;
        m_fonte = NomeFonteImpressao;
    }

    void Imprime(const std::vector<Linha> &linhas)
    {
        d.DocBegin();
        d.WindowOwner(o.dono);
        d.WindowTitle(Linguagens2::Traduz(4017));
        d.TextAlign(print::AlignLeft);
        LetraNormal();
        // The page is selected before CalculaColunas reads its width, and the columns are ready
        // before ImprimeLinhas draws. The preview comes last, when the pages are complete.
        d.Page(1);
        m_pagina = 1;
        CalculaColunas();
        ImprimeLinhas(linhas);
        d.DoPrintPreview();
    }

private:
    // The size goes to the surface in tenths of a point: 10 points is passed as 100.
    void LetraNormal() { d.SetFont(m_fonte, m_tamanho * 10, EstiloLetraImpressao, 0); }
    void LetraNegrito() { d.SetFont(m_fonte, m_tamanho * 10, EstiloLetraImpressao + print::StyleBold, 0); }

    void CalculaColunas()
    {
        m_margem = MargemTopoImpressao;
        // The page is 145 units wide and the steps add up to 138, which leaves 10 units free on
        // the left and 7 on the right. With a width of 14500 a unit is 100, X[1] is 1000 and X[6]
        // is 13800.
        m_u = d.PageWidth() / 145;
        const double passos[] = {10, 55, 10, 13, 30, 20};
        double x = 0;
        for (int k = 0; k < 6; ++k) {
            x += passos[k] * m_u;
            X[k + 1] = x;
        }
    }

    void ImprimeLinhas(const std::vector<Linha> &linhas)
    {
        LetraNormal();
        // Measured once in the normal font, so bold headings advance by the same height as the
        // documents.
        const double h = d.TextHeight(QStringLiteral("Abc"));
        // The header returns the y of its top rule and the lines start five heights lower, below
        // the column headings. The footer later takes the same five heights off to find the
        // frame's top again.
        double inicio = ImprimeCabecalho() + 5 * h;
        inicio = std::nearbyint(inicio);
        double y = inicio;
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            const Linha &l = linhas[i];
            if (l.negrito)
                LetraNegrito();
            else
                LetraNormal();
            NaColuna(1, y, l.primeira);
            NaColuna(2, y, l.numero);
            NaColuna(3, y, l.data);
            NaColuna(4, y, l.descricao);
            // The value hangs from a point one unit inside the last rule. Left alignment is put
            // back at once because the other columns rely on it.
            d.TextAlign(print::AlignRight);
            NaColuna(5, y, l.valor, X[6] - m_u);
            d.TextAlign(print::AlignLeft);
            y += h;
            // A page ends once fewer than ten line heights remain. With a height of 14000 and h of
            // 200 the limit is 12000, so a line at 11900 moves y to 12100 and closes the page. The
            // test on i keeps an empty page from following the last line.
            if (y > d.PageHeight() - 10 * h && i + 1 < linhas.size()) {
                // The frame is closed before the page changes, while inicio, y and m_pagina still
                // describe the page being left.
                ImprimeRodape(inicio - 5 * h, y);
                d.Page(d.Page() + 1);
                ++m_pagina;
                inicio = std::nearbyint(ImprimeCabecalho() + 5 * h);
                y = inicio;
            }
        }
        // An empty list still gets its page, with header and footer.
        ImprimeRodape(inicio - 5 * h, y);
    }

    double ImprimeCabecalho()
    {
        if (o.logotipo && !o.caminhoLogotipo.isEmpty()) {
            // The handle starts negative, so a picture that did not load is skipped and the rest
            // of the header is still printed.
            long imagem = -1;
            d.LoadImage(o.caminhoLogotipo, imagem);
            if (imagem >= 0) {
                // EscalaImpressao counts in tenths: 10 keeps the preview's size and 5 halves it.
                const double w = o.larguraLogotipo * EscalaImpressao / 10, hl = o.alturaLogotipo * EscalaImpressao / 10;
                d.PlaceImage(imagem, X[1], 1200, X[1] + w, 1200 + hl, 11);
            }
        }
        LetraNegrito();
        const double hh = d.TextHeight(QStringLiteral("Abc"));
        // The margin is a number of lines, not a distance. With 3 lines of 200 the first text
        // stands at 600 and the top rule at 1800; the rule stays there whether or not the firm's
        // name takes a line.
        const double margem = d.TopMarginLines(m_margem, hh);
        double titulo = margem * hh;
        if (!o.logotipo) {
            // Without the logo the firm's name has the margin line, the title the line below.
            d.SetFont(m_fonte, 110, EstiloLetraImpressao + print::StyleBold, 0);
            d.TextOut(X[1], titulo, o.empresa);
            titulo += 1.5 * hh;
        }
        LetraNegrito();
        d.TextOut(X[1], titulo, Linguagens2::Traduz(15023));
        const double y0 = (margem + 6) * hh;
        d.MoveTo(X[1], y0);
        d.LineTo(X[6], y0);
        const QString titulos[5] = {Linguagens2::Traduz(591), Linguagens2::Traduz(15024), Linguagens2::Traduz(3020),
                                    Linguagens2::Traduz(3021), Linguagens2::Traduz(544)};
        double hk = hh;
        for (int k = 1; k <= 5; ++k) {
            long w = 0, ht = 0;
            d.GetTextExtent(titulos[k - 1], w, ht);
            hk = double(ht);
            // The centring uses the width the heading will have once fitted. In a column from 65
            // to 75 units the room is 8, so a heading 12 units wide starts at 70 - 4 = 66, one
            // unit clear of the rule.
            const double largura = std::min(double(w), Cabe(k));
            NaColuna(k, y0 + hk, titulos[k - 1], (X[k] + X[k + 1]) / 2 - largura / 2);
        }
        d.MoveTo(X[1], y0 + 3 * hk);
        d.LineTo(X[6], y0 + 3 * hk);
        LetraNormal();
        return y0;
    }

    // The room for a text in column k, a unit clear of either rule.
    double Cabe(int k) const { return X[k + 1] - X[k] - 2 * m_u; }
    // A text in column k, at x (a unit in from its left rule when not given): narrowed to the
    // column where it is wider (a narrow paper), never across the column's rule.
    void NaColuna(int k, double y, const QString &texto, std::optional<double> x = std::nullopt)
    {
        // Blank lines have five empty texts and so draw nothing; they take up height only.
        if (!texto.isEmpty())
            d.TextOutFitted(x.value_or(X[k] + m_u), y, texto, Cabe(k));
    }

    void ImprimeRodape(double topo, double fundo)
    {
        // The vertical rules are drawn at the end because the depth of the page's frame is known
        // only then.
        for (int k = 1; k <= 6; ++k) {
            d.MoveTo(X[k], topo);
            d.LineTo(X[k], fundo);
        }
        d.MoveTo(X[1], fundo);
        d.LineTo(X[6], fundo);
        LetraNegrito();
        const QString t = Linguagens2::Traduz(4016) + QString::number(m_pagina);
        long w = 0, h = 0;
        d.GetTextExtent(t, w, h);
        // The text is placed by its left edge, so its own width is taken off to end it at the last
        // rule.
        d.TextOut(X[6] - double(w), fundo + 2 * double(h), t);
        LetraNormal();
    }

    print::PrintSurface &d;
    const Opcoes &o;
    QString m_fonte;
    double m_tamanho = 10;
    double m_u = 0;
    // Column k lies between X[k] and X[k + 1]; X[0] stays 0 and is no rule.
    double X[7] = {};
    int m_margem = 0;
    long m_pagina = 1;
};

// The window that opened the print dialog is preferred, then the one registered under the name.
// With neither there is no list to print, and the translated failure is thrown to the caller.
void conferenciasRelatorio(RegistoRelatorios::ContextoImpressao &contexto)
{
    auto *janela = qobject_cast<frmControle5 *>(contexto.origem.data());
    if (!janela)
        janela = qobject_cast<frmControle5 *>(WindowRegistry::find(QStringLiteral("frmControle5")));
    if (!janela)
        throw Linguagens2::FalhaTraduzida(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    Opcoes o;
    o.empresa = contexto.cabecalho[0];
    o.tamanhoLetra = contexto.tamanhoLetra;
    o.logotipo = LogotipoVisivel;
    o.caminhoLogotipo = CaminhoLogotipo;
    // The logo takes its size from the dialog's preview label; without a dialog or label both
    // measures stay 0.
    if (const auto *imagem = contexto.dialogo ? contexto.dialogo->findChild<QLabel *>(QStringLiteral("Image1")) : nullptr) {
        o.larguraLogotipo = ui::twips::width(*imagem);
        o.alturaLogotipo = ui::twips::height(*imagem);
    }
    o.dono = contexto.dialogo;
    Imprime(*contexto.superficie, janela->lista().linhas, o);
}

} // namespace

// A heading follows each change of work between neighbours, so the input must come grouped by
// work; a work that returns later would get a second heading. Two documents of one work and one of
// another give 3 + 4 + 5 + 2 + 5 = 19 lines.
std::vector<Linha> Linhas(const std::vector<ConferenciaFaturas::Pendente> &pendentes)
{
    std::vector<Linha> linhas;
    if (pendentes.empty())
        return linhas;
    // Resizing appends default lines, which are the blanks of the printout.
    const auto branco = [&linhas](int n) { linhas.resize(linhas.size() + std::size_t(n)); };
    const auto obra = [&linhas](const QString &codigo) {
        Linha l;
        l.negrito = true;
        l.primeira = Linguagens2::Traduz(7228) + QLatin1Char(' ') + codigo;
        linhas.push_back(std::move(l));
    };
    QString actual = pendentes.front().obra;
    branco(2);
    obra(actual);
    for (const ConferenciaFaturas::Pendente &p : pendentes) {
        if (p.obra != actual) {
            actual = p.obra;
            branco(4);
            obra(actual);
        }
        branco(1);
        Linha l;
        l.primeira = p.nomeFornecedor.left(LarguraNome);
        l.numero = QString::number(p.numero);
        l.data = p.data.isValid() ? p.data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        l.descricao = p.descricao;
        l.valor = FuncoesPublicas::FormataNumero(p.valor, 2);
        linhas.push_back(std::move(l));
    }
    // These blanks still advance y, so the frame runs on a little below the last document.
    branco(5);
    return linhas;
}

void Imprime(print::PrintSurface &superficie, const std::vector<ConferenciaFaturas::Pendente> &pendentes, const Opcoes &opcoes)
{
    Listagem(superficie, opcoes).Imprime(Linhas(pendentes));
}

void Regista()
{
    // Only the function is stored here; the window and its list are looked up when the report
    // runs.
    RegistoRelatorios::Regista(QStringLiteral("Conferencias"), RegistoRelatorios::Entrada{{{{}, conferenciasRelatorio, {}}}, {}});
}

} // namespace ImprimirConferencias
