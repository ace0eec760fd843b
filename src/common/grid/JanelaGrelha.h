#pragma once

#include "common/ChildWindow.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace db {
struct TableDef;
}

// A borderless box of one colour (or holding a picture) laid over other controls, as the frame
// pictures of the grids are. The layout and styling routines leave picture boxes alone.
class CaixaImagem final : public QWidget
{
    Q_OBJECT

public:
    explicit CaixaImagem(const QColor &cor, QWidget *parent = nullptr);
    void setCor(const QColor &cor);
    QColor cor() const { return m_cor; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_cor;
};

// A child window whose main grid the user edits in place. It carries the controls every editor
// window has: the grid MSFG (fixed row 0 and column 0), the floating edit box TXT, the default
// button Command1 (Enter in the grid or the box clicks it; it gives the focus back to the grid),
// the hidden measuring label Label and the six frame pictures (pictop, picbottom, picleft,
// picright in green, pic1 and pic2 in dark grey), all children of the window itself. Its grid
// and box events run the grid kit; a window overrides the handlers it treats otherwise and
// writes its own commit in GravaCelula. The window lays out MSFG itself (see PosicionaGrelha).
class JanelaGrelha : public ChildWindow
{
    Q_OBJECT

public:
    // How one typed value fills a selection of several rows: every row from the edit row to the
    // selection row; those rows only when they are less than three apart or the edit column is
    // ColunaTodasLinhas, else the edit row alone; or always the edit row alone.
    enum class Gravacao { LinhasSeleccionadas, LinhasProximas, UmaCelula };

    explicit JanelaGrelha(const QString &formName, QWidget *parent = nullptr);
    ~JanelaGrelha() override;

    ui::FlexGrid *MSFG = nullptr;
    QLineEdit *TXT = nullptr;
    QPushButton *Command1 = nullptr;
    QLabel *Label = nullptr;
    CaixaImagem *pictop = nullptr;
    CaixaImagem *picbottom = nullptr;
    CaixaImagem *picleft = nullptr;
    CaixaImagem *picright = nullptr;
    CaixaImagem *pic1 = nullptr;
    CaixaImagem *pic2 = nullptr;
    // The help picture, on the windows that have one (CriaImagemAjuda).
    QLabel *Picture8 = nullptr;

    // The wheel scrolls the grid three rows per turn, whatever its size.
    Q_INVOKABLE virtual void MouseWheel(int keys, int rotation, int x, int y);

    // Redraws the selection frame over MSFG (and moves the row highlight where it is on).
    void DesenhaMoldura();

    // While a loader fills MSFG: the hourglass, no redraw and ACarregarGrelha set; however the
    // load ends, the grid draws again and the pointer comes back.
    class CargaGrelha
    {
    public:
        explicit CargaGrelha(ui::FlexGrid &grelha);
        ~CargaGrelha();
        CargaGrelha(const CargaGrelha &) = delete;
        CargaGrelha &operator=(const CargaGrelha &) = delete;

    private:
        ui::FlexGrid &m_grelha;
    };

    // The selected cells as shown, a tab between the cells of a row and CR LF between rows, none
    // after the last; CopiaSeleccao puts it on the clipboard unless it is empty, which leaves the
    // clipboard as it was.
    QString TextoSeleccao() const;
    void CopiaSeleccao() const;

    // What the edit in progress started from (read by the commit).
    QString textoAntesEdicao() const { return TextoAntesEdicao; }
    int linhaEdicao() const { return LinhaEdicao; }
    int linhaSeleccao() const { return LinhaSeleccao; }
    int colunaEdicao() const { return ColunaEdicao; }

protected:
    // The window laid out as the grid over a strip of buttons: esquerda at its left, direita at
    // its right. The grid keeps at least a size that shows a few rows of text columns.
    void DispoeGrelhaSobreBotoes(std::initializer_list<QWidget *> esquerda, QWidget *direita);

