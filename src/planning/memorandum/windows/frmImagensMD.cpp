/*
 * Shows a plan's tasks in a grid beside the word-processing text linked to each one, and lets the
 * user create, edit and open those texts and write the memorandum documents from them.
 * CarregaTarefasProject is the hub: it asks Plano() for the plan, has PreparaPastaMD set
 * CaminhoMD, reads that folder once and fills the rows. The row then carries the state:
 * MSFG_DblClick and AbreEditor read the task's uid and the text's path back from its columns.
 * ModoModelo switches the whole window from the session's plan to a model plan of its own, which
 * changes where keys are saved. While UserControl12_Click runs, m_emExecucao turns away reloads,
 * edits and closing, and InterrupcaoPedida carries the wish to stop.
 */
#include "planning/memorandum/windows/frmImagensMD.h"

#include "planning/memorandum/MemoriaDescritiva.h"

#include "budget/plan/GraficosPlano.h"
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
#include "firm/Direitos.h"
#include "platform/db/Database.h"
#include "platform/fs/StoredPath.h"
#include "platform/office/PlanSession.h"
#include "platform/settings/Settings.h"
#include "platform/shell/Shell.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "storage/PropriedadesOrcamento.h"
#include "platform/ui/KeyCodes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include <cmath>

namespace tw = ui::twips;
using memorandum::CriacaoPasta;
using memorandum::CriacaoTexto;

namespace {

const QString kApp = QStringLiteral("VidAdud");
const QString kSeccao = QStringLiteral("Settings");
// Tasks whose origin mark equals this text are left out of the grid by CarregaTarefasProject.
const QString kMarcaOrigem = QStringLiteral("brevantix");
const QString kDireitoModelo = QStringLiteral("Orcamentos-responsaveis");
constexpr int kSemModeloMD = 6690;
constexpr int kFalhaPastaMD = 6691;
constexpr int kFalhaTexto = 6692;
constexpr int kSemDireitoModelo = 6693;
constexpr int kFalhaGravarPlano = 6694;
constexpr int kFalhaDocumento = 6695;
constexpr int kTextosEmFalta = 6696;
constexpr int kGraficosNaoDisponiveis = 16924;
// The file's name as %1: French sets its own spaces before the colon and the question mark.
constexpr int kJaExiste = 16933;
// Given only to rows that have a text; the other task rows keep the grid's own height.
constexpr int kAlturaComTexto = 1000;

} // namespace

