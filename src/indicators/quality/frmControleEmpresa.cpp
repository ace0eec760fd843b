/*
 * Shows the firm's scorecard, a read-only grid of indicators by month coloured against the goals.
 * load settles the data folders, then CarregaIndicadoresGlobais builds m_tabela, copies it into
 * the grid, formats and colours it, and ends in Form_Resize. m_tabela keeps the monthly texts, so
 * MostraQuatroMeses can work from them while the grid shows the group figures. Check1 and setting
 * Check2 need a new layout alone, whereas clearing Check2 or clicking Check3 builds the table
 * again.
 */
#include "indicators/quality/frmControleEmpresa.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasSistema.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/grid/TonsGrelha.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "costcontrol/data/LancamentosLedgora.h"
#include "common/Relogio.h"
#include "firm/Metas.h"
#include "platform/db/ServerLoginsAhead.h"
#include "platform/db/ServerOpensKept.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"

#include <QCheckBox>
#include <QDir>
#include <QMdiSubWindow>

#include <algorithm>
#include <functional>

namespace sc = Scorecard;

namespace {

constexpr int kPastaEmpresa = 5128;
constexpr int kPastaControlo = 5129;
constexpr int kLarguraMes = 1100;
// Starting widths of the fixed columns, by index; Form_Resize widens a column whose heading needs
// more.
constexpr int bscLarguras[sc::PrimeiraColunaMes] = {3000, 3550, 950, 950, 500, 500, 1310, 700};

// A block of rows and columns formatted at once.
void bscBloco(ui::FlexGrid &g, int r1, int c1, int r2, int c2, const std::function<void()> &formato)
{
    // While the fill style is flexFillRepeat, what formato sets reaches the whole selection. The
    // style goes back to flexFillSingle, but the selection stays on the block, so the caller has
    // to move it.
    g.select(r1, c1, r2, c2);
    g.setFillStyle(ui::FlexGrid::flexFillRepeat);
    formato();
    g.setFillStyle(ui::FlexGrid::flexFillSingle);
}

} // namespace

frmControleEmpresa::frmControleEmpresa(QWidget *parent)
    : JanelaIndicadores(QStringLiteral("frmControleEmpresa"), sc::PrimeiraColunaMes + 1, {"ControleEH", "ControleEW", 9000, 12000},
                        parent)
{
    setTag(QString::fromLatin1(TagGestaoObras));
    setWindowTitle(Linguagens2::Traduz(8213));
    // A first column beyond the last makes the range empty, so no column is editable.
    PrimeiraColunaEditavel = 1;
    UltimaColunaEditavel = 0;
    MSFG->setRows(sc::NumLinhas);
    // The frame was created with one column more than the fixed ones; the real number of months is
    // set once the table is built.
    MSFG->setFixedCols(sc::PrimeiraColunaMes);
    Check1 = new QCheckBox(Linguagens2::Traduz(8214), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2 = new QCheckBox(Linguagens2::Traduz(8215), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check3 = new QCheckBox(Linguagens2::Traduz(8216), this);
    Check3->setObjectName(QStringLiteral("Check3"));
    const QString nome = objectName();
    // Only a user's click acts: showing the shared flag at load neither flips it nor rebuilds.
    connect(Check1, &QCheckBox::clicked, this, [this, nome](bool) { GuardaEvento(nome, "Check1_Click", [&] { Check1_Click(); }); });
    connect(Check2, &QCheckBox::clicked, this, [this, nome](bool) { GuardaEvento(nome, "Check2_Click", [&] { Check2_Click(); }); });
    connect(Check3, &QCheckBox::clicked, this, [this, nome](bool) { GuardaEvento(nome, "Check3_Click", [&] { Check3_Click(); }); });
    MSFG->setMergeCells(ui::FlexGrid::flexMergeFree);
    for (int r = 0; r < sc::NumLinhas; ++r)
        MSFG->setMergeRow(r, sc::LinhaJunta(r));
    MSFG->setColAlignment(0, ui::FlexGrid::flexAlignLeftCenter);
    MSFG->setColAlignment(1, ui::FlexGrid::flexAlignLeftCenter);
    DispoeJanela({Check1, Check3, Check2});
}

void frmControleEmpresa::showEvent(QShowEvent *evento)
{
    JanelaIndicadores::showEvent(evento);
    if (!m_carregada)
        load();
}

void frmControleEmpresa::load()
{
    if (m_carregada)
        return;
    // Set before the messages below, so that a show event arriving while one is open does not
    // start a second load.
    m_carregada = true;
    Check3->setChecked(ApenasAnoActual);
    // Maximised when it sits in an MDI subwindow; otherwise the cast gives null and the size
    // stays.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->showMaximized();
    // Both folders are read before the table is built, because CarregaIndicadoresGlobais passes
    // PastaControlo on. The messages below inform the user without stopping the load.
    PastaDadosEmpresa = settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDados"), QString());
    PastaControlo = settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDadosControlo"), QString());
    // Without the outside program the scorecard reads the firm's own tables, and says so once; a
    // folder that is set must be reached.
    if (PastaDadosEmpresa.trimmed().isEmpty()) {
        if (const std::optional<QString> aviso = LancamentosLedgora::AvisoSemPrograma())
            MsgBoxCentrada::MostraMensagem(*aviso, MsgBoxCentrada::Informacao);
    } else if (!FuncoesPublicas::VerificaAcessoPasta(QDir(PastaDadosEmpresa).filePath(QStringLiteral("stk01.dbf"))))
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kPastaEmpresa), MsgBoxCentrada::Ok);
    if (PastaControlo.trimmed().isEmpty())
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kPastaControlo), MsgBoxCentrada::Ok);
    Ok->setCaption(Linguagens2::Traduz(204));
    CarregaFlexGrid();
    Form_Resize();
}

