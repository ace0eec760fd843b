/*
 * Lists the records of the budget or of the price database in a grid, lets the user mark some, and
 * keeps the marks for the opener to read after closing. NomeBase chooses the database and
 * ConjuntoLista the set of tables, and both reading and writing go through them. Carrega fills
 * m_registos and the grid together, so that grid row r is record r - 1; filters hide rows but do
 * not remove them. The marks in m_marcas are copies of records and survive a reload. A docked
 * picker turns off to the Doca methods at each point where it behaves differently.
 */
#include "budget/pickers/JanelaSeletor.h"

#include "budget/composition/ComposicaoGrelha.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/grid/ColunasValores.h"
#include "common/PassosTutorial.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "common/FuncoesPublicasSistema.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSeletorAzul = RGB(0, 0, 255);
constexpr int kSeletorBranco = RGB(255, 255, 255);
constexpr int kSeletorPreto = RGB(0, 0, 0);

QString pickerTexto(int numero)
{
    return Linguagens2::Traduz(numero);
}

} // namespace

JanelaSeletor::JanelaSeletor(const QString &formName, int textoTitulo, QWidget *parent)
    : JanelaGrelha(formName, parent)
    , m_textoTitulo(textoTitulo)
{
    setTag(QString::fromLatin1(TagSemSeparador));
    // A picker commits one cell of one row, whatever range is selected.
    GravaApenasLinhaEdicao = true;
    CriaImagemAjuda();
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(0);

    m_topo = new QWidget(this);
    m_topo->setObjectName(QStringLiteral("Topo"));
    TABS = new QTabBar(this);
    TABS->setObjectName(QStringLiteral("TABS"));
    TABS->addTab(pickerTexto(223));
    TABS->addTab(pickerTexto(224));
    // Neither the tabs nor the buttons take the focus, so a click on them leaves the keyboard with
    // the search box or the grid.
    TABS->setFocusPolicy(Qt::NoFocus);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->installEventFilter(this);
    Command2 = new QPushButton(pickerTexto(222), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setFocusPolicy(Qt::NoFocus);
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    // Stays hidden until MSFG_EnterCell lays it over a group cell.
    Combo1->hide();
    FuncoesPublicas::AjustaAlturaListaCombo(Combo1, 40);
    FuncoesPublicas::AjustaAlturaListaCombo(Combo2, 40);

    auto botao = [this](const char *nome, int texto) {
        auto *b = new QPushButton(pickerTexto(texto), this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    Ok = botao("Ok", 221);
    Cancelar = botao("Cancelar", 220);
    Inserir = botao("Inserir", 0);
    Remover = botao("Remover", 0);
    // The button waits for a first mark, and MarcaLinha sets its state after that. Enter and the
    // mouse gesture call Ok_Click directly and do not depend on it.
    Ok->setEnabled(false);

    // The signal comes before the bar changes its current tab, so the comparison still sees the
    // old one; a click beside the tabs gives -1. The flag must be down again before TABS_Click,
    // which returns at once while it is up.
    connect(TABS, &QTabBar::tabBarClicked, this, [this](int i) {
        if (i >= 0 && i != TABS->currentIndex()) {
            ACarregarLista = true;
            TABS->setCurrentIndex(i);
            ACarregarLista = false;
            TABS_Click(i);
        }
    });
    // activated comes only from a choice by the user, so Carrega can refill both combos without
    // filtering rows or writing a group.
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Ok, &QPushButton::clicked, this, [this] { Ok_Click(); });
    connect(Cancelar, &QPushButton::clicked, this, [this] { Cancelar_Click(); });
    connect(Inserir, &QPushButton::clicked, this, [this] { Inserir_Click(); });
    connect(Remover, &QPushButton::clicked, this, [this] { Remover_Click(); });
}

// Whatever is not the budget's path counts as the price database, so NomeBase has to be set before
// the window is first shown.
bool JanelaSeletor::NaBaseDados() const
{
    return NomeBase != CaminhoOrcamento;
}

db::Database &JanelaSeletor::Base() const
{
    return NaBaseDados() ? DbBaseDados : DbOrcamento;
}

TabelasOrcamento::Conjunto JanelaSeletor::ConjuntoLista() const
{
    // The order matters: a docked picker stays on the base tables even when re-budgeting is on or
    // TMais is set.
    if (NaBaseDados() || Docado)
        return TabelasOrcamento::Conjunto::Base;
    // Extra-works compositions are made of the re-budgeting set's records.
    if (TMais)
        return TabelasOrcamento::Conjunto::TrabalhosMais;
    return TabelasOrcamento::ConjuntoActual();
}

std::vector<std::pair<QString, QString>>
JanelaSeletor::LigacoesConjunto(const std::vector<std::pair<const char *, const char *>> &actividades, const char *artigos,
                               const char *campoArtigo) const
{
    // Gives table and field pairs with the table names of the listed set. With two activity pairs
    // passed in, the price database yields those two, the base set three with its article table,
    // and the other sets four, because the article tables of both re-budgeting and extra works are
    // added.
    std::vector<std::pair<QString, QString>> l;
    const TabelasOrcamento::Conjunto conjunto = ConjuntoLista();
    for (const auto &[tabela, campo] : actividades)
        l.emplace_back(TabelasOrcamento::Nome(QLatin1String(tabela), conjunto), QLatin1String(campo));
    if (NaBaseDados())
        return l;
    const QString artigo = QLatin1String(artigos);
    if (conjunto == TabelasOrcamento::Conjunto::Base) {
        l.emplace_back(artigo, QLatin1String(campoArtigo));
    } else {
        l.emplace_back(TabelasOrcamento::Nome(artigo, TabelasOrcamento::Conjunto::Reorcamentacao), QLatin1String(campoArtigo));
        l.emplace_back(TabelasOrcamento::Nome(artigo, TabelasOrcamento::Conjunto::TrabalhosMais), QLatin1String(campoArtigo));
    }
    return l;
}

QString JanelaSeletor::Tabela(const char *nome) const
{
    return Base().quotedTable(TabelasOrcamento::Nome(QLatin1String(nome), ConjuntoLista()));
}

// Row 0 is the header, so row 1 is m_registos[0]; the header, no current row and an empty list all
// give null. The pointer goes into the vector and is dead after the next Carrega.
const JanelaSeletor::Registo *JanelaSeletor::RegistoLinha(int r) const
{
    if (r < 1 || r > int(m_registos.size()))
        return nullptr;
    return &m_registos[std::size_t(r - 1)];
}

// The IDs travel as text, in marking order. The group, name and unit lists below walk m_marcas the
// same way, so position k is the same mark in each of them.
QVariantList JanelaSeletor::registos() const
{
    QVariantList l;
    for (const Registo &m : m_marcas)
        l << QString::number(m.id);
    return l;
}

QVariantList JanelaSeletor::GrupoSeleccionado() const
{
    QVariantList l;
    for (const Registo &m : m_marcas)
        l << QString::number(m.grupo);
    return l;
}

QVariantList JanelaSeletor::NomeSeleccionado() const
{
    QVariantList l;
    for (const Registo &m : m_marcas)
        l << m.nome;
    return l;
}

QVariantList JanelaSeletor::UnidadeSeleccionada() const
{
    QVariantList l;
    for (const Registo &m : m_marcas)
        l << m.unidade;
    return l;
}

QString JanelaSeletor::NomeGrupo(qint64 grupo) const
{
    for (const auto &[id, nome] : TabelaGrupos)
        if (id == grupo)
            return nome;
    return {};
}

// 0 stands for an unknown name. The groups were read in ID order, so of two with the same name the
// lower ID is found.
qint64 JanelaSeletor::IdGrupo(const QString &nome) const
{
    for (const auto &[id, n] : TabelaGrupos)
        if (n == nome)
            return id;
    return 0;
}

// ---- Opening and layout ------------------------------------------------------------------

void JanelaSeletor::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    // Loading waits for the first show because the opener sets its properties after construction.
    // Form_Load raises m_carregada, so showing the window again keeps the list and the marks.
    if (!m_carregada) {
        if (Docado)
            DocaAbre();
        Form_Load();
        form_activate();
    }
}

void JanelaSeletor::Form_Load()
{
    namespace tw = ui::twips;
    // Raised before the window is moved: Form_Resize does nothing while it is down.
    m_carregada = true;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    // A docked picker takes the place the article list's view gives it.
    if (!Docado) {
        // With nothing saved the window asks for 8800 by 6500 twips, and Form_Resize then brings
        // it to 8835 by 8000. In effect only a saved height above that minimum counts.
        const double altura = settings::GetSettingNumber(QStringLiteral("VidAdud"), QStringLiteral("Settings"), ChaveTamanho() + QLatin1Char('H'), 6500);
        const double largura = settings::GetSettingNumber(QStringLiteral("VidAdud"), QStringLiteral("Settings"), ChaveTamanho() + QLatin1Char('W'), 8800);
        tw::move(*this, tw::left(*this), tw::top(*this), largura, altura);
    }
    setWindowTitle(pickerTexto(m_textoTitulo));
    ACarregar = false;
    passoTutorial();

    // Opened for a price-database activity: only the price database can be listed.
    if (!CaminhoBaseDados.isEmpty() && NomeBase == CaminhoBaseDados && TABS->count() > 1)
        TABS->removeTab(0);
    ACarregarLista = true;
    if (instrucao == InstrucaoBaseDados() && !CaminhoBaseDados.isEmpty()) {
        // The price database's tab is the last one whether or not the budget's tab was just
        // removed: index 1 of two, or index 0 when it is alone.
        TABS->setCurrentIndex(TABS->count() - 1);
        NomeBase = CaminhoBaseDados;
    }
    ACarregarLista = false;
    TituloBase();
    m_marcas.clear();
    AplicaCoresTab();
    Carrega();
    if (NaBaseDados())
        setWindowTitle(windowTitle() + QStringLiteral(" - ") + Linguagens2::Traduz(4033));
    if (MSFG->Rows() > 1)
        MSFG->select(MSFG->Row() < 1 ? 1 : MSFG->Row(), ColNome, MSFG->Row() < 1 ? 1 : MSFG->Row(), ColNome);
    if (inserirnovo)
        Inserir_Click();
    if (!Memoria().isEmpty() && AceitaSemente(nomeartigo)) {
        // The remembered search comes back selected, so that the first key typed replaces it.
        // Setting the text raises no key event, hence the direct call to Text1_KeyUp.
        Text1->setText(Memoria());
        Text1->selectAll();
        instrucao = 0;
        Text1_KeyUp(0, 0);
    }
    Form_Resize();
}

void JanelaSeletor::form_activate()
{
    // Tells Ok_Click that the window was really opened; an acceptance before this point clears the
    // remembered search instead of keeping one. instrucao has done its work in Form_Load and is
    // spent here.
    Activada = true;
    instrucao = 0;
    Text1->setFocus(Qt::OtherFocusReason);
}

void JanelaSeletor::Form_Resize()
{
    namespace tw = ui::twips;
    if (!m_carregada || m_aDispor)
        return;
    // Moving the window below can bring another resize before this one ends; the flag stops that
    // inner call. It is lowered before the base class runs.
    m_aDispor = true;
    if (Docado) {
        DocaDispoe();
        m_aDispor = false;
        JanelaGrelha::Form_Resize();
        return;
    }
    // The pickers keep their width; the user may only make them taller. A pixel is 15 twips.
    if (std::abs(tw::width(*this) - 8835) > 15 || tw::height(*this) < 8000 - 15)
        tw::move(*this, tw::left(*this), tw::top(*this), 8835, std::max(8000, tw::height(*this)));
    const int W = tw::scaleWidth(*this), H = tw::scaleHeight(*this);
    tw::move(*m_topo, 120, 0, W - 240, 360);
    // The line of options takes as many rows as its texts need; the rest moves down with it.
    const int desvio = std::max(0, ArrumaTopo() - 360);
    tw::move(*TABS, 120, 360 + desvio, 2700, 360);
    tw::move(*Text1, 2880, 360 + desvio, 1620, 330);
    // The button grows with its translated text, and the filter combo starts where it ends and
    // takes the rest of the line, down to 600 twips.
    const int larguraCommand2 = std::max(1620, tw::fromPixelsX(Command2->sizeHint().width()));
    tw::move(*Command2, 4560, 360 + desvio, larguraCommand2, 330);
    const int esquerdaFiltro = 4560 + larguraCommand2 + 60;
    tw::move(*Combo2, esquerdaFiltro, 360 + desvio, std::max(600, W - 120 - esquerdaFiltro), 330);
    const int topoBotoes = H - 480;
    // The grid ends 60 twips above the buttons. With H at 8000 and no shift, the buttons stand at
    // 7520 and the grid runs from 720 to 7460; a shift moves its top down and shortens it by as
    // much.
    tw::move(*MSFG, 30, 720 + desvio, W - 60, std::max(600, topoBotoes - 780 - desvio));
    int esquerda = 120;
    for (QPushButton *b : {Remover, Inserir, Cancelar, Ok}) {
        const int largura = std::max(1500, tw::fromPixelsX(b->sizeHint().width()));
        tw::move(*b, esquerda, topoBotoes, largura, 375);
        esquerda += largura + 60;
    }
    if (Picture8)
        tw::move(*Picture8, W - 400, H - 400, 360, 360);
    // Larguras gives fractions of the grid's width less 320 twips: in a grid 8320 wide a share of
    // 0.5 becomes 4000. Columns without a share keep the width they have.
    const int larguraUtil = std::max(0, tw::width(*MSFG) - 320);
    const std::vector<double> partes = Larguras();
    for (int c = 0; c < MSFG->Cols() && c < int(partes.size()); ++c)
        MSFG->setColWidth(c, int(std::lround(partes[std::size_t(c)] * larguraUtil)));
    AjustaAlturas();
    m_aDispor = false;
    JanelaGrelha::Form_Resize();
}

// Collects the children of the bar that are not hidden, orders them by their present x and lets
// DispoeEmLinhas wrap them in that order. isHidden is asked, not isVisible, which would be false
// for all of them while the window itself is not on screen. The bar can only grow here: if it ends
// at 720 twips, the caller moves everything below down by 360.
int JanelaSeletor::ArrumaTopo()
{
    QList<QWidget *> topo;
    for (QObject *o : m_topo->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && !w->isHidden())
            topo.append(w);
    std::stable_sort(topo.begin(), topo.end(), [](const QWidget *a, const QWidget *b) { return a->x() < b->x(); });
    const int altura = FuncoesPublicas::DispoeEmLinhas(topo, 0, 0, m_topo->width());
    m_topo->resize(m_topo->width(), std::max(altura, m_topo->height()));
    return ui::twips::fromPixelsY(m_topo->height());
}

void JanelaSeletor::AplicaCoresTab()
{
    // The first match wins: the price database's colour goes before the white of a docked picker,
    // and that before the re-budgeting colour.
    int fundo = RGB(CorFundoR, CorFundoG, CorFundoB);
    if (NaBaseDados())
        fundo = CorFundoBaseDados;
    else if (Docado)
        fundo = kSeletorBranco;
    else if (ModoReorcamentacao || TMais)
        fundo = CorFundoReorcamento;
    MSFG->setBackColor(fundo);
}

// ---- Loading ----------------------------------------------------------------------------

void JanelaSeletor::Carrega()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The flags and the redraw state are put back as they were found, not simply switched off, so
    // a caller that had already raised them is still covered afterwards.
    const bool lista = ACarregarLista, grelha = ACarregarGrelha;
    ACarregarLista = true;
    ACarregarGrelha = true;
    m_semEventos = true;
    const bool redesenha = MSFG->Redraw();
    MSFG->setRedraw(false);
    const int linhaAntes = MSFG->Row(), colunaAntes = MSFG->Col();
    // Emptied before reading, so that a failed read leaves no records of the previous database
    // under the new tab; if LeRegistos throws, the grid shows its header alone.
    TabelaGrupos.clear();
    m_registos.clear();
    try {
        db::Database &base = Base();
        db::Recordset rs = base.openRecordset(QStringLiteral("SELECT ID, Nome FROM Grupos ORDER BY ID"));
        for (; !rs.eof(); rs.moveNext())
            TabelaGrupos.emplace_back(rs.value(0).toLong(), rs.value(1).toText());
        m_registos = LeRegistos(base, ConjuntoLista());
    } catch (const std::exception &e) {
        qWarning() << objectName() << ": the list could not be read:" << e.what();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
    }

    Combo1->clear();
    Combo2->clear();
    // Entry 0 stands for all groups, which moves each group one place down: for the second group
    // Combo2 holds three entries when it is added, and its index is 2.
    Combo2->addItem(pickerTexto(3013), qint64(0));
    int escolhido = 0;
    for (const auto &[id, nome] : TabelaGrupos) {
        Combo1->addItem(nome, id);
        Combo2->addItem(nome, id);
        if (nome == grupoi)
            escolhido = Combo2->count() - 1;
    }
    Combo2->setCurrentIndex(escolhido);

    // A group filter that names no group of this database filters nothing.
    const QString todos = pickerTexto(3013), geral = pickerTexto(3014);
    const bool filtra = grupoi != todos && escolhido > 0;
    // Cutting the grid to its header drops the old rows before the new count is set.
    MSFG->setRows(1);
    MSFG->setRows(int(m_registos.size()) + 1);
    for (int r = 1; r < MSFG->Rows(); ++r) {
        const Registo &g = m_registos[std::size_t(r - 1)];
        const QString grupo = NomeGrupo(g.grupo);
        MSFG->setTextMatrix(r, ColId, QString::number(g.id));
        MSFG->setTextMatrix(r, ColGrupo, grupo);
        MSFG->setTextMatrix(r, ColNome, g.nome);
        MSFG->setTextMatrix(r, ColUnidade, g.unidade);
        PreencheColunas(r, g);
        if (filtra && grupo != geral && grupo != grupoi)
            MSFG->setRowHeight(r, 0);
    }
    // Marks are found again by ID, because a reload can put a record on another row.
    for (const Registo &m : m_marcas)
        for (int r = 1; r < MSFG->Rows(); ++r)
            if (m_registos[std::size_t(r - 1)].id == m.id)
                PintaNome(r, true);
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    AjustaAlturas();
    // The cell the user was on stays current when the list still reaches it.
    if (linhaAntes >= 1 && linhaAntes < MSFG->Rows())
        MSFG->select(linhaAntes, colunaAntes, linhaAntes, colunaAntes);
    MSFG->setRedraw(redesenha);
    m_semEventos = false;
    ACarregarGrelha = grelha;
    ACarregarLista = lista;
    QApplication::restoreOverrideCursor();
}

