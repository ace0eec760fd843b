#pragma once

#include <QString>

class QPrinter;

// What the program asks of its print jobs on a printer: orientation, paper, source, quality,
// colour and duplex, set by the classic field flags and values. They are applied to each job
// the program sends to that printer; the printer's own settings, which other programs and users
// share, are never changed.
namespace shell {

// The field flags and the values they take.
constexpr int FieldOrientation = 1;     // 1 portrait, 2 landscape
constexpr int FieldPaperSize = 2;       // 1 Letter, 5 Legal, 8 A3, 9 A4, 11 A5, ...
constexpr int FieldPaperLength = 4;     // tenths of a millimetre
constexpr int FieldPaperWidth = 8;      // tenths of a millimetre
constexpr int FieldDefaultSource = 512; // 1 upper tray, 2 lower, 4 manual, 7 automatic, ...
constexpr int FieldPrintQuality = 1024; // dots per inch when positive
constexpr int FieldColor = 2048;        // 1 monochrome, 2 colour
constexpr int FieldDuplex = 4096;       // 1 one side, 2 long edge, 3 short edge

bool printerExists(const QString &name);
QString defaultPrinterName();

// Keeps a field's value for the jobs on that printer. False for a value outside 16 bits; a flag
// not listed above is accepted and changes nothing.
bool setPrintJobDefault(const QString &printerName, int field, int value);
// Puts the kept values of the printer's jobs into a job on that printer.
void applyPrintJobDefaults(QPrinter &job, const QString &printerName);
// The same for the printer the job names.
void applyPrintJobDefaults(QPrinter &job);
void clearPrintJobDefaults();

} // namespace shell
