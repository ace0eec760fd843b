#include "purchasing/orders/ImprimirNotaEncomenda2.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/print/PreviewSurface.h"
#include "platform/print/PrintSurface.h"
#include "printing/QuebraTexto.h"

#include <QPageSize>
#include <QRegularExpression>

#include <algorithm>

#include <cmath>
#include <vector>

namespace ImprimirNotaEncomenda2 {

namespace {

constexpr int kNotaImpressaoPagina = 4016;
// The supplier's taxpayer number in brackets, and the label of the line for the one who signs.
constexpr int kNotaImpressaoContribuinte = 16926, kNotaImpressaoRotuloContribuinte = 8001;
constexpr long kNotaImpressaoCinzento = 14737632; // RGB(224, 224, 224)
// The most lines the opening clause prints; its block keeps the height of its whole text.
constexpr int kNotaImpressaoLinhasAbertura = 50;

struct LinhaNota
{
    bool regra = false; // the item's rule goes two rows below this one
    QString rotulo;
    QString texto;
};

class ImpressaoNota
{
public:
    ImpressaoNota(print::PrintSurface &s, const NotaEncomenda::DadosEncomenda &d, const Opcoes &o, const Obra *obra)
        : m_s(s), m_d(d), m_contrato(o.contrato), m_t(o.margemTopo), m_directa(o.directa), m_obra(obra)
    {
        m_face = NomeFonteImpressao.isEmpty() ? QStringLiteral("Arial") : NomeFonteImpressao;
        m_tamanho = o.tamanhoLetra == 0 ? 9.0 : o.tamanhoLetra;
        m_estilo = EstiloLetraImpressao;
    }

    void Imprime(QWidget *owner, bool previsao)
    {
        m_s.WindowOwner(owner);
        // A4 portrait on this job only: no printer's defaults change.
        if (auto *previa = dynamic_cast<print::PreviewSurface *>(&m_s))
            previa->setPaper(QPageSize(QPageSize::A4));
        m_s.DocBegin();
        m_s.WindowTitle(m_contrato ? Linguagens2::Traduz(16789) : Linguagens2::Traduz(16790));
        m_s.PageOrientation(print::Portrait);
        m_s.TextAlign(print::AlignLeft);
        letraNormal();
        m_s.Page(1);
        m_pagina = 1;
        CalculaColunas();
        PreparaLinhas();
        ImprimeLinhas();
        if (m_directa)
            m_s.DoPrintDirect();
        else if (previsao)
            m_s.DoPrintPreview();
        else
            m_s.DoPrint();
    }

private:
    void letraNormal() { m_s.SetFont(m_face, m_tamanho * 10, m_estilo, 0); }
    void letraNegrito() { m_s.SetFont(m_face, m_tamanho * 10, m_estilo | print::StyleBold, 0); }
    // Column k runs from C(k) to C(k + 1).
    double coluna(int k) const { return k == 1 ? m_c1 : k == 2 ? m_c2 : m_c3; }

    void CalculaColunas()
    {
        m_u = m_s.PageWidth() / 145.0;
        m_c1 = 17 * m_u;
        m_c2 = m_c1 + 30 * m_u;
        m_c3 = m_c2 + 85 * m_u;
    }

    // The lines of a text over columns primeira to ultima, widened except the last of each
    // paragraph, a paragraph break starting a new line without a blank one between.
    std::vector<QString> linhasTexto(const QString &texto, int primeira, int ultima)
    {
        const double span = coluna(ultima + 1) - coluna(primeira);
        const long disponivel = std::lround(span - 3 * m_u);
        const long alvo = std::lround(span - 5 * m_u);
        const QuebraTexto::Medida medida = [this](const QString &t) { return m_s.TextWidth(t); };
        // A carriage return is no character to print: the line feed alone breaks the paragraph.
        QString semRetorno = texto;
        semRetorno.remove(QLatin1Char('\r'));
        const std::vector<QuebraTexto::Linha> partes = QuebraTexto::Divide(semRetorno, disponivel, medida);
        m_entradas = partes.size();
        std::vector<QString> linhas;
        for (size_t i = 0; i < partes.size(); ++i) {
            if (partes[i].paragrafo)
                continue;
            const bool ultimaDoParagrafo = i + 1 == partes.size() || partes[i + 1].paragrafo;
            linhas.push_back(ultimaDoParagrafo ? partes[i].texto : QuebraTexto::Justifica(partes[i].texto, alvo, medida));
        }
        // A text ending in a line feed ends in an empty paragraph, which prints as an empty row.
        if (!partes.empty() && partes.back().paragrafo)
            linhas.push_back(QString());
        return linhas;
    }

