// The weekly board's window: its controls and layout, the week shown and its PPC, the board typed
// in place and marked with the mouse, and its events. The board's rows as a whole (inserted,
// deleted, pasted as a block, copied forward from the previous week) are in a file beside it.

#include "planning/weeklyplan/windows/JanelaQuadroSemanal.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasSistema.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/grid/MolduraSeleccao.h"
#include "costcontrol/AvisosControlo.h"
#include "planning/siteplans/data/LigacaoPlano.h"
#include "planning/weeklyplan/CalculoPpc.h"
#include "planning/weeklyplan/RegrasSemana.h"
#include "platform/db/DbError.h"
#include "platform/fs/StoredPath.h"
#include "platform/office/PlanSession.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

using planosemanal::Coluna::Justificacao;

namespace {

// Numbers of texts looked up through Linguagens2::Traduz, not texts themselves.
constexpr int kQuadroFiltroProject = 6530;
constexpr int kQuadroMsgNaoPossivelContinuar = 633;
constexpr int kQuadroMsgForaDaPastaObras = 6532;
constexpr int kQuadroMsgObraSemRegisto = 6533;
constexpr int kQuadroTituloLigarProject = 6534;
// The row bar rests at 100 between moves.
constexpr int kQuadroRepousoVScroll1 = 100;

constexpr int kQuadroAzul = RGB(0, 0, 255);
constexpr int kQuadroPreto = RGB(0, 0, 0);
// The week bar only tells a direction: its box rests in the middle between steps.
constexpr int kQuadroMeioHScroll1 = 50;

const QString kQuadroAplicacao = QStringLiteral("VidAdud");
const QString kQuadroSeccao = QStringLiteral("Settings");

CommandB *quadroBotao(const char *nome, QWidget *pai)
{
    CommandB::Propriedades p;
    p.FaceEstilo = true;
    auto *botao = new CommandB(p, pai);
    botao->setObjectName(QString::fromLatin1(nome));
    return botao;
}

// Both grids drawn once, when the change is done, on every way out.
class SemRedesenho
{
public:
    // The redraw state found on the board is remembered and both grids are switched off. This lets
    // guards nest: MostraSemana holds one while the functions it calls work, and an inner guard
    // finds false and puts false back, so only the outermost one turns drawing on again.
    SemRedesenho(ui::FlexGrid &quadro, ui::FlexGrid &titulos)
        : m_quadro(quadro)
        , m_titulos(titulos)
        , m_antes(quadro.Redraw())
    {
        m_quadro.setRedraw(false);
        m_titulos.setRedraw(false);
    }
    ~SemRedesenho()
    {
        m_titulos.setRedraw(m_antes);
        m_quadro.setRedraw(m_antes);
    }
    SemRedesenho(const SemRedesenho &) = delete;
    SemRedesenho &operator=(const SemRedesenho &) = delete;

private:
    ui::FlexGrid &m_quadro;
    ui::FlexGrid &m_titulos;
    bool m_antes;
};

} // namespace

// Quadro takes the profile over, so later reads go through Quadro->perfil() and not the moved-from
// parameter. MSFG and MSFG2 are shortcuts to the grids inside Quadro, and m_nsemanas holds the
// profile's default until PreparaQuadro reads the setting.
JanelaQuadroSemanal::JanelaQuadroSemanal(const QString &nome, planosemanal::PerfilQuadro perfil, planosemanal::RegistoPlanoSemanal loja,
                                         bool soLeitura, Mensagens mensagens)
    : ChildWindow(nome)
    , m_loja(std::move(loja))
    , m_mensagens(mensagens)
    , m_soLeitura(soLeitura)
{
    setTag(QString::fromLatin1(TagGestaoObras));
    Quadro = new planosemanal::QuadroSemanal(std::move(perfil), this);
    MSFG = Quadro->MSFG;
    MSFG2 = Quadro->MSFG2;
    m_nsemanas = Quadro->perfil().semanasPorOmissao;
    CriaControlosComuns();
}

JanelaQuadroSemanal::~JanelaQuadroSemanal()
{
    // The controls outlive this part of the window while Qt takes it down.
    MSFG->disconnect(this);
    TXT->removeEventFilter(this);
    // Undoes the LigaRodaRato call made in ligaQuadro, so the wheel no longer reaches a window
    // being destroyed.
    FuncoesPublicas::DesligaRodaRato(this);
}

void JanelaQuadroSemanal::mensagem(int numero) const
{
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(numero), MsgBoxCentrada::Informacao);
}

// Turns a refused write into the common save message. The caller may pass extra field names in
// campos; the titles of the written half's columns are added to them. Columns with a blank title
// are left out, as they would give the user nothing to recognise.
void JanelaQuadroSemanal::avisaLinhaOcupada(const planosemanal::LinhaOcupada &ocupada,
                                             planosemanal::RegistoPlanoSemanal::Tabela tabela,
                                             std::vector<MensagemGravacao::Campo> campos) const
{
    // The user reads a column's title, not the table's field: every column of the half that was
    // written is named by its title, the PPC result by its own.
    const auto &titulos = Quadro->perfil().titulos;
    for (int c = 0; c < planosemanal::Coluna::Total; ++c) {
        const std::optional<planosemanal::CampoColuna> campo = planosemanal::campoColuna(c);
        if (campo && campo->tabela == tabela && !titulos[std::size_t(c)].trimmed().isEmpty())
            campos.push_back({campo->nome, titulos[std::size_t(c)].trimmed(), {}});
    }
    if (tabela == planosemanal::RegistoPlanoSemanal::Tabela::Plano)
        campos.push_back({QStringLiteral("ppc"), titulos[std::size_t(planosemanal::Coluna::CalculoPpc)].trimmed(), {}});
    db::SaveResult r;
    // A row deleted in the meantime is reported as gone, any other refusal as a conflict that
    // names the field and the value now stored.
    r.outcome = ocupada.eliminadaEntretanto() ? db::SaveResult::Outcome::Gone : db::SaveResult::Outcome::Conflict;
    r.field = ocupada.campo();
    r.stored = ocupada.guardado();
    MensagemGravacao::Avisa(r, campos);
}

