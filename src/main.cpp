#include "app/frmMain.h"
#include "platform/ui/DialogHost.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brevantix"));
    QApplication::setOrganizationName(QStringLiteral("Brevantix"));

    ui::setDialogHost(std::make_unique<ui::QtDialogHost>());
    frmMain mainWindow;
    ui::setDialogParent(&mainWindow);
    mainWindow.show();
    const int result = QApplication::exec();
    ui::setDialogParent(nullptr);
    return result;
}
