#include "planning/print/ImprimirPlanoSemanalPDF.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "costcontrol/data/BaseControlo.h"
#include "firm/BaseConfiguracao.h"
#include "pdf/light/tnbPDF.h"
#include "planning/chapterplan/print/PaginaPlano.h"
#include "platform/db/Recordset.h"
#include "platform/fs/StoredPath.h"
#include "platform/print/PreviewSurface.h"

#include <QDebug>
#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <functional>
#include <memory>

namespace ImprimirPlanoSemanalPDF {

namespace {


constexpr int kPdfMsgCodigoInvalido = 6548;
constexpr int kPdfMsgFalhou = 6549;

const QString kPdfFonte = QStringLiteral("Arial Narrow");
// Surface units to PDF points.
constexpr double kPdfX = 0.028;
constexpr double kPdfY = 0.035;
// A row starts only above this surface y; the closing box ends at 770 pt.
constexpr double kPdfLimite = 21000;
constexpr double kPdfFundoCaixa = 770;
constexpr long kPdfCorTitulo = 181 + 84 * 256; // RGB(181, 84, 0)
constexpr int kPdfTamanhoLista = 8; // points
// A text of two lines or more goes in 8 points, its first line 150 above the row's and each next
// one this much below the last (surface units).
constexpr double kPdfPassoLinha = 310;

double pdfArredonda(double v)
{
    return std::nearbyint(v);
}

class PdfExecucao
{
public:
    PdfExecucao(const planosemanal::FotografiaPlanoSemanal &plano, const QString &director, print::PrintSurface &superficie, tnbPDF &pdf)
        : m_plano(plano), m_director(director), m_s(superficie), m_pdf(pdf)
    {
    }

    void PreparaLinhas();
    void ImprimeLinhas();
    void CalculaMedidas() { m_u = m_s.PageWidth() / 250; }

private:
    double ImprimeCabecalho();
    // The row's texts; answers how much lower than one line its lowest text reaches.
    double ImprimeLinha(int i, double y);
    // One cell's text in tamanho points, wrapped in the writer's own face to the room from x to
    // the right edge of its last column; answers how much lower than one line it reaches.
    double ImprimeTexto(double x, double y, const QString &texto, int colInicial, int colFinal, int tamanho = 9);
    void ImprimeRodape(double yTopo, double b, bool ultimaPagina);
    void ImprimeAtrasos(double b);
    void NovaPagina();

    void pdfLetra(int decimas, int estilo = 0)
    {
        QString fonte;
        m_pdf.SetFont(fonte, decimas, estilo);
    }
    void pdfTexto(const QString &texto, double xPontos, double yPontos)
    {
        m_pdf.PDFTextOut(texto, xPontos, yPontos);
    }
    void pdfLinha(double x1, double y1, double x2, double y2) { m_pdf.PDFDrawLine(x1, y1, x2, y2); }
    long altura(long estilo)
    {
        m_s.SetFont(kPdfFonte, 90, estilo, 0);
        return m_s.TextHeight(QStringLiteral("Abc"));
    }
    double esquerda(int coluna) const
    {
        double x = 0;
        for (int c = 0; c < coluna; ++c)
            x += m_larguras[std::size_t(c)];
        return x;
    }
    double direita(int coluna) const { return esquerda(coluna + 1); }

