/*
 * Shows a grid of monthly works figures, one row per month, taken either from the firm's own
 * tables or from the outside program's files. Showing the window runs the one-time load, which
 * settles the view and fills the grid; the deferral prompts, the year checkbox and a change of
 * mode refill it through Actualizar. Each fill puts its months in m_resultado, and painting,
 * sizing and the double-click drill-down all work from that same list. m_aCarregar keeps a second
 * fill or a close from cutting into a running one, and m_emCarregamento holds back resizing until
 * the first load is over. The deferrals, the year choice and the mode are globals, so they outlive
 * the window.
 */
#include "indicators/monthly/frmControleMensalGlobal.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/MesTexto.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/grid/TonsGrelha.h"
#include "costcontrol/AvisosControlo.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "costcontrol/data/LancamentosLedgora.h"
#include "costcontrol/data/ResultadosMensais.h"
#include "firm/BasesFirma.h"
#include "firm/Direitos.h"
#include "firm/Metas.h"
#include "platform/db/Database.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/xbase/XbaseError.h"
#include "tenders/data/ObrasAdjudicadas.h"
#include "platform/ui/KeyCodes.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDebug>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMdiSubWindow>
#include <QShowEvent>

#include <algorithm>
#include <exception>
#include <memory>

namespace tw = ui::twips;
namespace WMI = IndicadoresMensaisObras;

