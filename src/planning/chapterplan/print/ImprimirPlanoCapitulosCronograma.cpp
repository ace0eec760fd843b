#include "planning/chapterplan/print/ImprimirPlanoCapitulosCronograma.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "planning/chapterplan/print/PaginaPlano.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ImprimirPlanoCapitulosCronograma {

namespace {

constexpr double kTopo = 300;
// The table as it stands on an A4 portrait page, 21000 wide: its left margin and its columns. On
// any other page, either way round, the margin and the columns take the same shares of its width,
// and the head's boxes keep their A4 widths where the table is as wide or wider, shrinking alike
// where it is narrower.
constexpr double kLarguraA4 = 21000, kEsquerdaA4 = 1500;
constexpr double kLargurasA4[5] = {3800, 3600, 3200, 3800, 3600};
constexpr double kTabelaA4 = 18000;

class Cronograma
{
public:
    Cronograma(print::PrintSurface &d, const planning::TabelaPagamentos &t, const ImprimirPlanoCapitulos::Opcoes &o)
        : d(d)
        , t(t)
        , o(o)
    {
    }

    void Imprime()
    {
        d.WindowOwner(o.dono);
        // A new document starts untitled: the title follows it. The page is as the print dialog
        // chose it, either way round.
        d.DocBegin();
        d.WindowTitle(Linguagens2::Traduz(14133));
        d.TextAlign(print::AlignLeft);
        Letra(false);
        d.Page(1);
        d.TextAlign(print::AlignLeft);
        Letra(false);
        m_espaco = d.PageWidth() / 250;
        const double escala = d.PageWidth() / kLarguraA4;
        m_esquerda = std::nearbyint(kEsquerdaA4 * escala);
        m_direita = m_esquerda;
        for (int c = 0; c < 5; ++c) {
            m_larguras[c] = std::nearbyint(kLargurasA4[c] * escala);
            m_direita += m_larguras[c];
        }
        m_caixas = std::min(1.0, (m_direita - m_esquerda) / kTabelaA4);
        if (o.logotipo) {
            long id = -1;
            d.LoadImage(o.caminhoLogotipo, id);
            m_logotipo = id;
        }
        ImprimeLinhas();
        d.DoPrintPreview();
    }

private:
    void Letra(bool negrito) { d.SetFont(m_fonte, 90, EstiloLetraImpressao + (negrito ? print::StyleBold : 0), 0); }
    void Linha(double x1, double y1, double x2, double y2)
    {
        d.MoveTo(x1, y1);
        d.LineTo(x2, y2);
    }

    static QString percentagem(const std::optional<double> &p)
    {
        return p ? FuncoesPublicas::FormataNumero(*p, 1) + QLatin1Char('%') : QString();
    }

    // A row's texts, each centred in its column, or set in from its left rule where it is wider.
    void ImprimeLinha(double y, const QString (&textos)[5])
    {
        double x = m_esquerda;
        for (int c = 0; c < 5; ++c) {
            const double xt = std::nearbyint(std::max(x + m_espaco, m_larguras[c] / 2 + x - double(d.TextWidth(textos[c])) / 2));
            planning::impressao::imprimeCelula(d, m_fonte, EstiloLetraImpressao, xt, y, textos[c], m_larguras[c], m_espaco);
            x += m_larguras[c];
        }
    }

    // The column headings from the head's foot: each on one line, centred in its column; where
    // a column is too narrow for one, every heading in 8.5 points on the lines it takes, each
    // line centred, the row as tall as the longest. Answers the row's foot rule.
    double ImprimeTitulos(double yCab, double h)
    {
        const QString titulos[5] = {Linguagens2::Traduz(3020), Linguagens2::Traduz(9375), Linguagens2::Traduz(9376),
                                    Linguagens2::Traduz(9377), Linguagens2::Traduz(9378)};
        Letra(true);
        const auto divide = [&] {
            std::vector<QStringList> linhas;
            for (int c = 0; c < 5; ++c)
                linhas.push_back(planning::impressao::divideTexto(d, titulos[c], m_larguras[c] - 2 * m_espaco));
            return linhas;
        };
        std::vector<QStringList> linhas = divide();
        const bool numaLinha = std::all_of(linhas.begin(), linhas.end(), [](const QStringList &l) { return l.size() <= 1; });
        if (!numaLinha) {
            d.SetFont(m_fonte, 85, EstiloLetraImpressao + print::StyleBold, 0);
            linhas = divide();
        }
        if (numaLinha) {
            const double y = std::nearbyint(yCab + h / 2);
            ImprimeLinha(y, titulos);
            return std::nearbyint(y + 1.5 * h);
        }
        qsizetype n = 1;
        for (const QStringList &l : linhas)
            n = std::max(n, l.size());
        const double passo = double(d.TextHeight(QStringLiteral("Abc")));
        const double topo = std::nearbyint(yCab + h / 4);
        double x = m_esquerda;
        for (int c = 0; c < 5; ++c) {
            for (qsizetype k = 0; k < linhas[std::size_t(c)].size(); ++k) {
                const QString linha = linhas[std::size_t(c)][k].trimmed();
                d.TextOut(std::nearbyint(x + m_larguras[c] / 2 - double(d.TextWidth(linha)) / 2), topo + double(k) * passo, linha);
            }
            x += m_larguras[c];
        }
        Letra(true);
        return std::nearbyint(topo + double(n) * passo + h / 4);
    }

