/*
 * Shows one year of results with the works in rows, the twelve months in columns and a block of
 * totals underneath. A load fills m_resultado from the year, the deferral days and the source
 * mode; MostraGrelha then writes the grid from m_resultado and m_ordem alone, so sorting needs no
 * new calculation. Changes of year, deferral or mode all come back through Actualizar, which drops
 * the order and loads again. The row data of each grid row leads back to its work, both after a
 * sort and on a double-click. The first load waits for the first show, so a mode set before that
 * is just recorded.
 */
#include "costcontrol/monthly/frmControleMensalGlobalPorObra.h"

#include "common/CommandB.h"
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
#include "costcontrol/data/LancamentosLedgora.h"
#include "platform/db/Database.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/xbase/XbaseError.h"
#include "platform/ui/KeyCodes.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QShowEvent>

#include <algorithm>
#include <exception>

namespace tw = ui::twips;

namespace {

const QString anualApp = QStringLiteral("VidAdud");
const QString anualSeccao = QStringLiteral("Settings");
// Years before this hold no cost control worth a column.
constexpr int anualPrimeiroAno = 1990;

// The window's long load: the main window's progress bar from start to end, however it ends.
class ProgressoCarga
{
public:
    // The bar stands at one step of two for the whole load; the destructor resets it on the early
    // returns as well.
    ProgressoCarga() { JanelaPrincipal::MostraProgresso(1, 2); }
    ~ProgressoCarga() { JanelaPrincipal::MostraProgresso(0, 0); }
    // A copy would run the destructor a second time and take the bar away while the load still
    // goes on.
    ProgressoCarga(const ProgressoCarga &) = delete;
    ProgressoCarga &operator=(const ProgressoCarga &) = delete;
};

} // namespace