namespace {

const QString globalApp = QStringLiteral("VidAdud");
const QString globalSeccao = QStringLiteral("Settings");
// Both the number of fixed heading rows and the index of the first month row: month i of
// m_resultado sits in row globalLinhaMes + i, and AbreCelula subtracts it again to get from a row
// to its month.
constexpr int globalLinhaMes = Metas::PrimeiraLinhaMes;

// Widths as shares of the grid's width less 320 twips: the outside program's view, the own view.
constexpr double globalLargurasExterna[WMI::NumColunas] = {0,    0.06, 0.06, 0.06, 0,    0.05, 0.05, 0.05, 0.05, 0.05,
                                                           0.04, 0,    0,    0.05, 0.05, 0.05, 0.04, 0.04, 0,    0,
                                                           0.04, 0.04, 0.04, 0.04, 0.04, 0.04, 0.04, 0.04};
// Only the first 14 shares are given; the language sets the rest to 0, and Form_Resize gives a 0
// share no width, so column 14 and those after it are hidden in the own view. The ten shares of
// 0.1 add up to the whole width.
constexpr double globalLargurasProprias[WMI::NumColunas] = {0,   0.1, 0.1, 0.1, 0, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0, 0, 0.1};

// Each drill-down: the column it sits on and the window it opens.
struct Detalhe
{
    int coluna;
    const char *janela;
};
// The column numbers are grid columns and must agree with those tested in AbreCelula, which
// decides by column what the opened window is told, and with those shaded in ColoreGrelha.
const Detalhe globalDetalhes[] = {{2, "frmControleListaFCL"},    {3, "frmControleListaFCL"},    {4, "frmControleObrasAutos"},
                                  {10, "frmControleObrasAutos"}, {11, "frmControleObrasAutos"}, {12, "frmControleObrasAutos"},
                                  {13, "frmControleObrasAutos"}, {14, "frmControleObrasAdj"},   {16, "frmControleR1"},
                                  {17, "frmControleR1"}};

// A linear search that gives null for a column without a drill-down; AbreCelula takes null as
// nothing to open.
const char *globalJanelaDe(int coluna)
{
    for (const Detalhe &d : globalDetalhes)
        if (d.coluna == coluna)
            return d.janela;
    return nullptr;
}

// A button that opens a window not in this version is disabled and says so.
void globalDisponivel(CommandB &botao, const QString &janela)
{
    // The registry is asked at run time, so the button follows whatever windows are registered.
    // The tooltip is cleared when the window exists, which is why load runs this before it tests
    // the user's right and sets a tooltip of its own.
    const bool registada = WindowRegistry::isRegistered(janela);
    botao.setEnabled(registada);
    botao.setToolTip(registada ? QString() : Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
}

} // namespace

// Builds the controls and headings only; no figures are read until the window is first shown. The
// grid starts with as many rows as fixed rows, that is, with no month.
frmControleMensalGlobal::frmControleMensalGlobal(QWidget *parent)
    : JanelaGrelha(QStringLiteral("frmControleMensalGlobal"), parent)
{
    setTag(QString::fromLatin1(TagGestaoObras));
    setWindowTitle(Linguagens2::Traduz(7170));
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);
    // First past last makes an empty range, so no column is marked as editable.
    PrimeiraColunaEditavel = 1;
    UltimaColunaEditavel = 0;
    MSFG->setCols(WMI::NumColunas);
    MSFG->setRows(globalLinhaMes);
    MSFG->setFixedRows(globalLinhaMes);
    MSFG->setFixedCols(1);
    Ok = CommandB::Novo(Linguagens2::Traduz(204), "Ok", this);
    AlterarDiferimento = CommandB::Novo(Linguagens2::Traduz(7301), "AlterarDiferimento", this);
    ListaFornec = CommandB::Novo(Linguagens2::Traduz(7268), "ListaFornec", this);
    Saldos = CommandB::Novo(Linguagens2::Traduz(7302), "Saldos", this);
    Check1 = new QCheckBox(Linguagens2::Traduz(8308), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    // Copied into each handler below, since the handlers run long after this local is gone.
    const QString nome = objectName();
    connect(Ok, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Ok_Click", [&] { Ok_Click(); }); });
    connect(AlterarDiferimento, &CommandB::Click, this,
            [this, nome](int) { GuardaEvento(nome, "AlterarDiferimento_Click", [&] { AlterarDiferimento_Click(); }); });
    connect(ListaFornec, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "ListaFornec_Click", [&] { ListaFornec_Click(); }); });
    connect(Saldos, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Saldos_Click", [&] { Saldos_Click(); }); });
    // Only a user's click: setting the box at load neither toggles the flag nor reloads.
    connect(Check1, &QCheckBox::clicked, this, [this, nome](bool) { GuardaEvento(nome, "Check1_Click", [&] { Check1_Click(); }); });
    DispoeGrelhaSobreBotoes({ListaFornec, Saldos, AlterarDiferimento, Check1, Label5}, Ok);
    const QStringList titulos = WMI::Titulos();
    for (int c = 0; c < WMI::NumColunas; ++c) {
        MSFG->setTextMatrix(0, c, titulos.value(c));
        if (c > 0)
            MSFG->setColAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    }
    MSFG->setTextMatrix(1, 1, Linguagens2::Traduz(8197));
    // The long titles run over several lines of the tall title row.
    MSFG->setWordWrap(true);
    AjustaBotoes();
    resize(size().expandedTo(minimumSizeHint()));
}

// Sets the minimum width of the two buttons from their caption in the current font, plus 24 pixels
// of margin. It depends on the font, so load calls it again after applying the form's style.
void frmControleMensalGlobal::AjustaBotoes()
{
    for (CommandB *b : {AlterarDiferimento, ListaFornec}) {
        const QFontMetrics medida(b->font());
        b->setMinimumWidth(medida.horizontalAdvance(b->Caption()) + 24);
    }
}

// Without the outside program the firm's own tables are the only source, whichever menu opened it.
bool frmControleMensalGlobal::proprias() const
{
    return m_modoProprio || !LancamentosLedgora::ProgramaDefinido();
}

void frmControleMensalGlobal::defineModoControloCustos(bool modo)
{
    // Set even when the mode is unchanged: it tells load that the caller has chosen, so that load
    // does not replace the choice with the global ModoControloCustos.
    m_modoDefinido = true;
    if (modo == m_modoProprio)
        return;
    m_modoProprio = modo;
    // The other menu's opening shows that menu's figures.
    if (m_carregada && !apenascabecalhos)
        Actualizar();
}

void frmControleMensalGlobal::showEvent(QShowEvent *evento)
{
    // Show events come again each time the window is hidden and shown; load lets only the first
    // one through.
    JanelaGrelha::showEvent(evento);
    load();
}

void frmControleMensalGlobal::load()
{
    if (m_carregada)
        return;
    // Set before anything else, so that a show event arriving while the message box below is open
    // finds the load already begun and returns.
    m_carregada = true;
    // Form_Resize does nothing while this is set. Maximizing and filling would otherwise trigger
    // it on a half-built grid; one call at the end of load does the sizing.
    m_emCarregamento = true;
    if (!m_modoDefinido)
        m_modoProprio = ModoControloCustos;
    // The outside program's view asked for with none set: the firm's own figures, and why.
    if (!m_modoProprio && !LancamentosLedgora::ProgramaDefinido()) {
        if (const std::optional<QString> aviso = LancamentosLedgora::AvisoSemPrograma())
            MsgBoxCentrada::MostraMensagem(*aviso, MsgBoxCentrada::Informacao);
    }
    ListaFornec->setVisible(!proprias());
    Saldos->setVisible(!proprias());
    globalDisponivel(*ListaFornec, QStringLiteral("frmControleListaFornec"));
    globalDisponivel(*Saldos, QStringLiteral("frmControlePagMensal"));
    // The right is looked up only when the window exists, so the tooltip about an unavailable
    // window is not replaced by the one about a missing right.
    if (Saldos->isEnabled() && !Direitos::TemAutorizacao(QStringLiteral("Obras-saldos"))) {
        Saldos->setEnabled(false);
        Saldos->setToolTip(Linguagens2::Traduz(5135));
    }
    // Must come before CarregaFlexGrid, which takes the year filter from the box and not from the
    // global.
    Check1->setChecked(ApenasAnoActual);
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    AjustaBotoes();
    EscreveDiferimento();
    Ok->setCaption(Linguagens2::Traduz(204));
    if (!apenascabecalhos) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->showMaximized();
        CarregaFlexGrid();
    }
    m_emCarregamento = false;
    Form_Resize();
}

