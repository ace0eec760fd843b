/*
 * Builds the common part of the windows in which report lines are chosen for printing, and leaves
 * filling the grid and storing the choice to the derived dialogs. The constructor sets up the
 * grid, buttons and measuring label; the first show runs Form_Load, which places the window, calls
 * CarregaLinhas and, in direct printing, GravaSelecao straight away. Otherwise Ok_Click stores the
 * choice. EntregaSelecao passes the marks in m_linhas to LinhasImprimir and clears Cancela.
 */
#include "reports/JanelaSelecaoAutos.h"

#include "common/BarraBotoes.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/grid/MolduraSeleccao.h"
#include "common/CommandB.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

JanelaSelecaoAutos::JanelaSelecaoAutos(const QString &formName, const QStringList &titulos, std::vector<double> partes,
                                       QWidget *parent)
    : ChildWindow(formName, parent), m_partes(std::move(partes))
{
    using Linguagens2::Traduz;
    setTag(QString::fromLatin1(TagGestaoObras));
    resize(ui::twips::toPixelsX(12000), ui::twips::toPixelsY(8000));

    MSFG = new ui::FlexGrid(this);
    MSFG->setObjectName(QStringLiteral("MSFG"));
    MSFG->setCols(int(titulos.size()));
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
    // A description wraps in its row, which is as tall as its lines (AjustaAltura).
    MSFG->setWordWrap(true);
    CommandB::Propriedades botao;
    botao.Caption = Traduz(221);
    Ok = new CommandB(botao, this);
    Ok->setObjectName(QStringLiteral("Ok"));
    botao.Caption = Traduz(220);
    Cancelar = new CommandB(botao, this);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    Command1 = ControlosSeleccao::BotaoPorOmissao(*this);
    Label = ControlosSeleccao::EtiquetaMedida(*this);

    auto *botoes = BarraBotoes::Linha({Cancelar, Ok, Command1});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MSFG, 1);
    layout->addLayout(botoes);

    // The heading row, bold and centred over the columns the choice shows.
    for (int c = 0; c < titulos.size(); ++c) {
        MSFG->setTextMatrix(0, c, titulos[c]);
        if (c <= 8)
            MSFG->setFixedAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    }
    MSFG->model().changeStyles(0, 0, 0, 8, [](ui::FlexCellStyle &s) { s.bold = 1; });
    AjustaColunas();

    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(Cancelar, &CommandB::Click, this, [this] { Cancelar_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { MSFG->setFocus(); });
    // The frame around the current cells and the pointer over the rows, as in the editors; the
    // wheel scrolls the rows while the grid has the focus.
    m_moldura = std::make_unique<MolduraSeleccao>(*this, *MSFG);
    connect(MSFG, &ui::FlexGrid::GotFocus, this, [this] { FuncoesPublicas::LigaRodaRato(this); });
    connect(MSFG, &ui::FlexGrid::LostFocus, this, [this] { FuncoesPublicas::DesligaRodaRato(this); });
    DefineBotoesDialogo(Ok, Cancelar);
}

void JanelaSelecaoAutos::AjustaColunas()
{
    // The shares apply to the grid's width in twips less 320, never below zero: at 9320 twips a
    // share of 0.5 gives a column of 4500.
    const double w = std::max(0, ui::twips::fromPixelsX(MSFG->width()) - 320);
    for (int c = 0; c < MSFG->Cols() && std::size_t(c) < m_partes.size(); ++c)
        MSFG->setColWidth(c, int(std::lround(m_partes[std::size_t(c)] * w)));
    Label->setFixedWidth(std::max(1, ui::twips::toPixelsX(MSFG->ColWidth(2))));
    // The rows were fitted to the description's width when they were loaded: fitted again to
    // the width the window gives it now.
    const bool redesenhava = MSFG->Redraw();
    // Drawing is held while the rows change height and then put back as it was found, so a caller
    // that had it switched off keeps it off.
    MSFG->setRedraw(false);
    for (int r = 1; r < MSFG->Rows(); ++r)
        AjustaAltura(r);
    MSFG->setRedraw(redesenhava);
}

void JanelaSelecaoAutos::AjustaAltura(int r)
{
    // The four added dots make the measured text a little longer than the one shown, which leaves
    // room when the last line is nearly full. A negative height from the label counts as 0, and
    // the row is then 100 twips high.
    Label->setText(MSFG->TextMatrix(r, 2) + QStringLiteral("...."));
    MSFG->setRowHeight(r, ui::twips::fromPixelsY(std::max(Label->heightForWidth(Label->width()), 0)) + 100);
}

void JanelaSelecaoAutos::resizeEvent(QResizeEvent *evento)
{
    ChildWindow::resizeEvent(evento);
    AjustaColunas();
}

void JanelaSelecaoAutos::showEvent(QShowEvent *evento)
{
    Form_Load();
    ChildWindow::showEvent(evento);
}

int JanelaSelecaoAutos::NumeroAuto() const
{
    const QVariant n = LePropriedade(frm_Autos, "AutoMostrado");
    return n.isValid() ? n.toInt() : AutoActual;
}

void JanelaSelecaoAutos::Form_Load()
{
    if (m_carregada)
        return;
    // Set before the work, so a later show, or a call made while loading, returns at once and
    // keeps the marks already chosen.
    m_carregada = true;
    Cancela = true;
    // Over most of the main window, where there is one.
    if (LarguraPrincipal > 0 && AlturaPrincipal > 0)
        ui::twips::move(*this, EsquerdaPrincipal + 0.05 * LarguraPrincipal, TopoPrincipal + 0.025 * AlturaPrincipal,
                        0.9 * LarguraPrincipal, 0.95 * AlturaPrincipal);
    CarregaLinhas();
    if (ImpressaoDirecta)
        GravaSelecao();
}

bool JanelaSelecaoAutos::Escolhida(int r) const
{
    return r >= 1 && std::size_t(r) <= m_linhas.size() && m_linhas[std::size_t(r - 1)].escolhida;
}

void JanelaSelecaoAutos::EntregaSelecao()
{
    // Emptied first, or marks from a longer earlier choice would remain past the last line. Keys
    // are grid rows: m_linhas[0] goes in as 1.
    LinhasImprimir.clear();
    for (std::size_t k = 0; k < m_linhas.size(); ++k)
        LinhasImprimir.set(int(k) + 1, m_linhas[k].escolhida);
    Cancela = false;
}

void JanelaSelecaoAutos::Ok_Click()
{
    // The result is not looked at: the window closes whether or not the marks were written. Only
    // this path keeps the height, in twips.
    GravaSelecao();
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("SelecionarAutosH"),
                          QString::number(ui::twips::fromPixelsY(height())));
    close();
}

void JanelaSelecaoAutos::Cancelar_Click()
{
    close();
}

// Defined here, where MolduraSeleccao is a complete type, as the unique_ptr needs for its
// deletion; the header only declares the class.
JanelaSelecaoAutos::~JanelaSelecaoAutos() = default;

void JanelaSelecaoAutos::MouseWheel(int, int rotation, int, int)
{
    // Zero or negative turns move down, stopping at the last row; positive ones move up, stopping
    // under the heading: from row 2, 2 - 3 = -1 becomes 1.
    if (rotation <= 0)
        MSFG->setTopRow(std::min(MSFG->TopRow() + 3, MSFG->Rows() - 1));
    else
        MSFG->setTopRow(std::max(MSFG->TopRow() - 3, MSFG->FixedRows()));
}
