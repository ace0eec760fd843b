#pragma once

#include <QMenu>
#include <QPointer>

// The right-click menu "ORÇAMENTOS" of the tender register: open the current tender's folder,
// edit its state, edit its record. It calls the register's operations by name, on the grid's
// current row, whatever row the click was over.
class PopUpOrcam final : public QMenu
{
    Q_OBJECT

public:
    // The menu over the register window; it reads the register's grid when an item runs.
    explicit PopUpOrcam(QWidget *estaform);

    QAction *mnuabrepasta = nullptr;
    QAction *mnueditarestado = nullptr;
    QAction *mnueditardados = nullptr;

    // Shows the menu at the pointer over a register that has data rows; nothing otherwise.
    static void MostraPoPupOrcam(QWidget *estaform);

private:
    void executa(const char *operacao, bool comReferencia);

    QPointer<QWidget> m_form;
};
