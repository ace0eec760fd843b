/*
 * Gives the monthly indicator windows their common frame: layout, month loading, in-place editing
 * over one or more rows, the sum of a selection and the remembered size. A derived window creates
 * its own widgets, calls DispoeJanela at the end of its constructor and later CarregaMes, which
 * calls back its CarregaFlexGrid. When the edit box loses focus, the rows it covers are handed to
 * the derived GravaLinhas in one call and Actualizar then reloads the grid. The table of
 * operations, looked up by window name, decides whether there is a sum label and when the size is
 * stored.
 */
#include "indicators/quality/JanelaIndicadores.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/MesTexto.h"
#include "common/MsgBoxCentrada.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "platform/db/DbError.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>

#include <algorithm>
#include <cmath>

namespace tw = ui::twips;

namespace {

constexpr int kIndicadoresBloqueado = 506;
constexpr int kIndicadoresSoma = 353;

const QString indicadoresApp = QStringLiteral("VidAdud");
const QString indicadoresSeccao = QStringLiteral("Settings");

struct OperacoesJanela
{
    const char *janela;
    JanelaIndicadores::Operacoes operacoes;
};

// Which window has which of the shared operations.
// clang-format off
constexpr OperacoesJanela indicadoresOperacoes[] = {
    //  window                        procurar copiar soma   size on every close
    {"frmControleOutros",           {true,    false,  true,  false}},
    {"frmControleRH",               {true,    false,  true,  true}},
    {"frmControleMarketing",        {true,    false,  true,  false}},
    {"frmControleCustosIndiretos",  {true,    false,  false, false}},
    {"frmControleEQlista",          {true,    false,  false, true}},
    {"frmControleObrasAdj",         {true,    false,  false, false}},
    {"frmControleObrasAutos",       {true,    true,   true,  false}},
    {"frmControlePagMensal",        {true,    true,   false, false}},
    {"frmControleMetas",            {false,   false,  false, true}},
    {"frmControleEmpresa",          {false,   true,   false, true}},
};
// clang-format on

} // namespace

// The name must match the table exactly; a window that is not listed gets a default Operacoes.
JanelaIndicadores::Operacoes JanelaIndicadores::OperacoesDe(const QString &formName)
{
    for (const OperacoesJanela &o : indicadoresOperacoes)
        if (formName == QLatin1String(o.janela))
            return o.operacoes;
    return {};
}

JanelaIndicadores::JanelaIndicadores(const QString &formName, int colunas, const Tamanho &tamanho, QWidget *parent)
    : JanelaGrelha(formName, parent)
    , m_tamanho(tamanho)
    , m_operacoes(OperacoesDe(formName))
{
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);
    MSFG->setCols(colunas);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    // Column 0 is fixed and holds the row key that ChaveLinha returns by default.
    MSFG->setFixedCols(1);
    Ok = CommandB::Novo(Linguagens2::Traduz(204), "Ok", this);
    connect(Ok, &CommandB::Click, this, [this](int) { GuardaEvento(objectName(), "Ok_Click", [&] { Ok_Click(); }); });
    // Opened as a dialog, "Sair" both ends and escapes it: every edit was stored as it was made.
    DefineBotoesDialogo(Ok, Ok);
    // The label exists only for windows with the sum operation, so soma stays null in the others
    // and has to be tested before use.
    if (m_operacoes.soma) {
        soma = new QLabel(this);
        soma->setObjectName(QStringLiteral("soma"));
        soma->hide();
    }
    // The size is stored in twips under keys of the window's own, with the window's defaults for a
    // first opening. At 96 dpi a pixel is 15 twips, so a height of 3000 gives 200 pixels. Negative
    // stored sizes are cut to 0 below.
    const int altura = int(settings::GetSettingNumber(indicadoresApp, indicadoresSeccao, QString::fromLatin1(tamanho.chaveAltura), tamanho.altura));
    const int largura = int(settings::GetSettingNumber(indicadoresApp, indicadoresSeccao, QString::fromLatin1(tamanho.chaveLargura), tamanho.largura));
    resize(QSize(tw::toPixelsX(std::max(largura, 0)), tw::toPixelsY(std::max(altura, 0))));
}

void JanelaIndicadores::DispoeJanela(std::initializer_list<QWidget *> esquerda)
{
    // The sum label goes after the window's own widgets, and the stretch keeps Ok at the far
    // right.
    std::vector<QWidget *> lista(esquerda);
    if (soma)
        lista.push_back(soma);
    auto *botoes = new QHBoxLayout;
    for (QWidget *w : lista)
        botoes->addWidget(w);
    botoes->addStretch();
    botoes->addWidget(Ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MSFG, 1);
    layout->addLayout(botoes);
    MSFG->setMinimumSize(480, 160);
    AjustaBotoes();
}

