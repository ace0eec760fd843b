#include "hr/register/ImprimirSalarios.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/print/PrintSurface.h"

#include <QImageReader>

#include <array>
#include <cmath>

namespace ImprimirSalarios {

namespace {

constexpr int kSalariosTituloJanela = 4015;
constexpr int kSalariosPagina = 4016;
// The room a narrowed heading keeps from its column's rules, in x units (half a millimetre).
constexpr double salariosFolga = 50;

using Linha = std::array<QString, 8>;

class MapaSalarios
{
public:
    MapaSalarios(print::PrintSurface &s, const Dados &d) : m_s(s), m_d(d)
    {
        m_face = NomeFonteImpressao.isEmpty() ? QStringLiteral("Arial") : NomeFonteImpressao;
        m_tamanho = std::floor(d.tamanhoLetra);
        m_cabecalho = {QString(), Linguagens2::Traduz(15015), QString(), QString(), Linguagens2::Traduz(15016) + d.mes};
    }

    void Imprime(QWidget *owner)
    {
        m_s.DocBegin();
        m_s.WindowOwner(owner);
        m_s.WindowTitle(Linguagens2::Traduz(kSalariosTituloJanela));
        m_s.TextAlign(print::AlignLeft);
        letraNormal();
        m_s.Page(1);
        m_pagina = 1;
        CalculaColunas();
        // The non-workers begin the document; the workers go on from where they ended, their
        // leading lines empty, and only their part draws the column rules and page numbers.
        parte(m_d.naoOperarios, false);
        parte(m_d.operarios, true);
        m_s.DoPrintPreview();
    }

private:
    void letraNormal() { m_s.SetFont(m_face, m_tamanho * 10, EstiloLetraImpressao, 0); }
    void letraNegrito() { m_s.SetFont(m_face, m_tamanho * 10, EstiloLetraImpressao + print::StyleBold, 0); }

    void CalculaColunas()
    {
        m_topo = MargemTopoImpressao;
        m_u = m_s.PageWidth() / 145.0;
        const int passos[] = {10, 37, 13, 17, 11, 13, 10, 16, 14};
        double x = 0;
        for (int i = 0; i < 9; ++i) {
            x += passos[i] * m_u;
            m_x[std::size_t(i + 1)] = x;
        }
    }

    void parte(const std::vector<RegistoMes::SalarioFuncionario> &salarios, bool final)
    {
        // The line table grows with the employees; lines before this part stay empty.
        std::vector<Linha> linhas(std::size_t(m_proxima + 1));
        auto linha = [&linhas](int i) -> Linha & {
            if (linhas.size() <= std::size_t(i))
                linhas.resize(std::size_t(i) + 1);
            return linhas[std::size_t(i)];
        };
        int r = m_proxima;
        for (const RegistoMes::SalarioFuncionario &s : salarios) {
            Linha &l = linha(r);
            const int faltas = s.FaltasJustificadas + s.FaltasInjustificadas + s.DiasBaixa;
            l = {s.Nome,
                 FuncoesPublicas::FormataNumero(s.ValorLiquido, 2),
                 QStringLiteral("%1+%2+%3=%4").arg(s.FaltasJustificadas).arg(s.FaltasInjustificadas).arg(s.DiasBaixa).arg(faltas),
                 QString::number(s.DiasFerias),
                 FuncoesPublicas::FormataNumero(s.Vencimento, 2),
                 FuncoesPublicas::FormataNumero(s.ValorDuodecimos, 2),
                 TextoHoras(s),
                 FuncoesPublicas::FormataNumero(s.ValorAReceber, 2)};
            if (s.DiasLayoff != 0)
                linha(r + 1)[2] = QStringLiteral("Layoff: ") + QString::number(s.DiasLayoff);
            // The total adds the amounts as printed.
            m_totalCentimos += FuncoesPublicas::EmUnidades(s.ValorAReceber, 2).value_or(0);
            r += 2;
        }
        if (final) {
            r += 2;
            Linha &t = linha(r);
            t[0] = Linguagens2::Traduz(15022);
            t[7] = FuncoesPublicas::FormataNumero(FuncoesPublicas::DeUnidades(m_totalCentimos, 2), 2);
        }
        m_proxima = r;
        ImprimeLinhas(linhas, r, final);
    }

