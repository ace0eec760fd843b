#pragma once

#include <QFont>
#include <QIcon>
#include <QList>
#include <QPixmap>

// The program's pictures, drawn in code so that they scale with the screen: the toolbar images
// (ImageList1), the chapter-tree and help-marker images (ImageList2), the window icon and the
// pictures of the splash and about windows.
namespace Icones {

// Images 1 to 30 at indexes 0 to 29, in the order of the toolbar's keyed buttons; 22 and 23 are
// also the vertical and horizontal expanded-view buttons of the status strip.
QList<QIcon> ImageList1();
// Images 1 to 8 at indexes 0 to 7: the chapter-tree marks 1 to 6 (leaf complete, leaf incomplete,
// collapsed, expanded, expanded incomplete, collapsed incomplete), then help not read (7) and
// help read (8).
QList<QIcon> ImageList2();
constexpr int ImagemAjudaPorLer = 7;
constexpr int ImagemAjudaLida = 8;

// The program's icon ("AAA").
QIcon IconeJanela();
// The side panel's open (Picture4) and collapse (Picture5) buttons.
QIcon IconeAbrirPainel();
QIcon IconeFecharPainel();

// A window's buttons in the work area (minimise, maximise, restore, close), and the arrows of a
// toolbar too short for its buttons: the program's own, which no picture file is read for.
QIcon BotaoMinimizar();
QIcon BotaoMaximizar();
QIcon BotaoRestaurar();
QIcon BotaoFechar();
QIcon BarraMais(Qt::Orientation sentido, Qt::LayoutDirection direccao);

// The colour that the splash shows as see-through.
constexpr QRgb CorChaveSplash = 0xFF00FFFF;
// The letter the pictures draw with, at that height in pixels: the plain sans of the windows.
QFont Letra(int pixels, bool negrito);
// The splash picture, its background in CorChaveSplash.
QPixmap ImagemSplash(const QString &versao);
// The about window's picture.
QPixmap ImagemAcerca();

} // namespace Icones
