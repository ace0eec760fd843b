#include "app/Module1.h"
#include "platform/ui/DialogHost.h"

#include <QApplication>

// Each area registers its windows with the window registry; the main window opens them by name.
void registerBudgetWindows();

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brevantix"));
    QApplication::setOrganizationName(QStringLiteral("Brevantix"));
    QApplication::setDesktopFileName(QStringLiteral("brevantix"));

    ui::setDialogHost(std::make_unique<ui::QtDialogHost>());
    registerBudgetWindows();
    const int resultado = Module1::Main();
    ui::setDialogHost(nullptr);
    return resultado;
}