// Called after rows, widths or the filter change. The columns come first, because the height a
// name needs depends on the width left for it; both steps are skipped while the name column has no
// width.
void JanelaSeletor::AjustaAlturas()
{
    // Every price whole, in a narrow docked panel too; the name takes what is left, or the grid
    // scrolls sideways.
    if (MSFG->ColWidth(ColNome) > 0)
        FuncoesPublicas::AjustaColunasValores(*MSFG, ColNome, {}, 1200);
    if (MSFG->Rows() > 1 && MSFG->ColWidth(ColNome) > 0)
        FuncoesPublicas::AjustaAlturaLinhas(*MSFG, ColNome, *Label, &m_alturas);
}

// Height 0 means hidden by a filter, and -1 gives the default height back. A row already showing
// keeps the height fitted to its text.
void JanelaSeletor::MostraLinha(int r)
{
    if (MSFG->RowHeight(r) == 0)
        MSFG->setRowHeight(r, -1);
}

void JanelaSeletor::PintaNome(int r, bool marcado)
{
    int fundo = RGB(CorFundoR, CorFundoG, CorFundoB);
    if (NaBaseDados())
        fundo = CorFundoBaseDados;
    if (ModoReorcamentacao || TMais)
        fundo = CorFundoReorcamento;
    // Colours are set on the current cell, so the selection has to go to the name cell and come
    // back, range included. The flags keep MSFG_EnterCell from opening the group combo on the way,
    // and their old values return because Carrega calls this with both raised.
    const bool eventos = m_semEventos, grelha = ACarregarGrelha;
    m_semEventos = true;
    ACarregarGrelha = true;
    const int linha = MSFG->Row(), coluna = MSFG->Col(), linhaSel = MSFG->RowSel(), colunaSel = MSFG->ColSel();
    MSFG->select(r, ColNome, r, ColNome);
    MSFG->setCellBackColor(marcado ? kSeletorAzul : fundo);
    MSFG->setCellForeColor(marcado ? kSeletorBranco : kSeletorPreto);
    MSFG->select(linha, coluna, linhaSel, colunaSel);
    ACarregarGrelha = grelha;
    m_semEventos = eventos;
}

