/*
 * Shows the monthly indicators calculated by IndicadoresPS02 under the year's goals, and opens the
 * window behind a month's figure. The first show runs Form_Load, which sets up the checkbox and
 * the goals button and then fills the grid through CarregaFlexGrid; refreshing, ticking the
 * checkbox and closing the goals editor come back to that same load. The calculated table is kept,
 * so that a double-clicked row can be turned back into its year and month. Whether only the
 * current year counts is held in the shared flag ApenasAnoActual, not in the window. The window's
 * size comes from the settings and is saved when it closes.
 */
#include "suppliers/register/frmControleFornecClassif.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "common/grid/TonsGrelha.h"
#include "costcontrol/data/AvaliacaoFornecedor.h"
#include "costcontrol/data/BaseControlo.h"
#include "firm/DefinicoesPrograma.h"
#include "firm/Direitos.h"
#include "firm/Metas.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/KeyCodes.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace tw = ui::twips;
using namespace IndicadoresPS02;

namespace {

// This text takes one argument, the path of the file that could not be read.
constexpr int kClassifIlegivel = 6284;
constexpr int kClassifSemDireito = 6285;
constexpr int kClassifMetas = 6286;
// Selection colour while the window behind a figure is open; the one below it stays once that
// window has closed.
constexpr int kClassifSelDetalhe = RGB(128, 128, 0);
constexpr int kClassifSelDepois = RGB(128, 128, 128);

const QString kClassifApp = QStringLiteral("VidAdud");
const QString kClassifSeccao = QStringLiteral("Settings");
// Serves both to ask whether the goals editor is registered and to create it.
const QString kClassifEditorMetas = QStringLiteral("frmControleMetas");

} // namespace

frmControleFornecClassif::frmControleFornecClassif(QWidget *parent)
    : JanelaGrelha(QStringLiteral("frmControleFornecClassif"), parent)
{
    setWindowTitle(Linguagens2::Traduz(347));
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);

    Check1 = new QCheckBox(Linguagens2::Traduz(8308), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    UserControl11 = CommandB::Novo(Linguagens2::Traduz(7268), "UserControl11", this, true);
    cmdMetas = CommandB::Novo(Linguagens2::Traduz(kClassifMetas), "cmdMetas", this);
    Ok = CommandB::Novo(Linguagens2::Traduz(204), "Ok", this);
    soma = new QLabel(this);
    soma->setObjectName(QStringLiteral("soma"));
    // Stays hidden until a selection yields a caption; see MSFG_SelChange.
    soma->hide();
    const QString nome = objectName();
    // Connected to clicked and not toggled: Form_Load sets the box from code, which emits toggled
    // but not clicked, so it does not start a load of its own.
    connect(Check1, &QCheckBox::clicked, this, [this, nome] { GuardaEvento(nome, "Check1_Click", [&] { Check1_Click(); }); });
    connect(UserControl11, &CommandB::Click, this,
            [this, nome](int) { GuardaEvento(nome, "UserControl11_Click", [&] { UserControl11_Click(); }); });
    connect(cmdMetas, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "cmdMetas_Click", [&] { cmdMetas_Click(); }); });
    connect(Ok, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Ok_Click", [&] { Ok_Click(); }); });
    DispoeGrelhaSobreBotoes({Check1, UserControl11, cmdMetas, soma}, Ok);
    DefineBotoesDialogo(Ok, nullptr);

    MSFG->setCols(NumeroColunas);
    MSFG->setRows(PrimeiraLinhaMes + 1);
    // The header and the goal rows are fixed, so they stay in view while the months scroll beneath
    // them.
    MSFG->setFixedRows(PrimeiraLinhaMes);
    MSFG->setFixedCols(1);
    MSFG->setWordWrap(true);
    for (int c = ColData; c <= ColTotalAno; ++c)
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    const QStringList cabecalhos = Cabecalhos();
    for (int c = 0; c < NumeroColunas; ++c)
        MSFG->setTextMatrix(0, c, cabecalhos[c]);
    // Stands until the first load, when EscreveMetas clears the goal rows and writes them anew.
    // With apenascabecalhos no load comes and this text remains.
    MSFG->setTextMatrix(1, ColData, Linguagens2::Traduz(8197));

    // Sizes are kept in twips, as closeEvent saves them: 10000 wide and 12000 high when nothing is
    // stored, raised to the layout's minimum if smaller.
    resize(QSize(tw::toPixelsX(int(settings::GetSettingNumber(kClassifApp, kClassifSeccao, QStringLiteral("ControleLFCW"), 10000))),
                 tw::toPixelsY(int(settings::GetSettingNumber(kClassifApp, kClassifSeccao, QStringLiteral("ControleLFCH"), 12000))))
               .expandedTo(minimumSizeHint()));
}

