/*
 * Has the rows of a comparison map chosen and wrapped, then draws them as a paged PDF list.
 * ImprimeMapa fills a Documento from the editor, the settings and the shared globals; Escreve
 * checks the folder and the award, then drives a DocumentoPdf, which works in layout units and
 * converts them to points when it draws. The font metrics and the normal face must be set before
 * Prepara, because wrapping depends on measured widths. Refusals, cancelling and the choice of
 * file name all come before DocBegin.
 */
#include "purchasing/orders/ImprimirMapaComparativoPDF.h"

#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "costcontrol/data/PastasFornecimentos.h"
#include "firm/DefinicoesPrograma.h"
#include "pdf/light/tnbPDF.h"
#include "platform/fs/StoredPath.h"
#include "platform/shell/Shell.h"
#include "printing/QuebraTexto.h"
#include "purchasing/maps/ModeloMapaComparativo.h"
#include "purchasing/maps/frmSeleccionarMC.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace ImprimirMapaComparativoPDF {

namespace {

using ImprimirMapaComparativo::Disposicao;
using ImprimirMapaComparativo::LinhaImpressao;
using Linguagens2::Traduz;

// Layout units: a column unit and a line pitch fixed whatever the page; the writer takes points.
constexpr double kPdfU = 145;
constexpr double kPdfS = 350;
constexpr double kPdfT = 8;
// Points per layout unit across the page: the column unit of 145 is 4.06 points wide.
constexpr double kPdfX = 0.028;
// Points per layout unit down the page: a line pitch of 350 is 12.25 points.
constexpr double kPdfY = 0.035;
constexpr int kPdfSemPastaFornecimento = 6868;

// The left edges of columns 1 to 7 and, last, the table's right edge, in multiples of the column
// unit. The fourth and fifth edges coincide here, so the fourth column has no width.
const std::vector<double> pdfBordasNormal = {1885, 3770, 12470, 13195, 13195, 15080, 17400, 19575};
const std::vector<double> pdfBordasQuantidade = {1450, 3190, 11455, 12180, 13920, 15660, 17835, 20010};
const std::vector<double> pdfBordasSaldo = {580, 1740, 6525, 7105, 8265, 9570, 10875, 12035};

// Draws one list. It holds only references to the writer and the document, so both must outlive
// it. The face in use belongs to the writer, and changing it changes what largura answers.
class DocumentoPdf
{
public:
    DocumentoPdf(tnbPDF &pdf, const Documento &d) : m_pdf(pdf), m_d(d)
    {
        m_bordas = d.disposicao == Disposicao::Saldo ? pdfBordasSaldo
                   : d.disposicao == Disposicao::QuantidadeTotal ? pdfBordasQuantidade
                                                                  : pdfBordasNormal;
    }

    void normal() { letra(0); }
    void negrito() { letra(4); }
    // A text's width in layout units, in the face in use.
    long largura(const QString &t)
    {
        // Measures at the 9 points that letra sets as 90, so measured and drawn text agree; 28
        // points give 1000 units.
        QString face;
        return std::lround(m_pdf.PDFGetStringWidth(t, face, 9) / kPdfX);
    }
    double B(int k) const { return m_bordas[std::size_t(k - 1)]; }

    // Has the rows chosen and their descriptions fitted to the column; no value means the choice
    // was cancelled.
    std::optional<std::vector<LinhaImpressao>> Prepara()
    {
        // Descriptions start one unit inside their column, which leaves two units free at its
        // right: 12470 - 3770 - 435 = 8265 in the normal layout.
        const long descricao = std::lround(B(3) - B(2) - 3 * kPdfU);
        return ImprimirMapaComparativo::LinhasImpressao(m_d.linhas, true, m_d.nomeMapa, m_d.seleccao, descricao,
                                                        [this](const QString &t) { return largura(t); });
    }

