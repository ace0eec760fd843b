/*
 * Turns an account into a flat list of text rows and draws that list page by page on a print
 * surface. Imprimir opens the document, lets a ContaImpressa draw everything and then shows the
 * preview. Inside it the rows are prepared first, because the drawing loop needs their total
 * number to place the bold total and the page breaks. PrimeiraLinha picks where the rows begin and
 * Descricao words them. Amounts stay whole cents until they become cell text.
 */
#include "commercial/printouts/ImprimirContaCorrente.h"

#include "commercial/printouts/TabelaRegrada.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "platform/print/PrintSurface.h"

#include <QImageReader>

#include <array>

namespace ImprimirContaCorrente {

namespace {

constexpr int kContaTitulo = 4015;

// One row with its cells already formatted; a default one has empty cells and serves as the blank
// line.
struct LinhaImpressa
{
    QString data, descricao, debito, credito, saldo;
};

// No amount gives an empty cell, whereas an amount of zero is still formatted: 12345 cents are
// passed on as 123.45.
QString contaMoeda(const std::optional<qint64> &centimos)
{
    return centimos ? FuncoesPublicas::FormataMoedaSistema(FuncoesPublicas::DeUnidades(*centimos, 2), DecimaisMoeda) : QString();
}

class ContaImpressa
{
public:
    // Seven edges bound six columns. The third, from 87 to 87, has no width, which is why the
    // headings carry an empty text in that place.
    ContaImpressa(print::PrintSurface &s, const Conta &c)
        : m_t(s, c.tamanhoLetra, {14, 27, 87, 87, 104, 121, 138})
        , m_c(c)
    {
    }

    void imprime()
    {
        print::PrintSurface &s = m_t.s;
        m_cabecalho = {m_c.fornecedor ? Linguagens2::Traduz(15000) : Linguagens2::Traduz(15001),
                       m_c.titular, Linguagens2::Traduz(8185) + QLatin1Char(' ') + Relogio::Hoje().toString(QStringLiteral("dd/MM/yyyy"))};
        s.TextAlign(print::AlignLeft);
        m_t.corpo();
        s.Page(1);
        preparaLinhas();
        carregaLogotipo();
        imprimeLinhas();
    }

private:
    void preparaLinhas()
    {
        // When the last balance is zero, PrimeiraLinha returns the number of lines, so no movement
        // is added and the totals stand alone.
        for (std::size_t k = PrimeiraLinha(m_c); k < m_c.linhas.size(); ++k) {
            const Linha &l = m_c.linhas[k];
            m_linhas.push_back({l.data, Descricao(l.tipo, l.texto), contaMoeda(l.debito), contaMoeda(l.credito), contaMoeda(l.saldo)});
            m_linhas.push_back({});
        }
        // Two blank lines before the total (one after the last line already); line 2 without lines.
        m_linhas.push_back({});
        // These are the caller's totals, not a sum of the rows above, so they can differ from the
        // printed movements when the list starts after a zero balance.
        m_linhas.push_back({QString(), Linguagens2::Traduz(8061),
                            FuncoesPublicas::FormataNumero(FuncoesPublicas::DeUnidades(m_c.totaldebito, 2), 2),
                            FuncoesPublicas::FormataNumero(FuncoesPublicas::DeUnidades(m_c.totalcredito, 2), 2), QString()});
        m_linhas.push_back({});
    }

    // Loaded once per document and placed on every page; its size comes from the picture itself.
    void carregaLogotipo()
    {
        if (!LogotipoVisivel || CaminhoLogotipo.isEmpty())
            return;
        // An unreadable picture gives an invalid size; m_logo then stays 0 and the header leaves
        // the logo out.
        m_tamanhoLogo = QImageReader(CaminhoLogotipo).size();
        if (m_tamanhoLogo.isValid())
            m_t.s.LoadImage(CaminhoLogotipo, m_logo);
    }

