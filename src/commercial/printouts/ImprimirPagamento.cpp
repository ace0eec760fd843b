/*
 * Prints a payment note for a supplier, in as many copies as the note asks for. Imprimir reads the
 * supplier and the company's lines from the database before it opens the document, so an early
 * return leaves nothing begun. NotaImpressa then wraps the descriptions into rows and adds up the
 * total once, and draws the same rows again for each copy. DivideTexto and AjustaTexto do the
 * wrapping and widening through a measuring function, so they depend on the font current at that
 * moment.
 */
#include "commercial/printouts/ImprimirPagamento.h"

#include "commercial/printouts/TabelaRegrada.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/db/Recordset.h"
#include "platform/print/PrintSurface.h"

#include <QFileInfo>
#include <QLocale>

#include <array>
#include <cmath>

namespace ImprimirPagamento {

namespace {

constexpr int kNotaTitulo = 4017;
// Short notes are filled with blank rows up to this number, which keeps the foot of the table low
// on the page.
constexpr int kNotaLinhasMinimas = 44;
constexpr double kNotaTopo = 10; // the letterhead begins ten lines down

struct LinhaNota
{
    QString documento, valor, liquidado, aPagar;
};

struct Fornecedor
{
    QString nome, morada1, morada2, morada3, codigopostal, contribuinte;
};

QString notaMontante(qint64 centimos)
{
    return FuncoesPublicas::FormataNumero(FuncoesPublicas::DeUnidades(centimos, 2), 2);
}

// A null column prints as an empty text.
QString notaTexto(const db::Value &v)
{
    return v.isNull() ? QString() : v.toText();
}

class NotaImpressa
{
public:
    // Five edges bound four columns, 60, 20, 20 and 20 wide, 120 together; the box of the header
    // relies on that sum.
    NotaImpressa(print::PrintSurface &s, const Nota &n, Fornecedor f, QStringList empresa)
        : m_t(s, std::lround(n.tamanhoLetra), {14, 74, 94, 114, 134})
        , m_n(n)
        , m_f(std::move(f))
        , m_empresa(std::move(empresa))
    {
    }

    void imprime()
    {
        print::PrintSurface &s = m_t.s;
        s.TextAlign(print::AlignLeft);
        m_t.corpo();
        s.Page(1);
        // Has to follow the choice of the body font, since the descriptions are measured with it,
        // and has to run once, because it adds to m_total.
        preparaLinhas();
        carregaLogotipos();
        for (int copia = 1; copia <= m_n.copias; ++copia) {
            m_copia = copia;
            // The printed page number starts again with each copy, while the surface's own page
            // count runs on.
            m_pagina = 1;
            imprimeLinhas();
            if (copia < m_n.copias)
                s.Page(s.Page() + 1);
        }
    }

private:
    void preparaLinhas()
    {
        const Medida largura = [this](const QString &t) { return m_t.s.TextWidth(t); };
        // Row 0 is a placeholder: printing starts at index 1, so the list is one longer than the
        // rows printed.
        m_linhas.assign(1, {});
        for (const Linha &l : m_n.linhas) {
            m_linhas.push_back({}); // a blank line before every document
            // The text gets 55 of the column's 60 units.
            const QStringList pecas = DivideTexto(l.descricao, 55 * m_t.u, largura);
            LinhaNota ultima;
            // The pieces before the last are widened to the full measure and take rows without
            // amounts; the last stays as it is and shares its row with the amounts. An empty
            // description gives no pieces, and its amounts still get a row.
            for (int i = 0; i < pecas.size(); ++i) {
                if (i + 1 < pecas.size())
                    m_linhas.push_back({AjustaTexto(pecas[i], std::lround(55 * m_t.u), largura), {}, {}, {}});
                else
                    ultima.documento = pecas[i];
            }
            ultima.valor = notaMontante(l.valor);
            ultima.liquidado = notaMontante(l.liquidado);
            ultima.aPagar = notaMontante(l.aPagar);
            m_linhas.push_back(ultima);
            m_total += l.aPagar;
        }
        // One document with a one-piece description makes a list of 3, which grows to 45: the
        // placeholder and 44 rows. A longer list is left alone.
        if (m_linhas.size() <= kNotaLinhasMinimas)
            m_linhas.resize(kNotaLinhasMinimas + 1);
    }