// Creates the controls and gives the bars their ranges and resting values before any signal is
// connected, so setting up the window runs no handler. LabelPPC and EditarPlano start hidden and
// EstiloSemana decides when they show; TXT and Combo1 appear only over a cell.
void JanelaQuadroSemanal::CriaControlosComuns()
{
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    LabelPPC = new QLabel(Linguagens2::Traduz(9492), this);
    LabelPPC->setObjectName(QStringLiteral("LabelPPC"));
    LabelPPC->hide();
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setRange(0, 2 * kQuadroMeioHScroll1);
    HScroll1->setPageStep(10);
    HScroll1->setValue(kQuadroMeioHScroll1);
    HScroll1->setFixedWidth(ui::twips::toPixelsX(1800));
    HScroll2 = new QScrollBar(Qt::Horizontal, this);
    HScroll2->setObjectName(QStringLiteral("HScroll2"));
    HScroll2->setRange(2, 8);
    HScroll2->setPageStep(1);
    HScroll2->setValue(5);
    HScroll2->setFixedWidth(ui::twips::toPixelsX(900));
    EditarPlano = new QCheckBox(this);
    EditarPlano->setObjectName(QStringLiteral("EditarPlano"));
    EditarPlano->hide();
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->hide();
    Combo1->installEventFilter(this);
    TXT = new QLineEdit(this);
    TXT->setObjectName(QStringLiteral("TXT"));
    TXT->setFrame(false);
    TXT->hide();
    TXT->installEventFilter(this);
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    // One step to each side of the rest value is all the bar can move: 99 asks for the row above,
    // 101 for the row below.
    VScroll1->setRange(kQuadroRepousoVScroll1 - 1, kQuadroRepousoVScroll1 + 1);
    VScroll1->setPageStep(1);
    VScroll1->setValue(kQuadroRepousoVScroll1);
    importar = quadroBotao("importar", this);
    ImportarPT5 = quadroBotao("ImportarPT5", this);
    ApagarPT5 = quadroBotao("ApagarPT5", this);
    Inserir = quadroBotao("Inserir", this);
    Eliminar = quadroBotao("Eliminar", this);
    OK = quadroBotao("OK", this);
    UserControl13 = quadroBotao("UserControl13", this);
    UserControl13->setCaption(Linguagens2::Traduz(8074));
    AbrirProject = quadroBotao("AbrirProject", this);
    AbrirProject->setCaption(Linguagens2::Traduz(8071));
    Atualizar = quadroBotao("Atualizar", this);
    Atualizar->setCaption(Linguagens2::Traduz(4052));

    const QString nome = objectName();
    connect(HScroll1, &QScrollBar::actionTriggered, this, [this](int accao) { actionHScroll1(accao); });
    // Releasing the slider is passed on as SliderNoAction, so a drag is judged once at its end by
    // the same function as the arrow clicks.
    connect(HScroll1, &QScrollBar::sliderReleased, this, [this] { actionHScroll1(QAbstractSlider::SliderNoAction); });
    connect(HScroll2, &QScrollBar::valueChanged, this, [this, nome] { GuardaEvento(nome, "HScroll2_Change", [this] { HScroll2_Change(); }); });
    connect(Combo1, &QComboBox::activated, this, [this, nome](int i) { GuardaEvento(nome, "Combo1_Click", [this, i] { Combo1_Click(i); }); });
    connect(OK, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(UserControl13, &CommandB::Click, this, [this, nome] { GuardaEvento(nome, "UserControl13_Click", [this] { UserControl13_Click(); }); });
    connect(Atualizar, &CommandB::Click, this, [this, nome] { GuardaEvento(nome, "Atualizar_Click", [this] { Atualizar_Click(); }); });
    ligaQuadro();
}

// Lays the buttons out in a grid, one inner vector per column. With columns of 2 and 3 buttons,
// they take columns 0 and 1, VScroll1 takes column 2 over 3 rows, the two boxes share column 3,
// column 4 stretches, and OK stands in column 5 over the full height. caixaCima may be null;
// caixaBaixo must exist.
void JanelaQuadroSemanal::DispoeJanela(QLayout *topo, const std::vector<std::vector<QWidget *>> &colunas, QWidget *caixaCima,
                                       QWidget *caixaBaixo)
{
    auto *botoes = new QGridLayout;
    botoes->setHorizontalSpacing(ui::twips::toPixelsX(100));
    botoes->setVerticalSpacing(ui::twips::toPixelsY(50));
    int c = 0;
    // Starts at 1 so that the row spans below stay valid even when no column holds a button.
    int linhas = 1;
    for (const std::vector<QWidget *> &coluna : colunas) {
        for (std::size_t l = 0; l < coluna.size(); ++l)
            botoes->addWidget(coluna[l], int(l), c);
        linhas = std::max(linhas, int(coluna.size()));
        ++c;
    }
    botoes->addWidget(VScroll1, 0, c++, linhas, 1);
    if (caixaCima)
        botoes->addWidget(caixaCima, 0, c);
    botoes->addWidget(caixaBaixo, 1, c++);
    botoes->setColumnStretch(c++, 1);
    botoes->addWidget(OK, 0, c, linhas, 1);
    OK->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(ui::twips::toPixelsX(30), ui::twips::toPixelsY(60), ui::twips::toPixelsX(30), ui::twips::toPixelsY(60));
    janela->setSpacing(ui::twips::toPixelsY(100));
    janela->addLayout(topo);
    janela->addWidget(Quadro, 1);
    janela->addLayout(botoes);
    Quadro->ColocaSobreCabecalho(HScroll2);
}

// Prepares an empty board for the current planning week: setting, rows, titles, colours and the
// reasons list. It loads no rows; MostraSemana and recarrega do that.
void JanelaQuadroSemanal::PreparaQuadro(const std::vector<planosemanal::MotivoCatalogo> &razoes)
{
    FuncoesPublicas::AjustaAlturaListaCombo(Combo1, 40);
    m_nsemanas = int(settings::GetSettingNumber(kQuadroAplicacao, kQuadroSeccao, QStringLiteral("NSemanas"), Quadro->perfil().semanasPorOmissao));
    {
        // The bar is moved silently because HScroll2_Change is called directly afterwards. A
        // stored 12 shows as 8 on the bar; the handler then sees 8 against 12 in m_nsemanas and
        // saves the 8.
        const QSignalBlocker silencio(HScroll2);
        HScroll2->setValue(m_nsemanas);
    }
    // A stored number the bar cannot show (outside 2 to 8) is brought into its range and stored.
    HScroll2_Change();
    // While this flag is set, HScroll2_Change and Form_Resize return at once. It is raised only
    // after the stored number of weeks has been corrected, as that correction needs the handler to
    // run.
    FormularioACarregar = true;
    MSFG->setRows(m_linhasQuadro);
    m_diasemana = SemanaCorrente();
    EscreveSemana();
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    Quadro->EscreveTitulosColunas();
    MSFG->setForeColor(kQuadroAzul);
    Quadro->FormataLinhasIniciais(MSFG->Rows() - 1);
    Combo1->clear();
    // The item data tells a group heading from a reason; Combo1_Click reads it back to refuse
    // headings.
    for (const planosemanal::MotivoCatalogo &r : razoes)
        Combo1->addItem(r.texto, r.cabecalho);
    Quadro->EscreveCabecalhoSemanas(m_diasemana);
}

// Switches the board to another week. ConfirmaEdicao comes first, while m_diasemana still names
// the old week: an edit belongs to that week, and a refusal leaves everything as it was. The new
// date must be set before the rows are loaded and before SemanaRevisao is asked, as both depend on
// it.
void JanelaQuadroSemanal::MostraSemana(const QDate &segunda)
{
    if (!ConfirmaEdicao())
        return;
    // The current cell is noted before the rows are reset and loaded, because that can move it.
    const int linha = MSFG->Row();
    const int coluna = MSFG->Col();
    const SemRedesenho redesenho(*MSFG, *MSFG2);
    m_diasemana = segunda;
    MSFG->setRows(m_linhasQuadro);
    EscreveSemana();
    EstiloSemana();
    Quadro->EscreveCabecalhoSemanas(m_diasemana);
    Quadro->AjustaLargurasColunas(SemanaRevisao(), m_nsemanas);
    CarregaFlexGrid();
    // The PPC is worked out from the rows just put on the board, so it has to follow
    // CarregaFlexGrid.
    CalculaPPC();
    // The week may be shorter than the one before: the current cell stays inside the board.
    MSFG->setRow(std::clamp(linha, 2, MSFG->Rows() - 1));
    MSFG->setCol(std::clamp(coluna, 1, planosemanal::Coluna::Total - 1));
}

// Connects the board's events. KeyCode and KeyAscii arrive by reference and are passed on so: a
// handler that sets the code to 0, as Delete does, tells the grid that the key is used up.
void JanelaQuadroSemanal::ligaQuadro()
{
    using ui::FlexGrid;
    const QString nome = objectName();
    connect(MSFG, &FlexGrid::KeyDown, this, [this, nome](int &KeyCode, int Shift) {
        GuardaEvento(nome, "msfg_keydown", [&] { msfg_keydown(KeyCode, Shift); });
    });
    connect(MSFG, &FlexGrid::KeyPress, this, [this, nome](int &KeyAscii) {
        GuardaEvento(nome, "MSFG_KeyPress", [&] { MSFG_KeyPress(KeyAscii); });
    });
    connect(MSFG, &FlexGrid::MouseDown, this, [this, nome](int Button, int Shift, double x, double y) {
        GuardaEvento(nome, "MSFG_MouseDown", [&] { MSFG_MouseDown(Button, Shift, x, y); });
    });
    connect(MSFG, &FlexGrid::SelChange, this, [this, nome] { GuardaEvento(nome, "MSFG_SelChange", [this] { MSFG_SelChange(); }); });
    connect(MSFG, &FlexGrid::LostFocus, this, [this, nome] { GuardaEvento(nome, "MSFG_LostFocus", [this] { MSFG_LostFocus(); }); });
    connect(VScroll1, &QScrollBar::valueChanged, this,
            [this, nome](int v) { GuardaEvento(nome, "VScroll1_Change", [this, v] { VScroll1_Change(v); }); });
    connect(Inserir, &CommandB::Click, this, [this, nome] { GuardaEvento(nome, "Inserir_Click", [this] { Inserir_Click(); }); });
    connect(Eliminar, &CommandB::Click, this, [this, nome] { GuardaEvento(nome, "Eliminar_Click", [this] { Eliminar_Click(); }); });
    connect(importar, &CommandB::Click, this,
            [this, nome] { GuardaEvento(nome, "Importar_Click", [this] { ImportarSemanaAnterior(true); }); });
    m_moldura = std::make_unique<MolduraSeleccao>(*this, *MSFG);
    connect(MSFG, &FlexGrid::MouseMove, this, [this, nome](int Button, int Shift, double x, double y) {
        GuardaEvento(nome, "MSFG_MouseMove", [&] { MSFG_MouseMove(Button, Shift, x, y); });
    });
    // The wheel over the board scrolls it three rows a notch, wherever the focus is.
    FuncoesPublicas::LigaRodaRato(this);
}

// passoBarraSemana turns the bar's action into a signed step; 0 means no change of week, so a
// movement that does not amount to a step loads nothing.
void JanelaQuadroSemanal::actionHScroll1(int accao)
{
    const int passo = planosemanal::passoBarraSemana(*HScroll1, accao, kQuadroMeioHScroll1);
    if (passo != 0)
        GuardaEvento(objectName(), "HScroll1_Change", [this, passo] { HScroll1_Change(passo); });
}

// Worked out from the clock at each call, so a window left open overnight follows the change of
// planning week.
QDate JanelaQuadroSemanal::SemanaCorrente()
{
    return planosemanal::segundaFeiraPlaneamento(Relogio::Hoje());
}

// Only weeks before the current planning one are under review. The current week itself and the
// week after it are not.
bool JanelaQuadroSemanal::SemanaRevisao() const
{
    return m_diasemana < SemanaCorrente();
}

// Longest text accepted in each column that is typed in; msfg_keydown passes it on when it opens
// the edit box.
int JanelaQuadroSemanal::TamanhoMaximoCelula(int coluna)
{
    using namespace planosemanal::Coluna;
    switch (coluna) {
    case Tarefa: return 80;
    case Requisitos: return 27;
    case TarefaSemana: return 100;
    case Objetivo: return 41;
    case Equipa: return 17;
    case RequisitosSemana: return 43;
    default: return 0;
    }
}

// Sets the look that goes with the week's place in time. The current planning week is blue and
// shows no PPC, other weeks are black and show it, and the box that unlocks a week is offered only
// for weeks already past.
void JanelaQuadroSemanal::EstiloSemana()
{
    const QDate corrente = SemanaCorrente();
    const bool planeamento = m_diasemana == corrente;
    QPalette p = Label1->palette();
    p.setColor(QPalette::WindowText, toQColor(planeamento ? kQuadroAzul : kQuadroPreto));
    Label1->setPalette(p);
    MSFG->setForeColor(planeamento ? kQuadroAzul : kQuadroPreto);
    QFont letra = MSFG->font();
    letra.setItalic(false);
    MSFG->setFont(letra);
    LabelPPC->setVisible(!planeamento);
    EditarPlano->setVisible(m_diasemana < corrente);
}

void JanelaQuadroSemanal::Actualizar()
{
    CarregaFlexGrid();
}

// Reads the week in m_diasemana and puts it on the board. After a failed read an empty week is
// shown and m_semanaCarregada stays false, which makes podeEscrever and registarPPC refuse to
// write: otherwise blank rows could be saved over stored ones that were never seen.
void JanelaQuadroSemanal::CarregaFlexGrid()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    planosemanal::LinhasSemana semana;
    m_semanaCarregada = false;
    try {
        semana = m_loja.carregaSemana(m_diasemana);
        m_semanaCarregada = true;
    } catch (const std::exception &erro) {
        qWarning() << "Weekly board: the week" << planosemanal::chaveSemana(m_diasemana) << "could not be read:" << erro.what();
    }
    Quadro->MostraSemana(semana);
    DepoisDeCarregar();
    // The wait cursor is taken off before the message, so the user does not answer it under an
    // hourglass.
    QApplication::restoreOverrideCursor();
    if (!m_semanaCarregada)
        mensagem(m_mensagens.semanaNaoLida);
}

