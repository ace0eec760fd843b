#pragma once

// The chart of the chapter plan, laid over the right-hand part of the plan grid: a strip as high
// as the grid's header row with the months of the axis, and below it, row for row with the grid,
// each row's bar, milestone marker or resource band. One widget paints every row from the plan's
// layout (no window per bar), and only the rows in sight, found by a binary search on their tops.

#include <QWidget>

namespace planning {
class ChapterPlanModel;
class EixoMeses;
}

class GanttCanvas final : public QWidget
{
    Q_OBJECT

public:
    explicit GanttCanvas(QWidget *parent = nullptr);

    // What to paint; both stay owned by the caller and must outlive the next paint. Null paints
    // an empty chart.
    void setPlano(const planning::ChapterPlanModel *modelo, const planning::EixoMeses *eixo);
    // The height of the month strip (the grid's header row), twips.
    void setAlturaCabecalho(int twips);
    int alturaCabecalho() const { return m_alturaCabecalho; }
    // How far the chart is scrolled: x in twips along the axis, y the top of the first data row in
    // sight, in twips from the top of the first data row.
    void setDeslocamento(int x, int y);
    int deslocamentoX() const { return m_x; }
    int deslocamentoY() const { return m_y; }
    // The number of data rows painted by the last paint (for the benchmark and tests).
    int linhasPintadas() const { return m_pintadas; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const planning::ChapterPlanModel *m_modelo = nullptr;
    const planning::EixoMeses *m_eixo = nullptr;
    int m_alturaCabecalho = 700;
    int m_x = 0;
    int m_y = 0;
    int m_pintadas = 0;
};
