#pragma once

#include "platform/fs/WholeFile.h"

#include <QDate>
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>
#include <optional>

namespace pugi {
class xml_document;
struct xml_node_struct;
} // namespace pugi

// Works plans kept as project XML files: read, edited in place and written back, so that what
// this program does not know (calendars, baselines, views of other programs) survives a save.
namespace office {

// The custom fields a plan task carries for the budget, each in one fixed field of the plan.
enum class PlanField {
    OriginMark,     // Text1: "brevantix" on the tasks this program added
    Quantity,       // Text2
    Unit,           // Text3
    UnitPrice,      // Text4
    ArticleNumber,  // Text5
    ChapterLevelText, // Text6
    Labour,         // Text7
    Equipment,      // Text8
    ArticleLinks,   // Text9
    Team,           // Text10
    KindMark,       // Text11
    MemoFolder,     // Text12
    ChapterLevel,   // Number1
    RowNumber,      // Number2: what the plan's views sort by
    Phase,          // Number3
    PriceValue,     // Number4
    Bold,           // Flag1
    Article,        // Flag2
    LinkGuard,      // Flag3
    LabourCost,     // Cost5
    TaskCost,       // Cost6
    TaskValue,      // Cost7
    // What the site plans keep on a task.
    PlanCode,       // Text13: the code the progress chart groups by ("3", "3.1")
    Observations,   // Text14
    Preparation,    // Text15: what must be ready before the task starts
    PreparationDone, // Flag4
    // What the work-plan memorandum keeps on a task.
    StandardRate,   // Text16: the task's standard productivity rate
};

// What the site plans keep on a resource; a purchase is a resource whose KindMark is "c".
enum class ResourceField {
    KindMark,             // Text1
    Observation,          // Text2
    Pam,                  // Number1: 0 to 3
    Consulted,            // Flag1
    Awarded,              // Flag2
    Critical,             // Flag3
    Process,              // Flag4
    AwardDeadline,        // Date1
    ConsultationDeadline, // Date2
    ConsultationDoneOn,   // Date3
    AwardDoneOn,          // Date4
    CriticalDate,         // Date5
    ConsultationLead,     // Duration1, in minutes of work (3360 a week)
    AwardLead,            // Duration2
    ListingValue,         // Number2: the order the memorandum lists resources in
};

// The plan's own name of a field ("Text1") and its number in the file's schema.
struct PlanFieldRole
{
    const char *name;
    qint64 fieldId;
};
PlanFieldRole planFieldRole(PlanField field);
PlanFieldRole resourceFieldRole(ResourceField field);

// How opening a plan file ended.
enum class PlanOpen {
    Opened,
    Missing,     // no such file
    NotXml,      // unreadable, or not well-formed XML (a document type is refused too)
    NotAPlan,    // XML, but not a project
    BinaryPlan,  // a plan in the planning program's own binary format: it must be saved as XML
    TooLarge,    // over ProjectPlan::MaxFileBytes, or more records than fit in memory; the program never writes one
    NumberOutOfRange, // a duration or a lag past what the schedule computes with: openProblem() names it
};

class ProjectPlan;

// A link from a predecessor task; types 0 finish-finish, 1 finish-start, 2 start-finish,
// 3 start-start. The lag is in tenths of a minute, or of a percent when lagFormat is 19.
struct LigacaoPlanoCapitulos
{
    qint64 predecessorUid = 0;
    int type = 1;
    qint64 lag = 0;
    int lagFormat = 7;
};

// A resource assigned to a task: its name, its kind mark ("m" labour, "e" equipment) and the
// units assigned (1 is 100 %).
struct PlanAssignment
{
    qint64 uid = -1; // the assignment's own
    qint64 resourceUid = 0;
    QString resourceName;
    QString kindMark;
    double units = 1;
};

// A stretch of days in which a task is worked, both ends included.
struct WorkInterval
{
    QDate start;
    QDate finish;
    bool operator==(const WorkInterval &o) const { return start == o.start && finish == o.finish; }
};

// One task of an open plan; valid while the plan holds it.
class PlanTask
{
public:
    PlanTask() = default;
    bool isValid() const { return m_node != nullptr; }
    explicit operator bool() const { return isValid(); }