void frmControleFornecClassif::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    if (m_carregada)
        return;
    // Set before Form_Load, whose last step, Form_Resize, does nothing while it is false.
    m_carregada = true;
    Form_Load();
}

void frmControleFornecClassif::Form_Load()
{
    // Holds Form_Resize off during the load, so the columns are measured once, with their texts in
    // place.
    m_emCarregamento = true;
    // Setting the box from the shared flag changes neither.
    Check1->setChecked(ApenasAnoActual);
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    Ok->setCaption(Linguagens2::Traduz(204));
    ActualizaMetas();
    // Read here, so apenascabecalhos must be set before the window is first shown.
    if (!apenascabecalhos) {
        PastaControlo = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDadosControlo"));
        CarregaFlexGrid();
    }
    m_emCarregamento = false;
    // Has to follow the clearing of the flag above, or it would return without sizing anything.
    Form_Resize();
}

void frmControleFornecClassif::ActualizaMetas()
{
    const bool disponivel = MetasDisponiveis();
    cmdMetas->setEnabled(disponivel);
    // The tooltip explains only an editor that is not registered. A user without the right finds
    // the button disabled and no tooltip.
    cmdMetas->setToolTip(WindowRegistry::isRegistered(kClassifEditorMetas) ? QString()
                                                                           : Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
}

// Needs both the registered editor and the user's right to "Metas"; the right is not asked for
// when the editor is missing.
bool frmControleFornecClassif::MetasDisponiveis()
{
    return WindowRegistry::isRegistered(kClassifEditorMetas) && Direitos::TemAutorizacao(QStringLiteral("Metas"));
}

void frmControleFornecClassif::CarregaFlexGrid()
{
    MSFG->unsetCursor();
    QStringList ilegiveis;
    {
        const CargaGrelha carga(*MSFG);
        EsqueceRealce();
        // Every load starts from empty month rows: no text, colour or bold of the last one stays.
        MSFG->setRows(PrimeiraLinhaMes);
        // Kept as a member because AbreDetalhe later looks up the year and month of a grid row in
        // it.
        m_quadro = Calcula(AvaliacoesFornecedores::CaminhoFicheiro(PastaControlo), BaseControlo::CaminhoFicheiro(PastaControlo),
                           ApenasAnoActual, Relogio::Hoje());
        const Metas::GoalStore metas = Metas::GoalStore::CarregaSeHouver(PastaControlo);
        // The goal rows lie above PrimeiraLinhaMes, so they can be written before the month rows
        // exist and survive the change of row count that follows.
        EscreveMetas(metas);
        MSFG->setRows(PrimeiraLinhaMes + int(m_quadro.linhas.size()));
        for (std::size_t k = 0; k < m_quadro.linhas.size(); ++k) {
            const LinhaMes &l = m_quadro.linhas[k];
            const int r = PrimeiraLinhaMes + int(k);
            // Grid columns and the calculated cells share their index. Column 0 is skipped, as the
            // text starts at ColData.
            for (int c = ColData; c < NumeroColunas; ++c)
                MSFG->setTextMatrix(r, c, l.celulas[std::size_t(c)].texto);
            if (l.negrito)
                MSFG->model().changeStyles(r, ColData, r, NumeroColunas - 1, [](ui::FlexCellStyle &s) { s.bold = 1; });
        }
        // Comes after the texts, because the tones are worked out from the filled grid together
        // with the goals.
        TonsGrelha::Pinta(*MSFG, Metas::TonsMetas(TonsGrelha::DaGrelha(*MSFG), AreaMetas, metas));
        FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
        // Copied out so that the messages appear after the guard carga has ended. Each box runs an
        // event loop, in which a reload could replace m_quadro while the list is being walked.
        ilegiveis = m_quadro.ilegiveis;
    }
    MSFG->setVisible(true);
    for (const QString &ficheiro : ilegiveis)
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kClassifIlegivel).arg(QDir::toNativeSeparators(ficheiro)), MsgBoxCentrada::Aviso);
}

// Clears the goal rows first, so that a goal removed since the last load leaves no text behind.
// The goals written are those of the current year, also when the months shown reach further back.
void frmControleFornecClassif::EscreveMetas(const Metas::GoalStore &metas)
{
    for (int r = 1; r < PrimeiraLinhaMes; ++r)
        for (int c = ColData; c < NumeroColunas; ++c)
            MSFG->setTextMatrix(r, c, QString());
    TonsGrelha::EscreveLinhas(*MSFG, Metas::LinhasMetas(AreaMetas, metas, Relogio::Hoje().year(), MSFG->Cols()));
}