    void PreparaLinhas()
    {
        letraNormal();
        const bool f = m_d.eFornecedor;
        const std::pair<QString, QString> itens[] = {
            {f ? Linguagens2::Traduz(16791) : Linguagens2::Traduz(16792),
             m_obra ? m_d.fornecedor : m_d.fornecedor + QStringLiteral("\r\n") + Linguagens2::Traduz(kNotaImpressaoContribuinte).arg(m_d.nif)},
            {Linguagens2::Traduz(16793), m_d.textos[0]},
            {f ? Linguagens2::Traduz(16794) : Linguagens2::Traduz(16795), m_d.textos[1]},
            {f ? Linguagens2::Traduz(16796) : Linguagens2::Traduz(16797), m_d.textos[2]},
            {Linguagens2::Traduz(16798), m_d.textos[3]},
            {f ? Linguagens2::Traduz(16799) : Linguagens2::Traduz(16800), m_d.textos[4]},
            {Linguagens2::Traduz(16801), m_d.textos[5]},
            {Linguagens2::Traduz(16802), m_d.textos[6]},
        };
        m_linhas.assign(1, LinhaNota{}); // row 0 unused: rows count from 1
        size_t indice = 1;
        const auto linha = [this](size_t i) -> LinhaNota & {
            if (m_linhas.size() <= i)
                m_linhas.resize(i + 1);
            return m_linhas[i];
        };
        // Each item starts two empty rows below the last; its lines take consecutive rows from
        // the label's, and its rule goes under its last line (or under the label alone).
        bool primeiro = true;
        for (const auto &[rotulo, texto] : itens) {
            if (!primeiro)
                indice += 2;
            primeiro = false;
            linha(indice).rotulo = rotulo;
            const std::vector<QString> linhas = linhasTexto(texto, 2, 2);
            for (size_t k = 0; k < linhas.size(); ++k)
                linha(indice + k).texto = linhas[k];
            if (!linhas.empty())
                indice += linhas.size() - 1;
            linha(indice).regra = true;
            ++indice;
        }
        m_numeroLinhas = indice;
        linha(indice);
    }

    void ImprimeLinhas()
    {
        const long h = m_s.TextHeight(QStringLiteral("Abc"));
        double limite = m_s.PageHeight() - (m_contrato ? 16 : 10) * h;
        // A site order's rows stop above the firm's footer.
        if (rodapeEmpresa())
            limite = std::min(limite, inicioRodape() - 2.0 * h);
        double y = 0, topo = 0;
        const auto comecaPagina = [&] {
            topo = y = std::round(ImprimeCabecalho() + h);
        };
        comecaPagina();
        for (size_t r = 1; r <= m_numeroLinhas; ++r) {
            letraNormal();
            const LinhaNota &l = m_linhas[r];
            m_s.TextOut(m_c1 + m_u, y, l.rotulo);
            m_s.TextOut(m_c2 + m_u, y, l.texto);
            if (l.regra) {
                m_s.MoveTo(m_c1, y + 2 * h);
                m_s.LineTo(m_c3, y + 2 * h);
            }
            y += h;
            if (y > limite) {
                ImprimeRodape(topo - h, y, false);
                NovaPagina();
                comecaPagina();
            }
        }
        // The closing block goes on a page of its own when it would reach the page number.
        const double fim = rodapeEmpresa() ? inicioRodape() : posicaoNumeroPagina(h);
        if (y + 650 + (m_contrato ? 6500 : 800) + h > fim) {
            ImprimeRodape(topo - h, y, false);
            NovaPagina();
            comecaPagina();
        }
        ImprimeRodape(topo - h, y, true);
    }

    void NovaPagina()
    {
        m_s.Page(m_s.Page() + 1);
        ++m_pagina;
    }

