/*
 * Assigns catalogue entries to one task of a plan: MSFG2 on the right lists the teams and
 * resources of the price database, MSFG on the left what the task holds. The arrow button brings
 * entries from right to left, where quantity and permanent flag are then edited. Changes go
 * through a RegistoEquipas built for the call, and Actualizar rereads both lists into the grids.
 * Row r of MSFG stands for m_recursosTarefa[r - 1], which the saving code relies on. The task and
 * plan properties have to be set before the first show, when Form_Load reads the plan's tables.
 */
#include "planning/chapterplan/dialogs/frmPlanoCapitulosEquipas.h"

#include "budget/pricedb/SegurancaBaseDados.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "planning/chapterplan/dialogs/AvisosPlano.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/KeyCodes.h"

#include <QBoxLayout>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <memory>

namespace tw = ui::twips;
using planning::RegistoEquipas;
using ui::FlexGrid;

namespace {

// The first three columns mean the same in both grids; column 3 differs, a quantity in MSFG and
// the team mark in MSFG2.
constexpr int kEqColId = 0, kEqColTipo = 1, kEqColRecurso = 2, kEqColQuantidade = 3, kEqColPermanente = 4;
constexpr int kEqColEquipa = 3; // MSFG2: "true" on a team row
constexpr int kEqTextoRetirar = 6425, kEqTextoEliminarEquipa = 6426, kEqTextoEliminarRecurso = 6427, kEqTextoQuantidade = 6428;
constexpr int kEqTextoSoAdministrador = 4048;
constexpr int kEqCorVisto = 65280; // pure green
const char *const kEqCriar = "frmPlanoCapitulosCriarNovoEquipaRecurso";
const char *const kEqEditarEquipa = "frmPlanoCapitulosEquipasEditar";

// Type 1 gives MO and 4 gives EQ; another code leaves the text empty, which does not stop the row
// from being used.
QString nomeTipoEquipa(int tipo)
{
    return tipo == 1 ? QStringLiteral("MO") : tipo == 4 ? QStringLiteral("EQ") : QString();
}

// Column widths as shares of the grid's width less its scroll-bar allowance.
void largurasEquipas(FlexGrid &grelha, std::initializer_list<double> partes)
{
    // Works in twips with 320 kept back: a grid 6320 wide shares out 6000, so a part of 0.15
    // becomes 900. A share of 0 hides the column while its text stays readable to the code.
    const double w = std::max(tw::width(grelha) - 320, 0);
    int c = 0;
    for (double p : partes)
        grelha.setColWidth(c++, int(std::lround(p * w)));
}

} // namespace

