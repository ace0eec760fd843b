#pragma once

#include "common/ChildWindow.h"
#include "planning/weeklyplan/WeeklyPlanStore.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class CommandB;
class MolduraSeleccao;
class QToolButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace ui {
class FlexGrid;
}

namespace weeklyplan {
class WeeklyBoard;
}

// The weekly plan of the work whose budget is open: one week at a time, the look-ahead plan of
// the coming weeks beside the week's own plan, kept in the budget file. One instance, brought
// forward when open. A locked budget is shown and nothing is written to it.
class frmPlanoSemanalObra : public ChildWindow
{
    Q_OBJECT
    // What the print dialog reads of the window.
    Q_PROPERTY(QDate diasemana READ diasemana)
    Q_PROPERTY(int nsemanas READ nsemanas)
    Q_PROPERTY(QString dirobra READ dirobra WRITE setDirobra)
    // The works name of the budget, for the printouts and the PPC history.
    Q_PROPERTY(QString NomeObra READ NomeObra)

public:
    // The opening: checks that a budget with its properties is open and gives it the weekly-plan
    // tables it lacks, then loads the week under planning. Null, after telling the user why, when
    // the window cannot open; the file is then as it was.
    static frmPlanoSemanalObra *Abre();
    ~frmPlanoSemanalObra() override;

    weeklyplan::WeeklyBoard *Quadro = nullptr;
    ui::FlexGrid *MSFG = nullptr;  // the board
    ui::FlexGrid *MSFG2 = nullptr; // its titles
    QLabel *Label1 = nullptr;      // the week shown
    QLabel *LabelPPC = nullptr;
    QScrollBar *HScroll1 = nullptr; // a week back or forward
    QScrollBar *HScroll2 = nullptr; // the number of look-ahead weeks, 2 to 8
    QCheckBox *EditarPlano = nullptr;
    QComboBox *Combo1 = nullptr; // the reasons for non-completion
    QLineEdit *TXT = nullptr;     // the board's floating edit box
    QScrollBar *VScroll1 = nullptr; // moves the current row up or down
    QToolButton *Image1 = nullptr;  // opens the PPC history of the work
    CommandB *Imprimir2 = nullptr;
    CommandB *importar = nullptr;
    CommandB *ImprimirComDetalhes = nullptr;
    CommandB *ImprimirPSemanal = nullptr;
    CommandB *ImportarPT5 = nullptr;
    CommandB *ApagarPT5 = nullptr;
    CommandB *Inserir = nullptr;
    CommandB *Eliminar = nullptr;
    CommandB *OK = nullptr;
    // The plan-file commands: created hidden, reached through their handlers.
    CommandB *UserControl13 = nullptr; // "Ficheiro Project"
    CommandB *AbrirProject = nullptr;
    CommandB *Atualizar = nullptr;

    QDate diasemana() const { return m_diasemana; }
    int nsemanas() const { return m_nsemanas; }
    QString dirobra() const { return m_dirobra; }
    void setDirobra(const QString &nome) { m_dirobra = nome; }
    QString NomeObra() const { return m_nomeObra; }
    bool SoLeitura() const { return m_soLeitura; }
    // The week shown was read: rows may be written from the board.
    bool SemanaCarregada() const { return m_semanaCarregada; }
    weeklyplan::WeeklyPlanStore &Loja() { return m_loja; }

    // The Monday of the week under planning today, and whether the week shown lies before it.
    static QDate SemanaCorrente();
    bool SemanaRevisao() const;
    // The longest text the board's editor takes in a column; 0 for a column it sets no limit on.
    static int TamanhoMaximoCelula(int coluna);
    int LarguraLivre() const;

    // Reloads the board of the week shown.
    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void CarregaFlexGrid();
    // Writes the result and reason of grid row LinhaActual into the week's row.
    Q_INVOKABLE bool registarPPC();
    // The week's PPC from the board, into LabelPPC and IndPPCSemana.
    void CalculaPPC();

    // One week back (passo < 0) or forward (passo > 0): forward no further than the week after
    // the one under planning, back without limit.
    void HScroll1_Change(int passo);
    void HScroll2_Change();
    void Combo1_GotFocus();
    void Combo1_Click(int indice);
    void Combo1_LostFocus();
    void Ok_Click();
    void Command1_Click();
    void Form_Resize();