// Without a result for the week, as when no row has been judged, the label shows a translated text
// in place of a percentage.
void JanelaQuadroSemanal::CalculaPPC()
{
    const std::optional<int> ppc = planosemanal::CalculoPpc::ppcSemanaQuadro(Quadro->linhasPpc());
    LabelPPC->setText(ppc ? QStringLiteral("PPC=%1%").arg(*ppc) : Linguagens2::Traduz(9493));
}

// Saves the result and reason of row LinhaActual, reading both from the grid, so the caller must
// set the cells and LinhaActual first. It returns true only when the store took them. A refused
// write is explained to the user, and after a conflict the board is loaded again to show what is
// stored.
bool JanelaQuadroSemanal::registarPPC()
{
    const int linha = LinhaActual;
    if (linha < 2 || linha >= MSFG->Rows() || !m_semanaCarregada)
        return false;
    if (m_soLeitura) {
        mensagem(m_mensagens.soLeitura);
        return false;
    }
    const QString ppc = MSFG->TextMatrix(linha, planosemanal::Coluna::CalculoPpc);
    const QString razao = MSFG->TextMatrix(linha, Justificacao);
    const planosemanal::LinhaPlanoSemana *guardada = Quadro->linhaSemana(linha);
    // The reason goes with the result only when this board's user changed it.
    planosemanal::RegistoPlanoSemanal::Campos campos{{QStringLiteral("ppc"), ppc}};
    // A reason equal to the stored one is left out, so saving a result cannot clash with a reason
    // that someone else has just changed. A row not stored yet sends both fields.
    if (!guardada || !db::sameStoredValue(planosemanal::RegistoPlanoSemanal::valorMostrado(*guardada, QStringLiteral("ppcobs")), razao))
        campos.push_back({QStringLiteral("ppcobs"), razao});
    const planosemanal::RegistoPlanoSemanal::Campos vistos = camposVistos(linha, planosemanal::RegistoPlanoSemanal::Tabela::Plano, campos);
    try {
        // The board's first two rows are headings, so grid row 2 is position 0 in the store. The
        // position matters for a row without an id, which the store still has to create.
        m_loja.escreveEm(planosemanal::RegistoPlanoSemanal::Tabela::Plano, m_diasemana,
                       guardada ? std::optional<qint64>(guardada->id) : std::nullopt, linha - 2, campos,
                       vistos.empty() ? nullptr : &vistos);
    } catch (const planosemanal::LinhaOcupada &ocupada) {
        avisaLinhaOcupada(ocupada, planosemanal::RegistoPlanoSemanal::Tabela::Plano);
        recarrega(linha, MSFG->Col());
        return false;
    } catch (const std::exception &erro) {
        qWarning() << "Weekly board: the result of row" << linha << "could not be saved:" << erro.what();
        mensagem(m_mensagens.gravacaoFalhou);
        return false;
    }
    if (!guardada) {
        // Rows were created up to this one: the board shows them as stored.
        recarrega(linha, MSFG->Col());
        return true;
    }
    // The stored row is copied with the new values and handed back, so the next save compares
    // against what has just been written. Without this the window's own change would look like
    // someone else's.
    planosemanal::LinhaPlanoSemana nova = *guardada;
    // Blank is kept as one space, the form that cicloResultado compares with.
    nova.ppc = ppc.isEmpty() ? QStringLiteral(" ") : ppc;
    nova.ppcobs = razao.isEmpty() ? QStringLiteral(" ") : razao;
    Quadro->defineLinhaSemana(linha, nova);
    return true;
}

