/*
 * Builds the report editor's window, makes sure the report table of its reference exists and shows
 * that table for one report at a time. The value of HScroll1 is the report shown: the combo box
 * and MudaAuto only move the bar, and its change handler reloads the grid, totals, heading and
 * combo. Form_Load settles the table name first and then sets m_carregada; until then the load,
 * reload and bar handlers return at once. The lines read stay in m_linhas, from which rows and
 * totals are computed. AutoActual and CaminhoAutos are shared with other windows, so they are
 * written again whenever this editor comes to the front.
 */
#include "reports/frmAutos2.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "reports/AvisoAutosMedicao.h"
#include "reports/GrelhaAutos.h"
#include "reports/TabelaAutos.h"
#include "reports/frmPropriedadesAutos2.h"
#include "reports/frmResumoAutos2.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScrollBar>
#include <QShowEvent>

#include <cmath>

namespace {

using ui::FlexGrid;

} // namespace

frmAutos2::frmAutos2(QWidget *parent)
    : JanelaAutos(QStringLiteral("frmAutos2"), parent)
{
    ConstroiControlos();
    ConstroiMenu();
}

frmAutos2::~frmAutos2() = default;

// Check1, NovoArtigo, InserirArtigo and Remover belong to JanelaAutos and must already exist here,
// since their signals are connected below.
void frmAutos2::ConstroiControlos()
{
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    // The bar's value is the report number itself, with no offset. Range and value are set before
    // the connection, so building the window triggers no load.
    HScroll1->setRange(1, TabelaAutos::MaximoAutos);
    HScroll1->setValue(1);
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int v) { HScroll1_Change(v); });
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setMaxVisibleItems(42);
    // activated comes only from a choice by the user, so refilling the list in PreencheComboAutos
    // cannot switch the report.
    connect(Combo1, &QComboBox::activated, this, [this](int i) { Combo1_Click(i); });
    // The filter of lines with values reloads at once.
    connect(Check1, &QCheckBox::toggled, this, [this] {
        if (!JanelaACarregar && m_carregada)
            Check1_Click();
    });

    connect(NovoArtigo, &CommandB::Click, this, [this](int) { NovoArtigo_Click(); });
    connect(InserirArtigo, &CommandB::Click, this, [this](int) { InserirArtigo_Click(); });
    connect(Remover, &CommandB::Click, this, [this](int) { Remover_Click(); });
}

void frmAutos2::ConstroiMenu()
{
    BarraMenu = new QMenuBar(this);
    BarraMenu->setObjectName(QStringLiteral("BarraMenu"));
    BarraMenu->setNativeMenuBar(false);
    // The menus and their items start without text. Form_Load writes the texts and finds the two
    // menus again by the object names given here, so those names must stay in step.
    QMenu *menu = BarraMenu->addMenu(QString());
    menu->setObjectName(QStringLiteral("mnuAutos"));
    auto item = [this](QMenu *m, const char *nome, auto accao) {
        QAction *a = m->addAction(QString());
        a->setObjectName(QString::fromLatin1(nome));
        connect(a, &QAction::triggered, this, accao);
        return a;
    };
    mnuResumo = item(menu, "mnuResumo", [this] { AbreCompanheira(QStringLiteral("frmResumoAutos2")); });
    mnupropriedadesautos = item(menu, "mnupropriedadesautos", [this] { AbreCompanheira(QStringLiteral("frmPropriedadesAutos2")); });
    mnuImprimir = item(menu, "mnuImprimir", [this] { Imprimir(); });
    mnuexportar = item(menu, "mnuexportar", [this] { ExportaExcel(); });
    mnureiniciar = item(menu, "mnureiniciar", [this] { mnureiniciar_Click(); });
    mnuImportar = item(menu, "mnuImportar", [this] { mnuImportar_Click(); });
    // Windows may be registered after this editor was built, so the items are judged again each
    // time the menu opens.
    connect(menu, &QMenu::aboutToShow, this, [this] { ActivaCompanheiras(); });
    ActivaCompanheiras();
    QMenu *editar = BarraMenu->addMenu(QString());
    editar->setObjectName(QStringLiteral("mnuEditar"));
    editar->setToolTipsVisible(true);
    menu->setToolTipsVisible(true);
    mnuProcurar = item(editar, "mnuProcurar", [this] { Procurar(); });
    mnuProcurar->setShortcut(QKeySequence(Qt::Key_F3));
    mnuCopy = item(editar, "mnuCopy", [this] { Copiar(); });
    mnuCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    mnuPaste = item(editar, "mnuPaste", [this] { colar(); });
    mnuPaste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    for (QAction *a : {mnuCopy, mnuPaste})
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // A shortcut limited to a widget and its children works through the widgets that hold the
    // action. Without this line the menu alone would hold them, and Ctrl+C and Ctrl+V would not
    // answer in the grid.
    addActions({mnuCopy, mnuPaste});
}

