#pragma once

#include <QDialog>

class CommandB;
class QLabel;

// The about box: a picture and the program's version, closed by one button.
class frmAbout final : public QDialog
{
    Q_OBJECT

public:
    explicit frmAbout(QWidget *parent = nullptr);

    QWidget *Picture1 = nullptr;
    QLabel *Image2 = nullptr;
    QLabel *lblVersion = nullptr;
    CommandB *Sair = nullptr;

    void Form_Load();
    void Sair_Click();
};
