/*
 * Shows the monthly tender indicators as a grid, one row per month under fixed rows for headings
 * and this year's goals. Form_Load prepares the window on the first show, and CarregaFlexGrid,
 * also run by Actualizar, reads the figures into m_linhas and writes them to the grid. Entry i of
 * m_linhas belongs to grid row LinhasFixas + i, which the sum under the grid relies on. While
 * m_aCarregar is set, refresh, resize and double-click do nothing. A double-click on a month opens
 * the list of its tenders.
 */
#include "tenders/register/frmControleOrcamMensal.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/grid/TonsGrelha.h"
#include "costcontrol/AvisosControlo.h"
#include "firm/DefinicoesPrograma.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPointer>

namespace {

constexpr int kMensalColunas = IndicadoresMensaisOrcamentos::NumeroColunas;
const QString kMensalApp = QStringLiteral("VidAdud");
const QString kMensalSeccao = QStringLiteral("Settings");

} // namespace

frmControleOrcamMensal::frmControleOrcamMensal(QWidget *parent)
    : JanelaGrelha(QStringLiteral("frmControleOrcamMensal"), parent)
{
    setWindowTitle(Linguagens2::Traduz(8587));
    Ok = CommandB::Novo(Linguagens2::Traduz(204), "Ok", this, true);
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    soma = new QLabel(this);
    soma->setObjectName(QStringLiteral("soma"));
    soma->setVisible(false);
    MSFG->setCols(kMensalColunas);
    // The grid starts with its fixed rows alone; month rows are added only by CarregaFlexGrid.
    MSFG->setRows(LinhasFixas);
    MSFG->setFixedRows(LinhasFixas);
    MSFG->setFixedCols(1);
    DispoeGrelhaSobreBotoes({soma}, Ok);
}

void frmControleOrcamMensal::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    if (!m_carregada)
        Form_Load();
}

void frmControleOrcamMensal::Form_Load()
{
    m_carregada = true;
    m_aCarregar = true;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    {
        namespace tw = ui::twips;
        // The size is kept in twips under the keys Ok_Click writes; 6000 by 8200 serves until a
        // size has been saved.
        tw::setHeight(*this, settings::GetSettingNumber(kMensalApp, kMensalSeccao, QStringLiteral("Controle2H"), 6000));
        tw::setWidth(*this, settings::GetSettingNumber(kMensalApp, kMensalSeccao, QStringLiteral("Controle2W"), 8200));
    }
    for (int c = 1; c < kMensalColunas; ++c) {
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
        MSFG->setFixedAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    }
    MSFG->setWordWrap(true);
    const QStringList &titulos = IndicadoresMensaisOrcamentos::Titulos();
    for (int c = 0; c < kMensalColunas; ++c)
        MSFG->setTextMatrix(0, c, titulos[c]);
    MSFG->setTextMatrix(1, 1, Linguagens2::Traduz(8197));
    Ok->setCaption(Linguagens2::Traduz(204));
    // With apenascabecalhos set, the window shows its headings and no data is read.
    if (!apenascabecalhos)
        CarregaFlexGrid();
    // The flag is cleared before the call because Form_Resize returns at once while it is set.
    // Actualizar keeps the same order.
    m_aCarregar = false;
    Form_Resize();
}

