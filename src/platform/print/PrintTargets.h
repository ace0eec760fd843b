#pragma once

#include "platform/print/PrintSurface.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// The targets a printout can be drawn on, by name. The preview is always there; other areas
// register theirs (the PDF writer its own) when the program starts.
namespace print {

inline const QString TargetPreview = QStringLiteral("preview");
inline const QString TargetPdf = QStringLiteral("pdf");

using TargetFactory = std::function<std::unique_ptr<PrintSurface>()>;

// Registers or replaces a target; an empty factory removes it. The preview cannot be removed.
void registerTarget(const QString &name, TargetFactory factory);
bool hasTarget(const QString &name);
// A new surface of that target; null for a name not registered.
std::unique_ptr<PrintSurface> createTarget(const QString &name);
QStringList targetNames();

} // namespace print