void frmAutos2::ActivaCompanheiras()
{
    const std::pair<QAction *, const char *> itens[] = {
        {mnuResumo, "frmResumoAutos2"}, {mnupropriedadesautos, "frmPropriedadesAutos2"}, {mnuImprimir, "frmImprimir"}};
    for (const auto &[accao, forma] : itens) {
        const bool registada = WindowRegistry::isRegistered(QString::fromLatin1(forma));
        accao->setEnabled(registada);
        accao->setToolTip(registada ? QString() : Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    }
}

void frmAutos2::AbreCompanheira(const QString &forma)
{
    ChildWindow *janela = WindowRegistry::create(forma);
    if (!janela)
        return;
    if (auto *resumo = qobject_cast<frmResumoAutos2 *>(janela)) {
        // The editor waits for its summary, the rest of the program does not: the print dialog
        // and the preview opened from the summary stay usable. The summary goes with its editor.
        resumo->editor = this;
        setEnabled(false);
        QPointer<frmAutos2> editor(this);
        // The editor becomes usable again when the summary is destroyed, not when it is merely
        // closed, so the summary has to be deleted on closing. The guarded pointer covers an
        // editor that is gone first.
        connect(resumo, &QObject::destroyed, this, [editor] {
            if (editor)
                editor->setEnabled(true);
        });
        connect(this, &QObject::destroyed, resumo, &QWidget::close);
        WindowRegistry::show(resumo);
        return;
    }
    if (auto *propriedades = qobject_cast<frmPropriedadesAutos2 *>(janela)) {
        propriedades->Imprimir = false;
        propriedades->editor = this;
    }
    WindowRegistry::show(janela);
}

int frmAutos2::autoMostrado() const
{
    // HScroll1 is null until ConstroiControlos has run; up to then the shared report number
    // answers.
    return HScroll1 ? HScroll1->value() : AutoActual;
}

void frmAutos2::Imprimir()
{
    ChildWindow *dialogo = DialogoImpressao();
    if (!dialogo)
        return;
    // Another editor may have left its own table in this shared variable, so it is set before the
    // dialog is asked to print.
    CaminhoAutos = m_tabela;
    dialogo->setProperty("TMref", TMref);
    ChamaOperacao(dialogo, "PedeImpressao", Q_ARG(QObject *, this), Q_ARG(QString, TipoImpressao()));
}

// Until the load has set m_carregada nothing is published, so an editor whose table could not be
// prepared leaves the shared values as they were.
void frmAutos2::TornaActivo()
{
    // The companion windows and the printouts read the report shown and the table of the editor
    // in front.
    if (!m_carregada)
        return;
    AutoActual = HScroll1->value();
    CaminhoAutos = m_tabela;
}

bool frmAutos2::Bloqueado() const
{
    return OrcamentoBloqueado || !DbOrcamento.isOpen() || DbOrcamento.isReadOnly();
}

bool frmAutos2::RecusaEscrita() const
{
    if (!Bloqueado())
        return false;
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506), MsgBoxCentrada::Ok);
    return true;
}

// An existing valid table is accepted before the lock is looked at, so a locked budget can still
// be viewed; only making a new table needs write access.
bool frmAutos2::PreparaTabela()
{
    m_tabela = TabelaAutos::NomeTabela(estareferencia);
    if (TabelaAutos::TabelaValida(DbOrcamento, m_tabela))
        return true;
    // Tested apart from Bloqueado, which also answers true for a closed database: closed ends
    // silently, locked ends with a message.
    if (!DbOrcamento.isOpen())
        return false;
    if (Bloqueado()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(5705), MsgBoxCentrada::Informacao);
        return false;
    }
    const std::optional<TabelaAutos::ReportLineSource> fonte = TabelaAutos::Fonte(DbOrcamento, estareferencia);
    try {
        // Thrown only to reach the catch below, so a missing source and a failed creation share
        // one log line and one message.
        if (!fonte)
            throw std::runtime_error("no source of lines for this reference");
        TabelaAutos::CriaEPreenche(DbOrcamento, m_tabela, *fonte);
        return true;
    } catch (const std::exception &e) {
        qWarning() << "frmAutos2: the report table" << m_tabela << "could not be made:" << e.what();
    }
    MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
    return false;
}