    // The two logos of the control folder, loaded once for the whole note.
    void carregaLogotipos()
    {
        const QString esquerdo = PastaControlo + QStringLiteral("carvelo.bmp");
        const QString direito = PastaControlo + QStringLiteral("carvelo2.jpg");
        // Without the file the handle stays 0 and the header skips that logo.
        if (QFileInfo(esquerdo).isFile())
            m_t.s.LoadImage(esquerdo, m_logos[0]);
        if (QFileInfo(direito).isFile())
            m_t.s.LoadImage(direito, m_logos[1]);
    }

    void imprimeLinhas()
    {
        print::PrintSurface &s = m_t.s;
        bool inicio = true;
        m_t.corpo();
        long h = m_t.altura();
        double y0 = 0, y = 0;
        const std::size_t total = m_linhas.size();
        for (std::size_t i = 1; i < total; ++i) {
            if (inicio) {
                const double yL = imprimeCabecalho();
                h = m_t.altura();
                // The first row lies five lines below the headings; the footer calls take the same
                // five lines off again to find the top of the table.
                y0 = std::round(yL + 5.0 * h);
                y = y0;
                inicio = false;
            }
            m_t.corpo();
            const LinhaNota &l = m_linhas[i];
            m_t.esquerda(m_t.x[0] + m_t.u, y, l.documento);
            m_t.direita(m_t.x[2] - m_t.u, y, l.valor);
            m_t.direita(m_t.x[3] - m_t.u, y, l.liquidado);
            m_t.direita(m_t.x[4] - m_t.u, y, l.aPagar);
            y += h;
            // A page is begun only for a line that follows, so the total always has its page.
            if (y > s.PageHeight() - 14.0 * h && i + 1 < total) {
                imprimeRodape(y0 - 5.0 * h, y + 3.0 * h, false);
                s.Page(s.Page() + 1);
                ++m_pagina;
                inicio = true;
            }
        }
        // The last page alone gets the total; the pages before it pass false and show another
        // label.
        imprimeRodape(y0 - 5.0 * h, y + 3.0 * h, true);
    }

