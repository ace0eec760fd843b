/*
 * Shows the blocks of a business canvas as editable boxes on one page, stores them in the goals
 * file and prints them. The first show loads the texts; Ok and Imprimir both go through Grava and
 * stop when it fails, while Cancelar closes without storing. One table of captions, questions and
 * places serves both the screen layout in Dispoe and the paper in ImprimePagina. The same index
 * joins a table row to its title, questions, box and stored text.
 */
#include "help/frmCanvas.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "firm/BasesFirma.h"
#include "platform/print/PrintSurface.h"
#include "platform/print/PrintTargets.h"
#include "platform/ui/Twips.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QStringList>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <exception>

namespace tw = ui::twips;

namespace {

// The first two texts take the file's path as their argument, the third the title of the block;
// the last takes none.
constexpr int canvasTextoSemMetas = 6091;
constexpr int canvasTextoSoLeitura = 6092;
constexpr int canvasTextoLongo = 6093;
constexpr int canvasTextoNaoGravou = 6094;

// One block of the page: its caption, its guiding questions and its rectangle in twips. Questions
// left out of the braces become 0.
struct BlocoCanvas
{
    int titulo;                  // text-table entries
    std::array<int, 4> perguntas; // one paragraph each; 0 ends them
    int esquerda;
    int topo;
    int largura;
    int altura;
};

// In stored row order; places in twips on the 16830 x 11895 page.
const std::array<BlocoCanvas, Canvas::NumeroBlocos> &canvasBlocos()
{
    // The position in this list decides which stored text a block shows, so reordering the rows
    // would put texts under other titles. The last two rows therefore stand out of reading order:
    // they fill the places under the second and fourth blocks, which end at 120 + 3240 = 3360
    // where these start at 3480.
    static const std::array<BlocoCanvas, Canvas::NumeroBlocos> blocos{{
        {9627, {9628, 9629, 9630, 9631}, 120, 120, 3360, 6600},
        {9632, {9633}, 3600, 120, 3240, 3240},
        {9634, {9635}, 6960, 120, 3240, 6600},
        {9636, {9637}, 10320, 120, 3240, 3240},
        {9638, {9639}, 13680, 120, 3030, 6600},
        {9640, {9641}, 120, 6840, 3360, 4560},
        {9642, {9643}, 3600, 6840, 3240, 4560},
        {9644, {9645}, 6960, 6840, 4680, 4560},
        {9646, {9647}, 11760, 6840, 4950, 4560},
        {9648, {9649}, 3600, 3480, 3240, 3240},
        {9650, {9651}, 10320, 3480, 3240, 3240},
    }};
    return blocos;
}

// The questions of a block in the user's language, a paragraph each.
QString canvasPerguntas(const BlocoCanvas &b)
{
    QStringList paragrafos;
    for (const int n : b.perguntas)
        if (n != 0)
            paragrafos << Linguagens2::Traduz(n);
    return paragrafos.join(QLatin1Char('\n'));
}

} // namespace

frmCanvas::frmCanvas(QWidget *parent)
    : ChildWindow(QStringLiteral("frmCanvas"), parent)
{
    setWindowTitle(Linguagens2::Traduz(7203));
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);
    setAutoFillBackground(true);
    QFont letraPerguntas = font();
    // One point smaller than the window's font, but at least 6. A font sized in pixels reports -1
    // points, which the minimum also catches.
    letraPerguntas.setPointSizeF(std::max(6.0, letraPerguntas.pointSizeF() - 1));
    for (int k = 0; k < Canvas::NumeroBlocos; ++k) {
        const BlocoCanvas &b = canvasBlocos()[std::size_t(k)];
        auto *titulo = new QLabel(Linguagens2::Traduz(b.titulo), this);
        QFont letra = titulo->font();
        letra.setBold(true);
        titulo->setFont(letra);
        // A provisional place: Dispoe sets the final geometry when the window gets its size.
        tw::move(*titulo, b.esquerda, b.topo, b.largura, 300);
        auto *perguntas = new QLabel(canvasPerguntas(b), this);
        perguntas->setWordWrap(true);
        perguntas->setFont(letraPerguntas);
        perguntas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QPalette cinza = perguntas->palette();
        cinza.setColor(QPalette::WindowText, QColor(110, 110, 110));
        perguntas->setPalette(cinza);
        auto *caixa = new QTextEdit(this);
        caixa->setObjectName(QStringLiteral("Caixa%1").arg(k + 1));
        caixa->setAcceptRichText(true);
        Titulos[std::size_t(k)] = titulo;
        m_perguntas[std::size_t(k)] = perguntas;
        Caixas[std::size_t(k)] = caixa;
    }
    Cabecalho = new QLabel(this);
    Cabecalho->setObjectName(QStringLiteral("Cabecalho"));
    Cabecalho->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Stays hidden until Imprimir_Click, as it shares the strip at the bottom with the buttons.
    Cabecalho->setVisible(false);
    CommandB::Propriedades botao;
    botao.BackColor = RGB(228, 232, 237);
    Imprimir = new CommandB(botao, this);
    Imprimir->setObjectName(QStringLiteral("Imprimir"));
    Imprimir->setCaption(Linguagens2::Traduz(110));

    Cancelar = new CommandB(botao, this);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    Cancelar->setCaption(Linguagens2::Traduz(220));
    Ok = new CommandB(botao, this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setCaption(Linguagens2::Traduz(9131));
    resize(tw::toPixelsX(16830), tw::toPixelsY(11895));

    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(Cancelar, &CommandB::Click, this, [this] { Cancelar_Click(); });
    connect(Imprimir, &CommandB::Click, this, [this] { Imprimir_Click(); });
}

