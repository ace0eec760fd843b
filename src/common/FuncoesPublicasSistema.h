#pragma once

#include "platform/office/ProjectPlan.h"
#include "platform/shell/FileAssociations.h"

#include <QBrush>
#include <QList>
#include <QString>

#include <optional>

class QComboBox;
class QWidget;

// The file open and save dialog.
namespace Modulo_BrowseforFIle {

// The chosen file's full path, or the empty text when the user cancelled. filter holds pairs of
// description and pattern separated by "|" or ";" ("Ficheiro pdf (*.pdf)|*.pdf"); the first pair
// is offered first and "All Files" last.
QString ProcurarFicheiro(bool save, const QString &initialFolder, const QString &filter, const QString &title);

// The same filter in the dialog's own form: "Ficheiro pdf (*.pdf);;All Files (*)".
QString FiltroDialogo(const QString &filter);

} // namespace Modulo_BrowseforFIle

// The print settings the program asks of a printer's jobs.
namespace Impressora {

constexpr int DM_ORIENTATION = 1;
constexpr int DM_PAPERSIZE = 2;
constexpr int DM_PAPERLENGTH = 4;
constexpr int DM_PAPERWIDTH = 8;
constexpr int DM_DEFAULTSOURCE = 512;
constexpr int DM_PRINTQUALITY = 1024;
constexpr int DM_COLOR = 2048;
constexpr int DM_DUPLEX = 4096;

// Sets one field (a DM_ flag) for the program's next print jobs on that printer; the printer's
// own settings, shared with other programs and users, stay as they are. False for a printer
// that does not exist or a value outside 16 bits.
bool DefineCampoImpressora(const QString &printerName, int field, int value);

} // namespace Impressora

// The icons of the program's windows.
namespace ModuleIcon {

// Gives the window the program's icon of that name (the resource ":/icons/<name>" as .png,
// .svg or .ico; the application's own icon when there is no such resource), and with alsoOwner
// its top-level window too, so that the task bar shows it.
void DefineIconeJanela(QWidget *window, const QString &icon, bool alsoOwner);

} // namespace ModuleIcon

namespace FuncoesPublicas {

// Why a plan file could not be opened, as the end of a sentence; empty when it was.
QString RazaoPlanoNaoAberto(office::PlanOpen resultado, const QString &problema = {});

// Paints the background of the control's kind of widget (mode 0) or of its first toolbar's kind
// (mode 1) with brush, in every window of the program; other modes do nothing.
void PintaFundoBarra(QWidget *control, const QBrush &brush, int mode);

// The text of a web address answered with success, or nothing when the address could not be
// reached in time or answered with an error: an error page is never returned as the text.
std::optional<QString> ObtemTextoUrl(const QString &url);

// Makes the combo box's opened list show up to rows entries.
void AjustaAlturaListaCombo(QComboBox *combo, int rows);

// True when the file (inside a folder on a server) is reachable. When it is not, asks whether to
// try again and waits up to four seconds for it, as often as the user says yes.
bool VerificaAcessoPasta(const QString &path);

// Makes the program's file types known to the user's desktop, so that their files open in the
// program; writes only what is missing.
void RegistaTiposFicheiro(const QList<shell::FileType> &types);

} // namespace FuncoesPublicas