// Builds and connects the controls but reads no data. The grid gets 25 columns although December
// stands in column 13; Form_Resize gives the others no width.
frmControleMensalGlobalPorObra::frmControleMensalGlobalPorObra(QWidget *parent)
    : ListaObra(QStringLiteral("frmControleMensalGlobalPorObra"), NumColunas, parent)
{
    setWindowTitle(Linguagens2::Traduz(8411));
    Ok = CommandB::Novo(Linguagens2::Traduz(204), "Ok", this);
    AlterarDiferimento = CommandB::Novo(Linguagens2::Traduz(7301), "AlterarDiferimento", this);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    // The bar lies horizontally in spite of its name. Its value is the year itself, so a single
    // step and a page step both move one year.
    VScroll1 = new QScrollBar(Qt::Horizontal, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(1);
    VScroll1->setFixedWidth(90);
    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    soma = new QLabel(this);
    soma->setObjectName(QStringLiteral("soma"));
    soma->hide();
    // The lambdas take the name by copy because they outlive this local.
    const QString nome = objectName();
    connect(Ok, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Ok_Click", [&] { Ok_Click(); }); });
    connect(AlterarDiferimento, &CommandB::Click, this,
            [this, nome](int) { GuardaEvento(nome, "AlterarDiferimento_Click", [&] { AlterarDiferimento_Click(); }); });
    connect(VScroll1, &QScrollBar::valueChanged, this,
            [this, nome](int valor) { GuardaEvento(nome, "VScroll1_Change", [&] { VScroll1_Change(valor); }); });
    DispoeGrelhaSobreBotoes({AlterarDiferimento, Label2, VScroll1, Label5, soma}, Ok);
    const QFontMetrics medida(AlterarDiferimento->font());
    AlterarDiferimento->setMinimumWidth(medida.horizontalAdvance(AlterarDiferimento->Caption()) + 24);
    MSFG->setTextMatrix(0, 0, QString());
    MSFG->setTextMatrix(0, ColObra, Linguagens2::Traduz(7237));
    for (int c = ColJaneiro; c < NumColunas; ++c)
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    resize(size().expandedTo(minimumSizeHint()));
}

void frmControleMensalGlobalPorObra::defineModoControloCustos(bool modo)
{
    // Set even when the mode stays the same, so that Form_Load does not replace a mode that was
    // stated with the global one.
    m_modoDefinido = true;
    if (modo == m_modoProprio)
        return;
    m_modoProprio = modo;
    // The same menu always shows the same figures: the other menu's opening reloads in its mode.
    if (m_carregada)
        Actualizar();
}

void frmControleMensalGlobalPorObra::showEvent(QShowEvent *evento)
{
    ListaObra::showEvent(evento);
    MaximizaAoAbrir();
    if (m_carregada)
        return;
    // Set before the load, so that a show event arriving while the load has a message box open
    // does not start a second one.
    m_carregada = true;
    Form_Load();
}

void frmControleMensalGlobalPorObra::Form_Load()
{
    m_emCarregamento = true;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    // Opened by a command that did not say its source: the mode in force.
    if (!m_modoDefinido)
        m_modoProprio = ModoControloCustos;
    EscreveDiferimento();
    const int ano = Relogio::Hoje().year();
    m_anoCarregado = ano;
    Label2->setText(QString::number(ano));
    {
        // Setting the range alone would lift the bar from 0 to its minimum; unblocked, that would
        // run VScroll1_Change and load the first year of the range before the current one.
        const QSignalBlocker bloqueio(VScroll1);
        // The minimum follows the clock down if it stands before 1990, so the range cannot be
        // upside down.
        VScroll1->setRange(std::min(anualPrimeiroAno, ano), ano);
        VScroll1->setValue(ano);
    }
    Label2->setMinimumWidth(QFontMetrics(Label2->font()).horizontalAdvance(QStringLiteral("0000")) + 4);
    CarregaFlexGrid();
    m_emCarregamento = false;
    Form_Resize();
}

void frmControleMensalGlobalPorObra::EscreveDiferimento()
{
    Label5->setText(ResultadosMensais::TextoDiferimento(DiferimentoClientes, DiferimentoFornecedores));
}

void frmControleMensalGlobalPorObra::CarregaFlexGrid()
{
    ++m_cargas;
    MSFG->unsetCursor();
    const CargaGrelha carga(*MSFG);
    const ProgressoCarga progresso;
    Label->hide();
    // The old result goes first, so a load that returns early leaves no figures of another year
    // behind.
    m_resultado = {};
    // With no sorted column remembered, the next click on the works' header starts again with
    // direction 1.
    m_colunaOrdenada = 0;
    ResultadosAnuais::Pedido pedido;
    pedido.ano = m_anoCarregado;
    // Without the outside program the yearly results are the firm's own, and the user is told so.
    const bool proprias = m_modoProprio || !LancamentosLedgora::ProgramaDefinido();
    // The notice is due just when the outside source was asked for and no program is defined.
    // m_modoProprio keeps its value, so a later reload tries the outside source again.
    if (!m_modoProprio && proprias) {
        if (const std::optional<QString> aviso = LancamentosLedgora::AvisoSemPrograma())
            MsgBoxCentrada::MostraMensagem(*aviso, MsgBoxCentrada::Informacao);
    }
    pedido.fonte = proprias ? ResultadosAnuais::Fonte::Proprias : ResultadosAnuais::Fonte::Externa;
    pedido.dc = DiferimentoClientes;
    pedido.df = DiferimentoFornecedores;
    pedido.hoje = Relogio::Hoje();
    const QDate janeiro(m_anoCarregado, 1, 1);
    for (int m = 0; m < 12; ++m)
        MSFG->setTextMatrix(0, ColJaneiro + m, FuncoesPublicas::TextoMes(janeiro.addMonths(m)));
    // The outside program's folder is checked before anything is read from it; a load that cannot
    // read its sources leaves the header and the captions of the totals.
    std::optional<QString> problema;
    if (!proprias) {
        pedido.pastaEmpresa = LancamentosLedgora::PastaEmpresa();
        problema = LancamentosLedgora::ProblemaPasta(pedido.pastaEmpresa);
    }
    if (problema) {
        // The grid is rewritten before the message box opens, so that it holds no figures of the
        // former load while the user reads.
        MostraGrelha();
        MsgBoxCentrada::MostraMensagem(*problema, MsgBoxCentrada::Aviso);
        return;
    }
    try {
        const db::Database base = BaseControlo::Abre(PastaControlo);
        m_resultado = ResultadosAnuais::Calcula(base, pedido);
    } catch (const xbase::Error &erro) {
        m_resultado = {};
        MostraGrelha();
        MsgBoxCentrada::MostraMensagem(LancamentosLedgora::MensagemFalha(erro, pedido.pastaEmpresa), MsgBoxCentrada::Aviso);
        return;
    } catch (const std::exception &erro) {
        m_resultado = {};
        MostraGrelha();
        BaseControlo::AvisaFalha(erro, BaseControlo::CaminhoFicheiro(PastaControlo));
        return;
    }
    MostraGrelha();
}

// The works in the order shown, then the eight totals, which always stay at the bottom.
void frmControleMensalGlobalPorObra::MostraGrelha()
{
    EsqueceRealce();
    const int n = int(m_resultado.obras.size());
    // An order of the right length is kept, which is how the one set by OrdenaColuna survives; any
    // other length starts again as 0, 1, 2 and so on.
    if (int(m_ordem.size()) != n) {
        m_ordem.resize(std::size_t(n));
        for (int i = 0; i < n; ++i)
            m_ordem[std::size_t(i)] = i;
    }
    // With 5 works and eight totals the grid has 14 rows: the header in row 0, the works in 1 to 5
    // and the totals in 6 to 13.
    MSFG->setRows(1 + n + ResultadosAnuais::NumTotais);
    // A month without a figure leaves its cell empty instead of passing for a zero.
    const auto texto = [](const std::optional<double> &v) { return v ? FuncoesPublicas::FormataNumero(*v, 0) : QString(); };
    for (int r = 1; r <= n; ++r) {
        const ResultadosAnuais::Obra &o = m_resultado.obras[std::size_t(m_ordem[std::size_t(r - 1)])];
        MSFG->setTextMatrix(r, 0, QString());
        MSFG->setTextMatrix(r, ColObra, o.codigo);
        for (int m = 0; m < 12; ++m)
            MSFG->setTextMatrix(r, ColJaneiro + m, texto(o.celula[std::size_t(m)]));
        // The row data is the work's position plus one, which leaves 0 free for the total rows:
        // the work at position 4 carries 5.
        MSFG->setRowData(r, m_ordem[std::size_t(r - 1)] + 1);
    }
    for (int t = 0; t < ResultadosAnuais::NumTotais; ++t) {
        const int r = 1 + n + t;
        MSFG->setTextMatrix(r, 0, QString());
        MSFG->setTextMatrix(r, ColObra, ResultadosAnuais::LegendaTotal(t));
        for (int m = 0; m < 12; ++m) {
            const std::optional<double> &v = m_resultado.totais[std::size_t(t)][std::size_t(m)];
            MSFG->setTextMatrix(r, ColJaneiro + m, v ? ResultadosAnuais::TextoTotal(t, *v) : QString());
        }
        // Total rows stand for no work.
        MSFG->setRowData(r, 0);
    }
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
}

void frmControleMensalGlobalPorObra::Form_Resize()
{
    // Form_Load calls this method itself once the grid is filled; until then there are no figures
    // to measure.
    if (m_emCarregamento)
        return;
    // The shares used below make up this whole width: 0.16 for the works and 12 times 0.07 for the
    // months give 1.00. A grid narrower than 320 twips counts as 0, not as a negative width.
    const int w = std::max(0, tw::width(*MSFG) - 320);
    MSFG->setColWidth(0, 0);
    // The captions of the totals are read whole; the grid scrolls when the window is narrow.
    int obra = int(std::lround(0.16 * w));
    for (int t = 0; t < ResultadosAnuais::NumTotais; ++t)
        obra = std::max(obra, FuncoesPublicas::LarguraMinimaColuna(*MSFG, ColObra, ResultadosAnuais::LegendaTotal(t)));
    MSFG->setColWidth(ColObra, obra);
    // A month is as wide as its longest figure, so that no figure shows in part.
    for (int c = ColJaneiro; c < NumColunas; ++c) {
        if (c >= ColJaneiro + 12) {
            MSFG->setColWidth(c, 0);
            continue;
        }
        // The longest text is chosen by its number of characters, so that one text per column is
        // measured instead of every cell.
        QString maior;
        for (int r = 1; r < MSFG->Rows(); ++r)
            if (MSFG->TextMatrix(r, c).size() > maior.size())
                maior = MSFG->TextMatrix(r, c);
        MSFG->setColWidth(c, std::max(int(std::lround(0.07 * w)), FuncoesPublicas::LarguraMinimaColuna(*MSFG, c, maior)));
    }
    ListaObra::Form_Resize();
}

void frmControleMensalGlobalPorObra::Actualizar()
{
    // The order must go before the load: other works may come back in the same number, and the
    // length check in MostraGrelha would then keep an order made for the former ones.
    m_ordem.clear();
    CarregaFlexGrid();
    Form_Resize();
    if (isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
    DesenhaMoldura();
}

void frmControleMensalGlobalPorObra::Copiar()
{
    CopiaSeleccao();
}

void frmControleMensalGlobalPorObra::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, ColJaneiro, ColJaneiro);
}

void frmControleMensalGlobalPorObra::VScroll1_Change(int valor)
{
    const int actual = Relogio::Hoje().year();
    if (valor > actual) {
        // setValue emits valueChanged, so this method runs again with the current year and the
        // load happens in that call.
        VScroll1->setValue(actual);
        return;
    }
    Label2->setText(QString::number(valor));
    // Coming back to the year already shown corrects the label but loads nothing.
    if (valor == m_anoCarregado)
        return;
    m_anoCarregado = valor;
    Actualizar();
}

void frmControleMensalGlobalPorObra::AlterarDiferimento_Click()
{
    // The prompts offer the values in force, so confirming changes nothing.
    ResultadosMensais::PedeDiferimentos(DiferimentoClientes, DiferimentoFornecedores, [](const QString &pergunta, const QString &valor) {
        return MsgBoxCentrada::PedeTextoOuCancela(pergunta, QString(), valor);
    });
    // Both the label and the load read the global deferral days, so both are renewed; this happens
    // whether or not the prompts changed a value.
    EscreveDiferimento();
    Actualizar();
}

void frmControleMensalGlobalPorObra::Ok_Click()
{
    // The size is kept in twips. Escape passes through here too, since MSFG_KeyDown calls this
    // method.
    settings::SaveSetting(anualApp, anualSeccao, QStringLiteral("ControleMensalH"), QString::number(tw::height(*this)));
    settings::SaveSetting(anualApp, anualSeccao, QStringLiteral("ControleMensalW"), QString::number(tw::width(*this)));
    ListaObra::Ok_Click();
}

void frmControleMensalGlobalPorObra::closeEvent(QCloseEvent *evento)
{
    ListaObra::closeEvent(evento);
    // A close that was refused leaves the window open, and the global mode then stays as it is.
    if (evento->isAccepted())
        ModoControloCustos = false;
}

void frmControleMensalGlobalPorObra::MSFG_KeyDown(int &KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    if (KeyCode == ui::vbKeyEscape)
        Ok_Click();
}

void frmControleMensalGlobalPorObra::MSFG_KeyPress(int &KeyAscii)
{
    // The base handler is not called: the grid shows computed figures and takes no typing.
    Q_UNUSED(KeyAscii);
}

void frmControleMensalGlobalPorObra::MSFG_SelChange()
{
    ListaObra::MSFG_SelChange();
    const std::optional<QString> legenda = FuncoesPublicas::LegendaSomaSeleccao(*MSFG);
    soma->setText(legenda.value_or(QString()));
    soma->setVisible(legenda.has_value());
}

void frmControleMensalGlobalPorObra::MSFG_MouseUp(int Button, int Shift, double x, double y)
{
    ListaObra::MSFG_MouseUp(Button, Shift, x, y);
    if (MSFG->MouseRow() == 0 && MSFG->MouseCol() >= 0)
        CliqueCabecalho(MSFG->MouseCol());
}

// Only the works' column sorts. A click on another header reloads the year, which also puts the
// works back in the order of the result.
void frmControleMensalGlobalPorObra::CliqueCabecalho(int coluna)
{
    if (MSFG->Rows() <= 1)
        return;
    if (coluna == ColObra)
        OrdenaColuna(coluna);
    else
        Actualizar();
    DesenhaMoldura();
}

// The kit's generic sort over the work rows alone: the totals are set aside and written again
// below them.
void frmControleMensalGlobalPorObra::OrdenaColuna(int coluna)
{
    if (coluna < 0 || coluna >= NumColunas)
        return;
    // The first click on a column gives direction 1, the second 2, the third 1 again. The
    // comparison needs the former column, so m_colunaOrdenada is set at the very end.
    m_sentido = coluna != m_colunaOrdenada ? 1 : (m_sentido == 1 ? 2 : 1);
    const int n = int(m_ordem.size());
    MSFG->setRedraw(false);
    MSFG->setRows(1 + n);
    MSFG->Sort(coluna, m_sentido, [](const QString &t) { return FuncoesPublicas::LeNumero(t); });
    // The row data moved along with the sorted rows and now tells the new order: a 3 in row 1
    // makes m_ordem begin with 2. It has to be read before MostraGrelha writes the rows again.
    for (int r = 1; r <= n; ++r)
        m_ordem[std::size_t(r - 1)] = int(MSFG->RowData(r) - 1);
    MostraGrelha();
    MSFG->setRedraw(true);
    MSFG->select(0, coluna, 0, coluna);
    m_colunaOrdenada = coluna;
}

void frmControleMensalGlobalPorObra::MSFG_DblClick()
{
    AbreObra(MSFG->Row());
}

ChildWindow *frmControleMensalGlobalPorObra::AbreObra(int linha)
{
    if (linha < 1 || linha >= MSFG->Rows())
        return nullptr;
    // A total row carries 0 and gives -1 here, so a double-click on it opens nothing.
    const qint64 indice = MSFG->RowData(linha) - 1;
    if (indice < 0 || indice >= qint64(m_resultado.obras.size()))
        return nullptr;
    const QString janela = QStringLiteral("frmControleMensal");
    if (!WindowRegistry::isRegistered(janela)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
        return nullptr;
    }
    ObraActual = m_resultado.obras[std::size_t(indice)].codigo;
    const JanelaPrincipal::RedesenhoSuspenso suspenso(*this);
    // The monthly window takes its source from the mode in force as it loads.
    const bool modoAntes = ModoControloCustos;
    ModoControloCustos = m_modoProprio;
    ChildWindow *mensal = WindowRegistry::create(janela, WindowRegistry::Policy::Shared);
    if (mensal) {
        // The work is set before the window is shown, so that a new window loads this site at
        // once; one that was already loaded changes over to it.
        mensal->setProperty("obra", ObraActual);
        WindowRegistry::show(mensal);
    }
    ModoControloCustos = modoAntes;
    return mensal;
}
