#pragma once

#include "common/ChildWindow.h"
#include "common/gravacao/MensagemGravacao.h"
#include "planning/weeklyplan/CatalogoMotivos.h"
#include "planning/weeklyplan/RegistoPlanoSemanal.h"
#include "planning/weeklyplan/windows/QuadroSemanal.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CommandB;
class MolduraSeleccao;
class QCheckBox;
class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QScrollBar;

namespace ui {
class FlexGrid;
}

// What the two weekly plan windows share: one week at a time on the weekly board, typed in
// place, marked with the mouse, its rows inserted, deleted and moved, the previous week copied
// forward and the clipboard. Every change is stored at once, one field or one operation per
// commit, and the board is then shown again from the file. The window that derives from it
// brings its file, its board's profile, its messages and its own commands.
class JanelaQuadroSemanal : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(QDate diasemana READ diasemana)
    Q_PROPERTY(int nsemanas READ nsemanas)

public:
    // The numbers of what each window says when its file refuses a change.
    struct Mensagens
    {
        int soLeitura = 0;         // the file may only be read
        int semanaNaoLida = 0;     // the week could not be read
        int gravacaoFalhou = 0;    // a cell or a result was not stored
        int linhasNaoAlteradas = 0; // an insertion, deletion or move was not stored
        int copiaFalhou = 0;       // the previous week was not copied
    };

    ~JanelaQuadroSemanal() override;

    planosemanal::QuadroSemanal *Quadro = nullptr;
    ui::FlexGrid *MSFG = nullptr;  // the board
    ui::FlexGrid *MSFG2 = nullptr; // its titles
    QLabel *Label1 = nullptr;      // the week shown
    QLabel *LabelPPC = nullptr;
    QScrollBar *HScroll1 = nullptr; // a week back or forward
    QScrollBar *HScroll2 = nullptr; // the number of look-ahead weeks, 2 to 8
    QCheckBox *EditarPlano = nullptr;
    QComboBox *Combo1 = nullptr;    // the reasons for non-completion
    QLineEdit *TXT = nullptr;       // the board's floating edit box
    QScrollBar *VScroll1 = nullptr; // moves the current row up or down
    CommandB *importar = nullptr;   // copies the previous week's look-ahead
    CommandB *ImportarPT5 = nullptr;
    CommandB *ApagarPT5 = nullptr;
    CommandB *Inserir = nullptr;
    CommandB *Eliminar = nullptr;
    CommandB *OK = nullptr;
    // The plan-file commands.
    CommandB *UserControl13 = nullptr; // "Ficheiro Project"
    CommandB *AbrirProject = nullptr;
    CommandB *Atualizar = nullptr;

    QDate diasemana() const { return m_diasemana; }
    int nsemanas() const { return m_nsemanas; }
    bool SoLeitura() const { return m_soLeitura; }
    // The week shown was read: rows may be written from the board.
    bool SemanaCarregada() const { return m_semanaCarregada; }
    planosemanal::RegistoPlanoSemanal &Loja() { return m_loja; }

    // The Monday of the week under planning today, and whether the week shown lies before it.
    static QDate SemanaCorrente();
    bool SemanaRevisao() const;
    // The longest text the board's editor takes in a column; 0 for a column it sets no limit on.
    static int TamanhoMaximoCelula(int coluna);

    // Reloads the board of the week shown.
    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void CarregaFlexGrid();
    // Writes the result and reason of grid row LinhaActual into the week's row.
    Q_INVOKABLE bool registarPPC();
    // The week's PPC from the board, into LabelPPC.
    void CalculaPPC();

    // Shows the week of that Monday: its title, colours, widths, lines and PPC. Reading writes
    // nothing; the current cell stays inside the board.
    void MostraSemana(const QDate &segunda);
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

    // The board locked for typing: a week under review without "Editar Plano" ticked. Only the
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
    void MSFG_MouseMove(int Button, int Shift, double x, double y);
    Q_INVOKABLE void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos);
    void Inserir_Click();
    void Eliminar_Click();
    // 99 moves the current row up, 101 down; the bar goes back to 100.
    void VScroll1_Change(int valor);
    // The selected block to the clipboard as text; the clipboard's text into the board.
    Q_INVOKABLE void Copiar();
    Q_INVOKABLE void colar();
    void ImportarSemanaAnterior(bool MostrarMensagens);
    // Stores a plan file, relative to the works folder, as the site's plan; then closes.
    void UserControl13_Click();
    void AssociarProject();
    // The plan (link) made current again, then the board reloaded.
    void Atualizar_Click();

    // The cell being edited or saved.
    int LinhaActual = 0;
    int ColunaActual = 0;
    QString TextoAnterior;
    bool GrelhaPerdeuFoco = false;
    // The plan file; the task chart opens from a Shift+click only when there is one.
    QString link;