void frmControleOrcamMensal::CarregaFlexGrid()
{
    CargaGrelha carga(*MSFG);
    Label->setVisible(false);
    PastaDadosEmpresa = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDados"));
    PastaControlo = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDadosControlo"));
    PastaModelosFornecimentos = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaModelofornecimentos"));
    // This year's goals above the months; without the goals file the rows stay empty.
    const Metas::GoalStore metas = Metas::GoalStore::CarregaSeHouver(PastaControlo);
    // Row 0 keeps its headings. The rows below it are emptied first, so a reload that finds no
    // goals does not leave the earlier ones on show.
    for (int r = 1; r < LinhasFixas; ++r)
        for (int c = 1; c < kMensalColunas; ++c)
            MSFG->setTextMatrix(r, c, QString());
    TonsGrelha::EscreveLinhas(*MSFG, Metas::LinhasMetas(IndicadoresMensaisOrcamentos::AreaMetas, metas, Relogio::Hoje().year(), MSFG->Cols()));
    // Emptied before the read: if reading or calculating throws, the user is told and the grid
    // ends with no month rows instead of the previous figures.
    m_linhas.clear();
    try {
        m_linhas = IndicadoresMensaisOrcamentos::Calcula(IndicadoresMensaisOrcamentos::LeOrcamentos(PastaControlo));
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, RegistoOrcamentos::CaminhoFicheiro(PastaControlo));
    }
    // Going down to the fixed rows first drops the month rows of the previous load before the new
    // ones are added.
    MSFG->setRows(LinhasFixas);
    MSFG->setRows(LinhasFixas + int(m_linhas.size()));
    for (std::size_t i = 0; i < m_linhas.size(); ++i) {
        const int r = LinhasFixas + int(i);
        // The cells are indexed by grid column, so each row must hold kMensalColunas of them;
        // column 0 is not written.
        const IndicadoresMensaisOrcamentos::Linha &l = m_linhas[i];
        for (int c = 1; c < kMensalColunas; ++c)
            MSFG->setTextMatrix(r, c, l.celulas[std::size_t(c)].texto);
        if (l.negrito)
            MSFG->model().changeStyles(r, 1, r, kMensalColunas - 1, [](ui::FlexCellStyle &s) { s.bold = 1; });
    }
    if (!m_linhas.empty()) {
        // The column colours cover whole bands of cells, so they go first and the goal tones are
        // painted over them.
        ColoreColunas();
        TonsGrelha::Pinta(*MSFG, Metas::TonsMetas(TonsGrelha::DaGrelha(*MSFG), IndicadoresMensaisOrcamentos::AreaMetas, metas));
    }
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
}

void frmControleOrcamMensal::ColoreColunas()
{
    ui::FlexGridModel &m = MSFG->model();
    m.changeStyles(1, 1, 1, kMensalColunas - 1, [](ui::FlexCellStyle &s) {
        s.foreColor = RGB(0, 0, 255);
        s.bold = 1;
    });
    const int ultima = MSFG->Rows() - 1;
    // Without month rows the last row lies above the first one to colour, and the range would be
    // upside down.
    if (ultima < LinhasFixas)
        return;
    // Three bands of yellow that grow paler to the right, over columns 2 to 6, 7 to 10 and 11 to
    // 18; the other columns keep their background.
    const std::pair<std::pair<int, int>, int> faixas[] = {
        {{2, 6}, RGB(240, 240, 180)}, {{7, 10}, RGB(240, 240, 200)}, {{11, 18}, RGB(240, 240, 222)}};
    for (const auto &[colunas, cor] : faixas)
        m.changeStyles(LinhasFixas, colunas.first, ultima, colunas.second, [cor = cor](ui::FlexCellStyle &s) { s.backColor = cor; });
}

