#pragma once

#include "common/ChildWindow.h"
#include "help/VersaoPublicada.h"

#include <QPointer>

class CommandB;
class QLabel;

// "Actualização de Versão": the program's version against the one published on the update
// server, and what that means for the user. It tells, it never downloads: a newer version is
// got from the supplier or the system's packages.
class frmActualizarVersao final : public ChildWindow
{
    Q_OBJECT

public:
    explicit frmActualizarVersao(const VersaoPublicada::Versao &instalada, QWidget *parent = nullptr);

    QWidget *Picture1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *lblAction = nullptr;
    CommandB *cmdCancel = nullptr;

    QString VersaoActual;
    QString VersaoDisponivel;

    void Form_Load();
    void IniciaInstalacao();
    void cmdCancel_Click();
    // What the answer said; public so that the outcome is seen once the answer has come.
    void MostraResposta(const net::HttpResponse &resposta);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void escondePrincipal(bool esconde);

    VersaoPublicada::Versao m_instalada;
    bool m_carregada = false;
    // What the main window showed before, given back on closing.
    QPointer<QWidget> m_navegador;
    bool m_navegadorVisivel = false;
    QString m_estado1;
    QString m_estado2;
};
