#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class CommandB;
class QLabel;
class QWidget;

// The program's own message window: the message beside a coloured band, and up to three
// buttons along the bottom right. The first is a command button; the others are captions that
// act as buttons. It is shown modally through the dialog host, and its result is the classic
// message-box code of the button chosen.
class frmMsgBox final : public QDialog
{
    Q_OBJECT

public:
    explicit frmMsgBox(QWidget *parent = nullptr);

    // Read by Form_Load: the message, and a message-box style value whose button set (0 one
    // "Sair", 1 "Aceitar" and "Cancelar", 3 "Sim", "Não" and "Cancelar", 4 "Sim" and "Não")
    // chooses the buttons; an icon part is ignored.
    QString texto;
    int Buttons = 0;

    QWidget *Picture1 = nullptr; // the coloured band
    QLabel *Label1 = nullptr;    // the message
    CommandB *Command1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;

    void Form_Load();
    // The first button: 1 for the sets with "Sair" or "Aceitar", 6 for those with "Sim".
    void Confirmar();
    // The second button: 2 after "Cancelar", 7 after "Não".
    void Label2_Click();
    // The third button, "Cancelar": 2.
    void Label3_Click();

    // The button set the style value gives: the value less its icon part.
    static int ConjuntoBotoes(int buttons);

    // Shows the message through the dialog host and returns the code of the button chosen.
    static int Mostra(const QString &texto, int buttons);

protected:
    // Esc and the title-bar button answer as the most harmless button of the set.
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void responde(int botao);

    QList<int> m_respostas; // the code of each button shown, left to right
};