// A past week is locked until EditarPlano is ticked. While locked, a click still records results
// and week states, and the reason column still takes changes.
bool JanelaQuadroSemanal::Bloqueado() const
{
    return SemanaRevisao() && !EditarPlano->isChecked();
}

// To be asked just before a write, since a read-only window answers with a message. A week that
// could not be read is refused silently, as CarregaFlexGrid has already told the user.
bool JanelaQuadroSemanal::podeEscrever()
{
    if (!m_semanaCarregada)
        return false;
    if (m_soLeitura) {
        mensagem(m_mensagens.soLeitura);
        return false;
    }
    return true;
}

// A board row joins two records, one from the lookahead and one from the week's plan, each with
// its own id. An empty result means that this half of the row is not stored yet.
std::optional<qint64> JanelaQuadroSemanal::idLinha(planosemanal::RegistoPlanoSemanal::Tabela tabela, int linha) const
{
    if (tabela == planosemanal::RegistoPlanoSemanal::Tabela::Antevisao) {
        const planosemanal::LinhaAntevisao *r = Quadro->linhaAntecipacao(linha);
        return r ? std::optional<qint64>(r->id) : std::nullopt;
    }
    const planosemanal::LinhaPlanoSemana *r = Quadro->linhaSemana(linha);
    return r ? std::optional<qint64>(r->id) : std::nullopt;
}

planosemanal::RegistoPlanoSemanal::Campos JanelaQuadroSemanal::camposVistos(int linha, planosemanal::RegistoPlanoSemanal::Tabela tabela,
                                                                       const planosemanal::RegistoPlanoSemanal::Campos &campos) const
{
    // The row's fields as the board showed them: a field another board changed since is not
    // written over.
    planosemanal::RegistoPlanoSemanal::Campos vistos;
    // Either record may be missing for the row. The list then stays empty, and the callers pass a
    // null pointer to the store because there is nothing to compare with.
    const planosemanal::LinhaAntevisao *antecipacao = Quadro->linhaAntecipacao(linha);
    const planosemanal::LinhaPlanoSemana *semana = Quadro->linhaSemana(linha);
    for (const auto &[campo, valor] : campos) {
        if (tabela == planosemanal::RegistoPlanoSemanal::Tabela::Antevisao && antecipacao)
            vistos.push_back({campo, planosemanal::RegistoPlanoSemanal::valorMostrado(*antecipacao, campo)});
        else if (tabela == planosemanal::RegistoPlanoSemanal::Tabela::Plano && semana)
            vistos.push_back({campo, planosemanal::RegistoPlanoSemanal::valorMostrado(*semana, campo)});
    }
    return vistos;
}