frmImagensMD::frmImagensMD(QWidget *parent) : JanelaGrelha(QStringLiteral("frmImagensMD"), parent)
{
    setTag(QString::fromLatin1(TagOrcamento));
    MSFG->setCols(NumColunas);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
    // Nothing is typed in the grid (the base's default): the texts are edited in their own window.

    Ok = CommandB::Novo(Linguagens2::Traduz(204), "Ok", this, true);
    Interromper = CommandB::Novo(Linguagens2::Traduz(9540), "Interromper", this, true);
    UserControl11 = CommandB::Novo(Linguagens2::Traduz(9541), "UserControl11", this, true);
    UserControl12 = CommandB::Novo(Linguagens2::Traduz(9542), "UserControl12", this, true);
    UserControl13 = CommandB::Novo(Linguagens2::Traduz(9543), "UserControl13", this, true);
    UserControl14 = CommandB::Novo(Linguagens2::Traduz(9544), "UserControl14", this, true);
    procedimento = CommandB::Novo(Linguagens2::Traduz(9545), "procedimento", this, true);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setMaximumWidth(200);
    ProgressBar1->hide();
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Interromper->hide();

    const QString nome = objectName();
    connect(Ok, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Ok_Click", [&] { Ok_Click(); }); });
    connect(Interromper, &CommandB::Click, this, [this](int) { Interromper_Click(); });
    connect(UserControl11, &CommandB::Click, this,
            [this, nome](int) { GuardaEvento(nome, "UserControl11_Click", [&] { UserControl11_Click(); }); });
    connect(UserControl12, &CommandB::Click, this,
            [this, nome](int) { GuardaEvento(nome, "UserControl12_Click", [&] { UserControl12_Click(); }); });
    connect(UserControl13, &CommandB::Click, this,
            [this, nome](int) { GuardaEvento(nome, "UserControl13_Click", [&] { UserControl13_Click(); }); });
    connect(UserControl14, &CommandB::Click, this,
            [this, nome](int) { GuardaEvento(nome, "UserControl14_Click", [&] { UserControl14_Click(); }); });
    connect(procedimento, &CommandB::Click, this, [this](int) { procedimento_Click(); });
    // "Interromper" stands where "Sair" is, shown only while the memorandum is written.
    auto *saida = new QWidget(this);
    auto *saidaLayout = new QHBoxLayout(saida);
    saidaLayout->setContentsMargins(0, 0, 0, 0);
    saidaLayout->addWidget(Interromper);
    saidaLayout->addWidget(Ok);
    DispoeGrelhaSobreBotoes({UserControl11, UserControl12, UserControl13, UserControl14, procedimento, Label2, ProgressBar1},
                            saida);
    // Has to come last: it sizes the window, enables buttons and fills the grid, so the widgets
    // made above must exist. It can also end in SemProject, which is why that method puts its
    // close off.
    Form_Load();
}

frmImagensMD::~frmImagensMD() = default;

// Sizes are stored and read in twips. The floor of 4000 by 3000 is applied before the conversion
// to pixels and the layout's minimum after it, so a stored width of 1000 opens as 4000 twips or
// wider.
void frmImagensMD::Form_Load()
{
    setWindowTitle(Linguagens2::Traduz(9546));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    UserControl13->setEnabled(Direitos::TemAutorizacao(kDireitoModelo));
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    const int altura = int(settings::GetSettingNumber(kApp, kSeccao, QStringLiteral("Controle2H"), 6000));
    const int largura = int(settings::GetSettingNumber(kApp, kSeccao, QStringLiteral("Controle2W"), 8200));
    resize(QSize(tw::toPixelsX(std::max(largura, 4000)), tw::toPixelsY(std::max(altura, 3000))).expandedTo(minimumSizeHint()));
    MSFG->setTextMatrix(0, ColTarefa, Linguagens2::Traduz(445));
    MSFG->setTextMatrix(0, ColNotas, Linguagens2::Traduz(7218));
    MSFG->setTextMatrix(0, ColBase, Linguagens2::Traduz(9547));
    MSFG->setTextMatrix(0, ColUniqueID, Linguagens2::Traduz(9454));
    MSFG->setColAlignment(ColTarefa, ui::FlexGrid::flexAlignLeftCenter);
    MSFG->setColAlignment(ColNotas, ui::FlexGrid::flexAlignLeftCenter);
    MSFG->model().changeStyles(0, 0, 0, NumColunas - 1, [](ui::FlexCellStyle &s) { s.bold = 1; });
    procedimento->setVisible(MostraProcedimentos);
    QApplication::restoreOverrideCursor();
    Form_Resize();
    CarregaTarefasProject();
    // Set only after the load, so that event() leaves the grid alone if the window is activated
    // while it is still being built, for instance after a message box.
    m_carregado = true;
}

// Gives the plan the window works on, or null when there is none. Callers ask again at each action
// instead of keeping the pointer, because ModoModelo, the session's active plan and m_modelo can
// change between two clicks. Outside model mode a call may have a side effect: with no active plan
// it activates the budget's linked one in the shared session.
office::ProjectPlan *frmImagensMD::Plano()
{
    if (ModoModelo)
        return m_modelo && m_modelo->isOpen() ? m_modelo.get() : nullptr;
    office::PlanSession &sessao = office::PlanSession::instance();
    if (office::ProjectPlan *activo = sessao.active())
        return activo;
    // No plan made active by the planning command: the budget's linked plan.
    if (!DbOrcamento.isOpen())
        return nullptr;
    QString caminho;
    try {
        caminho = fs::localPath(
            PropriedadesOrcamento::Ler(DbOrcamento, PropriedadesOrcamento::LinhaCaminhoPlano).toText().trimmed());
    } catch (const std::exception &) {
        // A linked path that cannot be read counts as no plan, so the callers need only one test
        // for null.
        return nullptr;
    }
    if (caminho.isEmpty() || sessao.activate(caminho) != office::PlanOpen::Opened)
        return nullptr;
    return sessao.active();
}

// Common ending when Plano() gives null. It drops the wait cursor that CarregaTarefasProject has
// set by then; for callers that set none, Qt ignores the extra restore. m_semPlano keeps event()
// from moving the focus in a window about to close.
void frmImagensMD::SemProject()
{
    QApplication::restoreOverrideCursor();
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(9548), MsgBoxCentrada::Ok);
    m_semPlano = true;
    // Closed once the opening is over: a window closing inside its own construction would be
    // shown afterwards all the same.
    QTimer::singleShot(0, this, &QWidget::close);
}

