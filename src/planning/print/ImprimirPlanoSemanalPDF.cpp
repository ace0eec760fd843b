#include "planning/print/ImprimirPlanoSemanalPDF.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/RegraCodigoObra.h"
#include "costcontrol/data/BaseControlo.h"
#include "firm/BaseConfiguracao.h"
#include "pdf/light/tnbPDF.h"
#include "planning/chapterplan/print/PaginaPlano.h"
#include "platform/db/Recordset.h"
#include "platform/fs/StoredPath.h"
#include "platform/print/PreviewSurface.h"

#include <QDebug>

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
// A text of two lines or more goes in 8 points.
constexpr int kPdfTamanhoLinhas = 8;
// Between a row's rule and its texts, above and below (points).
constexpr double kPdfFolga = 1.5;
// Between the header's rules and their texts (points).
constexpr double kPdfFolgaCabecalho = 4;

// A line of the writer's face (a metric twin of Arial) in that many points, as every print
// surface measures it, in points: texts and rules are placed from this one measure.
struct PdfLinha
{
    double altura = 0, ascendente = 0;
};
PdfLinha pdfMedidaLinha(int pontos)
{
    static const double paraPontos = 72.0 / 2.54 / print::UnitsPerCmY;
    const print::LineMeasure m =
        print::lineMeasure(print::surfaceFont(print::defaultSurfaceFont(), QStringLiteral("Arial"), 10.0 * pontos, 0));
    return {m.height * paraPontos, m.ascent * paraPontos};
}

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
    // Draws the header; answers where the table begins below it (points).
    double ImprimeCabecalho();
    // The row's texts with their tops at y (points); answers the row's height, its rule's place
    // below y.
    double ImprimeLinha(int i, double y);
    // One cell's text in tamanho points, wrapped in the writer's own face to the room from x to
    // the right edge of its last column, its first line's top at y (points); answers how tall
    // its lines are.
    double ImprimeTexto(double x, double y, const QString &texto, int colInicial, int colFinal, int tamanho);
    // Closes the page's table from yTopo to b (points) and, under the last page's, the box.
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
    // A text whose line's top is at yTopo, in tamanho points: the writer places it by its baseline.
    void pdfTextoLinha(const QString &texto, double xPontos, double yTopo, int tamanho)
    {
        pdfTexto(texto, xPontos, yTopo + pdfMedidaLinha(tamanho).ascendente);
    }
    void pdfLinha(double x1, double y1, double x2, double y2) { m_pdf.PDFDrawLine(x1, y1, x2, y2); }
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
    const PdfLinha l12 = pdfMedidaLinha(12), l14 = pdfMedidaLinha(14), l9 = pdfMedidaLinha(9);
    const double f = kPdfFolgaCabecalho;
    // Two boxes under one another: the firm, the site and its director; then the plan's title
    // and its week, each text a margin inside its box's rules.
    const double r1 = kPdfY * 850, r2 = std::max(kPdfY * 2000, r1 + 2 * f + l12.altura + 0.5 * l9.altura + l9.altura);
    const double r3 = r2 + 2 * f + l14.altura;
    const double linha1 = r1 + f, linha2 = r1 + f + l12.altura + 0.5 * l9.altura;
    m_pdf.PDFSetTextColor(int(kPdfCorTitulo));
    // The firm's name in 12 points where it fits its box, smaller down to 8 where it does not,
    // cut past that: it never runs into the site's box.
    const double xObra = m_xl + 0.6 * m_larguras[1] + m_u;
    const double caixaEmpresa = kPdfX * (xObra - m_xl - 3 * m_u);
    QString empresa = NomeEmpresaActiva;
    int pontosEmpresa = 12;
    const auto larguraEmpresa = [&](int pontos) {
        QString fonte;
        return m_pdf.PDFGetStringWidth(empresa, fonte, pontos);
    };
    while (pontosEmpresa > 8 && larguraEmpresa(pontosEmpresa) > caixaEmpresa)
        --pontosEmpresa;
    while (empresa.size() > 1 && larguraEmpresa(pontosEmpresa) > caixaEmpresa)
        empresa.chop(1);
    pdfLetra(10 * pontosEmpresa);
    pdfTextoLinha(empresa, kPdfX * (m_xl + m_u), linha1, pontosEmpresa);
    pdfLetra(140);
    pdfTextoLinha(m_plano.cabecalho, kPdfX * (m_xl + m_u), r2 + f, 14);
    m_pdf.PDFSetTextColor(0);
    pdfLetra(90);
    pdfTextoLinha(m_plano.obra, kPdfX * xObra, linha1, 9);
    pdfTextoLinha(m_director, kPdfX * xObra, linha2, 9);
    // The week on the title's baseline.
    pdfTexto(Linguagens2::FormataDataCurta(m_plano.segunda), kPdfX * (esquerda(36) + m_u), r2 + f + l14.ascendente);

    for (double y : {r1, r2, r3})
        pdfLinha(kPdfX * m_xl, y, kPdfX * m_xr, y);
    for (double x : {m_xl, m_xl + 0.6 * m_larguras[1], m_xr})
        pdfLinha(kPdfX * x, r1, kPdfX * x, r2);
    pdfLinha(kPdfX * m_xl, r1, kPdfX * m_xl, r3);
    pdfLinha(kPdfX * m_xr, r2, kPdfX * m_xr, r3);
    pdfLetra(90);
    // The wrap measures in the regular face from the second page on.
    m_s.SetFont(kPdfFonte, 90, EstiloLetraImpressao, 0);
    return r3;
}