void frmControleEmpresa::CarregaFlexGrid()
{
    CarregaIndicadoresGlobais();
}

void frmControleEmpresa::CarregaIndicadoresGlobais()
{
    ++m_construcoes;
    {
        // The inner block ends these guards, and the kept server opens, before the progress is
        // cleared and a message box may wait for the user.
        const CargaGrelha carga(*MSFG);
        const JanelaPrincipal::RedesenhoSuspenso suspenso(*this);
        const QDate hoje = Relogio::Hoje();
        const QString ano = settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Autorizacoes"), QStringLiteral("AnoIndicadores"),
                                                 QStringLiteral("2012"));
        // One goals load serves every area's table and every colour, and the goals' database on a
        // server is opened once for it and the areas; the firm's databases the areas read are
        // logged into at once.
        const db::KeptServerOpens abertas;
        using EsquemaControloCustos::Base;
        db::logInAhead(EsquemaControloCustos::CaminhosFicheirosFirma(
            {Base::Metas, Base::Controlo, Base::Outros, Base::ListaEq, Base::Orcamentos, Base::Avaliacao}, PastaControlo));
        const Metas::GoalStore metas = Metas::GoalStore::CarregaSeHouver(PastaControlo);
        // The start year depends on the AnoIndicadores setting, 2012 when absent, and on Check3.
        // The number of months varies with it, so the grid gets its columns after the build.
        m_tabela = sc::Constroi(sc::AnoInicio(ano, Check3->isChecked(), hoje), hoje, metas);
        const int colunas = int(m_tabela.celulas.front().size());
        MSFG->setCols(colunas);
        for (int r = 0; r < sc::NumLinhas; ++r)
            for (int c = 0; c < colunas; ++c)
                MSFG->setTextMatrix(r, c, m_tabela.celulas[std::size_t(r)][c]);
        // Has to come before the goal colours: it paints a ground over row 1 to the last, which
        // would cover the tones set in the loop below.
        FormataGrelha();
        for (const sc::Cor &cor : m_tabela.cores)
            if (const auto tom = Metas::TomMetaColuna(TonsGrelha::DaGrelha(*MSFG), cor.area, metas, cor.linha, cor.coluna, cor.colunaFonte))
                TonsGrelha::Pinta(*MSFG, {*tom});
        // Moves the selection off the last formatted cells to the first month column.
        MSFG->select(1, sc::PrimeiraColunaMes, 1, sc::PrimeiraColunaMes);
    }
    JanelaPrincipal::MostraProgresso(0, 0);
    // Collected during the build and told in a single message, one line for each entry.
    if (!m_tabela.naoLidas.isEmpty())
        MsgBoxCentrada::MostraMensagem(m_tabela.naoLidas.join(QLatin1Char('\n')), MsgBoxCentrada::Aviso);
    // The number of columns may have changed, and with Check2 set the groups must be worked out
    // again over the monthly texts just written.
    Form_Resize();
}