frmPlanoCapitulosEquipas::frmPlanoCapitulosEquipas(QWidget *parent)
    : JanelaGrelha(QStringLiteral("frmPlanoCapitulosEquipas"), parent)
{
    MSFG->setCols(5);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
    // Typing is open in the quantity column alone; the permanent flag is switched by a click in
    // MSFG_MouseDown.
    PrimeiraColunaEditavel = kEqColQuantidade;
    UltimaColunaEditavel = kEqColQuantidade;
    // The commit checks the typed quantity once and writes the selected rows together.
    GravaApenasLinhaEdicao = true;

    MSFG2 = new FlexGrid(this);
    MSFG2->setObjectName(QStringLiteral("MSFG2"));
    MSFG2->setCols(4);
    MSFG2->setRows(1);
    MSFG2->setFixedRows(1);
    MSFG2->setFixedCols(1);
    MSFG2->setSelectionMode(FlexGrid::flexSelectionByRow);
    // MSFG2 is created by this window, so its events are connected here, while MSFG is handled
    // through the MSFG_ methods that extend those of JanelaGrelha.
    LigaGrelha2();

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(Linguagens2::Traduz(9405), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Image1 = new QToolButton(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAutoRaise(true);
    Image1->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    Image1->setIconSize(QSize(16, 16));
    connect(Image1, &QToolButton::clicked, this, [this] { GuardaEvento(objectName(), "Image1_Click", [&] { Image1_Click(); }); });

    CommandB1 = CommandB::Novo(Linguagens2::Traduz(315), "CommandB1", this);
    Inserir = CommandB::Novo(Linguagens2::Traduz(5091), "Inserir", this);
    InserirEquipa = CommandB::Novo(Linguagens2::Traduz(579), "InserirEquipa", this);
    CommandB2 = CommandB::Novo(Linguagens2::Traduz(315), "CommandB2", this);
    Sair = CommandB::Novo(Linguagens2::Traduz(414), "Sair", this);
    const QString nome = objectName();
    connect(CommandB1, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "CommandB1_Click", [&] { CommandB1_Click(); }); });
    connect(CommandB2, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "CommandB2_Click", [&] { CommandB2_Click(); }); });
    // Both creation buttons share one handler; the argument says whether a team or a resource is
    // wanted.
    connect(Inserir, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Inserir_Click", [&] { Inserir_Click(false); }); });
    connect(InserirEquipa, &CommandB::Click, this,
            [this, nome](int) { GuardaEvento(nome, "InserirEquipa_Click", [&] { Inserir_Click(true); }); });
    connect(Sair, &CommandB::Click, this, [this](int) { close(); });

    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    // The bar serves as a relative stepper: it is reset to 0 and the difference between two values
    // is what counts, so the range just needs ample room both ways, 10000 steps up and 32767 down.
    VScroll1->setRange(-10000, 32767);
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(1);
    VScroll1->setFixedWidth(tw::toPixelsX(255));
    VScroll1->hide();
    connect(VScroll1, &QScrollBar::valueChanged, this,
            [this](int v) { GuardaEvento(objectName(), "VScroll1_Change", [&] { VScroll1_Change(v); }); });

    auto *grelha = new QGridLayout(this);
    grelha->addWidget(Label1, 0, 0);
    grelha->addWidget(Label2, 0, 2);
    grelha->addWidget(MSFG, 1, 0);
    grelha->addWidget(Image1, 1, 1, Qt::AlignCenter);
    grelha->addWidget(MSFG2, 1, 2);
    auto *esquerda = new QHBoxLayout;
    esquerda->addWidget(CommandB1);
    esquerda->addStretch();
    grelha->addLayout(esquerda, 2, 0);
    auto *direita = new QHBoxLayout;
    for (QWidget *b : {static_cast<QWidget *>(Inserir), static_cast<QWidget *>(InserirEquipa), static_cast<QWidget *>(CommandB2)})
        direita->addWidget(b);
    direita->addStretch();
    direita->addWidget(Sair);
    grelha->addLayout(direita, 2, 2);
    grelha->setRowStretch(1, 1);
    grelha->setColumnStretch(0, 1);
    grelha->setColumnStretch(2, 1);
    MSFG->setMinimumSize(320, 160);
    MSFG2->setMinimumSize(320, 160);
    // Every change is stored as it is made: Sair, Esc and the close box leave with nothing more.
    DefineBotoesDialogo(Sair, nullptr);
}

void frmPlanoCapitulosEquipas::LigaGrelha2()
{
    const QString nome = objectName();
    // The frame pieces have to follow the current cell, whose place changes when another cell is
    // entered and when the grid scrolls.
    auto moldura2 = [this] { FuncoesPublicas::DesenhaMolduraCelula(*MSFG2, *pic1, *pic2, *pictop, *picbottom, *picleft, *picright); };
    connect(MSFG2, &FlexGrid::EnterCell, this, moldura2);
    connect(MSFG2, &FlexGrid::Scroll, this, moldura2);
    connect(MSFG2, &FlexGrid::MouseMove, this, [this](int, int, double, double) {
        FuncoesPublicas::AtualizaCursorGrelha(*MSFG2, *pic1, *pic2, *pictop, *picbottom, *picleft, *picright);
    });
    connect(MSFG2, &FlexGrid::DblClick, this, [this, nome] { GuardaEvento(nome, "MSFG2_DblClick", [&] { MSFG2_DblClick(); }); });
    connect(MSFG2, &FlexGrid::GotFocus, this, [this] {
        // MouseWheel reads this name to decide which grid to scroll; MSFG_GotFocus sets the other
        // one.
        GrelhaActiva = QStringLiteral("msfg2");
        FuncoesPublicas::LigaRodaRato(this);
    });
    connect(MSFG2, &FlexGrid::LostFocus, this, [this] { FuncoesPublicas::DesligaRodaRato(this); });
}

void frmPlanoCapitulosEquipas::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    // Loading again on a later show event would put the window back to its opening size and refill
    // both grids.
    if (!m_carregado)
        Form_Load();
}

