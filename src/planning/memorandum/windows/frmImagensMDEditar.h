#pragma once

// One task's memorandum text, edited beside the budget articles linked to the task, its resources
// and its duration. The text is the changed text when there is one, else the task text; it is
// always saved as the changed text, or as the task text when the task had none. The resources'
// quantities typed in the grid and the duration moved on the spin bar go into the plan at
// "Aceitar", together and once; Esc, "Cancelar" and the close box write nothing.

#include "common/grid/JanelaGrelha.h"
#include "platform/office/OfficeFile.h"
#include "platform/office/ProjectPlan.h"

#include <map>
#include <vector>

class CommandB;
class QLabel;
class QScrollBar;
class QTextEdit;

class frmImagensMDEditar final : public JanelaGrelha
{
    Q_OBJECT
    Q_PROPERTY(QString esteficheiro MEMBER esteficheiro)
    Q_PROPERTY(QString esteficheiroalterado MEMBER esteficheiroalterado)
    Q_PROPERTY(QString estaimagem MEMBER estaimagem)
    Q_PROPERTY(QString estaimagemalterado MEMBER estaimagemalterado)
    Q_PROPERTY(qint64 esteuniqueid MEMBER esteuniqueid)
    // The plan the memorandum window works on, and whether it is the session's (saved through
    // it) or the window's own model plan.
    Q_PROPERTY(office::ProjectPlan *Plano MEMBER Plano)
    Q_PROPERTY(bool PlanoDaSessao MEMBER PlanoDaSessao)

public:
    explicit frmImagensMDEditar(QWidget *parent = nullptr);
    ~frmImagensMDEditar() override;

    QString esteficheiro;
    QString esteficheiroalterado;
    QString estaimagem;
    QString estaimagemalterado;
    qint64 esteuniqueid = 0;
    office::ProjectPlan *Plano = nullptr;
    bool PlanoDaSessao = true;

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QTextEdit *RTB = nullptr;
    QTextEdit *RTB2 = nullptr;
    QScrollBar *VScroll2 = nullptr;
    CommandB *Ok = nullptr;
    CommandB *Cancelar = nullptr;

    // The text was changed since it was loaded.
    bool TextoMemoriaAlterado = false;
    bool duracaoAlterada() const { return m_duracaoAlterada; }
    // Where the text was read from; empty when the task had none.
    QString textoCarregado() const { return m_carregado; }

    void Form_Load();
    void CarregaArtigosAssociados();
    void CarregaRecursosTarefa();
    void MostraDuracao();
    void VScroll2_Change();
    void Ok_Click();
    void Cancelar_Click();
    // Ctrl+V in the text: the clipboard's plain text, else its picture scaled to the box. True when
    // the key was used.
    bool RTB_KeyDown(int KeyCode, int Shift);
    // Esc in the grid or in its edit box is "Cancelar"; other keys go to the grid kit.
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void TXT_KeyDown(int &KeyCode, int Shift) override;
    using JanelaGrelha::TXT_LostFocus;

protected:
    // A quantity typed into column 3: a number of zero or more, kept in the grid until "Aceitar".
    bool GravaCelula(int linha, int coluna, const QString &texto) override;
    void Form_Resize() override;
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *objecto, QEvent *evento) override;

private:
    office::ProjectPlan *planoActivo() const;
    // Where the text is saved: the changed text, or the task text for a task that had none.
    QString destinoTexto() const;
    // Reads the text into the box, with what the file it is saved to holds as it is read.
    void CarregaTexto();
    bool GravaTexto();
    // Tells that the text at caminho was written, removed or renamed since it was read, and shows
    // the task's text as it is stored now.
    void RecusaTextoMudado(const QString &caminho);
    bool GravaPlano();
    void Fecha();

    bool m_aberta = false;
    bool m_aCarregar = false;
    bool m_duracaoAlterada = false;
    bool m_sumario = false;
    qint64 m_duracao = 0;
    int m_minutosDia = 480;
    QString m_carregado;
    // The file the text is saved to, as it was when the text was read: a save finds it so or
    // writes nothing.
    office::FileVersion m_destinoLido;
    // The same of the text read, whose package the save writes on when it writes another file.
    office::FileVersion m_pacoteLido;
    // A text that exists but could not be read, so the box never showed it.
    QString m_ilegivel;
    int m_imagensColadas = 0;
    // The assignments' UIDs as loaded, row by row, and the quantities typed, by row.
    std::vector<qint64> m_uids;
    std::vector<double> m_unidadesLidas; // each assignment's units as the grid was filled
    std::map<int, double> m_editadas;
};
