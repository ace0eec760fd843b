/*
 * Ties the articles of the budget grid to tasks of a project plan file and carries data both ways:
 * task names, durations, dates and links come into the articles, and articles or their costs go
 * out as tasks and cost fields. The plan lives in m_plano and is reached through PlanoActual,
 * which reads it again when the file has changed; a pointer taken earlier dies with such a
 * reopening or with a failed save. CarregaTarefasProject lists the tasks, List1_DblClick ties one
 * to an article by unique ID, and UserControl12_Click refreshes the ties. Changes to the plan stay
 * in memory until GravaPlano writes them.
 */
#include "budget/list/frmArtigos.h"

#include "budget/list/ListaArtigosTexto.h"
#include "budget/plan/MemoriaPlanoTrabalhos2.h"
#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/gravacao/FalhaEscrita.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/FuncoesPublicasSistema.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/fs/StoredPath.h"
#include "platform/office/PlanSession.h"
#include "platform/office/ProjectPlan.h"
#include "platform/shell/Shell.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "storage/PropriedadesOrcamento.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QLabel>
#include <QTabBar>

#include <cmath>

namespace {

// The tasks this program adds to a plan carry this mark; they are never offered for a tie.
const QString kPlanoMarcaOrigem = QStringLiteral("brevantix");

// Numbers of the message texts, looked up through Linguagens2::Traduz when a message is shown.
constexpr int textoPlanoIlegivel = 5972;
constexpr int textoPlanoRetirarTodas = 5973;
constexpr int textoPlanoFalhaGravar = 5980;
constexpr int textoPlanoGrandeDemais = 2203;
constexpr int textoPlanoFalhaMostrar = 5981;
constexpr int textoPlanoTarefaAusente = 5985;

// Working days: the plan's minutes over its minutes in a working day, unrounded.
QString planoDias(const office::PlanTask &t, int minutosDia)
{
    // With 480 minutes in a working day, 720 minutes give 1.5 days. The lower bound of 1 keeps a
    // plan that reports no minutes a day from causing a division by zero.
    return ListaArtigosTexto::Simples(double(t.durationMinutes()) / std::max(1, minutosDia));
}

QString planoData(const QDateTime &inicio)
{
    // A task without a valid start leaves the grid cell empty.
    return inicio.isValid() ? FuncoesPublicas::regionalSettings().toString(inicio.date(), QLocale::ShortFormat) : QString();
}

// Text fields of the article take a blank where the task has nothing.
db::Value planoTexto(const QString &t)
{
    return db::Value(t.isEmpty() ? QStringLiteral(" ") : t);
}

} // namespace

// Gives the plan in memory while it is open and its file is unchanged, otherwise opens the file
// again. The pointer belongs to m_plano, so callers must not keep it across another call that may
// reopen or drop the plan. Null is silent when no path is known; after a failed opening AbrePlano
// has already told the user.
office::ProjectPlan *frmArtigos::PlanoActual()
{
    if (m_plano && m_plano->isOpen() && !m_plano->changedOnDisk())
        return m_plano.get();
    // A copy of the path is needed: AbrePlano destroys the old plan before it shows the path in
    // its message.
    QString caminho = m_plano ? m_plano->path() : QString();
    if (caminho.isEmpty()) {
        // A path that cannot be read counts as no linked plan, the same as an empty one.
        try {
            caminho = fs::localPath(
                PropriedadesOrcamento::Ler(DbOrcamento, PropriedadesOrcamento::LinhaCaminhoPlano).toText().trimmed());
        } catch (const std::exception &) {
        }
    }
    if (caminho.isEmpty())
        return nullptr;
    return AbrePlano(caminho) ? m_plano.get() : nullptr;
}

// Opens into a new object and moves it to m_plano only on success. On failure the plan held before
// is dropped as well, so no command goes on working with it by mistake; the path stored in the
// budget is not touched here.
bool frmArtigos::AbrePlano(const QString &caminho)
{
    // Kept apart from m_plano until opened, and still alive on failure so that openProblem can
    // supply the reason for the message.
    auto plano = std::make_unique<office::ProjectPlan>();
    const office::PlanOpen resultado = plano->open(caminho);
    if (resultado != office::PlanOpen::Opened) {
        m_plano.reset();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(textoPlanoIlegivel) + QLatin1Char('\n') + caminho
                                           + QLatin1Char('\n') + FuncoesPublicas::RazaoPlanoNaoAberto(resultado, plano->openProblem()),
                                       MsgBoxCentrada::Aviso);
        return false;
    }
    m_plano = std::move(plano);
    return true;
}

// Returns true only after a successful save. On failure it shows the reason and destroys m_plano,
// so every pointer, reference or task taken from the plan is unusable after a false result. The
// refusal and the write result are therefore read before the reset. Calling it with no plan also
// ends in the failure message.
bool frmArtigos::GravaPlano()
{
    if (m_plano && m_plano->save())
        return true;
    // A plan that would be too large to open again is said to be so.
    const bool grande = m_plano && m_plano->lastSaveRefusal() == office::ProjectPlan::SaveRefusal::TooLarge;
    // Too large is said by its own text; any other failure by the writer's reason.
    const fs::WriteResult escrita = m_plano && !grande ? m_plano->lastSaveWrite() : fs::WriteResult{};
    // What is in memory no longer matches the file: the next command reads the file again.
    m_plano.reset();
    const QString falha = FalhaEscrita::ComRazao(Linguagens2::Traduz(textoPlanoFalhaGravar), escrita);
    MsgBoxCentrada::MostraMensagem(falha + (grande ? QLatin1Char('\n') + Linguagens2::Traduz(textoPlanoGrandeDemais) : QString()),
                                   MsgBoxCentrada::Aviso);
    return false;
}