void frmPlanoCapitulosEquipas::Form_Load()
{
    m_carregado = true;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    setWindowTitle(Linguagens2::Traduz(574));
    Label1->setText(Linguagens2::Traduz(445) + QStringLiteral(": ") + nometarefa);
    const QString cabecalho[5] = {Linguagens2::Traduz(3006), Linguagens2::Traduz(433), Linguagens2::Traduz(3030),
                                  Linguagens2::Traduz(3010), Linguagens2::Traduz(5093)};
    for (int c = 0; c < 5; ++c)
        MSFG->setTextMatrix(0, c, cabecalho[c]);
    const QString cabecalho2[4] = {Linguagens2::Traduz(3006), Linguagens2::Traduz(433), Linguagens2::Traduz(574),
                                   Linguagens2::Traduz(575)};
    for (int c = 0; c < 4; ++c)
        MSFG2->setTextMatrix(0, c, cabecalho2[c]);
    MSFG->setColAlignment(kEqColRecurso, FlexGrid::flexAlignLeftCenter);
    MSFG->setColAlignment(kEqColQuantidade, FlexGrid::flexAlignCenterCenter);
    MSFG->setColAlignment(kEqColPermanente, FlexGrid::flexAlignCenterCenter);
    MSFG2->setColAlignment(kEqColRecurso, FlexGrid::flexAlignLeftCenter);
    Image1->setToolTip(Linguagens2::Traduz(607));
    // The creation captions are longer than a flat button: each gets the width its text needs
    // in the font the styling gave it.
    for (CommandB *b : {Inserir, InserirEquipa})
        b->setMinimumWidth(std::max(b->sizeHint().width(), b->fontMetrics().horizontalAdvance(b->Caption()) + 24));
    try {
        // The tables come first, because the lock test and the later store calls are built on
        // them. A failure here is only logged; Actualizar below makes its own attempt and reports
        // through AvisaFalha.
        m_tabelas = planning::TabelasPlano::doPlaneamento(PlaneamentoID);
        m_bloqueado = RegistoEquipas(DbOrcamento, DbBaseDados, m_tabelas, tarefaID, Tarefa_subtarefa).bloqueado();
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoCapitulosEquipas: plan" << PlaneamentoID << "could not be read:" << erro.what();
    }
    ActualizaComandos();
    resize(tw::toPixelsX(12240), tw::toPixelsY(6600));
    // The fixed size may be too small for the chosen font, so each dimension grows to the layout's
    // minimum where needed.
    resize(size().expandedTo(minimumSizeHint()));
    Actualizar();
}

void frmPlanoCapitulosEquipas::ActualizaComandos()
{
    // The price database is written only in its administrator mode; assigning to the task is
    // always allowed.
    const bool administrador = ModoAdministradorActivo();
    const bool criar = WindowRegistry::isRegistered(QString::fromLatin1(kEqCriar));
    const QString soAdministrador = administrador ? QString() : Linguagens2::Traduz(kEqTextoSoAdministrador);
    for (CommandB *b : {Inserir, InserirEquipa}) {
        b->setEnabled(administrador && criar);
        // A missing creation window is given as the reason before a missing administrator mode,
        // since switching the mode would not enable the button then.
        b->setToolTip(!criar ? Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel) : soAdministrador);
    }
    CommandB2->setEnabled(administrador);
    CommandB2->setToolTip(soAdministrador);
}

