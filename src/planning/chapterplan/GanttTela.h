#pragma once

// The chart of the chapter plan, laid over the right-hand part of the plan grid: a strip as high
// as the grid's header row with the months of the axis and the weeks' Mondays, and below it, row
// for row with the grid, the week and month lines, the project's start and finish, the links and
// each row's bar, milestone marker or resource band. One widget paints every row from the plan's
// layout (no window per bar), and only the rows in sight, found by a binary search on their tops.

#include "planning/chapterplan/GanttDisposicao.h"

#include <QLine>
#include <QWidget>

#include <optional>

namespace planning {
class ModeloPlanoCapitulos;
class EixoMeses;
struct EscalaGantt;
class LigacoesGantt;
}

class GanttTela final : public QWidget
{
    Q_OBJECT

public:
    explicit GanttTela(QWidget *parent = nullptr);

    // What to paint; both stay owned by the caller and must outlive the next paint. Null paints
    // an empty chart.
    void setPlano(const planning::ModeloPlanoCapitulos *modelo, const planning::EixoMeses *eixo);
    // The time scale and the project's dates, and the links' connectors; null draws none. Owned
    // by the caller, as the plan.
    void setEscala(const planning::EscalaGantt *escala);
    void setLigacoes(const planning::LigacoesGantt *ligacoes);
    // The strip's background: the grid's fixed cells' colour.
    void setCorCabecalho(const QColor &cor);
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

    // The row whose bar holds a point of the chart (twips), -1 when none.
    int barraEm(const QPoint &twips) const;
    // A point of the widget in chart twips, and back.
    QPoint paraTwips(const QPoint &pixels) const;
    // The dashed outline of a drag and its link line, in chart twips; none hides them.
    void setPrevisao(std::optional<planning::RectTwips> previsao, int cor);
    void setLinhaLigacao(std::optional<QLine> linha);
    const std::optional<planning::RectTwips> &previsao() const { return m_previsao; }
    const std::optional<QLine> &linhaLigacao() const { return m_linhaLigacao; }

Q_SIGNALS:
    // The mouse on a bar, in the bar's own twips (x from its left, y from its top): pressed, moved
    // (with a button held or not) and released. A pressed bar keeps the mouse until the release.
    void barraPremida(int linha, double x, double y);
    void barraMovida(int linha, double x, double y, bool botao);
    void barraLargada(int linha, double x, double y);
    void focoRecebido();
    // A double-click away from the bars, at the point of the last press (chart twips).
    void duploClique(const QPoint &twips);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    const planning::ModeloPlanoCapitulos *m_modelo = nullptr;
    const planning::EixoMeses *m_eixo = nullptr;
    const planning::EscalaGantt *m_escala = nullptr;
    const planning::LigacoesGantt *m_ligacoes = nullptr;
    QColor m_corCabecalho = QColor(240, 240, 240);
    int m_alturaCabecalho = 700;
    int m_x = 0;
    int m_y = 0;
    int m_pintadas = 0;
    int m_premida = -1;
    QPoint m_clique; // the last press, chart twips
    std::optional<planning::RectTwips> m_previsao;
    int m_corPrevisao = 0;
    std::optional<QLine> m_linhaLigacao;

    QRect emPixels(const planning::RectTwips &r) const;
    // The point relative to bar `linha`'s own left and top.
    QPointF naBarra(int linha, const QPoint &twips) const;
};