void JanelaIndicadores::AjustaBotoes()
{
    // A caption longer than a button's usual width keeps its whole text, in the font it has now;
    // a short window grows rather than flatten its buttons.
    for (CommandB *botao : findChildren<CommandB *>()) {
        botao->setMinimumWidth(botao->fontMetrics().horizontalAdvance(botao->Caption()) + 24);
        botao->setMinimumHeight(std::max(botao->sizeHint().height(), botao->fontMetrics().height() + 8));
    }
    // Takes the larger of the present and the minimum size in each direction, so it can enlarge
    // the window but never shrink it.
    resize(size().expandedTo(minimumSizeHint()));
}

bool JanelaIndicadores::CarregaMes(const QString &rotulo, std::optional<QDate> &mes)
{
    // The style can change the font, so it comes before the buttons are measured again.
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    AjustaBotoes();
    // mes is the derived window's own field, passed by reference, and its CarregaFlexGrid reads
    // it; it must therefore be set before that call. A label that names no month leaves it empty,
    // with the title and the grid as they were.
    mes = FuncoesPublicas::LeMes(rotulo);
    if (!mes)
        return false;
    setWindowTitle(rotulo);
    Ok->setCaption(Linguagens2::Traduz(204));
    CarregaFlexGrid();
    return true;
}

void JanelaIndicadores::Actualizar()
{
    // A reload can move records to other rows, so the current one is remembered by its key. On the
    // heading row there is no key and only the position counts.
    const QString chave = MSFG->Row() >= MSFG->FixedRows() ? ChaveLinha(MSFG->Row()) : QString();
    const int linha = MSFG->Row(), coluna = MSFG->Col();
    CarregaFlexGrid();
    // The fallback when the key is empty or gone: the same row number, or the last row if the list
    // became shorter. From row 8, a grid reloaded with five rows goes to row 4.
    int destino = std::min(linha, MSFG->Rows() - 1);
    if (!chave.isEmpty())
        for (int r = MSFG->FixedRows(); r < MSFG->Rows(); ++r)
            if (ChaveLinha(r) == chave) {
                destino = r;
                break;
            }
    if (destino >= 0 && coluna < MSFG->Cols())
        MSFG->select(destino, coluna, destino, coluna);
    MSFG->setRedraw(true);
    if (isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
    DesenhaMoldura();
}

void JanelaIndicadores::Ok_Click()
{
    // Windows that store their size on every close do it in closeEvent; the others store it only
    // here, so leaving by another way keeps the size stored before.
    if (!m_operacoes.tamanhoAoDescarregar)
        GravaTamanho();
    // Inside an MDI area the frame is what has to close; it closes this widget in turn, so
    // closeEvent runs on both paths.
    if (auto *moldura = qobject_cast<QMdiSubWindow *>(parentWidget()))
        moldura->close();
    else
        close();
}

void JanelaIndicadores::form_activate()
{
    // Moves the current cell off the fixed column, if there is another column to go to.
    if (MSFG->Cols() > 1)
        MSFG->setCol(1);
    MSFG->setFocus(Qt::ActiveWindowFocusReason);
}

void JanelaIndicadores::changeEvent(QEvent *evento)
{
    JanelaGrelha::changeEvent(evento);
    // The event comes on losing activation as well as on gaining it; without the second test the
    // grid would ask for the focus while the window is being left.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow())
        form_activate();
}

void JanelaIndicadores::closeEvent(QCloseEvent *evento)
{
    JanelaGrelha::closeEvent(evento);
    // The base class may refuse the close, and then the window stays open and no size is stored.
    if (evento->isAccepted() && m_operacoes.tamanhoAoDescarregar)
        GravaTamanho();
}

void JanelaIndicadores::GravaTamanho()
{
    settings::SaveSetting(indicadoresApp, indicadoresSeccao, QString::fromLatin1(m_tamanho.chaveAltura),
                          QString::number(tw::fromPixelsY(height())));
    settings::SaveSetting(indicadoresApp, indicadoresSeccao, QString::fromLatin1(m_tamanho.chaveLargura),
                          QString::number(tw::fromPixelsX(width())));
}

std::optional<QString> JanelaIndicadores::TextoSoma(const ui::FlexGrid &grelha)
{
    // A sum is offered only for two or more rows of a single column; otherwise the empty result
    // makes the caller hide the label.
    if (grelha.Col() != grelha.ColSel() || grelha.Row() == grelha.RowSel())
        return std::nullopt;
    double total = 0;
    // A selection can be dragged upwards, leaving RowSel above Row, so the ends are put in order
    // first. Cells that hold no number are skipped: 100, a word and 50 add up to 150.
    for (int r = std::min(grelha.Row(), grelha.RowSel()); r <= std::max(grelha.Row(), grelha.RowSel()); ++r)
        if (const std::optional<double> v = FuncoesPublicas::LeNumero(grelha.textAt(r, grelha.Col())))
            total += *v;
    return Linguagens2::Traduz(kIndicadoresSoma) + QStringLiteral("= ") + FuncoesPublicas::FormataNumero(total, 2);
}

void JanelaIndicadores::MSFG_SelChange()
{
    JanelaGrelha::MSFG_SelChange();
    if (!soma)
        return;
    const std::optional<QString> texto = TextoSoma(*MSFG);
    soma->setText(texto.value_or(QString()));
    soma->setVisible(texto.has_value());
}

void JanelaIndicadores::MSFG_KeyDown(int &KeyCode, int Shift)
{
    // Escape leaves the window as Ok does and is not passed on to the base class.
    if (KeyCode == ui::vbKeyEscape) {
        Ok_Click();
        return;
    }
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

QString JanelaIndicadores::ChaveLinha(int linha) const
{
    return MSFG->TextMatrix(linha, 0);
}

bool JanelaIndicadores::GravaCelula(int linha, int coluna, const QString &texto)
{
    // A single cell is a fill of one row, so derived windows need to write only GravaLinhas.
    return GravaLinhas({linha}, coluna, texto);
}

void JanelaIndicadores::TXT_LostFocus()
{
    // The box still has the focus, so the edit is not over and nothing may be stored yet.
    if (TXT->hasFocus())
        return;
    TXT->hide();
    // Esc writes nothing: the cell still shows what it showed.
    if (!EdicaoCancelada) {
        std::vector<int> linhas;
        const int passo = LinhaSeleccao >= LinhaEdicao ? 1 : -1;
        // Walks from the edited row to the other end of the selection, in either direction: edited
        // row 5 with selection end 3 gives 5, 4, 3. Unless GravaSeleccao() holds, it stops after
        // the edited row. Heading rows and rows past the end are left out.
        for (int r = LinhaEdicao;; r += passo) {
            if (r >= MSFG->FixedRows() && r < MSFG->Rows())
                linhas.push_back(r);
            if (r == LinhaSeleccao || !GravaSeleccao())
                break;
        }
        if (!linhas.empty()) {
            // The result is not looked at, because the reload below is needed both ways: to show
            // what was saved, or to bring back the stored text after a refusal.
            GravaLinhas(linhas, ColunaEdicao, TXT->text());
            // One reload, the edited row's record current again.
            MSFG->select(LinhaEdicao, ColunaEdicao, LinhaEdicao, ColunaEdicao);
            Actualizar();
        }
    }
    if (MSFG->isVisible() && MSFG->isEnabled())
        MSFG->setFocus(Qt::OtherFocusReason);
    DesenhaMoldura();
}

void JanelaIndicadores::AvisaFalhaEscrita(const std::exception &erro)
{
    // The pointer form of the cast gives null for other exceptions instead of throwing, so they
    // fall through to the general message. Only a read-only store has a message of its own.
    const auto *falha = dynamic_cast<const db::DbError *>(&erro);
    if (falha && falha->code() == db::ErrorCode::ReadOnly)
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kIndicadoresBloqueado), MsgBoxCentrada::Ok);
    else
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
}