    // The board locked for typing: a week under review without "Editar Planos" ticked. Only the
    // reason column stays open.
    bool Bloqueado() const;
    // Stores the text of TXT as the new text of cell (LinhaActual, ColunaActual): its one field,
    // in one commit.
    Q_INVOKABLE void registar();
    void TXT_KeyDown(int &KeyCode, int Shift);
    void TXT_LostFocus();
    void MSFG_MouseDown(int Button, int Shift, double x, double y);
    void msfg_keydown(int &KeyCode, int Shift);
    void MSFG_KeyPress(int &KeyAscii);
    void MSFG_SelChange();
    void MSFG_LostFocus();
    Q_INVOKABLE void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos);
    void Inserir_Click();
    void Eliminar_Click();
    // 99 moves the current row up, 101 down; the bar goes back to 100.
    void VScroll1_Change(int valor);
    // The selected block to the clipboard as text; the clipboard's text into the board.
    Q_INVOKABLE void Copiar();
    Q_INVOKABLE void colar();
    void ImportarSemanaAnterior(bool MostrarMensagens);
    // Fills the empty look-ahead of the week shown from a plan file's tasks of its eight weeks.
    void ImportarPT5_Click();
    void ApagarPT5_Click();
    void Image1_Click();
    // The print commands: each fixes the last grid row to print (UltimaLinhaImprimir) and hands
    // its report to the print dialog. Imprimir is the main window's print command.
    Q_INVOKABLE void Imprimir();
    void Imprimir2_Click();
    void ImprimirComDetalhes_Click();
    void ImprimirPSemanal_Click();
    // Hand a report over without touching UltimaLinhaImprimir.
    void ImprimirPlanoDetalhado();
    void ImprimirPlanoDetalhado5S(bool primeiraobra, bool ultimaobra);
    // The last grid row, searched from the bottom up to row 5, whose text in coluna is not blank;
    // 4 when none is.
    int UltimaLinhaPreenchida(int coluna) const;
    // Stores a plan file, relative to the works folder, as the work's plan; then closes.
    void UserControl13_Click();
    void AssociarProject();
    // The work's plan (link) handed to the planning program, saved first.
    void AbrirProject_Click();
    // The work's plan made current again, then the board reloaded.
    void Atualizar_Click();
    void MSFG_MouseMove(int Button, int Shift, double x, double y);

    // The cell being edited or saved.
    int LinhaActual = 0;
    int ColunaActual = 0;
    QString TextoAnterior;
    bool GrelhaPerdeuFoco = false;
    // The work's plan file; the task chart opens from a Shift+click only when there is one.
    QString link;

protected:
    void resizeEvent(QResizeEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objecto, QEvent *evento) override;

private:
    frmPlanoSemanalObra(weeklyplan::WeeklyPlanStore loja, QString nomeObra, bool soLeitura);
    // Commits an edit still open on the board before the week changes; false keeps the week.
    // Nothing can be open while the board is only shown.
    bool ConfirmaEdicao() { return true; }
    void Form_Load();
    void Form_Unload();
    void CriaControlos();
    void EscreveSemana();
    void EstiloSemana();
    void PreencheRazoes();
    void actionHScroll1(int accao);
    void ligaQuadro();
    // The fields a text in a cell stores, added to campos; the table written, or nothing when the
    // cell stores nothing or is locked.
    std::optional<weeklyplan::WeeklyPlanStore::Table> camposCelula(int linha, int coluna, const QString &texto,
                                                                    weeklyplan::WeeklyPlanStore::Fields &campos) const;
    // Writes the fields of one half of a grid row; false after telling the user why.
    bool gravaLinha(int linha, weeklyplan::WeeklyPlanStore::Table tabela, const weeklyplan::WeeklyPlanStore::Fields &campos);
    bool gravaCelula(int linha, int coluna, const QString &texto);
    // Reloads the board and makes (linha, coluna) current again.
    void recarrega(int linha, int coluna);
    std::optional<qint64> idLinha(weeklyplan::WeeklyPlanStore::Table tabela, int linha) const;
    bool podeEscrever();
    // The stored row of the current column's half behind a grid row, and that half.
    std::optional<qint64> linhaDaMetade(int linha, weeklyplan::WeeklyPlanStore::Table &tabela) const;
    // Runs an insertion, deletion or move; true when it changed the week.
    bool alteraLinhas(const std::function<bool()> &operacao);
    void cicloResultado(int linha, int coluna);
    void estadoSemana(int linha, int coluna);

    weeklyplan::WeeklyPlanStore m_loja;
    QString m_nomeObra;
    QString m_dirobra;
    bool m_soLeitura = false;
    bool m_semanaCarregada = false;
    bool m_carregada = false;
    bool m_maximizada = false;
    bool FormularioACarregar = false;
    std::unique_ptr<MolduraSeleccao> m_moldura;
    bool m_caixaAberta = false; // the edit box was opened over a cell and not yet committed
    QDate m_diasemana;
    int m_nsemanas = 8;
    int NumeroLinhas = 26;
    QString TextoSemana;
    int m_linhaCombo = 0;
    int m_colunaCombo = 0;
};