void frmCanvas::resizeEvent(QResizeEvent *event)
{
    ChildWindow::resizeEvent(event);
    Dispoe();
}

void frmCanvas::Dispoe()
{
    // The page as drawn is 16830 x 11895 twips: the blocks take their share of the window
    // as it is, so that the whole page is in view at any size; titles and buttons keep the
    // height of their text.
    const double fx = width() / double(tw::toPixelsX(16830));
    // The button strip takes 500 twips off the height; the rest is shared over 11400, where the
    // lowest blocks end (6840 + 4560). A window lower than the strip gives 0 instead of a negative
    // scale.
    const double fy = std::max(0.0, (height() - tw::toPixelsY(500)) / double(tw::toPixelsY(11400)));
    const auto x = [fx](int twips) { return int(std::lround(tw::toPixelsX(twips) * fx)); };
    const auto y = [fy](int twips) { return int(std::lround(tw::toPixelsY(twips) * fy)); };
    const int alturaTitulo = tw::toPixelsY(300);
    for (int k = 0; k < Canvas::NumeroBlocos; ++k) {
        const BlocoCanvas &b = canvasBlocos()[std::size_t(k)];
        // Sizes are taken between rounded edges, so neighbouring blocks keep even gaps. Edges at
        // 10.4 and 20.6 give 10 and 21, a width of 11; rounding the width 10.2 alone would end the
        // block at 20.
        const int esquerda = x(b.esquerda), largura = x(b.esquerda + b.largura) - esquerda;
        const int topo = y(b.topo), altura = y(b.topo + b.altura) - topo;
        QLabel *titulo = Titulos[std::size_t(k)];
        titulo->setWordWrap(true);
        // A caption that wraps in a narrow window gets the height it needs. Word wrap must be on
        // before this measurement.
        const int alturaEsteTitulo = std::max(alturaTitulo, titulo->heightForWidth(largura));
        titulo->setGeometry(esquerda, topo, largura, alturaEsteTitulo);
        QLabel *perguntas = m_perguntas[std::size_t(k)];
        // Title and questions together get at most about half the block, the box the rest. With
        // altura 200 and a title of 20, the questions stop at 80 and the box starts 104 below
        // topo, leaving it 96.
        const int alturaPerguntas = std::min(perguntas->heightForWidth(largura), std::max(0, altura / 2 - alturaEsteTitulo));
        perguntas->setGeometry(esquerda, topo + alturaEsteTitulo + 2, largura, std::max(0, alturaPerguntas));
        const int topoCaixa = perguntas->geometry().bottom() + 3;
        Caixas[std::size_t(k)]->setGeometry(esquerda, topoCaixa, largura, std::max(0, topo + altura - topoCaixa));
    }
    // The buttons at the page's bottom right, where the header prints.
    const int topoBotoes = height() - tw::toPixelsY(375);
    // The right margin is 170 twips of the page. Placing runs from right to left, Ok outermost,
    // each button as wide as its caption asks.
    int direita = width() - x(16830 - 15360 - 1300);
    for (CommandB *b : {Ok, Cancelar, Imprimir}) {
        const int largura = b->sizeHint().width();
        b->setGeometry(direita - largura, topoBotoes, largura, tw::toPixelsY(330));
        direita -= largura + 8;
    }
    Cabecalho->setGeometry(x(11760), topoBotoes, std::max(0, width() - x(11760) - x(120)), alturaTitulo);
}

