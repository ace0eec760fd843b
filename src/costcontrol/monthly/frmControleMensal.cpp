/*
 * Computes a site's monthly results and lays them out one month to a row, with stored inputs
 * replacing some computed cells. The first show loads once; after it, a new site, the deferral
 * prompts or a click on a heading other than the date rebuild the grid through the same path.
 * m_resultado holds the figures behind the rows, and each row carries its one-based place in it,
 * so a month can be opened in whatever order the rows stand. The month's document list gets the
 * mode fixed at the load and the windows of days the row was computed from.
 */
#include "costcontrol/monthly/frmControleMensal.h"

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
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "costcontrol/AvisosControlo.h"
#include "costcontrol/data/EntradasMensais.h"
#include "costcontrol/data/LancamentosLedgora.h"
#include "platform/db/Database.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/xbase/XbaseError.h"
#include "platform/ui/KeyCodes.h"

#include <QFontMetrics>
#include <QLabel>
#include <QShowEvent>

#include <algorithm>
#include <exception>

namespace tw = ui::twips;

namespace {

constexpr int kMensalSemObra = 6200;

// Each heading's entry in the text table; 0 for the hidden key column, headed by its field's name.
constexpr int mensalTextos[frmControleMensal::NumColunas] = {0, 3020, 7276, 7277, 7278, 7279, 7280, 7281, 7282, 7283, 7284, 7285,
                                                               7286, 7287, 7288, 7289, 7290, 7291, 7292, 7293, 7294, 7295, 7296, 7297, 7298};

// Width of each column as a share of the grid's usable width.
constexpr double mensalLarguras[frmControleMensal::NumColunas] = {0,    0.11, 0.09, 0.09, 0.09, 0.09, 0.09, 0, 0, 0, 0, 0, 0,
                                                                   0,    0,    0,    0.081, 0.04, 0.04, 0, 0.1, 0.1, 0, 0, 0.1};

const QString mensalApp = QStringLiteral("VidAdud");
const QString mensalSeccao = QStringLiteral("Settings");

} // namespace