// Sets CaminhoMD for the current mode and, for a budget's plan, creates the folder from the model
// when it is not there. CaminhoMD is assigned before any test, so it names the wanted folder even
// when false is returned. In model mode the model folder itself is used and nothing is created.
bool frmImagensMD::PreparaPastaMD()
{
    office::ProjectPlan *plano = Plano();
    const QString modelo = memorandum::pastaMDModelo(CaminhoBaseDados);
    if (ModoModelo) {
        CaminhoMD = modelo;
        return true;
    }
    CaminhoMD = memorandum::pastaMDPlano(plano ? plano->folder() : QString());
    // An empty path means there is no plan folder to work beside; nothing is created and no
    // message is shown.
    if (CaminhoMD.isEmpty() || QFileInfo(CaminhoMD).isDir())
        return true;
    switch (memorandum::criaPastaMD(CaminhoMD, modelo)) {
    case CriacaoPasta::Criada:
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(9549), MsgBoxCentrada::Ok);
        return true;
    case CriacaoPasta::SemModelo:
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kSemModeloMD).arg(QDir::toNativeSeparators(modelo)), MsgBoxCentrada::Aviso);
        return false;
    case CriacaoPasta::Falhou:
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kFalhaPastaMD).arg(QDir::toNativeSeparators(CaminhoMD)), MsgBoxCentrada::Aviso);
        return false;
    }
    return false;
}

// Rebuilds the grid from nothing, so it serves the opening, Actualizar and the change to model
// mode alike. For each task shown, the memorandum key is looked up in the folder listing, and the
// result decides the row's path, height and colour.
void frmImagensMD::CarregaTarefasProject()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    office::ProjectPlan *plano = Plano();
    if (!plano) {
        SemProject();
        return;
    }
    QApplication::restoreOverrideCursor();
    // Must precede the listing below, which reads the CaminhoMD set here. Its result is not used:
    // the tasks are listed whether or not the folder could be made.
    PreparaPastaMD();
    CargaGrelha carga(*MSFG);
    // The folder is read once for the whole list: a lookup per task would read it per task.
    m_listagem = memorandum::ListagemMD(CaminhoMD);
    const QList<office::PlanTask> tarefas = plano->tasks();
    // The range leaves 10 steps spare: 40 tasks give a maximum of 50, while the value, starting at
    // 1, reaches 41 at most. Tasks left out for their mark do not advance it.
    ProgressBar1->setRange(0, tarefas.isEmpty() ? 1000 : int(tarefas.size()) + 10);
    ProgressBar1->setValue(1);
    ProgressBar1->show();
    // Drops the rows of an earlier load and keeps the header; without it a reload would append the
    // tasks a second time.
    MSFG->setRows(1);
    int valor = 1;
    for (const office::PlanTask &t : tarefas) {
        if (t.text(office::PlanField::OriginMark) == kMarcaOrigem)
            continue;
        const int r = MSFG->Rows();
        MSFG->setRows(r + 1);
        // Three blanks for each level below the first: level 1 gets none, level 3 gets six. The
        // blanks become part of the cell's text, so MSFG_DblClick removes them before using the
        // name as a key.
        MSFG->setTextMatrix(r, ColTarefa, QString(3 * std::max(0, t.outlineLevel() - 1), QLatin1Char(' ')) + t.name());
        MSFG->setTextMatrix(r, ColUniqueID, QString::number(t.uid()));
        // A milestone has no text.
        if (t.durationMinutes() > 0) {
            if (t.isSummary())
                MSFG->model().changeStyles(r, ColTarefa, r, ColTarefa, [](ui::FlexCellStyle &s) { s.bold = 1; });
            const QString texto = m_listagem.textoDaChave(t.text(office::PlanField::MemoFolder));
            if (!texto.isEmpty()) {
                // ColBase keeps the full path without its extension, so that both file names can
                // be built from it: "CRIADO-Muro.docx" is stored as "CRIADO-Muro", which gives
                // "CRIADO-Muro.docx" and "CRIADO-Muro - alterado.docx".
                const QString base = QDir(CaminhoMD).filePath(texto.chopped(memorandum::kExtensao.size()));
                MSFG->setTextMatrix(r, ColBase, base);
                MSFG->setRowHeight(r, kAlturaComTexto);
                const QString alterado = QFileInfo(base).fileName() + memorandum::kSufixoAlterado;
                // When a changed text exists, ColNotas shows that file in place of the first one,
                // and UserControl11_Click opens whatever ColNotas holds. ColBase goes on naming
                // the unchanged text.
                if (m_listagem.contem(alterado))
                    MostraAlterado(r, QDir(CaminhoMD).filePath(alterado));
                else
                    MSFG->setTextMatrix(r, ColNotas, QDir::toNativeSeparators(QDir(CaminhoMD).filePath(texto)));
            }
        }
        ProgressBar1->setValue(std::min(++valor, ProgressBar1->maximum()));
    }
    ProgressBar1->hide();
}

