/*
 * Shows a map's rows in a grid, lets the user mark or unmark them with the mouse, and returns one
 * flag per row. Escolhe drives it: it creates the window by name, fills it through CarregaArtigos,
 * runs it modally and converts the recorded flags into its answer. A press fixes in m_escolhe what
 * the gesture will do, and the release applies that to m_escolhidas and repaints. Those working
 * flags reach LinhasImprimir only through RegistaSeleccao, so closing the window any other way
 * gives no answer.
 */
#include "purchasing/maps/frmSeleccionarMC.h"

#include "common/BarraBotoes.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/grid/MolduraSeleccao.h"
#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "platform/ui/DialogHost.h"
#include "printing/ControlosImpressao.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Columns 7 to 10 get zero width; among them, 7 keeps the chapter flag and 10 the back colour of
// the unchosen row.
constexpr int kSeleccionarColunas = 11;
constexpr int kSeleccionarLargura = 12000;
const int kSeleccionarCorCapitulo = RGB(57, 120, 100);

int seleccionarCorArtigo()
{
    return fromQColor(QApplication::palette().color(QPalette::Highlight));
}

} // namespace

frmSeleccionarMC::frmSeleccionarMC(QWidget *parent) : ChildWindow(QStringLiteral("frmSeleccionarMC"), parent)
{
    using Linguagens2::Traduz;
    setWindowTitle(Linguagens2::Traduz(9536));
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    MSFG = new ui::FlexGrid(this);
    MSFG->setObjectName(QStringLiteral("MSFG"));
    MSFG->setCols(kSeleccionarColunas);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
    MSFG->setFocusRect(0);
    Ok = ControlosImpressao::Botao(Linguagens2::Traduz(110), "Ok", this);
    Cancelar = ControlosImpressao::Botao(Traduz(220), "Cancelar", this);
    Command1 = ControlosSeleccao::BotaoPorOmissao(*this);
    Label = ControlosSeleccao::EtiquetaMedida(*this);

    auto *botoes = BarraBotoes::Linha({Cancelar, Ok, Command1});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MSFG, 1);
    layout->addLayout(botoes);

    // Over the main window: 90 % of its width and 95 % of its height.
    if (LarguraPrincipal > 0 && AlturaPrincipal > 0)
        resize(ui::twips::toPixelsX(0.9 * LarguraPrincipal), ui::twips::toPixelsY(0.95 * AlturaPrincipal));
    const QString titulos[kSeleccionarColunas] = {QString(), Traduz(3029), Traduz(3021), Traduz(3009), Traduz(3041), Traduz(3011),
                                                  Traduz(3045), QStringLiteral("Bold"), QStringLiteral("Capitulo"), QString(),
                                                  Linguagens2::Traduz(9537)};
    // Shares of the usable width, adding up to 1. With the fallback of 12000 twips, w is 11680 and
    // the description column gets 4672.
    const double partes[kSeleccionarColunas] = {0, 0.11, 0.40, 0.07, 0.12, 0.15, 0.15, 0, 0, 0, 0};
    const int largura = LarguraPrincipal > 0 ? int(0.9 * LarguraPrincipal) : kSeleccionarLargura;
    const double w = largura - 320;
    for (int c = 0; c < kSeleccionarColunas; ++c) {
        MSFG->setTextMatrix(0, c, titulos[c]);
        MSFG->setColWidth(c, int(std::lround(partes[c] * w)));
        MSFG->setFixedAlignment(c, 4);
    }
    MSFG->setColAlignment(2, 1);
    MSFG->model().changeStyles(0, 0, 0, 8, [](ui::FlexCellStyle &s) { s.bold = 1; });
    // As wide as the description column, because CarregaArtigos measures with it how high a
    // wrapped description is.
    Label->setFixedWidth(std::max(1, ui::twips::toPixelsX(MSFG->ColWidth(2))));

    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(Cancelar, &CommandB::Click, this, [this] { Cancelar_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { MSFG->setFocus(); });
    connect(MSFG, &ui::FlexGrid::MouseDown, this, &frmSeleccionarMC::MSFG_MouseDown);
    connect(MSFG, &ui::FlexGrid::MouseUp, this, &frmSeleccionarMC::MSFG_MouseUp);
    // The frame around the current cells and the pointer over the rows, as in the editors.
    m_moldura = std::make_unique<MolduraSeleccao>(*this, *MSFG);
    // The wheel scrolls the rows while the grid has the focus.
    connect(MSFG, &ui::FlexGrid::GotFocus, this, [this] { FuncoesPublicas::LigaRodaRato(this); });
    connect(MSFG, &ui::FlexGrid::LostFocus, this, [this] { FuncoesPublicas::DesligaRodaRato(this); });
    DefineBotoesDialogo(Ok, Cancelar);
}

