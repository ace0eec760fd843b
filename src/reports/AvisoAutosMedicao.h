#pragma once

#include "common/ChildWindow.h"

class CommandB;
class QCheckBox;
class QLabel;

// Tells the user that measurement reports now live in the budget file and how older report files
// are imported. Shown by the editor while the setting AvisaAutos asks for it; however it closes,
// the tick decides whether it shows again.
class AvisoAutosMedicao final : public ChildWindow
{
    Q_OBJECT

public:
    explicit AvisoAutosMedicao(QWidget *parent = nullptr);

    // Whether the editor shows the notice: the setting reads "1" (a missing one reads "0").
    static bool Avisa();

    Q_INVOKABLE void Command1_Click();

    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
    QCheckBox *Check1 = nullptr;
    CommandB *Command1 = nullptr;

protected:
    void closeEvent(QCloseEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    bool m_deslocado = false;
};
