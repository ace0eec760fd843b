#pragma once

#include <QIcon>
#include <QLabel>

// A small picture that acts as a button: the frame's help, view and panel buttons. It reports
// presses of any mouse button and every movement of the pointer over it, as the picture boxes
// of the frame did.
class BotaoImagem final : public QLabel
{
    Q_OBJECT

public:
    explicit BotaoImagem(QWidget *parent = nullptr);

    void setIcone(const QIcon &icone);
    QIcon icone() const { return m_icone; }
    // Background colour as a packed RGB.
    void setCorFundo(int cor);
    int corFundo() const { return m_corFundo; }

Q_SIGNALS:
    void MouseDown(Qt::MouseButton botao, Qt::KeyboardModifiers teclas, QPoint ponto);
    void MouseMove(Qt::MouseButtons botoes, Qt::KeyboardModifiers teclas, QPoint ponto);
    void Click();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void mostraIcone();

    QIcon m_icone;
    int m_corFundo = -1;
};