// Marks a row as having a changed text. It is used while loading and again after the editor
// closes, so both ways give the row the same path, height and colour. ColBase is left as it is.
void frmImagensMD::MostraAlterado(int linha, const QString &alterado)
{
    MSFG->setTextMatrix(linha, ColNotas, QDir::toNativeSeparators(alterado));
    MSFG->setRowHeight(linha, kAlturaComTexto);
    const int cor = RGB(CorTextoAlterado.red(), CorTextoAlterado.green(), CorTextoAlterado.blue());
    MSFG->model().changeStyles(linha, ColTarefa, linha, ColTarefa, [cor](ui::FlexCellStyle &s) { s.backColor = cor; });
}

void frmImagensMD::Actualizar()
{
    // A run pumps events, so a refresh can arrive in the middle of it; rebuilding the grid and
    // reusing the progress bar then would disturb the run's display.
    if (m_emExecucao)
        return;
    CarregaTarefasProject();
    if (MSFG->isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
}

void frmImagensMD::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, ColTarefa, ColTarefa, 0, false);
}

void frmImagensMD::MSFG_KeyDown(int &KeyCode, int Shift)
{
    // Same effect as the interrupt button. Outside a run it does no harm, since each run clears
    // the flag when it starts. The key still goes on to the base class.
    if (KeyCode == ui::vbKeyEscape)
        InterrupcaoPedida = true;
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

// Stores the key that ties a task to its text file and returns true once the plan holds it. The
// budget's plan is changed through the session. In model mode this window reads the file again,
// changes it and saves it, and remembers the key for GravaChavesPorGravar if the save fails.
bool frmImagensMD::GravaChave(qint64 uid, const QString &chave)
{
    // A plan that already holds the key needs no saving.
    if (office::ProjectPlan *plano = Plano()) {
        const office::PlanTask t = plano->taskByUid(uid);
        if (t && t.text(office::PlanField::MemoFolder) == chave)
            return true;
    }
    // Looks the task up by uid in the plan it is handed, because the plan may have been read again
    // since the caller saw the task. False means the task is no longer there.
    const auto poeChave = [uid, &chave](office::ProjectPlan &p) {
        office::PlanTask t = p.taskByUid(uid);
        if (!t)
            return false;
        t.setText(office::PlanField::MemoFolder, chave);
        return true;
    };
    if (!ModoModelo)
        return office::PlanSession::instance().apply(poeChave);
    // The model plan is read again first, as the session does with the budget's: the file is
    // saved whole, and what another user stored in it since this window read it stays.
    if (!m_modelo || m_modelo->open(m_modelo->path()) != office::PlanOpen::Opened)
        return false;
    const office::PlanTask antes = m_modelo->taskByUid(uid);
    // Taken after the reread, so it is the key stored in the file and not the one this window last
    // showed; GravaChavesPorGravar compares against it later.
    const QString chaveAntes = antes ? antes.text(office::PlanField::MemoFolder) : QString();
    if (!poeChave(*m_modelo))
        return false;
    if (m_modelo->save()) {
        // Drops an older failed attempt for the same task, which would otherwise still be waiting
        // to be written.
        m_chavesPorGravar.erase(uid);
        return true;
    }
    // Puts the plan in memory back to what the file holds, so that the unsaved key does not pass
    // for a stored one. The wanted key survives only in m_chavesPorGravar.
    m_modelo->open(m_modelo->path());
    m_chavesPorGravar.insert_or_assign(uid, ChavePorGravar{chaveAntes, chave});
    return false;
}

// Tries again the keys whose save failed, on a freshly read model plan. With {antes "A", chave
// "B"} waiting, a task still at "A" becomes "B", while one now at "C" is left alone. A failed open
// or save keeps the whole list for the next try; otherwise it is emptied, including the entries
// that were passed over.
bool frmImagensMD::GravaChavesPorGravar()
{
    if (m_chavesPorGravar.empty())
        return true;
    if (!m_modelo || m_modelo->open(m_modelo->path()) != office::PlanOpen::Opened)
        return false;
    // A task whose key another user changed since this window tried to store its own keeps theirs.
    bool mudou = false;
    for (const auto &[uid, c] : m_chavesPorGravar) {
        office::PlanTask t = m_modelo->taskByUid(uid);
        if (t && t.text(office::PlanField::MemoFolder) == c.antes) {
            t.setText(office::PlanField::MemoFolder, c.chave);
            mudou = true;
        }
    }
    // Nothing is saved when no task still had its earlier key, so the file is not rewritten
    // without a change.
    if (mudou && !m_modelo->save()) {
        m_modelo->open(m_modelo->path());
        return false;
    }
    m_chavesPorGravar.clear();
    return true;
}

// Opens the editor on the text of the row, first offering to make the text if there is none. It
// answers only in the ColNotas column and below the header.
void frmImagensMD::MSFG_DblClick()
{
    if (m_emExecucao)
        return;
    const int linha = MSFG->Row();
    if (MSFG->Col() != ColNotas || linha < 1)
        return;
    // In model mode a double-click writes the firm's model plan and texts: the right is read again.
    if (ModoModelo && !Direitos::TemAutorizacao(kDireitoModelo)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kSemDireitoModelo), MsgBoxCentrada::Aviso);
        return;
    }
    office::ProjectPlan *plano = Plano();
    if (!plano) {
        SemProject();
        return;
    }
    m_linhaEditada = linha;
    QString base = MSFG->TextMatrix(linha, ColBase);
    // Asked of the disk and not of m_listagem: the file may have gone since the grid was filled,
    // and the row is then treated as having no text.
    bool existe = !base.isEmpty() && QFileInfo::exists(base + memorandum::kExtensao);
    const QString nomeTarefa = memorandum::semBrancosIniciais(MSFG->TextMatrix(linha, ColTarefa));
    const qint64 uid = MSFG->TextMatrix(linha, ColUniqueID).toLongLong();
    const office::PlanTask tarefa = plano->taskByUid(uid);
    // The plan may have been read again since the grid was filled, so the row's uid can name a
    // task that no longer exists.
    if (!tarefa)
        return;
    if (tarefa.durationMinutes() <= 0) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(9550), MsgBoxCentrada::Ok);
        return;
    }
    // Name of the file whose content the editor starts from: here the task's own text, or empty
    // until one is made below.
    QString estaimagem = existe ? QFileInfo(base).fileName() + memorandum::kExtensao : QString();
    if (!existe) {
        if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(9551), MsgBoxCentrada::SimNao)
            != MsgBoxCentrada::Sim)
            return;
        const QString modelo = memorandum::pastaMDModelo(CaminhoBaseDados);
        const memorandum::TextoCriado criado = memorandum::criaTextoTarefa(CaminhoMD, modelo, nomeTarefa);
        switch (criado.estado) {
        case CriacaoTexto::Criado:
        case CriacaoTexto::Ligado:
            break;
        case CriacaoTexto::SemModelo:
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(9552),
                                           MsgBoxCentrada::Ok);
            return;
        case CriacaoTexto::NomeInvalido:
            // Relies on criaTextoTarefa filling recusa whenever it answers NomeInvalido; the
            // optional is read without a test.
            MsgBoxCentrada::MostraMensagem(memorandum::razaoRecusa(*criado.recusa), MsgBoxCentrada::Aviso);
            return;
        case CriacaoTexto::Falhou:
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kFalhaTexto).arg(QDir::toNativeSeparators(CaminhoMD)), MsgBoxCentrada::Aviso);
            return;
        }
        // The key names the file just made (or found): the file's name after its prefix.
        if (!GravaChave(uid, nomeTarefa))
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kFalhaGravarPlano), MsgBoxCentrada::Aviso);
        // Reached even when the key could not be stored: the file exists, so the user can go on
        // editing. Should the key stay unsaved, the next load shows the row without a text, and
        // creating it again finds the same file and gives Ligado.
        const QString caminho = QDir(CaminhoMD).filePath(criado.ficheiro);
        base = caminho.chopped(memorandum::kExtensao.size());
        MSFG->setTextMatrix(linha, ColNotas, QDir::toNativeSeparators(caminho));
        MSFG->setTextMatrix(linha, ColBase, base);
        MSFG->setRowHeight(linha, kAlturaComTexto);
        // A text just created is a copy of the model, so the editor is given the model's file
        // name; a file that was already there is given under its own name.
        estaimagem = criado.estado == CriacaoTexto::Criado ? memorandum::kTextoModelo : criado.ficheiro;
    }
    MSFG->setBackColorSel(RGB(128, 128, 0));
    MSFG->setRow(linha);
    MSFG->setCol(1);
    MSFG->setColSel(NumColunas - 1);
    AbreEditor(linha, estaimagem);
}