// Stores the plan's path in the budget's properties and returns false, with the failure shown, if
// that throws. Callers load the task list only after true, so the list shown belongs to the path
// stored.
bool frmArtigos::GuardaCaminhoPlano(const QString &caminho)
{
    try {
        // An equal path is not written again. The comparison takes the stored text as it is, so a
        // path that fs::localPath has changed is stored anew in its local form.
        if (PropriedadesOrcamento::Ler(DbOrcamento, PropriedadesOrcamento::LinhaCaminhoPlano).toText() == caminho)
            return true;
        // Adding the missing property rows and writing the path share one transaction, committed
        // only when both are done.
        db::Transaction t(DbOrcamento);
        if (PropriedadesOrcamento::NumeroLinhas(DbOrcamento) < PropriedadesOrcamento::LinhaCaminhoPlano)
            PropriedadesOrcamento::Completar(DbOrcamento);
        PropriedadesOrcamento::Gravar(DbOrcamento, PropriedadesOrcamento::LinhaCaminhoPlano, caminho);
        t.commit();
        return true;
    } catch (const std::exception &e) {
        MostraFalhaEscrita(e);
        return false;
    }
}

// Asks for a plan file, starting in the budget's own folder. A cancelled dialog and a blank name
// both come back as nullopt, so callers have one case to test.
std::optional<QString> frmArtigos::PedeFicheiroPlano(const QString &titulo)
{
    const QString pasta = DbOrcamento.isOpen() ? QFileInfo(DbOrcamento.path()).absolutePath() : QString();
    std::optional<QString> escolhido = ui::dialogHost().openFile(titulo, pasta, QStringLiteral("MSProject (*.xml)"));
    // Brings this window to the front again after the file dialog, whether or not a file was
    // chosen.
    raise();
    if (!escolhido || escolhido->trimmed().isEmpty())
        return std::nullopt;
    return escolhido;
}

// Entry to the planning view: finds the linked plan or asks for one, opens it, stores its path and
// lists its tasks. Cancelling the question or a locked budget leads back to the normal view.
void frmArtigos::MSProject()
{
    if (!m_tracos.vistaPlaneamento)
        return;
    QString caminho;
    try {
        caminho = fs::localPath(
            PropriedadesOrcamento::Ler(DbOrcamento, PropriedadesOrcamento::LinhaCaminhoPlano).toText().trimmed());
    } catch (const std::exception &) {
    }
    // A stored path whose file is gone is handled like no path at all: the user is asked for
    // another file.
    if (caminho.isEmpty() || !QFileInfo(caminho).isFile()) {
        const std::optional<QString> escolhido = PedeFicheiroPlano(Linguagens2::Traduz(8071));
        if (!escolhido) {
            MostraVistaNormal();
            return;
        }
        caminho = *escolhido;
    }
    if (RecusaOrcamentoBloqueado()) {
        MostraVistaNormal();
        return;
    }
    // An unreadable plan has been reported by now; the user may pick another, and
    // EscolheFicheiroProject then does the storing and loading itself.
    if (!AbrePlano(caminho)) {
        EscolheFicheiroProject();
        return;
    }
    if (GuardaCaminhoPlano(caminho))
        CarregaTarefasProject();
}

void frmArtigos::EscolheFicheiroProject()
{
    if (RecusaOrcamentoBloqueado())
        return;
    const std::optional<QString> escolhido = PedeFicheiroPlano(Linguagens2::Traduz(17739));
    // Only a plan that could be read is stored: the one linked before stays otherwise.
    if (!escolhido || !AbrePlano(*escolhido))
        return;
    if (GuardaCaminhoPlano(*escolhido))
        CarregaTarefasProject();
}

