/*
 * Lists the suppliers in a grid and opens the editor on one of them or on a new one. The first
 * show has the table brought up to date, reads the rows into m_linhas and sizes the columns. Grid
 * row r shows m_linhas[r - 1], row 0 being the headings, so the two are always rebuilt together in
 * CarregaLista. After the editor closes, the list is read again and the supplier is found by its
 * ID, since its row may have moved.
 */
#include "suppliers/register/frmControleListaFornecPot.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "costcontrol/AvisosControlo.h"
#include "firm/DefinicoesPrograma.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "suppliers/JanelasFornecedores.h"
#include "platform/ui/KeyCodes.h"

#include <QCloseEvent>
#include <QDebug>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <exception>

namespace tw = ui::twips;

namespace {

constexpr int kPotListaFalha = 6306;
// The constructor reads the window size under this application and section and closeEvent writes
// it there, so both must use the same names.
const QString kPotApp = QStringLiteral("VidAdud");
const QString kPotSeccao = QStringLiteral("Settings");

} // namespace

frmControleListaFornecPot::frmControleListaFornecPot(QWidget *parent)
    : JanelaGrelha(QStringLiteral("frmControleListaFornecPot"), parent)
{
    setWindowTitle(Linguagens2::Traduz(7184));
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);
    Ok = CommandB::Novo(Linguagens2::Traduz(204), "Ok", this);
    Inserir = CommandB::Novo(Linguagens2::Traduz(7319), "Inserir", this, true);
    const QString nome = objectName();
    connect(Ok, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Ok_Click", [&] { Ok_Click(); }); });
    connect(Inserir, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Inserir_Click", [&] { Inserir_Click(); }); });
    DispoeGrelhaSobreBotoes({Inserir}, Ok);
    MSFG->setCols(NumeroColunas);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
    MSFG->setWordWrap(true);
    MSFG->setColAlignment(colNome, ui::FlexGrid::flexAlignLeftCenter);
    MSFG->setColAlignment(colLocalidade, ui::FlexGrid::flexAlignCenterCenter);
    MSFG->setColAlignment(colEmail, ui::FlexGrid::flexAlignCenterCenter);
    // In the order of Coluna, one heading for each of its columns, because the loop below uses the
    // column number as the index.
    const QString cabecalhos[] = {QStringLiteral("CODIGOCF"), Linguagens2::Traduz(591), Linguagens2::Traduz(8351),
                                  Linguagens2::Traduz(8352), Linguagens2::Traduz(8354), Linguagens2::Traduz(420),
                                  Linguagens2::Traduz(8353)};
    for (int c = 0; c < NumeroColunas; ++c)
        MSFG->setTextMatrix(0, c, cabecalhos[c]);
    // The sizes are kept in twips, as closeEvent writes them. With nothing saved, 10000 by 12000
    // gives about 667 by 800 pixels at 96 dpi.
    resize(QSize(tw::toPixelsX(int(settings::GetSettingNumber(kPotApp, kPotSeccao, QStringLiteral("ControleLFW"), 10000))),
                 tw::toPixelsY(int(settings::GetSettingNumber(kPotApp, kPotSeccao, QStringLiteral("ControleLFH"), 12000))))
               .expandedTo(minimumSizeHint()));
}

void frmControleListaFornecPot::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    if (m_carregada)
        return;
    // Set before the loading because Form_Resize returns at once while it is false; the call at
    // the end of this method is what first gives the columns their widths.
    m_carregada = true;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    PastaControlo = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDadosControlo"));
    PastaModelosFornecimentos = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaModelofornecimentos"));
    // The table is the supplier register's: its upkeep makes it where it is missing.
    AvisosControlo::ActualizaConjunto(PastaControlo, EsquemaControloCustos::Conjunto::RegistoFornecedores);
    MSFG->setRowHeight(0, 1000);
    Ok->setCaption(Linguagens2::Traduz(204));
    CarregaLista();
    Form_Resize();
}

// Rebuilds m_linhas and the grid from the database, which it opens read-only; the table must
// therefore exist already, which showEvent sees to. On failure both are left empty except for the
// headings, and the user is told the cause.
void frmControleListaFornecPot::CarregaLista()
{
    MSFG->unsetCursor();
    QString falha;
    {
        // Lives only to the end of this block. The failure text is kept in falha and shown after
        // it, when this object has been destroyed.
        const CargaGrelha carga(*MSFG);
        EsqueceRealce();
        MSFG->setRows(1);
        m_linhas.clear();
        try {
            db::Database base = db::Database::open(BaseControlo::CaminhoFicheiro(PastaControlo), db::Database::Mode::ReadOnly);
            m_linhas = FornecedoresPot::Lista(base);
        } catch (const std::exception &erro) {
            m_linhas.clear();
            qWarning() << "frmControleListaFornecPot: the potential suppliers could not be read:" << erro.what();
            falha = Linguagens2::CausaTraduzida(erro);
        }
        // Three suppliers make four rows, and row 3 shows m_linhas[2].
        MSFG->setRows(1 + int(m_linhas.size()));
        for (int r = 1; r < MSFG->Rows(); ++r) {
            const FornecedoresPot::Linha &l = m_linhas[std::size_t(r - 1)];
            MSFG->setTextMatrix(r, colCodigo, QString::number(l.id));
            MSFG->setTextMatrix(r, colNome, l.nome);
            MSFG->setTextMatrix(r, colLocalidade, l.localidade);
            MSFG->setTextMatrix(r, colEmail, l.email);
            MSFG->setTextMatrix(r, colObs, l.observacoes);
            MSFG->setTextMatrix(r, colEspecialidades, l.nomesEspecialidades);
            MSFG->setRowData(r, l.id);
        }
        FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    }
    MSFG->setVisible(true);
    if (!falha.isEmpty())
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kPotListaFalha).arg(falha), MsgBoxCentrada::Aviso);
}

