#include "platform/office/ProjectPlan.h"

#include "platform/office/OfficeFile.h"

#include <QFile>
#include <QHash>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace office {

namespace {

// What a plan's bytes and the tree built over them may take together while it opens: with the
// program around them, a plan the reader accepts keeps the process under 300 MB, whatever its
// records are made of. The file's size alone does not tell: a file of short elements takes some
// two and a half times its size in nodes, one of long notes hardly more than itself.
constexpr qint64 MemoriaMaximaPlano = 240LL * 1024 * 1024;
// What a node and an attribute of the tree take (the parser's own, in its pages).
constexpr qint64 MemoriaPorNo = 65;
constexpr qint64 MemoriaPorAtributo = 41;

// The parser's allocations on this thread while a plan is read, counted against what is left of
// the plan's memory: past it the parser is refused memory and the plan is too large. Everywhere
// else, and on every other thread, they are the C library's as they always were.
thread_local qint64 planoMemoriaRestante = -1; // -1: nothing is counted
thread_local bool planoMemoriaExcedida = false;

void *planoReserva(size_t tamanho)
{
    if (planoMemoriaRestante >= 0) {
        if (qint64(tamanho) > planoMemoriaRestante) {
            planoMemoriaExcedida = true;
            return nullptr;
        }
        planoMemoriaRestante -= qint64(tamanho);
    }
    return std::malloc(tamanho);
}

void planoLiberta(void *p)
{
    std::free(p);
}

// Installed with the program's statics, before any thread parses anything; what was allocated
// before is freed the same way.
[[maybe_unused]] const bool planoReservaInstalada = [] {
    pugi::set_memory_management_functions(planoReserva, planoLiberta);
    return true;
}();

// Counts the parser's allocations on this thread while it lives.
class MemoriaDoPlano
{
public:
    explicit MemoriaDoPlano(qint64 limite) : m_limite(std::max<qint64>(limite, 0))
    {
        planoMemoriaRestante = m_limite;
        planoMemoriaExcedida = false;
    }
    ~MemoriaDoPlano() { planoMemoriaRestante = -1; }
    MemoriaDoPlano(const MemoriaDoPlano &) = delete;
    MemoriaDoPlano &operator=(const MemoriaDoPlano &) = delete;
    bool excedida() const { return planoMemoriaExcedida; }
    // What the parser was given so far, freed or not.
    qint64 reservada() const { return m_limite - planoMemoriaRestante; }

private:
    qint64 m_limite;
};

// What the tree takes again when the bytes written are read: a node for each element and for each
// text but an element's first, which is kept in the element, and its attributes.
qint64 planoMemoriaAoLer(pugi::xml_document &doc, qint64 bytes)
{
    qint64 nos = 0, atributos = 0;
    struct Contador : pugi::xml_tree_walker
    {
        qint64 *nos, *atributos;
        bool for_each(pugi::xml_node &no) override
        {
            const bool embutido = no.type() == pugi::node_pcdata && no.parent().type() == pugi::node_element
                                  && no.parent().first_child() == no;
            if (!embutido)
                ++*nos;
            for (pugi::xml_attribute a = no.first_attribute(); a; a = a.next_attribute())
                ++*atributos;
            return true;
        }
    } contador;
    contador.nos = &nos;
    contador.atributos = &atributos;
    doc.traverse(contador);
    return bytes + nos * MemoriaPorNo + atributos * MemoriaPorAtributo;
}

// In the parser's own layout on a 64-bit machine a node takes 64 bytes of its pages and an
// attribute 40, and every page it fills while a plan is read is asked of planoReserva: so the
// estimate of a tree read is at most its bytes and 41/40 of what the parser was given, and a few
// nodes more, kept in the document's own first page.
#ifdef PUGIXML_COMPACT
constexpr bool PlanoTectoPelasPaginas = false;
#else
constexpr bool PlanoTectoPelasPaginas = sizeof(void *) == 8;
#endif

// The estimate of the tree just read, or, where it cannot pass MemoriaMaximaPlano, a bound of it
// that cannot either: a save is refused only for a tree past both that and the read one's
// estimate, and below MemoriaMaximaPlano the two say the same, so that the opening of an ordinary
// plan spares a walk over its whole tree.
qint64 planoMemoriaLida(pugi::xml_document &doc, qint64 bytes, qint64 reservada)
{
    if (PlanoTectoPelasPaginas) {
        const qint64 tecto = bytes + reservada + reservada / 40 + 4096;
        if (tecto <= MemoriaMaximaPlano)
            return tecto;
    }
    return planoMemoriaAoLer(doc, bytes);
}

// The longest duration and lag a plan may state, in minutes: some nineteen centuries of
// round-the-clock work, far past any works plan, and small enough that the schedule's sums of
// them stay within 64-bit numbers.
constexpr qint64 DuracaoMaxima = 1'000'000'000;
constexpr int CorteTextos = 250;
// A resource's Text1, where its kind mark ("m", "e") is kept.
constexpr qint64 RecursoTexto1 = 205520904;

struct Papel
{
    PlanField field;
    PlanFieldRole role;
};

constexpr Papel Papeis[] = {
    {PlanField::OriginMark, {"Text1", 188743731}},
    {PlanField::Quantity, {"Text2", 188743734}},
    {PlanField::Unit, {"Text3", 188743737}},
    {PlanField::UnitPrice, {"Text4", 188743740}},
    {PlanField::ArticleNumber, {"Text5", 188743743}},
    {PlanField::ChapterLevelText, {"Text6", 188743746}},
    {PlanField::Labour, {"Text7", 188743747}},
    {PlanField::Equipment, {"Text8", 188743748}},
    {PlanField::ArticleLinks, {"Text9", 188743749}},
    {PlanField::Team, {"Text10", 188743750}},
    {PlanField::KindMark, {"Text11", 188743997}},
    {PlanField::MemoFolder, {"Text12", 188743998}},
    {PlanField::ChapterLevel, {"Number1", 188743767}},
    {PlanField::RowNumber, {"Number2", 188743768}},
    {PlanField::Phase, {"Number3", 188743769}},
    {PlanField::PriceValue, {"Number4", 188743770}},
    {PlanField::Bold, {"Flag1", 188743752}},
    {PlanField::Article, {"Flag2", 188743753}},
    {PlanField::LinkGuard, {"Flag3", 188743754}},
    {PlanField::LabourCost, {"Cost5", 188743939}},
    {PlanField::TaskCost, {"Cost6", 188743940}},
    {PlanField::TaskValue, {"Cost7", 188743941}},
    {PlanField::PlanCode, {"Text13", 188743999}},
    {PlanField::Observations, {"Text14", 188744000}},
    {PlanField::Preparation, {"Text15", 188744001}},
    {PlanField::PreparationDone, {"Flag4", 188743755}},
    {PlanField::StandardRate, {"Text16", 188744002}},
};

struct PapelRecurso
{
    ResourceField field;
    PlanFieldRole role;
};

constexpr PapelRecurso PapeisRecurso[] = {
    {ResourceField::KindMark, {"Text1", 205520904}},
    {ResourceField::Observation, {"Text2", 205520905}},
    {ResourceField::Pam, {"Number1", 205521008}},
    {ResourceField::ListingValue, {"Number2", 205521009}},
    {ResourceField::Consulted, {"Flag1", 205521023}},
    {ResourceField::Awarded, {"Flag2", 205521024}},
    {ResourceField::Critical, {"Flag3", 205521025}},
    {ResourceField::Process, {"Flag4", 205521026}},
    {ResourceField::AwardDeadline, {"Date1", 205521069}},
    {ResourceField::ConsultationDeadline, {"Date2", 205521070}},
    {ResourceField::ConsultationDoneOn, {"Date3", 205521071}},
    {ResourceField::AwardDoneOn, {"Date4", 205521072}},
    {ResourceField::CriticalDate, {"Date5", 205521073}},
    {ResourceField::ConsultationLead, {"Duration1", 205521013}},
    {ResourceField::AwardLead, {"Duration2", 205521014}},
};

// The order the elements of a task, a resource, an assignment and the project itself stand in. A
// new element goes right after the last one present that comes before it, so that a plan written
// here reads in the planning program; elements not in these lists (a later version's) keep their
// places.
//
// A task's elements as the 2010 and later versions write their own files: manual scheduling right
// after the name, the start and finish texts after the links. Their published sequence puts these
// elsewhere (OrdemTarefaPublicada), and files written by other programs follow that one.
constexpr const char *OrdemTarefa[] = {
    "UID", "GUID", "ID", "Name", "Active", "Manual", "Type", "IsNull", "CreateDate", "Contact", "WBS", "WBSLevel",
    "OutlineNumber", "OutlineLevel", "Priority", "Start", "Finish", "Duration", "ManualStart", "ManualFinish",
    "ManualDuration", "DurationFormat", "FreeformDurationFormat", "Work", "Stop", "Resume", "ResumeValid",
    "EffortDriven", "Recurring", "OverAllocated", "Estimated", "Milestone", "Summary", "DisplayAsSummary", "Critical",
    "IsSubproject", "IsSubprojectReadOnly", "SubprojectName", "ExternalTask", "ExternalTaskProject", "EarlyStart",
    "EarlyFinish", "LateStart", "LateFinish", "StartVariance", "FinishVariance", "WorkVariance", "FreeSlack",
    "TotalSlack", "StartSlack", "FinishSlack", "FixedCost", "FixedCostAccrual", "PercentComplete",
    "PercentWorkComplete", "Cost", "OvertimeCost", "OvertimeWork", "ActualStart", "ActualFinish", "ActualDuration",
    "ActualCost", "ActualOvertimeCost", "ActualWork", "ActualOvertimeWork", "RegularWork", "RemainingDuration",
    "RemainingCost", "RemainingWork", "RemainingOvertimeCost", "RemainingOvertimeWork", "ACWP", "CV",
    "ConstraintType", "CalendarUID", "ConstraintDate", "Deadline", "LevelAssignments", "LevelingCanSplit",
    "LevelingDelay", "LevelingDelayFormat", "PreLeveledStart", "PreLeveledFinish", "Hyperlink", "HyperlinkAddress",
    "HyperlinkSubAddress", "IgnoreResourceCalendar", "Notes", "HideBar", "Rollup", "BCWS", "BCWP",
    "PhysicalPercentComplete", "EarnedValueMethod", "PredecessorLink", "StartText", "FinishText", "DurationText",
    "IsPublished", "StatusManager", "CommitmentStart", "CommitmentFinish", "CommitmentType", "ActualWorkProtected",
    "ActualOvertimeWorkProtected", "ExtendedAttribute", "Baseline", "OutlineCode", "TimephasedData",
};

// A task's sequence as the 2010 and later versions' schema publishes it: the 2007 sequence with a
// GUID after the UID, and the later additions after the commitment fields.
constexpr const char *OrdemTarefaPublicada[] = {
    "UID", "GUID", "ID", "Name", "Type", "IsNull", "CreateDate", "Contact", "WBS", "WBSLevel", "OutlineNumber",
    "OutlineLevel", "Priority", "Start", "Finish", "Duration", "DurationFormat", "Work", "Stop", "Resume",
    "ResumeValid", "EffortDriven", "Recurring", "OverAllocated", "Estimated", "Milestone", "Summary", "Critical",
    "IsSubproject", "IsSubprojectReadOnly", "SubprojectName", "ExternalTask", "ExternalTaskProject", "EarlyStart",
    "EarlyFinish", "LateStart", "LateFinish", "StartVariance", "FinishVariance", "WorkVariance", "FreeSlack",
    "TotalSlack", "FixedCost", "FixedCostAccrual", "PercentComplete", "PercentWorkComplete", "Cost", "OvertimeCost",
    "OvertimeWork", "ActualStart", "ActualFinish", "ActualDuration", "ActualCost", "ActualOvertimeCost",
    "ActualWork", "ActualOvertimeWork", "RegularWork", "RemainingDuration", "RemainingCost", "RemainingWork",
    "RemainingOvertimeCost", "RemainingOvertimeWork", "ACWP", "CV", "ConstraintType", "CalendarUID",
    "ConstraintDate", "Deadline", "LevelAssignments", "LevelingCanSplit", "LevelingDelay", "LevelingDelayFormat",
    "PreLeveledStart", "PreLeveledFinish", "Hyperlink", "HyperlinkAddress", "HyperlinkSubAddress",
    "IgnoreResourceCalendar", "Notes", "HideBar", "Rollup", "BCWS", "BCWP", "PhysicalPercentComplete",
    "EarnedValueMethod", "PredecessorLink", "ActualWorkProtected", "ActualOvertimeWorkProtected",
    "ExtendedAttribute", "Baseline", "OutlineCode", "IsPublished", "StatusManager", "CommitmentStart",
    "CommitmentFinish", "CommitmentType", "Active", "Manual", "ManualStart", "ManualFinish", "ManualDuration",
    "FreeformDurationFormat", "DisplayAsSummary", "StartSlack", "FinishSlack", "StartText", "FinishText",
    "DurationText", "TimephasedData",
};

// A task's sequence as the 2003 and 2007 versions' schema gives it, which the 2010 and later
// versions' files do not follow: their additions (manual scheduling, start and finish texts) are
// not in it, and a 2007 file keeps its publishing and deliverable fields after the custom values.
constexpr const char *OrdemTarefa2007[] = {
    "UID", "ID", "Name", "Type", "IsNull", "CreateDate", "Contact", "WBS", "WBSLevel", "OutlineNumber", "OutlineLevel",
    "Priority", "Start", "Finish", "Duration", "DurationFormat", "Work", "Stop", "Resume", "ResumeValid",
    "EffortDriven", "Recurring", "OverAllocated", "Estimated", "Milestone", "Summary", "Critical", "IsSubproject",
    "IsSubprojectReadOnly", "SubprojectName", "ExternalTask", "ExternalTaskProject", "EarlyStart", "EarlyFinish",
    "LateStart", "LateFinish", "StartVariance", "FinishVariance", "WorkVariance", "FreeSlack", "TotalSlack",
    "FixedCost", "FixedCostAccrual", "PercentComplete", "PercentWorkComplete", "Cost", "OvertimeCost",
    "OvertimeWork", "ActualStart", "ActualFinish", "ActualDuration", "ActualCost", "ActualOvertimeCost",
    "ActualWork", "ActualOvertimeWork", "RegularWork", "RemainingDuration", "RemainingCost", "RemainingWork",
    "RemainingOvertimeCost", "RemainingOvertimeWork", "ACWP", "CV", "ConstraintType", "CalendarUID",
    "ConstraintDate", "Deadline", "LevelAssignments", "LevelingCanSplit", "LevelingDelay", "LevelingDelayFormat",
    "PreLeveledStart", "PreLeveledFinish", "Hyperlink", "HyperlinkAddress", "HyperlinkSubAddress",
    "IgnoreResourceCalendar", "Notes", "HideBar", "Rollup", "BCWS", "BCWP", "PhysicalPercentComplete",
    "EarnedValueMethod", "PredecessorLink", "ActualWorkProtected", "ActualOvertimeWorkProtected",
    "ExtendedAttribute", "Baseline", "OutlineCode", "IsPublished", "StatusManager", "CommitmentStart",
    "CommitmentFinish", "CommitmentType", "TimephasedData",
};

// The project elements the 2003 version's files lack: added later, they are not written there.
constexpr const char *ProjectoDesde2007[] = {"SaveVersion", "CurrencyCode"};

// A resource's elements as the 2010 and later versions write their own files, and as the earlier
// versions' files hold them: the custom values after the budget mark. The published sequence puts
// them after the creation date (OrdemRecursoPublicada), and files written by other programs follow
// that one.
constexpr const char *OrdemRecurso[] = {
    "UID", "GUID", "ID", "Name", "Type", "IsNull", "Initials", "Phonetics", "NTAccount", "MaterialLabel", "Code",
    "Group", "WorkGroup", "EmailAddress", "Hyperlink", "HyperlinkAddress", "HyperlinkSubAddress", "MaxUnits",
    "PeakUnits", "OverAllocated", "AvailableFrom", "AvailableTo", "Start", "Finish", "CanLevel", "AccrueAt", "Work",
    "RegularWork", "OvertimeWork", "ActualWork", "RemainingWork", "ActualOvertimeWork", "RemainingOvertimeWork",
    "PercentWorkComplete", "StandardRate", "StandardRateFormat", "Cost", "OvertimeRate", "OvertimeRateFormat",
    "OvertimeCost", "CostPerUse", "ActualCost", "ActualOvertimeCost", "RemainingCost", "RemainingOvertimeCost",
    "WorkVariance", "CostVariance", "SV", "CV", "ACWP", "CalendarUID", "Notes", "BCWS", "BCWP", "IsGeneric",
    "IsInactive", "IsEnterprise", "BookingType", "ActualWorkProtected", "ActualOvertimeWorkProtected",
    "ActiveDirectoryGUID", "CreationDate", "CostCenter", "IsCostResource", "AssnOwner", "AssnOwnerGuid", "IsBudget",
    "ExtendedAttribute", "Baseline", "OutlineCode", "AvailabilityPeriods", "Rates", "TimephasedData",
};

constexpr const char *OrdemRecursoPublicada[] = {
    "UID", "GUID", "ID", "Name", "Type", "IsNull", "Initials", "Phonetics", "NTAccount", "MaterialLabel", "Code",
    "Group", "WorkGroup", "EmailAddress", "Hyperlink", "HyperlinkAddress", "HyperlinkSubAddress", "MaxUnits",
    "PeakUnits", "OverAllocated", "AvailableFrom", "AvailableTo", "Start", "Finish", "CanLevel", "AccrueAt", "Work",
    "RegularWork", "OvertimeWork", "ActualWork", "RemainingWork", "ActualOvertimeWork", "RemainingOvertimeWork",
    "PercentWorkComplete", "StandardRate", "StandardRateFormat", "Cost", "OvertimeRate", "OvertimeRateFormat",
    "OvertimeCost", "CostPerUse", "ActualCost", "ActualOvertimeCost", "RemainingCost", "RemainingOvertimeCost",
    "WorkVariance", "CostVariance", "SV", "CV", "ACWP", "CalendarUID", "Notes", "BCWS", "BCWP", "IsGeneric",
    "IsInactive", "IsEnterprise", "BookingType", "ActualWorkProtected", "ActualOvertimeWorkProtected",
    "ActiveDirectoryGUID", "CreationDate", "ExtendedAttribute", "Baseline", "OutlineCode", "CostCenter",
    "IsCostResource", "AssnOwner", "AssnOwnerGuid", "IsBudget", "AvailabilityPeriods", "Rates", "TimephasedData",
};

constexpr const char *OrdemAtribuicao[] = {
    "UID", "GUID", "TaskUID", "ResourceUID", "PercentWorkComplete", "ActualCost", "ActualFinish",
    "ActualOvertimeCost", "ActualOvertimeWork", "ActualStart", "ActualWork", "ACWP", "Confirmed", "Cost",
    "CostRateTable", "RateScale", "CostVariance", "CV", "Delay", "Finish", "FinishVariance", "Hyperlink",
    "HyperlinkAddress", "HyperlinkSubAddress", "WorkVariance", "HasFixedRateUnits", "FixedMaterial", "LevelingDelay",
    "LevelingDelayFormat", "LinkedFields", "Milestone", "Notes", "Overallocated", "OvertimeCost", "OvertimeWork",
    "PeakUnits", "RegularWork", "RemainingCost", "RemainingOvertimeCost", "RemainingOvertimeWork", "RemainingWork",
    "ResponsePending", "Start", "Stop", "Resume", "StartVariance", "Summary", "SV", "Units", "UpdateNeeded", "VAC",
    "Work", "WorkContour", "BCWS", "BCWP", "BookingType", "ActualWorkProtected", "ActualOvertimeWorkProtected",
    "CreationDate", "AssnOwner", "AssnOwnerGuid", "BudgetCost", "BudgetWork", "ExtendedAttribute", "Baseline",
    "TimephasedData",
};

constexpr const char *OrdemProjecto[] = {
    "SaveVersion", "BuildNumber", "UID", "Name", "GUID", "Title", "Subject", "Category", "Company", "Manager",
    "Author", "CreationDate", "Revision", "LastSaved", "ScheduleFromStart", "StartDate", "FinishDate", "FYStartDate",
    "CriticalSlackLimit", "CurrencyDigits", "CurrencySymbol", "CurrencyCode", "CurrencySymbolPosition", "CalendarUID",
    "DefaultStartTime", "DefaultFinishTime", "MinutesPerDay", "MinutesPerWeek", "DaysPerMonth", "DefaultTaskType",
    "DefaultFixedCostAccrual", "DefaultStandardRate", "DefaultOvertimeRate", "DurationFormat", "WorkFormat",
    "EditableActualCosts", "HonorConstraints", "EarnedValueMethod", "InsertedProjectsLikeSummary",
    "MultipleCriticalPaths", "NewTasksEffortDriven", "NewTasksEstimated", "SplitsInProgressTasks", "SpreadActualCost",
    "SpreadPercentComplete", "TaskUpdatesResource", "FiscalYearStart", "WeekStartDay", "MoveCompletedEndsBack",
    "MoveRemainingStartsBack", "MoveRemainingStartsForward", "MoveCompletedEndsForward", "BaselineForEarnedValue",
    "AutoAddNewResourcesAndTasks", "StatusDate", "CurrentDate", "MicrosoftProjectServerURL", "Autolink",
    "NewTaskStartDate", "NewTasksAreManual", "DefaultTaskEVMethod", "ProjectExternallyEdited",
    "ExtendedCreationDate", "ActualsInSync", "RemoveFileProperties", "AdminProject",
    "UpdateManuallyScheduledTasksWhenEditingLinks", "KeepTaskOnNearestWorkingTimeWhenMadeAutoScheduled",
    "OutlineCodes", "WBSMasks", "ExtendedAttributes", "Calendars", "Tasks", "Resources", "Assignments",
};

// The versions whose files a plan can be: told by the project's SaveVersion, which the 2003
// version did not write.
enum class VersaoPlano { Ate2003, V2007, Desde2010 };

VersaoPlano planoVersao(pugi::xml_node qualquer)
{
    pugi::xml_node projecto = qualquer.root().first_child();
    while (projecto && projecto.type() != pugi::node_element)
        projecto = projecto.next_sibling();
    const pugi::xml_node v = projecto.child("SaveVersion");
    if (!v)
        return VersaoPlano::Ate2003;
    return v.text().as_llong() < 14 ? VersaoPlano::V2007 : VersaoPlano::Desde2010;
}

// The sequences an owner's elements may follow.
struct Sequencia
{
    const char *const *inicio = nullptr;
    const char *const *fim = nullptr;
    int procura(const char *nome) const
    {
        const auto *it = std::find_if(inicio, fim, [nome](const char *n) { return qstrcmp(n, nome) == 0; });
        return it == fim ? -1 : int(it - inicio);
    }
    explicit operator bool() const { return inicio != fim; }
};

template<std::size_t N> Sequencia planoSequencia(const char *const (&ordem)[N])
{
    return {std::begin(ordem), std::end(ordem)};
}

// The sequence of the owner's elements for the file's version; for a 2010 or later file's task,
// and resource the versions' own writing order when propria (the file's records follow it), else
// the published one. Empty when there is none.
Sequencia planoOrdem(const char *dono, VersaoPlano versao, bool propria)
{
    if (qstrcmp(dono, "Task") == 0) {
        if (versao != VersaoPlano::Desde2010)
            return planoSequencia(OrdemTarefa2007);
        return propria ? planoSequencia(OrdemTarefa) : planoSequencia(OrdemTarefaPublicada);
    }
    if (qstrcmp(dono, "Resource") == 0)
        return versao == VersaoPlano::Desde2010 && !propria ? planoSequencia(OrdemRecursoPublicada) : planoSequencia(OrdemRecurso);
    if (qstrcmp(dono, "Assignment") == 0)
        return planoSequencia(OrdemAtribuicao);
    if (qstrcmp(dono, "Project") == 0)
        return planoSequencia(OrdemProjecto);
    return {};
}

// Whether the file's version has the element at all: one it lacks is never added.
bool versaoTem(const char *dono, const char *nome, VersaoPlano versao)
{
    if (qstrcmp(dono, "Task") == 0 && versao != VersaoPlano::Desde2010)
        return planoSequencia(OrdemTarefa2007).procura(nome) >= 0 || planoSequencia(OrdemTarefa).procura(nome) < 0;
    if (qstrcmp(dono, "Project") == 0 && versao == VersaoPlano::Ate2003)
        return planoSequencia(ProjectoDesde2007).procura(nome) < 0;
    return true;
}

QByteArray planoNome(pugi::xml_node no)
{
    return QByteArray::fromRawData(no.name(), qsizetype(qstrlen(no.name())));
}

// What a list's records show of the order of their elements: each distinct arrangement of names
// once (a list of many records holds few), so that where an element goes is learned from every
// record that holds it with its neighbours, not from the first one alone. Learned on the first
// write into the list and forgotten when a plan is read.
struct OrdemNoFicheiro
{
    QHash<QByteArray, int> numeros;
    QList<QList<int>> formas;
    // For a 2010 or later file's tasks and resources: whether the records follow the versions' own
    // writing order rather than the published sequence.
    bool propria = false;
    // Per element learned: the names its records put before it (1), after it (2), or both (3:
    // the file says nothing sure).
    QHash<int, QHash<int, int>> lados;