frmControleMensal::frmControleMensal(QWidget *parent)
    : ListaObra(QStringLiteral("frmControleMensal"), NumColunas, parent)
{
    setWindowTitle(Linguagens2::Traduz(7299));
    Ok = CommandB::Novo(Linguagens2::Traduz(204), "Ok", this);
    AlterarDiferimento = CommandB::Novo(Linguagens2::Traduz(7301), "AlterarDiferimento", this);
    Saldos = CommandB::Novo(Linguagens2::Traduz(7302), "Saldos", this);
    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    const QString nome = objectName();
    connect(Ok, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Ok_Click", [&] { Ok_Click(); }); });
    connect(AlterarDiferimento, &CommandB::Click, this,
            [this, nome](int) { GuardaEvento(nome, "AlterarDiferimento_Click", [&] { AlterarDiferimento_Click(); }); });
    DispoeGrelhaSobreBotoes({AlterarDiferimento, Saldos, Label5}, Ok);
    // Sets the minimum widths of the button and the deferral line before the size is worked out,
    // as minimumSizeHint below depends on them.
    AjustaBotao();
    for (int c = 0; c < NumColunas; ++c) {
        MSFG->setTextMatrix(0, c, mensalTextos[c] ? Linguagens2::Traduz(mensalTextos[c]) : QStringLiteral("rstmensalID"));
        if (c > 0)
            MSFG->setColAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    }
    // The tall heading row holds each heading on the lines it needs, as the budget's list does.
    MSFG->setWordWrap(true);
    MSFG->setRowHeight(0, 1100);
    // The stored size is in twips and is capped at 90 % of the main window: 10000 with a main
    // width of 10000 opens at 9000. Contents that need more room still get it.
    int largura = int(settings::GetSettingNumber(mensalApp, mensalSeccao, QStringLiteral("ControleMensalW"), 8200));
    int altura = int(settings::GetSettingNumber(mensalApp, mensalSeccao, QStringLiteral("ControleMensalH"), 6000));
    // A size kept from a larger screen never opens past the main window.
    if (LarguraPrincipal > 0)
        largura = std::min(largura, int(LarguraPrincipal * 0.9));
    if (AlturaPrincipal > 0)
        altura = std::min(altura, int(AlturaPrincipal * 0.9));
    resize(QSize(tw::toPixelsX(largura), tw::toPixelsY(altura)).expandedTo(minimumSizeHint()));
}

// The deferral button's caption is longer than a button's usual width.
void frmControleMensal::AjustaBotao()
{
    const QFontMetrics medida(AlterarDiferimento->font());
    AlterarDiferimento->setMinimumWidth(medida.horizontalAdvance(AlterarDiferimento->Caption()) + 24);
    // The deferral line, written once the work is known, keeps room for the most days it takes:
    // the window opens wide enough for it whatever its language.
    Label5->setMinimumWidth(QFontMetrics(Label5->font()).horizontalAdvance(ResultadosMensais::TextoDiferimento(25, 25)));
}

void frmControleMensal::setObra(const QString &obra)
{
    // The same site again costs no recalculation. Before the first show the name is merely kept,
    // for Form_Load to use; afterwards the grid is rebuilt at once.
    if (obra == m_obra)
        return;
    m_obra = obra;
    if (m_carregada) {
        setWindowTitle(Linguagens2::Traduz(7300).arg(m_obra));
        Actualizar();
    }
}

void frmControleMensal::showEvent(QShowEvent *evento)
{
    ListaObra::showEvent(evento);
    if (m_carregada)
        return;
    m_carregada = true;
    Form_Load();
}

void frmControleMensal::Form_Load()
{
    m_emCarregamento = true;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    // A window opened without a site takes the program's current one; a later change of that one
    // does not reach this window by itself.
    if (m_obra.isEmpty())
        m_obra = ObraActual;
    // Copied once, so that reloads, column widths and the lists opened from here keep to one
    // source even if the program's mode changes meanwhile.
    m_modoProprio = ModoControloCustos;
    EscreveDiferimento();
    Ok->setCaption(Linguagens2::Traduz(204));
    // Measured again because the style just applied may have changed the fonts the constructor
    // measured with.
    AjustaBotao();
    if (windowTitle() == QLatin1String("Custos Mensais") || windowTitle().isEmpty())
        setWindowTitle(Linguagens2::Traduz(7300).arg(m_obra));
    CarregaFlexGrid();
    m_emCarregamento = false;
    Form_Resize();
}

void frmControleMensal::EscreveDiferimento()
{
    Label5->setText(ResultadosMensais::TextoDiferimento(DiferimentoClientes, DiferimentoFornecedores));
}

void frmControleMensal::CarregaFlexGrid()
{
    MSFG->unsetCursor();
    const CargaGrelha carga(*MSFG);
    Label->hide();
    EsqueceRealce();
    MSFG->setRows(1);
    m_resultado = {};
    // The outside program's folder is checked before anything is read from it.
    const QString pastaEmpresa = m_modoProprio ? QString() : LancamentosLedgora::PastaEmpresa();
    if (!m_modoProprio)
        if (const std::optional<QString> problema = LancamentosLedgora::ProblemaPasta(pastaEmpresa)) {
            // A folder problem says nothing about the site, so the empty result is not left
            // looking like a site that was not found. The handlers below do the same.
            m_resultado.obraExiste = true;
            MsgBoxCentrada::MostraMensagem(*problema, MsgBoxCentrada::Aviso);
            return;
        }
    // Declared outside the try for use in the fill. It stays empty with the own source, and the
    // size test there then skips the stored inputs.
    std::vector<std::vector<EntradasMensais::Celula>> entradas;
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        const std::unique_ptr<ResultadosMensais::FonteClientes> fonte = ResultadosMensais::Fonte(m_modoProprio);
        m_resultado = ResultadosMensais::Calcula(base, m_obra, *fonte, DiferimentoClientes, DiferimentoFornecedores, Relogio::Hoje());
        if (!m_modoProprio && m_resultado.obraExiste)
            entradas = EntradasMensais::Calcula(base, m_obra, m_resultado.meses);
    } catch (const xbase::Error &erro) {
        m_resultado = {};
        m_resultado.obraExiste = true;
        MsgBoxCentrada::MostraMensagem(LancamentosLedgora::MensagemFalha(erro, pastaEmpresa), MsgBoxCentrada::Aviso);
        return;
    } catch (const std::exception &erro) {
        m_resultado = {};
        m_resultado.obraExiste = true;
        BaseControlo::AvisaFalha(erro, BaseControlo::CaminhoFicheiro(PastaControlo));
        return;
    }
    if (!m_resultado.obraExiste) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kMensalSemObra), MsgBoxCentrada::Ok);
        return;
    }
    MsgBoxCentrada::MostraMensagens(m_resultado.avisos);
    const auto n = [](double v) { return FuncoesPublicas::FormataNumero(v, 0); };
    // A month's invoicing, debits and labour are the differences of the cumulative figures as
    // shown, so that the month columns add up to the cumulative ones to the unit.
    const auto unidades = [](double v) { return FuncoesPublicas::EmUnidades(v, 0).value_or(0); };
    // Cumulative credits of 100.4, 200.8 and 301.2 show as 100, 201 and 301, so the months show
    // 100, 101 and 100, which add up to 301. Rounding each month's 100.4 on its own would give
    // 300.
    qint64 creditosAntes = 0, debitosAntes = 0, maoObraAntes = 0;
    MSFG->setRows(1 + int(m_resultado.meses.size()));
    for (int r = 1; r < MSFG->Rows(); ++r) {
        const ResultadosMensais::Mes &m = m_resultado.meses[std::size_t(r - 1)];
        const qint64 creditos = unidades(m.creditos), debitos = unidades(m.debitos);
        MSFG->setTextMatrix(r, ColData, FuncoesPublicas::TextoMes(m.primeiroDia));
        MSFG->setTextMatrix(r, ColCreditosAcum, n(double(creditos)));
        MSFG->setTextMatrix(r, ColDebitosAcum, n(double(debitos)));
        MSFG->setTextMatrix(r, ColFaturacao, n(double(creditos - creditosAntes)));
        // Taken the other way round, so that costs show as negative: cumulative debits going from
        // 500 to 800 give -300.
        MSFG->setTextMatrix(r, ColDebitos, n(double(debitosAntes - debitos)));
        creditosAntes = creditos;
        debitosAntes = debitos;
        // Debits as a percentage of credits, from the unrounded figures: 80000 over 100000 gives
        // 80 %. Without credits the cell stays empty, which avoids dividing by zero.
        MSFG->setTextMatrix(r, ColCustoIndustrial, m.creditos != 0 ? n(m.debitos / m.creditos * 100) + QStringLiteral(" %") : QString());
        // The cumulative margin in thousands: 100000 less 80000 shows as 20.
        MSFG->setTextMatrix(r, ColCD, n((m.creditos - m.debitos) / 1000));
        MSFG->setTextMatrix(r, ColIndiretos, m_resultado.custosIndiretos);
        const qint64 maoObra = unidades(m.maoObraAcumulada);
        MSFG->setTextMatrix(r, ColMaoObra, n(double(maoObra - maoObraAntes)));
        MSFG->setTextMatrix(r, ColEquipamentos, n(m.equipamentos));
        MSFG->setTextMatrix(r, ColMaoObraAcum, n(double(maoObra)));
        maoObraAntes = maoObra;
        // The month's stored inputs take the place of the computed cells they name.
        if (std::size_t(r - 1) < entradas.size())
            for (const EntradasMensais::Celula &c : entradas[std::size_t(r - 1)])
                MSFG->setTextMatrix(r, c.coluna, c.texto);
        // The row keeps its month, so a sort never separates a row from its figures.
        MSFG->setRowData(r, r);
    }
    ColoreColunasEditaveis();
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
}