// Rebuilds List1 and m_tarefas together, so that row r of the list is entry r of m_tarefas;
// List1_DblClick depends on this. A second pass brings the labels of the tied articles up to date.
void frmArtigos::CarregaTarefasProject()
{
    office::ProjectPlan *plano = PlanoActual();
    if (!plano)
        return;
    const QList<office::PlanTask> tarefas = plano->tasks();
    // The maximum stays above the count, so the bar does not fill during the loop: 10 tasks give
    // 14. With one task or none it is 1000.
    int maximo = tarefas.size() > 1 ? int(tarefas.size()) + 4 : 1000;
    ProgressoCarga(1, maximo);

    List1->setRows(0);
    m_tarefas.clear();
    // The remembered highlight row belonged to the old list; -1 keeps List1_DblClick from
    // recolouring an unrelated row.
    UltimaLinhaTarefa = -1;
    int n = 0;
    for (const office::PlanTask &t : tarefas) {
        ++n;
        if (t.text(office::PlanField::OriginMark) != kPlanoMarcaOrigem) {
            const int r = List1->Rows();
            // Two blanks for each level below the first: level 3 gets four, levels 0 and 1 get
            // none.
            const QString recuo(2 * std::max(0, t.outlineLevel() - 1), QLatin1Char(' '));
            List1->setRows(r + 1);
            List1->setTextMatrix(r, 0, QString::number(t.id()));
            List1->setTextMatrix(r, 1, recuo + t.name());
            if (t.isSummary() || t.isMilestone()) {
                // A milestone's grey comes before the lighter grey of a first-level summary. A
                // deeper summary gets -1, which leaves its background alone and changes only
                // weight and text colour.
                const int fundo = t.isMilestone() ? RGB(200, 200, 200) : t.outlineLevel() == 1 ? RGB(240, 240, 240) : -1;
                List1->model().changeStyles(r, 0, r, 1, [fundo](ui::FlexCellStyle &s) {
                    s.bold = 1;
                    s.foreColor = RGB(181, 84, 0);
                    if (fundo != -1)
                        s.backColor = fundo;
                });
            }
            const float fase = float(t.number(office::PlanField::Phase));
            m_tarefas.push_back({t.uid(), recuo + QString::number(t.id()) + QStringLiteral(". ") + t.name(), fase});
            // Raised, never lowered; halves go to the even number.
            if (fase > float(NumeroFases))
                NumeroFases = int(std::nearbyint(fase));
        }
        ProgressoCarga(n, maximo);
        Label2->setText(Linguagens2::Traduz(17740).arg(n).arg(maximo));
    }

    // The labels of the tied articles as the plan names their tasks now; an article whose task
    // is not listed keeps its label.
    std::vector<std::pair<qint64, std::vector<std::pair<QString, db::Value>>>> escritas;
    // Grid changes wait here until the database has taken them.
    std::vector<std::pair<int, QString>> rotulos;
    // The first listed task of each unique ID, found without a pass over the list per article.
    QHash<qint64, const TarefaListada *> listadas;
    // Walking backwards lets an earlier task overwrite a later one with the same unique ID, which
    // leaves the first in the hash. The hash points into m_tarefas, so that container must not
    // change while the hash is in use.
    for (auto t = m_tarefas.crbegin(); t != m_tarefas.crend(); ++t)
        listadas.insert(t->uniqueId, &*t);
    maximo = MSFG->Rows() + 3;
    for (int r = 1; r < MSFG->Rows(); ++r) {
        const LinhaArtigo *l = linhaArtigo(r);
        const QString uid = MSFG->TextMatrix(r, ColPlanoUniqueId).trimmed();
        if (l && !uid.isEmpty()) {
            const TarefaListada *t = listadas.value(uid.toLongLong());
            if (t && MSFG->TextMatrix(r, ColPlanoNome) != t->rotulo) {
                rotulos.emplace_back(r, t->rotulo);
                escritas.push_back({l->id, {{QStringLiteral("PlanoNome"), planoTexto(t->rotulo)}}});
            }
        }
        ProgressoCarga(r, maximo);
        Label2->setText(Linguagens2::Traduz(17760).arg(r).arg(maximo));
    }
    // The grid takes the new labels only after they are stored. With a locked budget or a failed
    // write both keep the old ones, and the task list is still usable.
    if (!escritas.empty() && !OrcamentoBloqueado && GravaLinhasArtigos(escritas))
        for (const auto &[r, rotulo] : rotulos)
            MSFG->setTextMatrix(r, ColPlanoNome, rotulo);
    FimPassagemPlano();
}

// Common ending of the long passes: puts the progress bar back to zero and the label to its
// resting text.
void frmArtigos::FimPassagemPlano()
{
    ProgressoCarga(0, 0);
    Label2->setText(Linguagens2::Traduz(215));
}

// Does two jobs at once: it writes the task's values into the grid row and returns the matching
// database fields, which the caller must store. The grid is thus ahead of the database until the
// caller's write succeeds. With ligacao true the identity of the task and its resources are
// included, for a new tie; with false the existing tie keeps them.
std::vector<std::pair<QString, db::Value>> frmArtigos::CamposTarefa(int linha, const office::PlanTask &t,
                                                                      const QString &rotulo, bool ligacao)
{
    // Without a plan a day counts 480 minutes, that is 8 hours.
    const int minutosDia = m_plano ? m_plano->minutesPerDay() : 480;
    const QDateTime inicio = t.start();
    const QString predecessores = t.predecessorsText();
    const QString sucessores = t.successorsText();
    ui::FlexGridModel &m = MSFG->model();
    std::vector<std::pair<QString, db::Value>> campos = {
        {QStringLiteral("PlanoNome"), planoTexto(rotulo)},
        {QStringLiteral("PlanoDuração"), db::Value(double(t.durationMinutes()) / std::max(1, minutosDia))},
        {QStringLiteral("PlanoPredecessores"), planoTexto(predecessores)},
        {QStringLiteral("PlanoSucessores"), planoTexto(sucessores)},
    };
    // A task with no valid start passes no date field; the other fields are still returned.
    if (inicio.isValid())
        campos.emplace_back(QStringLiteral("PlanoDataInicio"), db::Value(inicio.date()));
    m.setText(linha, ColPlanoNome, rotulo);
    m.setText(linha, ColPlanoDuracao, planoDias(t, minutosDia));
    m.setText(linha, ColPlanoDataInicio, planoData(inicio));
    m.setText(linha, ColPlanoPredecessores, predecessores);
    m.setText(linha, ColPlanoSucessores, sucessores);
    if (ligacao) {
        campos.emplace_back(QStringLiteral("PlanoRecursos"), planoTexto(t.resourceNamesText()));
        campos.emplace_back(QStringLiteral("PlanoID"), db::Value(qint64(t.id())));
        campos.emplace_back(QStringLiteral("PlanoUniqueID"), db::Value(t.uid()));
        // A newly tied article stops being a sub-article: the export adds rows marked 1 to a later
        // article and does not give them a task of their own.
        campos.emplace_back(QStringLiteral("PlanoSub"), db::Value(qint64(0)));
        m.setText(linha, ColPlanoRecursos, t.resourceNamesText());
        m.setText(linha, ColPlanoId, QString::number(t.id()));
        m.setText(linha, ColPlanoUniqueId, QString::number(t.uid()));
        m.setText(linha, ColPlanoSub, QStringLiteral("0"));
    }
    return campos;
}