    // A page's head is drawn only once a row is there to go under it. y is the next row to print;
    // y0 is the page's first row, from which the frame's top is worked back.
    void ImprimeLinhas(const std::vector<LinhaImpressao> &linhas)
    {
        // Entry 0 is not printed: the rows count from 1.
        const int n = int(linhas.size()) - 1;
        bool abre = true;
        double y0 = 0, y = 0;
        const double limite = m_pdf.PDFGetPageHeight() * 35.2 - 23 * kPdfS;
        for (int i = 1; i <= n; ++i) {
            JanelaPrincipal::MostraProgresso(i, n);
            if (abre) {
                // With no extra head lines the head returns 4900, so the first row stands at 4900
                // + 1750 = 6650.
                y0 = std::nearbyint(ImprimeCabecalho() + 5 * kPdfS);
                y = y0;
                abre = false;
            }
            const LinhaImpressao &l = linhas[std::size_t(i)];
            // The face is set before the figures because direita measures them in the face in use.
            l.Negrito ? negrito() : normal();
            if (l.Artigo != QLatin1String(" "))
                texto(B(1) + kPdfU, y, l.Artigo);
            texto(B(2) + kPdfU, y, l.Descricao);
            if (l.Unidade != QLatin1String(" "))
                texto(B(3) + kPdfU, y, l.Unidade);
            direita(B(6) - 2 * kPdfU, y, l.Quantidade);
            direita(B(7) - 2 * kPdfU, y, l.PrecoUnitario);
            direita(B(8) - 2 * kPdfU, y, l.Total);
            normal();
            y += kPdfS;
            // A page is closed only when another line follows: none holds its frame alone.
            if (i < n && y > limite) {
                // Six pitches above the first row lies the rule under the head, 6650 - 2100 =
                // 4550, where the column lines begin. The footer prints the page number before it
                // is raised.
                ImprimeRodape(y0 - 6 * kPdfS, y);
                m_pdf.PDFEndPage();
                m_pdf.PDFNewPage();
                ++m_pagina;
                abre = true;
            }
        }
        JanelaPrincipal::MostraProgresso(0, 0);
        ImprimeRodape(y0 - 6 * kPdfS, y);
    }

private:
    void letra(int estilo)
    {
        QString face;
        int tamanho = 90;
        m_pdf.SetFont(face, tamanho, estilo);
    }
    void texto(double x, double y, const QString &t)
    {
        if (t.isEmpty())
            return;
        double px = x * kPdfX, py = y * kPdfY;
        m_pdf.PDFTextOut(t, px, py);
    }
    void direita(double fim, double y, const QString &t) { texto(fim - double(largura(t)), y, t); }
    void linha(double x1, double y1, double x2, double y2) { m_pdf.PDFDrawLine(x1 * kPdfX, y1 * kPdfY, x2 * kPdfX, y2 * kPdfY); }

    double ImprimeCabecalho()
    {
        if (!m_d.logotipo.isEmpty()) {
            double w = 100, h = 0;
            m_pdf.PDFImage(m_d.logotipo, B(1) * kPdfX, 50, w, h);
        }
        negrito();
        // The works line takes the lines its name needs, each after the first under the text after
        // its label; the rest of the head moves down by the lines it took.
        QuebraTexto::Cabeca cabeca([this](const QString &t) { return largura(t); },
                                   [this](double xl, double yl, const QString &t, double) { texto(xl, yl, t); }, B(1), B(8) - B(1),
                                   kPdfT * kPdfS, kPdfS);
        for (int k = 2; k <= 4; ++k)
            cabeca.LinhaDialogo(k - 1, k, m_d.cabecalho[std::size_t(k)]);
        cabeca.LinhaDialogo(4.5, 5, m_d.cabecalho[5], m_d.cabecalho[6]);
        // Read only after the dialogue lines are set, since they decide how many lines were added;
        // with one added, H becomes (8 + 6 + 1) * 350 = 5250.
        const double x = cabeca.Extra();
        const QString banda = m_d.empresaAdjudicada.toUpper();
        texto(std::nearbyint((B(5) + B(8)) / 2 - double(largura(banda)) / 2), (kPdfT + 6.5 + x) * kPdfS, banda);
        normal();
        linha(B(1), (kPdfT + 5 + x) * kPdfS, B(8), (kPdfT + 5 + x) * kPdfS);
        const double H = (kPdfT + 6 + x) * kPdfS;
        // Text numbers of the headings by column; 0 keeps the fourth column's place without a
        // heading.
        const int cabecas[7] = {3029, 3021, 3009, 0, 3010, 3011, 3012};
        for (int k = 1; k <= 7; ++k) {
            if (!cabecas[k - 1])
                continue;
            const QString t = Traduz(cabecas[k - 1]);
            texto((B(k) + B(k + 1)) / 2 - double(largura(t)) / 2, H + 2 * kPdfS, t);
        }
        linha(B(1), H + 3 * kPdfS, B(8), H + 3 * kPdfS);
        normal();
        return H;
    }

    void ImprimeRodape(double y1, double y2)
    {
        for (int k = 1; k <= 8; ++k)
            linha(B(k), std::nearbyint(k == 6 || k == 7 ? y1 + 2 * kPdfS : y1), B(k), y2);
        linha(B(5), y1 + 2 * kPdfS, B(8), y1 + 2 * kPdfS);
        linha(B(1), y2, B(8), y2);
        normal();
        texto(B(1), y2 + 2 * kPdfS, m_d.rodape);
        direita(B(8), y2 + 2 * kPdfS, Traduz(4016) + QString::number(m_pagina));
    }

    tnbPDF &m_pdf;
    const Documento &m_d;
    std::vector<double> m_bordas;
    int m_pagina = 1;
};

// The first name of the folder that no file holds yet.
QString pdfNomeLivre(const QString &pasta)
{
    const QDir d(pasta);
    QString nome = QStringLiteral("Encomenda-Lista de Preços.pdf");
    // With the plain name and (1) taken, the second pass sets (2), which is tested before it is
    // returned.
    for (int n = 1; QFileInfo::exists(d.filePath(nome)); ++n)
        nome = QStringLiteral("Encomenda-Lista de Preços (%1).pdf").arg(n);
    return d.filePath(nome);
}

} // namespace