void frmCanvas::showEvent(QShowEvent *event)
{
    ChildWindow::showEvent(event);
    if (m_carregada)
        return;
    m_carregada = true;
    // The close waits for the event loop, so that the show event under way ends first.
    if (!Form_Load())
        QTimer::singleShot(0, this, &QWidget::close);
}

bool frmCanvas::Form_Load()
{
    m_caminho = Canvas::CaminhoMetas(PastaControlo);
    // Opening never creates: without the firm's goals file there is no canvas to show.
    if (!BasesFirma::Existe(m_caminho)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(canvasTextoSemMetas).arg(QDir::toNativeSeparators(m_caminho)));
        return false;
    }
    try {
        db::Database metas = db::Database::open(m_caminho);
        // An older goals file may lack the table, so it is made on first use. A read-only file is
        // turned away only when the table is missing; with the table it still opens.
        if (!metas.hasTable(QStringLiteral("Canvas"))) {
            if (metas.isReadOnly()) {
                MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(canvasTextoSoLeitura).arg(QDir::toNativeSeparators(m_caminho)));
                return false;
            }
            metas.createTable(Canvas::TabelaCanvas());
            qInfo() << "Goals file upkeep: the table Canvas was created in" << m_caminho;
        }
        m_conteudo = Canvas::Le(metas);
    } catch (const std::exception &erro) {
        // The user gets the same text as for a missing file; the cause goes to the log alone.
        qWarning() << "Canvas:" << erro.what();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(canvasTextoSemMetas).arg(QDir::toNativeSeparators(m_caminho)));
        return false;
    }
    for (int k = 0; k < Canvas::NumeroBlocos; ++k)
        Caixas[std::size_t(k)]->setPlainText(m_conteudo.textos[std::size_t(k)]);
    return true;
}

// Stores the boxes as plain text, so formatting pasted into them is dropped. Returns true only
// when the save went through. The file is opened anew by the path Form_Load kept, since no
// database object lives between the two.
bool frmCanvas::Grava()
{
    std::array<QString, Canvas::NumeroBlocos> textos;
    for (int k = 0; k < Canvas::NumeroBlocos; ++k)
        textos[std::size_t(k)] = Caixas[std::size_t(k)]->toPlainText();
    try {
        db::Database metas = db::Database::open(m_caminho);
        const Canvas::Gravacao g = Canvas::Grava(metas, m_conteudo, textos);
        // Handled before the general failure because the message names the block concerned. The
        // boxes keep what was typed, so the user can shorten it.
        if (g.resultado.outcome == db::SaveResult::Outcome::Refused) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(canvasTextoLongo).arg(Titulos[std::size_t(g.bloco)]->text()));
            return false;
        }
        if (!g.resultado.saved()) {
            // The block by its title: every block is the same field of its own row.
            MensagemGravacao::Avisa(g.resultado, {{QStringLiteral("texto"), Titulos[std::size_t(g.bloco)]->text(), {}}});
            if (g.resultado.outcome == db::SaveResult::Outcome::Gone) {
                close();
                return false;
            }
            // The canvas as stored now.
            m_conteudo = Canvas::Le(metas);
            // The boxes follow m_conteudo, so what was typed gives way to the stored texts and the
            // next save starts from what the screen shows.
            for (int k = 0; k < Canvas::NumeroBlocos; ++k)
                Caixas[std::size_t(k)]->setPlainText(m_conteudo.textos[std::size_t(k)]);
            return false;
        }
    } catch (const std::exception &erro) {
        qWarning() << "Canvas:" << erro.what();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(canvasTextoNaoGravou));
        return false;
    }
    return true;
}

void frmCanvas::Ok_Click()
{
    if (Grava())
        close();
}

void frmCanvas::Cancelar_Click()
{
    close();
}

