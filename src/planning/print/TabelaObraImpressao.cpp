#include "planning/print/TabelaObraImpressao.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Relogio.h"

#include <algorithm>
#include <cmath>

namespace impressaoobra {

namespace {

const QString kLetra = QStringLiteral("Arial Narrow");
constexpr long kPreto = 0;
constexpr long kCinzentoBanda = 224 + 256 * 224 + 65536 * 224;
// The notes box ends 28.5 cm down an A4 page and its form code stands just under it, as on the
// weekly plans' printouts: placed from the page's foot, they stay on the paper.
constexpr double kFundoCaixaDoFim = 1104;
constexpr double kCodigoDoFim = 1012;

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
            m_doc.PlaceImage(id, Esquerda, t + 550, Esquerda + 3600, t + 1550, 11);
    }
    letra(90, true);
    const long H = m_doc.TextHeight(QStringLiteral("Abc"));
    letra(126, true);
    m_doc.BackColor(kCinzentoBanda);
    // The title band starts below the boxes' foot rule and holds the title whole.
    const double yTitulo = t + 1600 + u / 2;
    const double alturaTitulo = double(m_doc.TextHeight(c.titulo));
    m_doc.TextOut(Esquerda + u, yTitulo, c.titulo);
    letra(90, true);
    m_doc.BackColor(print::White);
    m_doc.TextOut(Esquerda + 4500 + u, t + 1.5 * H, QStringLiteral("Obra: ") + c.obra);
    m_doc.TextOut(Esquerda + 4500 + u, t + 3 * H, QStringLiteral("Dir. de Obra: ") + c.director);
    const QString data = QStringLiteral("Data: ") + Relogio::Hoje().toString(QStringLiteral("dd/MM/yyyy"));
    if (c.ppc) {
        m_doc.TextOut(Direita - 2000, t + 1.5 * H, QStringLiteral("PPC médio: ") + TextoPpc(c.ppcMedio));
        m_doc.TextOut(Direita - 2000, t + 3 * H, QStringLiteral("PPC atual: ") + TextoPpc(c.ppcSemana));
        // The date on a line of its own under the current PPC.
        m_doc.TextOut(Direita - 2000, t + 4.5 * H, data);
    } else {
        m_doc.TextOut(Direita - 2000, t + 3 * H, data);
    }
    m_doc.SetPen(0, 40, kPreto);
    auto linha = [this](double x1, double y1, double x2, double y2) {
        m_doc.MoveTo(x1, y1);
        m_doc.LineTo(x2, y2);
    };
    linha(Esquerda, t + 450, Direita, t + 450);
    linha(Esquerda, t + 1600, Direita, t + 1600);
    for (double x : {Esquerda, Esquerda + 4000, Direita - 2000, Direita})
        linha(x, t + 450, x, t + 1600);
    const double fim = std::max(t + 6.5 * H - 300, yTitulo + alturaTitulo + u / 2);
    linha(Esquerda, fim, Direita, fim);
    m_doc.SetPen(0, 0, kPreto);
    letra(90, false);
    return fim;
}

QStringList DivideTexto(print::PrintSurface &doc, const QString &texto, double disponivel)
{
    auto largura = [&doc](const QString &t) { return double(doc.TextWidth(t)); };
    QStringList linhas{QString()};
    const QStringList paragrafos = texto.split(QLatin1Char('\n'));
    for (int p = 0; p < paragrafos.size(); ++p) {
        for (const QString &palavra : paragrafos.at(p).split(QLatin1Char(' '))) {
            QString &actual = linhas.last();
            if (disponivel > largura(actual + QLatin1Char(' ')) + largura(palavra))
                actual += QLatin1Char(' ') + palavra;
            else
                linhas << QLatin1Char(' ') + palavra;
        }
        if (p + 1 < paragrafos.size())
            linhas << QString();
    }
    return linhas;
}

QStringList TabelaObra::divide(const QString &texto, int coluna)
{
    return DivideTexto(m_doc, texto, Larguras[coluna] - m_unidade / 2);
}

void TabelaObra::celula(double x, double y, const QString &texto, int coluna, double decimas, long estilo)
{
    QString semRetorno = texto;
    semRetorno.remove(QLatin1Char('\r'));
    const QStringList linhas = divide(semRetorno, coluna);
    if (linhas.size() == 1) {
        m_doc.TextOut(x, y, linhas.first());
        return;
    }
    letra(85, false);
    const QStringList menores = divide(semRetorno, coluna);
    m_doc.TextOut(x, y - 155, menores.value(0));
    m_doc.TextOut(x, y + 130, menores.value(1));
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
            x += Larguras[c];
    }
    m_doc.SetPen(0, 0, kPreto);
    m_doc.MoveTo(Esquerda, y1);
    m_doc.LineTo(Direita, y1);
    if (!caixa)
        return;
    const double fundo = fundoCaixa();
    m_doc.MoveTo(Esquerda, fundo);
    m_doc.LineTo(Direita, fundo);
    m_doc.MoveTo(Esquerda, y1);
    m_doc.LineTo(Esquerda, fundo);
    m_doc.MoveTo(Direita, y1);
    m_doc.LineTo(Direita, fundo);
    letra(80, false);
    m_doc.TextOut(Esquerda + m_unidade, y1 + 150, QStringLiteral("Observações / Registos:"));
    m_doc.TextOut(Esquerda, m_doc.PageHeight() - kCodigoDoFim, QStringLiteral("MOD. PR02.PS.02"));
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
