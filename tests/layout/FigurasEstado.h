#pragma once

#include <QStringList>

class QWidget;
class frmMain;

// The status strip's amounts, checked against the window that gave them: the strip shows the
// window's money as the window shows it, so each amount of the strip is a figure of the window.
namespace FigurasEstado {

// Makes janela the active window, lets the strip write its texts, and names each amount of the
// strip that no grid cell or label of the window shows (compared at the strip's decimals), nor the
// total of one of its grid columns, nor a figure of the window it was opened from (origem), which
// gives it its work's figures.
QStringList SemIgualNaJanela(frmMain &m, QWidget &janela, const QWidget *origem = nullptr);

} // namespace FigurasEstado
