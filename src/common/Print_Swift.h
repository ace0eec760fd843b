#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QVariant;

// A print document held as a control of a window, with a caption and a button that shows the
// document's preview. The document is an object of the print layer (a print surface), made by
// the installed factory; the control calls its Show by name, and without a document the button
// does nothing.
class Print_Swift final : public QWidget
{
    Q_OBJECT

public:
    using FabricaDocumento = std::function<QObject *(QWidget *dono)>;

    explicit Print_Swift(QWidget *parent = nullptr);

    // The caption shown beside the button; not kept with the window.
    void setCaption(const QVariant &caption);
    // The document, on which callers call the print layer's operations; null without a factory.
    QObject *Doc() const { return Doc1.data(); }
    WId hWnd() { return winId(); }

    QPointer<QObject> Doc1;
    QPushButton *Command1 = nullptr;
    QLabel *Label1 = nullptr;

    void Command1_Click();

    // How the print layer makes a document for a control.
    static void setFabricaDocumento(FabricaDocumento fabrica);
    // The program's own: the print layer's preview, speaking the user's language. Installed
    // until another is set.
    static FabricaDocumento fabricaPrevisao();
};