    int numero(const QByteArray &nome) const { return numeros.value(nome, -1); }
};

// How many neighbours of the records' arrangements stand against the sequence.
int planoInversoes(const OrdemNoFicheiro &o, const QList<QByteArray> &nomes, const Sequencia &seq)
{
    QList<int> posicoes(nomes.size());
    for (qsizetype i = 0; i < nomes.size(); ++i)
        posicoes[i] = seq.procura(nomes[i].constData());
    int inversoes = 0;
    for (const QList<int> &forma : o.formas) {
        int anterior = -1;
        for (int n : forma) {
            const int p = posicoes[n];
            if (p < 0)
                continue;
            if (p < anterior)
                ++inversoes;
            anterior = p;
        }
    }
    return inversoes;
}

QHash<QPair<const void *, QByteArray>, OrdemNoFicheiro> &planoOrdensAprendidas()
{
    static QHash<QPair<const void *, QByteArray>, OrdemNoFicheiro> aprendidas;
    return aprendidas;
}

OrdemNoFicheiro &ordemNoFicheiro(pugi::xml_node dono, VersaoPlano versao)
{
    const pugi::xml_node lista = dono.parent();
    const QPair<const void *, QByteArray> chave{lista.internal_object(), QByteArray(dono.name())};
    auto &aprendidas = planoOrdensAprendidas();
    if (const auto it = aprendidas.find(chave); it != aprendidas.end())
        return *it;
    OrdemNoFicheiro o;
    QList<QByteArray> nomes;
    QSet<QList<int>> vistas;
    for (pugi::xml_node registo = lista.child(dono.name()); registo; registo = registo.next_sibling(dono.name())) {
        QList<int> forma;
        for (pugi::xml_node c = registo.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element)
                continue;
            const QByteArray nome = planoNome(c);
            auto n = o.numeros.constFind(nome);
            if (n == o.numeros.cend()) {
                nomes.append(QByteArray(c.name()));
                n = o.numeros.insert(nomes.last(), int(nomes.size()) - 1);
            }
            // A repeated element (links, custom values) counts once where it stands.
            if (forma.isEmpty() || forma.last() != *n)
                forma.append(*n);
        }
        if (!vistas.contains(forma)) {
            vistas.insert(forma);
            o.formas.append(forma);
        }
    }
    if (qstrcmp(dono.name(), "Task") == 0 && versao == VersaoPlano::Desde2010)
        o.propria = planoInversoes(o, nomes, planoSequencia(OrdemTarefa)) < planoInversoes(o, nomes, planoSequencia(OrdemTarefaPublicada));
    if (qstrcmp(dono.name(), "Resource") == 0 && versao == VersaoPlano::Desde2010)
        o.propria = planoInversoes(o, nomes, planoSequencia(OrdemRecurso)) < planoInversoes(o, nomes, planoSequencia(OrdemRecursoPublicada));
    return *aprendidas.insert(chave, o);
}

