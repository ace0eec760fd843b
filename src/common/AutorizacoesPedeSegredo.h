#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// A one-line prompt for a code or a password: what is typed shows as dots.
class frmPedeSegredo final : public QDialog
{
    Q_OBJECT

public:
    frmPedeSegredo(const QString &prompt, const QString &titulo, QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QLineEdit *TXT = nullptr;
    QPushButton *Ok = nullptr;
    QPushButton *Cancelar = nullptr;
};

namespace AutorizacoesSegredo {

// Asks for a code or a password through the dialog host; nothing when the user cancelled. The
// box may open holding a text (shown as dots, like anything typed).
std::optional<QString> PedeSegredo(const QString &prompt, const QString &titulo = {}, const QString &textoInicial = {});

} // namespace AutorizacoesSegredo