void frmControleMensalGlobal::EscreveDiferimento()
{
    Label5->setText(ResultadosMensais::TextoDiferimento(DiferimentoClientes, DiferimentoFornecedores));
}

void frmControleMensalGlobal::CarregaFlexGrid()
{
    // A click or a close that arrives while the months are read waits for the load to end.
    if (m_aCarregar)
        return;
    m_aCarregar = true;
    // Used only for its deleter, which clears m_aCarregar on every way out, early returns and
    // exceptions included. Were the flag left set, no later load would run and the window would
    // refuse to close.
    const std::unique_ptr<bool, void (*)(bool *)> fim(&m_aCarregar, [](bool *f) { *f = false; });
    ++m_cargas;
    MSFG->unsetCursor();
    const CargaGrelha carga(*MSFG);
    Label->hide();
    EsqueceRealce();
    // Emptied together with the month rows, so a drill-down during the load finds no month instead
    // of one from the previous fill.
    m_resultado = {};
    MSFG->setRows(globalLinhaMes);
    WMI::Pedido pedido;
    pedido.dc = DiferimentoClientes;
    pedido.df = DiferimentoFornecedores;
    pedido.apenasAnoActual = Check1->isChecked();
    pedido.hoje = Relogio::Hoje();
    if (!proprias()) {
        CarregaFlexGridLedgora(pedido);
        return;
    }
    try {
        const db::Database base = BaseControlo::Abre(PastaControlo);
        m_resultado = WMI::CalculaProprias(base, pedido);
    } catch (const std::exception &erro) {
        // After a failure the result is empty, and MostraMeses below then leaves only the heading
        // rows, not old or partial figures.
        m_resultado = {};
        BaseControlo::AvisaFalha(erro, BaseControlo::CaminhoFicheiro(PastaControlo));
    }
    MostraMeses();
    JanelaPrincipal::MostraProgresso(0, 0);
}