// Both lists are read before a grid is touched. If reading fails, the user is told and the grids
// are refilled with whatever had been read, which can be nothing, rather than left showing old
// rows.
void frmPlanoCapitulosEquipas::Actualizar()
{
    std::vector<planning::EntradaEquipaRecurso> base;
    std::vector<planning::RecursoDaTarefa> tarefa;
    try {
        RegistoEquipas loja(DbOrcamento, DbBaseDados, m_tabelas, tarefaID, Tarefa_subtarefa);
        base = loja.listaBase();
        tarefa = loja.recursos();
    } catch (const std::exception &erro) {
        AvisaFalha(erro);
    }
    // Replaced together with the grid rows, so that row 3 keeps matching element 2. References
    // into the earlier contents must not be used after this line.
    m_recursosTarefa = tarefa;
    {
        const CargaGrelha carga(*MSFG2);
        // Going down to the header drops the old data rows before the new ones are made.
        MSFG2->setRows(1);
        MSFG2->setRows(int(base.size()) + 1);
        for (std::size_t i = 0; i < base.size(); ++i) {
            const int r = int(i) + 1;
            const auto &e = base[i];
            MSFG2->setTextMatrix(r, kEqColId, QString::number(e.id));
            MSFG2->setTextMatrix(r, kEqColTipo, e.equipa ? Linguagens2::Traduz(454) : nomeTipoEquipa(e.tipo));
            MSFG2->setTextMatrix(r, kEqColRecurso, e.descricao);
            // Kept as text in a column of no width; LinhaEquipa compares with exactly this word.
            MSFG2->setTextMatrix(r, kEqColEquipa, e.equipa ? QStringLiteral("true") : QStringLiteral("false"));
        }
        FuncoesPublicas::AplicaEstiloGrelha(*MSFG2);
    }
    {
        const CargaGrelha carga(*MSFG);
        MSFG->setRows(1);
        MSFG->setRows(int(tarefa.size()) + 1);
        for (std::size_t i = 0; i < tarefa.size(); ++i) {
            const int r = int(i) + 1;
            const auto &t = tarefa[i];
            MSFG->setTextMatrix(r, kEqColId, QString::number(t.recurso));
            MSFG->setTextMatrix(r, kEqColTipo, nomeTipoEquipa(t.tipo));
            MSFG->setTextMatrix(r, kEqColRecurso, t.descricao);
            MSFG->setTextMatrix(r, kEqColQuantidade, QString::number(t.quantidade));
            MSFG->setTextMatrix(r, kEqColPermanente, t.permanente ? QString(QChar(0x2714)) : QString());
        }
        // With no resources Rows() is 1, and the max keeps the range at row 1 to 1 instead of
        // running backwards to 0.
        MSFG->model().changeStyles(1, kEqColPermanente, std::max(MSFG->Rows() - 1, 1), kEqColPermanente, [](ui::FlexCellStyle &e) {
            e.fontSize = 14;
            e.foreColor = kEqCorVisto;
        });
        FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    }
    Form_Resize();
}

void frmPlanoCapitulosEquipas::Form_Resize()
{
    // The ID columns, and the team mark of MSFG2, get no width: they are data for the code, not
    // for the user.
    largurasEquipas(*MSFG, {0, 0.2, 0.5, 0.15, 0.15});
    largurasEquipas(*MSFG2, {0, 0.2, 0.8, 0});
    JanelaGrelha::Form_Resize();
    // The bar is moved to its cell's new place without a reset, so its value and the remembered
    // one stay in step.
    ColocaBarra(false);
}

// Gives 0 for the header, for a row outside the grid and for text that is no number, so callers
// take 0 as "no resource here".
qint64 frmPlanoCapitulosEquipas::IdLinha(int linha) const
{
    if (linha < 1 || linha >= MSFG->Rows())
        return 0;
    return MSFG->TextMatrix(linha, kEqColId).toLongLong();
}

// Makes no range check of its own, unlike IdLinha, so the row has to be a valid one of MSFG2.
bool frmPlanoCapitulosEquipas::LinhaEquipa(int linha) const
{
    return MSFG2->TextMatrix(linha, kEqColEquipa) == QLatin1String("true");
}

// m_bloqueado is read once in Form_Load, so this answers with the state at opening. The store can
// still throw Bloqueado later, which AvisaFalha recognises.
bool frmPlanoCapitulosEquipas::PodeGravar()
{
    return AvisosPlano::PodeGravar(m_bloqueado);
}

// The handlers catch by reference, which keeps the thrown type; the cast can therefore tell the
// lock exception from other failures and pass that on as the flag.
void frmPlanoCapitulosEquipas::AvisaFalha(const std::exception &erro)
{
    AvisosPlano::AvisaFalha("frmPlanoCapitulosEquipas:", erro, dynamic_cast<const RegistoEquipas::Bloqueado *>(&erro) != nullptr);
}

// Puts the user back near the same place after a reload. If the last of 9 data rows was deleted, 9
// is clamped to 8; with no data rows the current row is left alone. The focus goes to MSFG2, so
// the wheel works there next.
void frmPlanoCapitulosEquipas::RecarregaNaLinha(int linha)
{
    Actualizar();
    if (MSFG2->Rows() > 1)
        MSFG2->setRow(std::clamp(linha, 1, MSFG2->Rows() - 1));
    MSFG2->setFocus(Qt::OtherFocusReason);
}

// ---- Import ---------------------------------------------------------------------------------