    qint64 uid() const;
    int id() const;
    QString name() const;
    void setName(const QString &name);
    int outlineLevel() const;
    bool isSummary() const;
    bool isMilestone() const;
    // The level a task added under this one takes: its own, one deeper under a summary so the
    // new task takes none of its children.
    int levelForNewTask() const { return outlineLevel() + (isSummary() ? 1 : 0); }
    // Duration in minutes of work time.
    qint64 durationMinutes() const;
    void setDurationMinutes(qint64 minutes);
    QDateTime start() const;
    QDateTime finish() const;
    void setStart(const QDateTime &start);
    void setFinish(const QDateTime &finish);
    qint64 calendarUid() const;
    void setCalendarUid(qint64 uid);
    // Fixes the task to start on date ("start no earlier than", constraint 4).
    void anchorStart(const QDateTime &start);
    bool isManual() const;
    void setManual(bool manual);

    QString text(PlanField field) const;
    void setText(PlanField field, const QString &value);
    double number(PlanField field) const;
    void setNumber(PlanField field, double value);
    bool flag(PlanField field) const;
    void setFlag(PlanField field, bool value);
    // Money in the plan's hundredths.
    double cost(PlanField field) const;
    void setCost(PlanField field, double value);

    // The task's notes, as plain text.
    QString notes() const;
    void setNotes(const QString &notes);
    // Total slack in tenths of a minute; nothing when the plan holds none for the task.
    std::optional<qint64> totalSlack() const;
    void setTotalSlack(qint64 tenthsOfMinute);

    QList<LigacaoPlanoCapitulos> links() const;
    void addLink(const PlanTask &predecessor, int type = 3, qint64 lag = 0, int lagFormat = 7);
    QList<PlanAssignment> assignments() const;
    // The parent summary task, invalid at the top.
    PlanTask outlineParent() const;
    // The direct subtasks in plan order; none for a task that is no summary.
    QList<PlanTask> outlineChildren() const;
    // 0 to 100.
    int percentComplete() const;
    void setPercentComplete(int percent);
    // The days the task is worked: from its assignments' timephased work, where a stretch without
    // work is a split; [start, finish] when the plan holds no such work for it.
    QList<WorkInterval> workIntervals() const;

    // "12;15II+2d": the predecessors' IDs, with the link type unless finish-start without lag,
    // and the lag in days or percent; cut to 250 characters.
    QString predecessorsText() const;
    QString successorsText() const;
    // "Pedreiro[200%];Servente", cut to 250 characters.
    QString resourceNamesText() const;

private:
    friend class ProjectPlan;
    PlanTask(const ProjectPlan *plan, pugi::xml_node_struct *node) : m_plan(plan), m_node(node) {}
    const ProjectPlan *m_plan = nullptr;
    pugi::xml_node_struct *m_node = nullptr;
};

// A resource of the plan: its kind mark ("t" technical staff, "m" labour, "e" equipment, "c"
// purchase) and the units of all its assignments added up.
struct PlanResource
{
    qint64 uid = 0;
    QString name;
    QString kindMark;
    double usedUnits = 0;
};

class ProjectPlan
{
public:
    // The deepest outline level a plan holds: a task stated deeper reads as this level, so that
    // every task's outline number stays short and a plan's size grows with its tasks alone.
    static constexpr int MaxOutlineLevel = 100;
    // The largest plan file read or written; a smaller one of records too many to hold is refused
    // too.
    static constexpr qint64 MaxFileBytes = 100LL * 1024 * 1024;

    ProjectPlan();
    ~ProjectPlan();
    ProjectPlan(const ProjectPlan &) = delete;
    ProjectPlan &operator=(const ProjectPlan &) = delete;

