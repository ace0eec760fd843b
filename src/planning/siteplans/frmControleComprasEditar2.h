#pragma once

// "Pasta de Fornecimento": what to do when a purchase has no folder among its site's purchase
// folders: create a new numbered one, or take an existing one and rename either the folder (after
// the purchase) or the purchase (after the folder). The opener sets the four members, runs it
// modally and reads CompraNomeRecurso back. With criapastadeimediato the folder is created as it
// loads and the dialog closes at once.

#include "common/ChildWindow.h"

#include <optional>

class CommandB;
class QLabel;
class QRadioButton;

class frmControleComprasEditar2 final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(QString novapasta MEMBER novapasta)
    Q_PROPERTY(QString esterecursonome MEMBER esterecursonome)
    Q_PROPERTY(int maiornumero MEMBER maiornumero)
    Q_PROPERTY(bool criapastadeimediato MEMBER criapastadeimediato)

public:
    frmControleComprasEditar2();

    QString novapasta; // the site folder
    QString esterecursonome;
    int maiornumero = 0;
    bool criapastadeimediato = false;

    QRadioButton *Option3 = nullptr; // a new folder
    QRadioButton *Option2 = nullptr; // an existing folder, renamed after the purchase
    QRadioButton *Option1 = nullptr; // an existing folder, the purchase renamed after it
    QLabel *Label1 = nullptr;
    CommandB *Ok = nullptr;
    CommandB *Cancelar = nullptr;

    void Form_Load();
    void Ok_Click();
    void Cancelar_Click();
    void CriaNovaPasta();
    void AssociaPastaMudaPasta();
    void AssociaPastaMudaFornecimento();

protected:
    void showEvent(QShowEvent *evento) override;

private:
    // The folder the user picks in the site's purchase folders and its name part; nothing when
    // cancelled or refused (after saying why).
    struct Escolha
    {
        QString caminho;
        QString parteNome;
    };
    std::optional<Escolha> EscolhePasta(const QString &pergunta);
    void RenomeiaMapa(const QString &antigo, const QString &novo);
    void Mensagem(const QString &texto);
    bool m_carregado = false;
};