// The outside program's view: the postings and the cost-control tables, the backlog of awarded
// works and the goals. A missing side file leaves its columns empty; the cache and backlog changes
// are written at the end, in one go, when the file may be written.
void frmControleMensalGlobal::CarregaFlexGridLedgora(const WMI::Pedido &pedido)
{
    // Notices are gathered here and shown in one box once the grid is filled, so that a missing
    // side file does not interrupt the load.
    QStringList avisos;
    WMI::FontesExternas fontes;
    fontes.pastaEmpresa = LancamentosLedgora::PastaEmpresa();
    fontes.pastaControlo = PastaControlo;
    Metas::GoalStore metas;
    if (BasesFirma::Existe(Metas::CaminhoMetas(PastaControlo)))
        metas = Metas::GoalStore::CarregaSeHouver(PastaControlo);
    else
        avisos << Linguagens2::Traduz(6352).arg(EsquemaControloCustos::NomeFicheiro(EsquemaControloCustos::Base::Metas));
    // Written before the outside folder is checked, so the goals stand in the heading rows even
    // when that check ends the load without months.
    TonsGrelha::EscreveLinhas(*MSFG, Metas::LinhasMetas(QString::fromLatin1(WMI::AreaMetas), metas, pedido.hoje.year(), MSFG->Cols()));
    if (const std::optional<QString> problema = LancamentosLedgora::ProblemaPasta(fontes.pastaEmpresa)) {
        MostraMeses();
        MsgBoxCentrada::MostraMensagem(*problema, MsgBoxCentrada::Aviso);
        return;
    }
    // Optional so that it can be closed early by reset() below; fontes.adjudicadas points into it
    // and is valid only until then.
    std::optional<db::Database> adjudicadas;
    const QString caminhoAdj = ObrasAdjudicadas::CaminhoFicheiro(PastaControlo);
    try {
        adjudicadas.emplace(ObrasAdjudicadas::Abre(PastaControlo));
        fontes.adjudicadas = &*adjudicadas;
    } catch (const std::exception &) {
        avisos << Linguagens2::Traduz(6350).arg(EsquemaControloCustos::NomeFicheiro(EsquemaControloCustos::Base::ObrasAdjudicadas));
    }
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        WMI::Escritas escritas;
        m_resultado = WMI::CalculaExterna(base, fontes, pedido, &escritas);
        // Has to be asked before the reset below, after which there is no open file left to ask.
        const bool adjGravavel = adjudicadas && !adjudicadas->isReadOnly();
        if (!adjGravavel) {
            // Dropped before the vazia() test, so that changes to a backlog file that cannot be
            // written do not count as pending.
            escritas.adjRemovidas.clear();
            escritas.adjCopias.clear();
        }
        // Closes this handle before GravaExterna, which is given the file's path and not the open
        // database.
        adjudicadas.reset();
        if (base.isReadOnly() && !escritas.vazia())
            avisos << Linguagens2::Traduz(6351);
        else
            try {
                // An empty path stands for a backlog file that is not to be written. This has its
                // own handler because a failed write must not discard the figures: m_resultado
                // stays, the months are still shown, and the cause joins the notices.
                WMI::GravaExterna(base, adjGravavel ? caminhoAdj : QString(), escritas);
            } catch (const std::exception &erro) {
                qWarning() << "frmControleMensalGlobal: the figures could not be written back:" << erro.what();
                avisos << Linguagens2::Traduz(6353).arg(Linguagens2::CausaTraduzida(erro));
            }
    } catch (const xbase::Error &erro) {
        // Ends the load with the outside program's own message. The handler after it does not
        // return: it empties the result and goes on, so the notices gathered so far are still
        // shown.
        m_resultado = {};
        MostraMeses();
        MsgBoxCentrada::MostraMensagem(LancamentosLedgora::MensagemFalha(erro, fontes.pastaEmpresa), MsgBoxCentrada::Aviso);
        return;
    } catch (const std::exception &erro) {
        m_resultado = {};
        BaseControlo::AvisaFalha(erro, BaseControlo::CaminhoFicheiro(PastaControlo));
    }
    if (!m_resultado.meses.empty() && !m_resultado.semReclamacoes.isEmpty())
        avisos << m_resultado.semReclamacoes;
    MostraMeses();
    // Comes after MostraMeses, because the tones are worked out from the filled grid and would be
    // painted over by ColoreGrelha if they went on first.
    TonsGrelha::Pinta(*MSFG, Metas::TonsMetas(TonsGrelha::DaGrelha(*MSFG), QString::fromLatin1(WMI::AreaMetas), metas));
    JanelaPrincipal::MostraProgresso(0, 0);
    if (!avisos.isEmpty())
        MsgBoxCentrada::MostraMensagem(avisos.join(QLatin1Char('\n')), MsgBoxCentrada::Aviso);
}