void frmControleMensal::ColoreColunasEditaveis()
{
    if (MSFG->Rows() <= 1)
        return;
    // Colouring works on the current cell and so moves it; the position is noted here and put back
    // at the end.
    const int linha = MSFG->Row(), coluna = MSFG->Col();
    for (int c : {ColCustoIndustrial, ColAutosTM})
        for (int r = 1; r < MSFG->Rows(); ++r) {
            MSFG->setRow(r);
            MSFG->setCol(c);
            MSFG->setCellBackColor(RGB(240, 240, 130));
        }
    // Kept within the grid: with Rows at 4, a noted row 6 becomes 3.
    MSFG->setRow(std::min(linha, MSFG->Rows() - 1));
    MSFG->setCol(coluna);
}

void frmControleMensal::Form_Resize()
{
    if (m_emCarregamento)
        return;
    const int w = tw::width(*MSFG) - 320;
    for (int c = 0; c < NumColunas; ++c)
        MSFG->setColWidth(c, int(std::lround(mensalLarguras[c] * w)));
    // Has to follow the loop above, which would overwrite these widths. With the own source three
    // columns are hidden, and invoicing and debits take a larger share.
    if (m_modoProprio) {
        MSFG->setColWidth(ColFaturacao, int(std::lround(0.16 * w)));
        MSFG->setColWidth(ColDebitos, int(std::lround(0.16 * w)));
        for (int c : {17, 18, int(ColEquipamentos)})
            MSFG->setColWidth(c, 0);
    }
    // A heading may wrap between its words, never cut one.
    const QFontMetrics medida(MSFG->font());
    for (int c = 1; c < NumColunas; ++c) {
        // Hidden columns are left out, or the widening below would bring them back into view.
        if (MSFG->ColWidth(c) <= 0)
            continue;
        int palavra = 0;
        for (const QString &p : MSFG->TextMatrix(0, c).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            palavra = std::max(palavra, medida.horizontalAdvance(p));
        // Widened, never narrowed. At 15 twips a pixel, a longest word of 70 pixels plus 8 needs
        // 1170 twips, so a column of 900 grows to 1170.
        MSFG->setColWidth(c, std::max(MSFG->ColWidth(c), tw::fromPixelsX(palavra + 8)));
    }
    MSFG->setRowHeight(0, 1100);
    Label->setFixedWidth(std::max(1, tw::toPixelsX(MSFG->ColWidth(ColCreditosAcum))));
    ListaObra::Form_Resize();
}

void frmControleMensal::Actualizar()
{
    CarregaFlexGrid();
    if (isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
    DesenhaMoldura();
}

void frmControleMensal::Copiar()
{
    CopiaSeleccao();
}

void frmControleMensal::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, ColCreditosAcum, ColCreditosAcum);
}