    double ImprimeCabecalho()
    {
        long logotipo = 0;
        const QString esquerdo = m_obra ? m_obra->logoEsquerdo : CaminhoLogotipo;
        if (!esquerdo.isEmpty())
            m_s.LoadImage(esquerdo, logotipo);
        if (logotipo != 0)
            m_s.PlaceImage(logotipo, m_c1, 1200, m_c1 + 3800, 3100, 11);
        long direito = 0;
        if (m_obra && !m_obra->logoDireito.isEmpty())
            m_s.LoadImage(m_obra->logoDireito, direito);
        if (direito != 0)
            m_s.PlaceImage(direito, m_c3 - 3800, 1200, m_c3, 3100, 11);
        letraNegrito();
        const long H = m_s.TextHeight(QStringLiteral("Abc"));
        m_s.BackColor(kNotaImpressaoCinzento);
        m_s.SetFont(m_face, m_tamanho * 14, m_estilo | print::StyleBold, 0);
        // The title of the window's preview, in capitals over the page.
        m_s.TextOut(m_c1, double(H) * (m_t + 3), (m_contrato ? Linguagens2::Traduz(16789) : Linguagens2::Traduz(16790)).toUpper());
        letraNegrito();
        m_s.BackColor(print::White);
        // A long reference (the budget's own, of any length, before the map's) goes on over the
        // line under it within the page's columns, ended by "…" past that.
        QuebraTexto::ImprimeLinhaCabecalho(m_s, m_c1, double(H) * (m_t + 6), m_c3 - m_c1, double(H),
                                           m_obra ? m_obra->referencia : m_d.referenciaMapa, QString(), 2);
        double y = double(H) * (m_t + 8);
        letraNormal();
        if (m_obra) {
            // A contract names the firm in two fixed lines on its first page; its later pages
            // keep their band blank, so the rule stands alike on every page.
            if (m_contrato) {
                if (m_s.Page() == 1) {
                    const auto &r = m_obra->rodape;
                    m_s.TextOut(m_c1, double(H) * (m_t + 8),
                                Linguagens2::Traduz(16803).arg(r[1], r[2], r[5]));
                    m_s.TextOut(m_c1, double(H) * (m_t + 9.2), Linguagens2::Traduz(16804));
                }
                y = double(H) * (m_t + 11);
            }
        } else if (m_s.Page() == 1) {
            std::vector<QString> linhas = linhasTexto(m_d.textoInicial, 1, 2);
            if (linhas.size() > size_t(kNotaImpressaoLinhasAbertura))
                linhas.resize(size_t(kNotaImpressaoLinhasAbertura));
            // The block is one row higher than its wrapped text: a blank row closes it.
            const size_t linhasBloco = m_entradas + 1;
            for (size_t k = 0; k < linhasBloco; ++k) {
                m_s.TextOut(m_c1, y, k < linhas.size() ? linhas[k] : QString());
                y += H;
            }
        }
        m_s.MoveTo(m_c1, y);
        m_s.LineTo(m_c3, y);
        letraNormal();
        return y;
    }

    // The page number stands as high above the page's foot on every paper.
    double posicaoNumeroPagina(long hp) const { return m_s.PageHeight() - 3500 + 6.0 * hp; }