void frmSeleccionarMC::CarregaArtigos(const std::vector<ImprimirMapaComparativo::LinhaMapa> &linhas, bool comPrecos)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int n = int(linhas.size());
    MSFG->setRows(n + 1);
    // One entry more than the map has rows, so that the grid row is the index. Both vectors must
    // be sized before the loop, because PintaLinha reads them.
    m_escolhidas.assign(std::size_t(n) + 1, true);
    m_capitulos.assign(std::size_t(n) + 1, false);
    const int fundo = RGB(CorFundoR, CorFundoG, CorFundoB);
    for (int i = 1; i <= n; ++i) {
        const ImprimirMapaComparativo::LinhaMapa &l = linhas[std::size_t(i) - 1];
        m_capitulos[std::size_t(i)] = l.capitulo;
        MSFG->setTextMatrix(i, 1, l.artigo);
        MSFG->setTextMatrix(i, 2, l.descricao);
        MSFG->setTextMatrix(i, 3, l.unidade);
        MSFG->setTextMatrix(i, 4, l.quantidadeTexto);
        if (comPrecos) {
            MSFG->setTextMatrix(i, 5, l.precoTexto);
            MSFG->setTextMatrix(i, 6, l.totalTexto);
        }
        MSFG->setTextMatrix(i, 7, l.capitulo ? QStringLiteral("True") : QStringLiteral("False"));
        // Kept as a decimal number, which PintaLinha reads back when the row is unmarked.
        MSFG->setTextMatrix(i, 10, QString::number(l.capitulo ? CorCapitulo : fundo));
        if (l.capitulo || l.adicional)
            MSFG->model().changeStyles(i, 1, i, 10, [&l](ui::FlexCellStyle &s) {
                if (l.capitulo)
                    s.bold = 1;
                if (l.adicional)
                    s.italic = 1;
            });
        PintaLinha(i);
        // The dots lengthen the measured text, so a description that just fills a line gets room
        // for one more. The max below turns a heightForWidth of -1 (no such height) into 0 before
        // the 100 twips are added.
        Label->setText(l.descricao + QStringLiteral("...."));
        MSFG->setRowHeight(i, ui::twips::fromPixelsY(std::max(Label->heightForWidth(Label->width()), 0)) + 100);
    }
    QApplication::restoreOverrideCursor();
}

bool frmSeleccionarMC::Escolhida(int linha) const
{
    // Row 0 and rows past the end answer false, so a press on the titles of an empty grid can
    // still ask about row 1.
    return linha > 0 && std::size_t(linha) < m_escolhidas.size() && m_escolhidas[std::size_t(linha)];
}

// Colours a row from its current flag, so it must run after the flag, m_capitulos and column 10
// are set. It indexes m_capitulos unchecked: linha has to be a loaded row.
void frmSeleccionarMC::PintaLinha(int linha)
{
    const bool escolhida = Escolhida(linha);
    const bool capitulo = m_capitulos[std::size_t(linha)];
    const int fundo = escolhida ? (capitulo ? kSeleccionarCorCapitulo : seleccionarCorArtigo())
                                : MSFG->TextMatrix(linha, 10).toInt();
    const int texto = escolhida ? RGB(255, 255, 255) : 0;
    MSFG->model().changeStyles(linha, 1, linha, 10, [fundo, texto](ui::FlexCellStyle &s) {
        s.backColor = fundo;
        s.foreColor = texto;
    });
}