// Ties the article in row LinhaPlaneamento to the task double-clicked. The list is hidden before
// the checks, so it closes even when nothing can be tied.
void frmArtigos::List1_DblClick()
{
    MSFG->setFocus(Qt::OtherFocusReason);
    List1->hide();
    TabStrip1->hide();
    const int r = List1->Row();
    const LinhaArtigo *l = linhaArtigo(LinhaPlaneamento);
    // m_tarefas supplies the unique ID for the row, so the row must exist there as well as in the
    // list.
    if (!l || r < 0 || r >= List1->Rows() || r >= int(m_tarefas.size()))
        return;
    if (RecusaOrcamentoBloqueado())
        return;
    office::ProjectPlan *plano = PlanoActual();
    if (!plano)
        return;
    // The task is found by its unique ID: the IDs move when the plan changes.
    const office::PlanTask t = plano->taskByUid(m_tarefas[std::size_t(r)].uniqueId);
    if (!t) {
        // The plan may have been read again since the list was filled. A task that is gone is not
        // tied; the list is rebuilt for a new choice.
        CarregaTarefasProject();
        return;
    }
    const QString rotulo = List1->TextMatrix(r, 0) + QStringLiteral(". ") + List1->TextMatrix(r, 1);
    // Must be read first: CamposTarefa overwrites this cell while the arguments of the write are
    // being built.
    const QString antes = MSFG->TextMatrix(LinhaPlaneamento, ColPlanoNome);
    if (!GravaLinhaArtigo(LinhaPlaneamento, CamposTarefa(LinhaPlaneamento, t, rotulo, true), antes)) {
        // CamposTarefa has already changed the grid row, so a failed write calls for a refresh.
        Actualizar();
        return;
    }
    // The old highlight is undone before the colours of the new row are saved. In the other order,
    // choosing the same row twice would save the yellow as its normal colour.
    if (UltimaLinhaTarefa >= 0 && UltimaLinhaTarefa < List1->Rows()) {
        const int fundo = CorFundoUltimaTarefa, texto = CorTextoUltimaTarefa;
        List1->model().changeStyles(UltimaLinhaTarefa, 0, UltimaLinhaTarefa, 1, [fundo, texto](ui::FlexCellStyle &s) {
            s.backColor = fundo;
            s.foreColor = texto;
        });
    }
    const ui::FlexCellStyle *estilo = List1->cellStyle(r, 0);
    // A cell without a style of its own is remembered as -1 for both colours.
    CorFundoUltimaTarefa = estilo ? estilo->backColor : -1;
    CorTextoUltimaTarefa = estilo ? estilo->foreColor : -1;
    UltimaLinhaTarefa = r;
    LinhaListaTarefas = r;
    List1->model().changeStyles(r, 0, r, 1, [](ui::FlexCellStyle &s) { s.backColor = RGB(255, 255, 0); });
}

// Looks in the plan as it is in memory and does not read the file; callers go through PlanoActual
// first. No plan means false.
bool frmArtigos::ExisteTarefaProject(qint64 uniqueId)
{
    return m_plano && m_plano->isOpen() && m_plano->taskByUid(uniqueId).isValid();
}

// Brings the tied articles up to date from the plan and clears the ties whose task is gone. A
// first pass only counts, so the user can still refuse before anything changes; the second fills
// the grid and gathers the database writes.
void frmArtigos::UserControl12_Click()
{
    if (RecusaOrcamentoBloqueado())
        return;
    // A plan that cannot be read clears no tie.
    if (!PlanoActual())
        return;
    int ligados = 0, ausentes = 0;
    for (int r = 1; r < MSFG->Rows(); ++r) {
        const QString uid = MSFG->TextMatrix(r, ColPlanoUniqueId).trimmed();
        if (linhaArtigo(r) && !uid.isEmpty()) {
            ++ligados;
            // With 12 ties and 12 tasks absent the user is asked; with 11 absent those ties are
            // cleared without a question.
            ausentes += ExisteTarefaProject(uid.toLongLong()) ? 0 : 1;
        }
    }
    // A plan that has none of the tied tasks is more likely the wrong plan than a plan emptied.
    if (ligados > 0 && ausentes == ligados
        && MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(textoPlanoRetirarTodas), MsgBoxCentrada::PerguntaSimNao | MsgBoxCentrada::SegundoBotao) != MsgBoxCentrada::Sim)
        return;

    const int maximo = MSFG->Rows() > 1 ? MSFG->Rows() + 2 : 1000;
    std::vector<std::pair<qint64, std::vector<std::pair<QString, db::Value>>>> escritas;
    for (int r = 1; r < MSFG->Rows(); ++r) {
        const LinhaArtigo *l = linhaArtigo(r);
        const QString uid = MSFG->TextMatrix(r, ColPlanoUniqueId).trimmed();
        // An article without a tie loses only the name shown in the grid; nothing is written for
        // it.
        if (uid.isEmpty()) {
            MSFG->setTextMatrix(r, ColPlanoNome, QString());
        } else if (l) {
            // Uses m_plano directly, so the whole pass works on the one plan the ties were counted
            // against.
            const office::PlanTask t = m_plano->taskByUid(uid.toLongLong());
            if (t) {
                // The unique ID is unchanged, but the task's current ID goes into the label. False
                // leaves PlanoID, PlanoSub and the resources as they are.
                escritas.push_back({l->id, CamposTarefa(r, t, QString::number(t.id()) + QStringLiteral(". ") + t.name(), false)});
            } else {
                MSFG->setTextMatrix(r, ColPlanoUniqueId, QString());
                MSFG->setTextMatrix(r, ColPlanoNome, QString());
                // A cleared tie is stored as unique ID 0 and a blank name, while the grid cells
                // become empty.
                escritas.push_back({l->id, {{QStringLiteral("PlanoUniqueID"), db::Value(qint64(0))},
                                            {QStringLiteral("PlanoNome"), planoTexto(QString())}}});
            }
        }
        ProgressoCarga(r, maximo);
        Label2->setText(Linguagens2::Traduz(17741).arg(r).arg(maximo));
    }
    FimPassagemPlano();
    // The writes of all rows go in one call after the pass, and the list is reloaded only if they
    // succeeded.
    if (!escritas.empty() && !GravaLinhasArtigos(escritas))
        return;
    CarregaTarefasProject();
}

