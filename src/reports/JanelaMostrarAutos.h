#pragma once

#include "common/ChildWindow.h"

#include <QPointer>
#include <QString>

#include <vector>

class CommandB;
class QLabel;
class QPlainTextEdit;
class JanelaAutos;

namespace ui {
class FlexGrid;
}

// One line of a measurement-report editor measured report by report: its quantity in each report,
// the total, what was invoiced so far and the balance, with values and percentages, and the line's
// note. Only "Sair" hands the edited note back (in ObservacaoAuto); Esc and the close box discard
// it. The line is read again from the editor's own store, by its ID.
class JanelaMostrarAutos : public ChildWindow
{
    Q_OBJECT

public:
    explicit JanelaMostrarAutos(const QString &formName, QWidget *parent = nullptr);

    // Set by the editor before the window is shown: the editor (its store) and the line's ID.
    QPointer<JanelaAutos> editor;
    qint64 IdLinha = 0;

    void Form_Load();
    void CarregaAutos();
    Q_INVOKABLE void Command1_Click();
    Q_INVOKABLE void Form_KeyDown(int KeyCode);
    void MSFG_SelChange();
    Q_INVOKABLE void MouseWheel(int keys, int rotation, int x, int y);

    ui::FlexGrid *MSFG = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
    QPlainTextEdit *Text1 = nullptr;
    CommandB *Command1 = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    bool m_carregada = false;
    std::vector<double> m_quantidades; // report k's quantity in row k
};