void frmControleFornecClassif::Actualizar()
{
    // Asks for the right again, as it may have been given or taken away since the window opened.
    ActualizaMetas();
    if (!apenascabecalhos)
        CarregaFlexGrid();
    MSFG->setRedraw(true);
    DesenhaMoldura();
}

void frmControleFornecClassif::Procurar()
{
    // The month's label and the count beside it.
    FuncoesPublicas::ProcurarTexto(*MSFG, ColData, ColClassificacoesAno);
}

void frmControleFornecClassif::Check1_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Must come before Actualizar: the load reads the shared flag, not the box.
    ApenasAnoActual = Check1->isChecked();
    Actualizar();
    QApplication::restoreOverrideCursor();
}

void frmControleFornecClassif::UserControl11_Click()
{
    const QString registo = QStringLiteral("frmControleListaFornec");
    if (!WindowRegistry::isRegistered(registo)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
        return;
    }
    // Shown without runModal, so this window stays usable beside the supplier list and nothing is
    // reloaded when that list closes.
    if (ChildWindow *janela = WindowRegistry::create(registo, WindowRegistry::Policy::New))
        WindowRegistry::show(janela);
}

void frmControleFornecClassif::cmdMetas_Click()
{
    // The right may have gone, or the editor never come, since the button was enabled.
    if (!WindowRegistry::isRegistered(kClassifEditorMetas)) {
        // Brings the button in line with the refusal the user is about to read.
        ActualizaMetas();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
        return;
    }
    if (!Direitos::TemAutorizacao(QStringLiteral("Metas"))) {
        ActualizaMetas();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kClassifSemDireito), MsgBoxCentrada::Aviso);
        return;
    }
    {
        // The QPointer turns null if the editor deletes itself on closing, which makes the delete
        // below harmless.
        QPointer<ChildWindow> editor(WindowRegistry::create(kClassifEditorMetas, WindowRegistry::Policy::New));
        if (!editor)
            return;
        editor->setWindowTitle(Linguagens2::Traduz(7163));
        ui::dialogHost().runModal(*editor);
        delete editor.data();
    }
    // Reloads whether or not a goal was changed, since both the goal rows and the colours of the
    // months depend on the goals.
    Actualizar();
}

void frmControleFornecClassif::Ok_Click()
{
    close();
}

void frmControleFornecClassif::closeEvent(QCloseEvent *evento)
{
    // The base class decides first, because it may refuse the close; a refused close saves
    // nothing.
    JanelaGrelha::closeEvent(evento);
    if (!evento->isAccepted() || m_tamanhoGuardado)
        return;
    // A second accepted close of the same window does not write the size again.
    m_tamanhoGuardado = true;
    settings::SaveSetting(kClassifApp, kClassifSeccao, QStringLiteral("ControleLFCH"), QString::number(tw::height(*this)));
    settings::SaveSetting(kClassifApp, kClassifSeccao, QStringLiteral("ControleLFCW"), QString::number(tw::width(*this)));
}

bool frmControleFornecClassif::event(QEvent *evento)
{
    if (evento->type() == QEvent::WindowActivate && m_carregada) {
        // Puts the current cell on the month's label, but only once the grid has been loaded.
        MSFG->setCol(ColData);
        MSFG->setFocus(Qt::ActiveWindowFocusReason);
    }
    return JanelaGrelha::event(evento);
}