    void ImprimeRodape(double y1, double y2, bool ultima)
    {
        for (double c : {m_c1, m_c2, m_c3}) {
            m_s.MoveTo(c, y1);
            m_s.LineTo(c, y2);
        }
        m_s.MoveTo(m_c1, y2);
        m_s.LineTo(m_c3, y2);
        if (ultima) {
            const double b = y2 + 650;
            if (m_obra) {
                m_s.TextOut(m_c1, b, m_contrato ? Linguagens2::Traduz(16805) + m_d.textos[8] : m_d.textos[8]);
                m_s.TextOut(m_c1, b + 800, LinhaData(m_obra->rodape[0], m_d.textos[7]));
            } else {
                if (!NotaEncomenda::SemTracos(m_d.textos[8]).isEmpty())
                    m_s.TextOut(m_c1, b, Linguagens2::Traduz(16805) + m_d.textos[8]);
                m_s.TextOut(m_c1, b + 800, Linguagens2::Traduz(16806) + m_d.textos[7]);
            }
            if (m_contrato) {
                const double direita = m_c1 + 8500;
                // Each line for the one who signs is its label and a blank to write on, cut so
                // that a longer label in another language keeps it clear of the other column.
                const long coluna = long(direita - m_c1) - 400;
                const auto assinatura = [&](const QString &rotulo, int tracos) {
                    QString linha = rotulo + QString(tracos, QLatin1Char('_'));
                    long w = 0, hl = 0;
                    m_s.GetTextExtent(linha, w, hl);
                    while (tracos > 10 && w > coluna) {
                        linha.chop(1);
                        --tracos;
                        m_s.GetTextExtent(linha, w, hl);
                    }
                    return linha;
                };
                m_s.TextOut(m_c1, b + 2000, m_obra ? m_obra->rodape[1] + QLatin1Char(':') : Linguagens2::Traduz(16807));
                m_s.TextOut(direita, b + 2000, m_obra ? Linguagens2::Traduz(16808) : Linguagens2::Traduz(16809));
                for (double x : {m_c1, direita}) {
                    m_s.TextOut(x, b + 3000, assinatura(Linguagens2::Traduz(16810), 38));
                    m_s.TextOut(x, b + 4000, assinatura(Linguagens2::Traduz(16811), 30));
                    m_s.TextOut(x, b + 5000, assinatura(Linguagens2::Traduz(kNotaImpressaoRotuloContribuinte) + QLatin1Char(' '), 40));
                }
                m_s.TextOut(m_c1, b + 6500, assinatura(Linguagens2::Traduz(16812), 35));
                m_s.TextOut(direita, b + 6500, assinatura(Linguagens2::Traduz(16812), 34));
            }
        }
        if (rodapeEmpresa())
            ImprimeRodapeEmpresa();
        QString p = Linguagens2::Traduz(kNotaImpressaoPagina) + QString::number(m_pagina);
        if (!ultima)
            p += QStringLiteral("/...");
        long w = 0, hp = 0;
        m_s.GetTextExtent(p, w, hp);
        m_s.SetFont(m_face, m_tamanho * 8, 0, 0);
        m_s.TextOut(m_c3 - w - 200, posicaoNumeroPagina(hp), p);
        m_s.SetFont(m_face, m_tamanho * 10, 0, 0);
    }

    // The firm's footer goes on every page of a site order, never on a contract.
    bool rodapeEmpresa() const { return m_obra && !m_contrato; }
    // The footer band stands as high above the page's foot on every paper.
    double inicioRodape() const { return m_s.PageHeight() - 3500; }

    void ImprimeRodapeEmpresa()
    {
        const QString face = m_obra->fonteRodape.isEmpty() ? m_face : m_obra->fonteRodape;
        const double f = inicioRodape();
        m_s.SetFont(face, m_tamanho * 10, print::StyleBold, 0);
        m_s.TextOut(m_c1, f, m_obra->rodape[1]);
        m_s.SetFont(face, m_tamanho * 8, 0, 0);
        const double g = double(m_s.TextHeight(QStringLiteral("Abcde")));
        for (int k = 2; k <= 6; ++k)
            m_s.TextOut(m_c1, f + 1.5 * (k - 1) * g, m_obra->rodape[size_t(k)]);
        m_s.SetFont(m_face, m_tamanho * 10, 0, 0);
    }

    print::PrintSurface &m_s;
    const NotaEncomenda::DadosEncomenda &m_d;
    bool m_contrato;
    int m_t;
    bool m_directa = false;
    const Obra *m_obra = nullptr;
    QString m_face;
    double m_tamanho = 9;
    long m_estilo = 0;
    int m_pagina = 1;
    double m_u = 0, m_c1 = 0, m_c2 = 0, m_c3 = 0;
    std::vector<LinhaNota> m_linhas;
    size_t m_numeroLinhas = 0;
    size_t m_entradas = 0;
};

} // namespace

void Imprimir(QWidget *owner, print::PrintSurface &superficie, const NotaEncomenda::DadosEncomenda &dados, const Opcoes &opcoes,
              const Obra *obra)
{
    ImpressaoNota(superficie, dados, opcoes, obra).Imprime(owner, opcoes.previsao);
}

QString LinhaData(const QString &lugar, const QString &data)
{
    // A date as the order window writes it ("07 janeiro 2025") is joined as the printout's
    // language joins a day, a month and a year; any other text in the box stands as typed.
    static const QRegularExpression dia(QStringLiteral("^(\\d{1,2}) (\\S+) (\\d{4})$"));
    const QRegularExpressionMatch m = dia.match(data.trimmed());
    return lugar + QStringLiteral(", ") + (m.hasMatch() ? Linguagens2::Traduz(16941).arg(m.captured(1), m.captured(2), m.captured(3)) : data);
}

} // namespace ImprimirNotaEncomenda2