// ---- Tabs and filters --------------------------------------------------------------------

void JanelaSeletor::TABS_Click(int indice)
{
    // With a single tab there is no other database to change to, and from here on index 0 is
    // surely the budget.
    if (ACarregarLista || TABS->count() < 2)
        return;
    if (Docado) {
        DocaTabs(indice);
        return;
    }
    Ok->setEnabled(false);
    // The marks hold IDs of the database being left. They must go before Carrega, which would
    // otherwise paint whatever records of the other database have the same numbers.
    m_marcas.clear();
    NomeBase = indice == 0 ? CaminhoOrcamento : CaminhoBaseDados;
    setWindowTitle(pickerTexto(m_textoTitulo) + (indice == 0 ? QString() : QStringLiteral(" - ") + Linguagens2::Traduz(4033)));
    AplicaCoresTab();
    Carrega();
    if (MSFG->Rows() > 1)
        MSFG->select(1, ColNome, 1, ColNome);
    // Applies the text still in the search box to the new list, as if a key had been released.
    Text1_KeyUp(0, 0);
    Text1->setFocus(Qt::OtherFocusReason);
    instrucao = 0;
}

void JanelaSeletor::Combo2_Click()
{
    if (ACarregarLista || Combo2->currentText().isEmpty())
        return;
    const QString texto = Combo2->currentText();
    const bool todos = Combo2->currentIndex() == 0;
    const QString geral = pickerTexto(3014);
    MSFG->setRedraw(false);
    for (int r = 1; r < MSFG->Rows(); ++r) {
        const QString grupo = MSFG->TextMatrix(r, ColGrupo);
        const bool mostra = todos || grupo == texto || (FiltroMantemGeral() && grupo == geral);
        // -1 only brings the row back at its default height; AjustaAlturas then fits it to its
        // name.
        MSFG->setRowHeight(r, mostra ? -1 : 0);
    }
    AjustaAlturas();
    MSFG->setRedraw(true);
    // Remembered so that the next Carrega hides the same rows and selects the same entry.
    grupoi = todos ? pickerTexto(3013) : texto;
    DesenhaMoldura();
}