    double imprimeCabecalho()
    {
        const std::vector<double> &x = m_t.x;
        const double u = m_t.u;
        if (m_logos[0] != 0)
            m_t.s.PlaceImage(m_logos[0], x[0], 1000, x[0] + 3800, 2900, 11);
        if (m_logos[1] != 0)
            m_t.s.PlaceImage(m_logos[1], x[4] - 3800, 1000, x[4], 2900, 11);

        m_t.corpo();
        const long h = m_t.altura();
        for (int k = 0; k < m_empresa.size(); ++k)
            m_t.esquerda(x[0], (kNotaTopo + k) * h, m_empresa[k]);

        const double xs = x[1] + 3 * u;
        const double ys = (kNotaTopo + 1) * h;
        // The address block is spaced by 1.25 body lines because its letters are 1.2 times the
        // body size.
        const auto [nome1, nome2] = LinhasNome(m_f.nome);
        m_t.enfase(1.2);
        m_t.esquerda(xs, ys, nome1);
        m_t.esquerda(xs, ys + 1.25 * h, nome2);
        m_t.letra(1.2, 0);
        m_t.esquerda(xs, ys + 2.5 * h, m_f.morada1);
        m_t.esquerda(xs, ys + 3.75 * h, m_f.morada2);
        m_t.esquerda(xs, ys + 5.0 * h, m_f.morada3);
        m_t.esquerda(xs, ys + 6.25 * h, m_f.codigopostal);

        const double yt = (kNotaTopo + 11) * h;
        m_t.enfase(1.6);
        m_t.esquerda(x[0], yt, Linguagens2::Traduz(15007));
        static constexpr int copias[] = {17652, 17653, 17654};
        // There are labels for three copies; a fourth or later one is printed without a label.
        if (m_copia >= 1 && m_copia <= 3) {
            m_t.enfase(1.2);
            const QString rotulo = Linguagens2::Traduz(copias[m_copia - 1]);
            m_t.esquerda(x[4] - m_t.s.TextWidth(rotulo) - u, yt, rotulo);
        }

        m_t.enfase();
        const long hb = m_t.altura();
        const double yr = (kNotaTopo + 14) * hb;
        m_t.regra(x[0], yr, x[4], yr);
        m_t.regra(x[0], yr + 3.0 * hb, x[4], yr + 3.0 * hb);
        // Five uprights at 0, 30, 60, 90 and 120 units make four equal cells; the last falls on
        // the table's right edge, 134 - 14 = 120.
        for (int i = 0; i <= 4; ++i)
            m_t.regra(x[0] + 30 * i * u, yr, x[0] + 30 * i * u, yr + 3.0 * hb);
        const QString rotulos[] = {Linguagens2::Traduz(15008), Linguagens2::Traduz(8354), Linguagens2::Traduz(15009),
                                   Linguagens2::Traduz(3020)};
        for (int i = 0; i < 4; ++i)
            m_t.esquerda(x[0] + 30 * i * u + u, yr + hb / 3.0, rotulos[i]);
        m_t.letra(1.0, 0);
        const QString valores[] = {QString::number(m_n.fornecedor), m_f.contribuinte, QString::number(m_n.npagamento),
                                   Linguagens2::LocalIdioma().toString(m_n.data, QLocale::ShortFormat)};
        for (int i = 0; i < 4; ++i)
            m_t.esquerda(x[0] + 30 * i * u + u, yr + 2.0 * hb - hb / 2.5, valores[i]);

        const double yL = (kNotaTopo + 17.3) * hb;
        m_t.cabecalhos(yL, {Linguagens2::Traduz(15010), Linguagens2::Traduz(544), Linguagens2::Traduz(15011), Linguagens2::Traduz(15012)});
        m_t.corpo();
        return yL;
    }

    // Closes the table between ya and yb and adds a box three lines high below it, for the total
    // or the label of an unfinished note.
    void imprimeRodape(double ya, double yb, bool final)
    {
        const std::vector<double> &x = m_t.x;
        const double u = m_t.u;
        m_t.corpo();
        const long h = m_t.altura();
        m_t.fecha(ya, yb);
        m_t.regra(x[0], yb, x[0], yb + 3.0 * h);
        m_t.regra(x[4], yb, x[4], yb + 3.0 * h);
        m_t.regra(x[0], yb + 3.0 * h, x[4], yb + 3.0 * h);
        const double y1 = yb + h;
        m_t.enfase();
        m_t.esquerda(x[0] + u, y1, final ? Linguagens2::Traduz(15013) : Linguagens2::Traduz(15014));
        // Height of the last text drawn, which sets how far down the page number goes; the larger
        // total replaces it on the final page.
        long ultima = h;
        if (final) {
            m_t.enfase(1.2);
            const QString rotulo = Linguagens2::Traduz(9374);
            m_t.esquerda(x[3] - m_t.s.TextWidth(rotulo) - u, y1, rotulo);
            const QString total = notaMontante(m_total) + SimboloMoeda;
            long w = 0;
            // Measured after the larger bold font is chosen, so that the total ends one unit
            // before the right edge.
            m_t.s.GetTextExtent(total, w, ultima);
            m_t.esquerda(x[4] - w - u, y1, total);
        }
        m_t.rotuloPagina(y1 + ultima, m_pagina);
        m_t.corpo();
    }