void frmControleMensal::AlterarDiferimento_Click()
{
    // The prompts offer the values in force, so confirming changes nothing.
    ResultadosMensais::PedeDiferimentos(DiferimentoClientes, DiferimentoFornecedores, [](const QString &pergunta, const QString &valor) {
        return MsgBoxCentrada::PedeTextoOuCancela(pergunta, QString(), valor);
    });
    // Both steps run whatever the prompts answered, so a cancelled prompt also ends in a rebuild.
    EscreveDiferimento();
    Actualizar();
}

void frmControleMensal::Ok_Click()
{
    settings::SaveSetting(mensalApp, mensalSeccao, QStringLiteral("ControleMensalH"), QString::number(tw::height(*this)));
    settings::SaveSetting(mensalApp, mensalSeccao, QStringLiteral("ControleMensalW"), QString::number(tw::width(*this)));
    ListaObra::Ok_Click();
}

void frmControleMensal::MSFG_KeyDown(int &KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    // Escape does what the Ok button does, the saving of the size included.
    if (KeyCode == ui::vbKeyEscape)
        Ok_Click();
}

void frmControleMensal::MSFG_KeyPress(int &KeyAscii)
{
    Q_UNUSED(KeyAscii);
}

// Uses nothing of the window itself, so frmControleListaFCL shares it for its own grid.
void frmControleMensal::MostraSomaSeleccao(const ui::FlexGrid &grelha)
{
    const int c = grelha.Col();
    // A sum needs several cells of one column. A single cell, or a selection across columns,
    // clears the one shown before.
    if (grelha.Row() == grelha.RowSel() || c != grelha.ColSel()) {
        JanelaPrincipal::MostraSoma(QString(), false);
        return;
    }
    // Cells that hold no number add nothing.
    double soma = 0;
    // RowSel lies above Row when the user drags upwards, hence the smaller and the larger of the
    // two. Cells reading 1200, nothing and 300 give 1500.
    for (int r = std::min(grelha.Row(), grelha.RowSel()); r <= std::max(grelha.Row(), grelha.RowSel()); ++r)
        soma += FuncoesPublicas::LeNumero(grelha.TextMatrix(r, c)).value_or(0);
    JanelaPrincipal::MostraSoma(Linguagens2::Traduz(353) + QStringLiteral("= ") + FuncoesPublicas::FormataNumero(soma, 2), true);
}