void JanelaSeletor::Command2_Click()
{
    // Setting the index from code does not raise activated, so the filter is run by hand.
    Combo2->setCurrentIndex(0);
    Combo2_Click();
    MSFG->setFocus(Qt::OtherFocusReason);
}

void JanelaSeletor::MSFG_EnterCell()
{
    // Painting and loading move the current cell too, and the combo must not appear for those
    // moves.
    if (m_semEventos || ACarregarGrelha)
        return;
    // The group is chosen from the list laid over its cell.
    if (MSFG->Col() == ColGrupo && MSFG->Row() >= 1 && MSFG->Rows() > 1) {
        namespace tw = ui::twips;
        tw::move(*Combo1, tw::left(*MSFG) + MSFG->CellLeft(), tw::top(*MSFG) + MSFG->CellTop(), MSFG->CellWidth(),
                 tw::height(*Combo1));
        // A group name that is not in the list gives -1: the combo shows blank, and Combo1_Click
        // ignores that index.
        const int i = Combo1->findText(MSFG->TextMatrix(MSFG->Row(), ColGrupo));
        Combo1->setCurrentIndex(i);
        Combo1->show();
        Combo1->raise();
    } else {
        Combo1->hide();
    }
    JanelaGrelha::MSFG_EnterCell();
}

