#include "planning/print/TabelaObraImpressao.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "planning/chapterplan/print/PaginaPlano.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace impressaoobra {

namespace {

const QString kLetra = QStringLiteral("Arial Narrow");
constexpr long kPreto = 0;
constexpr long kCinzentoBanda = 224 + 256 * 224 + 65536 * 224;
// The notes box ends 28.5 cm down an A4 page and its form code stands just under it, as on the
// weekly plans' printouts: placed from the page's foot, they stay on the paper.
constexpr double kFundoCaixaDoFim = 1104;
constexpr double kCodigoDoFim = 1012;
// A cell of several lines in 8.5 pt: its first line's top from the row's text line, in row units,
// and the room between its last line and the row's rule.
constexpr double kTopoLinhas = -0.4;
constexpr double kFolgaRegra = 30;
// The notes box's label, set this far under the table's last rule.
constexpr double kRotuloAbaixo = 150;

QString RotuloCaixa()
{
    return Linguagens2::Traduz(14157);
}

} // namespace

QString TextoPpc(std::optional<double> ppc)
{
    if (!ppc || *ppc < 0)
        return QStringLiteral("--");
    return FuncoesPublicas::FormataNumero(*ppc, 0) + QLatin1Char('%');
}

TabelaObra::TabelaObra(print::PrintSurface &documento, QWidget *dono) : m_doc(documento)
{
    m_doc.WindowOwner(dono);
    m_doc.DocBegin();
    m_doc.TextAlign(print::AlignLeft);
    letra(90, false);
    m_doc.Page(1);
    m_unidade = m_doc.PageWidth() / 250.0;
    if (const double cabe = m_doc.PageWidth() - Esquerda / 2; Direita > cabe)
        m_escala = (cabe - Esquerda) / (Direita - Esquerda);
    // The notes box keeps room for its label under the table's last rule.
    letra(80, false);
    m_folgaCaixa = std::max(400.0, kRotuloAbaixo + double(m_doc.TextHeight(RotuloCaixa())) + m_unidade);
    letra(90, false);
}

void TabelaObra::letra(double decimas, bool negrito)
{
    m_doc.SetFont(kLetra, decimas, EstiloLetraImpressao + (negrito ? print::StyleBold : 0));
}

void TabelaObra::letraEstilo(double decimas, long estilo)
{
    m_doc.SetFont(kLetra, decimas, estilo);
}

double TabelaObra::unidadeLinha()
{
    letra(90, false);
    return std::round(0.7 * double(m_doc.TextHeight(QStringLiteral("Abc"))));
}

double TabelaObra::cabecalho(const Cabecalho &c)
{
    const double t = c.topo;
    const double u = m_unidade;
    if (LogotipoVisivel) {
        long id = -1;
        m_doc.LoadImage(PastaControlo + QStringLiteral("carvelo.bmp"), id);
        if (id >= 0)
            m_doc.PlaceImage(id, Esquerda, t + 550, Esquerda + medida(3600), t + 1550, 11);
    }
    letra(90, true);
    const long H = m_doc.TextHeight(QStringLiteral("Abc"));
    letra(126, true);
    m_doc.BackColor(kCinzentoBanda);
    // The title band starts below the boxes' foot rule and holds the title whole: a site's code
    // wider than the band, clear of the date beside it, goes on over the lines below.
    const double yTitulo = t + 1600 + u / 2;
    const double larguraTitulo = (c.ppc ? direita() - medida(2000) - u / 2 : direita() - u) - Esquerda - u;
    double alturaTitulo = double(m_doc.TextHeight(c.titulo));
    if (double(m_doc.TextWidth(c.titulo)) <= larguraTitulo)
        m_doc.TextOut(Esquerda + u, yTitulo, c.titulo);
    else
        alturaTitulo *= planning::impressao::imprimeNaCaixa(m_doc, Esquerda + u, yTitulo, larguraTitulo, alturaTitulo,
                                                            std::numeric_limits<int>::max(), c.titulo.trimmed());
    letra(90, true);
    m_doc.BackColor(print::White);
    // The site and its director share their box, between its rules: a long code takes a second
    // line, narrowed to hold the rest, and the director the line after it.
    const double xObra = Esquerda + medida(4500) + u;
    const double larguraObra = direita() - medida(2000) - u / 2 - xObra;
    const int linhasObra = planning::impressao::imprimeNaCaixa(m_doc, xObra, t + 1.5 * H, larguraObra, H, 2,
                                                               Linguagens2::Traduz(7228) + QLatin1Char(' ') + c.obra);
    planning::impressao::imprimeNaCaixa(m_doc, xObra, t + (linhasObra > 1 ? 3.5 : 3) * H, larguraObra, H, 1,
                                        Linguagens2::Traduz(14156) + QLatin1Char(' ') + c.director);
    const QString data = Linguagens2::Traduz(8185) + QLatin1Char(' ') + Relogio::Hoje().toString(QStringLiteral("dd/MM/yyyy"));
    // The right-hand column's texts stand inside its rules, narrowed where they are wider.
    const auto naDireita = [&](double y, const QString &texto) {
        m_doc.TextOutFitted(direita() - medida(2000) + u / 2, y, texto, medida(2000) - u);
    };
    if (c.ppc) {
        naDireita(t + 1.5 * H, Linguagens2::Traduz(9626) + QLatin1Char(' ') + TextoPpc(c.ppcMedio));
        naDireita(t + 3 * H, Linguagens2::Traduz(14153) + QLatin1Char(' ') + TextoPpc(c.ppcSemana));
        // The two figures fill the column's box: the date stands under it, beside the title.
        naDireita(t + 1600 + u / 2, data);
    } else {
        naDireita(t + 3 * H, data);
    }
    m_doc.SetPen(0, 40, kPreto);
    auto linha = [this](double x1, double y1, double x2, double y2) {
        m_doc.MoveTo(x1, y1);
        m_doc.LineTo(x2, y2);
    };
    linha(Esquerda, t + 450, direita(), t + 450);
    linha(Esquerda, t + 1600, direita(), t + 1600);
    for (double x : {Esquerda, Esquerda + medida(4000), direita() - medida(2000), direita()})
        linha(x, t + 450, x, t + 1600);
    const double fim = std::max(t + 6.5 * H - 300, yTitulo + alturaTitulo + u / 2);
    linha(Esquerda, fim, direita(), fim);
    m_doc.SetPen(0, 0, kPreto);
    letra(90, false);
    return fim;
}