void frmAutos2::Form_Load()
{
    // While JanelaACarregar is set, the filter box and the report bar trigger no reload. Each way
    // out of this method has to clear both flags.
    m_aCarregar = true;
    JanelaACarregar = true;
    const bool pronta = PreparaTabela();
    // m_carregada stays false on this path, so later calls to CarregaFlexGrid, Actualizar and
    // TornaActivo do nothing.
    if (!pronta) {
        m_aCarregar = false;
        JanelaACarregar = false;
        return;
    }
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    QString titulo = Linguagens2::Traduz(135);
    if (estareferencia != 0)
        titulo += QStringLiteral(" (") + EstaReferenciaNome + QLatin1Char(')');
    setWindowTitle(titulo);

    QMenu *menu = BarraMenu->findChild<QMenu *>(QStringLiteral("mnuAutos"));
    menu->setTitle(Linguagens2::Traduz(427));
    const std::pair<QAction *, int> legendas[] = {{mnuResumo, 4117},   {mnupropriedadesautos, 125}, {mnuImprimir, 110},
                                                  {mnuexportar, 397},  {mnureiniciar, 428},         {mnuImportar, 429},
                                                  {mnuProcurar, 149},  {mnuCopy, 151},              {mnuPaste, 152}};
    for (const auto &[accao, texto] : legendas) {
        accao->setText(Linguagens2::Traduz(texto));
        if (!accao->isEnabled())
            accao->setToolTip(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    }
    ActivaCompanheiras();
    BarraMenu->findChild<QMenu *>(QStringLiteral("mnuEditar"))->setTitle(Linguagens2::Traduz(148));

    EscreveCabecalhos();
    // Rows 0 and 1 exist but take no height. Actualizar collapses them again after fitting the row
    // heights.
    MSFG->setRowHeight(0, 0);
    MSFG->setRowHeight(1, 0);
    MSFG2->setRowHeight(2, 0);
    Label2->setText(Linguagens2::Traduz(426) + QLatin1Char(':'));
    Label7->setText(Linguagens2::Traduz(4114) + QLatin1Char(':'));
    Label5->setText(Linguagens2::Traduz(4129) + QLatin1Char(':'));
    Remover->setCaption(Linguagens2::Traduz(212));
    InserirArtigo->setCaption(Linguagens2::Traduz(213));
    NovoArtigo->setCaption(Linguagens2::Traduz(214));
    Ok->setCaption(Linguagens2::Traduz(204));
    Check1->setText(Linguagens2::Traduz(4119));
    ui::twips::move(*this, 0, 0, LarguraPrincipal > 0 ? LarguraPrincipal : 15000,
                    AlturaPrincipal > 0 ? AlturaPrincipal : 9000);

    HScroll1->blockSignals(true);
    HScroll1->setValue(1);
    HScroll1->blockSignals(false);
    AutoActual = 1;
    CaminhoAutos = m_tabela;
    // Set before the load, because CarregaFlexGrid returns at once without it, and after m_tabela
    // has been settled.
    m_carregada = true;
    CarregaFlexGrid();
    // Has to follow the load, which works out UltimoAutoPreenchido, the number the length of the
    // list depends on.
    PreencheComboAutos();
    EscreveTituloAuto();
    if (MSFG->Rows() > PrimeiraLinha)
        MSFG->select(PrimeiraLinha, ColDescricao, PrimeiraLinha, ColDescricao);
    JanelaACarregar = false;
    m_aCarregar = false;
}

void frmAutos2::AvisaAoAbrir()
{
    if (AvisoAutosMedicao::Avisa()) {
        if (ChildWindow *aviso = WindowRegistry::create(QStringLiteral("AvisoAutosMedicao"))) {
            ui::dialogHost().runModal(*aviso);
            aviso->close();
        }
    }
}

void frmAutos2::EscreveCabecalhos()
{
    GrelhaAutos::EscreveCabecalhos(*MSFG, *MSFG2);
}

void frmAutos2::EscreveTituloAuto()
{
    GrelhaAutos::EscreveTituloAuto(*MSFG, *MSFG2, HScroll1->value());
}

void frmAutos2::CarregaFlexGrid()
{
    if (!m_carregada)
        return;
    GrelhaAutos::Carga carga(*MSFG);
    const int n = HScroll1->value();
    try {
        // With columns for 3 reports and the bar at 4, the columns up to 4 are added before the
        // lines are read. On a locked budget the table keeps its 3 and the reading goes on.
        if (TabelaAutos::NumeroAutos(DbOrcamento, m_tabela) < n) {
            // A report shown for the first time gets its columns; a locked file shows it empty.
            if (!Bloqueado())
                TabelaAutos::AcrescentaAutos(DbOrcamento, m_tabela, n);
        }
        m_linhas = LinhasAutos::Le(DbOrcamento, m_tabela);
        m_autosNaTabela = TabelaAutos::NumeroAutos(DbOrcamento, m_tabela);
        m_marcaLida = BaseLinhas().changeMark();
    } catch (const std::exception &e) {
        qWarning() << "frmAutos2: the report table could not be read:" << e.what();
        // Emptied so that lines of an earlier read are not shown under the report now selected.
        m_linhas.clear();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
    }
    // Within a load this number can only grow. Actualizar sets it to 0 first, which is what lets
    // it fall after quantities were removed.
    UltimoAutoPreenchido = std::max(UltimoAutoPreenchido, MostraLinhas(n));
    CalculaTotais();
    GrelhaAutos::ColoreColunasAuto(*MSFG);
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
}

void frmAutos2::PreencheLinha(int r)
{
    // A grid row with no line behind it gives null and is left as it is.
    if (const LinhaAuto *l = linha(r))
        GrelhaAutos::PreencheLinha(*MSFG, r, *l, HScroll1->value());
}

void frmAutos2::CalculaLinha(int r)
{
    PreencheLinha(r);
}

void frmAutos2::CalculaTotais()
{
    // The sums take the whole of m_linhas, whatever rows the filter leaves on the grid.
    m_totais = LinhasAutos::CalculaTotais(m_linhas, HScroll1->value());
    EscreveTotais();
}

void frmAutos2::EscreveTotais()
{
    Label4->setText(Linguagens2::Traduz(430) + QLatin1Char(' ') + QString::number(HScroll1->value()) + QLatin1Char(':'));
    GrelhaAutos::EscreveTotais(m_totais, Check1->isChecked(), *Label1, *Label6, *Label8, *Label3);
}

void frmAutos2::PreencheComboAutos()
{
    Combo1->blockSignals(true);
    Combo1->clear();
    // One report beyond the last filled is offered, so a new one can be started: 3 filled give 4
    // entries, and 50 filled stay at 50.
    const int ultimo = std::min(UltimoAutoPreenchido + 1, TabelaAutos::MaximoAutos);
    for (int n = 1; n <= ultimo; ++n)
        Combo1->addItem(Linguagens2::Traduz(4115) + QString::number(n));
    Combo1->setCurrentIndex(std::min(HScroll1->value(), ultimo) - 1);
    Combo1->blockSignals(false);
}

void frmAutos2::Combo1_Click(int indice)
{
    if (indice >= 0)
        HScroll1->setValue(indice + 1);
}

// Goes through the bar's change handler, so the same limit applies as for the user. Asking for the
// report already shown emits no change and reloads nothing.
void frmAutos2::MudaAuto(int n)
{
    HScroll1->setValue(n);
}

void frmAutos2::HScroll1_Change(int valor)
{
    if (JanelaACarregar || !m_carregada)
        return;
    const int limite = std::min(UltimoAutoPreenchido + 1, TabelaAutos::MaximoAutos);
    if (valor > limite) {
        // Moving the bar calls this handler again with the limit, and that inner call does the
        // reload, hence the return. With 3 reports filled, a jump to 9 ends on 4 and loads once.
        HScroll1->setValue(limite);
        return;
    }
    AutoActual = valor;
    // Every switch reloads, the first one too, so the report columns never show another report.
    Actualizar();
    // Heading and combo come after the reload, since the list is built from the number it has just
    // recalculated.
    EscreveTituloAuto();
    PreencheComboAutos();
    AutoAnterior = valor;
}

void frmAutos2::Actualizar()
{
    if (!m_carregada)
        return;
    UltimoAutoPreenchido = 0;
    // Read before the load refills the grid, which may leave fewer rows. A cursor on row 12 goes
    // to row 8 if that is now the last.
    const int linha = MSFG->Row(), topo = MSFG->TopRow(), coluna = MSFG->Col();
    CarregaFlexGrid();
    FuncoesPublicas::AjustaAlturaLinhas(*MSFG, ColDescricao, *Label, &m_alturas);
    MSFG->setRowHeight(0, 0);
    MSFG->setRowHeight(1, 0);
    if (MSFG->Rows() > PrimeiraLinha) {
        const int ultima = MSFG->Rows() - 1;
        MSFG->setTopRow(std::clamp(topo, PrimeiraLinha, ultima));
        // Putting the cursor back is no move down: no line is passed over.
        LinhaAnterior = std::clamp(linha, PrimeiraLinha, ultima);
        MSFG->select(std::clamp(linha, PrimeiraLinha, ultima), coluna, std::clamp(linha, PrimeiraLinha, ultima), coluna);
        if (MSFG->isVisible())
            MSFG->setFocus(Qt::OtherFocusReason);
    }
    // The edit box would otherwise stay over a cell that may now show another line or report.
    TXT->hide();
}