// The database is written first, and only after success do the record and the cell change. When
// writing is not allowed, is refused or throws, the list is read again so that the screen shows
// what is stored. Each reload is followed by a return, because g no longer points to a valid
// record.
void JanelaSeletor::Combo1_Click()
{
    const int r = MSFG->Row();
    const Registo *g = RegistoLinha(r);
    if (!g || Combo1->currentIndex() < 0)
        return;
    const qint64 grupo = Combo1->currentData().toLongLong();
    if (grupo == g->grupo)
        return;
    if (!PodeEscrever()) {
        Carrega();
        return;
    }
    try {
        if (!ComposicaoGrelha::GravaCampo(Base(), TabelasOrcamento::Nome(TabelaRegistos(), ConjuntoLista()), g->id,
                                          QStringLiteral("Grupo"), g->grupo, grupo, false, objectName(), *MSFG, r, ColGrupo,
                                          Combo1->currentText())) {
            Carrega();
            return;
        }
    } catch (const std::exception &e) {
        MostraFalha(e);
        Carrega();
        return;
    }
    // The record changes along with the cell, since a later mark copies the record and takes its
    // group from there.
    m_registos[std::size_t(r - 1)].grupo = grupo;
    MSFG->setTextMatrix(r, ColGrupo, Combo1->currentText());
}