    void imprimeLinhas()
    {
        print::PrintSurface &s = m_t.s;
        const std::size_t total = m_linhas.size();
        bool inicio = true;
        double y0 = 0, y = 0;
        long h = m_t.altura();
        for (std::size_t i = 0; i < total; ++i) {
            if (inicio) {
                y0 = imprimeCabecalho();
                h = m_t.altura();
                y = y0 + 5.0 * h;
                inicio = false;
            }
            // The last two rows are the total and the blank after it. Two movements make seven
            // rows, 0 to 6, with the total at 5.
            if (i + 2 >= total)
                m_t.enfase();
            else
                m_t.corpo();
            const LinhaImpressa &l = m_linhas[i];
            m_t.esquerda(m_t.x[0] + m_t.u, y, l.data);
            m_t.esquerda(m_t.x[1] + m_t.u, y, l.descricao);
            m_t.direita(m_t.x[4] - m_t.u, y, l.debito);
            m_t.direita(m_t.x[5] - m_t.u, y, l.credito);
            m_t.direita(m_t.x[6] - m_t.u, y, l.saldo);
            y += h;
            // A page is begun only for a line that follows.
            if (y > s.PageHeight() - 10.0 * h && i + 1 < total) {
                // The footer must be drawn before the page changes, as it closes the table on the
                // page still current.
                imprimeRodape(y0, y);
                s.Page(s.Page() + 1);
                ++m_pagina;
                inicio = true;
            }
        }
        imprimeRodape(y0, y);
    }

    // Returns the height of the column headings, from which the caller places the first row and
    // later closes the table.
    double imprimeCabecalho()
    {
        if (m_logo != 0) {
            const double e = EscalaImpressao;
            m_t.s.PlaceImage(m_logo, m_t.x[0], 400, m_t.x[0] + e * m_tamanhoLogo.width() / 10.0,
                             400 + e * m_tamanhoLogo.height() / 10.0, 11);
        }
        m_t.enfase();
        const long h = m_t.altura();
        const double m = m_t.s.TopMarginLines(MargemTopoImpressao, double(h));
        m_t.esquerda(m_t.x[0], (m + 1) * h, m_cabecalho[0]);
        m_t.esquerda(m_t.x[0], (m + 3) * h, m_cabecalho[1]);
        m_t.esquerda(m_t.x[0], (m + 4) * h, m_cabecalho[2]);
        const double y0 = (m + 6) * h;
        m_t.cabecalhos(y0, {Linguagens2::Traduz(3020), Linguagens2::Traduz(3021), QString(), Linguagens2::Traduz(9246),
                            Linguagens2::Traduz(9245), Linguagens2::Traduz(4114)});
        m_t.corpo();
        return y0;
    }

    void imprimeRodape(double ya, double yb)
    {
        m_t.fecha(ya, yb);
        m_t.rotuloPagina(yb, m_pagina);
        m_t.corpo();
    }

    TabelaRegrada m_t;
    // Held by reference: the account must outlive this object.
    const Conta &m_c;
    std::array<QString, 3> m_cabecalho;
    std::vector<LinhaImpressa> m_linhas;
    long m_logo = 0;
    QSize m_tamanhoLogo;
    int m_pagina = 1;
};

} // namespace

QString Descricao(const QString &tipo, const QString &texto)
{
    static const std::pair<const char *, int> prefixos[] = {{"PG", 15002}, {"FF", 15003}, {"CF", 15004}, {"DF", 15005}, {"VD", 15006}};
    for (const auto &[codigo, prefixo] : prefixos)
        if (tipo == QLatin1String(codigo))
            return Linguagens2::Traduz(prefixo) + texto;
    return texto;
}

// Searches backwards with k one above the index, so the unsigned counter stops at 0. Balances 50,
// 0, 30, 0, 20 give 4, the line with 20; without any zero the whole account is printed.
std::size_t PrimeiraLinha(const Conta &conta)
{
    if (!conta.desdeUltimoZero)
        return 0;
    for (std::size_t k = conta.linhas.size(); k > 0; --k)
        if (conta.linhas[k - 1].saldo == 0)
            return k;
    return 0;
}

void Imprimir(QWidget *owner, print::PrintSurface &superficie, const Conta &conta)
{
    superficie.DocBegin();
    superficie.WindowOwner(owner);
    superficie.WindowTitle(Linguagens2::Traduz(kContaTitulo));
    ContaImpressa(superficie, conta).imprime();
    superficie.DoPrintPreview();
}

} // namespace ImprimirContaCorrente
