/*
 * Turns a month's travel allowance into a six-column sheet and draws it on a print surface. DoMes
 * and DaFolhaDiaria each reduce their days to the same rows of ready text plus a total in cents,
 * so the drawing does not depend on where a row came from. Imprimir runs one Impressao over that
 * sheet: it sets the font, measures the columns, then walks the rows while a running y decides the
 * page breaks. A page's frame is drawn after its rows, because its bottom is not known before.
 */
#include "hr/employees/ImprimirAjudasCusto.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/print/PrintSurface.h"

#include <cmath>

namespace ImprimirAjudasCusto {

namespace {

QString quantia(qint64 centimos)
{
    return FuncoesPublicas::FormataNumero(FuncoesPublicas::DeUnidades(centimos, 2), 2);
}

// The headings have the shape of a data row and go in front of the data, so they are printed once,
// on the first page, and are not repeated after a page break.
Linha titulos()
{
    return {Linguagens2::Traduz(15046), Linguagens2::Traduz(3020), Linguagens2::Traduz(15047),
            Linguagens2::Traduz(15048), QStringLiteral("%"),       Linguagens2::Traduz(15049)};
}

class Impressao
{
public:
    Impressao(print::PrintSurface &s, const Folha &f) : m_s(s), m_f(f)
    {
        // The sheet has its own face and size when none is set, without changing the settings
        // the other printouts read.
        m_face = NomeFonteImpressao.isEmpty() ? QStringLiteral("Arial") : NomeFonteImpressao;
        m_tamanho = TamanhoLetraImpressao > 0 ? TamanhoLetraImpressao : 9.0;
    }

    void Imprime(QWidget *owner)
    {
        m_s.DocBegin();
        m_s.WindowOwner(owner);
        m_s.WindowTitle(Titulo(m_f.mes));
        m_s.TextAlign(print::AlignLeft);
        letra(EstiloLetraImpressao);
        m_s.Page(1);
        CalculaColunas();
        ImprimeLinhas();
        m_s.DoPrintDirect();
    }

private:
    // The size handed over is the font size times escala: at 9, ordinary text asks for 90 and the
    // name, with 14, for 126.
    void letra(long estilo, double escala = 10) { m_s.SetFont(m_face, m_tamanho * escala, estilo, 0); }
    // Depends on the font set last, so letra must run before a height is taken.
    long altura() { return m_s.TextHeight(QStringLiteral("Abc")); }

    // Splits the page width into 145 units and sums the steps into the table's vertical lines: 17,
    // 57, 72, 87, 102, 112 and 127, which leaves 17 units free on the left and 18 on the right.
    void CalculaColunas()
    {
        m_topo = MargemTopoImpressao;
        m_u = m_s.PageWidth() / 145.0;
        const int passos[] = {17, 40, 15, 15, 15, 10, 15};
        double x = 0;
        for (int i = 0; i < 7; ++i) {
            x += passos[i] * m_u;
            m_x[std::size_t(i + 1)] = x;
        }
    }

    void texto(double x, double y, const QString &t)
    {
        if (!t.isEmpty())
            m_s.TextOut(x, y, t);
    }

    void regra(double x1, double y1, double x2, double y2)
    {
        m_s.MoveTo(x1, y1);
        m_s.LineTo(x2, y2);
    }

    void ImprimeLinhas()
    {
        // Measured once, in the ordinary style and before the header changes the font, so the rows
        // keep one pitch on every page.
        const double lh = altura();
        std::vector<Linha> linhas;
        linhas.reserve(m_f.linhas.size() + 1);
        linhas.push_back(titulos());
        linhas.insert(linhas.end(), m_f.linhas.begin(), m_f.linhas.end());
        const int n = int(linhas.size()) - 1;
        bool paginaNova = true;
        double y0 = 0, y = 0;
        for (int i = 0; i <= n; ++i) {
            if (paginaNova) {
                y0 = ImprimeCabecalho() + lh;
                y = y0;
                paginaNova = false;
            }
            letra(i == 0 ? print::StyleBold : EstiloLetraImpressao);
            const Linha &l = linhas[std::size_t(i)];
            texto(m_x[1] + m_u, y, l[0]);
            texto(m_x[2] + m_u, y, l[1]);
            for (int c = 2; c < 6; ++c)
                texto(m_x[std::size_t(c + 1)] + 2 * m_u, y, l[std::size_t(c)]);
            if (i < n)
                regra(m_x[1], y + 1.5 * lh, m_x[7], y + 1.5 * lh);
            y += 2 * lh;
            // The break keeps twelve line heights for the last row and the closing block. With lh
            // 250 on a page 16000 high, rows go on until y passes 13000; a last row starting there
            // ends at 13500, and the six lines of the total then reach 15000.
            if (y > m_s.PageHeight() - 12 * lh && i < n) {
                // y0 lies one line below the header's rule, so y0 - lh starts the vertical lines
                // on that rule.
                ImprimeRodape(y0 - lh, y);
                novaPagina();
                paginaNova = true;
            }
        }
        // The total and the signature need about six lines: short of them, they go to a new page
        // under its own header, the table closed where it ended.
        bool caixa = true;
        if (y + 6 * lh > m_s.PageHeight()) {
            ImprimeRodape(y0 - lh, y);
            novaPagina();
            y = ImprimeCabecalho() + lh;
            caixa = false;
        }
        const double fundo = y;
        y += lh;
        letra(print::StyleBold);
        m_s.TextOut(m_x[3] + 3 * m_u, y, Linguagens2::Traduz(15050));
        m_s.TextOut(m_x[6] + 3 * m_u, y, quantia(m_f.totalCentimos) + SimboloMoeda);
        y += 3 * lh;
        m_s.TextOut(m_x[1] + 3 * m_u, y, Linguagens2::Traduz(15051));
        letra(EstiloLetraImpressao);
        if (caixa)
            ImprimeRodape(y0 - lh, fundo);
    }

