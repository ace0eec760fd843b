#pragma once

#include "common/grid/JanelaGrelha.h"
#include "quality/data/ModeloCalendarioTarefas.h"

class CommandB;
class QCheckBox;
class QGroupBox;
class QRadioButton;

// The task grids: a year calendar of the quality system's tasks or of the site-direction tasks of
// every work ("frmSGQTarefas"), the site-direction definitions alone ("frmSGQTarefas5") and the
// year calendar of one work ("frmSGQTarefas7", which the works register gives estaobra and
// DiretorObra). One row per task with its months: grey not planned, blank planned, a green "V"
// done. A double-click edits a definition (text columns) or marks a due month; every dialog is
// followed by a reload of the view shown.
class frmSGQTarefas final : public JanelaGrelha
{
    Q_OBJECT
    Q_PROPERTY(QString estaobra MEMBER estaobra)
    Q_PROPERTY(QString DiretorObra MEMBER DiretorObra)

public:
    enum class Modo { Calendario, Definicoes, UmaObra };

    explicit frmSGQTarefas(Modo modo, QWidget *parent = nullptr);

    QString estaobra;
    QString DiretorObra;

    QGroupBox *Frame1 = nullptr;
    std::array<QRadioButton *, 2> Option2{}; // system view, site-direction view
    std::array<QRadioButton *, 2> Option1{}; // previous year, this year
    QCheckBox *Check1 = nullptr;             // "Ver todos os utilizadores"
    CommandB *UserControl11 = nullptr;       // "Adicionar Tarefa"
    CommandB *UserControl12 = nullptr;       // "Utilizadores"
    CommandB *UserControl13 = nullptr;       // "Enviar Email"
    CommandB *Ok = nullptr;

    Q_INVOKABLE void Actualizar();
    void UserControl11_Click();
    void UserControl12_Click();
    void UserControl13_Click();
    // Mails each person the tasks of last month not done, for the view shown; the year shown stays.
    Q_INVOKABLE void email();
    void MSFG_DblClick() override;

    int anoMostrado() const { return m_ano; }
    bool vistaObras() const { return m_modo == Modo::Calendario && Option2[1]->isChecked(); }
    // The rows shown, in grid order (row r is linhas()[r - 1]).
    const std::vector<ModeloCalendarioTarefas::Linha> &linhas() const { return m_linhas; }

protected:
    void Form_Resize() override;
    void showEvent(QShowEvent *evento) override;

private:
    void Form_Load();
    void Carrega();
    void Mostra();
    std::vector<ModeloCalendarioTarefas::Obra> ObrasRegisto() const;
    void AbreDialogo(const QString &forma, const std::function<void(ChildWindow &)> &prepara);

    Modo m_modo;
    bool m_iniciada = false;
    bool m_empresa = false;
    int m_ano = 0;
    QString m_responsavel;
    std::vector<ModeloCalendarioTarefas::Linha> m_linhas;
};