// The checks run in order: folder, award, choice of rows, file. The user is thus not asked to
// choose rows for a list that has no folder or no awarded firm.
Saida Escreve(const Documento &documento)
{
    Saida saida;
    const PastasFornecimentos::Resultado pasta = PastasFornecimentos::Procura(documento.pastaObras, documento.obra, documento.fornecimento);
    switch (pasta.estado) {
    case PastasFornecimentos::Estado::CaminhoInvalido:
        MsgBoxCentrada::MostraMensagem(PastasFornecimentos::MensagemCaminhoInvalido(), MsgBoxCentrada::Ok);
        saida.resultado = Resultado::SemPasta;
        return saida;
    case PastasFornecimentos::Estado::SemMarcador:
        // Without the work's folder there is nowhere to put the file: it is not written elsewhere.
        MsgBoxCentrada::MostraMensagem(PastasFornecimentos::MensagemSemMarcador(documento.obra), MsgBoxCentrada::Ok);
        saida.resultado = Resultado::SemPasta;
        return saida;
    case PastasFornecimentos::Estado::SemCorrespondencia:
        MsgBoxCentrada::MostraMensagem(Traduz(kPdfSemPastaFornecimento).arg(documento.fornecimento), MsgBoxCentrada::Ok);
        saida.resultado = Resultado::SemPasta;
        return saida;
    case PastasFornecimentos::Estado::Encontrada:
        break;
    }
    // Set before the remaining checks, so a later refusal still carries the folder found.
    saida.pasta = pasta.pasta;
    if (documento.empresaAdjudicada.isEmpty()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(5886), MsgBoxCentrada::Ok);
        saida.resultado = Resultado::SemAdjudicada;
        return saida;
    }

    tnbPDF pdf(MsgBoxCentrada::Mostra);
    pdf.WindowTitle(QStringLiteral("Encomenda-Lista de Preços"));
    pdf.PDFLoadAfm(tnbPDF::PastaFontes());
    DocumentoPdf escrita(pdf, documento);
    escrita.normal();
    pdf.PDFSetTextColor(0);
    const std::optional<std::vector<LinhaImpressao>> linhas = escrita.Prepara();
    if (!linhas) {
        saida.resultado = Resultado::Cancelado;
        return saida;
    }
    saida.ficheiro = pdfNomeLivre(pasta.pasta);
    pdf.PDFFileName(saida.ficheiro);
    if (!pdf.PDFOk()) {
        saida.resultado = Resultado::Falhou;
        return saida;
    }
    pdf.PDFView(false);
    // The list is laid out for a portrait page, whatever another printout left set.
    const float orientacao = OrientacaoPagina;
    OrientacaoPagina = 0;
    pdf.DocBegin();
    // Restored before any drawing, so the shared setting is back even when ImprimeLinhas throws.
    OrientacaoPagina = orientacao;
    // Set again for the drawing; the earlier call served the measuring, before the document was
    // begun.
    escrita.normal();
    pdf.PDFSetTextColor(0);
    try {
        escrita.ImprimeLinhas(*linhas);
    } catch (const std::exception &erro) {
        qWarning() << "The work list's PDF stopped while drawing:" << erro.what();
        // The throw skipped the same call at the end of ImprimeLinhas.
        JanelaPrincipal::MostraProgresso(0, 0);
        MsgBoxCentrada::MostraMensagem(Traduz(522) + QStringLiteral("\n\n") + Traduz(523), MsgBoxCentrada::Ok);
    }
    pdf.PDFUseThumbs(true);
    // An error while drawing does not stop the closing of the document, and PDFEndDoc alone
    // decides the result.
    saida.resultado = pdf.PDFEndDoc() ? Resultado::Escrito : Resultado::Falhou;
    return saida;
}

void ImprimeMapa(QObject *editor, const std::array<QString, 7> &cabecalho, const QString &fornecimento)
{
    if (!editor || !DbOrcamento.isOpen())
        return;
    ModeloMapaComparativo modelo;
    try {
        modelo.Carrega(DbOrcamento, editor->property("MapaComparativoID").toLongLong());
    } catch (const std::exception &erro) {
        qWarning() << "The map of the work list could not be read:" << erro.what();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Aviso);
        return;
    }
    Documento d;
    d.linhas = ImprimirMapaComparativo::LinhasDoModelo(modelo);
    d.nomeMapa = editor->property("EsteMapa").toString();
    d.empresaAdjudicada = modelo.empresaadjudicadanome();
    d.cabecalho = cabecalho;
    d.fornecimento = fornecimento;
    // The shared folder is read afresh from the settings for each printout, then copied into the
    // document.
    PastaObras = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaObras"));
    d.pastaObras = PastaObras;
    d.obra = ObraActual;
    if (LogotipoVisivel)
        d.logotipo = fs::pathInFolder(PastaControlo, QStringLiteral("carvelo.jpg"));
    d.rodape = TextoRodape;
    d.seleccao = &frmSeleccionarMC::Escolhe;
    const Saida s = Escreve(d);
    if (s.resultado == Resultado::Escrito)
        shell::openFolder(s.pasta);
}

} // namespace ImprimirMapaComparativoPDF
