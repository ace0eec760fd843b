/*
 * A modal dialog that copies the quantity map into its own grid and lets the user mark the rows to
 * print. Escolhe builds it, runs it and turns its final state into a result. Row numbers are the
 * same in the map, the dialog's grid and m_escolhidas, so a choice needs no translation. Clicks
 * change m_escolhidas, and Ok_Click copies it to LinhasImprimir, which Escolhe returns.
 */
#include "printing/budget/frmSeleccionarQuant.h"

#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/grid/MolduraSeleccao.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "printing/ControlosImpressao.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Sizes in this dialog are in twips and become pixels where a widget needs them.
constexpr int quantLargura = 8715;
constexpr int quantAlturaMinima = 4000;
constexpr int quantColunas = 9;

double quantNumero(const QString &texto)
{
    return FuncoesPublicas::LeNumero(texto.trimmed()).value_or(0.0);
}

} // namespace

frmSeleccionarQuant::frmSeleccionarQuant(const ui::FlexGrid &mapa, QWidget *parent) : QDialog(parent)
{
    using Linguagens2::Traduz;
    setObjectName(QStringLiteral("frmSeleccionarQuant"));
    setWindowTitle(Traduz(4012));
    setFixedWidth(ui::twips::toPixelsX(quantLargura));
    setMinimumHeight(ui::twips::toPixelsY(quantAlturaMinima));

    MSFG = new ui::FlexGrid(this);
    MSFG->setObjectName(QStringLiteral("MSFG"));
    MSFG->setCols(quantColunas);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
    Ok = ControlosImpressao::Botao(Traduz(221), "Ok", this);
    Cancelar = ControlosImpressao::Botao(Traduz(220), "Cancelar", this);
    Command1 = ControlosSeleccao::BotaoPorOmissao(*this);
    Label = ControlosSeleccao::EtiquetaMedida(*this);

    auto *botoes = BarraBotoes::Linha({Ok, Cancelar, Command1});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MSFG, 1);
    layout->addLayout(botoes);

    const QString titulos[quantColunas] = {QString(), Traduz(3029), Traduz(3021), Traduz(3009), Traduz(3041),
                                           Traduz(15053),                   Traduz(14167),
                                           QStringLiteral("Bold"), QStringLiteral("Capitulo")};
    // Shares of the usable width, adding up to 1. The width is 8715 - 600 - 320 = 7795 twips, so
    // the description column gets 3118. The first and the last two columns have no width and stay
    // out of sight.
    const double partes[quantColunas] = {0, 0.11, 0.40, 0.07, 0.12, 0.15, 0.15, 0, 0};
    const double w = quantLargura - 2 * 300 - 320;
    MSFG->setRowHeight(0, 700);
    for (int c = 0; c < quantColunas; ++c) {
        MSFG->setTextMatrix(0, c, titulos[c]);
        MSFG->setColWidth(c, int(std::lround(partes[c] * w)));
        MSFG->setFixedAlignment(c, 4);
    }
    MSFG->model().changeStyles(0, 0, 0, quantColunas - 1, [](ui::FlexCellStyle &s) { s.bold = 1; });
    // The label is as wide as the description column, so its wrapped height tells the height a row
    // needs. This has to be set before the rows are loaded.
    Label->setFixedWidth(std::max(1, ui::twips::toPixelsX(MSFG->ColWidth(2))));

    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(Cancelar, &CommandB::Click, this, [this] { Cancelar_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { MSFG->setFocus(); });
    connect(MSFG, &ui::FlexGrid::MouseDown, this, &frmSeleccionarQuant::MSFG_MouseDown);
    // Comes last because loading a row uses the grid's columns and the measuring label.
    PreencheGrelha(mapa);
}

void frmSeleccionarQuant::PreencheGrelha(const ui::FlexGrid &mapa)
{
    // At least one row is kept for the titles, even when the map is empty. The choices are sized
    // before CarregaArtigos writes to them by row number.
    const int linhas = std::max(1, mapa.Rows());
    m_escolhidas.assign(size_t(linhas), false);
    MSFG->setRows(linhas);
    for (int r = 1; r < linhas; ++r)
        CarregaArtigos(mapa, r);
}