    const planosemanal::FotografiaPlanoSemanal &m_plano;
    const QString m_director;
    print::PrintSurface &m_s;
    tnbPDF &m_pdf;
    std::array<double, 61> m_larguras{};
    double m_xl = 0, m_xr = 0;
    double m_u = 0;
    double m_h = 0;
    int m_ultimaLinha = 1;
};

void PdfExecucao::PreparaLinhas()
{
    m_s.SetFont(kPdfFonte, 90, EstiloLetraImpressao, 0);
    const int n = std::clamp(m_plano.semanas, 2, 8);
    m_larguras.fill(0);
    m_larguras[0] = 1500;
    double largura1 = 8000, largura36 = 4500;
    // Below five weeks each missing week gives its 600 to both texts; a sixth and a seventh week
    // take 600, the eighth only 200, so that eight weeks still fit the page.
    for (int k = n + 1; k <= 5; ++k)
        largura1 += 600, largura36 += 600;
    for (int k = 6; k <= n; ++k) {
        const double d = k == 8 ? 200 : 600;
        largura1 -= d, largura36 -= d;
    }
    m_larguras[1] = largura1;
    m_larguras[36] = largura36;
    m_larguras[38] = 250;
    for (int k = 1; k <= n; ++k)
        for (int t = 1; t <= 3; ++t)
            m_larguras[std::size_t(planosemanal::Coluna::terco(k, t))] = 400;
    m_xl = m_larguras[0];
    m_xr = esquerda(38);

    // The rows down to the last one whose activity holds anything, the titles row at least.
    m_ultimaLinha = 1;
    for (int r = m_plano.numeroLinhas() - 1; r >= 1; --r)
        if (!m_plano.texto(r, planosemanal::Coluna::Tarefa).isEmpty()) {
            m_ultimaLinha = r;
            break;
        }
}

double PdfExecucao::ImprimeCabecalho()
{
    double t = 800;
    const double hl = double(altura(EstiloLetraImpressao + print::StyleBold));
    m_pdf.PDFSetTextColor(int(kPdfCorTitulo));
    pdfLetra(120);
    pdfTexto(NomeEmpresaActiva, kPdfX * m_xl, kPdfY * (1.5 * hl + t));
    pdfLetra(140);
    pdfTexto(m_plano.cabecalho, kPdfX * (m_xl + m_u), kPdfY * (4.3 * hl + t));
    m_pdf.PDFSetTextColor(0);
    pdfLetra(90);
    const double xObra = m_xl + 0.6 * m_larguras[1] + m_u;
    pdfTexto(m_plano.obra, kPdfX * xObra, kPdfY * (1.5 * hl + t));
    pdfTexto(m_director, kPdfX * xObra, kPdfY * (3 * hl + t));
    pdfTexto(QLocale().toString(m_plano.segunda, QLocale::ShortFormat), kPdfX * (esquerda(36) + m_u), kPdfY * (4 * hl + t + 100));

    t = 400;
    const double yH = 6.5 * hl - 300 + t;
    for (double y : {t + 450, t + 1600, yH})
        pdfLinha(kPdfX * m_xl, kPdfY * y, kPdfX * m_xr, kPdfY * y);
    for (double x : {m_xl, m_xl + 0.6 * m_larguras[1], m_xr})
        pdfLinha(kPdfX * x, kPdfY * (t + 450), kPdfX * x, kPdfY * (t + 1600));
    pdfLinha(kPdfX * m_xl, kPdfY * (t + 450), kPdfX * m_xl, kPdfY * yH);
    pdfLinha(kPdfX * m_xr, kPdfY * (t + 1600), kPdfX * m_xr, kPdfY * yH);
    pdfLetra(90);
    // The wrap measures in the regular face from the second page on.
    m_s.SetFont(kPdfFonte, 90, EstiloLetraImpressao, 0);
    return yH + 350;
}

void PdfExecucao::NovaPagina()
{
    m_s.Page(m_s.Page() + 1);
    m_pdf.PDFEndPage();
    m_pdf.PDFNewPage();
}

void PdfExecucao::ImprimeLinhas()
{
    m_h = double(altura(EstiloLetraImpressao));
    m_u /= 3;
    double yTopo = pdfArredonda(ImprimeCabecalho());
    m_s.SetFont(kPdfFonte, 90, EstiloLetraImpressao + print::StyleBold, 0);
    pdfLetra(90);
    const double passo = pdfArredonda(1.15 * m_h);
    double y = yTopo, b = yTopo;
    int i = 1;
    while (i <= m_ultimaLinha) {
        y = yTopo;
        b = y;
        bool primeiraDaPagina = true;
        for (;;) {
            if (i != 1)
                pdfLetra(90);
            // A page whose header leaves no room still takes its first row, so the run ends.
            // A row is as tall as its tallest cell: a text on two lines pushes the rows below down.
            double maisBaixa = 0;
            if (y < kPdfLimite || primeiraDaPagina) {
                maisBaixa = ImprimeLinha(i, y);
                const double yRegua = kPdfY * (y + m_h + maisBaixa) - 25;
                pdfLinha(kPdfX * m_xl, yRegua, kPdfX * m_xr, yRegua);
                ++i;
                b = pdfArredonda(y + 1.075 * m_h + maisBaixa);
            }
            primeiraDaPagina = false;
            y = std::min(y + passo + maisBaixa, kPdfLimite);
            if (i > m_ultimaLinha)
                break;
            if (y >= kPdfLimite) {
                ImprimeRodape(yTopo, b, false);
                NovaPagina();
                yTopo = pdfArredonda(ImprimeCabecalho() + 60);
                break;
            }
        }
    }
    ImprimeRodape(yTopo, b, true);
}

double PdfExecucao::ImprimeLinha(int i, double y)
{
    using namespace planosemanal;
    const int n = std::clamp(m_plano.semanas, 2, 8);
    double maisBaixa = 0;
    const auto texto = [&](double xt, const QString &t, int colInicial, int colFinal, int tamanho = 9) {
        maisBaixa = std::max(maisBaixa, ImprimeTexto(xt, y, t, colInicial, colFinal, tamanho));
    };
    double x = m_xl;
    for (int c = 1; c <= 4 * n + 1; ++c) {
        const QString t = m_plano.texto(i, c);
        if (i == 1) {
            if (c == 1)
                texto(x + m_u / 3, t, 1, 3);
            else if (c % 4 == 3)
                texto(x + m_u / 3, t.left(5), c, c + 2);
        } else if (c == 1) {
            texto(x + m_u, t.left(60), c, 0);
        } else if (c == 2) {
            texto(x + m_u, t.left(78), c, 0);
        } else {
            texto(x + 0.75 * m_u, t, c, 0, 10);
        }
        x += m_larguras[std::size_t(c)];
    }
    x = esquerda(Coluna::Requisitos);
    const QString requisitos = m_plano.texto(i, Coluna::Requisitos);
    if (i == 1)
        texto(x + m_u / 3, requisitos, Coluna::Requisitos, Coluna::Requisitos + 2);
    else
        texto(x + m_u, requisitos.left(78), Coluna::Requisitos, 0);
    return maisBaixa;
}

double PdfExecucao::ImprimeTexto(double x, double y, const QString &texto, int colInicial, int colFinal, int tamanho)
{
    if (texto.isEmpty())
        return 0;
    double fim = direita(colInicial);
    for (int c = colInicial + 1; c <= colFinal && c < int(m_larguras.size()); ++c)
        fim += m_larguras[std::size_t(c)];
    const double xt = pdfArredonda(x);
    // Measured in the face and size the writer writes, in surface units, so every line ends
    // before its column's right edge.
    const auto divide = [&](int pontos) {
        const auto mede = [this, pontos](const QString &t) {
            QString fonte;
            return m_pdf.PDFGetStringWidth(t, fonte, pontos) / kPdfX;
        };
        return planning::impressao::divideTexto(mede, texto, fim - xt - m_u / 2);
    };
    const double xp = kPdfX * xt;
    QStringList linhas = divide(tamanho);
    if (linhas.size() <= 1) {
        pdfLetra(10 * tamanho);
        pdfTexto(linhas.value(0), xp, kPdfY * y);
        return 0;
    }
    linhas = divide(8);
    pdfLetra(80);
    for (int k = 0; k < linhas.size(); ++k)
        pdfTexto(linhas[k], xp, kPdfY * (y - 150 + kPdfPassoLinha * k));
    pdfLetra(90);
    return linhas.size() == 1 ? 0 : kPdfPassoLinha * (linhas.size() - 1) - 150;
}

void PdfExecucao::ImprimeRodape(double yTopo, double b, bool ultimaPagina)
{
    b = std::max(b, yTopo);
    // The table's left edge, after the activity, after each week and at the right edge; columns
    // without width put several rules on one line.
    std::vector<int> colunas{0, 1, 2};
    for (int k = 1; k <= 7; ++k)
        colunas.insert(colunas.end(), {4 * k + 1, 4 * k + 2});
    colunas.insert(colunas.end(), {33, 34, 35, 36, 37});
    for (int c : colunas) {
        const double x = kPdfX * direita(c);
        pdfLinha(x, kPdfY * yTopo - 12, x, kPdfY * b - 12);
    }
    const double passo = pdfArredonda(1.15 * m_h);
    if (!ultimaPagina || b >= kPdfLimite - passo + 1000)
        return;
    const double topo = kPdfY * b - 12;
    pdfLinha(kPdfX * m_xl, topo, kPdfX * m_xr, topo);
    pdfLinha(kPdfX * m_xl, kPdfFundoCaixa, kPdfX * m_xr, kPdfFundoCaixa);
    pdfLinha(kPdfX * m_xl, topo, kPdfX * m_xl, kPdfFundoCaixa);
    pdfLinha(kPdfX * m_xr, topo, kPdfX * m_xr, kPdfFundoCaixa);
    pdfLetra(80);
    ImprimeAtrasos(b);
}

void PdfExecucao::ImprimeAtrasos(double b)
{
    db::Database base = BaseControlo::Abre(PastaControlo);
    const QString tabela = base.findTable(QStringLiteral("registosatrasos"));
    if (tabela.isEmpty())
        return;
    // Older files lack the lists until their upkeep adds them: nothing to show then.
    const auto campo = [&](const char *nome) {
        const QString f = base.findField(tabela, QLatin1String(nome));
        return f.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('"') + f + QLatin1Char('"');
    };
    db::Recordset rs = base.openRecordset(QStringLiteral("SELECT %1 AS compras, %2 AS preparacoes FROM \"%3\" WHERE obra = ? "
                                                         "ORDER BY ID DESC LIMIT 1")
                                              .arg(campo("nomedecomprasatrasadas"), campo("nomedepreparacoesatrasadas"), tabela),
                                          {m_plano.obra});
    if (rs.eof())
        return;
    const QString compras = rs.value(QStringLiteral("compras")).toText();
    const QString preparacoes = rs.value(QStringLiteral("preparacoes")).toText();

    double topo = kPdfY * b;
    int linha = 0;
    const double fundo = m_pdf.PDFGetPageHeight() - 10;
    // The lists are cut by what they measure in their 8 points, so that every piece ends inside
    // the box, a unit short of its right rule.
    const double largura = kPdfX * (m_xr - m_xl - m_u);
    const auto mede = [this](const QString &t) {
        QString fonte;
        return m_pdf.PDFGetStringWidth(t, fonte, kPdfTamanhoLista);
    };
    const auto escreve = [&](const QString &texto) {
        for (const QString &parte : PartesLista(texto, largura, mede)) {
            // A list reaching the page's foot goes on under the header of a new page.
            if (topo + 10 * linha > fundo) {
                NovaPagina();
                topo = kPdfY * ImprimeCabecalho();
                linha = 0;
                pdfLetra(80);
            }
            pdfTexto(parte, kPdfX * m_xl, topo + 10 * linha);
            ++linha;
        }
        ++linha;
    };
    escreve(QStringLiteral("Compras em atraso: ") + compras);
    if (!preparacoes.trimmed().isEmpty())
        escreve(QStringLiteral("Preparações em atraso: ") + preparacoes);
}

} // namespace

QString NomeFicheiro(const QString &obra)
{
    QString nome = obra;
    nome.remove(QLatin1Char(' '));
    if (nome.isEmpty() || nome.startsWith(QLatin1Char('.')))
        return QString();
    for (const QChar c : nome)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.category() == QChar::Other_Control)
            return QString();
    return nome + QStringLiteral(".pdf");
}

