#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <memory>
#include <utility>
#include <vector>

class QLabel;
class QObject;
class QWidget;

namespace ui {
class FlexGrid;
}

// The shape and look every window shares: the grid filling the window above a strip of
// buttons, the window's remembered size, one font for the data controls, the grid colour
// schemes and the firm's header colours. Sizes are twips.
namespace FuncoesPublicas {

// ---- Printing ------------------------------------------------------------------------------

// An editor's print command: the one print dialog, found by name, lays itself out for the
// editor's report key (or, in direct-print mode, prints at once with the stored choices). Says
// "not available in this version" and answers false while no print dialog is part of the program.
bool PedeImpressao(QObject *origem, const QString &chave);
// The same, with members the dialog takes before it loads (a proposal's TMId and TMref).
bool PedeImpressao(QObject *origem, const QString &chave, const std::vector<std::pair<const char *, QVariant>> &membros);

// ---- Layout and size memory ----------------------------------------------------------------

// Places a window's grid: flat, at left 30 and as wide as the window less 60; the first grid
// also reaches down to the button strip (modoBarra 1 keeps 450 twips for it, 2 keeps 750, and
// nothing is kept while the main toolbar is hidden). aplicaCores gives it the scheme's colours.
// largura and altura are the window's inner size.
void PosicionaGrelha(int largura, int altura, ui::FlexGrid *grelha1, ui::FlexGrid *grelha2, int qualGrelha,
                     int modoBarra, bool aplicaCores = true);

// The scheme's colours for a grid: its back colour, the header colours of its fixed cells and the
// light selection with black text.
void AplicaCoresGrelha(ui::FlexGrid &grelha);

// Places the controls of the strip below the window's grid MSFG: centred in the strip's height
// (buttons fill it), snapped to the grid's left edge when within 400 twips of it, in the
// window's colour; the strip's buttons are hidden while the main toolbar is. Each control is
// made as wide as its text and none is left over another or over the grid, which ends above the
// strip; a strip too narrow for its controls goes on two rows or more, the grid giving up the
// room. manterPosicoes keeps the heights and the places where they leave room, and never adds
// rows. Picture boxes are never touched.
void PosicionaBotoes(QWidget *janela, bool manterPosicoes = false);

// Lays controls out left to right from (esquerda, topo), in pixels of their parent, each as wide
// as its text needs (no wider than largura), going on to a new row where one is full; answers
// the bottom of the last row. For panels too narrow to hold their controls on one line.
int DispoeEmLinhas(const QList<QWidget *> &controlos, int esquerda, int topo, int largura);

// Heights of wrapped texts already measured for one width and font, kept by a window between
// fittings so that a text is measured once per width. The grid's rows still to be fitted share
// them, whichever goes first.
struct AlturasTexto
{
    int largura = -1; // pixels
    QFont fonte;
    std::shared_ptr<QHash<QString, int>> alturas; // twips, margin included
};

// Fits each shown row's height to the text of one column wrapped in the column's width, with
// the window's hidden measuring label; hidden rows stay hidden. Each row is measured when the
// grid first needs its height (on show, summed, printed), with the text it holds now. With a
// cache, texts measured before at the same width and font are not measured again.
void AjustaAlturaLinhas(ui::FlexGrid &grelha, double coluna, QLabel &label, AlturasTexto *cache = nullptr);

// The size a window had when it was last closed (settings "H" and "W" + its name), within the
// main window, centred on it. Called when the window loads.
void RestauraTamanhoForm(QWidget *janela);
// Remembers the window's size; called when it closes.
void GravaTamanhoForm(QWidget *janela);

// ---- Styling and colour schemes ------------------------------------------------------------

// The standard look, from every window's load: sets nomeFonte to "Kalinga" and tamanhoFonte to
// 9 (the windows pass FonteGeral and TamanhoFonteGeral), gives the data controls that font and
// the others the window's colour, combo boxes a size of 10 and a label named "soma" its
// highlight.
void AplicaEstiloForm(QWidget *janela, QString &nomeFonte, int &tamanhoFonte);
// Fonts of the window's own choosing: buttons and labels at one size, the rest at another.
void AplicaLetraForm(QWidget *janela, const QString &nomeFonte, double tamanho, double tamanhoBotoesLabels);

// Sets CorFundoR, CorFundoG and CorFundoB from EsquemaCores (1 to 5); nothing changes in
// re-budgeting mode.
void AplicaCoresTema();
// Moves to the next scheme (5 wraps to 1) and applies it.
void MudaCoresTema();

// Paints the grid's fixed rows in the colours of the firm of the group chosen in the main
// window (setting "CarveloTornevia"); the first firm keeps the grid's own colours.
void PintaCabecalhoEmpresa(ui::FlexGrid &grelha);

// The installed families that draw the fonts the windows name and the machine may lack
// ("Kalinga", "MS Sans Serif", "Arial", "Arial Narrow"); registered once, as font substitutions.
void RegistaSubstituicoesFontes();

// Where the four windows of an expanded view go, in twips, for a work area of W x H twips: the
// unit-price list, the composition panel, the resource picker and the activity picker.
struct RectanguloVista
{
    double left, top, width, height;
};
std::array<RectanguloVista, 4> RectangulosVistaExpandida(bool horizontal, double W, double H);

} // namespace FuncoesPublicas