void JanelaIndicadores::ProcuraTexto()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, 2, 0);
}

void JanelaIndicadores::CopiaBloco()
{
    // The former redraw state is put back instead of simply switching drawing on, so a caller that
    // had it off keeps it off.
    const bool redesenho = MSFG->Redraw();
    MSFG->setRedraw(false);
    CopiaSeleccao();
    MSFG->setRedraw(redesenho);
}

void JanelaIndicadores::Form_Resize()
{
    const int w = tw::width(*MSFG) - 320;
    // A shown column is never so narrow that a word of its heading is cut; a narrow window scrolls.
    for (int c = 0; c < MSFG->Cols() && c < int(Larguras.size()); ++c) {
        // Each share is taken of w, in twips: with w at 10000, a share of 0.7 gives 7000. A share
        // of 0 gives width 0 and hides the column, and the minimum width is applied only to
        // columns that are shown.
        const int parte = int(std::lround(Larguras[std::size_t(c)] * w));
        MSFG->setColWidth(c, parte > 0 ? std::max(parte, FuncoesPublicas::LarguraMinimaColuna(*MSFG, c)) : 0);
    }
    // An AlturaCabecalho of 0 leaves the heading row at the height it has.
    if (AlturaCabecalho > 0)
        MSFG->setRowHeight(0, AlturaCabecalho);
    JanelaGrelha::Form_Resize();
}
