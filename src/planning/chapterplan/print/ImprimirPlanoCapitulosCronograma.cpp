#include "planning/chapterplan/print/ImprimirPlanoCapitulosCronograma.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "planning/chapterplan/print/PaginaPlano.h"

#include <cmath>

namespace ImprimirPlanoCapitulosCronograma {

namespace {

constexpr double kEsquerda = 1500, kTopo = 300;
constexpr double kLarguras[5] = {3800, 3600, 3200, 3800, 3600};

class Cronograma
{
public:
    Cronograma(print::PrintSurface &d, const planning::TabelaPagamentos &t, const ImprimirPlanoCapitulos::Opcoes &o)
        : d(d)
        , t(t)
        , o(o)
    {
        m_direita = kEsquerda;
        for (double w : kLarguras)
            m_direita += w;
    }

    void Imprime()
    {
        d.WindowOwner(o.dono);
        // A new document starts untitled: the title follows it.
        d.DocBegin();
        d.WindowTitle(Linguagens2::Traduz(14133));
        d.PageOrientation(print::Portrait);
        d.TextAlign(print::AlignLeft);
        Letra(false);
        d.Page(1);
        d.TextAlign(print::AlignLeft);
        Letra(false);
        m_espaco = d.PageWidth() / 250;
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

    void ImprimeLinha(double y, const QString (&textos)[5])
    {
        double x = kEsquerda;
        for (int c = 0; c < 5; ++c) {
            const double xt = std::nearbyint(kLarguras[c] / 2 + x - double(d.TextWidth(textos[c])) / 2);
            planning::impressao::imprimeCelula(d, m_fonte, EstiloLetraImpressao, xt, y, textos[c], kLarguras[c], m_espaco);
            x += kLarguras[c];
        }
    }

    double ImprimeCabecalho()
    {
        planning::impressao::Cabecalho cab;
        cab.fonte = m_fonte;
        cab.estilo = EstiloLetraImpressao;
        cab.esquerda = kEsquerda;
        cab.separador = kEsquerda + 4000;
        cab.direita = m_direita;
        cab.larguraLogotipo = 3900;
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
        const double y1 = std::nearbyint(yCab + h / 2);
        Letra(true);
        const QString titulos[5] = {Linguagens2::Traduz(3020), Linguagens2::Traduz(9375), Linguagens2::Traduz(9376),
                                    Linguagens2::Traduz(9377), Linguagens2::Traduz(9378)};
        ImprimeLinha(y1, titulos);
        d.SetPen(0, 40, 0);
        Linha(kEsquerda, y1 + 1.5 * h, m_direita, y1 + 1.5 * h);
        return std::nearbyint(y1 + 1.5 * h);
    }

    // The column rules; the frame is closed at the page's foot when the table leaves room.
    void ImprimeRodape(double topo, double fundo)
    {
        double x = kEsquerda;
        d.SetPen(0, 40, 0);
        Linha(x, topo, x, fundo);
        d.SetPen(0, 0, 0);
        for (int c = 0; c < 4; ++c) {
            x += kLarguras[c];
            Linha(x, topo, x, fundo);
        }
        d.SetPen(0, 40, 0);
        Linha(m_direita, topo, m_direita, fundo);
        const double pe = d.PageHeight() - 300;
        if (fundo < d.PageHeight() - 800) {
            Linha(kEsquerda, pe, m_direita, pe);
            Linha(kEsquerda, fundo, kEsquerda, pe);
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
            Linha(kEsquerda, y + 1.5 * h, m_direita, y + 1.5 * h);
            fundo = std::nearbyint(y + 1.5 * h);
            if (y > d.PageHeight() - 7 * h && i + 1 < linhas.size()) {
                ImprimeRodape(base - 2 * h, fundo);
                base = ImprimeCabecalho();
                d.Page(d.Page() + 1);
                primeira = true;
            }
            y += 2 * h;
        }
        // With no month the rules end at the headings' line.
        ImprimeRodape(base - 2 * h, linhas.empty() ? base : std::nearbyint(y - 0.5 * h));
        ImprimeCabecalho();
    }

    print::PrintSurface &d;
    const planning::TabelaPagamentos &t;
    const ImprimirPlanoCapitulos::Opcoes &o;
    const QString m_fonte = QStringLiteral("Arial Narrow");
    double m_direita = 0, m_espaco = 0;
    long m_logotipo = -1;
};

} // namespace

void Imprime(print::PrintSurface &documento, const planning::TabelaPagamentos &tabela, const ImprimirPlanoCapitulos::Opcoes &opcoes)
{
    Cronograma(documento, tabela, opcoes).Imprime();
}

} // namespace ImprimirPlanoCapitulosCronograma