// Takes the leaf tasks of an earlier export out of the plan in memory, so that a new export does
// not double them. It does not save: callers must follow with GravaPlano. It also clears a stop
// request left from an earlier pass.
void frmArtigos::PreparaProject()
{
    InterromperOperacao = false;
    office::ProjectPlan *plano = PlanoActual();
    if (!plano)
        return;
    // Only leaf tasks: a summary the planner made over exported tasks is the planner's own.
    QList<qint64> marcadas;
    for (const office::PlanTask &t : plano->tasks())
        if (!t.isSummary() && t.text(office::PlanField::OriginMark) == kPlanoMarcaOrigem)
            marcadas.append(t.uid());
    // Deleting waits until the unique IDs are collected, so the task list is not changed while it
    // is walked. Each task is looked up afresh, and one no longer found is passed over.
    for (qint64 uid : marcadas)
        if (const office::PlanTask t = plano->taskByUid(uid))
            plano->deleteTask(t);
}

// Removes the exported tasks for good: the deletion counts only once the plan is saved, and the
// list is reloaded only then.
void frmArtigos::UserControl14_Click()
{
    if (RecusaOrcamentoBloqueado() || !PlanoActual())
        return;
    PreparaProject();
    if (GravaPlano())
        CarregaTarefasProject();
}

// Hands the plan's file to the program the system has for it. What opens is the file on disk, not
// the plan in memory.
void frmArtigos::UserControl15_Click()
{
    office::ProjectPlan *plano = PlanoActual();
    if (!plano)
        return;
    if (!shell::openDocument(plano->path()))
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(textoPlanoFalhaMostrar), MsgBoxCentrada::Aviso);
}

void frmArtigos::UserControl18_Click()
{
    if (!WindowRegistry::isRegistered(QStringLiteral("frmImagensMD")))
        return;
    // The memorandum works on the plan active for the planning windows: this budget's plan.
    if (office::ProjectPlan *plano = PlanoActual())
        office::PlanSession::instance().activate(plano->path());
    // Reached without a plan too; in that case no plan is activated here beforehand.
    WindowRegistry::open(QStringLiteral("frmImagensMD"));
}

// Opens the task editor, by its registered name, on the task tied to the current row. Rows without
// a tie and a missing editor end silently, before the plan is read.
void frmArtigos::EditarActvProject()
{
    const int r = MSFG->Row();
    if (r < 1 || r >= MSFG->Rows())
        return;
    const QString uid = MSFG->TextMatrix(r, ColPlanoUniqueId).trimmed();
    if (uid.isEmpty())
        return;
    const QString editor = QStringLiteral("frmEditarActvProject");
    if (!WindowRegistry::isRegistered(editor))
        return;
    office::ProjectPlan *plano = PlanoActual();
    bool numero = false;
    const qint64 u = uid.toLongLong(&numero);
    // The conversion result is tested because text that is no number would otherwise be looked up
    // as unique ID 0.
    if (!plano || !numero || !plano->taskByUid(u)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(textoPlanoTarefaAusente), MsgBoxCentrada::Aviso);
        return;
    }
    std::unique_ptr<ChildWindow> janela(WindowRegistry::create(editor));
    if (!janela)
        return;
    // The unique_ptr owns the window, and its properties are read after it closes. Deletion on
    // close would leave that read on a dead object and delete the window twice.
    janela->setAttribute(Qt::WA_DeleteOnClose, false);
    // The window gets the plan as a bare pointer, so m_plano must not be replaced while it is
    // open.
    janela->setProperty("pjApplication", QVariant::fromValue(plano));
    janela->setProperty("ActvUniqueID", u);
    ui::dialogHost().runModal(*janela);
    // Saving is done here and not left to the window; it depends on the PlanoAlterado property
    // found after closing.
    if (janela->property("PlanoAlterado").toBool())
        GravaPlano();
}

// Has the work plan memorandum written to a folder the user picks, starting from the plan's own,
// and then opens each file produced.
void frmArtigos::CriaMemoriaPlanoTrabalhos2()
{
    MSFG->unsetCursor();
    office::ProjectPlan *plano = PlanoActual();
    if (!plano) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(5988), MsgBoxCentrada::Aviso);
        return;
    }
    const QString pastaImagens = MemoriaPlanoTrabalhos2::PastaImagens(CaminhoBaseDados);
    const std::optional<QString> pasta =
        ui::dialogHost().pickFolder(Linguagens2::Traduz(5992), QFileInfo(plano->path()).absolutePath());
    raise();
    if (!pasta || pasta->isEmpty())
        return;
    // The callbacks use this window's bar and label, which they capture through this. The number
    // source passed to Escreve draws 1 or 2, since bounded leaves out its upper end.
    MemoriaPlanoTrabalhos2::Progresso progresso;
    progresso.barra = [this](int valor, int maximo) { ProgressoCarga(valor, maximo); };
    progresso.legenda = [this](const QString &texto) { Label2->setText(texto); };
    // No painter of the plan's views exists yet: their pictures are left out and named.
    const MemoriaPlanoTrabalhos2::Resultado r = MemoriaPlanoTrabalhos2::Escreve(
        plano, pastaImagens, *pasta, [] { return int(QRandomGenerator::global()->bounded(1, 3)); }, {}, progresso);
    // Files that fail to open are gathered and named in one message, so one failure does not keep
    // the others from opening.
    QStringList naoAbertos;
    for (const QString &f : r.ficheiros)
        if (!shell::openDocument(f))
            naoAbertos << Linguagens2::Traduz(5995).arg(QDir::toNativeSeparators(f));
    if (!naoAbertos.isEmpty())
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(5987) + QLatin1Char('\n') + naoAbertos.join(QLatin1Char('\n')), MsgBoxCentrada::Aviso);
}