    TabelaRegrada m_t;
    const Nota &m_n;
    const Fornecedor m_f;
    const QStringList m_empresa;
    std::vector<LinhaNota> m_linhas;
    // Sum of the amounts to pay, in cents, filled while the rows are prepared.
    qint64 m_total = 0;
    std::array<long, 2> m_logos{0, 0};
    int m_copia = 1;
    int m_pagina = 1;
};

} // namespace

// A name of up to 40 characters stays on one line. A longer one is cut after the last space among
// its first 40: with that space at position 35, the first line takes 36 characters, space
// included, and the second the rest.
std::pair<QString, QString> LinhasNome(const QString &nome)
{
    if (nome.size() <= 40)
        return {nome, QString()};
    const int p = nome.left(40).lastIndexOf(QLatin1Char(' ')) + 1;
    return {nome.left(p), nome.mid(p)};
}

// Each word goes in with a space before it, so every piece begins with one. With characters one
// unit wide and a space of 10, "abc def ghi" gives " abc def" and " ghi": "def" needs 3 + 5 = 8,
// but "ghi" would need 3 + 9 = 12. A word wider than the space is not cut and gets a piece of its
// own.
QStringList DivideTexto(const QString &texto, double espaco, const Medida &largura)
{
    QStringList pecas{QString()};
    QString resto = texto;
    while (!resto.isEmpty()) {
        const QString w = FuncoesPublicas::ExtraiParte(resto, QStringLiteral(" "));
        QString &peca = pecas.back();
        if (peca.isEmpty() || espaco > largura(w) + largura(peca + QLatin1Char(' ')))
            peca += QLatin1Char(' ') + w;
        else
            pecas << QLatin1Char(' ') + w;
    }
    if (pecas.size() == 1 && pecas.front().isEmpty())
        return {};
    return pecas;
}

// Widens a piece by inserting spaces in its gaps, left to right, until one more would reach alvo.
// With characters one unit wide, " ab cd ef" and a target of 12, both gaps get one space and the
// result is 11 wide.
QString AjustaTexto(const QString &peca, long alvo, const Medida &largura)
{
    // Positions count from 0 here: the leading space at 0 is never widened.
    if (peca.indexOf(QLatin1Char(' '), 1) < 0)
        return peca;
    QString t = peca;
    int p = 1;
    while (largura(t + QLatin1Char(' ')) < alvo) {
        const int q = t.indexOf(QLatin1Char(' '), p);
        // Past the last gap the search starts again at the first. The early return above
        // guarantees that there is a gap; without it this loop would not end.
        if (q < 0) {
            p = 1;
            continue;
        }
        t.insert(q, QLatin1Char(' '));
        // Steps over the space found and the one just inserted.
        p = q + 2;
    }
    return t;
}

Resultado Imprimir(QWidget *owner, print::PrintSurface &superficie, db::Database &base, const Nota &nota)
{
    if (nota.linhas.empty())
        return Resultado::Vazia;
    Fornecedor f;
    {
        db::Recordset rs = base.openRecordset(
            QStringLiteral("SELECT nomefornecedor, morada1, morada2, morada3, codigopostal, contribuinte FROM Fornecedores "
                           "WHERE fornecedor = ? ORDER BY ID"),
            {nota.fornecedor});
        // Should several rows share the supplier's number, the one with the lowest ID is used.
        if (rs.eof())
            return Resultado::SemFornecedor;
        f = {notaTexto(rs.value(0)), notaTexto(rs.value(1)), notaTexto(rs.value(2)),
             notaTexto(rs.value(3)), notaTexto(rs.value(4)), notaTexto(rs.value(5))};
    }
    QStringList empresa;
    // The table is optional; without it the note has no company lines.
    if (base.hasTable(QStringLiteral("DadosEmpresa"))) {
        db::Recordset d = base.openRecordset(QStringLiteral("SELECT valor FROM DadosEmpresa ORDER BY ID"));
        for (; !d.eof(); d.moveNext())
            empresa << notaTexto(d.value(0));
    }

    superficie.DocBegin();
    superficie.WindowOwner(owner);
    superficie.WindowTitle(Linguagens2::Traduz(kNotaTitulo));
    // The pages are complete before the document is sent to the printer or the preview below.
    NotaImpressa(superficie, nota, std::move(f), std::move(empresa)).imprime();
    if (nota.directa)
        superficie.DoPrintDirect();
    else
        superficie.DoPrintPreview();
    return Resultado::Impressa;
}

} // namespace ImprimirPagamento