// Writes some fields of one half of a row. It does not reload the board, even after a refusal; the
// callers do so whatever the result.
bool JanelaQuadroSemanal::gravaLinha(int linha, planosemanal::RegistoPlanoSemanal::Tabela tabela,
                                     const planosemanal::RegistoPlanoSemanal::Campos &campos)
{
    const planosemanal::RegistoPlanoSemanal::Campos vistos = camposVistos(linha, tabela, campos);
    try {
        m_loja.escreveEm(tabela, m_diasemana, idLinha(tabela, linha), linha - 2, campos, vistos.empty() ? nullptr : &vistos);
    } catch (const planosemanal::LinhaOcupada &ocupada) {
        avisaLinhaOcupada(ocupada, tabela);
        return false;
    } catch (const std::exception &erro) {
        qWarning() << "Weekly board: row" << linha << "could not be saved:" << erro.what();
        mensagem(m_mensagens.gravacaoFalhou);
        return false;
    }
    return true;
}

// Saves one cell's text and then loads the board again in every case, so a refused text disappears
// from view. The result tells whether the text was stored.
bool JanelaQuadroSemanal::gravaCelula(int linha, int coluna, const QString &texto)
{
    planosemanal::RegistoPlanoSemanal::Campos campos;
    const auto tabela = camposCelula(linha, coluna, texto, campos);
    bool gravada = false;
    // The order counts: a cell that takes no text is dropped before podeEscrever can show its
    // message, and nothing is written unless both agree.
    if (tabela && podeEscrever() && gravaLinha(linha, *tabela, campos)) {
        gravada = true;
        // The last two rows saved: the board grows a row for the next task.
        if (linha > MSFG->Rows() - 3)
            MSFG->setRows(MSFG->Rows() + 1);
    }
    // The board shows what is stored, whether the text was kept or not, and keeps the cell the
    // user went on to (an arrow key or a click ends an edit).
    recarrega(MSFG->Row(), MSFG->Col());
    return gravada;
}

// Loads the week again without losing the user's place. The row is brought inside the board, as
// the reloaded week may have fewer rows, and the scroll position is taken before the load and put
// back last, because selecting a cell may scroll the grid.
void JanelaQuadroSemanal::recarrega(int linha, int coluna)
{
    const SemRedesenho redesenho(*MSFG, *MSFG2);
    const int topo = MSFG->TopRow();
    CarregaFlexGrid();
    CalculaPPC();
    linha = std::clamp(linha, 2, std::max(2, MSFG->Rows() - 1));
    MSFG->select(linha, coluna, linha, coluna);
    MSFG->setTopRow(std::min(topo, MSFG->Rows() - 1));
}

// Commits the text in TXT to the cell in LinhaActual and ColunaActual. Mark clicks and the Delete
// key use the same road: they put a text in the hidden box and call this without ever showing it.
void JanelaQuadroSemanal::registar()
{
    // Cleared before the box is hidden. Hiding it or moving the focus can queue TXT_LostFocus,
    // which then finds the flag false and does not save the same text twice.
    m_caixaAberta = false;
    TXT->hide();
    const QString texto = TXT->text();
    if (MSFG->isVisible() && MSFG->isEnabled())
        MSFG->setFocus(Qt::OtherFocusReason);
    // The cell noted when the edit began is written, not the grid's current one: an arrow key or a
    // click may have moved that already.
    gravaCelula(LinhaActual, ColunaActual, texto);
}

void JanelaQuadroSemanal::TXT_KeyDown(int &KeyCode, int)
{
    FuncoesPublicas::EditarCelulaTeclaCaixa(*MSFG, *TXT, TextoAnterior, KeyCode);
}

void JanelaQuadroSemanal::TXT_LostFocus()
{
    // This runs a moment after the focus left, so the box may have it back, or registar may
    // already have saved; there is nothing to do in either case.
    if (TXT->hasFocus() || !m_caixaAberta)
        return;
    m_caixaAberta = false;
    TXT->hide();
    // Esc writes nothing: the cell still shows what is stored.
    if (!EdicaoCancelada)
        registar();
}

// What a click does depends on the week. In a locked week a day column steps the row's result, and
// any other column of a row with a task steps a week's state. In an open week a click on a mark
// column sets or clears the mark. Heading rows are ignored.
void JanelaQuadroSemanal::MSFG_MouseDown(int, int Shift, double, double)
{
    using namespace planosemanal;
    const int linha = MSFG->Row();
    const int coluna = MSFG->Col();
    if (linha < 2)
        return;
    // Shift alone opens the task chart of the plan file, when the window was given one; Shift
    // with Ctrl does nothing.
    if ((Shift & ui::vbShiftMask) && (Shift & ui::vbCtrlMask))
        return;
    if (Shift == ui::vbShiftMask && !link.isEmpty()) {
        if (ChildWindow *grafico = WindowRegistry::create(QStringLiteral("frmPlano2"))) {
            grafico->setProperty("link", link);
            WindowRegistry::show(grafico);
        }
        return;
    }
    const bool bloqueado = Bloqueado();
    if (bloqueado && coluna >= Coluna::PrimeiroDia && coluna <= Coluna::UltimoDia) {
        cicloResultado(linha, coluna);
        return;
    }
    if (bloqueado && !MSFG->TextMatrix(linha, Coluna::Tarefa).trimmed().isEmpty()) {
        estadoSemana(linha, coluna);
        return;
    }
    // The first click after the board lost the focus sets no mark and only clears the flag at the
    // end. An edit may still be waiting for its queued commit, which needs LinhaActual,
    // ColunaActual and TXT unchanged.
    if (!GrelhaPerdeuFoco) {
        const std::optional<CampoColuna> campo = campoColuna(coluna);
        const bool antecipacao = campo && campo->marca && campo->tabela == RegistoPlanoSemanal::Tabela::Antevisao;
        const bool dia = campo && campo->marca && campo->tabela == RegistoPlanoSemanal::Tabela::Plano;
        // Lookahead marks can be changed in the current planning week or with EditarPlano ticked;
        // day marks do not need this test, as a locked week has left the function above.
        if ((antecipacao && (m_diasemana == SemanaCorrente() || EditarPlano->isChecked())) || dia) {
            LinhaActual = linha;
            ColunaActual = coluna;
            // The click toggles: a marked cell sends an empty text and an unmarked one the
            // profile's mark, and camposCelula turns these into false and true.
            TXT->setText(Quadro->EhMarca(MSFG->TextMatrix(linha, coluna)) ? QString() : Quadro->perfil().marca);
            registar();
        }
    }
    GrelhaPerdeuFoco = false;
}