void frmControleMensalGlobal::MostraMeses()
{
    MSFG->setRows(globalLinhaMes + int(m_resultado.meses.size()));
    // Bold and colours are set on the current cell, so writing the months and ColoreGrelha both
    // move it. The position is kept here and put back afterwards.
    const int linha = MSFG->Row(), coluna = MSFG->Col();
    for (std::size_t i = 0; i < m_resultado.meses.size(); ++i) {
        const WMI::Mes &m = m_resultado.meses[i];
        const int r = globalLinhaMes + int(i);
        for (int c = 0; c < WMI::NumColunas; ++c) {
            MSFG->setTextMatrix(r, c, m.celulas[std::size_t(c)].texto);
            if (m.negrito && c > 0) {
                MSFG->setRow(r);
                MSFG->setCol(c);
                MSFG->setCellFontBold(true);
            }
        }
    }
    ColoreGrelha();
    // The new fill may have fewer rows than the saved position: with the cell on the last of 12
    // months and only 5 now listed, it lands on the fifth. With no months it lands on the last
    // heading row.
    MSFG->setRow(std::min(linha, MSFG->Rows() - 1));
    MSFG->setCol(coluna);
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
}

// The goal row in blue, and the columns that open another window shaded.
void frmControleMensalGlobal::ColoreGrelha()
{
    // With no months nothing is coloured, the goal row included.
    if (MSFG->Rows() <= globalLinhaMes)
        return;
    for (int c = 1; c < MSFG->Cols(); ++c) {
        MSFG->setRow(1);
        MSFG->setCol(c);
        MSFG->setCellForeColor(RGB(0, 0, 255));
        MSFG->setCellFontBold(true);
    }
    const auto pinta = [&](int coluna, int cor) {
        for (int r = globalLinhaMes; r < MSFG->Rows(); ++r) {
            MSFG->setRow(r);
            MSFG->setCol(coluna);
            MSFG->setCellBackColor(cor);
        }
    };
    for (int c : {4, 10, 11, 12, 13})
        pinta(c, RGB(240, 240, 220));
    pinta(14, RGB(240, 240, 235));
    for (int c : {16, 17})
        pinta(c, RGB(240, 240, 255));
}