// The names the records put before the element (1) and after it (2), 3 for those they put on both
// sides; nothing when no record holds it.
const QHash<int, int> &planoLados(OrdemNoFicheiro &o, int elemento)
{
    if (const auto it = o.lados.constFind(elemento); it != o.lados.cend())
        return *it;
    QHash<int, int> lados;
    for (const QList<int> &forma : std::as_const(o.formas)) {
        const qsizetype primeiro = forma.indexOf(elemento);
        if (primeiro < 0)
            continue;
        const qsizetype ultimo = forma.lastIndexOf(elemento);
        for (qsizetype i = 0; i < forma.size(); ++i)
            if (i < primeiro || i > ultimo)
                lados[forma[i]] |= i < primeiro ? 1 : 2;
            else if (i != primeiro && i != ultimo)
                lados[forma[i]] |= 3;
    }
    return *o.lados.insert(elemento, lados);
}

// A new child named nome of dono, in its place: after the last element of its kind; else after the
// last element it holds that comes before it, or before the first that comes after it. What comes
// before is what the file's records holding both put before it, else what the version's sequence
// the records follow does. Nothing (a null node) when the file's version has no such element.
pugi::xml_node insereEmOrdem(pugi::xml_node dono, const char *nome)
{
    const VersaoPlano versao = planoVersao(dono);
    if (!versaoTem(dono.name(), nome, versao))
        return {};
    pugi::xml_node mesmo;
    for (pugi::xml_node c = dono.child(nome); c; c = c.next_sibling(nome))
        mesmo = c;
    if (mesmo)
        return dono.insert_child_after(nome, mesmo);
    // The project's own elements and the lists' have no other records to learn from.
    const pugi::xml_node lista = dono.parent();
    OrdemNoFicheiro *ficheiro = lista.type() == pugi::node_element && qstrcmp(lista.name(), "Project") != 0
                                    ? &ordemNoFicheiro(dono, versao)
                                    : nullptr;
    const Sequencia seq = planoOrdem(dono.name(), versao, ficheiro && ficheiro->propria);
    const int posicao = seq.procura(nome);
    const int elemento = ficheiro ? ficheiro->numero(QByteArray::fromRawData(nome, qsizetype(qstrlen(nome)))) : -1;
    static const QHash<int, int> nenhum;
    const QHash<int, int> &lados = elemento >= 0 ? planoLados(*ficheiro, elemento) : nenhum;
    pugi::xml_node depois, antes;
    for (pugi::xml_node c = dono.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        int lado = 0;
        if (!lados.isEmpty())
            lado = lados.value(ficheiro->numero(planoNome(c)), 0);
        if (lado == 0 || lado == 3) {
            const int p = posicao < 0 ? -1 : seq.procura(c.name());
            lado = p < 0 ? 0 : p <= posicao ? 1 : 2;
        }
        if (lado == 1)
            depois = c;
        else if (lado == 2 && !antes)
            antes = c;
    }
    if (depois)
        return dono.insert_child_after(nome, depois);
    if (antes)
        return dono.insert_child_before(nome, antes);
    return dono.append_child(nome);
}

// The element of the owner's child named, added in its place when missing.
pugi::xml_node filhoEmOrdem(pugi::xml_node dono, const char *nome)
{
    if (pugi::xml_node existente = dono.child(nome))
        return existente;
    return insereEmOrdem(dono, nome);
}

// A new repeated element (a link, a custom value) after the last one of its kind, else in order.
pugi::xml_node novoFilhoEmOrdem(pugi::xml_node dono, const char *nome)
{
    return insereEmOrdem(dono, nome);
}

QString texto(pugi::xml_node no, const char *filho)
{
    return QString::fromUtf8(no.child(filho).text().as_string());
}

void escreve(pugi::xml_node tarefa, const char *filho, const QString &valor)
{
    filhoEmOrdem(tarefa, filho).text().set(valor.toUtf8().constData());
}

void escreve(pugi::xml_node tarefa, const char *filho, qint64 valor)
{
    filhoEmOrdem(tarefa, filho).text().set(static_cast<long long>(valor));
}

qint64 numero(pugi::xml_node no, const char *filho, qint64 omissao = 0)
{
    const pugi::xml_node c = no.child(filho);
    return c ? qint64(c.text().as_llong(omissao)) : omissao;
}

pugi::xml_node valorDoCampo(pugi::xml_node tarefa, qint64 fieldId)
{
    for (pugi::xml_node ea = tarefa.child("ExtendedAttribute"); ea; ea = ea.next_sibling("ExtendedAttribute")) {
        if (qint64(ea.child("FieldID").text().as_llong()) == fieldId)
            return ea;
    }
    return {};
}

QString numeroCurto(double valor)
{
    return QLocale::c().toString(valor, 'g', QLocale::FloatingPointShortest);
}

QDateTime data(const QString &iso)
{
    return QDateTime::fromString(iso, Qt::ISODate);
}