// The row numbers follow the fixed order of the scorecard: rows 1, 8, 16 and 27 are in bold, and
// the rows between them form four coloured bands. Inserting a row in the scorecard shifts the
// numbers after it here.
void frmControleEmpresa::FormataGrelha()
{
    ui::FlexGrid &g = *MSFG;
    const int ultima = g.Cols() - 1;
    bscBloco(g, 0, 0, 0, ultima, [&] { g.setCellFontBold(true); });
    for (int r : {1, 8, 16, 27})
        bscBloco(g, r, 0, r, 5, [&] { g.setCellFontBold(true); });
    bscBloco(g, sc::LinhaClassificacao, 0, sc::LinhaClassificacao, ultima, [&] { g.setCellFontBold(true); });
    // The general ground goes first and the bands replace it on their own rows; rows outside the
    // bands keep it.
    bscBloco(g, 1, 0, sc::NumLinhas - 1, ultima, [&] { g.setCellBackColor(RGB(CorFundoR, CorFundoG, CorFundoB)); });
    bscBloco(g, 2, 0, 7, ultima, [&] { g.setCellBackColor(RGB(235, 235, 0)); });
    bscBloco(g, 9, 0, 15, ultima, [&] { g.setCellBackColor(RGB(250, 192, 144)); });
    bscBloco(g, 17, 0, 26, ultima, [&] { g.setCellBackColor(RGB(194, 214, 154)); });
    bscBloco(g, 28, 0, 33, ultima, [&] { g.setCellBackColor(RGB(219, 230, 241)); });
    for (int c = sc::ColProc; c <= ultima; ++c)
        g.setColAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
}

// Sets widths and heights from scratch on each pass, so columns hidden by an earlier state of
// Check1 or Check2 come back before the present state is applied.
void frmControleEmpresa::Form_Resize()
{
    // Until the constructor has made Check1, the base layout runs alone, because the code below
    // reads the box.
    if (!Check1) {
        JanelaIndicadores::Form_Resize();
        return;
    }
    ui::FlexGrid &g = *MSFG;
    const bool redesenho = g.Redraw();
    g.setRedraw(false);
    // Any fixed column given the month width here gets its own in the next loop.
    for (int c = sc::ColMeta; c < g.Cols(); ++c)
        g.setColWidth(c, kLarguraMes);
    for (int c = 0; c < sc::PrimeiraColunaMes && c < g.Cols(); ++c)
        g.setColWidth(c, bscLarguras[c]);
    // No word of a shown column's heading is cut; the grid scrolls instead.
    for (int c = 0; c < g.Cols(); ++c)
        if (g.ColWidth(c) > 0)
            g.setColWidth(c, std::max(g.ColWidth(c), FuncoesPublicas::LarguraMinimaColuna(g, c)));
    g.setRowHeight(0, 700);
    // Has to follow the loops above, which give these three columns a width again.
    if (!Check1->isChecked())
        for (int c : {sc::ColMinimo, sc::ColDecimais, sc::ColPonderacao})
            g.setColWidth(c, 0);
    // Height 0 hides a row, 700 is for the heading row, and -1 asks the grid for its default
    // height.
    for (int r = 0; r < g.Rows(); ++r)
        g.setRowHeight(r, sc::LinhaEscondida(r) ? 0 : (r == 0 ? 700 : -1));
    // Comes after the width loops, since it hides month columns they have just shown.
    if (Check2->isChecked())
        MostraQuatroMeses();
    // Restores the state found on entry, so a caller that had turned drawing off keeps it off.
    g.setRedraw(redesenho);
    // The latest month first in view after the fixed columns.
    if (g.Cols() > sc::PrimeiraColunaMes) {
        g.setLeftCol(g.Cols() - 1);
        g.setCol(g.Cols() - 1);
    }
    // Goes straight to JanelaGrelha and passes over JanelaIndicadores, because the widths are set
    // above and this window fills no Larguras.
    JanelaGrelha::Form_Resize();
}