void frmSeleccionarMC::MSFG_MouseDown(int, int, double, double y)
{
    // A press on the titles goes by row 1: if that row is chosen, the release unmarks the whole
    // list.
    m_cabecalho = MSFG->rowAt(ui::twips::toPixelsY(y)) == 0;
    // The gesture does the opposite of what the row it starts on shows.
    const int linha = m_cabecalho ? 1 : MSFG->Row();
    m_escolhe = !Escolhida(linha);
    // The selection colours preview the result during the drag: blue with white text to choose,
    // white with black text to unchoose.
    MSFG->setBackColorSel(m_escolhe ? RGB(80, 170, 255) : RGB(255, 255, 255));
    MSFG->setForeColorSel(m_escolhe ? RGB(255, 255, 255) : 0);
}

void frmSeleccionarMC::MSFG_MouseUp(int, int, double, double)
{
    const int ultima = MSFG->Rows() - 1;
    if (ultima < 1)
        return;
    // A drag may run upwards: with Row at 7 and RowSel at 3, de is 3 and ate is 7.
    int de = std::min(MSFG->Row(), MSFG->RowSel());
    int ate = std::max(MSFG->Row(), MSFG->RowSel());
    if (m_cabecalho) {
        de = 1;
        ate = ultima;
    }
    // Keeps the title row out and the range within the loaded rows.
    de = std::max(de, 1);
    ate = std::min(ate, ultima);
    MSFG->setUpdatesEnabled(false);
    for (int r = de; r <= ate; ++r) {
        m_escolhidas[std::size_t(r)] = m_escolhe;
        PintaLinha(r);
    }
    MSFG->setUpdatesEnabled(true);
    m_cabecalho = false;
}

void frmSeleccionarMC::MouseWheel(int, int rotation, int, int)
{
    // Moves three rows per call, stopping at row 1 upwards and at the last row downwards.
    const int topo = rotation > 0 ? std::max(1, MSFG->TopRow() - 3) : std::min(MSFG->Rows() - 1, MSFG->TopRow() + 3);
    MSFG->setTopRow(topo);
}

void frmSeleccionarMC::RegistaSeleccao()
{
    // Escolhe reads this copy and Cancela once the window has closed, so Ok_Click records before
    // it closes.
    LinhasImprimir = m_escolhidas;
    Cancela = false;
}

void frmSeleccionarMC::Ok_Click()
{
    RegistaSeleccao();
    close();
}

void frmSeleccionarMC::Cancelar_Click()
{
    // Cancela keeps its initial true, which Escolhe takes as no answer.
    close();
}

std::optional<std::vector<bool>> frmSeleccionarMC::Escolhe(const std::vector<ImprimirMapaComparativo::LinhaMapa> &linhas,
                                                           bool comPrecos)
{
    // The guarded pointer turns null if the window is destroyed while it runs; the plain janela
    // does not, so criada is tested before janela is used again.
    QPointer<ChildWindow> criada = WindowRegistry::isRegistered(QStringLiteral("frmSeleccionarMC"))
                                       ? WindowRegistry::create(QStringLiteral("frmSeleccionarMC"))
                                       : nullptr;
    auto *janela = qobject_cast<frmSeleccionarMC *>(criada.data());
    if (!janela) {
        // Without the window every row is printed, as in direct printing.
        if (criada) {
            criada->close();
            criada->deleteLater();
        }
        return std::vector<bool>(linhas.size(), true);
    }
    janela->CarregaArtigos(linhas, comPrecos);
    if (ImpressaoDirecta)
        janela->RegistaSeleccao();
    else
        ui::dialogHost().runModal(*janela);
    std::optional<std::vector<bool>> escolha;
    if (criada && !janela->Cancela) {
        // Row i of the grid stands for the map's row i - 1.
        escolha.emplace(linhas.size(), false);
        // With three map rows LinhasImprimir has four entries, and escolha[1] takes entry 2. An
        // entry beyond its end counts as not chosen.
        for (std::size_t i = 0; i < linhas.size(); ++i)
            (*escolha)[i] = i + 1 < janela->LinhasImprimir.size() && janela->LinhasImprimir[i + 1];
    }
    if (criada) {
        criada->close();
        criada->deleteLater();
    }
    return escolha;
}

// Defaulted here because unique_ptr needs the complete MolduraSeleccao to delete it, and the
// header only declares that class.
frmSeleccionarMC::~frmSeleccionarMC() = default;