// Hands the row to the editor through properties, since the window comes from the registry by name
// and is known here only as a ChildWindow. ColBase must be filled beforehand, as both paths are
// built from it. The call returns once the modal editor has closed.
void frmImagensMD::AbreEditor(int linha, const QString &estaimagem)
{
    const QString base = MSFG->TextMatrix(linha, ColBase);
    const QString alterado = base + memorandum::kSufixoAlterado;
    std::unique_ptr<ChildWindow> editor(WindowRegistry::create(QStringLiteral("frmImagensMDEditar")));
    if (!editor) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
        return;
    }
    // The two estaimagem properties carry bare file names, the two esteficheiro ones full paths.
    // The changed name is empty while no changed text exists, but its path is passed all the same.
    editor->setProperty("estaimagem", estaimagem);
    editor->setProperty("estaimagemalterado", QFileInfo::exists(alterado) ? QFileInfo(alterado).fileName() : QString());
    editor->setProperty("esteficheiro", QString(base + memorandum::kExtensao));
    editor->setProperty("esteficheiroalterado", alterado);
    editor->setProperty("esteuniqueid", MSFG->TextMatrix(linha, ColUniqueID).toLongLong());
    // The editor works on this window's plan: the session's, or the model plan in model mode.
    editor->setProperty("Plano", QVariant::fromValue(Plano()));
    editor->setProperty("PlanoDaSessao", !ModoModelo);
    ui::dialogHost().runModal(*editor);
    editor.reset();
    // Tested on disk because m_listagem dates from the last load and does not know a file the
    // editor has just written.
    if (QFileInfo::exists(alterado)) {
        MostraAlterado(linha, alterado);
        MSFG->setRow(linha);
        MSFG->setCol(1);
        MSFG->setColSel(NumColunas - 1);
    }
}