namespace {

constexpr int textoPlanoTarefasDesconhecidas = 5974;

// Line breaks of a budget text become blanks in a plan field, which holds one line.
QString planoUmaLinha(QString texto)
{
    // Each sign is replaced on its own, so a carriage return with a line feed leaves two blanks.
    texto.replace(QLatin1Char('\n'), QLatin1Char(' '));
    texto.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return texto;
}

// Lets units be compared whatever their spacing: "m 2" and "m2" become equal.
QString planoSemBrancos(QString texto)
{
    texto.remove(QLatin1Char(' '));
    return texto;
}

// Letters that stand for a link type in the ArticleLinks text. Type 1 and unknown values give
// "CI"; type 3, which the export uses for its own links, gives "II".
const char *planoTipoLigacao(int tipo)
{
    switch (tipo) {
    case 0:
        return "CC";
    case 2:
        return "IC";
    case 3:
        return "II";
    default:
        return "CI";
    }
}

// The planning buttons stay off while a long pass runs; only the stop button answers.
class PassagemPlano
{
public:
    explicit PassagemPlano(std::initializer_list<CommandB *> botoes, CommandB *interromper)
        : m_botoes(botoes), m_interromper(interromper)
    {
        for (CommandB *b : m_botoes)
            b->setEnabled(false);
        m_interromper->show();
        m_interromper->raise();
    }
    // Runs however the scope is left, by return or exception, so the buttons cannot stay off. It
    // turns them all on, whatever their state was before.
    ~PassagemPlano()
    {
        for (CommandB *b : m_botoes)
            b->setEnabled(true);
        m_interromper->hide();
    }
    // A copy would turn the buttons on and hide the stop button when it died, while the pass was
    // still running.
    PassagemPlano(const PassagemPlano &) = delete;
    PassagemPlano &operator=(const PassagemPlano &) = delete;

private:
    // Copied out of the initializer list, whose array does not outlive the constructor call. The
    // buttons themselves are not owned.
    std::vector<CommandB *> m_botoes;
    CommandB *m_interromper;
};

} // namespace