// Steps the row's result from blank to 100%, to 0% and back to blank when a planned day is
// clicked. A day without a mark was not planned and does nothing, and a result with any other text
// is left alone.
void JanelaQuadroSemanal::cicloResultado(int linha, int coluna)
{
    using namespace planosemanal;
    if (!Quadro->EhMarca(MSFG->TextMatrix(linha, coluna)))
        return;
    const QString ppc = MSFG->TextMatrix(linha, Coluna::CalculoPpc);
    const QString razao = MSFG->TextMatrix(linha, Coluna::Justificacao);
    QString novo, novaRazao = razao;
    if (ppc == QLatin1String(" ")) {
        // A reason explains a task that was not done, so it is cleared on the way to 100% and
        // again from 0% to blank. The step to 0% keeps the cell as it is, and the reasons list is
        // then offered for it.
        novo = QStringLiteral("100%");
        novaRazao = QStringLiteral(" ");
    } else if (ppc == QLatin1String("100%")) {
        novo = QStringLiteral("0%");
    } else if (ppc == QLatin1String("0%")) {
        novo = QStringLiteral(" ");
        novaRazao = QStringLiteral(" ");
    } else {
        return;
    }
    // Both cells are written before the save because registarPPC takes its values from the grid.
    MSFG->setTextMatrix(linha, Coluna::CalculoPpc, novo);
    MSFG->setTextMatrix(linha, Coluna::Justificacao, novaRazao);
    LinhaActual = linha;
    ColunaActual = coluna;
    registarPPC();
    // The days take the result's colour; a result that was not stored comes back as it was.
    recarrega(linha, coluna);
}

// Steps the state of one lookahead week in a locked week. It needs a stored lookahead row, since
// the state is a field of that row. Dividing whole numbers puts columns 3 to 6 in week 1 and
// columns 7 to 10 in week 2.
void JanelaQuadroSemanal::estadoSemana(int linha, int coluna)
{
    using namespace planosemanal;
    if (coluna < Coluna::terco(1, 1) || coluna > Coluna::UltimaMarca)
        return;
    // A click on a week's separator acts on the week to its left.
    const int semana = (coluna + 1) / 4;
    const LinhaAntevisao *r = Quadro->linhaAntecipacao(linha);
    if (!r || !podeEscrever())
        return;
    // A missing state counts as 0. A stored 2 becomes 3, while 3 or a number outside the range
    // goes back to 0.
    const qint64 antes = r->cores[std::size_t(semana - 1)].value_or(0);
    // 0 none, 1 executed, 2 partly executed, 3 not executed, then none again.
    const qint64 codigo = antes >= 0 && antes < 3 ? antes + 1 : 0;
    RegistoPlanoSemanal::Campos campos{{QStringLiteral("a%1c").arg(semana), codigo}};
    // The row's result is the outcome of its first week, which the copy of the plan reads.
    if (semana == 1)
        campos.push_back({QStringLiteral("Resultado"), codigo});
    gravaLinha(linha, RegistoPlanoSemanal::Tabela::Antevisao, campos);
    recarrega(linha, coluna);
}

// Handles the keys pressed on the board itself. In a locked week only the reason column gets past
// the first test, and even there no edit box opens, as reasons are chosen from Combo1.
void JanelaQuadroSemanal::msfg_keydown(int &KeyCode, int)
{
    const int coluna = MSFG->Col();
    if (Bloqueado() && coluna != Justificacao)
        return;
    if (KeyCode == ui::vbKeyEscape) {
        Ok_Click();
        return;
    }
    // The cell is noted now because the commit comes later, when the current cell may be another.
    LinhaActual = MSFG->Row();
    ColunaActual = coluna;
    if (KeyCode == ui::vbKeyDelete) {
        // The space stands for an emptied cell: camposCelula trims it, which gives an empty text
        // in a text column and false in a mark column.
        TXT->setText(QStringLiteral(" "));
        registar();
        KeyCode = 0;
        return;
    }
    const auto campo = planosemanal::campoColuna(coluna);
    if (!campo || coluna == Justificacao)
        return;
    TextoAnterior = FuncoesPublicas::EditarCelulaTecla(*MSFG, *TXT, KeyCode, TamanhoMaximoCelula(coluna), coluna, coluna);
    // Once open, the box counts as open until registar or TXT_LostFocus closes it; a key that
    // opens nothing must not reset the flag.
    m_caixaAberta = m_caixaAberta || !TXT->isHidden();
}

// A typed character opens the edit box over the current cell. The tests match those of
// msfg_keydown, with one for the heading rows besides.
void JanelaQuadroSemanal::MSFG_KeyPress(int &KeyAscii)
{
    const int coluna = MSFG->Col();
    if (Bloqueado() && coluna != Justificacao)
        return;
    const auto campo = planosemanal::campoColuna(coluna);
    if (!campo || coluna == Justificacao || MSFG->Row() < 2)
        return;
    LinhaActual = MSFG->Row();
    ColunaActual = coluna;
    TextoAnterior = FuncoesPublicas::EditarCelulaCaracter(*MSFG, *TXT, KeyAscii, coluna, coluna);
    m_caixaAberta = m_caixaAberta || !TXT->isHidden();
}

// Shows the list of reasons only on the reason cell of a row whose result is 0%, and hides it on
// any other cell.
void JanelaQuadroSemanal::MSFG_SelChange()
{
    using namespace planosemanal;
    const int linha = MSFG->Row();
    if (MSFG->Col() != Coluna::Justificacao || linha < 2 || MSFG->TextMatrix(linha, Coluna::CalculoPpc) != QLatin1String("0%")) {
        Combo1->hide();
        return;
    }
    // The reasons list over the reason cell, its right edge on the cell's.
    const int largura = ui::twips::toPixelsX(3000);
    // The grid gives the cell's place in twips from its own corner, so it is turned into pixels
    // and moved by the grid's place in the window. With the cell's right edge at 900 and a list
    // 200 wide, the left side falls at 700; it never goes below 0.
    const QPoint canto = MSFG->mapTo(this, QPoint(0, 0));
    const int direita = canto.x() + ui::twips::toPixelsX(MSFG->CellLeft() + MSFG->CellWidth());
    const int altura = Combo1->sizeHint().height();
    const int topo = canto.y() + ui::twips::toPixelsY(MSFG->CellTop()) + (ui::twips::toPixelsY(MSFG->CellHeight()) - altura) / 2;
    Combo1->setGeometry(std::max(0, direita - largura), topo, largura, altura);
    // A text not in the list gives -1, and the first entry is taken instead. Setting the entry
    // here saves nothing, as the activated signal comes only from the user's own choice.
    Combo1->setCurrentIndex(std::max(0, Combo1->findText(MSFG->TextMatrix(linha, Coluna::Justificacao))));
    Combo1->show();
    Combo1->raise();
}

