#pragma once

#include "firm/MudancaServidor.h"
#include "platform/db/Database.h"

#include <QGroupBox>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

// The part of the rights dialog that says where a firm's shared databases live: its control
// folder, or a database server (host, port, database, user, the CA that vouches for it), the
// password going to the system's keyring alone; and the two commands that move the firm's
// databases to that server and copy them back to a folder, with their progress.
class AutorizacoesServidor final : public QGroupBox
{
    Q_OBJECT

public:
    explicit AutorizacoesServidor(QWidget *parent = nullptr);

    // Shows the place the firm of the group keeps (-1: none selected, the boxes emptied).
    void Carrega(int empresa);
    // Stores what the boxes say for that firm: false, having told the user why, when the server's
    // boxes are incomplete or the password cannot be kept (then nothing is stored).
    bool Grava(int empresa);
    // Moves the firm's databases from its control folder to the server the boxes name.
    void CommandMudar_Click(int empresa);
    // Copies the firm's databases from the server the boxes name to a folder the user picks, and
    // offers to leave the server for that folder; answers the folder when the firm left.
    std::optional<QString> CommandCopiar_Click(int empresa);
    // Runs a move or a copy with the bar shown and the wait cursor; both are put back however the
    // work ends, a failure thrown from its middle included.
    MudancaServidor::Resultado ComProgresso(const std::function<MudancaServidor::Resultado(const MudancaServidor::Progresso &)> &trabalho);

    // At the start, before any firm database is opened: each move of a firm's databases killed
    // around the server's commit is told, and where the server holds them the user chooses
    // between the server's copy and the one the settings still name.
    static void PerguntaMudancasInterrompidas();

    // The server the boxes name, told to the user when incomplete.
    std::optional<db::ServerAddress> Endereco() const;
    // What a Cancel of the dialog leaves done, for the user to be told: a move to a server done
    // since the dialog opened (the firm's settings name that server already). Empty when none.
    QString FeitoQueFica() const;

    // Where the firm's databases live: the two choices and the server's boxes.
    QRadioButton *OptionPasta = nullptr;
    QRadioButton *OptionServidor = nullptr;
    QLineEdit *TextServidor = nullptr;
    QLineEdit *TextPorta = nullptr;
    QLineEdit *TextBaseDados = nullptr;
    QLineEdit *TextUtilizador = nullptr;
    QLineEdit *TextPalavraPasse = nullptr; // typed unseen; empty keeps the one in the keyring
    QLineEdit *TextCA = nullptr;
    // Where no CA is named: the fingerprint of the server's certificate the firm trusts, shown as
    // kept and asked for when the server presents another (emptied, the next Ok asks again).
    QLineEdit *TextCertificado = nullptr;
    // The two commands and the progress of the one running.
    QPushButton *CommandMudar = nullptr;
    QPushButton *CommandCopiar = nullptr;
    QProgressBar *Progresso = nullptr;
    // The firm allows this server a connection without TLS; checked, its warning shows beside it.
    QCheckBox *CheckSemCifra = nullptr;
    QLabel *LabelAvisoSemCifra = nullptr;
    // Shown on a computer without a keyring: the server's password lasts until the program closes.
    QLabel *LabelSemCofre = nullptr;

private:
    void AcrescentaSemCifra(QGridLayout &grelha, int linha);
    void AcrescentaCertificado(QGridLayout &grelha, int linha);
    // Before anything of the password goes to a server no CA vouches for: the certificate it
    // presents is the one the boxes keep, or the user, shown its fingerprint, trusts it (then it
    // is kept in endereco and the box). False when the user does not.
    bool ConfirmaCertificado(db::ServerAddress &endereco);
    bool GuardaPalavraPasse(const db::ServerAddress &endereco);
    // What both commands check first: a firm chosen, the server's boxes complete, the password
    // typed kept. The server, or none having told the user why.
    std::optional<db::ServerAddress> EnderecoDoComando(int empresa);
    // What the boxes say, as text, to tell whether the user changed them since Carrega.
    QString Mostrado() const;
    void MostraProgresso(qint64 feitas, qint64 total);
    // Whether Ok may name the server for the firm, asked of a copy there its settings do not name
    // yet; an older copy replaced first when the user says so.
    bool ConfirmaCopiaServidor(int empresa, const db::ServerAddress &a);
    bool Substitui(int empresa, const db::ServerAddress &a);

    QString m_carregado;
    // The firm and the server its databases were moved to by this dialog.
    std::optional<std::pair<int, db::ServerAddress>> m_mudado;
};