void PdfExecucao::NovaPagina()
{
    m_s.Page(m_s.Page() + 1);
    m_pdf.PDFEndPage();
    m_pdf.PDFNewPage();
}

void PdfExecucao::ImprimeLinhas()
{
    m_u /= 3;
    double yTopo = ImprimeCabecalho();
    m_s.SetFont(kPdfFonte, 90, EstiloLetraImpressao + print::StyleBold, 0);
    pdfLetra(90);
    // A row starts only above the limit, and a page whose header leaves no room still takes its
    // first row, so the run ends.
    const double limite = kPdfY * kPdfLimite;
    double y = yTopo;
    bool primeiraDaPagina = true;
    for (int i = 1; i <= m_ultimaLinha; ++i) {
        if (y >= limite && !primeiraDaPagina) {
            ImprimeRodape(yTopo, y, false);
            NovaPagina();
            yTopo = y = ImprimeCabecalho();
        }
        pdfLetra(90);
        // A row is as tall as its tallest cell: a text on two lines pushes the rows below down.
        const double altura = ImprimeLinha(i, y);
        y += altura;
        pdfLinha(kPdfX * m_xl, y, kPdfX * m_xr, y);
        primeiraDaPagina = false;
    }
    ImprimeRodape(yTopo, y, true);
}