// ---- Marks, keys and gestures ------------------------------------------------------------

void JanelaSeletor::MarcaLinha()
{
    const int r = MSFG->Row();
    const Registo *g = RegistoLinha(r);
    if (g && MSFG->Col() == ColNome) {
        AoMarcar(r);
        const auto it = std::find_if(m_marcas.begin(), m_marcas.end(), [g](const Registo &m) { return m.id == g->id; });
        if (it != m_marcas.end()) {
            m_marcas.erase(it);
            PintaNome(r, false);
        } else {
            m_marcas.push_back(*g);
            PintaNome(r, true);
        }
    }
    Ok->setEnabled(!m_marcas.empty());
}

void JanelaSeletor::MSFG_MouseDown(int Button, int Shift, double x, double y)
{
    JanelaGrelha::MSFG_MouseDown(Button, Shift, x, y);
    MarcaLinha();
}

void JanelaSeletor::MSFG_MouseUp(int Button, int, double x, double y)
{
    // A docked picker uses mouse movement for dragging to the panel, so the accept and cancel
    // gestures do not apply to it.
    if (Docado) {
        if (Button == 2)
            MostraMenuContexto();
        return;
    }
    // A nearly level stroke works as a gesture: left cancels, right accepts. Pressed at x 2000, y
    // 1000 and released at y 1100, it cancels at x 1700, accepts at 2300 and does neither at 2100.
    if (YPressao - 150 < y && y < YPressao + 150) {
        if (x < XPressao - 250) {
            Cancelar_Click();
            return;
        }
        if (x > XPressao + 250) {
            Ok_Click();
            return;
        }
    }
    if (Button == 2)
        MostraMenuContexto();
}