void frmImagensMD::Ok_Click()
{
    // Saved in twips, the unit in which Form_Load reads the two values back.
    settings::SaveSetting(kApp, kSeccao, QStringLiteral("Controle2H"), QString::number(tw::height(*this)));
    settings::SaveSetting(kApp, kSeccao, QStringLiteral("Controle2W"), QString::number(tw::width(*this)));
    close();
}

void frmImagensMD::Interromper_Click()
{
    InterrupcaoPedida = true;
    Interromper->hide();
}

// Opens the document named in the selected row: the changed text if the row has one, otherwise the
// unchanged one. The header row and rows without a text do nothing.
void frmImagensMD::UserControl11_Click()
{
    const int linha = MSFG->Row();
    const QString documento = linha >= 1 ? MSFG->TextMatrix(linha, ColNotas) : QString();
    if (!documento.isEmpty())
        shell::openDocument(QDir::fromNativeSeparators(documento));
}

namespace {

// The run's documents, kept until they are saved.
class DocumentosMD final : public memorandum::DestinoDocumentos
{
public:
    office::WordDocument &novoDocumento() override
    {
        // Each document is held by its own pointer, so the reference handed out stays valid when
        // the vector grows with the next one.
        documentos.push_back(std::make_unique<office::WordDocument>());
        return *documentos.back();
    }
    std::vector<std::unique_ptr<office::WordDocument>> documentos;
};

} // namespace