QStringList PartesLista(const QString &texto, double largura, const std::function<double(const QString &)> &mede)
{
    QStringList partes;
    QString resto = texto;
    while (!resto.isEmpty() && mede(resto) > largura) {
        // The longest start that fits, at least one character, so that the run ends.
        qsizetype cabe = 1;
        for (qsizetype de = 1, ate = resto.size() - 1; de <= ate;) {
            const qsizetype meio = (de + ate) / 2;
            if (mede(resto.left(meio)) <= largura)
                cabe = meio, de = meio + 1;
            else
                ate = meio - 1;
        }
        // A piece ends at its last ";"; one with none is cut where it fills the line, so that
        // nothing of the list is lost.
        const qsizetype corte = resto.left(cabe).lastIndexOf(QLatin1Char(';'));
        const qsizetype fim = corte >= 0 ? corte + 1 : cabe;
        partes << resto.left(fim);
        resto = resto.mid(fim);
    }
    if (!resto.isEmpty())
        partes << resto;
    return partes;
}

Resultado Imprimir(QWidget *dono, const planosemanal::FotografiaPlanoSemanal &plano, const QString &director, print::PrintSurface *medida)
{
    const std::optional<db::Value> pasta = BaseConfiguracao::LeParametro(PastaControlo, QStringLiteral("pastaplaneamento"));
    if (!pasta || pasta->isNull() || pasta->toText().trimmed().isEmpty())
        return Resultado::SemPasta;
    bool actividade = false;
    for (int r = 2; r < plano.numeroLinhas() && !actividade; ++r)
        actividade = !plano.texto(r, planosemanal::Coluna::Tarefa).isEmpty();
    if (!actividade)
        return Resultado::SemActividade;
    const QString nome = NomeFicheiro(plano.obra);
    if (nome.isEmpty()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kPdfMsgCodigoInvalido).arg(plano.obra), MsgBoxCentrada::Ok);
        return Resultado::CodigoInvalido;
    }

    tnbPDF pdf(MsgBoxCentrada::Mostra);
    pdf.WindowTitle(QStringLiteral("Planeamento"));
    // A missing folder or a file that cannot be made is the writer's to tell.
    pdf.PDFFileName(fs::joinPath(fs::localPath(pasta->toText()), nome));
    if (!pdf.PDFOk())
        return Resultado::Falhou;
    try {
        pdf.PDFLoadAfm(tnbPDF::PastaFontes());
        pdf.PDFView(false);
        // A4 portrait whatever the user's page orientation.
        const float orientacao = OrientacaoPagina;
        OrientacaoPagina = 0;
        pdf.DocBegin();
        OrientacaoPagina = orientacao;
        pdf.PDFSetLayoutMode(3);
        QString fonte;
        int tamanho = 100;
        pdf.SetFont(fonte, tamanho, 0);
        pdf.PDFSetTextColor(0);

        std::unique_ptr<print::PreviewSurface> previa;
        if (!medida) {
            previa = std::make_unique<print::PreviewSurface>();
            medida = previa.get();
        }
        print::PrintSurface &s = *medida;
        s.DocBegin();
        s.WindowOwner(dono);
        s.WindowTitle(plano.obra);
        s.TextAlign(0);
        s.SetFont(kPdfFonte, 90, EstiloLetraImpressao, 0);
        s.Page(1);

        PdfExecucao execucao(plano, director, s, pdf);
        execucao.CalculaMedidas();
        execucao.PreparaLinhas();
        execucao.ImprimeLinhas();
        if (!pdf.PDFOk())
            return Resultado::Falhou;
    } catch (const std::exception &erro) {
        qWarning() << "ImprimirPlanoSemanalPDF: the weekly plan's PDF was not written:" << erro.what();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kPdfMsgFalhou).arg(plano.obra), MsgBoxCentrada::Ok);
        return Resultado::Falhou;
    }
    return pdf.PDFEndDoc() ? Resultado::Escrito : Resultado::Falhou;
}

} // namespace ImprimirPlanoSemanalPDF
