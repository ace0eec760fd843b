#pragma once

// The bar between the chapter plan's grid and its task panel: pressed and dragged up or down, it
// tells its window where the cursor is, in the window's own pixels, read from the screen as the
// drag goes (the bar itself moves under the cursor).

#include <QWidget>

class DivisoriaPlano final : public QWidget
{
    Q_OBJECT

public:
    explicit DivisoriaPlano(QWidget *parent = nullptr);

Q_SIGNALS:
    void premida(int yJanela);
    void movida(int yJanela);
    void largada();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int yNaJanela() const;
};
