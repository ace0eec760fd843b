#pragma once

#include <QLabel>

// A label of the tab bar: a tab's caption, its close mark or one of the arrows. It reports a
// press of any mouse button and a click (press and release over it).
class EtiquetaSeparador final : public QLabel
{
    Q_OBJECT

public:
    explicit EtiquetaSeparador(QWidget *parent = nullptr);

    // Back and text colours as packed RGB.
    void setCorFundo(int cor);
    int corFundo() const { return m_corFundo; }
    void setCorTexto(int cor);
    int corTexto() const { return m_corTexto; }

Q_SIGNALS:
    void MouseDown(Qt::MouseButton botao);
    void Click();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_corFundo = -1;
    int m_corTexto = 0;
};
