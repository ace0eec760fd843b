/*
 * Runs a picking list in which whole rows are chosen with the mouse. The flags in m_escolhidas
 * hold the choice and the row colours are painted from them, so a change goes through Escolhe,
 * which sets the flag and repaints. PreparaLinhas sizes list and flags together, then IniciaLinha
 * stores the colour a row falls back to. MSFG_MouseDown settles what the gesture does and
 * MSFG_MouseUp applies it to the selected rows.
 */
#include "purchasing/maps/JanelaAssociacao.h"

#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/grid/MolduraSeleccao.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/KeyCodes.h"
#include "printing/ControlosImpressao.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The wheel moves the list by this many rows a notch.
constexpr int kAssociacaoPassoRoda = 3;

} // namespace

// MSFG_MouseDown also takes this as the grid's selection colour, so a choosing drag shows as
// chosen before the release sets the flags.
int JanelaAssociacao::CorSelecao()
{
    return RGB(0, 120, 215);
}

int JanelaAssociacao::CorSelecaoEscura()
{
    return RGB(0, 60, 215);
}

JanelaAssociacao::JanelaAssociacao(const QString &nome, int colunas, int colunaCor, int ultimaColuna, QWidget *parent)
    : ChildWindow(nome, parent)
    , m_colunaCor(colunaCor)
    , m_ultimaColuna(ultimaColuna)
{
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    MSFG = new ui::FlexGrid(this);
    MSFG->setObjectName(QStringLiteral("MSFG"));
    MSFG->setCols(colunas);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
    MSFG->setFocusRect(0);
    Ok = ControlosImpressao::Botao(Linguagens2::Traduz(221), "Ok", this);
    Cancelar = ControlosImpressao::Botao(Linguagens2::Traduz(220), "Cancelar", this);
    Command1 = ControlosSeleccao::BotaoPorOmissao(*this);
    Label = ControlosSeleccao::EtiquetaMedida(*this);
    // The heading's entry must exist from the start: LinhasEscolhidas counts from begin() + 1,
    // which would run past the end of an empty vector.
    m_escolhidas.assign(1, false);

    auto *botoes = BarraBotoes::Linha({Ok, Cancelar, Command1});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MSFG, 1);
    layout->addLayout(botoes);
    MSFG->model().changeStyles(0, 0, 0, colunas - 1, [](ui::FlexCellStyle &s) { s.bold = 1; });
    for (int c = 0; c < colunas; ++c)
        MSFG->setFixedAlignment(c, 4);

    // Over the main window: 90 % of its width and 95 % of its height.
    if (LarguraPrincipal > 0 && AlturaPrincipal > 0) {
        namespace tw = ui::twips;
        // The window is centred on the main one: a main window of 20000 by 12000 twips gives 18000
        // by 11400, moved in by 1000 and 300.
        tw::move(*this, int(EsquerdaPrincipal + 0.05 * LarguraPrincipal), int(TopoPrincipal + 0.025 * AlturaPrincipal),
                 int(0.9 * LarguraPrincipal), int(0.95 * AlturaPrincipal));
    }

    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(Cancelar, &CommandB::Click, this, [this] { Cancelar_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { MSFG->setFocus(Qt::OtherFocusReason); });
    connect(MSFG, &ui::FlexGrid::MouseDown, this, &JanelaAssociacao::MSFG_MouseDown);
    connect(MSFG, &ui::FlexGrid::MouseUp, this, &JanelaAssociacao::MSFG_MouseUp);
    connect(MSFG, &ui::FlexGrid::KeyDown, this, [this](int &tecla, int shift) { MSFG_KeyDown(tecla, shift); });
    m_moldura = std::make_unique<MolduraSeleccao>(*this, *MSFG);
    connect(MSFG, &ui::FlexGrid::GotFocus, this, [this] { FuncoesPublicas::LigaRodaRato(this); });
    connect(MSFG, &ui::FlexGrid::LostFocus, this, [this] { FuncoesPublicas::DesligaRodaRato(this); });
    DefineBotoesDialogo(Ok, Cancelar);
}

JanelaAssociacao::~JanelaAssociacao()
{
    // The window can go away while the list still has the focus, so the wheel is released here and
    // in closeEvent as well as on LostFocus.
    FuncoesPublicas::DesligaRodaRato(this);
}

bool JanelaAssociacao::Escolhida(int linha) const
{
    // The range test comes first, so the heading, a negative row and a row past the end all answer
    // false.
    return linha > 0 && std::size_t(linha) < m_escolhidas.size() && m_escolhidas[std::size_t(linha)];
}

int JanelaAssociacao::LinhasEscolhidas() const
{
    return int(std::count(m_escolhidas.begin() + 1, m_escolhidas.end(), true));
}

void JanelaAssociacao::PreparaLinhas(int linhas)
{
    // Cutting back to the heading first drops the old rows. Flags are then sized to match, so a
    // row number indexes its own flag: 3 rows make 4 entries, 1 to 3 in use.
    MSFG->setRows(1);
    MSFG->setRows(linhas + 1);
    m_escolhidas.assign(std::size_t(linhas) + 1, false);
}

