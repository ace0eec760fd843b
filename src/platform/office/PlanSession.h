#pragma once

#include "platform/office/ProjectPlan.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

namespace office {

// The plans the program holds open, one per file, and the active one: what the site windows
// share as "the plan open in the planning program". A plan is read once and kept; before each
// change the file on disk is compared with what was read, and a file changed meanwhile is read
// again so that the change goes onto what is there now. After a change the plan is saved at
// once, the earlier file kept beside it as ".bak".
class PlanSession
{
public:
    static PlanSession &instance();

    // Opens the plan at path, or takes the one already held for that file, and makes it the
    // active plan; anything but Opened leaves the active plan as it was.
    PlanOpen activate(const QString &path);
    // What the last activate refused in the file itself (ProjectPlan::openProblem); empty otherwise.
    QString lastProblem() const { return m_problema; }
    // The active plan, read again when its file changed on disk; null when there is none or it
    // can no longer be read.
    ProjectPlan *active();
    // The plan of that file is held and its file unchanged since it was read.
    bool isCurrent(const QString &path) const;
    // Runs one change on the active plan (read again first when its file changed) and saves it
    // when the change says it changed something. False when there is no active plan, the change
    // did nothing, or the save failed (the file is then as it was).
    bool apply(const std::function<bool(ProjectPlan &)> &change);
    // Saves the active plan when it is held, then hands its file to the desktop.
    bool openInPlanningProgram();
    // Forgets every plan held: the program closing them, and tests.
    void clear();

    static QString canonicalKey(const QString &path);

private:
    PlanSession() = default;
    QHash<QString, std::shared_ptr<ProjectPlan>> m_planos;
    QString m_activo;
    QString m_problema;
};

} // namespace office