// Saves first, so that the paper shows what was stored; a failed save prints nothing. The header's
// text must be set before ImprimePagina, which reads it from the label. The buttons are not
// brought back, as the window closes at the end even when there is no preview target.
void frmCanvas::Imprimir_Click()
{
    if (!Grava())
        return;
    Cabecalho->setText(Linguagens2::Traduz(9653) + QStringLiteral(" | ") + Relogio::Hoje().toString(QStringLiteral("dd/MM/yyyy")));
    Cabecalho->setVisible(true);
    for (CommandB *b : {Imprimir, Cancelar, Ok})
        b->setVisible(false);
    if (std::unique_ptr<print::PrintSurface> superficie = print::createTarget(print::TargetPreview)) {
        superficie->WindowOwner(this);
        superficie->WindowTitle(windowTitle());
        ImprimePagina(*superficie);
        superficie->DoPrintDirect();
    }
    close();
}

void frmCanvas::ImprimePagina(print::PrintSurface &s)
{
    s.DocBegin();
    s.PageOrientation(print::Landscape);
    s.Page(1);
    // The page is the window scaled to the paper, blocks framed, texts as typed.
    const double escala = std::min(s.PageWidth() / 16830.0, s.PageHeight() / 11895.0);
    s.SetPen(0, 0, 0);
    s.SetBrush(1, print::White);
    s.SetFont(QStringLiteral("Arial"), 100, 0);
    long larguraLetra = 0, alturaLinha = 0;
    // The line height measured here serves the smaller questions too, so both kinds of text
    // advance by the same step.
    s.GetTextExtent(QStringLiteral("M"), larguraLetra, alturaLinha);
    for (int k = 0; k < Canvas::NumeroBlocos; ++k) {
        const BlocoCanvas &b = canvasBlocos()[std::size_t(k)];
        // One scale for both axes keeps the page's proportions. A surface 8415 wide and 11895 high
        // gives 0.5, so the second block runs from 1800 to 3420.
        const double x1 = b.esquerda * escala, y1 = b.topo * escala;
        const double x2 = (b.esquerda + b.largura) * escala, y2 = (b.topo + b.altura) * escala;
        s.rectangle(x1, y1, x2, y2);
        s.SetFont(QStringLiteral("Arial"), 100, print::StyleBold);
        s.TextOut(x1 + 60, y1 + 40, Titulos[std::size_t(k)]->text());
        double y = y1 + 40 + 1.5 * alturaLinha;
        // Lines broken at the block's width; what does not fit the block is left off the page.
        const auto escreveTexto = [&](const QString &texto) {
            // The position y is shared by both calls for a block, so the firm's text goes on where
            // the questions ended.
            for (const QString &paragrafo : texto.split(QLatin1Char('\n'))) {
                QString linha;
                const auto escreve = [&] {
                    // The position moves on even when a line is left out, so once one does not
                    // fit, the later ones are left out too. With y2 at 1000 and lines of 200, the
                    // line at 800 is the last.
                    if (y + alturaLinha <= y2)
                        s.TextOut(x1 + 60, y, linha);
                    y += alturaLinha;
                    linha.clear();
                };
                for (const QString &palavra : paragrafo.split(QLatin1Char(' '))) {
                    const QString tentativa = linha.isEmpty() ? palavra : linha + QLatin1Char(' ') + palavra;
                    long largura = 0, altura = 0;
                    s.GetTextExtent(tentativa, largura, altura);
                    // Leaves 60 free on both sides. A single word wider than the block stays whole
                    // on its own line, as there is no earlier line to write out first.
                    if (largura > x2 - x1 - 120 && !linha.isEmpty()) {
                        escreve();
                        linha = palavra;
                    } else {
                        linha = tentativa;
                    }
                }
                // Writes the paragraph's last line; an empty paragraph takes up one line as well.
                escreve();
            }
        };
        // The guiding questions in grey, as on the screen, then the firm's text.
        s.SetFont(QStringLiteral("Arial"), 80, 0);
        s.ForeColor(RGB(110, 110, 110));
        escreveTexto(canvasPerguntas(b));
        // Back to black before the firm's text, and for the title of the next block.
        s.ForeColor(0);
        s.SetFont(QStringLiteral("Arial"), 100, 0);
        escreveTexto(Caixas[std::size_t(k)]->toPlainText());
    }
    s.TextAlign(print::AlignRight);
    // With right alignment the x given is where the text ends. At 11520 the header lies just under
    // the lowest blocks, which end at 11400.
    s.TextOut(s.PageWidth() - 200, 11520 * escala, Cabecalho->text());
    s.TextAlign(print::AlignLeft);
}