void frmPlanoCapitulosEquipas::Image1_Click()
{
    const int atual = MSFG2->Row();
    if (atual < 1 || atual >= MSFG2->Rows() || !PodeGravar())
        return;
    // A team as the current row wins over a wider selection: that team alone is inserted.
    if (LinhaEquipa(atual)) {
        InsereEquipa(MSFG2->TextMatrix(atual, kEqColId).toLongLong());
        return;
    }
    // The selected rows from top to bottom, however the selection was made; team rows inside a
    // selection of resources are no resources and are passed over.
    const int de = std::min(atual, MSFG2->RowSel()), ate = std::clamp(std::max(atual, MSFG2->RowSel()), 1, MSFG2->Rows() - 1);
    // IDs and names are copied out first, so the import loop no longer depends on the grid. With
    // current row 5 and selection end 2, rows 2 to 5 are read in that order.
    std::vector<std::pair<qint64, QString>> recursos;
    for (int r = de; r <= ate; ++r)
        if (!LinhaEquipa(r))
            recursos.emplace_back(MSFG2->TextMatrix(r, kEqColId).toLongLong(), MSFG2->TextMatrix(r, kEqColRecurso));
    for (const auto &[id, nome] : recursos) {
        try {
            // Resources are stored one by one: a duplicate is reported and the loop goes on, while
            // an exception ends it without taking back the earlier ones.
            if (RegistoEquipas(DbOrcamento, DbBaseDados, m_tabelas, tarefaID, Tarefa_subtarefa).importa(id) ==
                RegistoEquipas::Importacao::JaExistia)
                MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(498) + QStringLiteral(" '") + nome + QStringLiteral("' ") +
                                                   Linguagens2::Traduz(642),
                                               MsgBoxCentrada::Ok);
        } catch (const std::exception &erro) {
            AvisaFalha(erro);
            break;
        }
    }
    // Reached after a failure too, so the left grid shows what was stored up to then.
    RecarregaNaLinha(atual);
}

// Relies on Image1_Click for the row and write checks. On a result of 0 a message is shown and the
// grids are left as they are; otherwise, and after an exception, both are read again.
void frmPlanoCapitulosEquipas::InsereEquipa(qint64 equipa)
{
    const int atual = MSFG2->Row();
    try {
        if (RegistoEquipas(DbOrcamento, DbBaseDados, m_tabelas, tarefaID, Tarefa_subtarefa).insereEquipa(equipa) == 0) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(569), MsgBoxCentrada::Ok);
            return;
        }
    } catch (const std::exception &erro) {
        AvisaFalha(erro);
    }
    RecarregaNaLinha(atual);
}

// A resource row does the same as the arrow button, selection included; a team row opens the
// composition editor instead of inserting the team.
void frmPlanoCapitulosEquipas::MSFG2_DblClick()
{
    const int linha = MSFG2->Row();
    if (linha < 1 || linha >= MSFG2->Rows())
        return;
    if (!LinhaEquipa(linha)) {
        Image1_Click();
        return;
    }
    const QString editor = QString::fromLatin1(kEqEditarEquipa);
    if (!WindowRegistry::isRegistered(editor)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
        return;
    }
    // The team editor writes the price database.
    if (!VerificaAdministrador())
        return;
    std::unique_ptr<ChildWindow> janela(WindowRegistry::create(editor));
    if (!janela)
        return;
    // The editor is known here only by its registered name, so its input goes in as named
    // properties, set before it is run.
    janela->setProperty("estaequipaID", MSFG2->TextMatrix(linha, kEqColId).toLongLong());
    janela->setProperty("nomeequipa", MSFG2->TextMatrix(linha, kEqColRecurso));
    ui::dialogHost().runModal(*janela);
}

// ---- The task's resources -------------------------------------------------------------------

void frmPlanoCapitulosEquipas::CommandB1_Click()
{
    // Takes the resource off this task; deleting it from the price database is the work of
    // CommandB2_Click.
    const int linha = MSFG->Row();
    const qint64 id = IdLinha(linha);
    if (id == 0 || !PodeGravar())
        return;
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kEqTextoRetirar).arg(MSFG->TextMatrix(linha, kEqColRecurso)), MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim)
        return;
    try {
        RegistoEquipas(DbOrcamento, DbBaseDados, m_tabelas, tarefaID, Tarefa_subtarefa).retira(id);
    } catch (const std::exception &erro) {
        AvisaFalha(erro);
    }
    // Read again whether the removal worked or failed. The clamp then picks the row that moved up
    // into the gap, or the last one.
    Actualizar();
    if (MSFG->Rows() > 1)
        MSFG->setRow(std::clamp(linha, 1, MSFG->Rows() - 1));
    DesenhaMoldura();
}

