#pragma once

#include "common/ChildWindow.h"
#include "quality/data/DadosTarefas.h"

#include <array>

class CommandB;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// Adds, edits and deletes one task definition ("frmSGQTarefas2" for the quality system's tasks,
// "frmSGQTarefas6" for the site-direction ones). A new task is stored only by Ok; editing writes
// only what changed, so another user's change to another field survives. The person responsible
// is written only when the user picks another one. Without the company right the dialog only
// shows. The opener sets Id and NOVATAREFA.
class frmSGQTarefas2 final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(qint64 Id MEMBER Id)
    Q_PROPERTY(bool NOVATAREFA MEMBER NOVATAREFA)

public:
    explicit frmSGQTarefas2(EsquemaQualidade::Vista vista, QWidget *parent = nullptr);

    qint64 Id = 0;
    bool NOVATAREFA = false;

    QLineEdit *Proc = nullptr;
    QLineEdit *Ordem = nullptr;
    QLineEdit *Responsavel = nullptr;
    QComboBox *Nome = nullptr; // quality-system tasks only
    QPlainTextEdit *Acao = nullptr;
    QLineEdit *Registo = nullptr;
    QLineEdit *Arquivo = nullptr;
    QLineEdit *Cadencia = nullptr;
    std::array<QCheckBox *, 12> Meses{};
    CommandB *Ok = nullptr;
    CommandB *UserControl11 = nullptr; // "Cancelar"
    CommandB *UserControl12 = nullptr; // "Eliminar"

    void Ok_Click();
    void UserControl11_Click();
    void UserControl12_Click();

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void Form_Load();
    void Fecha();

    EsquemaQualidade::Vista m_vista;
    bool m_iniciada = false;
    bool m_editavel = false;
    int m_nomeInicial = -1;
    std::optional<DadosTarefas::Definicao> m_lida;
};