    // The columns the user may type into: PrimeiraColunaEditavel to UltimaColunaEditavel and the
    // single columns ColunaExtra1 and ColunaExtra2 (0 for none).
    int PrimeiraColunaEditavel = 1;
    int UltimaColunaEditavel = 0;
    int ColunaExtra1 = 0;
    int ColunaExtra2 = 0;
    // The longest text each column takes; a column left out, or 0, sets no limit. The box stops
    // the typing there, and a commit of a longer text (pasted, or held by the cell) is refused
    // with a message that names the limit, the box staying open on the text.
    std::vector<int> ComprimentoMaximo;
    // The column takes the length of the field it is saved to, from the table's description.
    void LimitaColuna(int coluna, const db::TableDef &tabela, const QString &campo);
    // Whether texto fits the column; when it does not, says so, naming the column and its limit.
    bool TextoCabeColuna(int coluna, const QString &texto) const;
    // The commit writes the edit row only, never the whole selected range.
    bool GravaApenasLinhaEdicao = false;
    // How one typed value fills a selection of several rows (Gravacao).
    Gravacao ModoGravacao = Gravacao::LinhasSeleccionadas;
    int ColunaTodasLinhas = -1;
    // Whether the commit in progress fills the rows from the edit row to the selection row.
    bool GravaSeleccao() const;
    // The current row takes the colour scheme's back colour; the row left behind gets its own
    // colours back. A window that rebuilds its rows calls EsqueceRealce first.
    bool RealcaLinha = false;
    void EsqueceRealce();

    // Makes the help picture, which opens the help window about this window (disabled, and
    // saying so, while the help window is not part of the program).
    void CriaImagemAjuda();
    void Picture8_MouseDown();

    // The right-click menu of the shared pop-up: the context for the current row (empty: no
    // menu), the items the window hides, which of the shown items it can run now (the others
    // are greyed) and what a chosen item does. "editartexto" acts as F2 and never reaches
    // ExecutaMenu.
    virtual QString ContextoMenu() const { return {}; }
    virtual QStringList MenuOcultas() const { return {}; }
    virtual bool MenuDisponivel(const QString &palavra) const;
    virtual void ExecutaMenu(const QString &palavra);
    // Right button on a grid with data rows: the cell under the pointer becomes current and the
    // menu is shown and dispatched.
    void MostraMenuContexto();

    // Where the last button went down over the grid, in twips: gestures are read from it.
    double XPressao = 0;
    double YPressao = 0;

    // State of the edit in progress.
    QString TextoAntesEdicao;
    int LinhaEdicao = 0;
    int LinhaSeleccao = 0;
    int ColunaEdicao = 0;

    // The handlers, named as the controls' events. The defaults are the kit's protocol.
    virtual void MSFG_KeyDown(int &KeyCode, int Shift);
    virtual void MSFG_KeyPress(int &KeyAscii);
    virtual void MSFG_EnterCell();
    virtual void MSFG_Scroll();
    virtual void MSFG_SelChange();
    virtual void MSFG_Click();
    virtual void MSFG_DblClick();
    virtual void MSFG_MouseDown(int Button, int Shift, double x, double y);
    virtual void MSFG_MouseMove(int Button, int Shift, double x, double y);
    virtual void MSFG_MouseUp(int Button, int Shift, double x, double y);
    virtual void MSFG_GotFocus();
    virtual void MSFG_LostFocus();
    virtual void TXT_KeyDown(int &KeyCode, int Shift);
    // The commit, run once the box has lost the focus (after the handler that moved the focus
    // has finished): hides the box and writes its text into the edit column, over the edit row
    // to the selection row. Esc writes nothing.
    virtual void TXT_LostFocus();
    // Writes one row of a commit: the default puts the text into the grid cell. A window stores
    // the value in its records here (recording an undo step first) and answers false to stop
    // the commit, after telling the user why.
    virtual bool GravaCelula(int linha, int coluna, const QString &texto);
    virtual void Command1_Click();
    // After the window changed size; the default redraws the frame.
    virtual void Form_Resize();

    int comprimentoMaximoColuna(int coluna) const;

    bool eventFilter(QObject *objecto, QEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    // A window that closes drops the edit in progress, as Esc does: only Enter, Tab or moving to
    // another cell commits.
    void closeEvent(QCloseEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void ligaEventos();
    bool teclaEnter(QObject *objecto, QKeyEvent *evento);

    bool m_fechada = false; // closed: a commit queued by the box's focus-out does not run
    bool m_edicaoPorF2 = false; // how this window's own edit began
    int m_linhaRealcada = -1;
    std::vector<int> m_coresRealce; // back colours of the highlighted row's cells before it
};