double PdfExecucao::ImprimeLinha(int i, double y)
{
    using namespace planosemanal;
    const int n = std::clamp(m_plano.semanas, 2, 8);
    double altura = pdfMedidaLinha(9).altura;
    const auto texto = [&](double xt, const QString &t, int colInicial, int colFinal, int tamanho = 9) {
        altura = std::max(altura, ImprimeTexto(xt, y + kPdfFolga, t, colInicial, colFinal, tamanho));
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
            // A mark of 10 points, smaller where its third of a week is too narrow for it (the
            // thirds narrow as the weeks grow), so that it never reaches the next third's rule.
            int pontos = 10;
            QString fonte;
            const double cabe = m_larguras[std::size_t(c)] - 1.25 * m_u - m_pdf.PDFGetLeftMargin() / kPdfX;
            while (pontos > 6 && !t.isEmpty() && m_pdf.PDFGetStringWidth(QLatin1Char(' ') + t, fonte, pontos) / kPdfX > cabe)
                --pontos;
            texto(x + 0.75 * m_u, t, c, 0, pontos);
        }
        x += m_larguras[std::size_t(c)];
    }
    x = esquerda(Coluna::Requisitos);
    const QString requisitos = m_plano.texto(i, Coluna::Requisitos);
    if (i == 1)
        texto(x + m_u / 3, requisitos, Coluna::Requisitos, Coluna::Requisitos + 2);
    else
        texto(x + m_u, requisitos.left(78), Coluna::Requisitos, 0);
    return altura + 2 * kPdfFolga;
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
        // The writer sets every text its left margin right of where it is asked for: the line
        // ends that much sooner.
        return planning::impressao::divideTexto(mede, texto, fim - xt - m_u / 2 - m_pdf.PDFGetLeftMargin() / kPdfX);
    };
    const double xp = kPdfX * xt;
    QStringList linhas = divide(tamanho);
    if (linhas.size() > 1) {
        tamanho = kPdfTamanhoLinhas;
        linhas = divide(tamanho);
    }
    const double passo = pdfMedidaLinha(tamanho).altura;
    pdfLetra(10 * tamanho);
    for (int k = 0; k < linhas.size(); ++k)
        pdfTextoLinha(linhas[k], xp, y + passo * k, tamanho);
    pdfLetra(90);
    return passo * double(linhas.size());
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
        pdfLinha(x, yTopo, x, b);
    }
    // The box goes under the last page's table while it leaves room for a line of the lists.
    if (!ultimaPagina || b + 2 * pdfMedidaLinha(kPdfTamanhoLista).altura >= kPdfFundoCaixa)
        return;
    pdfLinha(kPdfX * m_xl, b, kPdfX * m_xr, b);
    pdfLinha(kPdfX * m_xl, kPdfFundoCaixa, kPdfX * m_xr, kPdfFundoCaixa);
    pdfLinha(kPdfX * m_xl, b, kPdfX * m_xl, kPdfFundoCaixa);
    pdfLinha(kPdfX * m_xr, b, kPdfX * m_xr, kPdfFundoCaixa);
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
    db::Recordset rs = base.openRecordset(QStringLiteral("SELECT %1 AS compras, %2 AS preparacoes FROM \"%3\" WHERE %4 "
                                                         "ORDER BY ID DESC LIMIT 1")
                                              .arg(campo("nomedecomprasatrasadas"), campo("nomedepreparacoesatrasadas"), tabela)
                                              .arg(RegraCodigoObra::Sql(QStringLiteral("obra"))),
                                          {RegraCodigoObra::Parametro(m_plano.obra)});
    if (rs.eof())
        return;
    const QString compras = rs.value(QStringLiteral("compras")).toText();
    const QString preparacoes = rs.value(QStringLiteral("preparacoes")).toText();

    // The lines' tops, ten points apart, the first a margin under the box's top rule.
    double topo = b + kPdfFolgaCabecalho;
    int linha = 0;
    const double fundo = m_pdf.PDFGetPageHeight() - 10 - pdfMedidaLinha(kPdfTamanhoLista).altura;
    // The lists are cut by what they measure in their 8 points, so that every piece ends inside
    // the box, a unit clear of each of its side rules.
    const double largura = kPdfX * (m_xr - m_xl - 2 * m_u);
    const auto mede = [this](const QString &t) {
        QString fonte;
        return m_pdf.PDFGetStringWidth(t, fonte, kPdfTamanhoLista);
    };
    const auto escreve = [&](const QString &texto) {
        for (const QString &parte : PartesLista(texto, largura, mede)) {
            // A list reaching the page's foot goes on under the header of a new page.
            if (topo + 10 * linha > fundo) {
                NovaPagina();
                topo = ImprimeCabecalho() + kPdfFolgaCabecalho;
                linha = 0;
                pdfLetra(80);
            }
            pdfTextoLinha(parte, kPdfX * (m_xl + m_u), topo + 10 * linha, kPdfTamanhoLista);
            ++linha;
        }
        ++linha;
    };
    escreve(Linguagens2::Traduz(14117) + QLatin1Char(' ') + compras);
    if (!preparacoes.trimmed().isEmpty())
        escreve(Linguagens2::Traduz(14164) + QLatin1Char(' ') + preparacoes);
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
    pdf.WindowTitle(Linguagens2::Traduz(320));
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