void JanelaQuadroSemanal::MSFG_MouseMove(int, int, double, double)
{
    // The cells a click marks show the hand; elsewhere the frame's own pointer stays.
    const int c = MSFG->MouseCol();
    if ((c >= planosemanal::Coluna::separador(1) && c <= 34) || (c >= planosemanal::Coluna::PrimeiroDia && c <= planosemanal::Coluna::UltimoDia))
        MSFG->setCursor(Qt::PointingHandCursor);
}

void JanelaQuadroSemanal::MSFG_LostFocus()
{
    GrelhaPerdeuFoco = true;
}

void JanelaQuadroSemanal::MouseWheel(int, int Rotation, int, int)
{
    // With row 10 on top, a notch up gives 7 and a notch down 13. The top row does not go above
    // the first row under the headings or past the last row.
    if (Rotation > 0)
        MSFG->setTopRow(std::max(MSFG->TopRow() - 3, MSFG->FixedRows()));
    else
        MSFG->setTopRow(std::min(MSFG->TopRow() + 3, MSFG->Rows() - 1));
}

// Moves the current row one place up or down within its half of the board, then lets the cursor
// follow it.
void JanelaQuadroSemanal::VScroll1_Change(int valor)
{
    if (valor == kQuadroRepousoVScroll1)
        return;
    {
        // The bar goes back to rest at once so that the next click can again go either way. The
        // signal is blocked because the reset would otherwise call this handler again.
        const QSignalBlocker bloqueio(VScroll1);
        VScroll1->setValue(kQuadroRepousoVScroll1);
    }
    const int linha = MSFG->Row();
    const int passo = valor == kQuadroRepousoVScroll1 - 1 ? -1 : valor == kQuadroRepousoVScroll1 + 1 ? 1 : 0;
    planosemanal::RegistoPlanoSemanal::Tabela tabela{};
    const std::optional<qint64> id = linhaDaMetade(linha, tabela);
    // Both the row and its neighbour must be stored in the same half, as the two change places;
    // the first row therefore cannot go up, nor the last stored one down.
    if (passo == 0 || !id || !idLinha(tabela, linha + passo))
        return;
    if (alteraLinhas([&] { return m_loja.moveLinha(tabela, m_diasemana, *id, passo); }))
        recarrega(linha + passo, MSFG->Col());
}

void JanelaQuadroSemanal::UserControl13_Click()
{
    AssociarProject();
}

// Links a plan file to the site: reads the stored link, asks for the file, makes its path relative
// to the works folder and saves it. The window closes only after a successful save, and stays open
// after a cancel, a refusal or an error.
void JanelaQuadroSemanal::AssociarProject()
{
    // The link as stored before the user picks: the pick is stored against it.
    std::optional<db::LoadedRecord> lida;
    try {
        // The database is opened here and again for the save, so it is not held open while the
        // user looks for a file.
        db::Database base = BaseControlo::Abre(PastaControlo);
        lida = planocompras::LeLigacaoPlano(base, ObraActual);
    } catch (const std::exception &erro) {
        qWarning() << "Weekly board: the site's link could not be read:" << erro.what();
        BaseControlo::AvisaFalha(erro, BaseControlo::CaminhoFicheiro(PastaControlo));
        return;
    }
    if (!lida) {
        mensagem(kQuadroMsgObraSemRegisto);
        return;
    }
    const QString caminho = Modulo_BrowseforFIle::ProcurarFicheiro(false, PastaInicialPlano(), Linguagens2::Traduz(kQuadroFiltroProject),
                                                                   Linguagens2::Traduz(kQuadroTituloLigarProject));
    if (caminho.isEmpty())
        return;
    // Only a plan inside the works folder is linked: the other windows find it from there.
    std::optional<QString> relativo = fs::relativeInside(PastaObras, caminho);
    if (!relativo) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kQuadroMsgNaoPossivelContinuar) + QStringLiteral(" \n")
                                           + Linguagens2::Traduz(kQuadroMsgForaDaPastaObras) + QLatin1Char(' ') + PastaObras,
                                       MsgBoxCentrada::Informacao);
        return;
    }
    // The relative path comes with forward slashes; it is stored with the separator that
    // SeparadorPlano gives.
    relativo->replace(QLatin1Char('/'), SeparadorPlano());
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        if (!MensagemGravacao::Avisa(planocompras::GravaLigacaoPlano(base, *lida, *relativo),
                                     {{QStringLiteral("linkproject"), UserControl13->Caption(), {}}}))
            return;
    } catch (const std::exception &erro) {
        qWarning() << "Weekly board: the plan file could not be linked:" << erro.what();
        BaseControlo::AvisaFalha(erro, BaseControlo::CaminhoFicheiro(PastaControlo));
        return;
    }
    close();
}

void JanelaQuadroSemanal::Atualizar_Click()
{
    office::PlanSession &sessao = office::PlanSession::instance();
    // The window's plan file is made the current one of the shared session before the board is
    // refreshed; without a link the session is left alone.
    if (!link.isEmpty() && !sessao.isCurrent(link))
        sessao.activate(link);
    Actualizar();
}

// The user can go back without a limit here, but forward only to the week after the current one.
// From the current Monday a forward step adds 7 days; from the following Monday the date stays the
// same, and that week is simply loaded again.
void JanelaQuadroSemanal::HScroll1_Change(int passo)
{
    if (passo == 0)
        return;
    QDate segunda = m_diasemana;
    if (passo < 0)
        segunda = segunda.addDays(-7);
    else if (segunda <= SemanaCorrente())
        segunda = segunda.addDays(7);
    MostraSemana(segunda);
}

void JanelaQuadroSemanal::HScroll2_Change()
{
    if (FormularioACarregar)
        return;
    const int semanas = HScroll2->value();
    // An unchanged number writes no setting and redraws nothing.
    if (semanas == m_nsemanas)
        return;
    m_nsemanas = semanas;
    settings::SaveSetting(kQuadroAplicacao, kQuadroSeccao, QStringLiteral("NSemanas"), QString::number(semanas));
    Form_Resize();
}

void JanelaQuadroSemanal::Form_Resize()
{
    // The column widths are fitted only when the board is ready; earlier resize events, which Qt
    // sends while the window is being built and shown, are ignored.
    if (FormularioACarregar || !m_carregada)
        return;
    const SemRedesenho redesenho(*MSFG, *MSFG2);
    Quadro->EscreveCabecalho(m_nsemanas);
    Quadro->AjustaLargurasColunas(SemanaRevisao(), m_nsemanas);
}

// Notes the cell when the list takes the focus, so the choice goes to the row it was opened for
// even if the grid's current cell changes meanwhile.
void JanelaQuadroSemanal::Combo1_GotFocus()
{
    m_linhaCombo = MSFG->Row();
    m_colunaCombo = MSFG->Col();
}