QString textoData(const QDateTime &momento)
{
    return momento.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

QString cortado(const QString &t)
{
    return t.left(CorteTextos);
}

// Into a file as the tree is written, counting what went; ok is false from the first write that
// failed on.
class EscritorFicheiro final : public pugi::xml_writer
{
public:
    explicit EscritorFicheiro(QIODevice &saida) : m_saida(saida) {}
    qint64 bytes = 0;
    bool ok = true;
    void write(const void *data, size_t size) override
    {
        if (ok)
            ok = m_saida.write(static_cast<const char *>(data), qint64(size)) == qint64(size);
        bytes += qint64(size);
    }

private:
    QIODevice &m_saida;
};

// Writes a custom value of a task or a resource: an empty value is no entry at all, as the
// planning program writes it.
void escreveCampo(pugi::xml_node dono, qint64 fieldId, const QString &value)
{
    pugi::xml_node ea = valorDoCampo(dono, fieldId);
    if (value.isEmpty()) {
        if (ea)
            dono.remove_child(ea);
        return;
    }
    if (!ea) {
        ea = novoFilhoEmOrdem(dono, "ExtendedAttribute");
        ea.append_child("FieldID").text().set(static_cast<long long>(fieldId));
        ea.append_child("Value");
    }
    ea.child("Value").text().set(value.toUtf8().constData());
}

QString leCampo(pugi::xml_node dono, qint64 fieldId)
{
    return QString::fromUtf8(valorDoCampo(dono, fieldId).child("Value").text().as_string());
}

// The minutes of a duration in the form every plan writes, whole numbers of up to 15 digits
// (exact as doubles) in each part: the same sums in the same order as the general reading below,
// without its expression, which a plan's opening would otherwise run on every task. Empty where
// the duration is in another form.
std::optional<double> planoMinutosInteiros(const QString &iso)
{
    const qsizetype n = iso.size();
    if (n == 0 || iso[0] != QLatin1Char('P'))
        return std::nullopt;
    double partes[4] = {0, 0, 0, 0}; // days, hours, minutes, seconds
    bool horas = false;
    int ultima = -1;
    for (qsizetype i = 1; i < n;) {
        if (iso[i] == QLatin1Char('T')) {
            if (horas)
                return std::nullopt;
            horas = true;
            ++i;
            continue;
        }
        qsizetype j = i;
        qint64 valor = 0;
        while (j < n && j - i < 16 && iso[j] >= QLatin1Char('0') && iso[j] <= QLatin1Char('9'))
            valor = valor * 10 + (iso[j++].unicode() - '0');
        if (j == i || j - i > 15 || j >= n)
            return std::nullopt;
        const char16_t unidade = iso[j].unicode();
        const int parte = unidade == u'D' && !horas ? 0 : !horas ? -1 : unidade == u'H' ? 1 : unidade == u'M' ? 2 : unidade == u'S' ? 3 : -1;
        if (parte <= ultima)
            return std::nullopt;
        ultima = parte;
        partes[parte] = double(valor);
        i = j + 1;
    }
    return partes[0] * 24 * 60 + partes[1] * 60 + partes[2] + partes[3] / 60;
}

// The minutes of an ISO 8601 duration, 0 for what is none; *alem set when it states more than
// DuracaoMaxima.
qint64 planoMinutos(const QString &iso, bool *alem = nullptr)
{
    static const QRegularExpression forma(
        QStringLiteral("^P(?:(%1)D)?(?:T(?:(%1)H)?(?:(%1)M)?(?:(%1)S)?)?$").arg(QStringLiteral("\\d+(?:\\.\\d+)?(?:[eE][+-]?\\d+)?")));
    if (alem)
        *alem = false;
    double minutos;
    if (const std::optional<double> inteiros = planoMinutosInteiros(iso)) {
        minutos = *inteiros;
    } else {
        const QRegularExpressionMatch m = forma.match(iso.trimmed());
        if (!m.hasMatch())
            return 0;
        minutos = m.captured(1).toDouble() * 24 * 60 + m.captured(2).toDouble() * 60 + m.captured(3).toDouble()
                  + m.captured(4).toDouble() / 60;
    }
    if (!std::isfinite(minutos) || minutos > double(DuracaoMaxima)) {
        if (alem)
            *alem = true;
        return 0;
    }
    return qint64(std::llround(minutos));
}

// The first number the program computes with that reads past its bounds, as "element = value":
// a task's duration or a link's lag. A plan that states more is not a plan to schedule from.
QString planoNumeroForaDosLimites(const pugi::xml_node &projecto)
{
    const auto nomeia = [](const pugi::xml_node &no) -> QString {
        return QString::fromUtf8(no.name()) + QStringLiteral(" = ") + QString::fromUtf8(no.text().as_string()).trimmed();
    };
    for (pugi::xml_node t : projecto.child("Tasks").children("Task")) {
        bool alem = false;
        planoMinutos(QString::fromUtf8(t.child("Duration").text().as_string()), &alem);
        if (alem)
            return nomeia(t.child("Duration"));
        for (pugi::xml_node l : t.children("PredecessorLink")) {
            const double atraso = l.child("LinkLag").text().as_double();
            if (!std::isfinite(atraso) || atraso > double(DuracaoMaxima) * 10 || atraso < -double(DuracaoMaxima) * 10)
                return nomeia(l.child("LinkLag"));
        }
    }
    return {};
}

} // namespace

PlanFieldRole resourceFieldRole(ResourceField field)
{
    for (const PapelRecurso &p : PapeisRecurso) {
        if (p.field == field)
            return p.role;
    }
    return {"", 0};
}

PlanFieldRole planFieldRole(PlanField field)
{
    for (const Papel &p : Papeis) {
        if (p.field == field)
            return p.role;
    }
    return {"", 0};
}

// Plan ----------------------------------------------------------------------------------------

ProjectPlan::ProjectPlan() : m_doc(std::make_unique<pugi::xml_document>()) {}

ProjectPlan::~ProjectPlan()
{
    planoOrdensAprendidas().clear();
}

QString ProjectPlan::folder() const
{
    return m_path.isEmpty() ? QString() : QFileInfo(m_path).absolutePath();
}

PlanOpen ProjectPlan::open(const QString &path)
{
    // What was learned of a file's order goes with the tree it was learned from.
    planoOrdensAprendidas().clear();
    m_open = false;
    m_problemaAbertura.clear();
    m_doc->reset();
    m_bytes = QByteArray();
    m_porUid.clear();
    m_sucessores.clear();
    m_sucessoresLidos = false;
    m_recursos.clear();
    m_atribuicoesLidas = false;
    m_maiorUid = -1;
    m_memoriaLida = 0;
    m_idsDesactualizados = false;
    m_numerosContornoDesactualizados = false;
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return PlanOpen::Missing;
    if (info.size() > ProjectPlan::MaxFileBytes)
        return PlanOpen::TooLarge;
    QFile ficheiro(path);
    if (!ficheiro.open(QIODevice::ReadOnly))
        return PlanOpen::NotXml;
    QByteArray bytes = ficheiro.readAll();
    ficheiro.close();
    if (bytes.startsWith(QByteArray("\xD0\xCF\x11\xE0", 4)))
        return PlanOpen::BinaryPlan;
    // Indented: in its head an element starts a line after white space.
    m_indentado = false;
    for (qsizetype i = bytes.indexOf('\n'); i >= 0 && i < (1 << 16) && !m_indentado; i = bytes.indexOf('\n', i + 1)) {
        qsizetype j = i + 1;
        while (j < bytes.size() && (bytes.at(j) == ' ' || bytes.at(j) == '\t'))
            ++j;
        m_indentado = j > i + 1 && j < bytes.size() && bytes.at(j) == '<';
    }

    // A document type is refused whole, as is nesting past the bound: nothing a document type
    // declares is ever expanded. The tree is built over the file's own bytes, with an element's
    // text kept in the element: a plan's records are mostly short texts, and a node and a copy of
    // the file for each would take several times the file's size.
    XmlPartRead lido;
    bool excedida;
    qint64 reservada;
    {
        const MemoriaDoPlano memoria(MemoriaMaximaPlano - bytes.size());
        lido = parseXmlPartInPlace(*m_doc, bytes, pugi::parse_default | pugi::parse_embed_pcdata);
        excedida = memoria.excedida();
        reservada = memoria.reservada();
    }
    if (excedida)
        return PlanOpen::TooLarge;
    if (lido != XmlPartRead::Parsed)
        return PlanOpen::NotXml;
    m_bytes = std::move(bytes);
    const pugi::xml_node raiz = m_doc->document_element();
    if (qstrcmp(raiz.name(), "Project") != 0) {
        m_doc->reset();
        m_bytes = QByteArray();
        return PlanOpen::NotAPlan;
    }
    m_problemaAbertura = planoNumeroForaDosLimites(raiz);
    if (!m_problemaAbertura.isEmpty()) {
        m_doc->reset();
        m_bytes = QByteArray();
        return PlanOpen::NumberOutOfRange;
    }
    limitaNiveis();
    m_path = path;
    m_size = info.size();
    m_modified = info.lastModified();
    m_memoriaLida = planoMemoriaLida(*m_doc, m_size, reservada);
    m_open = true;
    return PlanOpen::Opened;
}