    void novaPagina()
    {
        m_s.Page(m_s.Page() + 1);
    }

    // Returns the y of the rule that forms the table's top. m_topo counts line heights: it moves
    // the title, the name and the month, while the logo keeps its fixed place.
    double ImprimeCabecalho()
    {
        if (LogotipoVisivel) {
            long id = 0;
            m_s.LoadImage(PastaControlo + QStringLiteral("carvelo.bmp"), id);
            if (id != 0)
                m_s.PlaceImage(id, m_x[1], 1200, m_x[1] + 3800, 3100, 11);
        }
        letra(EstiloLetraImpressao + print::StyleBold);
        // Taken before the name's larger font is set; a height read after it would spread the
        // heading lines.
        const double h = altura();
        m_s.BackColor(0xE0E0E0);
        letra(EstiloLetraImpressao + print::StyleBold, 14);
        m_s.TextOut(m_x[1], h * (m_topo + 6), m_f.nome);
        m_s.BackColor(print::White);
        m_s.TextOut(m_x[1], h * (m_topo + 4), Linguagens2::Traduz(15052));
        letra(EstiloLetraImpressao + print::StyleBold);
        m_s.TextOut(m_x[1], h * (m_topo + 8), Linguagens2::FormataData(m_f.mes, QStringLiteral("MMM/yyyy")));
        const double y = h * (m_topo + 10);
        regra(m_x[1], y, m_x[7], y);
        letra(EstiloLetraImpressao);
        return y;
    }

    void ImprimeRodape(double topo, double fundo)
    {
        for (int c = 1; c <= 7; ++c)
            regra(m_x[std::size_t(c)], topo, m_x[std::size_t(c)], fundo);
        regra(m_x[1], fundo, m_x[7], fundo);
    }

    print::PrintSurface &m_s;
    // Held by reference, so the sheet must outlive the printing; Imprimir keeps the Impressao for
    // one call.
    const Folha &m_f;
    QString m_face;
    double m_tamanho = 9;
    double m_topo = 0;
    double m_u = 0;
    // Entries 1 to 7 are the vertical lines; cell c of a row lies between entries c + 1 and c + 2.
    std::array<double, 8> m_x{};
};

} // namespace

Folha DoMes(const QString &nome, const QDate &mes, const AjudasMes::DiasAjudas &dias, qint64 valor)
{
    Folha f;
    f.nome = nome;
    f.mes = mes;
    for (const AjudasMes::LinhaAjuda &l : dias.linhas)
        f.linhas.push_back({l.obra + QStringLiteral("  |  ") + l.localidade, l.data.toString(QStringLiteral("dd/MM/yyyy")), {}, {}, {}, {}});
    f.totalCentimos = valor;
    return f;
}

Folha DaFolhaDiaria(const QString &nome, const QDate &mes, const std::vector<FolhaDiaria::Dia> &dias, qint64 diaria)
{
    Folha f;
    f.nome = nome;
    f.mes = mes;
    for (const FolhaDiaria::Dia &d : dias) {
        // A day without its site, departure or arrival is no day away to sign for.
        const std::optional<int> p = d.percentagem();
        if (d.obra.isEmpty() || !p)
            continue;
        const qint64 valor = FolhaDiaria::Valor(*p, diaria);
        // A departure or arrival equal to its Pernoita mark is printed as a dash instead of the
        // mark.
        f.linhas.push_back({d.obra, d.data.toString(QStringLiteral("dd/MM/yyyy")),
                            d.saida == FolhaDiaria::PernoitaSaida() ? QStringLiteral("-") : d.saida,
                            d.chegada == FolhaDiaria::PernoitaChegada() ? QStringLiteral("-") : d.chegada,
                            QString::number(*p) + QStringLiteral(" %"), quantia(valor) + SimboloMoeda});
        f.totalCentimos += valor;
    }
    return f;
}

QString Titulo(const QDate &mes)
{
    return mes.toString(QStringLiteral("yyyy-MM"));
}

void Imprimir(QWidget *owner, print::PrintSurface &superficie, const Folha &folha)
{
    Impressao(superficie, folha).Imprime(owner);
}

} // namespace ImprimirAjudasCusto