void frmControleOrcamMensal::Actualizar()
{
    // A refresh asked for during a load is dropped, not queued.
    if (m_aCarregar)
        return;
    m_aCarregar = true;
    CarregaFlexGrid();
    m_aCarregar = false;
    Form_Resize();
    MSFG->setRedraw(true);
    if (MSFG->isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
}

void frmControleOrcamMensal::Copiar()
{
    CopiaSeleccao();
}

void frmControleOrcamMensal::Ok_Click()
{
    // Only this button stores the size; a window closed another way opens next time with the size
    // saved before.
    settings::SaveSetting(kMensalApp, kMensalSeccao, QStringLiteral("Controle2H"), QString::number(ui::twips::height(*this)));
    settings::SaveSetting(kMensalApp, kMensalSeccao, QStringLiteral("Controle2W"), QString::number(ui::twips::width(*this)));
    close();
}

void frmControleOrcamMensal::MSFG_KeyDown(int &KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    // Every key comes back as 0, which by Visual Basic's convention marks it as handled.
    // MSFG_KeyPress does the same for characters.
    KeyCode = 0;
}

void frmControleOrcamMensal::MSFG_KeyPress(int &KeyAscii)
{
    KeyAscii = 0;
}

void frmControleOrcamMensal::MSFG_SelChange()
{
    // The selection may have been dragged upwards, so the two ends are put in order first.
    const int r1 = std::min(MSFG->Row(), MSFG->RowSel());
    const int r2 = std::max(MSFG->Row(), MSFG->RowSel());
    const int c = MSFG->Col();
    // A sum is shown only for two or more rows of one column; anything else hides it, since adding
    // different columns would mix different figures.
    if (r1 == r2 || c != MSFG->ColSel() || c < 0 || c >= kMensalColunas) {
        soma->setVisible(false);
        return;
    }
    // The figures the rows hold, not their rounded texts.
    double total = 0;
    // Fixed rows inside the selection are skipped, which also keeps the index into m_linhas from
    // going negative. Cells without a number add nothing, so a column of plain texts gives 0.
    for (int r = std::max(r1, LinhasFixas); r <= r2; ++r)
        if (const std::optional<double> &n = m_linhas[std::size_t(r - LinhasFixas)].celulas[std::size_t(c)].numero)
            total += *n;
    soma->setText(Linguagens2::Traduz(353) + QStringLiteral("= ") + FuncoesPublicas::FormataNumero(total, 2));
    soma->setVisible(true);
}

void frmControleOrcamMensal::MSFG_DblClick()
{
    if (m_aCarregar || MSFG->Rows() <= LinhasFixas)
        return;
    const int linha = MSFG->Row();
    // Read before the whole row is selected below, as the choice of list depends on the column
    // that was clicked.
    const int coluna = MSFG->Col();
    if (linha < LinhasFixas)
        return;
    const QString forma = QStringLiteral("frmControleOrcamMensal2");
    if (!WindowRegistry::isRegistered(forma))
        return;
    MSFG->setBackColorSel(RGB(128, 128, 128));
    MSFG->select(linha, 0, linha, kMensalColunas - 1);
    // Columns 9 to 12 open the awarded tenders and every other column the submitted ones: column
    // 10 gives "adjudicadas", columns 8 and 13 give "apresentadas".
    const bool adjudicadas = coluna >= 9 && coluna <= 12;
    const QString mes = MSFG->TextMatrix(linha, 1);
    {
        // The guarded pointer turns null if the window is destroyed while it runs, and the delete
        // after it then does nothing.
        QPointer<ChildWindow> janela(WindowRegistry::create(forma, WindowRegistry::Policy::New));
        if (janela) {
            janela->setProperty("data", mes);
            janela->setProperty("NumeroMeses", 1);
            janela->setProperty("TipoLista", adjudicadas ? QStringLiteral("adjudicadas") : QStringLiteral("apresentadas"));
            janela->setWindowTitle(mes + (adjudicadas ? Linguagens2::Traduz(8588) : Linguagens2::Traduz(8589)));
            ui::dialogHost().runModal(*janela);
            delete janela.data();
        }
    }
    MSFG->setBackColorSel(RGB(0, 255, 0));
}

void frmControleOrcamMensal::Form_Resize()
{
    if (m_aCarregar || !m_carregada)
        return;
    // Heights and widths are in twips. Of the fixed rows, 2, 3, 4 and 6 get height 0 and so stay
    // hidden.
    MSFG->setRowHeight(0, 1300);
    for (int r : {2, 3, 4, 6})
        MSFG->setRowHeight(r, 0);
    MSFG->setRowHeight(5, 800);
    // No word of a heading is cut; a narrow window scrolls.
    for (int c = 1; c <= 23; ++c)
        MSFG->setColWidth(c, std::max(1000, FuncoesPublicas::LarguraMinimaColuna(*MSFG, c)));
    {
        // The goals' "METAS" and year, in bold, on one line above the month labels.
        QFont negrito = MSFG->font();
        negrito.setBold(true);
        // Measured in pixels with 12 to spare, then converted to twips; this replaces the width
        // the loop above gave column 1.
        const int largura = QFontMetrics(negrito).horizontalAdvance(MSFG->TextMatrix(1, 1)) + 12;
        MSFG->setColWidth(1, std::max(1000, ui::twips::fromPixelsX(largura)));
    }
    // Must come before the next loop, which takes a width of 0 as the sign of a hidden column and
    // leaves it alone; the others from 24 on are widened if their text needs it, never narrowed.
    for (int c : {0, 24, 25, 26, 27, 31})
        MSFG->setColWidth(c, 0);
    for (int c = 24; c < MSFG->Cols(); ++c)
        if (MSFG->ColWidth(c) > 0)
            MSFG->setColWidth(c, std::max(MSFG->ColWidth(c), FuncoesPublicas::LarguraMinimaColuna(*MSFG, c)));
    // Every month row can be read, the oldest too; the window opens on the latest month at the
    // bottom with the months before it above, not on the last row alone above an empty grid.
    if (MSFG->Rows() > LinhasFixas) {
        MSFG->setTopRow(LinhasFixas);
        MSFG->showCell(MSFG->Rows() - 1, 1);
        // Each pass makes the latest month the current row again, so a resize or refresh does not
        // keep the row the user was on.
        MSFG->setRow(MSFG->Rows() - 1);
    }
    DesenhaMoldura();
}