// Shares the width out again and sets the heading heights for the current view. It also has to run
// after a fill, since the mode may have changed and the minimum widths depend on the headings.
void frmControleMensalGlobal::Form_Resize()
{
    if (m_emCarregamento)
        return;
    const int w = std::max(0, tw::width(*MSFG) - 320);
    const double *larguras = proprias() ? globalLargurasProprias : globalLargurasExterna;
    // A shown column is never so narrow that a word of its heading is cut; a narrow window scrolls.
    for (int c = 0; c < WMI::NumColunas; ++c) {
        // With w at 10000 twips, a share of 0.04 gives 400 twips, raised to the heading's minimum
        // if that is larger. A share of 0 stays 0 and hides the column, which is why the minimum
        // is not applied to it.
        const int parte = int(std::lround(larguras[c] * w));
        MSFG->setColWidth(c, parte > 0 ? std::max(parte, FuncoesPublicas::LarguraMinimaColuna(*MSFG, c)) : 0);
    }
    for (int r : {2, 3, 4, 6})
        MSFG->setRowHeight(r, 0);
    // The own view needs less height for its titles and hides rows 1 and 5, the goal row among
    // them.
    MSFG->setRowHeight(0, proprias() ? 800 : 1400);
    MSFG->setRowHeight(1, proprias() ? 0 : -1);
    MSFG->setRowHeight(5, proprias() ? 0 : 600);
    // The latest month in sight, the grid filled with the months before it.
    if (MSFG->Rows() > globalLinhaMes) {
        // Every resize therefore moves the current cell to the last month, whatever was selected
        // before.
        MSFG->setRow(MSFG->Rows() - 1);
        MSFG->showCell(MSFG->Rows() - 1, 1);
    }
    Label->setFixedWidth(std::max(1, tw::toPixelsX(MSFG->ColWidth(2))));
    JanelaGrelha::Form_Resize();
}

