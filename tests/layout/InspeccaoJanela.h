#pragma once

#include <QList>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>

class QWidget;

// What a user would see wrong in a window as it lies on the screen: each function answers the
// faults it finds, one line each, naming the widgets, so that a failure can be read without the
// picture. The window is the widget the user sees as one (a child window with its frame, or a
// dialog on its own).
namespace InspeccaoJanela {

// A widget as a failure names it: its name, its kind and what it says.
QString Descreve(const QWidget &widget);

// Visible widgets that reach outside the window, or outside the panel that holds them (cut by it).
// Widgets inside a scrolled area are the scrolling's business, not the layout's.
QStringList ForaDaJanela(const QWidget &janela);

// Buttons on show that the user cannot reach: squeezed to nothing by the layout, or lying wholly
// outside the window or the panel that holds them.
QStringList BotoesInalcancaveis(const QWidget &janela);

// Pairs of visible buttons, inputs (grids included) and labels' texts drawn over each other.
QStringList Sobrepostos(const QWidget &janela);

// Visible buttons that show neither a text nor an icon, or whose text is cut.
QStringList BotoesSemLegenda(const QWidget &janela);

// Visible grids wider than their view with no horizontal scroll bar to reach the rest.
QStringList GrelhasCortadas(const QWidget &janela);

// Visible labels of one line whose text, measured with the label's own font, is wider than the room
// the label and its holders leave it: what the user reads is cut ("echa de la Propuesta:").
QStringList RotulosCortados(const QWidget &janela);

// Grid cells whose figure does not fit and shows "###".
QStringList CardinaisEmValores(const QWidget &janela);

// Grid columns that show money, their figures with two decimals in the regional form
// ("1 234,56"), where a data cell shows a whole number instead ("0", "1 234"): an amount that lost
// its cents. A column with any figure in another form (a quantity with three decimals, a
// percentage, a date, a code) is not taken for money.
QStringList MontantesSemDecimais(const QWidget &janela);

// The visible buttons, as failures name them.
QStringList Botoes(const QWidget &janela);

// The controls on show, by a name that does not depend on the language (object name, or kind and
// place among its kind), for comparing one window across languages.
QSet<QString> ControlosVisiveis(const QWidget &janela);

// A text the window shows, by the control that shows it (named as ControlosVisiveis names it, a
// grid's heading cell by its row and column too). A caption is a text the window itself words (a
// button, a frame's or tab's title, a grid's heading, a label that ends in ":"), never data.
struct TextoMostrado
{
    QString chave;
    QString texto;
    bool legenda = false;
};

// The texts on show: the window's title, its labels, buttons, frames' and tabs' titles, and the
// heading rows of its grids.
QList<TextoMostrado> TextosVisiveis(const QWidget &janela);

// The texts of the visible grids' cells below their heading rows, by grid, row and column; a cell
// of a fixed column (a row's label) counts as a caption.
QList<TextoMostrado> TextosDasCelulas(const QWidget &janela);

// The texts a user reads beside the controls rather than on them: the tips of the visible
// controls and of the application's buttons, their accessible names and descriptions, the
// actions' texts and tips of the window's tool bars and menus, its status strip's message, the
// items of its lists, its boxes' placeholders and the headings of its item views.
QList<TextoMostrado> TextosDeApoio(const QWidget &janela);

} // namespace InspeccaoJanela