void frmPlanoCapitulosEquipas::MSFG_KeyDown(int &KeyCode, int Shift)
{
    EdicaoCancelada = false;
    if (KeyCode == ui::vbKeyEscape) {
        // KeyCode is passed by reference; setting it to 0 marks Escape as used up before the
        // window closes.
        KeyCode = 0;
        close();
        return;
    }
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

void frmPlanoCapitulosEquipas::MSFG_KeyPress(int &KeyAscii)
{
    EdicaoCancelada = false;
    JanelaGrelha::MSFG_KeyPress(KeyAscii);
}

void frmPlanoCapitulosEquipas::MSFG_GotFocus()
{
    GrelhaActiva = QStringLiteral("msfg");
    JanelaGrelha::MSFG_GotFocus();
}

// False means the text was not taken. True means it was a valid quantity, even if the write was
// then refused, as GravaQuantidade deals with refusals itself and reloads.
bool frmPlanoCapitulosEquipas::GravaCelula(int linha, int coluna, const QString &texto)
{
    if (coluna != kEqColQuantidade || IdLinha(linha) == 0)
        return false;
    bool inteiro = false;
    // Whole numbers from 0 up are accepted: " 3 " gives 3, while "2,5", "-1" and an empty text are
    // refused.
    const int quantidade = texto.trimmed().toInt(&inteiro);
    if (!inteiro || quantidade < 0) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kEqTextoQuantidade), MsgBoxCentrada::Ok);
        // Reading again puts the stored quantity back over the rejected text.
        Actualizar();
        return false;
    }
    std::vector<int> linhas;
    const int fim = std::clamp(LinhaSeleccao, 1, MSFG->Rows() - 1);
    // The walk goes from the edited row to the other end of the selection in either direction:
    // from 5 to 2 the step is -1 and rows 5, 4, 3 and 2 are collected. Testing for the end after
    // the row is taken includes both ends and lets a single row run once.
    const int passo = fim >= linha ? 1 : -1;
    for (int r = linha;; r += passo) {
        if (IdLinha(r) != 0)
            linhas.push_back(r);
        if (r == fim)
            break;
    }
    GravaQuantidade(linhas, quantidade);
    return true;
}

// Links the stored field names with the column headings, so a save message can use the words the
// user sees. MSFG_MouseDown acts on the result; GravaQuantidade can ignore it, since it reloads
// anyway.
bool frmPlanoCapitulosEquipas::AvisaGravacao(const db::SaveResult &gravado)
{
    return MensagemGravacao::Avisa(gravado, {{QStringLiteral("quantidade"), MSFG->TextMatrix(0, kEqColQuantidade), {}},
                                             {QStringLiteral("permanente"), MSFG->TextMatrix(0, kEqColPermanente), {}}});
}

// Writes one quantity to the assignments of the given rows in a single call, then reloads. Typed
// text and the spin bar both end here.
void frmPlanoCapitulosEquipas::GravaQuantidade(const std::vector<int> &linhas, qint64 quantidade)
{
    // Remembered before the reload, which rebuilds the rows and can lose the current one.
    const int atual = MSFG->Row();
    if (PodeGravar()) {
        // The assignments as the grid read them, so that one another window changed meanwhile is
        // refused rather than overwritten.
        std::vector<db::LoadedRecord> atribuicoes;
        for (const int r : linhas)
            if (r >= 1 && std::size_t(r - 1) < m_recursosTarefa.size())
                atribuicoes.push_back(m_recursosTarefa[std::size_t(r - 1)].registo);
        try {
            AvisaGravacao(RegistoEquipas(DbOrcamento, DbBaseDados, m_tabelas, tarefaID, Tarefa_subtarefa).gravaQuantidade(std::move(atribuicoes), quantidade));
        } catch (const std::exception &erro) {
            AvisaFalha(erro);
        }
    }
    // Written or refused, the grid shows what is stored.
    Actualizar();
    if (MSFG->Rows() > 1)
        MSFG->setRow(std::clamp(atual, 1, MSFG->Rows() - 1));
    DesenhaMoldura();
}