void JanelaQuadroSemanal::Combo1_Click(int indice)
{
    if (indice < 0 || indice >= Combo1->count())
        return;
    const int linha = m_linhaCombo;
    const int coluna = m_colunaCombo;
    Combo1->hide();
    MSFG->select(linha, coluna, linha, coluna);
    if (m_soLeitura) {
        mensagem(m_mensagens.soLeitura);
        return;
    }
    // A heading only names its group: it is not a reason.
    const QString antes = MSFG->TextMatrix(linha, coluna);
    if (!Combo1->itemData(indice).toBool())
        MSFG->setTextMatrix(linha, coluna, Combo1->itemText(indice));
    LinhaActual = linha;
    if (!registarPPC())
        MSFG->setTextMatrix(linha, coluna, antes);
    CalculaPPC();
}

void JanelaQuadroSemanal::Combo1_LostFocus()
{
    Combo1->hide();
}

// Closing the board also closes every frmProcedimento window that is loaded.
void JanelaQuadroSemanal::Ok_Click()
{
    close();
    for (ChildWindow *procedimento : WindowRegistry::loaded(QStringLiteral("frmProcedimento")))
        procedimento->close();
}

void JanelaQuadroSemanal::Command1_Click()
{
    MSFG->setFocus();
}

void JanelaQuadroSemanal::Form_Unload()
{
    // The size is saved in twips, so it does not depend on the screen's resolution.
    settings::SaveSetting(kQuadroAplicacao, kQuadroSeccao, QStringLiteral("ControlePSW"), QString::number(ui::twips::width(*this)));
    settings::SaveSetting(kQuadroAplicacao, kQuadroSeccao, QStringLiteral("ControlePSH"), QString::number(ui::twips::height(*this)));
}

void JanelaQuadroSemanal::resizeEvent(QResizeEvent *evento)
{
    ChildWindow::resizeEvent(evento);
    Form_Resize();
}

void JanelaQuadroSemanal::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    // In the main window it fills the work area.
    if (auto *moldura = qobject_cast<QMdiSubWindow *>(parentWidget()); moldura && !m_maximizada) {
        // Maximised only at the first show: a user who has made the window smaller keeps that size
        // when it is hidden and shown again.
        m_maximizada = true;
        moldura->showMaximized();
    }
}

void JanelaQuadroSemanal::closeEvent(QCloseEvent *evento)
{
    Form_Unload();
    ChildWindow::closeEvent(evento);
}

void JanelaQuadroSemanal::keyPressEvent(QKeyEvent *evento)
{
    // Enter in a control that does not take it goes back to the board.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        Command1_Click();
        evento->accept();
        return;
    }
    ChildWindow::keyPressEvent(evento);
}

// Watches the edit box and the reasons list. In the box, Enter only moves the focus to the board;
// the save then follows from the focus leaving, the same way as after a click elsewhere.
bool JanelaQuadroSemanal::eventFilter(QObject *objecto, QEvent *evento)
{
    if (objecto == TXT) {
        if (evento->type() == QEvent::KeyPress) {
            auto *tecla = static_cast<QKeyEvent *>(evento);
            if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
                Command1_Click();
                return true;
            }
            const ui::KeyStroke toque = ui::keyStroke(*tecla);
            int KeyCode = toque.keyCode;
            if (KeyCode == 0)
                return false;
            GuardaEvento(objectName(), "TXT_KeyDown", [&] { TXT_KeyDown(KeyCode, toque.shift); });
            // TXT_KeyDown sets the code to 0 for a key it has used, and the box must not see that
            // key again. Esc is held back as well, so that cancelling an edit does not travel on
            // to the window.
            return KeyCode == 0 || TXT->isReadOnly() || tecla->key() == Qt::Key_Escape;
        }
        if (evento->type() == QEvent::FocusOut) {
            const auto razao = static_cast<QFocusEvent *>(evento)->reason();
            // Changing to another program or opening the box's context menu also takes the focus
            // away, but the edit goes on, so neither may commit it.
            if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
                // The commit runs after the handler that moved the focus.
                QTimer::singleShot(0, this, [this] { GuardaEvento(objectName(), "TXT_LostFocus", [this] { TXT_LostFocus(); }); });
        }
    }
    if (objecto == Combo1) {
        // Opening the drop-down list takes the focus from the combo itself. Hiding it then would
        // close the list before the user could choose, so it is hidden only when the list is not
        // showing.
        if (evento->type() == QEvent::FocusIn)
            Combo1_GotFocus();
        else if (evento->type() == QEvent::FocusOut && !Combo1->view()->isVisible())
            Combo1_LostFocus();
    }
    return ChildWindow::eventFilter(objecto, evento);
}

// Turns a cell's text into the fields to store and tells which table they belong to. An empty
// result means the cell cannot be written: a column without a field, a heading row, a row past the
// end, or a locked week outside the reason column. One cell may give several fields, which are
// saved together.
std::optional<planosemanal::RegistoPlanoSemanal::Tabela>
JanelaQuadroSemanal::camposCelula(int linha, int coluna, const QString &texto, planosemanal::RegistoPlanoSemanal::Campos &campos) const
{
    using namespace planosemanal;
    const std::optional<CampoColuna> campo = campoColuna(coluna);
    if (!campo || linha < 2 || linha >= MSFG->Rows())
        return std::nullopt;
    if (Bloqueado() && coluna != Justificacao)
        return std::nullopt;
    const bool marcada = !texto.trimmed().isEmpty();
    if (campo->marca)
        campos.push_back({campo->nome, marcada});
    else
        campos.push_back({campo->nome, texto.trimmed()}); // the board's indent is only for show
    if (coluna == Coluna::UltimoDia) {
        // Friday planned means the task is meant to be finished this week.
        const QString objetivo = MSFG->TextMatrix(linha, Coluna::Objetivo).trimmed();
        // Marking Friday with an empty objective also stores 100% there, and clearing the mark
        // removes it again. An objective such as 50% was typed by the user and is kept in both
        // cases.
        if (marcada && objetivo.isEmpty())
            campos.push_back({QStringLiteral("Local"), QStringLiteral("100%")});
        else if (!marcada && objetivo == QLatin1String("100%"))
            campos.push_back({QStringLiteral("Local"), QStringLiteral(" ")});
    }
    if (campo->tabela == RegistoPlanoSemanal::Tabela::Antevisao) {
        const LinhaAntevisao *r = Quadro->linhaAntecipacao(linha);
        // Once the user changes a lookahead row that was imported, it no longer counts as
        // imported, so the flag is cleared in the same write.
        if (r && r->importado)
            campos.push_back({QStringLiteral("Importado"), false});
    }
    return campo->tabela;
}