    PlanOpen open(const QString &path);
    // What the last open refused in the file itself: the element and its value ("Duration =
    // PT1e308M"); empty otherwise.
    QString openProblem() const { return m_problemaAbertura; }
    // An empty plan of 480-minute days, held in memory until saveAs gives it a file.
    void createNew();
    bool isOpen() const { return m_open; }
    QString path() const { return m_path; }
    // The folder of the plan file, without a trailing separator; empty when the plan has no file.
    QString folder() const;
    // Writes the plan over its file: a temporary file renamed over it, the previous file kept
    // as "<name>.bak". False, with the file untouched, when it could not be written or would be
    // too large to open again.
    bool save();
    bool saveAs(const QString &path);
    // Why the last save wrote nothing: the file could not be written, or the plan would be
    // larger, or hold more records, than a plan that opens.
    enum class SaveRefusal { None, CannotWrite, TooLarge };
    SaveRefusal lastSaveRefusal() const { return m_recusaGravacao; }
    // CannotWrite: the step and the reason the writer of files gave.
    const fs::WriteResult &lastSaveWrite() const { return m_escrita; }
    // Whether the file changed on disk since it was read (its size or time).
    bool changedOnDisk() const;

    // Work minutes in a day: 480 when the plan says nothing.
    int minutesPerDay() const;
    QDateTime projectStart() const;
    QDateTime projectFinish() const;
    // Where the plan would finish were the work not yet done to start no earlier than from:
    // unstarted tasks and the remainders of started ones move forward, finished tasks stay, and
    // the links with their lags carry each move on, in working days of minutesPerDay() minutes
    // (Monday to Friday from 8:00). No task ever moves earlier than it stands. Worked out aside:
    // the plan itself is not changed. Nothing when the plan has no task with dates.
    std::optional<QDateTime> rescheduledFinish(const QDate &from) const;
    void setProjectStart(const QDateTime &start);
    void setProjectFinish(const QDateTime &finish);

    // The resources in plan order, without the planning program's unnamed placeholder.
    QList<PlanResource> resources() const;
    // A new resource at the end of the list, with its kind mark; its UID, or -1 and nothing added
    // when the plan's UIDs have reached the largest number.
    qint64 addResource(const QString &name, const QString &kindMark);
    // A new assignment of the resource to the task; its UID, or -1 as for a resource.
    qint64 addAssignment(const PlanTask &task, qint64 resourceUid, double units);
    // The units of the assignment of that UID; false when the plan has no such assignment.
    bool setAssignmentUnits(qint64 assignmentUid, double units);
    // After a task's duration or its assignments' units changed on their own: the task's finish
    // moves on the working calendar from its start (Monday to Friday from 8:00), its work and its
    // assignments' work become duration × units. Links are not followed: the plan is marked for
    // the planning program to reschedule when it opens it.
    void updateWorkAndFinish(const PlanTask &task);
    // Whether the plan carries that mark.
    bool isMarkedNotRescheduled() const;
    // Whether the task holds the resource.
    bool hasAssignment(const PlanTask &task, qint64 resourceUid) const;
    // Assigns the resource to the task with units 1; nothing, and false, when it already holds it.
    bool assign(const PlanTask &task, qint64 resourceUid);
    // Takes the resource off the task; the resource stays in the plan. False when it was not on it.
    bool unassign(const PlanTask &task, qint64 resourceUid);
    // Takes the resource out of the plan with its assignments; false when there is none of that UID.
    bool removeResource(qint64 uid);

    // A resource's own fields, by its UID (which never changes); an unknown UID reads empty and
    // takes no write.
    bool hasResource(qint64 uid) const;
    int resourceId(qint64 uid) const;
    QString resourceNameOf(qint64 uid) const;
    void setResourceName(qint64 uid, const QString &name);
    QString resourceText(qint64 uid, ResourceField field) const;
    void setResourceText(qint64 uid, ResourceField field, const QString &value);
    bool resourceFlag(qint64 uid, ResourceField field) const;
    void setResourceFlag(qint64 uid, ResourceField field, bool value);
    double resourceNumber(qint64 uid, ResourceField field) const;
    void setResourceNumber(qint64 uid, ResourceField field, double value);
    // Nothing when the date is not set.
    std::optional<QDate> resourceDate(qint64 uid, ResourceField field) const;
    void setResourceDate(qint64 uid, ResourceField field, const std::optional<QDate> &date);
    qint64 resourceMinutes(qint64 uid, ResourceField field) const;
    void setResourceMinutes(qint64 uid, ResourceField field, qint64 minutes);

