#pragma once

#include "platform/office/ProjectPlan.h"

#include <QFile>

// A plan for one test: xml written to path and opened in plan.
inline office::PlanOpen abrePlanoEscrito(office::ProjectPlan &plan, const QString &path, const char *xml)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(xml) < 0)
        return office::PlanOpen::Missing;
    f.close();
    return plan.open(path);
}