// Yes sends only costs to the plan, No inserts a task for each tied article, any other answer does
// nothing. In the second case sub-articles come above their article in the grid: their values are
// gathered row by row and then go into the task of the next tied article.
void frmArtigos::ExportarParaProject_Click()
{
    if (RecusaOrcamentoBloqueado() || !PlanoActual())
        return;
    const int resposta = MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(17759), MsgBoxCentrada::SimNao);
    if (resposta == MsgBoxCentrada::Sim) {
        ExportaCustosProject();
        return;
    }
    if (resposta != MsgBoxCentrada::Nao)
        return;
    PreparaProject();
    if (InterromperOperacao || !m_plano)
        return;
    // This reference holds only while m_plano stays in place; GravaPlano may destroy the plan at
    // the end.
    office::ProjectPlan &plano = *m_plano;
    // Events are handled inside the loop, so a click could start another command on the same
    // m_plano, as UserControl12 does. Hence the buttons are off until the function returns.
    PassagemPlano passagem({ExportarParaProject, UserControl12, UserControl13, UserControl14, UserControl15}, Interromper);
    const int linhas = MSFG->Rows();
    const int maximo = linhas > 1 ? linhas : 1000;
    ProgressoCarga(1, maximo);
    InterromperOperacao = false;
    MSFG->setFocus(Qt::OtherFocusReason);

    // grupo counts the article itself plus its sub-articles, so it starts at 1. deslocamento is
    // the distance from the plan task to the next insertion, and anterior is the task of the last
    // article exported, 0 for none.
    int contador = 1, grupo = 1, desconhecidas = 0, deslocamento = 0;
    double somaQuantidade = 0, valor = 0;
    QString unidadeComum, maoObra, equipamento;
    qint64 anterior = 0;
    office::PlanTask primeira;
    std::vector<qint64> exportados;
    bool interrompido = false;
    // Needed after each article, exported or not; otherwise its sub-articles would be counted into
    // the next one.
    auto recomecaGrupo = [&] {
        valor = 0;
        somaQuantidade = 0;
        grupo = 1;
        unidadeComum.clear();
    };
    // Finds the unit of a group: "m2" and "m 2" stay "m2", a further "un" turns it into "Vg", and
    // it stays so. Blank units have no say.
    auto juntaUnidade = [&](int r) {
        const QString u = planoSemBrancos(MSFG->TextMatrix(r, ColUnidade));
        if (unidadeComum.isEmpty())
            unidadeComum = u;
        else if (!u.isEmpty() && u != unidadeComum)
            unidadeComum = QStringLiteral("Vg");
    };
    for (int r = 1; r < linhas; ++r) {
        // Lets the click on the stop button arrive; the flag is then tested once a row.
        QCoreApplication::processEvents();
        if (InterromperOperacao) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(17742), MsgBoxCentrada::Ok);
            interrompido = true;
            break;
        }
        ++contador;
        const LinhaArtigo *l = linhaArtigo(r);
        const bool sub = MSFG->TextMatrix(r, ColPlanoSub).trimmed() == QLatin1String("1");
        const QString rotulo = MSFG->TextMatrix(r, ColPlanoNome);
        const bool comTotal = l && !MSFG->TextMatrix(r, ColTotal).trimmed().isEmpty();
        const bool comQuantidade = l && !l->quantidade.isNull();
        // An article whose total cell is empty counts as 0, even if it has a quantity and a price.
        const double montante = comTotal ? l->quantidadeValor() * l->precoVenda() : 0;
        if (l && sub) {
            valor += montante;
            ++grupo;
            if (comQuantidade)
                somaQuantidade += l->quantidadeValor();
            juntaUnidade(r);
        } else if (l && !rotulo.isEmpty() && rotulo != QLatin1String(" ")) {
            const office::PlanTask tarefa = plano.taskByUid(MSFG->TextMatrix(r, ColPlanoUniqueId).trimmed().toLongLong());
            if (!tarefa) {
                // A tie to a task the plan no longer has: the article and its sub-articles wait
                // for a refresh of the ties.
                ++desconhecidas;
                recomecaGrupo();
            } else {
                QString nome = planoUmaLinha(MSFG->TextMatrix(r, ColDescricao));
                // Two sub-articles make grupo 3 and the name starts with "(+2) - ". The prefix
                // counts towards the 230 characters below.
                if (grupo > 1)
                    nome = QStringLiteral("(+%1) - ").arg(grupo - 1) + nome;
                if (nome.size() > 230)
                    nome = nome.left(230) + QStringLiteral("...");
                if (tarefa.uid() != anterior)
                    deslocamento = 1;
                // For a plan task with ID 10 the first article goes in before ID 11, the second
                // before 12, which keeps the grid's order beneath the task.
                office::PlanTask novo = plano.insertTaskBefore(tarefa.id() + deslocamento, nome, tarefa.levelForNewTask());
                novo.setManual(false);
                novo.setCalendarUid(tarefa.calendarUid());
                novo.setDurationMinutes(tarefa.durationMinutes());
                novo.anchorStart(tarefa.start());
                novo.setFinish(tarefa.finish());
                // Without this mark PreparaProject could not find the task at the next export, and
                // the list would offer it for a tie.
                novo.setText(office::PlanField::OriginMark, kPlanoMarcaOrigem);
                novo.setNumber(office::PlanField::ChapterLevel, l->capitulo);
                novo.setNumber(office::PlanField::Phase, tarefa.number(office::PlanField::Phase));
                novo.setFlag(office::PlanField::Bold, l->bold);

                // Further articles of the same plan task are linked to its first one. That first
                // article is linked to the plan task, unless it already lies under it in the
                // outline.
                if (tarefa.uid() == anterior && primeira) {
                    novo.addLink(primeira, 3, 0);
                } else {
                    if (!novo.outlineParent() || novo.outlineParent().uid() != tarefa.uid())
                        novo.addLink(tarefa, 3, 0);
                    // Carries the plan task's own links over to the article level: for each
                    // predecessor, the exported article right after it is named in the text,
                    // followed by link type and lag.
                    QString ligacoes = novo.text(office::PlanField::ArticleLinks);
                    // Counted here and not before the loop, because each exported article adds a
                    // task. A predecessor in the last place has no task after it and is skipped.
                    const int numeroTarefas = int(plano.tasks().size());
                    for (const office::LigacaoPlanoCapitulos &ligacao : tarefa.links()) {
                        const office::PlanTask p = plano.taskByUid(ligacao.predecessorUid);
                        if (!p || p.id() >= numeroTarefas)
                            continue;
                        const office::PlanTask t = plano.taskById(p.id() + 1);
                        if (!t || t.text(office::PlanField::OriginMark) != kPlanoMarcaOrigem || t.uid() == novo.uid()
                            || novo.flag(office::PlanField::LinkGuard))
                            continue;
                        // Lags are kept in tenths of a minute (or of a percent).
                        const bool percentagem = ligacao.lagFormat == 19;
                        // A lag of 4800 with 480 minutes a day is 4800 / 10 / 480 = 1 day; as a
                        // percentage, 50 is 5%.
                        const double atraso = percentagem ? ligacao.lag / 10.0 : ligacao.lag / 10.0 / plano.minutesPerDay();
                        ligacoes += QLatin1Char(';') + QString::number(t.id()) + QLatin1String(planoTipoLigacao(ligacao.type))
                                    + ListaArtigosTexto::Simples(atraso) + (percentagem ? QStringLiteral("%") : QStringLiteral("d"));
                    }
                    novo.setText(office::PlanField::ArticleLinks, ligacoes);
                    // Set in this branch alone, so it stays the first article while others of the
                    // same task follow.
                    primeira = novo;
                }

                // The resource texts are built once for each run of articles with the same task
                // and reused. The parent's assignments come first; a kind other than "m" or "e"
                // goes into neither text.
                if (tarefa.uid() != anterior) {
                    maoObra.clear();
                    equipamento.clear();
                    QList<office::PlanAssignment> atribuicoes;
                    if (const office::PlanTask pai = tarefa.outlineParent())
                        atribuicoes = pai.assignments();
                    atribuicoes += tarefa.assignments();
                    for (const office::PlanAssignment &a : atribuicoes) {
                        QString nomeRecurso = a.resourceName;
                        while (nomeRecurso.startsWith(QLatin1Char(' ')))
                            nomeRecurso.remove(0, 1);
                        const QString item = ListaArtigosTexto::Simples(a.units) + QLatin1Char(' ') + nomeRecurso + QLatin1Char(';');
                        if (a.kindMark == QLatin1String("m"))
                            maoObra += item;
                        else if (a.kindMark == QLatin1String("e"))
                            equipamento += item;
                    }
                }
                if (comQuantidade)
                    somaQuantidade += l->quantidadeValor();
                // The sum covers the article and its sub-articles. When it is 0, labour and
                // equipment are left out along with the quantity.
                if (somaQuantidade != 0) {
                    novo.setText(office::PlanField::Labour, maoObra.left(255));
                    novo.setText(office::PlanField::Equipment, equipamento.left(255));
                    novo.setText(office::PlanField::Quantity, ListaArtigosTexto::Simples(somaQuantidade));
                }
                novo.setText(office::PlanField::ChapterLevelText, MSFG->TextMatrix(r, ColCapitulo));
                novo.setText(office::PlanField::ArticleNumber, planoUmaLinha(MSFG->TextMatrix(r, ColArt).remove(QChar(0x00BB))));
                novo.setFlag(office::PlanField::Article, true);
                // An article alone gives its own unit and price. A group gets no unit price, as
                // its parts may differ.
                if (grupo == 1) {
                    novo.setText(office::PlanField::Unit, MSFG->TextMatrix(r, ColUnidade));
                    novo.setText(office::PlanField::UnitPrice, l->comPreco ? ListaArtigosTexto::Simples(l->precoVenda()) : QString());
                } else {
                    // The article's own unit joins last, before the decision. Quantities in
                    // different units cannot be added, so a "Vg" group replaces the sum written
                    // above with 1.
                    juntaUnidade(r);
                    if (unidadeComum == QLatin1String("Vg"))
                        novo.setText(office::PlanField::Quantity, QStringLiteral("1"));
                    novo.setText(office::PlanField::Unit, unidadeComum);
                }
                novo.setNumber(office::PlanField::RowNumber, r);
                // The plan's views weigh an article a thousand times its sub-articles.
                valor += montante * 1000;
                // Sub-articles of 50 and 30 under an article of 200 give 50 + 30 + 200000 =
                // 200080.
                novo.setNumber(office::PlanField::PriceValue, valor);
                exportados.push_back(l->id);
                recomecaGrupo();
                // Set only now, since the tests above compare with the task of the article before.
                anterior = tarefa.uid();
                ++deslocamento;
            }
        }
        ProgressoCarga(contador, maximo);
        Label2->setText(Linguagens2::Traduz(17761).arg(contador).arg(maximo));
    }
    FimPassagemPlano();
    // What was added stays in the plan, also after a stop.
    if (!GravaPlano())
        return;
    if (desconhecidas > 0)
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(textoPlanoTarefasDesconhecidas) + QLatin1Char(' ')
                                           + QString::number(desconhecidas),
                                       MsgBoxCentrada::Aviso);
    // After a stop the list is not reloaded and PlanoIdArt is not written.
    if (interrompido)
        return;
    CarregaTarefasProject();
    std::vector<std::pair<qint64, std::vector<std::pair<QString, db::Value>>>> escritas;
    // PlanoIdArt is set to 0 for the exported articles only, once the plan is saved.
    for (qint64 id : exportados)
        escritas.push_back({id, {{QStringLiteral("PlanoIdArt"), db::Value(qint64(0))}}});
    if (!escritas.empty())
        GravaLinhasArtigos(escritas);
}