protected:
    JanelaQuadroSemanal(const QString &nome, planosemanal::PerfilQuadro perfil, planosemanal::RegistoPlanoSemanal loja, bool soLeitura,
                        Mensagens mensagens);

    // The week's title in Label1.
    virtual void EscreveSemana() = 0;
    // After every load of the week, for what the window shows beside the board.
    virtual void DepoisDeCarregar() {}
    // An insertion on a row the file does not hold yet first stores the rows of its half up to it.
    virtual bool InserirCriaLinhas() const { return false; }
    // Where the plan-file dialog starts, and the separator the stored plan file is written with.
    virtual QString PastaInicialPlano() const = 0;
    virtual QChar SeparadorPlano() const { return QLatin1Char('/'); }

    // The reading of the "NSemanas" setting and the board's first rows, for Form_Load.
    void PreparaQuadro(const std::vector<planosemanal::MotivoCatalogo> &razoes);
    void EstiloSemana();
    // The window's layout: the line above the board, the board, and under it the columns of
    // buttons, the row bar, the two boxes on top of each other and "Sair" on the right.
    void DispoeJanela(QLayout *topo, const std::vector<std::vector<QWidget *>> &colunas, QWidget *caixaCima, QWidget *caixaBaixo);
    // Commits an edit still open on the board before the week changes; false keeps the week.
    bool ConfirmaEdicao() { return true; }
    void Form_Unload();
    // Reloads the board and makes (linha, coluna) current again.
    void recarrega(int linha, int coluna);
    // May the board write? Tells the user why not.
    bool podeEscrever();
    // Runs an insertion, deletion, move or compaction; true when it changed the week. A change
    // the file refuses is told and the board shows again what the file holds.
    bool alteraLinhas(const std::function<bool()> &operacao);
    void mensagem(int numero) const;

    void resizeEvent(QResizeEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objecto, QEvent *evento) override;

    planosemanal::RegistoPlanoSemanal m_loja;
    Mensagens m_mensagens;
    bool m_soLeitura = false;
    bool m_semanaCarregada = false;
    bool m_carregada = false;
    bool FormularioACarregar = false;
    QDate m_diasemana;
    int m_nsemanas = 8;
    // The rows a week is shown on at least: more when the week holds more.
    int m_linhasQuadro = planosemanal::QuadroSemanal::LinhasIniciais;

    // Another board stored the row or changed the field this one showed: what it holds now, the
    // field named by its column's title (or by the caption of one of the boxes in campos).
    void avisaLinhaOcupada(const planosemanal::LinhaOcupada &ocupada, planosemanal::RegistoPlanoSemanal::Tabela tabela,
                           std::vector<MensagemGravacao::Campo> campos = {}) const;

private:
    void CriaControlosComuns();
    void ligaQuadro();
    void actionHScroll1(int accao);
    // The fields a text in a cell stores, added to campos; the table written, or nothing when the
    // cell stores nothing or is locked.
    std::optional<planosemanal::RegistoPlanoSemanal::Tabela> camposCelula(int linha, int coluna, const QString &texto,
                                                                    planosemanal::RegistoPlanoSemanal::Campos &campos) const;
    // Writes the fields of one half of a grid row; false after telling the user why.
    bool gravaLinha(int linha, planosemanal::RegistoPlanoSemanal::Tabela tabela, const planosemanal::RegistoPlanoSemanal::Campos &campos);
    // The fields of a row as the board showed them, for its save to be checked against.
    planosemanal::RegistoPlanoSemanal::Campos camposVistos(int linha, planosemanal::RegistoPlanoSemanal::Tabela tabela,
                                                     const planosemanal::RegistoPlanoSemanal::Campos &campos) const;
    bool gravaCelula(int linha, int coluna, const QString &texto);
    std::optional<qint64> idLinha(planosemanal::RegistoPlanoSemanal::Tabela tabela, int linha) const;
    // The stored row of the current column's half behind a grid row, and that half.
    std::optional<qint64> linhaDaMetade(int linha, planosemanal::RegistoPlanoSemanal::Tabela &tabela) const;
    void cicloResultado(int linha, int coluna);
    void estadoSemana(int linha, int coluna);

    std::unique_ptr<MolduraSeleccao> m_moldura;
    bool m_maximizada = false;
    bool m_caixaAberta = false; // the edit box was opened over a cell and not yet committed
    int m_linhaCombo = 0;
    int m_colunaCombo = 0;
};
