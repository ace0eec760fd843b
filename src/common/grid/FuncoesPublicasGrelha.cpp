/*
 * Gives the program's grids their shared behaviour: editing a cell in a text box laid over it, the
 * frame around the selection, the mouse pointer, wheel turns, and texts and widths worked out from
 * the cells. Editing starts with EditarCelulaTecla, which places the box, goes on with
 * EditarCelulaCaracter for a typed character, and then EditarCelulaTeclaCaixa handles keys pressed
 * in the box; they share the globals EdicaoPorF2 and EdicaoCancelada. Wheel turns go from one
 * application-wide event filter to the hooked window that holds the control, and TrataRodaRato
 * calls that window's MouseWheel notch by notch. Grid geometry is in twips, while screen points
 * are in pixels.
 */
#include "common/grid/FuncoesPublicasGrelha.h"

#include "common/ChildWindow.h"
#include "common/Cores.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/controls/LimiteTexto.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QDebug>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStringList>
#include <QWheelEvent>

#include <algorithm>
#include <exception>

namespace FuncoesPublicas {

namespace {

// An extra column of 0 means none, so column 0 can be editable only through the range. With
// primeira 2, ultima 4 and extra1 7, columns 2 to 4 and 7 can be edited, and 5 cannot.
bool grelhaColunaEditavel(const ui::FlexGrid &grelha, int primeira, int ultima, int extra1, int extra2)
{
    const int coluna = grelha.Col();
    if (extra1 != 0 && coluna == extra1)
        return true;
    if (extra2 != 0 && coluna == extra2)
        return true;
    return coluna >= primeira && coluna <= ultima;
}

// Space, digits and letters and the numeric pad, F2, and the keyboard's punctuation keys.
bool grelhaTeclaAceite(int keyCode)
{
    // Enter, Escape, Tab and the arrows lie below 48 and are not the space, so they stay with the
    // grid. Of the codes from 112 to 127, the function keys, F2 alone is let through.
    return keyCode == ui::vbKeySpace || (keyCode >= 48 && keyCode <= 111) || keyCode == ui::vbKeyF2
           || keyCode >= 128;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// In-place editing

QString EditarCelulaTecla(ui::FlexGrid &grelha, QLineEdit &caixa, int KeyCode, int comprimentoMaximo,
                          int primeira, int ultima, int extra1, int extra2)
{
    // An empty result does not tell a refused key from an accepted one: only F2 returns the cell's
    // text. For other accepted keys the box is just prepared and placed, and EditarCelulaCaracter
    // fills and shows it.
    if (!grelhaColunaEditavel(grelha, primeira, ultima, extra1, extra2))
        return {};
    if (!grelhaTeclaAceite(KeyCode))
        return {};

    // F2 opens the box on the cell's text: one longer than the limit stays whole, for the commit
    // to refuse, instead of being cut by the box.
    if (comprimentoMaximo > 0)
        LimiteTexto::Para(caixa, comprimentoMaximo);
    // The box takes the cell's side, so the text does not jump when editing starts.
    const bool direita = grelha.ColAlignment(grelha.Col()) == ui::FlexGrid::flexAlignRightBottom;
    caixa.setAlignment((direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);

    if (grelha.CellHeight() > 0) {
        // The box goes over the cell, in the grid's container, still hidden.
        ui::twips::move(caixa, ui::twips::left(grelha) + grelha.CellLeft(),
                        ui::twips::top(grelha) + grelha.CellTop(), grelha.CellWidth(), grelha.CellHeight());
    }

    if (KeyCode != ui::vbKeyF2) {
        // With the flag off, the arrow keys in the box leave the cell instead of moving the caret.
        EdicaoPorF2 = false;
        return {};
    }
    const QString texto = grelha.Text();
    caixa.setText(texto);
    caixa.show();
    caixa.raise();
    caixa.setFocus(Qt::OtherFocusReason);
    // The caret goes behind the existing text, so typing adds to it.
    caixa.setCursorPosition(int(texto.size()));
    EdicaoPorF2 = true;
    EdicaoCancelada = false; // a new edit: an earlier Esc does not cancel it
    return texto;
}

// The typed character replaces the cell's text, unlike F2, which keeps it. The text from before is
// returned, so that the caller has it to restore.
QString EditarCelulaCaracter(ui::FlexGrid &grelha, QLineEdit &caixa, int KeyAscii, int primeira,
                             int ultima, int extra1, int extra2)
{
    if (!grelhaColunaEditavel(grelha, primeira, ultima, extra1, extra2))
        return {};
    // Control codes such as Tab (9), Enter (13) and Escape (27) open no box; the focus goes back
    // to the grid, if it can take it.
    if (KeyAscii <= 27) {
        if (grelha.isVisible() && grelha.isEnabled())
            grelha.setFocus(Qt::OtherFocusReason);
        return {};
    }
    const QString antes = grelha.Text();
    const char32_t caracter = char32_t(KeyAscii);
    // Built from a full code point, so a character beyond 16 bits is not cut.
    caixa.setText(QString::fromUcs4(&caracter, 1));
    caixa.setCursorPosition(int(caixa.text().size()));
    caixa.show();
    caixa.raise();
    caixa.setFocus(Qt::OtherFocusReason);
    EdicaoCancelada = false; // a new edit: an earlier Esc does not cancel it
    return antes;
}

// KeyCode is also an output: it is set to 0 once Up or Down has moved the row, so that the caller
// can tell the key was used up. Left and Right leave it as it was.
void EditarCelulaTeclaCaixa(ui::FlexGrid &grelha, QLineEdit &caixa, const QString &textoAntes, int &KeyCode)
{
    // Lifts the lock that the numeric pad's decimal key put on the box at the previous key-down.
    caixa.setReadOnly(false);

    if (KeyCode == ui::vbKeyDecimal) {
        caixa.show();
        // The numeric pad's key gives the locale's decimal sign, a comma or a point, whatever the
        // keyboard layout would type.
        caixa.insert(QString(QLocale().decimalPoint()));
        caixa.setReadOnly(true); // until the next key-down: the key's own sign is not typed
    }

    if (KeyCode == ui::vbKeyEscape) {
        caixa.setText(textoAntes);
        grelha.setFocus(Qt::OtherFocusReason);
        caixa.hide();
        EdicaoCancelada = true;
    } else {
        EdicaoCancelada = false;
    }

    if (EdicaoPorF2)
        return; // the arrows move the caret

    switch (KeyCode) {
    case ui::vbKeyUp:
        grelha.setFocus(Qt::OtherFocusReason);
        // Stops at the first row below the fixed ones, so the selection never goes into the
        // headings.
        if (grelha.Row() > grelha.FixedRows())
            grelha.setRow(grelha.Row() - 1);
        KeyCode = 0;
        break;
    case ui::vbKeyDown:
        grelha.setFocus(Qt::OtherFocusReason);
        if (grelha.Row() < grelha.Rows() - 1) {
            grelha.setRow(grelha.Row() + 1);
            // CellTop already refers to the new row here, so setRow has to come first. If that row
            // ends below the grid's height, the view scrolls by one row.
            if (grelha.CellTop() + grelha.CellHeight() > ui::twips::height(grelha))
                grelha.setTopRow(grelha.TopRow() + 1);
        }
        KeyCode = 0;
        break;
    case ui::vbKeyLeft: {
        grelha.setFocus(Qt::OtherFocusReason);
        int coluna = grelha.Col();
        // Columns of width 0 are hidden and passed over: from column 4, with 3 hidden, the
        // selection goes to 2.
        while (coluna > grelha.FixedCols()) {
            --coluna;
            if (grelha.ColWidth(coluna) > 0)
                break;
        }
        grelha.setCol(coluna);
        break;
    }
    // Mirrors Left, going towards the last column and passing hidden ones in the same way.
    case ui::vbKeyRight: {
        grelha.setFocus(Qt::OtherFocusReason);
        int coluna = grelha.Col();
        while (coluna < grelha.Cols() - 1) {
            ++coluna;
            if (grelha.ColWidth(coluna) > 0)
                break;
        }
        grelha.setCol(coluna);
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Selection frame, pointer and look

void DesenhaMolduraCelula(ui::FlexGrid &grelha, QWidget &pic1, QWidget &pic2, QWidget &pictop,
                          QWidget &picbottom, QWidget &picleft, QWidget &picright,
                          bool esconderArestas, bool estender, QWidget *imagem)
{
    // While a grid is loading or not redrawing, its positions are not worth following; the frame
    // is left as it was.
    if (ACarregarGrelha || !grelha.Redraw())
        return;
    if (grelha.Rows() == 0 || grelha.Cols() == 0)
        return;

    const int linha = grelha.Row(), linhaSel = grelha.RowSel();
    // RowSel and ColSel are the far end of the selection and may lie above or left of Row and Col,
    // so both ends are put in order first.
    const int primeira = std::min(linha, linhaSel), ultima = std::max(linha, linhaSel);
    const int colunaI = std::min(grelha.Col(), grelha.ColSel());
    const int colunaF = std::max(grelha.Col(), grelha.ColSel());
    auto topo = [&](int r) { return double(grelha.RowPos(r)); };
    auto fundo = [&](int r) { return double(grelha.RowPos(r)) + grelha.RowHeight(r); };
    // Bottom edge of the fixed rows: scrolled rows disappear under it, so the frame must not be
    // drawn above it.
    const double fixas = grelha.FixedRows() > 0 ? fundo(grelha.FixedRows() - 1) : topo(0);

    const double gLeft = ui::twips::left(grelha);
    const double gTop = ui::twips::top(grelha);
    const double gWidth = ui::twips::width(grelha);
    const double gHeight = ui::twips::height(grelha);

    // The row lines run to the last column, or across the grid short of its scroll bar.
    const int ultimaColuna = grelha.Cols() - 1;
    const double direitaColunas = double(grelha.ColPos(ultimaColuna)) + grelha.ColWidth(ultimaColuna);
    double largura = direitaColunas < gWidth ? direitaColunas
                                             : gWidth - (grelha.hasVerticalScrollBar() ? 250 : 0);
    // Here the row lines end at the right edge of imagem instead of at the grid's own width.
    if (estender && imagem)
        largura = ui::twips::left(*imagem) + ui::twips::width(*imagem) - gLeft;

    // All six are shown first and the steps below hide those that do not apply, so nothing hidden
    // by an earlier call stays hidden by mistake.
    for (QWidget *pic : {&pic1, &pic2, &pictop, &picbottom, &picleft, &picright})
        pic->show();

    // With the grid at 100 and a column at 1000 that is 800 wide, x1 is 1100, x2 is 1885 and w is
    // 800.
    const double x1 = gLeft + grelha.ColPos(colunaI);
    const double x2 = gLeft + grelha.ColPos(colunaF) + grelha.ColWidth(colunaF) - 15;
    double y1 = gTop + topo(primeira);
    const double y2 = gTop + fundo(ultima) - 15;
    double h = fundo(ultima) - topo(primeira);
    const double w = double(grelha.ColPos(colunaF)) + grelha.ColWidth(colunaF) - grelha.ColPos(colunaI);
    // Half of this is how far the two row lines sit inside the current row: 2.5 twips for a single
    // row, 15 for a range of rows.
    const double recuo = linha == linhaSel ? 5 : 30;

    const bool acimaDasVisiveis = topo(primeira) < fixas;
    if (acimaDasVisiveis) {
        // The part under the fixed rows is cut off. With fixas 300 and a range from -200 to 700,
        // the side bars are 400 high instead of 900 and start at the fixed rows' bottom.
        h = fundo(ultima) - fixas;
        y1 = gTop + fixas;
        pictop.hide();
        pic1.hide();
    }
    const bool descendo = linha <= linhaSel;
    // The range ends under the fixed rows, so its bottom edge is out of view.
    if (descendo ? fundo(ultima) < fixas : fundo(ultima) <= fixas) {
        picbottom.hide();
        pic2.hide();
    }
    // The range runs past the grid's bottom: with a height of 3000 and a range from 2800 to 3100,
    // the side bars are 200 high and there is no bottom bar.
    if (gHeight < fundo(ultima)) {
        // The bars stop at the grid's bottom; they start at the fixed rows' bottom when the
        // range also reaches above the visible rows.
        h = gHeight - (acimaDasVisiveis ? fixas : topo(primeira));
        picbottom.hide();
        if (gHeight < fundo(primeira))
            pic2.hide();
        if (gHeight < topo(primeira)) {
            pictop.hide();
            pic1.hide();
        }
    }

    ui::twips::move(pictop, x1, y1, w, 37);
    ui::twips::move(picbottom, x1, y2, w, 37);
    ui::twips::move(picleft, x1, y1, 37, h);
    ui::twips::move(picright, x2, y1, 37, h);
    // The two row lines follow the current row, not the whole range.
    ui::twips::move(pic1, gLeft, gTop + topo(linha) + recuo / 2, largura, 10);
    ui::twips::move(pic2, gLeft, gTop + fundo(linha) - recuo / 2, largura, 10);

    // Has to come after the show calls above, which would bring the bars back.
    if (esconderArestas) {
        for (QWidget *pic : {&pictop, &picbottom, &picleft, &picright})
            pic->hide();
    }
    pic1.raise();
    pic2.raise();
}

void AtualizaCursorGrelha(ui::FlexGrid &grelha, QWidget &pic1, QWidget &pic2, QWidget &pictop,
                          QWidget &picbottom, QWidget &picleft, QWidget &picright)
{
    const QCursor *aplicacao = QApplication::overrideCursor();
    // While the application shows its wait pointer, the grid must not put its own over it.
    if (aplicacao && aplicacao->shape() == Qt::WaitCursor) {
        grelha.setMousePointer(ui::FlexGrid::flexDefault);
        return;
    }
    const int linhaRato = grelha.MouseRow();
    // Below the fixed rows the cell pointer is used, and on the last fixed row the column pointer.
    // The test against 0 matters in a grid without fixed rows, where FixedRows() - 1 is -1, the
    // same as a row value of -1.
    if (linhaRato >= grelha.FixedRows() && linhaRato >= 0) {
        grelha.setMouseIcon(JanelaPrincipal::CursorCelula());
        grelha.setMousePointer(ui::FlexGrid::flexCustom);
    } else if (linhaRato >= 0 && linhaRato == grelha.FixedRows() - 1) {
        grelha.setMouseIcon(JanelaPrincipal::CursorColuna());
        grelha.setMousePointer(ui::FlexGrid::flexCustom);
    } else {
        grelha.setMousePointer(ui::FlexGrid::flexDefault);
    }
    // Qt shows a new pointer at once: no need to let pending messages run first.
    if (grelha.MouseCol() != ColunaRatoAnterior || grelha.MouseRow() != LinhaRatoAnterior) {
        // The last cell under the mouse is kept in globals, so the frame is redrawn when the mouse
        // enters another cell and not on every move.
        ColunaRatoAnterior = grelha.MouseCol();
        LinhaRatoAnterior = grelha.MouseRow();
        DesenhaMolduraCelula(grelha, pic1, pic2, pictop, picbottom, picleft, picright);
    }
}

void AplicaEstiloGrelha(ui::FlexGrid &grelha)
{
    grelha.setBorderStyle(1);
    grelha.setFocusRect(ui::FlexGrid::flexFocusLight);
    grelha.setGridColor(RGB(224, 224, 224));
    grelha.setGridColorFixed(RGB(224, 224, 224));
}

void AjustaGrelha(ui::FlexGrid &, double, double)
{
}

// ---------------------------------------------------------------------------------------------
// Mouse wheel

namespace {

// Watches the wheel for every hooked window, in the application's event filter, so that a turn
// over any control of the window reaches the window, as the classic window procedure saw it.
class FiltroRodaRato final : public QObject
{
public:
    // Guarded pointers: a window destroyed without DesligaRodaRato becomes null here instead of
    // dangling, and rodaRatoLimpa removes it later.
    QList<QPointer<QWidget>> janelas;

protected:
    // Sees every event of the application, so anything but a wheel turn over a widget leaves at
    // once. Returning true keeps the turn from the control under the mouse; false lets it go on as
    // usual.
    bool eventFilter(QObject *objecto, QEvent *evento) override
    {
        if (evento->type() != QEvent::Wheel || !objecto->isWidgetType())
            return false;
        QWidget *form = ProcuraFormPorJanela(static_cast<QWidget *>(objecto));
        if (!form || !janelas.contains(QPointer<QWidget>(form)))
            return false;
        return TrataRodaRato(form, *static_cast<QWheelEvent *>(evento));
    }
};

// Exists only while windows are hooked: LigaRodaRato creates it and rodaRatoLimpa deletes it.
FiltroRodaRato *rodaRatoFiltro = nullptr;

// One notch of a standard wheel, and where a window keeps the part of a notch turned so far.
constexpr int rodaRatoPasso = 120;
constexpr const char *rodaRatoAcumulado = "bvxRodaRatoAcumulado";

// Drops the entries of destroyed windows and, when none is left, the filter itself. Deleting the
// object also takes it out of the application's event filters.
void rodaRatoLimpa()
{
    if (!rodaRatoFiltro)
        return;
    rodaRatoFiltro->janelas.removeAll(QPointer<QWidget>());
    if (rodaRatoFiltro->janelas.isEmpty()) {
        delete rodaRatoFiltro;
        rodaRatoFiltro = nullptr;
    }
}

} // namespace

void LigaRodaRato(QWidget *janela)
{
    if (!janela || !qApp)
        return;
    if (!rodaRatoFiltro) {
        rodaRatoFiltro = new FiltroRodaRato;
        qApp->installEventFilter(rodaRatoFiltro);
    }
    // A window is listed once however often it is hooked, so one DesligaRodaRato is enough to
    // unhook it.
    if (!rodaRatoFiltro->janelas.contains(QPointer<QWidget>(janela)))
        rodaRatoFiltro->janelas.append(janela);
    // Only after the append: before it, a filter just created would have an empty list and be
    // deleted.
    rodaRatoLimpa();
}

void DesligaRodaRato(QWidget *janela)
{
    if (!rodaRatoFiltro || !janela)
        return;
    rodaRatoFiltro->janelas.removeAll(QPointer<QWidget>(janela));
    rodaRatoLimpa();
}

bool RodaRatoLigada(const QWidget *janela)
{
    if (!rodaRatoFiltro || !janela)
        return false;
    // Compared one by one because a QPointer<QWidget> cannot be made from a const pointer.
    for (const QPointer<QWidget> &ligada : std::as_const(rodaRatoFiltro->janelas)) {
        if (ligada == janela)
            return true;
    }
    return false;
}

// Returns whether the turn was used. A sideways turn, a point outside the window, or a window
// without a MouseWheel of this signature gives false, and the event goes on to the control.
bool TrataRodaRato(QWidget *janela, const QWheelEvent &evento)
{
    if (!janela)
        return false;
    const int rotacao = evento.angleDelta().y();
    if (rotacao == 0)
        return false; // a sideways turn
    // One bit for each button or key held: 1 left, 2 right, 4 Shift, 8 Ctrl, 16 middle. Ctrl with
    // the left button gives 9.
    int teclas = 0;
    const Qt::MouseButtons botoes = evento.buttons();
    if (botoes & Qt::LeftButton)
        teclas |= 0x1;
    if (botoes & Qt::RightButton)
        teclas |= 0x2;
    if (evento.modifiers() & Qt::ShiftModifier)
        teclas |= 0x4;
    if (evento.modifiers() & Qt::ControlModifier)
        teclas |= 0x8;
    if (botoes & Qt::MiddleButton)
        teclas |= 0x10;
    const QPoint ponto = evento.globalPosition().toPoint();
    if (!ContemPonto(janela, ponto.x(), ponto.y()))
        return false;
    if (janela->metaObject()->indexOfMethod("MouseWheel(int,int,int,int)") < 0)
        return false;
    // Windows scroll a step per call, so the turn is handed over a notch (120) at a time: a
    // touchpad sends a notch as many small turns, a fast wheel several notches in one. What is
    // left over waits for the next turn the same way; a turn the other way starts afresh.
    int acumulado = janela->property(rodaRatoAcumulado).toInt();
    if ((acumulado > 0) != (rotacao > 0))
        acumulado = 0;
    acumulado += rotacao;
    // passo takes the sign of the turn, so passos is never negative. A total of 300 gives 2 calls
    // of 120 and keeps 60; a total of -150 gives one call of -120 and keeps -30.
    const int passo = acumulado > 0 ? rodaRatoPasso : -rodaRatoPasso;
    const int passos = acumulado / passo;
    // Stored before the calls, since a call may destroy the window.
    janela->setProperty(rodaRatoAcumulado, acumulado - passos * passo);
    // MouseWheel may close its own window; the guarded pointer then turns null and the loop ends
    // before the next call.
    const QPointer<QWidget> viva(janela);
    for (int i = 0; i < passos && viva; ++i) {
        // An exception must not travel through Qt's event delivery, so it is logged here and the
        // remaining notches are still handed over.
        try {
            QMetaObject::invokeMethod(janela, "MouseWheel", Qt::DirectConnection, Q_ARG(int, teclas),
                                      Q_ARG(int, passo), Q_ARG(int, ponto.x()), Q_ARG(int, ponto.y()));
        } catch (const std::exception &erro) {
            qWarning() << janela->objectName() << "MouseWheel failed:" << erro.what();
        } catch (...) {
            qWarning() << janela->objectName() << "MouseWheel failed";
        }
    }
    // True even when the turn did not complete a notch; otherwise the control would scroll as well
    // while the rest is being collected.
    return true;
}

// Takes x and y in global screen pixels. Both edges count: for a frame at 100 that is 50 wide, x
// from 100 to 150 is inside.
bool ContemPonto(const QWidget *janela, int x, int y)
{
    if (!janela)
        return false;
    // A child window's rectangle is its frame in the work area, as on the screen.
    const QWidget *moldura = janela;
    if (auto *sub = qobject_cast<const QMdiSubWindow *>(janela->parentWidget()))
        moldura = sub;
    QRect rect;
    // frameGeometry is in screen coordinates only for a top-level window; a child's is relative to
    // its parent, so its corner is mapped to the screen instead.
    if (moldura->isWindow())
        rect = moldura->frameGeometry();
    else
        rect = QRect(moldura->mapToGlobal(QPoint(0, 0)), moldura->size());
    return x >= rect.x() && x <= rect.x() + rect.width() && y >= rect.y() && y <= rect.y() + rect.height();
}

// Starts with the control itself and climbs to the nearest ChildWindow or top-level window, so a
// control in a dialog gives the dialog. A null control gives null.
QWidget *ProcuraFormPorJanela(QWidget *controlo)
{
    for (QWidget *w = controlo; w; w = w->parentWidget()) {
        if (qobject_cast<ChildWindow *>(w) || w->isWindow())
            return w;
    }
    return nullptr;
}

// An empty result means the user has already been told, so the caller only has to stop. Blanks
// alone count as no name, and a name comes back without the blanks around it.
std::optional<QString> NomeEscrito(const QString &texto, bool unidade)
{
    const QString nome = texto.trimmed();
    if (nome.isEmpty()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(unidade ? 6903 : 6902), MsgBoxCentrada::Aviso);
        return std::nullopt;
    }
    return nome;
}

// There is a caption only when the selection spans several rows of one column. A cell that does
// not read as a number counts as 0, so 10, a text and 5 add up to 15.
std::optional<QString> LegendaSomaSeleccao(const ui::FlexGrid &grelha)
{
    const int c = grelha.Col();
    if (grelha.Row() == grelha.RowSel() || c != grelha.ColSel())
        return std::nullopt;
    double soma = 0;
    for (int r = std::min(grelha.Row(), grelha.RowSel()); r <= std::max(grelha.Row(), grelha.RowSel()); ++r)
        soma += LeNumero(grelha.TextMatrix(r, c)).value_or(0);
    return Linguagens2::Traduz(353) + QStringLiteral("= ") + FormataNumero(soma, 2);
}

// Unlike the sample, the heading is measured word by word, so the column may be narrower than the
// whole heading but not than its longest word. With a sample of 40 pixels and words of 55 and 30,
// the result is 67 pixels, turned into twips.
int LarguraMinimaColuna(const ui::FlexGrid &grelha, int coluna, const QString &amostra)
{
    const QFontMetrics letra(grelha.font());
    int maior = letra.horizontalAdvance(amostra);
    for (const QString &palavra : grelha.TextMatrix(0, coluna).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        maior = std::max(maior, letra.horizontalAdvance(palavra));
    return ui::twips::fromPixelsX(maior + 12);
}

// Puts a tab between cells and a line break between rows, with none after the last, so a single
// cell gives just its text. The corners are put in order first, as the selection may have been
// made upwards or to the left.
QString TextoSeleccao(const ui::FlexGrid &grelha)
{
    const int r1 = std::min(grelha.Row(), grelha.RowSel()), r2 = std::max(grelha.Row(), grelha.RowSel());
    const int c1 = std::min(grelha.Col(), grelha.ColSel()), c2 = std::max(grelha.Col(), grelha.ColSel());
    QStringList linhas;
    for (int r = r1; r <= r2; ++r) {
        QStringList celulas;
        for (int c = c1; c <= c2; ++c)
            celulas << grelha.TextMatrix(r, c);
        linhas << celulas.join(QLatin1Char('\t'));
    }
    return linhas.join(QStringLiteral("\r\n"));
}

} // namespace FuncoesPublicas
