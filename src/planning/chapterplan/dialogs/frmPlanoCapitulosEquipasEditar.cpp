/*
 * Shows one team's members in a grid and sends each change straight to the price database, then
 * reads the list again so the grid shows what is stored. CarregaEquipa fills m_membros and the
 * grid together, so grid row r stands for m_membros[r - 1]; typing a quantity and removing a
 * member both depend on that match. The opener has to set estaequipaID and nomeequipa before the
 * first show, because Form_Load runs then and only once. Administrator mode is checked when the
 * buttons are set up and again before each write.
 */
#include "planning/chapterplan/dialogs/frmPlanoCapitulosEquipasEditar.h"

#include "budget/pricedb/SegurancaBaseDados.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "planning/chapterplan/dialogs/AvisosPlano.h"
#include "common/WindowRegistry.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "planning/schedule/RegistoPainelTarefa.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QDebug>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

using ui::FlexGrid;

namespace {

constexpr int kEdColId = 0, kEdColTipo = 1, kEdColRecurso = 2, kEdColQuantidade = 3;
constexpr int kEdTextoQuantidade = 6428;
constexpr int kEdSoAdministrador = 4048;
const char *const kEdSeleccionador = "frmPlanoCapituloEquipasInserirRecursos";

} // namespace

frmPlanoCapitulosEquipasEditar::frmPlanoCapitulosEquipasEditar(QWidget *parent)
    : JanelaGrelha(QStringLiteral("frmPlanoCapitulosEquipasEditar"), parent)
{
    MSFG->setCols(4);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(0);
    PrimeiraColunaEditavel = kEdColQuantidade;
    UltimaColunaEditavel = kEdColQuantidade;
    // GravaCelula walks the selected rows itself, so the base grid must not repeat the commit for
    // each of them.
    GravaApenasLinhaEdicao = true;
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Eliminar = CommandB::Novo(Linguagens2::Traduz(315), "Eliminar", this, true);
    Inserir = CommandB::Novo(Linguagens2::Traduz(206), "Inserir", this, true);
    Sair = CommandB::Novo(Linguagens2::Traduz(414), "Sair", this, true);
    const QString nome = objectName();
    connect(Eliminar, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Eliminar_Click", [&] { Eliminar_Click(); }); });
    connect(Inserir, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Inserir_Click", [&] { Inserir_Click(); }); });
    connect(Sair, &CommandB::Click, this, [this](int) { close(); });
    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(Label1);
    auto *linha = new QHBoxLayout;
    linha->addWidget(MSFG, 1);
    auto *botoes = new QVBoxLayout;
    botoes->addWidget(Eliminar);
    botoes->addWidget(Inserir);
    botoes->addWidget(Sair);
    botoes->addStretch();
    linha->addLayout(botoes);
    coluna->addLayout(linha, 1);
    MSFG->setMinimumSize(360, 240);
    // Every change is stored as it is made: Sair, Esc and the close box leave with nothing more.
    DefineBotoesDialogo(Sair, nullptr);
}

// Loading waits for the first show because the team's properties are set after construction;
// m_carregado keeps a later show from loading again.
void frmPlanoCapitulosEquipasEditar::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    if (!m_carregado)
        Form_Load();
}

void frmPlanoCapitulosEquipasEditar::Form_Load()
{
    m_carregado = true;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    setWindowTitle(Linguagens2::Traduz(578));
    Label1->setText(Linguagens2::Traduz(454) + QStringLiteral(": ") + nomeequipa);
    const QString cabecalho[4] = {QStringLiteral("ID"), Linguagens2::Traduz(433), Linguagens2::Traduz(3030), Linguagens2::Traduz(4122)};
    for (int c = 0; c < 4; ++c)
        MSFG->setTextMatrix(0, c, cabecalho[c]);
    MSFG->setColAlignment(kEdColRecurso, FlexGrid::flexAlignLeftCenter);
    MSFG->setColAlignment(kEdColQuantidade, FlexGrid::flexAlignCenterCenter);
    ActivaComandos();
    CarregaEquipa();
    Form_Resize();
}

// The buttons follow the mode as it was at load time. The handlers ask VerificaAdministrador
// again, so a mode that changed while the dialog was open still counts.
void frmPlanoCapitulosEquipasEditar::ActivaComandos()
{
    const bool administrador = ModoAdministradorActivo();
    for (CommandB *b : {Eliminar, Inserir}) {
        b->setEnabled(administrador);
        b->setToolTip(administrador ? QString() : Linguagens2::Traduz(kEdSoAdministrador));
    }
}

// A failed read is only logged and leaves m_membros empty, so the grid keeps just its header and
// the row checks in GravaCelula and Eliminar_Click refuse everything.
void frmPlanoCapitulosEquipasEditar::CarregaEquipa()
{
    CargaGrelha carga(*MSFG);
    try {
        m_membros = planning::composicaoEquipa(DbBaseDados, estaequipaID);
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoCapitulosEquipasEditar:" << erro.what();
        m_membros.clear();
    }
    // Going down to the header first drops the old rows, so no text of the previous list stays in
    // the new ones.
    MSFG->setRows(1);
    MSFG->setRows(1 + int(m_membros.size()));
    for (std::size_t i = 0; i < m_membros.size(); ++i) {
        const int r = int(i) + 1;
        MSFG->setTextMatrix(r, kEdColId, QString::number(m_membros[i].recurso));
        MSFG->setTextMatrix(r, kEdColTipo, planning::marcaTipoRecurso(m_membros[i].tipo));
        MSFG->setTextMatrix(r, kEdColRecurso, m_membros[i].descricao);
        MSFG->setTextMatrix(r, kEdColQuantidade, QString::number(m_membros[i].quantidade));
    }
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
}

void frmPlanoCapitulosEquipasEditar::Actualizar()
{
    CarregaEquipa();
    DesenhaMoldura();
}

// Returns true only after a completed save. The text is parsed once, before the administrator
// check, and the same quantity goes to each selected row.
bool frmPlanoCapitulosEquipasEditar::GravaCelula(int linha, int coluna, const QString &texto)
{
    if (coluna != kEdColQuantidade || linha < 1 || linha > int(m_membros.size()))
        return false;
    const std::optional<qint64> quantidade = planning::inteiroNaoNegativo(texto);
    if (!quantidade) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kEdTextoQuantidade), MsgBoxCentrada::Aviso);
        return false;
    }
    if (!VerificaAdministrador())
        return false;
    // The members as the grid read them, so that one another window changed meanwhile is
    // refused rather than overwritten.
    std::vector<db::LoadedRecord> membros;
    // The selection may run up or down from the edit row. With linha 5 and LinhaSeleccao 2 the
    // step is -1 and rows 5, 4, 3 and 2 are collected; with both at 5 the loop ends after one row.
    const int passo = LinhaSeleccao >= linha ? 1 : -1;
    for (int r = linha;; r += passo) {
        if (r >= 1 && r <= int(m_membros.size()))
            membros.push_back(m_membros[std::size_t(r - 1)].registo);
        // Leaving the list also ends the loop, so a LinhaSeleccao outside it cannot keep the walk
        // going.
        if (r == LinhaSeleccao || r < 1 || r > int(m_membros.size()))
            break;
    }
    try {
        // The members go in one call. When the save is refused the list is read again, so that the
        // next attempt compares with the current records.
        if (!MensagemGravacao::Avisa(planning::gravaQuantidadeMembros(DbBaseDados, std::move(membros), *quantidade),
                                     {{QStringLiteral("quantidade"), MSFG->TextMatrix(0, kEdColQuantidade), {}}})) {
            CarregaEquipa();
            return false;
        }
    } catch (const std::exception &erro) {
        AvisosPlano::AvisaFalha("frmPlanoCapitulosEquipasEditar", erro, false);
        return false;
    }
    // The row is remembered because the reload rebuilds the grid, and is capped in case the list
    // got shorter: row 6 becomes 4 when four members remain.
    const int actual = MSFG->Row();
    CarregaEquipa();
    MSFG->setRow(std::clamp(actual, 1, std::max(MSFG->Rows() - 1, 1)));
    return true;
}