void frmSeleccionarQuant::CarregaArtigos(const ui::FlexGrid &mapa, int r)
{
    // A row with a positive quantity to present is printed unless the user says otherwise.
    const std::optional<double> apresentar = FuncoesPublicas::LeNumero(mapa.TextMatrix(r, 6).trimmed());
    m_escolhidas[size_t(r)] = apresentar && *apresentar > 0;
    const bool capitulo = mapa.TextMatrix(r, 9).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
                          || mapa.TextMatrix(r, 9).trimmed() == QLatin1String("1");
    // Column c takes the map's column c + 1, so the planned quantity lands in 4 and the one to
    // present in 5.
    for (int c = 1; c <= 5; ++c)
        MSFG->setTextMatrix(r, c, mapa.TextMatrix(r, c + 1));
    const double v = quantNumero(MSFG->TextMatrix(r, 4));
    const double t = quantNumero(MSFG->TextMatrix(r, 5));
    // The difference is presented minus planned: 12 against 10 shows 2. It stays empty when
    // nothing is presented or both are equal.
    if (t != 0 && t != v)
        MSFG->setTextMatrix(r, 6, FuncoesPublicas::regionalSettingsNumeros().toString(t - v, 'g', 15));
    if (capitulo)
        MSFG->model().changeStyles(r, 1, r, 6, [](ui::FlexCellStyle &s) { s.bold = 1; });
    if (m_escolhidas[size_t(r)])
        PintaLinha(r);
    // The added dots lengthen the measured text, which leaves some slack before the description is
    // cut. The row then gets the label's height plus 100 twips.
    Label->setText(MSFG->TextMatrix(r, 2) + QStringLiteral("...."));
    MSFG->setRowHeight(r, ui::twips::fromPixelsY(std::max(Label->heightForWidth(Label->width()), 0)) + 100);
}

// Takes its colours from the stored choice, so m_escolhidas has to change before this is called.
void frmSeleccionarQuant::PintaLinha(int r)
{
    const bool escolhida = Escolhida(r);
    const int fundo = escolhida ? RGB(0, 0, 255) : RGB(CorFundoR, CorFundoG, CorFundoB);
    const int texto = escolhida ? RGB(255, 255, 255) : 0;
    MSFG->model().changeStyles(r, 1, r, 6, [fundo, texto](ui::FlexCellStyle &s) {
        s.backColor = fundo;
        s.foreColor = texto;
    });
}

// Row 0 holds the titles and cannot be chosen; a number outside the grid is ignored too.
void frmSeleccionarQuant::AlternaLinha(int r)
{
    if (r < 1 || size_t(r) >= m_escolhidas.size())
        return;
    MSFG->select(r, 1, r, 6);
    m_escolhidas[size_t(r)] = !m_escolhidas[size_t(r)];
    PintaLinha(r);
}

void frmSeleccionarQuant::MSFG_MouseDown(int, int, double, double)
{
    // The row comes from the grid's own tracking of the mouse, not from the coordinates passed in.
    AlternaLinha(MSFG->MouseRow());
}

// The one place that clears Cancela, which starts as true. Any other way of closing therefore
// gives no result.
void frmSeleccionarQuant::Ok_Click()
{
    LinhasImprimir = m_escolhidas;
    Cancela = false;
    accept();
}

void frmSeleccionarQuant::Cancelar_Click()
{
    Cancela = true;
    reject();
}

// An empty optional means cancelled; a vector with no row marked is still a valid answer, so
// callers have to tell the two apart.
std::optional<std::vector<bool>> frmSeleccionarQuant::Escolhe(const ui::FlexGrid &mapa)
{
    frmSeleccionarQuant janela(mapa);
    ui::dialogHost().runModal(janela);
    if (janela.Cancela)
        return std::nullopt;
    return janela.LinhasImprimir;
}
