#include "platform/shell/PrintJobDefaults.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <limits>
#include <map>

namespace shell {

namespace {

using PrintJobFields = std::map<int, int>;

std::map<QString, PrintJobFields> &printJobStore()
{
    static std::map<QString, PrintJobFields> store;
    return store;
}

bool printJobPageSize(int paper, QPageSize::PageSizeId &id)
{
    static const std::pair<int, QPageSize::PageSizeId> sizes[] = {
        {1, QPageSize::Letter}, {3, QPageSize::Tabloid}, {4, QPageSize::Ledger},
        {5, QPageSize::Legal}, {7, QPageSize::Executive}, {8, QPageSize::A3}, {9, QPageSize::A4},
        {10, QPageSize::A4}, {11, QPageSize::A5}, {12, QPageSize::B4}, {13, QPageSize::B5},
        {20, QPageSize::Comm10E}, {27, QPageSize::DLE}, {28, QPageSize::C5E}, {66, QPageSize::A2},
        {70, QPageSize::A6}};
    for (const auto &[code, size] : sizes) {
        if (code == paper) {
            id = size;
            return true;
        }
    }
    return false;
}

bool printJobSource(int bin, QPrinter::PaperSource &source)
{
    static const std::pair<int, QPrinter::PaperSource> sources[] = {
        {1, QPrinter::Upper}, {2, QPrinter::Lower}, {3, QPrinter::Middle}, {4, QPrinter::Manual},
        {5, QPrinter::Envelope}, {6, QPrinter::EnvelopeManual}, {7, QPrinter::Auto},
        {8, QPrinter::Tractor}, {9, QPrinter::SmallFormat}, {10, QPrinter::LargeFormat},
        {11, QPrinter::LargeCapacity}, {14, QPrinter::Cassette}, {15, QPrinter::FormSource}};
    for (const auto &[code, s] : sources) {
        if (code == bin) {
            source = s;
            return true;
        }
    }
    return false;
}

} // namespace

bool printerExists(const QString &name)
{
    return !name.isEmpty() && !QPrinterInfo::printerInfo(name).isNull();
}

QString defaultPrinterName()
{
    return QPrinterInfo::defaultPrinterName();
}

bool setPrintJobDefault(const QString &printerName, int field, int value)
{
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        return false;
    switch (field) {
    case FieldOrientation: case FieldPaperSize: case FieldPaperLength: case FieldPaperWidth:
    case FieldDefaultSource: case FieldPrintQuality: case FieldColor: case FieldDuplex:
        printJobStore()[printerName][field] = value;
        break;
    default:
        break;
    }
    return true;
}

void applyPrintJobDefaults(QPrinter &job, const QString &printerName)
{
    const auto found = printJobStore().find(printerName);
    if (found == printJobStore().end())
        return;
    const PrintJobFields &fields = found->second;
    for (const auto &[field, value] : fields) {
        switch (field) {
        case FieldOrientation:
            if (value == 1 || value == 2)
                job.setPageOrientation(value == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
            break;
        case FieldPaperSize: {
            QPageSize::PageSizeId id;
            if (printJobPageSize(value, id))
                job.setPageSize(QPageSize(id));
            break;
        }
        case FieldDefaultSource: {
            QPrinter::PaperSource source;
            if (printJobSource(value, source))
                job.setPaperSource(source);
            break;
        }
        case FieldPrintQuality:
            if (value > 0)
                job.setResolution(value);
            break;
        case FieldColor:
            if (value == 1 || value == 2)
                job.setColorMode(value == 2 ? QPrinter::Color : QPrinter::GrayScale);
            break;
        case FieldDuplex:
            if (value == 1)
                job.setDuplex(QPrinter::DuplexNone);
            else if (value == 2)
                job.setDuplex(QPrinter::DuplexLongSide);
            else if (value == 3)
                job.setDuplex(QPrinter::DuplexShortSide);
            break;
        default:
            break;
        }
    }
    // A length or width of its own makes a paper of that size, the other side taken from the
    // paper the job has.
    const auto length = fields.find(FieldPaperLength);
    const auto width = fields.find(FieldPaperWidth);
    if ((length != fields.end() && length->second > 0) || (width != fields.end() && width->second > 0)) {
        const QSizeF current = job.pageLayout().pageSize().size(QPageSize::Millimeter);
        const double w = width != fields.end() && width->second > 0 ? width->second / 10.0 : current.width();
        const double l = length != fields.end() && length->second > 0 ? length->second / 10.0 : current.height();
        job.setPageSize(QPageSize(QSizeF(w, l), QPageSize::Millimeter));
    }
}

void applyPrintJobDefaults(QPrinter &job)
{
    applyPrintJobDefaults(job, job.printerName());
}

void clearPrintJobDefaults()
{
    printJobStore().clear();
}

} // namespace shell