// Groups of four months from the first month column, each summed up in its last column while two
// more months follow it; the last two months hidden. Always from the kept monthly values, so
// applying it again gives the same figures.
void frmControleEmpresa::MostraQuatroMeses()
{
    ui::FlexGrid &g = *MSFG;
    const int colunas = g.Cols();
    bool resumiu = false;
    // Column e is the last of its group, and the bound asks for two more after it. With 12 months,
    // groups end at months 4 and 8; months 9 and 10 stay single and 11 and 12 are hidden. With 6
    // months, one group ends at month 4.
    for (int e = sc::PrimeiraColunaMes + 3; e <= colunas - 3; e += 4) {
        resumiu = true;
        for (int c = e - 3; c < e; ++c)
            g.setColWidth(c, 0);
        for (int r = 1; r < sc::NumLinhas; ++r) {
            QStringList grupo;
            // Read from m_tabela, because column e of the grid may already hold a group figure
            // from an earlier pass.
            for (int c = e - 3; c <= e; ++c)
                grupo << m_tabela.celulas[std::size_t(r)][c];
            const sc::Regra regra = sc::RegraLinha(r);
            const std::optional<QString> figura = sc::FiguraQuatroMeses(regra, grupo);
            // When the rule gives no figure for the group, the column shows the text of its own
            // month.
            g.setTextMatrix(r, e, figura.value_or(m_tabela.celulas[std::size_t(r)][e]));
        }
    }
    // The kind of figure is relabelled when at least one group was made; rows under the rule
    // Ultimo keep their text.
    if (resumiu)
        for (int r = 1; r < sc::NumLinhas; ++r) {
            const sc::Regra regra = sc::RegraLinha(r);
            if (regra == sc::Regra::Soma)
                g.setTextMatrix(r, sc::ColTipo, Linguagens2::Traduz(8217));
            else if (regra != sc::Regra::Ultimo)
                g.setTextMatrix(r, sc::ColTipo, Linguagens2::Traduz(8218));
        }
    // The lower limit keeps the fixed columns visible when the table has fewer than two months.
    for (int c = std::max(sc::PrimeiraColunaMes, colunas - 2); c < colunas; ++c)
        g.setColWidth(c, 0);
}

void frmControleEmpresa::Check1_Click()
{
    Form_Resize();
}

void frmControleEmpresa::Check2_Click()
{
    // Setting the box needs a layout pass alone. Clearing it needs a rebuild, since the group
    // figures and labels have overwritten texts in the grid that Form_Resize does not restore.
    if (Check2->isChecked())
        Form_Resize();
    else
        CarregaIndicadoresGlobais();
}

void frmControleEmpresa::Check3_Click()
{
    // The shared flag is flipped and the box then follows it, so the two agree even if the flag
    // changed elsewhere since load. setChecked does not emit clicked, so this handler is not
    // called again.
    ApenasAnoActual = !ApenasAnoActual;
    Check3->setChecked(ApenasAnoActual);
    CarregaIndicadoresGlobais();
}

void frmControleEmpresa::Copiar()
{
    CopiaBloco();
}

// The base class requires this method; here it refuses each write, as the figures are computed.
bool frmControleEmpresa::GravaLinhas(const std::vector<int> &, int, const QString &)
{
    return false;
}

void frmControleEmpresa::MSFG_KeyPress(int &KeyAscii)
{
    // Nothing is typed here.
    KeyAscii = 0;
}