QStringList DivideTexto(print::PrintSurface &doc, const QString &texto, double disponivel)
{
    return planning::impressao::divideTexto(doc, texto, disponivel);
}

double TabelaObra::disponivel(int coluna, double x) const
{
    // From where the text is set to its column's right rule, less the inset it keeps there.
    double regra = Esquerda;
    for (int c = 0; c <= coluna; ++c)
        regra += largura(c);
    return regra - x - m_unidade / 3;
}

QStringList TabelaObra::linhasCelula(const QString &texto, int coluna, double x, double decimas, long estilo, bool &pequena)
{
    QString semRetorno = texto;
    semRetorno.remove(QLatin1Char('\r'));
    const double disponivel = this->disponivel(coluna, x);
    letraEstilo(decimas, estilo);
    QStringList linhas = DivideTexto(m_doc, semRetorno, disponivel);
    // A word alone that reads narrowed to its column (a date on a narrow sheet) stays whole on
    // one line: broken, "01/12/2026" read as a date and a digit.
    if (linhas.size() > 1 && !semRetorno.contains(QLatin1Char(' ')) && !semRetorno.contains(QLatin1Char('\n'))
        && double(m_doc.TextWidth(QLatin1Char(' ') + semRetorno)) * print::NarrowestFit <= disponivel)
        linhas = QStringList{QLatin1Char(' ') + semRetorno};
    pequena = linhas.size() > 1;
    if (pequena) {
        letra(85, false);
        linhas = DivideTexto(m_doc, semRetorno, disponivel);
        // A row is never taller than a page holds between a page's header and its notes box:
        // a cell longer than that ends in "…" there.
        const double passo = double(m_doc.TextHeight(QStringLiteral("Abc")));
        const qsizetype maximo = std::max<qsizetype>(1, qsizetype((fundoCaixa() - folgaCaixa() - 5000) / std::max(1.0, passo)));
        if (linhas.size() > maximo) {
            linhas.resize(maximo);
            QString &ultima = linhas.last();
            // The whole text goes in a note after the table, which the cut names.
            if (!m_notas.contains(semRetorno))
                m_notas << semRetorno;
            const QString reticencias = QStringLiteral(" … (%1)").arg(m_notas.indexOf(semRetorno) + 1);
            while (double(m_doc.TextWidth(ultima + reticencias)) >= disponivel && ultima.lastIndexOf(QLatin1Char(' ')) > 0)
                ultima.truncate(ultima.lastIndexOf(QLatin1Char(' ')));
            ultima += reticencias;
        }
    }
    return linhas;
}

