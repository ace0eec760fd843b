#pragma once

// The editor of one link of the chapter plan, a small modal dialog: the names of the two tasks,
// the link's type from a list and its lag, stepped by a spin or typed; OK stores what changed and
// Eliminar deletes the link after asking. Its opener sets the plan and the link's ID, and the plan
// window to refresh after a delete, before showing it. A locked budget is shown and every write
// refused before anything is written; Esc and the close box store nothing.

#include "common/ChildWindow.h"
#include "planning/schedule/RegistoLigacoes.h"

#include <QPointer>

class CommandB;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollBar;

class frmPlanoCapitulosSucessoras final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(int PlaneamentoID MEMBER PlaneamentoID)
    Q_PROPERTY(qlonglong ID MEMBER ID)
    Q_PROPERTY(QObject *Plano READ plano WRITE setPlano)

public:
    explicit frmPlanoCapitulosSucessoras(QWidget *parent = nullptr);

    int PlaneamentoID = 0;
    qlonglong ID = 0;
    QObject *plano() const { return m_plano; }
    void setPlano(QObject *janela) { m_plano = janela; }

    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
    QComboBox *Combo1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QScrollBar *VScroll1 = nullptr;
    CommandB *Eliminar = nullptr;
    CommandB *OK = nullptr;

    // Whether the load found the link; without it the dialog only closes.
    bool carregado() const { return m_ligacao.has_value(); }
    void Form_Load();
    void VScroll1_Change(int valor);
    void Ok_Click();
    void Eliminar_Click();

    // The four link types in the list's order.
    static const char *const Tipos[4];

protected:
    void showEvent(QShowEvent *evento) override;

private:
    // The lag the box stands for: what is typed when it reads as a lag, else the stored one.
    QString Candidato() const;

    planning::TabelasPlano m_tabelas;
    std::optional<planning::LigacaoEditada> m_ligacao;
    QString m_valorBase; // the stored lag, or "0d" when it reads as none
    QPointer<QObject> m_plano;
    int ValorScrollAnterior = 5000;
    bool m_carregado = false;
};