void frmControleListaFornecPot::Actualizar()
{
    CarregaLista();
    MSFG->setRedraw(true);
    if (MSFG->isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
}

void frmControleListaFornecPot::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, colNome, colNome);
}

qint64 frmControleListaFornecPot::AbreEditor(qint64 id, const QString &titulo)
{
    return AbreFichaFornecedor(QStringLiteral("frmControleListaFornecDetalhePot"), id, titulo);
}

void frmControleListaFornecPot::Inserir_Click()
{
    // The ID is 0 when the user leaves without anything being written. No row matches it then, and
    // SeleccionaFornecedor falls back to the last one.
    const qint64 id = AbreEditor(0, QString());
    Actualizar();
    SeleccionaFornecedor(id, -1);
}

void frmControleListaFornecPot::MSFG_DblClick()
{
    const int r = MSFG->Row();
    // Row 0 is the heading and has no supplier behind it.
    if (r < 1 || r > int(m_linhas.size()))
        return;
    // A copy, not a reference: Actualizar rebuilds m_linhas before l.id is used for the last time.
    const FornecedoresPot::Linha l = m_linhas[std::size_t(r - 1)];
    // Taken before the reload, which empties the grid, so that the list can be scrolled back to
    // where the user had it.
    const int topo = MSFG->TopRow();
    // The selected row has its own colour while the editor is open and goes back to grey when it
    // closes.
    MSFG->setBackColorSel(RGB(128, 128, 0));
    MSFG->select(r, 0, r, NumeroColunas - 1);
    AbreEditor(l.id, l.nome);
    MSFG->setBackColorSel(RGB(128, 128, 128));
    Actualizar();
    SeleccionaFornecedor(l.id, topo);
}

// With topo at 1 or more the earlier scroll position is restored, limited to the last row: topo 40
// in a grid of 30 rows becomes 29. With -1 the chosen row itself goes to the top. A grid with only
// its headings is left alone.
void frmControleListaFornecPot::SeleccionaFornecedor(qint64 id, int topo)
{
    if (MSFG->Rows() <= 1)
        return;
    int linha = MSFG->Rows() - 1;
    for (int r = 1; r < MSFG->Rows(); ++r)
        if (m_linhas[std::size_t(r - 1)].id == id) {
            linha = r;
            break;
        }
    MSFG->setTopRow(topo >= 1 ? std::min(topo, MSFG->Rows() - 1) : linha);
    MSFG->select(linha, 0, linha, NumeroColunas - 1);
    DesenhaMoldura();
}

void frmControleListaFornecPot::Ok_Click()
{
    close();
}

void frmControleListaFornecPot::MSFG_KeyDown(int &KeyCode, int Shift)
{
    if (KeyCode == ui::vbKeyEscape) {
        // Zeroing the code marks the key as used, and the base class does not see it.
        KeyCode = 0;
        Ok_Click();
        return;
    }
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

// Deliberately empty: it replaces the base class's handling, so typing a character in this grid
// does nothing.
void frmControleListaFornecPot::MSFG_KeyPress(int &KeyAscii)
{
    Q_UNUSED(KeyAscii);
}

bool frmControleListaFornecPot::event(QEvent *evento)
{
    // Puts the focus back in the grid, on the name column, when the window becomes active, but not
    // before the first load. The event still goes on to the base class.
    if (evento->type() == QEvent::WindowActivate && m_carregada) {
        MSFG->setCol(colNome);
        MSFG->setFocus(Qt::ActiveWindowFocusReason);
    }
    return JanelaGrelha::event(evento);
}

void frmControleListaFornecPot::closeEvent(QCloseEvent *evento)
{
    // The base class goes first because it may refuse the closing, and the size is saved only when
    // the event stays accepted. It is saved once per window, and not at all for one that was never
    // shown.
    JanelaGrelha::closeEvent(evento);
    if (!evento->isAccepted() || m_tamanhoGuardado || !m_carregada)
        return;
    m_tamanhoGuardado = true;
    // The registered suppliers' list opens at the size this one was left at.
    settings::SaveSetting(kPotApp, kPotSeccao, QStringLiteral("ControleLFH"), QString::number(tw::height(*this)));
    settings::SaveSetting(kPotApp, kPotSeccao, QStringLiteral("ControleLFW"), QString::number(tw::width(*this)));
}

void frmControleListaFornecPot::Form_Resize()
{
    if (!m_carregada)
        return;
    // The same 320 twips are left free as in the editor's grid, and the result is never negative.
    const double w = std::max(tw::width(*MSFG) - 320, 0);
    // The specialties, by name, take a share of their own.
    const double partes[NumeroColunas] = {0, 0.30, 0.12, 0.20, 0, 0.15, 0.23};
    // The shares add up to 1: a width of 10000 gives 3000, 1200, 2000, 1500 and 2300. A share of 0
    // hides the column, as for the code and colNif. The minimum width of a column wins over its
    // share, so in a narrow window the columns together can be wider than the grid.
    for (int c = 0; c < NumeroColunas; ++c)
        MSFG->setColWidth(c, partes[c] == 0 ? 0 : std::max(int(std::lround(partes[c] * w)), FuncoesPublicas::LarguraMinimaColuna(*MSFG, c)));
    JanelaGrelha::Form_Resize();
}
