#pragma once

#include "common/grid/JanelaGrelha.h"
#include "planning/sitetasks/ListaTarefas.h"

#include <QStringList>

#include <exception>

class CommandB;
class QCalendarWidget;
class QComboBox;

// What the two site task windows share: the openers' properties (obra, a site code or "todas";
// dirobra; a preset list of sites; the reminder at opening), the site, responsible and editing
// lists, the calendar over a date cell, the remembered size, the reminder mail and the loading
// once the opener has set the properties. A window of its own above the main window.
class JanelaTarefas : public JanelaGrelha
{
    Q_OBJECT
    Q_PROPERTY(QString obra MEMBER obra)
    Q_PROPERTY(QString dirobra MEMBER dirobra)
    Q_PROPERTY(QStringList estasobras MEMBER estasobras)
    Q_PROPERTY(bool EnviarEmailDirObras MEMBER EnviarEmailDirObras)

public:
    JanelaTarefas(const QString &formName, int colunaId, QWidget *parent = nullptr);
    ~JanelaTarefas() override;

    QString obra;
    QString dirobra;
    QStringList estasobras; // a set of sites the opener lists; empty: obra alone
    bool EnviarEmailDirObras = false;

    QComboBox *Combo1 = nullptr; // the site of a new task
    QComboBox *Combo2 = nullptr; // site filter
    QComboBox *Combo3 = nullptr; // responsible filter
    QComboBox *Combo4 = nullptr; // responsible of a task
    QComboBox *Combo5 = nullptr; // area or requirement of a task
    QCalendarWidget *Calendar1 = nullptr;
    CommandB *Inserir = nullptr;
    CommandB *EnviarEmail = nullptr;
    CommandB *Ok = nullptr;

    QString FiltroResponsavel;
    QString IniciaisUtilizador;

    // The upgrade, the lists and the first load; once, on the first showing or when a test
    // calls it. False when the cost-control file cannot be used.
    virtual bool Form_Load() = 0;
    virtual void CarregaFlexGrid() = 0;
    Q_INVOKABLE void Actualizar();
    // Mails the open tasks shown to the director the opener named (all sites: the quality
    // address), after the user confirms; one send at a time, the window kept open meanwhile.
    Q_INVOKABLE void EnviarEmailTarefas();
    void Combo3_Click(int indice);
    void Ok_Click();

    const ListaTarefas::Lista &lista() const { return m_lista; }
    bool todas() const;
    // The grid row of a task, or -1.
    int linhaTarefa(qint64 id) const;
    // The site a new task of this window takes; empty in all-sites mode.
    QString obraDeNovaTarefa() const;

protected:
    static CommandB *botao(QWidget *pai, const char *nome, const QString &legenda, int larguraTwips = 1335);
    // The list the windows fill or a site code alone: the loads and the mail read it.
    ListaTarefas::Seleccao seleccao(bool requisitos) const;
    void leTamanho();
    // The responsible filter and editor, the responsible of new tasks and the user's initials.
    void CarregaResponsaveis();
    // The site filter's choice: false for a separator, which changes nothing.
    bool escolheObra(int indice);
    // A list laid over a cell, as wide as its column, showing the cell's text.
    void mostraSobreCelula(QComboBox &lista, int linha, int coluna);
    // The calendar below the cell (above it in the grid's lower third), on the cell's date.
    void mostraCalendario(int linha, int coluna);
    void escondeListas();
    // Reads the list into m_lista; a failure is said and leaves it empty.
    void leLista(bool requisitos);
    void avisaFalha(const std::exception &e);
    void seleccionaCelula(int linha, int coluna);

    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

    ListaTarefas::Lista m_lista;
    bool m_carregada = false;
    QString m_responsavelNovo; // who new tasks go to

private:
    int m_colunaId = 0;
    bool m_aEnviar = false;
};