// Sums the totals of the tied articles into cost fields of their tasks and saves the plan. Several
// articles may share a task, so each adds to what is already there.
void frmArtigos::ExportaCustosProject()
{
    office::ProjectPlan *plano = PlanoActual();
    if (!plano)
        return;
    plano->defineField(office::PlanField::LabourCost, QStringLiteral("Custo de Mão de Obra do Orçamento"));
    plano->defineField(office::PlanField::TaskCost, QStringLiteral("Custo de Mão de Obra do Plano"), QStringLiteral("[Cost]"));
    plano->defineField(office::PlanField::TaskValue, QStringLiteral("Valor total da Tarefa"));
    for (office::PlanTask t : plano->tasks()) {
        // Both sums start from zero in every task, so a repeated export does not add to the
        // previous one and tasks without articles show 0.
        t.setCost(office::PlanField::LabourCost, 0);
        t.setCost(office::PlanField::TaskValue, 0);
    }
    int desconhecidas = 0;
    for (int r = 1; r < MSFG->Rows(); ++r) {
        const LinhaArtigo *l = linhaArtigo(r);
        const QString uid = MSFG->TextMatrix(r, ColPlanoUniqueId).trimmed();
        if (!l || uid.isEmpty())
            continue;
        office::PlanTask t = plano->taskByUid(uid.toLongLong());
        if (!t) {
            // Counted before the total is looked at, so a tie to an absent task is reported even
            // for an article without a total.
            ++desconhecidas;
            continue;
        }
        if (MSFG->TextMatrix(r, ColTotal).trimmed().isEmpty())
            continue;
        // The line total already holds the margin.
        t.setCost(office::PlanField::TaskValue, t.cost(office::PlanField::TaskValue) + l->total());
        // Labour is taken as 70% of the total: articles of 1000 and 500 on one task give a
        // TaskValue of 1500 and a LabourCost of 1050.
        t.setCost(office::PlanField::LabourCost, t.cost(office::PlanField::LabourCost) + l->total() * 0.7);
    }
    // The count of unknown tasks is shown only after a successful save; a failure has had its own
    // message from GravaPlano.
    if (GravaPlano() && desconhecidas > 0)
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(textoPlanoTarefasDesconhecidas) + QLatin1Char(' ')
                                           + QString::number(desconhecidas),
                                       MsgBoxCentrada::Aviso);
}