void frmControleFornecClassif::MSFG_KeyDown(int &KeyCode, int Shift)
{
    if (KeyCode == ui::vbKeyEscape) {
        // Zeroed to mark the key as used; the base handler is not called for it.
        KeyCode = 0;
        Ok_Click();
        return;
    }
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

void frmControleFornecClassif::MSFG_KeyPress(int &KeyAscii)
{
    // The base handler is not called, so typing has no effect in the grid.
    Q_UNUSED(KeyAscii);
}

void frmControleFornecClassif::MSFG_SelChange()
{
    JanelaGrelha::MSFG_SelChange();
    // No value means that the selection has no sum to show; the label is then emptied and hidden.
    const std::optional<QString> legenda = FuncoesPublicas::LegendaSomaSeleccao(*MSFG);
    soma->setText(legenda.value_or(QString()));
    soma->setVisible(legenda.has_value());
}

void frmControleFornecClassif::MSFG_DblClick()
{
    const int r = MSFG->Row();
    // The header and goal rows have no month behind them.
    if (r < PrimeiraLinhaMes || r >= MSFG->Rows())
        return;
    // Read before select(), which spans the whole row from column 0 and may move the current
    // column away from the figure that was clicked.
    const int c = MSFG->Col();
    MSFG->setBackColorSel(kClassifSelDetalhe);
    MSFG->select(r, 0, r, NumeroColunas - 1);
    MSFG->setRedraw(false);
    // The purchases count drills into the same orders as the amounts beside it.
    if (c == 6)
        AbreDetalhe(QStringLiteral("frmControleFornecClassif6"), r, 0);
    else if (c == 8)
        AbreDetalhe(QStringLiteral("frmControleFornecClassif8"), r, 8);
    else if (c >= ColComprasMes && c <= ColVgnAnoPct)
        AbreDetalhe(QStringLiteral("frmControlefornecVGN"), r, 0);
    else if (c == ColDesclassificadosMes || c == ColDesclassificadosAno)
        AbreDetalhe(QStringLiteral("frmControleFornecDesc"), r, 0);
    MSFG->setBackColorSel(kClassifSelDepois);
    MSFG->setRedraw(true);
}

void frmControleFornecClassif::AbreDetalhe(const QString &forma, int linha, int tipo)
{
    // The difference turns unsigned: the row just above the first month gives -1, which becomes
    // the largest size_t, so the single test below rejects rows on either side of the months.
    const std::size_t k = std::size_t(linha - PrimeiraLinhaMes);
    if (k >= m_quadro.linhas.size())
        return;
    if (!WindowRegistry::isRegistered(forma)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
        return;
    }
    // A reference into m_quadro, so it is used only before runModal: a reload while the list is
    // open would replace the rows. The label is copied for the same span.
    const LinhaMes &l = m_quadro.linhas[k];
    const QString rotulo = l.celulas[ColData].texto;
    QPointer<ChildWindow> janela(WindowRegistry::create(forma, WindowRegistry::Policy::New));
    if (!janela)
        return;
    // The list reads its month as it loads, so it is set before anything shows it.
    janela->setProperty("ano", l.ano);
    janela->setProperty("mes", l.mes);
    // A tipo of 0 stands for a window without that choice, and the property is left alone.
    if (tipo != 0)
        janela->setProperty("Tipo", tipo);
    // Comes after Tipo, because setting that property rewrites the title and would drop the
    // month's label.
    janela->setWindowTitle(janela->windowTitle() + QStringLiteral(": ") + rotulo);
    ui::dialogHost().runModal(*janela);
    delete janela.data();
}

void frmControleFornecClassif::Form_Resize()
{
    if (m_emCarregamento || !m_carregada)
        return;
    // Restores the state it found instead of switching redraw on, as MSFG_DblClick keeps it off
    // while a detail is open.
    const bool redraw = MSFG->Redraw();
    MSFG->setRedraw(false);
    const double w = std::max(tw::width(*MSFG) - 320, 0);
    // A column is never narrower than the longest word of its header, nor the goals' title:
    // a narrow window scrolls rather than cutting them.
    for (int c = 0; c < NumeroColunas; ++c) {
        // Of 10000 usable twips, a negotiation gain percentage gets 400 and another column 710,
        // unless its minimum is larger.
        const double parte = c == 0 ? 0 : (c == ColVgnMesPct || c == ColVgnAnoPct) ? 0.04 : 0.071;
        MSFG->setColWidth(c, parte == 0 ? 0
                                        : std::max(int(std::lround(parte * w)),
                                                   FuncoesPublicas::LarguraMinimaColuna(*MSFG, c, QStringLiteral("METAS 00000"))));
    }
    // Must follow the loop above, which has just given these columns a width. They keep their
    // texts and are only hidden.
    for (int c : {5, 6, 7, 8, int(ColAno), int(ColMes)})
        MSFG->setColWidth(c, 0);
    MSFG->setRowHeight(0, 1250);
    // Height 0 hides these rows, which leaves row 1 as the goal row in view above them.
    for (int r : {2, 3, 4})
        MSFG->setRowHeight(r, 0);
    MSFG->model().changeStyles(1, ColData, 1, NumeroColunas - 1, [](ui::FlexCellStyle &s) {
        s.foreColor = RGB(0, 0, 255);
        s.bold = 1;
    });
    MSFG->setRedraw(redraw);
    JanelaGrelha::Form_Resize();
}