void frmPlanoCapitulosEquipas::MSFG_EnterCell()
{
    JanelaGrelha::MSFG_EnterCell();
    // The bar belongs to the current cell, so entering another one moves or hides it.
    ColocaBarra();
}

void frmPlanoCapitulosEquipas::MSFG_MouseDown(int Button, int Shift, double x, double y)
{
    JanelaGrelha::MSFG_MouseDown(Button, Shift, x, y);
    ColocaBarra();
    const int linha = MSFG->Row();
    const qint64 id = IdLinha(linha);
    // A left click on the permanent column of a resource row switches the flag. The write check
    // stands last, so it is not reached for other clicks.
    if (Button != 1 || MSFG->Col() != kEqColPermanente || id == 0 || !PodeGravar())
        return;
    if (std::size_t(linha - 1) >= m_recursosTarefa.size())
        return;
    // A reference into m_recursosTarefa, so the save can renew the record in place. Actualizar
    // replaces that vector's contents, which is why the refused case returns straight after it.
    planning::RecursoDaTarefa &recurso = m_recursosTarefa[std::size_t(linha - 1)];
    const bool permanente = !recurso.permanente;
    try {
        if (!AvisaGravacao(RegistoEquipas(DbOrcamento, DbBaseDados, m_tabelas, tarefaID, Tarefa_subtarefa).gravaPermanente(recurso.registo, permanente))) {
            Actualizar();
            return;
        }
        // Not read again: the row's record now holds the flag as stored, for the next click.
        recurso.permanente = permanente;
        MSFG->setTextMatrix(linha, kEqColPermanente, permanente ? QString(QChar(0x2714)) : QString());
    } catch (const std::exception &erro) {
        // The member and the cell are changed after the save, so an exception from it leaves both
        // with the old flag.
        AvisaFalha(erro);
    }
}

void frmPlanoCapitulosEquipas::MSFG_MouseMove(int Button, int Shift, double x, double y)
{
    // This column acts as a button with its own cursor; returning early keeps the base handler
    // from changing it.
    if (MSFG->MouseCol() == kEqColPermanente) {
        MSFG->setCursor(Qt::PointingHandCursor);
        MSFG->setToolTip(Linguagens2::Traduz(5094));
        return;
    }
    // Undoes the hand and the hint once the pointer has left that column.
    MSFG->unsetCursor();
    MSFG->setToolTip(QString());
    JanelaGrelha::MSFG_MouseMove(Button, Shift, x, y);
}

// ---- The quantity's spin bar -----------------------------------------------------------------

void frmPlanoCapitulosEquipas::ColocaBarra(bool reinicia)
{
    const int linha = MSFG->Row();
    // The bar is for a quantity cell of a real resource row; elsewhere it is hidden, so it cannot
    // be used where there is nothing to step.
    if (IdLinha(linha) == 0 || MSFG->Col() != kEqColQuantidade || !MSFG->isVisible()) {
        VScroll1->hide();
        return;
    }
    // Right-aligned inside the cell: at 15 twips to the pixel, a column starting at 4200 and 900
    // wide ends at pixel 340, and a bar 17 wide starts at 323. The grid's own position is added
    // below because the bar is a child of the window, not of the grid.
    const int esquerda = tw::toPixelsX(MSFG->ColPos(kEqColQuantidade) + MSFG->ColWidth(kEqColQuantidade)) - VScroll1->width();
    VScroll1->setGeometry(MSFG->x() + esquerda, MSFG->y() + tw::toPixelsY(MSFG->RowPos(linha)), VScroll1->width(),
                          std::max(tw::toPixelsY(MSFG->RowHeight(linha)), 8));
    if (reinicia) {
        // Back to 0 without a change: placing the bar never changes a quantity.
        m_ValorAnteriorBarra = 0;
        // Without the blocker setValue would reach VScroll1_Change and store a quantity. It ends
        // with this block, so the user's next step is heard again.
        const QSignalBlocker bloqueio(VScroll1);
        VScroll1->setValue(0);
    }
    VScroll1->show();
    VScroll1->raise();
}