    // The tasks in ID order, without the project's own summary (ID 0) and without blank rows.
    QList<PlanTask> tasks() const;
    PlanTask taskByUid(qint64 uid) const;
    PlanTask taskById(int id) const;
    // A new task named name before the task of ID position (at the end when there is none) at
    // outline level level: it takes the next free UID and ID position, the tasks after it move
    // down one ID. Invalid, with nothing added, when the tasks' UIDs have reached the largest
    // number.
    PlanTask insertTaskBefore(int position, const QString &name, int level);
    // The same right after a task, without looking for it by ID.
    PlanTask insertTaskAfter(const PlanTask &after, const QString &name, int level);
    // Removes the task with its assignments and every link to it; IDs close up.
    void deleteTask(const PlanTask &task);

    // The custom field's definition, added when missing; alias and formula as given (empty:
    // unchanged).
    void defineField(PlanField field, const QString &alias, const QString &formula = {});
    bool hasFieldDefinition(PlanField field) const;

    // ISO 8601 durations ("PT8H0M0S", "P1DT2H") in minutes and back.
    static qint64 durationToMinutes(const QString &iso);
    static QString minutesToDuration(qint64 minutes);

private:
    friend class PlanTask;
    void garanteIds() const;
    pugi::xml_node_struct *listaDeTarefas();
    PlanTask novaTarefa(pugi::xml_node_struct *no, const QString &name, int level);
    pugi::xml_node_struct *tarefaVizinha(pugi::xml_node_struct *no, bool seguinte) const;
    void actualizaResumo(pugi::xml_node_struct *no);
    void actualizaNumerosContorno();
    void limitaNiveis();
    QString resourceName(qint64 uid) const;
    QString resourceKindMark(qint64 uid) const;
    pugi::xml_node_struct *recurso(qint64 uid) const;
    // The task's assignments, found without walking the whole list for every task.
    const QList<pugi::xml_node_struct *> &atribuicoesDe(qint64 taskUid) const;
    void esqueceAtribuicoes() const { m_atribuicoesLidas = false; }
    // The links that name a task as their predecessor, each with the task that holds it, in task
    // order.
    struct Sucessor
    {
        pugi::xml_node_struct *tarefa;
        LigacaoPlanoCapitulos ligacao;
    };
    const QList<Sucessor> &sucessoresDe(qint64 uid) const;

    std::unique_ptr<pugi::xml_document> m_doc;
    // The file's bytes as read: the tree's texts lie in them.
    QByteArray m_bytes;
    QString m_path;
    qint64 m_size = -1;
    QDateTime m_modified;
    bool m_open = false;
    // Found again by UID without walking the plan; rebuilt after a deletion.
    mutable QHash<qint64, pugi::xml_node_struct *> m_porUid;
    qint64 m_maiorUid = -1;
    mutable bool m_idsDesactualizados = false;
    QString m_problemaAbertura;
    SaveRefusal m_recusaGravacao = SaveRefusal::None;
    fs::WriteResult m_escrita;
    // The file was read with its elements on lines of their own: it is written so again, and one
    // written in one run stays so, no larger than it was read.
    bool m_indentado = true;
    // What the reader's estimate gave the plan as it was read, or a bound of it where neither
    // reaches the memory a plan may take.
    qint64 m_memoriaLida = 0;
    bool m_numerosContornoDesactualizados = false;
    // Every task's successors, read in one pass over the links the first time one is asked for and
    // dropped whenever a task or a link comes or goes: asked for task by task, they would cost a
    // pass over the whole plan each.
    mutable QHash<qint64, QList<Sucessor>> m_sucessores;
    mutable bool m_sucessoresLidos = false;
    mutable QHash<qint64, pugi::xml_node_struct *> m_recursos;
    mutable QHash<qint64, QList<pugi::xml_node_struct *>> m_atribuicoes;
    mutable bool m_atribuicoesLidas = false;
};

} // namespace office

// Windows hand the open plan to one another as a property.
Q_DECLARE_METATYPE(office::ProjectPlan *)