// Tells whether a folder is a task text folder or lies inside one. Any folder called "MD", in
// either case, counts wherever it is.
bool frmImagensMD::EmMD(const QString &pasta) const
{
    const QString limpa = QDir::cleanPath(QFileInfo(pasta).absoluteFilePath());
    if (QFileInfo(limpa).fileName().compare(memorandum::kNomePastaMD, Qt::CaseInsensitive) == 0)
        return true;
    for (const QString &md : {memorandum::pastaMDModelo(CaminhoBaseDados), CaminhoMD}) {
        if (md.isEmpty())
            continue;
        const QString m = QDir::cleanPath(QFileInfo(md).absoluteFilePath());
        // The added slash limits the match to real subfolders: with "C:/Obra/MD", the choice
        // "C:/Obra/MD/saida" is caught and "C:/Obra/MD2" is not.
        if (limpa.startsWith(m + QLatin1Char('/'), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Asks until the folder is acceptable or the user cancels, which gives nullopt. A refused folder
// simply brings the picker back at the same starting place.
std::optional<QString> frmImagensMD::PedePastaDocumentos(const QString &inicial)
{
    // The task texts' folders are read by every run: the documents never go into them.
    for (;;) {
        const std::optional<QString> pasta =
            ui::dialogHost().pickFolder(Linguagens2::Traduz(9553), inicial);
        if (!pasta || pasta->trimmed().isEmpty())
            return std::nullopt;
        if (!EmMD(*pasta))
            return pasta;
    }
}

// Writes the memorandum and saves its documents in the chosen folder. The plan is photographed
// first and the run works from that copy, so the folder dialog and the events handled on the way
// cannot change what is written. Problems are gathered and shown in one message at the end.
void frmImagensMD::UserControl12_Click()
{
    // One run at a time: a second press while one goes is refused.
    if (m_emExecucao)
        return;
    office::ProjectPlan *plano = Plano();
    if (!plano) {
        SemProject();
        return;
    }
    const memorandum::FotografiaPlano fotografia = memorandum::fotografa(*plano);
    const std::optional<QString> pasta = PedePastaDocumentos(fotografia.pasta);
    if (!pasta)
        return;

    // Whatever way the run ends, the window is left as it was before it.
    struct Execucao
    {
        frmImagensMD &j;
        explicit Execucao(frmImagensMD &janela) : j(janela)
        {
            // Set before the first events are pumped; the destructor clears it last, once the
            // buttons are back.
            j.m_emExecucao = true;
            j.InterrupcaoPedida = false;
            j.Interromper->show();
            j.Ok->hide();
            for (QWidget *w : std::initializer_list<QWidget *>{j.UserControl12, j.UserControl13})
                w->setEnabled(false);
            j.ProgressBar1->setRange(0, 1000);
            j.ProgressBar1->setValue(1);
            j.ProgressBar1->show();
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
        ~Execucao()
        {
            QApplication::restoreOverrideCursor();
            j.ProgressBar1->hide();
            j.Label2->clear();
            j.InterrupcaoPedida = false;
            j.Interromper->hide();
            j.Ok->show();
            j.UserControl12->setEnabled(true);
            // The right is asked again instead of restoring the earlier state, as it may have
            // changed during the run.
            j.UserControl13->setEnabled(Direitos::TemAutorizacao(kDireitoModelo));
            j.m_emExecucao = false;
        }
    } execucao(*this);

    DocumentosMD documentos;
    memorandum::InteraccaoMD io;
    // Called by the run as it advances; false tells it to stop. Pumping events here is what lets
    // the interrupt button, Escape and a close request reach the window. A value of 0 or less only
    // checks for a stop and leaves the bar and label unchanged.
    io.passo = [this](const QString &legenda, int valor, int maximo) {
        QCoreApplication::processEvents();
        if (InterrupcaoPedida)
            return false;
        if (valor <= 0)
            return true;
        ProgressBar1->setMaximum(maximo);
        ProgressBar1->setValue(std::min(valor, maximo));
        Label2->setText(legenda);
        return true;
    };
    io.continuar = [](const QString &pergunta) { return MsgBoxCentrada::MostraMensagem(pergunta, MsgBoxCentrada::SimNao) == MsgBoxCentrada::Sim; };
    io.mensagem = [](const QString &texto) { MsgBoxCentrada::MostraMensagem(texto, MsgBoxCentrada::Ok); };
    // Puts the keyboard on the grid, whose MSFG_KeyDown is what turns Escape into a stop.
    MSFG->setFocus(Qt::OtherFocusReason);
    memorandum::MemoriaDescritiva memoria(fotografia, documentos, io);
    const memorandum::ResultadoMD resultado = memoria.executa();

    // Matched by position: the first document the run asks for gets the first name, and so on, so
    // the order must follow the run's calls to novoDocumento.
    static const QString Nomes[] = {QStringLiteral("Memória Descritiva - Equipas e Rendimentos.docx"),
                                    QStringLiteral("Memória Descritiva - Modo de Execução.docx"),
                                    QStringLiteral("Memória Descritiva - Plano de Trabalhos.docx")};
    QStringList problemas;
    if (!resultado.textosEmFalta.isEmpty())
        problemas << Linguagens2::Traduz(kTextosEmFalta).arg(resultado.textosEmFalta.join(QStringLiteral(", ")));
    if (!resultado.graficosEmFalta.isEmpty()) {
        QStringList graficos;
        for (const QString &vista : resultado.graficosEmFalta)
            graficos << GraficosPlano::Descricao(vista);
        problemas << Linguagens2::Traduz(kGraficosNaoDisponiveis).arg(graficos.join(QStringLiteral(", ")));
    }
    // The result's interrupted flag is not looked at here, so documents made before a stop are
    // saved too. A refused overwrite skips both saving and opening that document; a failed save is
    // noted and the next one is still tried.
    for (std::size_t i = 0; i < documentos.documentos.size() && i < std::size(Nomes); ++i) {
        const QString caminho = QDir(*pasta).filePath(Nomes[i]);
        if (QFileInfo::exists(caminho)
            && MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kJaExiste).arg(Nomes[i]), MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim)
            continue;
        if (!documentos.documentos[i]->save(caminho)) {
            problemas << Linguagens2::Traduz(kFalhaDocumento).arg(QDir::toNativeSeparators(caminho));
            continue;
        }
        shell::openDocument(caminho);
    }
    if (!problemas.isEmpty())
        MsgBoxCentrada::MostraMensagem(problemas.join(QStringLiteral("\r\n")), MsgBoxCentrada::Aviso);
    if (resultado.interrompido)
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(9554), MsgBoxCentrada::Ok);
    // Carries out the close that closeEvent put off. The timer fires only after this method has
    // returned, when the guard has already cleared m_emExecucao; a direct close here would be
    // refused again.
    if (m_fecharNoFim)
        QTimer::singleShot(0, this, &QWidget::close);
}

void frmImagensMD::closeEvent(QCloseEvent *evento)
{
    // Closing during a run stops it; the window closes once the run has ended.
    if (m_emExecucao) {
        InterrupcaoPedida = true;
        m_fecharNoFim = true;
        evento->ignore();
        return;
    }
    JanelaGrelha::closeEvent(evento);
}

bool frmImagensMD::event(QEvent *evento)
{
    // Back in the window, the keys go to the task grid, from the start of the row.
    if (evento->type() == QEvent::WindowActivate && m_carregado && !m_semPlano && !m_emExecucao) {
        MSFG->setCol(1);
        if (MSFG->isVisible())
            MSFG->setFocus(Qt::ActiveWindowFocusReason);
    }
    return JanelaGrelha::event(evento);
}

void frmImagensMD::UserControl13_Click()
{
    if (m_emExecucao)
        return;
    // The right is read again at each press: it may have been taken away since the window opened.
    if (!Direitos::TemAutorizacao(kDireitoModelo)) {
        UserControl13->setEnabled(false);
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kSemDireitoModelo), MsgBoxCentrada::Aviso);
        return;
    }
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(9555), MsgBoxCentrada::Ok);
    const std::optional<QString> escolhido =
        ui::dialogHost().openFile(Linguagens2::Traduz(8071), QFileInfo(CaminhoBaseDados).absolutePath(),
                                  QStringLiteral("MSProject (*.xml)"));
    raise();
    if (!escolhido || escolhido->trimmed().isEmpty())
        return;
    // Opened in a local first, so that a file that cannot be read leaves the window on the plan it
    // had.
    auto modelo = std::make_unique<office::ProjectPlan>();
    if (modelo->open(*escolhido) != office::PlanOpen::Opened) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(9548), MsgBoxCentrada::Ok);
        return;
    }
    // The model plan is this window's own: the budget's plan stays active for every other window.
    m_modelo = std::move(modelo);
    // Waiting keys belong to the model plan just replaced; their uids could match unrelated tasks
    // in the new one.
    m_chavesPorGravar.clear();
    // m_modelo and this flag must both be set before the reload, because Plano() and
    // PreparaPastaMD read them. The red fixed cells show that edits now go to the model.
    ModoModelo = true;
    MSFG->setBackColorFixed(RGB(255, 0, 0));
    CarregaTarefasProject();
}