void ProjectPlan::createNew()
{
    open(QString());
    static const char vazio[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                "<Project xmlns=\"http://schemas.microsoft.com/project\"><SaveVersion>14</SaveVersion>"
                                "<CurrencyCode>EUR</CurrencyCode><MinutesPerDay>480</MinutesPerDay>"
                                "<Tasks/><Resources/><Assignments/></Project>";
    m_doc->load_string(vazio);
    m_indentado = true;
    m_memoriaLida = 0;
    m_path.clear();
    m_size = -1;
    m_modified = QDateTime();
    m_open = true;
}

bool ProjectPlan::changedOnDisk() const
{
    const QFileInfo info(m_path);
    return !info.exists() || info.size() != m_size || info.lastModified() != m_modified;
}

bool ProjectPlan::save()
{
    return saveAs(m_path);
}

bool ProjectPlan::saveAs(const QString &path)
{
    if (!m_open || path.isEmpty())
        return false;
    garanteIds();
    actualizaNumerosContorno();
    // Written straight into the temporary file, never held whole beside the tree: a plan that
    // opens is saved within the memory it took to open.
    m_recusaGravacao = SaveRefusal::None;
    m_escrita = {};
    const bool gravado = saveFileWhole(path, [this](QIODevice &saida) {
        EscritorFicheiro escritor(saida);
        m_doc->save(escritor, "  ", m_indentado ? pugi::format_default : pugi::format_raw, pugi::encoding_utf8);
        if (!escritor.ok)
            return false;
        // What could not be opened again is not put in place. The count is the reader's estimate:
        // a plan that takes no more than the one that opened opens again, whatever the estimate
        // says of it.
        const qint64 memoria = planoMemoriaAoLer(*m_doc, escritor.bytes);
        if (escritor.bytes > ProjectPlan::MaxFileBytes || (memoria > MemoriaMaximaPlano && memoria > m_memoriaLida)) {
            m_recusaGravacao = SaveRefusal::TooLarge;
            return false;
        }
        return true;
    }, nullptr, Previous::KeepAsBak, &m_escrita);
    if (!gravado) {
        if (m_recusaGravacao == SaveRefusal::None)
            m_recusaGravacao = SaveRefusal::CannotWrite;
        return false;
    }
    const QFileInfo info(path);
    m_path = path;
    m_size = info.size();
    m_modified = info.lastModified();
    return true;
}

int ProjectPlan::minutesPerDay() const
{
    const qint64 m = numero(m_doc->document_element(), "MinutesPerDay", 0);
    return m > 0 ? int(m) : 480;
}

QDateTime ProjectPlan::projectStart() const
{
    return data(texto(m_doc->document_element(), "StartDate"));
}

QDateTime ProjectPlan::projectFinish() const
{
    return data(texto(m_doc->document_element(), "FinishDate"));
}

void ProjectPlan::setProjectStart(const QDateTime &start)
{
    pugi::xml_node raiz = m_doc->document_element();
    filhoEmOrdem(raiz, "StartDate").text().set(textoData(start).toUtf8().constData());
}

void ProjectPlan::setProjectFinish(const QDateTime &finish)
{
    pugi::xml_node raiz = m_doc->document_element();
    filhoEmOrdem(raiz, "FinishDate").text().set(textoData(finish).toUtf8().constData());
}

namespace {

// Working time as one count of minutes: every Monday to Friday holds minutesPerDay() minutes from
// 8:00, weekends none. Moving a date by working minutes is then a sum.
struct MinutosUteis
{
    qint64 porDia;
    // A Monday before any date a plan holds.
    static constexpr qint64 Referencia = 2415014; // 25/12/1899

    static qint64 divide(qint64 a, qint64 b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

    qint64 de(const QDateTime &momento) const
    {
        const qint64 dias = momento.date().toJulianDay() - Referencia;
        const qint64 semana = divide(dias, 7);
        const qint64 diaSemana = dias - semana * 7;
        if (diaSemana >= 5)
            return (semana * 5 + 5) * porDia;
        const qint64 minutos = momento.time().msecsSinceStartOfDay() / 60000 - 480;
        return (semana * 5 + diaSemana) * porDia + std::clamp<qint64>(minutos, 0, porDia);
    }
    // A finish at a day's first minute is the previous working day's end.
    QDateTime momento(qint64 w, bool fim) const
    {
        const qint64 dia = fim ? divide(w - 1, porDia) : divide(w, porDia);
        const qint64 resto = w - dia * porDia;
        const qint64 semana = divide(dia, 5);
        const QDate data = QDate::fromJulianDay(Referencia + semana * 7 + (dia - semana * 5));
        return QDateTime(data, QTime(8, 0)).addSecs(resto * 60);
    }
};

} // namespace

std::optional<QDateTime> ProjectPlan::rescheduledFinish(const QDate &from) const
{
    const MinutosUteis uteis{minutesPerDay()};
    // Every task in plan order with its outline parent and the end of its outline run, read in
    // one pass: asked task by task, each would walk the plan.
    const QList<PlanTask> todas = tasks();
    const int n = int(todas.size());
    QHash<qint64, int> posicao;
    QList<int> pai(n, -1), fimRamo(n, 0);
    // The tasks in the order the work is first known in when links go round in a loop: each task,
    // and each summary after the last task of its run.
    QList<int> fechos;
    {
        QList<int> pilha;
        for (int k = 0; k < n; ++k) {
            const int nivel = todas[k].outlineLevel();
            while (!pilha.isEmpty() && todas[pilha.last()].outlineLevel() >= nivel) {
                fimRamo[pilha.last()] = k;
                fechos.append(pilha.takeLast());
            }
            pai[k] = pilha.isEmpty() ? -1 : pilha.last();
            pilha.append(k);
            posicao.insert(todas[k].uid(), k);
        }
        while (!pilha.isEmpty()) {
            fimRamo[pilha.last()] = n;
            fechos.append(pilha.takeLast());
        }
    }

    // The tasks that do the work: those with dates that sum up no others.
    struct Folha
    {
        qint64 duracao = 0;
        int feito = 0;
        qint64 inicio = 0, fim = 0;
    };
    QList<int> folhaDe(n, -1);
    QList<Folha> folhas;
    for (int k = 0; k < n; ++k) {
        const PlanTask &t = todas[k];
        if (t.isSummary() || !t.start().isValid() || !t.finish().isValid())
            continue;
        folhaDe[k] = int(folhas.size());
        folhas.append({t.durationMinutes(), t.percentComplete(), uteis.de(t.start()), uteis.de(t.finish())});
    }
    if (folhas.isEmpty())
        return std::nullopt;

    // The work is worked out over three kinds of steps, each task's once, so that the time and the
    // room it takes grow with the tasks and the links rather than with the links times the depth of
    // the outline: what binds a task (its own links and its summaries'), when a task that does work
    // starts and ends, and when the work of a task's whole run starts and ends, which is what a
    // link to it waits for.
    enum Passo { Limites, Trabalho, Ramo };
    const auto passo = [n](Passo tipo, int k) { return int(tipo) * n + k; };
    constexpr qint64 kNada = std::numeric_limits<qint64>::min();
    struct Ligacao
    {
        int antes, tipo;
        qint64 atraso;
    };
    QList<QList<Ligacao>> ligacoes(n);
    QList<bool> temTrabalho(n, false);
    for (int k = n - 1; k >= 0; --k)
        if (folhaDe[k] >= 0 || temTrabalho[k]) {
            temTrabalho[k] = true;
            if (pai[k] >= 0)
                temTrabalho[pai[k]] = true;
        }
    QList<QList<int>> seguintes(3 * n);
    QList<int> entradas(3 * n, 0);
    const auto depende = [&](int de, int para) {
        seguintes[de].append(para);
        ++entradas[para];
    };
    for (int k = 0; k < n; ++k) {
        if (pai[k] >= 0)
            depende(passo(Limites, pai[k]), passo(Limites, k));
        if (folhaDe[k] >= 0) {
            depende(passo(Limites, k), passo(Trabalho, k));
            depende(passo(Trabalho, k), passo(Ramo, k));
        }
        if (pai[k] >= 0 && temTrabalho[k])
            depende(passo(Ramo, k), passo(Ramo, pai[k]));
        for (const LigacaoPlanoCapitulos &l : todas[k].links()) {
            const int antes = posicao.value(l.predecessorUid, -1);
            // A link to a task with no work in its run binds nothing; nor does one between a task
            // and itself or one of its own summaries or subtasks, which the planning program never
            // keeps: the task would wait for its own work.
            if (antes < 0 || !temTrabalho[antes] || (antes <= k && k < fimRamo[antes]) || (k <= antes && antes < fimRamo[k]))
                continue;
            // A lag in percent is of the predecessor's duration; any other in working minutes.
            const qint64 atraso = l.lagFormat == 19 || l.lagFormat == 20 ? qint64(double(todas[antes].durationMinutes()) * double(l.lag) / 1000) : l.lag / 10;
            ligacoes[k].append({antes, l.type, atraso});
            depende(passo(Ramo, antes), passo(Limites, k));
        }
    }

    QList<qint64> inicio(folhas.size()), fim(folhas.size());
    for (int i = 0; i < folhas.size(); ++i) {
        inicio[i] = folhas[i].inicio;
        fim[i] = folhas[i].fim;
    }
    // A run's first start and last finish, at first as the plan stands.
    QList<qint64> inicioRamo(n, std::numeric_limits<qint64>::max()), fimRamoTrabalho(n, kNada);
    const auto juntaAoRamo = [&](int k, qint64 ini, qint64 f) {
        inicioRamo[k] = std::min(inicioRamo[k], ini);
        fimRamoTrabalho[k] = std::max(fimRamoTrabalho[k], f);
    };
    QList<QList<int>> filhosComTrabalho(n);
    for (int k = 0; k < n; ++k)
        if (pai[k] >= 0 && temTrabalho[k])
            filhosComTrabalho[pai[k]].append(k);
    // The run of k from its own work and its subtasks' runs, as they stand.
    const auto somaRamo = [&](int k) {
        inicioRamo[k] = std::numeric_limits<qint64>::max();
        fimRamoTrabalho[k] = kNada;
        if (folhaDe[k] >= 0)
            juntaAoRamo(k, inicio[folhaDe[k]], fim[folhaDe[k]]);
        for (int c : std::as_const(filhosComTrabalho[k]))
            juntaAoRamo(k, inicioRamo[c], fimRamoTrabalho[c]);
    };
    for (int k : std::as_const(fechos))
        somaRamo(k);
    QList<qint64> minInicio(n, kNada), minFim(n, kNada);

    const qint64 desde = uteis.de(QDateTime(from, QTime(8, 0)));
    const auto corre = [&](int no) {
        const int k = no % n;
        switch (Passo(no / n)) {
        case Limites: {
            minInicio[k] = pai[k] >= 0 ? minInicio[pai[k]] : kNada;
            minFim[k] = pai[k] >= 0 ? minFim[pai[k]] : kNada;
            for (const Ligacao &l : std::as_const(ligacoes[k])) {
                const qint64 inicioAntes = inicioRamo[l.antes], fimAntes = fimRamoTrabalho[l.antes];
                switch (l.tipo) {
                case 0: minFim[k] = std::max(minFim[k], fimAntes + l.atraso); break;
                case 2: minFim[k] = std::max(minFim[k], inicioAntes + l.atraso); break;
                case 3: minInicio[k] = std::max(minInicio[k], inicioAntes + l.atraso); break;
                default: minInicio[k] = std::max(minInicio[k], fimAntes + l.atraso); break;
                }
            }
            break;
        }
        case Trabalho: {
            const int i = folhaDe[k];
            if (i < 0 || folhas[i].feito >= 100)
                break;
            const Folha &f = folhas[i];
            const qint64 desdeInicio = std::max(f.inicio, minInicio[k]);
            if (f.feito <= 0) {
                // An unstarted task: after the date and its predecessors, finishing no earlier than
                // its finish links allow.
                inicio[i] = std::max({desdeInicio, desde, minFim[k] == kNada ? desde : minFim[k] - f.duracao});
                fim[i] = inicio[i] == f.inicio ? std::max(f.fim, inicio[i] + f.duracao) : inicio[i] + f.duracao;
            } else {
                // A started task keeps its start and the work done; the rest resumes after the date.
                const qint64 feito = f.duracao * f.feito / 100;
                const qint64 retoma = std::max(f.inicio + feito, desde);
                fim[i] = retoma == f.inicio + feito ? std::max(f.fim, retoma + f.duracao - feito) : retoma + f.duracao - feito;
            }
            fim[i] = std::max(fim[i], minFim[k]);
            break;
        }
        case Ramo:
            somaRamo(k);
            break;
        }
    };

    // What binds a task first; tasks caught in a loop of links follow in plan order with what is
    // known.
    QList<bool> feito(3 * n, false);
    QList<int> prontos;
    for (int no = 0; no < 3 * n; ++no)
        if (entradas[no] == 0)
            prontos.append(no);
    const auto esvazia = [&] {
        while (!prontos.isEmpty()) {
            const int no = prontos.takeLast();
            if (feito[no])
                continue;
            feito[no] = true;
            corre(no);
            for (int s : std::as_const(seguintes[no]))
                if (--entradas[s] == 0)
                    prontos.append(s);
        }
    };
    esvazia();
    const auto emLaco = [&](int no) {
        if (feito[no])
            return;
        // Its steps that wait on the loop run as they stand; those that wait on it follow when
        // they can.
        for (int s : std::as_const(seguintes[no]))
            --entradas[s];
        feito[no] = true;
        corre(no);
        for (int s : std::as_const(seguintes[no]))
            if (entradas[s] == 0)
                prontos.append(s);
        esvazia();
    };
    int fecho = 0;
    for (int k = 0; k < n; ++k) {
        emLaco(passo(Limites, k));
        if (folhaDe[k] >= 0)
            emLaco(passo(Trabalho, k));
        // The runs that end here, the task's own among them.
        while (fecho < fechos.size() && fimRamo[fechos[fecho]] <= k + 1) {
            if (temTrabalho[fechos[fecho]])
                emLaco(passo(Ramo, fechos[fecho]));
            ++fecho;
        }
    }

    int ultima = 0;
    for (int i = 1; i < folhas.size(); ++i)
        if (fim[i] > fim[ultima])
            ultima = i;
    return uteis.momento(fim[ultima], fim[ultima] > inicio[ultima]);
}

QList<PlanResource> ProjectPlan::resources() const
{
    const pugi::xml_node raiz = m_doc->document_element();
    QHash<qint64, double> usadas;
    for (pugi::xml_node a : raiz.child("Assignments").children("Assignment")) {
        const pugi::xml_node unidades = a.child("Units");
        usadas[numero(a, "ResourceUID", -1)] += unidades ? unidades.text().as_double(1) : 1.0;
    }
    QList<PlanResource> lista;
    for (pugi::xml_node r : raiz.child("Resources").children("Resource")) {
        const QString nome = texto(r, "Name");
        if (nome.isEmpty() || numero(r, "IsNull") == 1)
            continue;
        const qint64 uid = numero(r, "UID", -1);
        lista.append({uid, nome, QString::fromUtf8(valorDoCampo(r, RecursoTexto1).child("Value").text().as_string()),
                      usadas.value(uid, 0)});
    }
    return lista;
}

namespace {

// The next free UID of the list; -1 when its largest UID is the largest number there is.
qint64 planoProximoUid(pugi::xml_node lista, const char *elemento)
{
    qint64 maior = 0;
    for (pugi::xml_node e : lista.children(elemento))
        maior = std::max(maior, numero(e, "UID"));
    return maior == std::numeric_limits<qint64>::max() ? -1 : maior + 1;
}

} // namespace

qint64 ProjectPlan::addResource(const QString &name, const QString &kindMark)
{
    pugi::xml_node raiz = m_doc->document_element();
    pugi::xml_node lista = filhoEmOrdem(raiz, "Resources");
    const qint64 uid = planoProximoUid(lista, "Resource");
    if (uid < 0)
        return -1;
    pugi::xml_node r = lista.append_child("Resource");
    m_recursos.clear();
    r.append_child("UID").text().set(static_cast<long long>(uid));
    r.append_child("ID").text().set(static_cast<long long>(uid));
    r.append_child("Name").text().set(name.toUtf8().constData());
    if (!kindMark.isEmpty()) {
        pugi::xml_node ea = r.append_child("ExtendedAttribute");
        ea.append_child("FieldID").text().set(static_cast<long long>(RecursoTexto1));
        ea.append_child("Value").text().set(kindMark.toUtf8().constData());
    }
    return uid;
}

qint64 ProjectPlan::addAssignment(const PlanTask &task, qint64 resourceUid, double units)
{
    pugi::xml_node raiz = m_doc->document_element();
    filhoEmOrdem(raiz, "Resources");
    pugi::xml_node lista = filhoEmOrdem(raiz, "Assignments");
    const qint64 uid = planoProximoUid(lista, "Assignment");
    if (uid < 0)
        return -1;
    pugi::xml_node a = lista.append_child("Assignment");
    a.append_child("UID").text().set(static_cast<long long>(uid));
    a.append_child("TaskUID").text().set(static_cast<long long>(task.uid()));
    a.append_child("ResourceUID").text().set(static_cast<long long>(resourceUid));
    a.append_child("Units").text().set(numeroCurto(units).toUtf8().constData());
    esqueceAtribuicoes();
    return uid;
}

bool ProjectPlan::setAssignmentUnits(qint64 assignmentUid, double units)
{
    for (pugi::xml_node a : m_doc->document_element().child("Assignments").children("Assignment")) {
        if (numero(a, "UID", -1) != assignmentUid)
            continue;
        pugi::xml_node unidades = a.child("Units");
        if (!unidades)
            unidades = filhoEmOrdem(a, "Units");
        unidades.text().set(numeroCurto(units).toUtf8().constData());
        return true;
    }
    return false;
}

void ProjectPlan::updateWorkAndFinish(const PlanTask &task)
{
    if (!task)
        return;
    pugi::xml_node no(task.m_node);
    const qint64 duracao = task.durationMinutes();
    const QDateTime inicio = task.start();
    if (inicio.isValid()) {
        const MinutosUteis uteis{minutesPerDay()};
        escreve(no, "Finish", textoData(uteis.momento(uteis.de(inicio) + duracao, true)));
    }
    const QDateTime fim = task.finish();
    double trabalho = 0;
    bool temAtribuicoes = false;
    for (pugi::xml_node_struct *a : atribuicoesDe(task.uid())) {
        pugi::xml_node atribuicao(a);
        const pugi::xml_node unidades = atribuicao.child("Units");
        const double w = duracao * (unidades ? unidades.text().as_double(1) : 1.0);
        trabalho += w;
        temAtribuicoes = true;
        // Only what the assignment holds already is brought up to date: its other elements keep
        // their places.
        if (pugi::xml_node n = atribuicao.child("Work"))
            n.text().set(minutesToDuration(std::llround(w)).toUtf8().constData());
        if (pugi::xml_node n = atribuicao.child("Finish"); n && fim.isValid())
            n.text().set(textoData(fim).toUtf8().constData());
    }
    if (temAtribuicoes || no.child("Work"))
        escreve(no, "Work", minutesToDuration(std::llround(trabalho)));
    pugi::xml_node raiz = m_doc->document_element();
    filhoEmOrdem(raiz, "ProjectExternallyEdited").text().set("1");
}

bool ProjectPlan::isMarkedNotRescheduled() const
{
    return numero(m_doc->document_element(), "ProjectExternallyEdited") == 1;
}

QList<PlanTask> ProjectPlan::tasks() const
{
    garanteIds();
    QList<PlanTask> lista;
    for (pugi::xml_node t : m_doc->document_element().child("Tasks").children("Task")) {
        if (numero(t, "ID") == 0 || numero(t, "IsNull") == 1)
            continue;
        lista.append(PlanTask(this, t.internal_object()));
    }
    std::stable_sort(lista.begin(), lista.end(), [](const PlanTask &a, const PlanTask &b) { return a.id() < b.id(); });
    return lista;
}

PlanTask ProjectPlan::taskByUid(qint64 uid) const
{
    if (m_porUid.isEmpty()) {
        for (pugi::xml_node t : m_doc->document_element().child("Tasks").children("Task")) {
            if (numero(t, "IsNull") != 1)
                m_porUid.insert(numero(t, "UID", -1), t.internal_object());
        }
    }
    const auto it = m_porUid.constFind(uid);
    return it == m_porUid.cend() ? PlanTask() : PlanTask(this, *it);
}

const QList<ProjectPlan::Sucessor> &ProjectPlan::sucessoresDe(qint64 uid) const
{
    if (!m_sucessoresLidos) {
        m_sucessores.clear();
        for (const PlanTask &t : tasks()) {
            for (const LigacaoPlanoCapitulos &l : t.links())
                m_sucessores[l.predecessorUid].append({t.m_node, l});
        }
        m_sucessoresLidos = true;
    }
    static const QList<Sucessor> nenhum;
    const auto it = m_sucessores.constFind(uid);
    return it == m_sucessores.cend() ? nenhum : *it;
}

PlanTask ProjectPlan::taskById(int id) const
{
    garanteIds();
    for (pugi::xml_node t : m_doc->document_element().child("Tasks").children("Task")) {
        if (numero(t, "ID", -1) == id && numero(t, "IsNull") != 1)
            return PlanTask(this, t.internal_object());
    }
    return {};
}

PlanTask ProjectPlan::insertTaskBefore(int position, const QString &name, int level)
{
    garanteIds();
    pugi::xml_node lista(listaDeTarefas());
    pugi::xml_node antes;
    for (pugi::xml_node t : lista.children("Task")) {
        const qint64 id = numero(t, "ID");
        if (id >= position && id != 0) {
            antes = t;
            break;
        }
    }
    pugi::xml_node nova = antes ? lista.insert_child_before("Task", antes) : lista.append_child("Task");
    return novaTarefa(nova.internal_object(), name, level);
}

PlanTask ProjectPlan::insertTaskAfter(const PlanTask &after, const QString &name, int level)
{
    if (!after.isValid())
        return insertTaskBefore(std::numeric_limits<int>::max(), name, level);
    pugi::xml_node antes(after.m_node);
    return novaTarefa(antes.parent().insert_child_after("Task", antes).internal_object(), name, level);
}

pugi::xml_node_struct *ProjectPlan::listaDeTarefas()
{
    pugi::xml_node raiz = m_doc->document_element();
    pugi::xml_node lista = raiz.child("Tasks");
    if (!lista) {
        // Tasks come before the resources; a plan without either gets its list at the end.
        lista = filhoEmOrdem(raiz, "Tasks");
    }
    return lista.internal_object();
}

PlanTask ProjectPlan::novaTarefa(pugi::xml_node_struct *no, const QString &name, int level)
{
    pugi::xml_node nova(no);
    if (m_maiorUid < 0) {
        for (pugi::xml_node t : nova.parent().children("Task"))
            m_maiorUid = std::max(m_maiorUid, numero(t, "UID"));
    }
    if (m_maiorUid == std::numeric_limits<qint64>::max()) {
        nova.parent().remove_child(nova);
        return {};
    }
    const qint64 uid = ++m_maiorUid;
    escreve(nova, "UID", uid);
    // A provisional ID; the rows are numbered again before an ID is next read.
    const pugi::xml_node anterior = nova.previous_sibling("Task");
    escreve(nova, "ID", anterior ? std::min(numero(anterior, "ID"), std::numeric_limits<qint64>::max() - 1) + 1 : 1);
    escreve(nova, "Name", name);
    escreve(nova, "OutlineLevel", qint64(std::clamp(level, 1, MaxOutlineLevel)));
    if (!m_porUid.isEmpty())
        m_porUid.insert(uid, nova.internal_object());
    // The new row moves the IDs, and so the order, of the tasks after it.
    m_sucessoresLidos = false;
    // Only the neighbours' summary flags can change.
    actualizaResumo(nova.internal_object());
    actualizaResumo(tarefaVizinha(nova.internal_object(), false));
    m_idsDesactualizados = true;
    m_numerosContornoDesactualizados = true;
    return PlanTask(this, nova.internal_object());
}

void ProjectPlan::deleteTask(const PlanTask &task)
{
    if (!task.isValid())
        return;
    const qint64 uid = task.uid();
    pugi::xml_node raiz = m_doc->document_element();
    pugi::xml_node no(task.m_node);
    pugi::xml_node_struct *anterior = tarefaVizinha(task.m_node, false);
    no.parent().remove_child(no);
    for (pugi::xml_node t : raiz.child("Tasks").children("Task")) {
        for (pugi::xml_node l = t.child("PredecessorLink"); l;) {
            const pugi::xml_node seguinte = l.next_sibling("PredecessorLink");
            if (numero(l, "PredecessorUID", -1) == uid)
                t.remove_child(l);
            l = seguinte;
        }
    }
    pugi::xml_node atribuicoes = raiz.child("Assignments");
    for (pugi::xml_node a = atribuicoes.child("Assignment"); a;) {
        const pugi::xml_node seguinte = a.next_sibling("Assignment");
        if (numero(a, "TaskUID", -1) == uid)
            atribuicoes.remove_child(a);
        a = seguinte;
    }
    m_porUid.clear();
    m_sucessoresLidos = false;
    esqueceAtribuicoes();
    actualizaResumo(anterior);
    m_idsDesactualizados = true;
    m_numerosContornoDesactualizados = true;
}

void ProjectPlan::garanteIds() const
{
    if (!m_idsDesactualizados)
        return;
    // Rows are numbered in the order they stand; blank rows keep their place and number.
    qint64 id = -1;
    for (pugi::xml_node t : m_doc->document_element().child("Tasks").children("Task")) {
        if (id < 0)
            id = numero(t, "ID") == 0 ? 0 : 1;
        else
            ++id;
        if (numero(t, "ID", -1) != id)
            t.child("ID").text().set(static_cast<long long>(id));
    }
    m_idsDesactualizados = false;
}

pugi::xml_node_struct *ProjectPlan::tarefaVizinha(pugi::xml_node_struct *no, bool seguinte) const
{
    // The next (previous) real task: not a blank row, not the project's own summary.
    pugi::xml_node t(no);
    do
        t = seguinte ? t.next_sibling("Task") : t.previous_sibling("Task");
    while (t && (numero(t, "IsNull") == 1 || numero(t, "ID") == 0));
    return t.internal_object();
}

void ProjectPlan::actualizaResumo(pugi::xml_node_struct *no)
{
    pugi::xml_node t(no);
    if (!t || numero(t, "ID") == 0 || numero(t, "IsNull") == 1)
        return;
    const pugi::xml_node seguinte(tarefaVizinha(no, true));
    const bool resumo = seguinte && numero(seguinte, "OutlineLevel", 1) > numero(t, "OutlineLevel", 1);
    if (t.child("Summary") || resumo)
        escreve(t, "Summary", qint64(resumo ? 1 : 0));
}

void ProjectPlan::limitaNiveis()
{
    // A level deeper than the plan goes is read as the deepest it can be: one below the task
    // before it, and never past the outline's bound.
    qint64 anterior = 0;
    for (pugi::xml_node t : m_doc->document_element().child("Tasks").children("Task")) {
        if (numero(t, "ID") == 0 || numero(t, "IsNull") == 1)
            continue;
        const qint64 nivel = numero(t, "OutlineLevel", 1);
        const qint64 maior = std::min<qint64>(anterior + 1, MaxOutlineLevel);
        if (nivel > maior) {
            t.child("OutlineLevel").text().set(static_cast<long long>(maior));
            m_numerosContornoDesactualizados = true;
        }
        anterior = std::clamp<qint64>(nivel, 1, maior);
    }
}

void ProjectPlan::actualizaNumerosContorno()
{
    if (!m_numerosContornoDesactualizados)
        return;
    std::vector<int> contadores;
    for (pugi::xml_node t : m_doc->document_element().child("Tasks").children("Task")) {
        if (numero(t, "ID") == 0 || numero(t, "IsNull") == 1)
            continue;
        // A task is at most one level below the one before it, whatever level it states.
        const int nivel = int(std::clamp<qint64>(numero(t, "OutlineLevel", 1), 1,
                                                 std::min<qint64>(qint64(contadores.size()) + 1, MaxOutlineLevel)));
        contadores.resize(size_t(nivel), 0);
        ++contadores[size_t(nivel) - 1];
        QByteArray numeroContorno;
        for (int c : contadores)
            numeroContorno += (numeroContorno.isEmpty() ? "" : ".") + QByteArray::number(c);
        filhoEmOrdem(t, "OutlineNumber").text().set(numeroContorno.constData());
    }
    m_numerosContornoDesactualizados = false;
}

void ProjectPlan::defineField(PlanField field, const QString &alias, const QString &formula)
{
    const PlanFieldRole papel = planFieldRole(field);
    pugi::xml_node raiz = m_doc->document_element();
    pugi::xml_node definicoes = filhoEmOrdem(raiz, "ExtendedAttributes");
    pugi::xml_node definicao;
    for (pugi::xml_node ea : definicoes.children("ExtendedAttribute")) {
        if (qint64(ea.child("FieldID").text().as_llong()) == papel.fieldId)
            definicao = ea;
    }
    if (!definicao) {
        definicao = definicoes.append_child("ExtendedAttribute");
        definicao.append_child("FieldID").text().set(static_cast<long long>(papel.fieldId));
        definicao.append_child("FieldName").text().set(papel.name);
    }
    const auto poe = [&definicao](const char *nome, const QString &valor) {
        if (valor.isEmpty())
            return;
        pugi::xml_node c = definicao.child(nome);
        if (!c)
            c = definicao.append_child(nome);
        c.text().set(valor.toUtf8().constData());
    };
    poe("Alias", alias);
    poe("Formula", formula);
}

bool ProjectPlan::hasFieldDefinition(PlanField field) const
{
    const qint64 id = planFieldRole(field).fieldId;
    for (pugi::xml_node ea : m_doc->document_element().child("ExtendedAttributes").children("ExtendedAttribute")) {
        if (qint64(ea.child("FieldID").text().as_llong()) == id)
            return true;
    }
    return false;
}

pugi::xml_node_struct *ProjectPlan::recurso(qint64 uid) const
{
    if (m_recursos.isEmpty()) {
        for (pugi::xml_node r : m_doc->document_element().child("Resources").children("Resource"))
            m_recursos.insert(numero(r, "UID", -1), r.internal_object());
    }
    return m_recursos.value(uid, nullptr);
}

const QList<pugi::xml_node_struct *> &ProjectPlan::atribuicoesDe(qint64 taskUid) const
{
    if (!m_atribuicoesLidas) {
        m_atribuicoes.clear();
        for (pugi::xml_node a : m_doc->document_element().child("Assignments").children("Assignment"))
            m_atribuicoes[numero(a, "TaskUID", -1)].append(a.internal_object());
        m_atribuicoesLidas = true;
    }
    static const QList<pugi::xml_node_struct *> nenhuma;
    const auto it = m_atribuicoes.constFind(taskUid);
    return it == m_atribuicoes.cend() ? nenhuma : *it;
}

QString ProjectPlan::resourceName(qint64 uid) const
{
    return texto(pugi::xml_node(recurso(uid)), "Name");
}

QString ProjectPlan::resourceKindMark(qint64 uid) const
{
    return leCampo(pugi::xml_node(recurso(uid)), RecursoTexto1);
}

bool ProjectPlan::hasAssignment(const PlanTask &task, qint64 resourceUid) const
{
    if (!task.isValid())
        return false;
    for (pugi::xml_node_struct *a : atribuicoesDe(task.uid()))
        if (numero(pugi::xml_node(a), "ResourceUID", -1) == resourceUid)
            return true;
    return false;
}

bool ProjectPlan::assign(const PlanTask &task, qint64 resourceUid)
{
    if (!task.isValid() || !hasResource(resourceUid) || hasAssignment(task, resourceUid))
        return false;
    addAssignment(task, resourceUid, 1);
    return true;
}

bool ProjectPlan::unassign(const PlanTask &task, qint64 resourceUid)
{
    if (!task.isValid())
        return false;
    for (pugi::xml_node_struct *a : atribuicoesDe(task.uid())) {
        pugi::xml_node no(a);
        if (numero(no, "ResourceUID", -1) == resourceUid) {
            no.parent().remove_child(no);
            esqueceAtribuicoes();
            return true;
        }
    }
    return false;
}

bool ProjectPlan::removeResource(qint64 uid)
{
    pugi::xml_node r(recurso(uid));
    if (!r)
        return false;
    pugi::xml_node raiz = m_doc->document_element();
    if (pugi::xml_node lista = raiz.child("Assignments")) {
        for (pugi::xml_node a = lista.child("Assignment"); a;) {
            pugi::xml_node seguinte = a.next_sibling("Assignment");
            if (numero(a, "ResourceUID", -1) == uid)
                lista.remove_child(a);
            a = seguinte;
        }
    }
    r.parent().remove_child(r);
    m_recursos.clear();
    esqueceAtribuicoes();
    return true;
}

bool ProjectPlan::hasResource(qint64 uid) const
{
    return recurso(uid) != nullptr;
}

int ProjectPlan::resourceId(qint64 uid) const
{
    return int(numero(pugi::xml_node(recurso(uid)), "ID", 0));
}

QString ProjectPlan::resourceNameOf(qint64 uid) const
{
    return resourceName(uid);
}

void ProjectPlan::setResourceName(qint64 uid, const QString &name)
{
    pugi::xml_node r(recurso(uid));
    if (!r)
        return;
    pugi::xml_node nome = r.child("Name");
    if (!nome)
        nome = filhoEmOrdem(r, "Name");
    nome.text().set(name.toUtf8().constData());
}

QString ProjectPlan::resourceText(qint64 uid, ResourceField field) const
{
    return leCampo(pugi::xml_node(recurso(uid)), resourceFieldRole(field).fieldId);
}

void ProjectPlan::setResourceText(qint64 uid, ResourceField field, const QString &value)
{
    if (pugi::xml_node r{recurso(uid)})
        escreveCampo(r, resourceFieldRole(field).fieldId, value);
}

bool ProjectPlan::resourceFlag(qint64 uid, ResourceField field) const
{
    return resourceText(uid, field) == QLatin1String("1");
}

void ProjectPlan::setResourceFlag(qint64 uid, ResourceField field, bool value)
{
    setResourceText(uid, field, value ? QStringLiteral("1") : QStringLiteral("0"));
}

double ProjectPlan::resourceNumber(qint64 uid, ResourceField field) const
{
    return resourceText(uid, field).toDouble();
}

void ProjectPlan::setResourceNumber(qint64 uid, ResourceField field, double value)
{
    setResourceText(uid, field, numeroCurto(value));
}

std::optional<QDate> ProjectPlan::resourceDate(qint64 uid, ResourceField field) const
{
    const QDateTime momento = data(resourceText(uid, field));
    if (!momento.isValid())
        return std::nullopt;
    return momento.date();
}

void ProjectPlan::setResourceDate(qint64 uid, ResourceField field, const std::optional<QDate> &date)
{
    setResourceText(uid, field, date && date->isValid() ? textoData(QDateTime(*date, QTime(8, 0))) : QString());
}

qint64 ProjectPlan::resourceMinutes(qint64 uid, ResourceField field) const
{
    return durationToMinutes(resourceText(uid, field));
}

void ProjectPlan::setResourceMinutes(qint64 uid, ResourceField field, qint64 minutes)
{
    setResourceText(uid, field, minutesToDuration(minutes));
}

qint64 ProjectPlan::durationToMinutes(const QString &iso)
{
    return planoMinutos(iso);
}

QString ProjectPlan::minutesToDuration(qint64 minutes)
{
    return QStringLiteral("PT%1H%2M0S").arg(minutes / 60).arg(minutes % 60);
}

// Task ----------------------------------------------------------------------------------------

qint64 PlanTask::uid() const
{
    return numero(pugi::xml_node(m_node), "UID");
}

int PlanTask::id() const
{
    m_plan->garanteIds();
    return int(numero(pugi::xml_node(m_node), "ID"));
}

QString PlanTask::name() const
{
    return texto(pugi::xml_node(m_node), "Name");
}

void PlanTask::setName(const QString &name)
{
    escreve(pugi::xml_node(m_node), "Name", name);
}

int PlanTask::outlineLevel() const
{
    return int(numero(pugi::xml_node(m_node), "OutlineLevel", 1));
}

bool PlanTask::isSummary() const
{
    return numero(pugi::xml_node(m_node), "Summary") == 1;
}

bool PlanTask::isMilestone() const
{
    return numero(pugi::xml_node(m_node), "Milestone") == 1;
}

qint64 PlanTask::durationMinutes() const
{
    return ProjectPlan::durationToMinutes(texto(pugi::xml_node(m_node), "Duration"));
}

void PlanTask::setDurationMinutes(qint64 minutes)
{
    escreve(pugi::xml_node(m_node), "Duration", ProjectPlan::minutesToDuration(minutes));
}

QDateTime PlanTask::start() const
{
    return data(texto(pugi::xml_node(m_node), "Start"));
}

QDateTime PlanTask::finish() const
{
    return data(texto(pugi::xml_node(m_node), "Finish"));
}

void PlanTask::setStart(const QDateTime &start)
{
    escreve(pugi::xml_node(m_node), "Start", textoData(start));
}

void PlanTask::setFinish(const QDateTime &finish)
{
    escreve(pugi::xml_node(m_node), "Finish", textoData(finish));
}

qint64 PlanTask::calendarUid() const
{
    return numero(pugi::xml_node(m_node), "CalendarUID", -1);
}

void PlanTask::setCalendarUid(qint64 uid)
{
    escreve(pugi::xml_node(m_node), "CalendarUID", uid);
}

void PlanTask::anchorStart(const QDateTime &start)
{
    const pugi::xml_node no(m_node);
    setStart(start);
    escreve(no, "ConstraintType", qint64(4));
    escreve(no, "ConstraintDate", textoData(start));
}

bool PlanTask::isManual() const
{
    return numero(pugi::xml_node(m_node), "Manual") == 1;
}

void PlanTask::setManual(bool manual)
{
    escreve(pugi::xml_node(m_node), "Manual", qint64(manual ? 1 : 0));
}

QString PlanTask::text(PlanField field) const
{
    return QString::fromUtf8(valorDoCampo(pugi::xml_node(m_node), planFieldRole(field).fieldId).child("Value").text().as_string());
}

void PlanTask::setText(PlanField field, const QString &value)
{
    escreveCampo(pugi::xml_node(m_node), planFieldRole(field).fieldId, value);
}

double PlanTask::number(PlanField field) const
{
    return text(field).toDouble();
}

void PlanTask::setNumber(PlanField field, double value)
{
    setText(field, numeroCurto(value));
}

bool PlanTask::flag(PlanField field) const
{
    return text(field) == QLatin1String("1");
}

void PlanTask::setFlag(PlanField field, bool value)
{
    setText(field, value ? QStringLiteral("1") : QStringLiteral("0"));
}

double PlanTask::cost(PlanField field) const
{
    return text(field).toDouble() / 100;
}

void PlanTask::setCost(PlanField field, double value)
{
    setText(field, QString::number(std::llround(value * 100)));
}

QString PlanTask::notes() const
{
    return texto(pugi::xml_node(m_node), "Notes");
}

void PlanTask::setNotes(const QString &notes)
{
    const pugi::xml_node no(m_node);
    if (notes.isEmpty()) {
        if (pugi::xml_node n = no.child("Notes"))
            pugi::xml_node(m_node).remove_child(n);
        return;
    }
    escreve(no, "Notes", notes);
}

std::optional<qint64> PlanTask::totalSlack() const
{
    const pugi::xml_node folga = pugi::xml_node(m_node).child("TotalSlack");
    if (!folga)
        return std::nullopt;
    return qint64(folga.text().as_llong());
}

void PlanTask::setTotalSlack(qint64 tenthsOfMinute)
{
    escreve(pugi::xml_node(m_node), "TotalSlack", tenthsOfMinute);
}

QList<LigacaoPlanoCapitulos> PlanTask::links() const
{
    QList<LigacaoPlanoCapitulos> lista;
    for (pugi::xml_node l : pugi::xml_node(m_node).children("PredecessorLink"))
        lista.append({numero(l, "PredecessorUID"), int(numero(l, "Type", 1)), numero(l, "LinkLag"), int(numero(l, "LagFormat", 7))});
    return lista;
}

void PlanTask::addLink(const PlanTask &predecessor, int type, qint64 lag, int lagFormat)
{
    pugi::xml_node l = novoFilhoEmOrdem(pugi::xml_node(m_node), "PredecessorLink");
    l.append_child("PredecessorUID").text().set(static_cast<long long>(predecessor.uid()));
    l.append_child("Type").text().set(type);
    l.append_child("CrossProject").text().set(0);
    l.append_child("LinkLag").text().set(static_cast<long long>(lag));
    l.append_child("LagFormat").text().set(lagFormat);
    m_plan->m_sucessoresLidos = false;
}

QList<PlanAssignment> PlanTask::assignments() const
{
    QList<PlanAssignment> lista;
    for (pugi::xml_node_struct *no : m_plan->atribuicoesDe(uid())) {
        const pugi::xml_node a(no);
        const qint64 recurso = numero(a, "ResourceUID", -1);
        // The planning program lists an unassigned task with resource -65535: no resource.
        const QString nome = m_plan->resourceName(recurso);
        if (nome.isEmpty())
            continue;
        const pugi::xml_node unidades = a.child("Units");
        lista.append({numero(a, "UID", -1), recurso, nome, m_plan->resourceKindMark(recurso),
                      unidades ? unidades.text().as_double(1) : 1.0});
    }
    return lista;
}

PlanTask PlanTask::outlineParent() const
{
    const int nivel = outlineLevel();
    const int proprio = id();
    PlanTask pai;
    for (const PlanTask &t : m_plan->tasks()) {
        if (t.id() >= proprio)
            break;
        if (t.outlineLevel() < nivel)
            pai = t;
    }
    return pai.isValid() && pai.outlineLevel() < nivel ? pai : PlanTask();
}

QList<PlanTask> PlanTask::outlineChildren() const
{
    QList<PlanTask> filhos;
    if (!isSummary())
        return filhos;
    const int nivel = outlineLevel();
    const QList<PlanTask> todas = m_plan->tasks();
    const auto propria = std::find_if(todas.begin(), todas.end(), [this](const PlanTask &t) { return t.m_node == m_node; });
    if (propria == todas.end())
        return filhos;
    for (auto t = propria + 1; t != todas.end() && t->outlineLevel() > nivel; ++t)
        if (t->outlineLevel() == nivel + 1)
            filhos.append(*t);
    return filhos;
}

int PlanTask::percentComplete() const
{
    return int(std::clamp<qint64>(numero(pugi::xml_node(m_node), "PercentComplete"), 0, 100));
}

void PlanTask::setPercentComplete(int percent)
{
    escreve(pugi::xml_node(m_node), "PercentComplete", qint64(std::clamp(percent, 0, 100)));
}

QList<WorkInterval> PlanTask::workIntervals() const
{
    // Each assignment's work in time order: a stretch with work extends the interval, one
    // without work (the planning program's split) closes it.
    QList<WorkInterval> partes;
    for (pugi::xml_node_struct *no : m_plan->atribuicoesDe(uid())) {
        struct Trecho
        {
            QDateTime inicio, fim;
            bool trabalho;
        };
        QList<Trecho> trechos;
        for (pugi::xml_node td : pugi::xml_node(no).children("TimephasedData")) {
            const qint64 tipo = numero(td, "Type");
            if (tipo != 1 && tipo != 2)
                continue;
            const Trecho t{data(texto(td, "Start")), data(texto(td, "Finish")),
                           ProjectPlan::durationToMinutes(texto(td, "Value")) > 0};
            if (t.inicio.isValid() && t.fim.isValid())
                trechos.append(t);
        }
        std::stable_sort(trechos.begin(), trechos.end(), [](const Trecho &a, const Trecho &b) { return a.inicio < b.inicio; });
        std::optional<WorkInterval> aberto;
        for (const Trecho &t : trechos) {
            if (!t.trabalho) {
                if (aberto)
                    partes.append(*aberto);
                aberto.reset();
                continue;
            }
            if (aberto)
                aberto->finish = std::max(aberto->finish, t.fim.date());
            else
                aberto = WorkInterval{t.inicio.date(), t.fim.date()};
        }
        if (aberto)
            partes.append(*aberto);
    }
    if (partes.isEmpty())
        return {WorkInterval{start().date(), finish().date()}};
    // Several assignments: the days any of them works.
    std::sort(partes.begin(), partes.end(), [](const WorkInterval &a, const WorkInterval &b) { return a.start < b.start; });
    QList<WorkInterval> unidas;
    for (const WorkInterval &p : partes) {
        if (!unidas.isEmpty() && p.start <= unidas.last().finish.addDays(1))
            unidas.last().finish = std::max(unidas.last().finish, p.finish);
        else
            unidas.append(p);
    }
    return unidas;
}

namespace {

// "TI", "II", "TT", "IT": finish-start, start-start, finish-finish, start-finish.
QString tipoDaLigacao(int tipo)
{
    switch (tipo) {
    case 0:
        return QStringLiteral("TT");
    case 2:
        return QStringLiteral("IT");
    case 3:
        return QStringLiteral("II");
    default:
        return QStringLiteral("TI");
    }
}

QString ligacaoEmTexto(int id, const LigacaoPlanoCapitulos &l, int minutosPorDia)
{
    QString t = QString::number(id);
    if (l.type == 1 && l.lag == 0)
        return t;
    t += tipoDaLigacao(l.type);
    if (l.lag != 0) {
        const bool percentagem = l.lagFormat == 19 || l.lagFormat == 20;
        const double valor = percentagem ? l.lag / 10.0 : l.lag / 10.0 / minutosPorDia;
        t += (l.lag > 0 ? QStringLiteral("+") : QString()) + numeroCurto(valor)
             + (percentagem ? QStringLiteral("%") : QStringLiteral("d"));
    }
    return t;
}

} // namespace

QString PlanTask::predecessorsText() const
{
    QStringList partes;
    const int minutos = m_plan->minutesPerDay();
    for (const LigacaoPlanoCapitulos &l : links()) {
        const PlanTask antes = m_plan->taskByUid(l.predecessorUid);
        if (antes.isValid())
            partes.append(ligacaoEmTexto(antes.id(), l, minutos));
    }
    return cortado(partes.join(QLatin1Char(';')));
}

QString PlanTask::successorsText() const
{
    QStringList partes;
    const int minutos = m_plan->minutesPerDay();
    for (const ProjectPlan::Sucessor &s : m_plan->sucessoresDe(uid()))
        partes.append(ligacaoEmTexto(PlanTask(m_plan, s.tarefa).id(), s.ligacao, minutos));
    return cortado(partes.join(QLatin1Char(';')));
}

QString PlanTask::resourceNamesText() const
{
    QStringList partes;
    for (const PlanAssignment &a : assignments()) {
        if (std::abs(a.units - 1) < 1e-9)
            partes.append(a.resourceName);
        else
            partes.append(a.resourceName + QLatin1Char('[') + numeroCurto(std::round(a.units * 10000) / 100) + QStringLiteral("%]"));
    }
    return cortado(partes.join(QLatin1Char(';')));
}

} // namespace office