double TabelaObra::alturaExtra(const std::array<QString, 5> &textos, const std::array<double, 5> &xs, double decimas, long estilo)
{
    const double h = unidadeLinha();
    int linhas = 1;
    for (int col = 0; col < 5; ++col) {
        bool pequena = false;
        linhas = std::max(linhas, int(linhasCelula(textos[std::size_t(col)], col, xs[std::size_t(col)], decimas, estilo, pequena).size()));
    }
    double extra = 0;
    if (linhas > 1) {
        letra(85, false);
        const double passo = double(m_doc.TextHeight(QStringLiteral("Abc")));
        // The lines from kTopoLinhas under the row's text line, one under the other, and the row's
        // rule kFolgaRegra below the last.
        extra = std::max(0.0, std::round(kTopoLinhas * h + passo * linhas + kFolgaRegra - 1.5 * h));
    }
    letraEstilo(decimas, estilo);
    return extra;
}

void TabelaObra::celula(double x, double y, const QString &texto, int coluna, double decimas, long estilo)
{
    const double h = unidadeLinha();
    bool pequena = false;
    const QStringList linhas = linhasCelula(texto, coluna, x, decimas, estilo, pequena);
    if (linhas.size() == 1) {
        // An underline under a blank marks nothing: a line's leading blank and an empty cell
        // stay bare. A word alone wider than its column is narrowed to it.
        const QString &l = linhas.first();
        const double cabe = disponivel(coluna, x);
        const auto escreve = [&](double xt, const QString &t, double largura) {
            if (double(m_doc.TextWidth(t)) > largura)
                m_doc.TextOutFitted(xt, y, t, largura);
            else
                m_doc.TextOut(xt, y, t);
        };
        if (!(estilo & print::StyleUnderline) || pequena) {
            escreve(x, l, cabe);
        } else if (!l.trimmed().isEmpty()) {
            const qsizetype branco = l.startsWith(QLatin1Char(' ')) ? 1 : 0;
            const double recuo = double(m_doc.TextWidth(l.left(branco)));
            escreve(x + recuo, l.mid(branco), cabe - recuo);
        }
    } else {
        const double passo = double(m_doc.TextHeight(QStringLiteral("Abc")));
        for (qsizetype k = 0; k < linhas.size(); ++k)
            m_doc.TextOut(x, std::round(y + kTopoLinhas * h + passo * double(k)), linhas[k]);
    }
    letraEstilo(decimas, estilo);
}

double TabelaObra::fundoCaixa() const
{
    return m_doc.PageHeight() - kFundoCaixaDoFim;
}

void TabelaObra::rodape(double y0, double y1, bool caixa)
{
    double x = Esquerda;
    for (int c = 0; c <= 5; ++c) {
        const bool borda = c == 0 || c == 5;
        m_doc.SetPen(0, borda ? 40 : 0, kPreto);
        m_doc.MoveTo(x, y0);
        m_doc.LineTo(x, y1);
        if (c < 5)
            x += largura(c);
    }
    m_doc.SetPen(0, 0, kPreto);
    m_doc.MoveTo(Esquerda, y1);
    m_doc.LineTo(direita(), y1);
    if (!caixa)
        return;
    const double fundo = fundoCaixa();
    m_doc.MoveTo(Esquerda, fundo);
    m_doc.LineTo(direita(), fundo);
    m_doc.MoveTo(Esquerda, y1);
    m_doc.LineTo(Esquerda, fundo);
    m_doc.MoveTo(direita(), y1);
    m_doc.LineTo(direita(), fundo);
    letra(80, false);
    m_doc.TextOut(Esquerda + m_unidade, y1 + kRotuloAbaixo, RotuloCaixa());
    m_doc.TextOut(Esquerda, m_doc.PageHeight() - kCodigoDoFim, QStringLiteral("MOD. PR02.PS.02"));
}

void TabelaObra::imprimeNotas()
{
    if (m_notas.isEmpty())
        return;
    novaPagina();
    letra(85, false);
    const double passo = double(m_doc.TextHeight(QStringLiteral("Abc")));
    double y = 1000;
    for (qsizetype n = 0; n < m_notas.size(); ++n) {
        for (const QString &linha : DivideTexto(m_doc, QStringLiteral("(%1) ").arg(n + 1) + m_notas[n], direita() - Esquerda - m_unidade)) {
            if (y + passo > fundoCaixa()) {
                novaPagina();
                y = 1000;
            }
            m_doc.TextOut(Esquerda, y, linha);
            y += passo;
        }
        y += passo / 2;
    }
    m_notas.clear();
    posicao = y;
    letra(90, false);
}

void TabelaObra::novaPagina()
{
    m_doc.Page(m_doc.Page() + 1);
    posicao = 0;
}

void TabelaObra::termina(bool directo)
{
    if (directo)
        m_doc.DoPrintDirect();
    else
        m_doc.DoPrintPreview();
}

} // namespace impressaoobra
