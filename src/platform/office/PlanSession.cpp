/*
 * Keeps the plans read so far in a hash keyed by cleaned canonical path, with one key marking the
 * active plan. Activating, fetching and changing a plan first compare it with its file, and a
 * stale one is read again. Changes go through apply, which fetches the active plan, runs the
 * callback and saves.
 */
#include "platform/office/PlanSession.h"

#include "platform/shell/Shell.h"

#include <QDir>
#include <QFileInfo>

namespace office {

PlanSession &PlanSession::instance()
{
    static PlanSession sessao;
    return sessao;
}

QString PlanSession::canonicalKey(const QString &path)
{
    const QFileInfo info(path);
    // Empty for a file that does not exist, hence the absolute path instead.
    const QString canonico = info.canonicalFilePath();
    return QDir::cleanPath(canonico.isEmpty() ? info.absoluteFilePath() : canonico);
}

PlanOpen PlanSession::activate(const QString &path)
{
    const QString chave = canonicalKey(path);
    m_problema.clear();
    if (const auto it = m_planos.constFind(chave); it != m_planos.cend() && (*it)->isOpen() && !(*it)->changedOnDisk()) {
        m_activo = chave;
        return PlanOpen::Opened;
    }
    // Opened in a separate object, so a failure leaves the held plan and the active key alone.
    auto plano = std::make_shared<ProjectPlan>();
    const PlanOpen aberto = plano->open(path);
    if (aberto != PlanOpen::Opened) {
        m_problema = plano->openProblem();
        return aberto;
    }
    // Replaces a stale plan under this key, which ends any pointer active() gave to it.
    m_planos.insert(chave, plano);
    m_activo = chave;
    return aberto;
}

ProjectPlan *PlanSession::active()
{
    const auto it = m_planos.constFind(m_activo);
    if (it == m_planos.cend())
        return nullptr;
    // Read again inside the same object: pointers to the plan stay good, but PlanTask handles
    // taken earlier do not.
    ProjectPlan &plano = **it;
    if (plano.isOpen() && !plano.changedOnDisk())
        return &plano;
    // Someone saved the file meanwhile: what is there now counts.
    if (plano.open(plano.path().isEmpty() ? m_activo : plano.path()) != PlanOpen::Opened) {
        m_planos.remove(m_activo);
        m_activo.clear();
        return nullptr;
    }
    return &plano;
}

bool PlanSession::isCurrent(const QString &path) const
{
    const auto it = m_planos.constFind(canonicalKey(path));
    return it != m_planos.cend() && (*it)->isOpen() && !(*it)->changedOnDisk();
}

bool PlanSession::apply(const std::function<bool(ProjectPlan &)> &change)
{
    ProjectPlan *plano = active();
    if (!plano || !change(*plano))
        return false;
    if (plano->save())
        return true;
    // What could not be saved is not kept either: the plan goes back to its file.
    plano->open(plano->path());
    return false;
}

bool PlanSession::openInPlanningProgram()
{
    ProjectPlan *plano = active();
    if (!plano || !plano->save())
        return false;
    return shell::openDocument(plano->path());
}

void PlanSession::clear()
{
    m_planos.clear();
    m_activo.clear();
}

} // namespace office