void frmImagensMD::UserControl14_Click()
{
    if (ModoModelo) {
        // The model plan opens as it is stored: only the keys this window could not store yet are
        // written first, never the window's copy of the whole plan.
        if (!m_modelo)
            return;
        if (!GravaChavesPorGravar()) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kFalhaGravarPlano), MsgBoxCentrada::Aviso);
            return;
        }
        shell::openDocument(m_modelo->path());
        return;
    }
    // Plano() is called first for its side effect too: it activates the budget's linked plan when
    // the session has none, so that the session has a plan to open.
    if (!Plano() || !office::PlanSession::instance().openInPlanningProgram())
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(9548), MsgBoxCentrada::Ok);
}

void frmImagensMD::procedimento_Click()
{
    NomeProcedimento = QStringLiteral("desenvolvimentoMD");
    WindowRegistry::open(QStringLiteral("frmProcedimento"));
}

// Hides all columns and then gives width back to the two the user reads. ColBase and ColUniqueID
// stay at 0: they are the row's data, read back by the other methods.
void frmImagensMD::Form_Resize()
{
    if (MSFG->Cols() < NumColunas)
        return;
    for (int c = 0; c < NumColunas; ++c)
        MSFG->setColWidth(c, 0);
    MSFG->setColWidth(ColTarefa, 4000);
    MSFG->setColWidth(ColNotas, 12000);
    MSFG->setRowHeight(0, 800);
    JanelaGrelha::Form_Resize();
}