void frmControleMensal::MSFG_SelChange()
{
    ListaObra::MSFG_SelChange();
    MostraSomaSeleccao(*MSFG);
}

void frmControleMensal::MSFG_MouseUp(int Button, int Shift, double x, double y)
{
    ListaObra::MSFG_MouseUp(Button, Shift, x, y);
    // Row 0 under the mouse is the heading. The base handler has already run, so its own part in
    // the release is over before a sort or rebuild changes the rows.
    if (MSFG->Rows() > 1 && MSFG->MouseRow() == 0 && MSFG->MouseCol() >= 0)
        CliqueCabecalho(MSFG->MouseCol());
}

void frmControleMensal::CliqueCabecalho(int coluna)
{
    if (MSFG->Rows() <= 1)
        return;
    // Just the date column sorts. A click on another heading rebuilds the grid, which undoes the
    // sort.
    if (coluna == ColData)
        OrdenaColuna(coluna);
    else
        Actualizar();
    DesenhaMoldura();
}

void frmControleMensal::OrdenaColuna(int coluna)
{
    // Repeated clicks on one column alternate 1, 2, 1; a column other than the one sorted last
    // starts at 1.
    m_sentido = coluna != m_colunaOrdenada ? 1 : (m_sentido == 1 ? 2 : 1);
    MSFG->Sort(coluna, m_sentido, [](const QString &t) { return FuncoesPublicas::LeNumero(t); });
    MSFG->select(0, coluna, 0, coluna);
    m_colunaOrdenada = coluna;
}

void frmControleMensal::MSFG_DblClick()
{
    AbreMes(MSFG->Row());
}

ChildWindow *frmControleMensal::AbreMes(int linha)
{
    if (linha < 1 || linha >= MSFG->Rows())
        return nullptr;
    // The row's data is its month's place counted from 1, unaffected by sorting: data 5 leads to
    // meses[4].
    const qint64 indice = MSFG->RowData(linha) - 1;
    if (indice < 0 || indice >= qint64(m_resultado.meses.size()))
        return nullptr;
    const ResultadosMensais::Mes &m = m_resultado.meses[std::size_t(indice)];
    ChildWindow *lista = WindowRegistry::create(QStringLiteral("frmControleListaFCL"), WindowRegistry::Policy::New);
    if (!lista)
        return nullptr;
    // The properties are set by name, since the window is known here just as a ChildWindow, and
    // before the show, because the list reads them in its first show event.
    lista->setProperty("CLF", QString());
    lista->setProperty("data", FuncoesPublicas::TextoMes(m.primeiroDia));
    lista->setProperty("estaobra", m_obra);
    lista->setProperty("proprias", m_modoProprio);
    // Costs count as negative in the list: labour of 1000 and equipment of 200 go as one amount of
    // -1200.
    lista->setProperty("maodeobra", -m.maoObra - m.equipamentos);
    lista->setProperty("indiretos", -m.indiretosMes);
    // The row's own windows go along, so the list covers the days its figures were computed from
    // even if the deferral days have changed since.
    lista->setProperty("clientesDe", m.clientes.inicio);
    lista->setProperty("clientesAte", m.clientes.fim);
    lista->setProperty("fornecedoresDe", m.fornecedores.inicio);
    lista->setProperty("fornecedoresAte", m.fornecedores.fim);
    WindowRegistry::show(lista);
    return lista;
}