// Turns a movement of the bar into a change of quantity. From 5, a move from 0 to -1 gives 5 - (-1
// - 0) = 6; at quantity 0, a step down gives -1 and is held at 0.
void frmPlanoCapitulosEquipas::VScroll1_Change(int valor)
{
    const int linha = MSFG->Row();
    const qint64 id = IdLinha(linha);
    if (id == 0)
        return;
    // A step up lowers the bar's value and adds one; never below 0.
    const qint64 q = std::max<qint64>(MSFG->TextMatrix(linha, kEqColQuantidade).toLongLong() - (valor - m_ValorAnteriorBarra), 0);
    // Remembered before the save, because the save reloads and places the bar again, and
    // ColocaBarra can reset this field; setting it afterwards could undo that reset.
    m_ValorAnteriorBarra = valor;
    MSFG->setTextMatrix(linha, kEqColQuantidade, QString::number(q));
    LinhaEdicao = linha;
    ColunaEdicao = kEqColQuantidade;
    // A step stores the current row alone, even within a selection, unlike typed text in
    // GravaCelula.
    GravaQuantidade({linha}, q);
}

// ---- The price database ----------------------------------------------------------------------

void frmPlanoCapitulosEquipas::CommandB2_Click()
{
    const int linha = MSFG2->Row();
    if (linha < 1 || linha >= MSFG2->Rows() || !VerificaAdministrador())
        return;
    const bool equipa = LinhaEquipa(linha);
    const QString pergunta =
        Linguagens2::Traduz(equipa ? kEqTextoEliminarEquipa : kEqTextoEliminarRecurso).arg(MSFG2->TextMatrix(linha, kEqColRecurso));
    if (MsgBoxCentrada::MostraMensagem(pergunta, MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim)
        return;
    try {
        // The team flag goes with the ID, because a team and a resource can bear the same number.
        RegistoEquipas(DbOrcamento, DbBaseDados, m_tabelas, tarefaID, Tarefa_subtarefa)
            .eliminaDaBase(MSFG2->TextMatrix(linha, kEqColId).toLongLong(), equipa);
    } catch (const std::exception &erro) {
        AvisaFalha(erro);
    }
    // The task's list is read again as well, so both grids show the state after the deletion, or
    // after its failure.
    RecarregaNaLinha(linha);
}

void frmPlanoCapitulosEquipas::Inserir_Click(bool equipa)
{
    const QString criar = QString::fromLatin1(kEqCriar);
    if (!WindowRegistry::isRegistered(criar) || !VerificaAdministrador())
        return;
    if (MSFG2->Rows() > 1 && MSFG2->Row() < 1)
        MSFG2->setRow(1);
    // A cancelled creation leaves the global as it was: cleared, nothing is taken for new.
    IdNovoRegisto = 0;
    {
        std::unique_ptr<ChildWindow> janela(WindowRegistry::create(criar));
        if (!janela)
            return;
        // 100 is the value the creation window takes for a team; 1 opens it for a resource with
        // its first option checked.
        janela->setProperty("tiporecurso", equipa ? 100.0 : 1.0);
        ui::dialogHost().runModal(*janela);
    }
    // The result comes through the global, so it can be read after the block has destroyed the
    // window. With 0 the grids are not reloaded.
    if (IdNovoRegisto > 0) {
        Actualizar();
        // Teams and resources number apart: the new row is the one of its own kind.
        for (int r = 1; r < MSFG2->Rows(); ++r)
            if (LinhaEquipa(r) == equipa && MSFG2->TextMatrix(r, kEqColId).toLongLong() == IdNovoRegisto) {
                // Scrolled to as well as selected, since the new entry's place in the list may be
                // out of sight.
                MSFG2->setTopRow(r);
                MSFG2->setRow(r);
                break;
            }
    }
    MSFG2->setFocus(Qt::OtherFocusReason);
}

// One call moves three rows. A rotation of 0 or less goes down, so top row 10 becomes 13, or the
// last row at most; upwards it stops at the first row below the header. MSFG2 is scrolled unless
// GrelhaActiva names msfg.
void frmPlanoCapitulosEquipas::MouseWheel(int, int rotation, int, int)
{
    FlexGrid &alvo = GrelhaActiva == QLatin1String("msfg") ? *MSFG : *MSFG2;
    if (rotation <= 0)
        alvo.setTopRow(std::min(alvo.TopRow() + 3, alvo.Rows() - 1));
    else
        alvo.setTopRow(std::max(alvo.TopRow() - 3, alvo.FixedRows()));
    // The spin bar lies over MSFG and has to follow its rows; false keeps its value.
    if (&alvo == MSFG)
        ColocaBarra(false);
}
