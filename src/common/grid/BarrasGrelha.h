#pragma once

#include "common/Cores.h"

#include <QRect>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace ui {
class FlexGrid;
}

// Proportional bars over one numeric column of a grid: each data row gets a bar right-aligned in
// its cell and resting on the row's bottom edge, as long as the row's absolute value relative to
// the largest absolute value of the column at the last drawing (Maximo), so the largest fills the
// column. The bars are painted on a layer over the grid's visible rows, so they follow scrolling
// and resizing by themselves; a bar that would cover the header row or the horizontal scroll bar
// is not shown.
class BarrasGrelha final : public QWidget
{
    Q_OBJECT

public:
    // The value of a data row for the bars; nothing for a row that has none (no bar). The default
    // reads the cell's text as a number of the regional settings.
    using Valor = std::function<std::optional<double>(int linha, int coluna)>;

    static constexpr int AlturaBarra = 120;  // twips
    static constexpr int CorModelo = RGB(255, 224, 192);
    static constexpr int CorNivel = RGB(43, 163, 173);

    // colunaNivel: the column whose value above 0 colours a bar when the drawing asks for it.
    explicit BarrasGrelha(ui::FlexGrid &grelha, int colunaNivel, Valor valor = {});

    // Draws one bar per data row for the column and returns the largest absolute value found,
    // which it keeps as Maximo. With colorir, the bars of rows whose level column is above 0 take
    // CorNivel and keep it through later drawings without colouring.
    double DesenhaBarras(int coluna, bool colorir);
    // Follows the grid after it scrolled or changed size (the bars are redrawn in place).
    void PosicionaBarras(int coluna);

    // Bars in use: the data rows of the last drawing (0 before the first).
    int NPic() const { return m_nPic; }
    double Maximo() const { return m_maximo; }
    // Bar i (1 to NPic) in twips from the grid's outer top-left corner; nothing while it is hidden
    // (no value, no length, or out of the rows on show).
    std::optional<QRect> Barra(int i) const;
    int Cor(int i) const;

protected:
    void paintEvent(QPaintEvent *evento) override;
    bool eventFilter(QObject *objecto, QEvent *evento) override;

private:
    std::optional<double> valorLinha(int linha) const;

    ui::FlexGrid &m_grelha;
    int m_colunaNivel = 0;
    Valor m_valor;
    int m_coluna = -1;
    int m_nPic = 0;
    double m_maximo = 0;
    std::vector<int> m_cores; // per bar, from bar 1; created on demand and kept
};