void JanelaSeletor::MSFG_MouseMove(int Button, int Shift, double x, double y)
{
    JanelaGrelha::MSFG_MouseMove(Button, Shift, x, y);
    if (Docado)
        DocaArrasta(Button, x, y);
}

void JanelaSeletor::MSFG_KeyDown(int &KeyCode, int Shift)
{
    if (Docado) {
        // The base class gets the key only when DocaTecla did not use it.
        if (!DocaTecla(KeyCode, Shift))
            JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
        return;
    }
    if (KeyCode == ui::vbKeyF3)
        Procurar();
    LinhaEdicao = MSFG->Row();
    LinhaSeleccao = MSFG->RowSel();
    ColunaEdicao = MSFG->Col();
    if (KeyCode == ui::vbKeyEscape) {
        // KeyCode is a reference, and 0 tells the caller that the key has been used.
        KeyCode = 0;
        Cancelar_Click();
        return;
    }
    if (KeyCode == ui::vbKeyReturn || (KeyCode == ui::vbKeyZ && Shift == ui::vbCtrlMask)) {
        KeyCode = 0;
        Ok_Click();
        return;
    }
    if (KeyCode == TeclaTodosGrupos() && Shift == ui::vbCtrlMask) {
        KeyCode = 0;
        Command2_Click();
        return;
    }
    // This test stands after the keys above, so that an empty list can still be accepted,
    // cancelled or freed of its filter; only the base class's handling needs a row.
    if (MSFG->Rows() <= 1)
        return;
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

void JanelaSeletor::MSFG_KeyPress(int &KeyAscii)
{
    // With the header alone there is no cell to type into, so the character is dropped.
    if (MSFG->Rows() <= 1) {
        KeyAscii = 0;
        return;
    }
    JanelaGrelha::MSFG_KeyPress(KeyAscii);
}

void JanelaSeletor::Command1_Click()
{
    // Enter in the grid accepts; in the edit box it ends the edit. Docked, it only gives the focus
    // back to the grid.
    if (!Docado && !TXT->isVisible() && MSFG->hasFocus()) {
        Ok_Click();
        return;
    }
    JanelaGrelha::Command1_Click();
}

void JanelaSeletor::Procurar()
{
    FuncoesPublicas::ProcurarTextoInserir(*MSFG, ColNome, ColNome);
}

// ---- Accept and cancel -------------------------------------------------------------------

void JanelaSeletor::Ok_Click()
{
    // Docked, the marks are handed over and the window stays open; only the modal picker goes on
    // to close.
    if (Docado) {
        DocaEntrega();
        return;
    }
    if (m_fechada)
        return;
    if (Activada) {
        // The name of the current row is what gets remembered, marked or not. With no valid row
        // the memory stays as it was.
        if (const Registo *g = RegistoLinha(MSFG->Row()))
            GuardaPesquisa(g->nome, Memoria());
    } else {
        Memoria().clear();
    }
    namespace tw = ui::twips;
    // The size is saved on accepting only; cancelling leaves the stored one alone.
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), ChaveTamanho() + QLatin1Char('H'),
                          QString::number(tw::height(*this)));
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), ChaveTamanho() + QLatin1Char('W'),
                          QString::number(tw::width(*this)));
    // Must be raised before close, or closeEvent would take this for the title bar and clear the
    // marks the opener is about to read. It also makes a second acceptance do nothing.
    m_fechada = true;
    close();
}

void JanelaSeletor::Cancelar_Click()
{
    if (m_fechada)
        return;
    // The opener reads the properties after closing, and empty lists are how it learns of the
    // cancellation.
    m_marcas.clear();
    m_fechada = true;
    close();
}

void JanelaSeletor::closeEvent(QCloseEvent *evento)
{
    // Closed by its title bar, the picker hands nothing back.
    if (!m_fechada) {
        m_marcas.clear();
        m_fechada = true;
    }
    Combo1->hide();
    JanelaGrelha::closeEvent(evento);
    // The tutorial moves on once per window, and only if the close was accepted and the list had
    // been loaded, so that this step pairs with the one in Form_Load.
    if (evento->isAccepted() && m_carregada && !m_tutorialFechado) {
        m_tutorialFechado = true;
        passoTutorial();
    }
}

// The start-up tutorial follows the two pickers as they open and close.
void JanelaSeletor::passoTutorial()
{
    // Goes by the exact form name: other names, such as those of the docked pickers ending in 2,
    // take no tutorial step.
    if (objectName() == QLatin1String("frmInserirRecursos"))
        PassosTutorial::FormInserirRec();
    else if (objectName() == QLatin1String("frmInserirActividades"))
        PassosTutorial::FormInserirActv();
}
