#include "JanelasPrograma.h"
#include "app/startup/Module1.h"
#include "app/startup/OpcoesLinhaComandos.h"
#include "platform/ui/DialogHost.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Asked for its help or its version, the program answers on the console and ends.
    if (const std::optional<int> fim = OpcoesLinhaComandos::Responde(argc, argv))
        return *fim;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brevantix"));
    QApplication::setOrganizationName(QStringLiteral("Brevantix"));
    QApplication::setDesktopFileName(QStringLiteral("brevantix"));

    ui::setDialogHost(std::make_unique<ui::QtDialogHost>());
    // Each area registers its windows; the main window opens them by name.
    registerProgramWindows();
    const int resultado = Module1::Main();
    ui::setDialogHost(nullptr);
    return resultado;
}
