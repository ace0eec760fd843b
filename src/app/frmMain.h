#pragma once

#include <QMainWindow>

class QMdiArea;

// The program's main window: an MDI frame whose children are the editors of the application.
class frmMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit frmMain(QWidget *parent = nullptr);

    QMdiArea *mdiArea() const { return m_mdiArea; }

private:
    QMdiArea *m_mdiArea = nullptr;
};