// Refills and then resizes, in that order, because Form_Resize scrolls to the last of the new
// rows. A call that arrives during a load is dropped, not queued.
void frmControleMensalGlobal::Actualizar()
{
    if (m_aCarregar)
        return;
    CarregaFlexGrid();
    if (m_fecharNoFim) {
        // Cleared before closing, so the request that closeEvent put off is carried out only once.
        // By now m_aCarregar is false again and the close is let through.
        m_fecharNoFim = false;
        Ok_Click();
        return;
    }
    Form_Resize();
    if (isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
}

void frmControleMensalGlobal::Copiar()
{
    CopiaSeleccao();
}

// Saves the window's size in twips before closing, while it still has it. Inside an MDI frame it
// is the frame that must be closed, or it would stay behind empty.
void frmControleMensalGlobal::Ok_Click()
{
    settings::SaveSetting(globalApp, globalSeccao, QStringLiteral("Controle2H"), QString::number(tw::height(*this)));
    settings::SaveSetting(globalApp, globalSeccao, QStringLiteral("Controle2W"), QString::number(tw::width(*this)));
    if (auto *moldura = qobject_cast<QMdiSubWindow *>(parentWidget()))
        moldura->close();
    else
        close();
}

void frmControleMensalGlobal::closeEvent(QCloseEvent *evento)
{
    if (m_aCarregar) {
        // The load is still running in this object further up the call stack, so closing is
        // refused and noted; Actualizar closes the window once its fill has returned.
        evento->ignore();
        m_fecharNoFim = true;
        return;
    }
    JanelaGrelha::closeEvent(evento);
    // Only a close that went through resets the global mode, so the next window opened without a
    // call to defineModoControloCustos asks for the outside program's view.
    if (evento->isAccepted())
        ModoControloCustos = false;
}

void frmControleMensalGlobal::AlterarDiferimento_Click()
{
    // The prompts offer the values in force, so confirming changes nothing.
    ResultadosMensais::PedeDiferimentos(DiferimentoClientes, DiferimentoFornecedores, [](const QString &pergunta, const QString &valor) {
        return MsgBoxCentrada::PedeTextoOuCancela(pergunta, QString(), valor);
    });
    EscreveDiferimento();
    // Runs whether or not a value was changed, so cancelling the prompts also reads the months
    // again.
    Actualizar();
}

void frmControleMensalGlobal::Check1_Click()
{
    // The global flag is what is toggled, and the box is then set to match it. setChecked does not
    // emit clicked, so this handler is not entered again.
    ApenasAnoActual = !ApenasAnoActual;
    Check1->setChecked(ApenasAnoActual);
    Actualizar();
}

void frmControleMensalGlobal::ListaFornec_Click()
{
    if (ChildWindow *lista = WindowRegistry::create(QStringLiteral("frmControleListaFornec"), WindowRegistry::Policy::New))
        WindowRegistry::show(lista);
}

void frmControleMensalGlobal::Saldos_Click()
{
    // The right is asked again on every click: it may have been taken away since the window opened.
    if (!Direitos::TemAutorizacao(QStringLiteral("Obras-saldos"))) {
        // Nothing is opened and the button is switched off, with the same tooltip that load gives
        // when the right is missing.
        Saldos->setEnabled(false);
        Saldos->setToolTip(Linguagens2::Traduz(5135));
        return;
    }
    if (ChildWindow *saldos = WindowRegistry::create(QStringLiteral("frmControlePagMensal"), WindowRegistry::Policy::New))
        WindowRegistry::show(saldos);
}

void frmControleMensalGlobal::MSFG_KeyDown(int &KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    if (KeyCode == ui::vbKeyEscape)
        Ok_Click();
}

void frmControleMensalGlobal::MSFG_KeyPress(int &KeyAscii)
{
    Q_UNUSED(KeyAscii);
}

void frmControleMensalGlobal::MSFG_SelChange()
{
    JanelaGrelha::MSFG_SelChange();
    const std::optional<QString> legenda = FuncoesPublicas::LegendaSomaSeleccao(*MSFG);
    // Without a sum to show, the text is empty and the second argument false.
    JanelaPrincipal::MostraSoma(legenda.value_or(QString()), legenda.has_value());
}

void frmControleMensalGlobal::MSFG_DblClick()
{
    // Kept so that the cell that was double-clicked is the current one again after the other
    // window has been opened.
    const int linha = MSFG->Row(), coluna = MSFG->Col();
    AbreCelula(linha, coluna);
    MSFG->setRow(linha);
    MSFG->setCol(coluna);
}

// Opens the window behind a month's cell and returns it, or returns null when the cell has no
// month, no drill-down or no window to open. The window gets its month through dynamic properties,
// all set before it is shown.
ChildWindow *frmControleMensalGlobal::AbreCelula(int linha, int coluna)
{
    // For a heading row the difference is negative and wraps to a huge index; the test below turns
    // such rows away before the index is used.
    const std::size_t i = std::size_t(linha - globalLinhaMes);
    const char *nome = globalJanelaDe(coluna);
    if (linha < globalLinhaMes || i >= m_resultado.meses.size() || !nome)
        return nullptr;
    const QString janela = QString::fromLatin1(nome);
    if (!WindowRegistry::isRegistered(janela)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
        return nullptr;
    }
    const WMI::Mes &m = m_resultado.meses[i];
    const QString rotulo = FuncoesPublicas::TextoMes(m.primeiroDia);
    ChildWindow *w = WindowRegistry::create(janela, WindowRegistry::Policy::New);
    if (!w)
        return nullptr;
    if (coluna == 2 || coluna == 3) {
        w->setProperty("estaobra", QString());
        // Column 2 asks for the list with "C" and column 3 for the same window with "F".
        w->setProperty("CLF", QString::fromLatin1(coluna == 2 ? "C" : "F"));
        w->setProperty("data", rotulo);
        w->setProperty("proprias", proprias());
        // The documents list counts the costs negative.
        if (const auto &v = m.celulas[WMI::ColMaoObra].numero)
            w->setProperty("maodeobra", -*v);
        if (const auto &v = m.celulas[WMI::ColIndiretos].numero)
            w->setProperty("indiretos", -*v);
    } else if (coluna == 16 || coluna == 17) {
        // These two columns pass the last day of the month as a date, where the others pass the
        // month's label: 1 February 2023 plus one month less one day is 28 February 2023.
        w->setProperty("estadata", m.primeiroDia.addMonths(1).addDays(-1));
    } else {
        w->setProperty("data", rotulo);
        w->setProperty("proprias", proprias());
        w->setWindowTitle(rotulo);
    }
    WindowRegistry::show(w);
    return w;
}