void frmPlanoCapitulosEquipasEditar::Inserir_Click()
{
    const QString forma = QString::fromLatin1(kEdSeleccionador);
    if (!WindowRegistry::isRegistered(forma) || !VerificaAdministrador())
        return;
    QList<qlonglong> ids;
    QStringList nomes;
    {
        // The picker lives only in this block: its answers are copied out and it is destroyed
        // before anything is written.
        std::unique_ptr<ChildWindow> seletor(WindowRegistry::create(forma));
        if (!seletor)
            return;
        ui::dialogHost().runModal(*seletor);
        ids = seletor->property("registos").value<QList<qlonglong>>();
        nomes = seletor->property("NomeSeleccionado").toStringList();
    }
    if (ids.isEmpty())
        return;
    try {
        // Each resource is added by its own call. A false answer is reported by name and the loop
        // goes on, while an exception ends it and the remaining resources are not tried.
        for (qsizetype i = 0; i < ids.size(); ++i)
            if (!planning::acrescentaMembro(DbBaseDados, estaequipaID, ids[i]))
                MsgBoxCentrada::MostraMensagem(QStringLiteral("'") + nomes.value(i) + QStringLiteral("' ") + Linguagens2::Traduz(1054), MsgBoxCentrada::Aviso);
    } catch (const std::exception &erro) {
        AvisosPlano::AvisaFalha("frmPlanoCapitulosEquipasEditar", erro, false);
    }
    CarregaEquipa();
    // Puts the cursor on the quantity of the last resource picked, ready for typing. If that
    // resource is not in the list, the cursor is not moved here.
    for (int r = 1; r < MSFG->Rows(); ++r)
        if (MSFG->TextMatrix(r, kEdColId).toLongLong() == ids.back()) {
            MSFG->setRow(r);
            MSFG->setCol(kEdColQuantidade);
            MSFG->setTopRow(r);
        }
    DesenhaMoldura();
}

// Takes off the member of the current row only, whatever the selection, and asks for no
// confirmation. The reload also runs after a failure.
void frmPlanoCapitulosEquipasEditar::Eliminar_Click()
{
    const int linha = MSFG->Row();
    if (linha < 1 || linha > int(m_membros.size()) || !VerificaAdministrador())
        return;
    try {
        planning::retiraMembro(DbBaseDados, estaequipaID, m_membros[std::size_t(linha - 1)].recurso);
    } catch (const std::exception &erro) {
        AvisosPlano::AvisaFalha("frmPlanoCapitulosEquipasEditar", erro, false);
    }
    CarregaEquipa();
    DesenhaMoldura();
}

void frmPlanoCapitulosEquipasEditar::Form_Resize()
{
    // Keeps 320 twips out of the share-out and never goes below zero. A grid 5320 wide leaves
    // 5000, giving columns of 0, 1000, 3000 and 1000; the ID column has no width but its text is
    // still read by Inserir_Click.
    const double w = std::max(ui::twips::width(*MSFG) - 320.0, 0.0);
    const double partes[4] = {0, 0.2, 0.6, 0.2};
    for (int c = 0; c < 4; ++c)
        MSFG->setColWidth(c, int(std::nearbyint(partes[c] * w)));
    JanelaGrelha::Form_Resize();
}
