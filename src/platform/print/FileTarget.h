#pragma once

#include "platform/print/PrintSurface.h"

#include <QPageSize>
#include <QString>

// A print target that writes the printout to a file (a PDF). Its surface also implements this,
// so that the print dialog can set it up before the report draws. Nothing reaches the named
// file until the report presents the document (DoPrintPreview): a printout that stops or fails
// before then is dropped, and a file of that name written earlier stays as it was.
namespace print {

class FileTarget
{
public:
    virtual ~FileTarget() = default;

    // Begins the document for that file on that paper, portrait or landscape (the paper's sides
    // swapped). False, with what to tell the user in fileError(), when it cannot be begun.
    virtual bool beginFile(const QString &path, const QPageSize &paper, long orientation) = 0;
    // Drops what has been drawn since beginFile; the file is not touched.
    virtual void abortFile() = 0;
    // Whether DoPrintPreview has written the file begun last.
    virtual bool fileWritten() const = 0;
    // The last failure as the user is told it: the file named once, what failed and why.
    virtual QString fileError() const = 0;
    // Whether the target offers a surface operation, by its name ("ForeColor"); a report that
    // uses one it does not offer is not sent to it.
    virtual bool offers(const QString &operation) const = 0;
};

// The file side of a surface; null for a target that writes no file (the preview).
inline FileTarget *fileTarget(PrintSurface *surface)
{
    return dynamic_cast<FileTarget *>(surface);
}

} // namespace print