    void ImprimeLinhas(const std::vector<Linha> &linhas, int n, bool final)
    {
        int contador = 1;
        const long s = m_s.TextHeight(QStringLiteral("Abc"));
        double y = 0;
        for (int i = 1; i <= n; ++i) {
            if (final && i == n - 1)
                letraNegrito();
            if (contador == 1) {
                // A page headed by the first part keeps its header.
                if (m_paginaComCabecalho != m_pagina) {
                    m_h0 = ImprimeCabecalho();
                    m_paginaComCabecalho = m_pagina;
                }
                y = m_h0 + 5.0 * s;
            }
            static const Linha vazia;
            const Linha &l = std::size_t(i) < linhas.size() ? linhas[std::size_t(i)] : vazia;
            if (!l[0].isEmpty())
                m_s.TextOut(m_x[1] + m_u, y, l[0]);
            m_s.TextAlign(print::AlignRight);
            for (int c = 1; c < 8; ++c)
                if (!l[std::size_t(c)].isEmpty())
                    m_s.TextOut(m_x[std::size_t(c + 2)] - m_u, y, l[std::size_t(c)]);
            m_s.TextAlign(print::AlignLeft);
            ++contador;
            y = l[0].isEmpty() ? std::nearbyint(y + 1.5 * s) : y + s;
            if (y > m_s.PageHeight() - 10.0 * s) {
                ImprimeRodape(m_h0, y, final);
                m_s.Page(m_s.Page() + 1);
                ++m_pagina;
                contador = 1;
            }
        }
        ImprimeRodape(m_h0, y, final);
    }

    double ImprimeCabecalho()
    {
        if (LogotipoVisivel && !CaminhoLogotipo.isEmpty()) {
            // The logo's size comes from its file; one that cannot be read is left out.
            const QSize tamanho = QImageReader(CaminhoLogotipo).size();
            long id = 0;
            if (tamanho.isValid()) {
                m_s.LoadImage(CaminhoLogotipo, id);
                if (id != 0) {
                    const double e = EscalaImpressao;
                    m_s.PlaceImage(id, m_x[1], 400, m_x[1] + tamanho.width() * e / 10.0, 400 + tamanho.height() * e / 10.0, 11);
                }
            }
        }
        letraNegrito();
        const long h = m_s.TextHeight(QStringLiteral("Abc"));
        const double topo = m_s.TopMarginLines(m_topo, double(h));
        m_s.SetFont(m_face, 110, EstiloLetraImpressao + print::StyleBold, 0);
        if (!LogotipoVisivel && !m_cabecalho[0].isEmpty())
            m_s.TextOut(m_x[1], topo * h, m_cabecalho[0]);
        letraNegrito();
        m_s.MoveTo(0, topo * h);
        for (int n = 1; n <= 4; ++n)
            if (!m_cabecalho[std::size_t(n)].isEmpty())
                m_s.TextOut(m_x[1], (topo + n) * h, m_cabecalho[std::size_t(n)]);
        const double y0 = (topo + 6.0) * h;
        regra(y0);
        static const int titulos[] = {4137, 15017, 15018, 9204, 15019, 15020, 9208, 15021};
        for (int c = 1; c <= 8; ++c) {
            const QString t = Linguagens2::Traduz(titulos[c - 1]);
            // A heading wider than its column ("Fjus+Finj+Baixa" in bold) is narrowed between the
            // column's rules; the others are centred in it.
            const double esquerda = m_x[std::size_t(c)], direita = m_x[std::size_t(c + 1)];
            const double largura = direita - esquerda - 2 * salariosFolga;
            if (double(m_s.TextWidth(t)) > largura)
                m_s.TextOutFitted(esquerda + salariosFolga, y0 + h, t, largura);
            else
                m_s.TextOut((esquerda + direita) / 2 - m_s.TextWidth(t) / 2.0, y0 + h, t);
        }
        regra(y0 + 3.0 * h);
        letraNormal();
        return y0;
    }

    void regra(double y)
    {
        m_s.MoveTo(m_x[1], y);
        m_s.LineTo(m_x[9], y);
    }

    void ImprimeRodape(double topo, double fundo, bool final)
    {
        if (!final)
            return;
        for (int c = 1; c <= 9; ++c) {
            m_s.MoveTo(m_x[std::size_t(c)], topo);
            m_s.LineTo(m_x[std::size_t(c)], fundo);
        }
        regra(fundo);
        letraNegrito();
        const QString pagina = Linguagens2::Traduz(kSalariosPagina) + QString::number(m_pagina);
        m_s.TextOut(m_x[9] - m_s.TextWidth(pagina), fundo + 2.0 * m_s.TextHeight(pagina), pagina);
        letraNormal();
    }

    print::PrintSurface &m_s;
    const Dados &m_d;
    QString m_face;
    double m_tamanho = 10;
    std::array<QString, 5> m_cabecalho;
    int m_topo = 0;
    double m_u = 0;
    std::array<double, 10> m_x{};
    long m_pagina = 1;
    long m_paginaComCabecalho = 0;
    double m_h0 = 0;
    int m_proxima = 2;
    qint64 m_totalCentimos = 0;
};

} // namespace

QString TextoHoras(const RegistoMes::SalarioFuncionario &s)
{
    if (s.ValorHorasSuplementares == 0)
        return QStringLiteral("0.00");
    return QString::number(s.HorasSuplementares) + QLatin1Char('x') + FuncoesPublicas::FormataNumero(s.ValorHora, 1) +
           QLatin1Char('=') + FuncoesPublicas::FormataNumero(s.ValorHorasSuplementares, 2);
}

void Imprimir(QWidget *owner, print::PrintSurface &superficie, const Dados &dados)
{
    MapaSalarios(superficie, dados).Imprime(owner);
}

} // namespace ImprimirSalarios