    double ImprimeCabecalho()
    {
        planning::impressao::Cabecalho cab;
        cab.fonte = m_fonte;
        cab.estilo = EstiloLetraImpressao;
        cab.esquerda = m_esquerda;
        cab.separador = m_esquerda + std::nearbyint(4000 * m_caixas);
        cab.direita = m_direita;
        cab.larguraLogotipo = std::nearbyint(3900 * m_caixas);
        cab.larguraPrazo = std::nearbyint(cab.larguraPrazo * m_caixas);
        cab.espaco = m_espaco;
        cab.topo = kTopo;
        cab.fimFaixa = -120;
        cab.titulos << Linguagens2::Traduz(14151) + QString(24, QLatin1Char(' '));
        cab.obra = o.cabecalho[2];
        cab.local = o.cabecalho[3];
        cab.prazo = o.cabecalho[14];
        cab.logotipo = m_logotipo;
        cab.larguraImagem = o.larguraLogotipo;
        cab.alturaImagem = o.alturaLogotipo;
        double h = 0;
        const double yCab = planning::impressao::imprimeCabecalho(d, cab, h);
        m_topoTabela = yCab;
        const double fundo = ImprimeTitulos(yCab, h);
        d.SetPen(0, 40, 0);
        Linha(m_esquerda, fundo, m_direita, fundo);
        return fundo;
    }

    // The column rules; the frame is closed at the page's foot when the table leaves room.
    void ImprimeRodape(double topo, double fundo)
    {
        double x = m_esquerda;
        d.SetPen(0, 40, 0);
        Linha(x, topo, x, fundo);
        d.SetPen(0, 0, 0);
        for (int c = 0; c < 4; ++c) {
            x += m_larguras[c];
            Linha(x, topo, x, fundo);
        }
        d.SetPen(0, 40, 0);
        Linha(m_direita, topo, m_direita, fundo);
        const double pe = d.PageHeight() - 300;
        if (fundo < d.PageHeight() - 800) {
            Linha(m_esquerda, pe, m_direita, pe);
            Linha(m_esquerda, fundo, m_esquerda, pe);
            Linha(m_direita, fundo, m_direita, pe);
        }
    }

    void ImprimeLinhas()
    {
        Letra(false);
        const double h = double(d.TextHeight(QStringLiteral("Abc")));
        Letra(true);
        double base = ImprimeCabecalho();
        // The rows printed: a first month with nothing paid is left out, by its value.
        std::vector<const planning::LinhaPagamentos *> linhas;
        for (std::size_t i = 0; i < t.linhas.size(); ++i)
            if (!(i == 0 && t.linhas[i].valor == 0))
                linhas.push_back(&t.linhas[i]);
        bool primeira = true;
        double y = 0, fundo = base;
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            const planning::LinhaPagamentos &l = *linhas[i];
            if (primeira)
                y = std::nearbyint(base + 0.8 * h);
            primeira = false;
            Letra(false);
            const QString textos[5] = {l.data, FuncoesPublicas::FormataNumero(l.valor, 2), percentagem(l.percentagem),
                                       FuncoesPublicas::FormataNumero(l.acumulado, 2), percentagem(l.percentagemAcumulada)};
            ImprimeLinha(y, textos);
            d.SetPen(0, 0, 0);
            Linha(m_esquerda, y + 1.5 * h, m_direita, y + 1.5 * h);
            fundo = std::nearbyint(y + 1.5 * h);
            if (y > d.PageHeight() - 7 * h && i + 1 < linhas.size()) {
                ImprimeRodape(m_topoTabela, fundo);
                base = ImprimeCabecalho();
                d.Page(d.Page() + 1);
                primeira = true;
            }
            y += 2 * h;
        }
        // With no month the rules end at the headings' line.
        ImprimeRodape(m_topoTabela, linhas.empty() ? base : std::nearbyint(y - 0.5 * h));
        ImprimeCabecalho();
    }

    print::PrintSurface &d;
    const planning::TabelaPagamentos &t;
    const ImprimirPlanoCapitulos::Opcoes &o;
    const QString m_fonte = QStringLiteral("Arial Narrow");
    double m_esquerda = 0, m_direita = 0, m_espaco = 0;
    // Where the table's column rules begin: the head's foot.
    double m_topoTabela = 0;
    double m_larguras[5] = {};
    // The share of their A4 widths the head's boxes keep.
    double m_caixas = 1;
    long m_logotipo = -1;
};

} // namespace

void Imprime(print::PrintSurface &documento, const planning::TabelaPagamentos &tabela, const ImprimirPlanoCapitulos::Opcoes &opcoes)
{
    Cronograma(documento, tabela, opcoes).Imprime();
}

} // namespace ImprimirPlanoCapitulosCronograma
