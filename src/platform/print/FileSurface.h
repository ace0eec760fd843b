#pragma once

#include "platform/print/PrintSurface.h"

#include <QPageSize>
#include <QStringList>

namespace print {

// A target that writes the printout to a file (the PDF writer's). The dispatcher begins the file
// before the report draws; the report's DoPrintPreview finishes it, puts it in place and opens
// it. Until then nothing reaches the path, so a report that stops leaves an earlier file as it was.
class FileSurface : public PrintSurface
{
public:
    using PrintSurface::PrintSurface;

    // Begins a new document for path on paper, turned when landscape. False when the file
    // cannot be begun, with the reason in lastError().
    virtual bool BeginFile(const QString &path, const QPageSize &paper, bool landscape) = 0;
    // Drops the document begun: no file is written.
    virtual void AbortFile() = 0;
    // Why the last BeginFile or DoPrintPreview failed; empty when they did not.
    virtual QString lastError() const = 0;
    // The surface's operations this target cannot do, by name: a report that calls one is not
    // offered this target.
    virtual QStringList unsupportedOperations() const = 0;
};

} // namespace print
