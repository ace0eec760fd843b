#pragma once

// The site plan's coded tasks as a chart of boxes: the top-level codes in a row of large boxes,
// the tasks below each code as small boxes above and under it with an arrow into it, each with
// a green strip for its progress, a mark for the state of its purchases (green awarded, yellow
// pending, red late) and their initials. A click on a box opens the task dialog; when that
// changed the task's purchases the chart reads the plan again. Drawn on a canvas sized to what
// is drawn, inside a scroll area.

#include "common/ChildWindow.h"

#include <QRect>
#include <QString>

#include <vector>

class QPainter;
class QScrollArea;

// One box of the chart.
struct EntradaPlano
{
    QString codigo;
    QString nome;
    QString compras; // ";" name and state labels, for each purchase
    double percentagem = 0;
    qint64 uid = 0;
    QRect rect;              // the label's rectangle, the hit area (empty until drawn)
    int larguraProgresso = 0; // the drawn width of the progress strip
};

class frmPlano2 final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(QString link MEMBER link)

public:
    frmPlano2();

    // The site's plan file, opened when no plan is active.
    QString link;
    QScrollArea *Scroll = nullptr;
    QWidget *Picture1 = nullptr;
    std::vector<EntradaPlano> Topo;
    std::vector<EntradaPlano> Sub;

    void DesenhaPlano();
    void CarregaPlano();
    // The initials of the purchases, two to a line for the first six.
    static QString AbreviaCompras(const QString &compras);
    void EditarTarefa(qint64 uid);
    void Picture1_MouseDown(int Button, int Shift, double x, double y);
    Q_INVOKABLE void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos);
    // Lays the boxes out and, with a painter, draws those that meet `visivel` (all, when it is
    // null); answers the extent of the chart.
    QSize Desenha(QPainter *pintor, const QRect &visivel = {});

protected:
    void showEvent(QShowEvent *evento) override;

private:
    int DesenhaTarefa(QPainter *pintor, int x, int y, EntradaPlano &e);
    void DesenhaSubTarefa(QPainter *pintor, int x, int y, EntradaPlano &e, int y0, int b);
    void MarcaEstado(QPainter *pintor, const QRect &r, const QString &compras);

    bool m_carregado = false;
    QSize m_extensao;
    static constexpr int p = 5;
};
