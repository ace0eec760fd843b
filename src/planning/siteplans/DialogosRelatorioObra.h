#pragma once

// The three small windows of the works reports: how the weekly works status e-mails go out, the
// general report shown as a page and sent by e-mail, and the state of a preparation activity.
// Each is modal, made anew for every use. The sending itself belongs to the management
// indicators, which register it here; until they do, the commands that send stay disabled.

#include "common/ChildWindow.h"

#include <QString>

#include <functional>
#include <optional>

class CommandB;
class QCheckBox;
class QRadioButton;
class QTextBrowser;

namespace relatoriosobra {

// The weekly works status e-mails: the general report only, or each site's to its director first
// (with a question before each when confirmaCada).
using EnvioRelatorioObras = std::function<void(bool apenasGeral, bool confirmaCada)>;
// Sends an HTML text to the recipient; nothing when it went out, else why not in the user's words.
using EnvioRelatorioSemanal = std::function<std::optional<QString>(const QString &html, const QString &destinatario)>;
// An empty function withdraws one.
void DefineEnvioRelatorioObras(EnvioRelatorioObras envio);
void DefineEnvioRelatorioSemanal(EnvioRelatorioSemanal envio);
bool EnvioRelatorioObrasDisponivel();
bool EnvioRelatorioSemanalDisponivel();

} // namespace relatoriosobra

// "Relatório por Email".
class frmControleEmail final : public ChildWindow
{
    Q_OBJECT

public:
    frmControleEmail();

    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QCheckBox *Check1 = nullptr;
    CommandB *Ok = nullptr;
    CommandB *Cancelar = nullptr;

    void Option1_Click();
    void Option2_Click();
    void Ok_Click();
    void Cancelar_Click();
};

// "Relatório Geral": the report page, with no scripts and nothing fetched from outside.
class frmControleRelatorioGeral final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(QString mensagem MEMBER mensagem)

public:
    frmControleRelatorioGeral();

    QString mensagem;
    QTextBrowser *WebBrowser1 = nullptr;
    CommandB *CommandB1 = nullptr;
    CommandB *Ok = nullptr;

    void Form_Load();
    // Sends the page to the general report's recipient; the window closes only when it went.
    void CommandB1_Click();
    void Ok_Click();

protected:
    void showEvent(QShowEvent *evento) override;

private:
    bool m_carregado = false;
};

// The state of a preparation activity: opened with estaatividadeestado, leaves the chosen state
// in EstadoPreparacao (the starting one on Cancel or Esc) for its opener to read.
class frmControlePreparacaoEditar final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(QString estaatividadeestado MEMBER estaatividadeestado)
    Q_PROPERTY(QString EstadoPreparacao MEMBER EstadoPreparacao)

public:
    frmControlePreparacaoEditar();

    QString estaatividadeestado;
    QString EstadoPreparacao;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QRadioButton *Option3 = nullptr;
    QRadioButton *Option4 = nullptr;
    CommandB *Ok = nullptr;
    CommandB *Cancelar = nullptr;

    void Form_Load();
    void Ok_Click();
    void Cancelar_Click();

protected:
    void showEvent(QShowEvent *evento) override;

private:
    bool m_carregado = false;
};