void JanelaAssociacao::IniciaLinha(int r, int corPropria, bool pintaFundo, int corTexto)
{
    // The colour is kept as decimal text and read back with toInt. A row left without it would
    // read as 0 and be painted black once unchosen.
    MSFG->setTextMatrix(r, m_colunaCor, QString::number(corPropria));
    if (pintaFundo || corTexto >= 0)
        MSFG->model().changeStyles(r, 1, r, m_ultimaColuna, [&](ui::FlexCellStyle &s) {
            if (pintaFundo)
                s.backColor = corPropria;
            if (corTexto >= 0)
                s.foreColor = corTexto;
        });
}

void JanelaAssociacao::Escolhe(int linha, bool escolhida)
{
    if (linha <= 0 || std::size_t(linha) >= m_escolhidas.size())
        return;
    // The flag goes first, as PintaLinha reads it to pick the colours.
    m_escolhidas[std::size_t(linha)] = escolhida;
    PintaLinha(linha);
}

void JanelaAssociacao::PintaLinha(int linha)
{
    // A row unchosen gets its own back colour again and black text.
    const bool escolhida = Escolhida(linha);
    const int fundo = escolhida ? CorEscolhida(linha) : MSFG->TextMatrix(linha, m_colunaCor).toInt();
    const int texto = escolhida ? RGB(255, 255, 255) : 0;
    MSFG->model().changeStyles(linha, 1, linha, m_ultimaColuna, [fundo, texto](ui::FlexCellStyle &s) {
        s.backColor = fundo;
        s.foreColor = texto;
    });
}

void JanelaAssociacao::MSFG_MouseDown(int, int, double, double y)
{
    int linha = MSFG->rowAt(ui::twips::toPixelsY(y));
    if (linha < 1)
        linha = MSFG->Row();
    // The pressed row decides for the whole gesture.
    m_escolhe = !Escolhida(linha);
    if (m_escolhe) {
        MSFG->setBackColorSel(CorSelecao());
        MSFG->setForeColorSel(RGB(255, 255, 255));
    } else {
        // An unchoosing drag shows the pressed row's own colour over the whole selection, or white
        // when there is no such row.
        MSFG->setBackColorSel(linha > 0 && linha < MSFG->Rows() ? MSFG->TextMatrix(linha, m_colunaCor).toInt() : RGB(255, 255, 255));
        MSFG->setForeColorSel(0);
    }
}

void JanelaAssociacao::MSFG_MouseUp(int, int, double, double)
{
    const int ultima = MSFG->Rows() - 1;
    if (ultima < 1)
        return;
    // A drag may run upwards, so the ends are put in order: Row 7 and RowSel 3 give rows 3 to 7.
    // The lower limit of 1 keeps the heading out.
    const int de = std::max(1, std::min(MSFG->Row(), MSFG->RowSel()));
    const int ate = std::min(ultima, std::max(MSFG->Row(), MSFG->RowSel()));
    MSFG->setRedraw(false);
    for (int r = de; r <= ate; ++r)
        Escolhe(r, m_escolhe);
    MSFG->setRedraw(true);
}

void JanelaAssociacao::MSFG_KeyDown(int KeyCode, int)
{
    if (KeyCode == ui::vbKeyF3)
        Procurar();
}

void JanelaAssociacao::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, ColunaNome(), 0);
}

void JanelaAssociacao::MouseWheel(int, int rotation, int, int)
{
    if (MSFG->Rows() <= 1)
        return;
    // The top row stays between 1 and the last row: from row 2 a notch up gives 1, and with 10
    // rows a notch down from row 8 gives 9.
    const int topo = rotation > 0 ? std::max(1, MSFG->TopRow() - kAssociacaoPassoRoda)
                                  : std::min(MSFG->Rows() - 1, MSFG->TopRow() + kAssociacaoPassoRoda);
    MSFG->setTopRow(topo);
}

void JanelaAssociacao::Cancelar_Click()
{
    close();
}

void JanelaAssociacao::closeEvent(QCloseEvent *evento)
{
    namespace tw = ui::twips;
    // The association view opens at the size the pickers were left with.
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("MapaCompSelecionarArtigosH"),
                          QString::number(tw::height(*this)));
    // The key ending in H holds the height and the one ending in V the width, both in twips.
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("MapaCompSelecionarArtigosV"),
                          QString::number(tw::width(*this)));
    FuncoesPublicas::DesligaRodaRato(this);
    ChildWindow::closeEvent(evento);
}

void JanelaAssociacao::resizeEvent(QResizeEvent *evento)
{
    ChildWindow::resizeEvent(evento);
    Posiciona();
}

void JanelaAssociacao::Posiciona()
{
    const std::vector<double> partes = Larguras();
    // A list 10320 twips wide shares out 10000, so a fraction of 0.25 makes 2500. A column beyond
    // the given fractions gets width 0 and is hidden.
    const double w = std::max(0, ui::twips::width(*MSFG) - 320);
    for (int c = 0; c < MSFG->Cols(); ++c)
        MSFG->setColWidth(c, c < int(partes.size()) ? int(std::lround(partes[std::size_t(c)] * w)) : 0);
    // Heights come after widths, because the width of the names' column decides where they wrap.
    AjustaAlturas();
}

void JanelaAssociacao::AjustaAlturas()
{
    // The measuring label must carry the list's font, or the heights would not fit the text drawn.
    Label->setFont(MSFG->font());
    FuncoesPublicas::AjustaAlturaLinhas(*MSFG, ColunaNome(), *Label, &m_alturas);
}
