#pragma once

// Dragging a bar of the chapter plan's chart, as data: the end zones and the working days a
// distance stands for, the mode a drag takes (start end, finish end, whole bar, or a link line to
// another bar), the outline or line it shows, and what its release writes: the task's new start
// and duration and the lags of the links into it. No widget, no table: the window feeds the
// mouse in and stores the result.

#include "planning/chapterplan/GanttDisposicao.h"

#include <QDate>
#include <QLine>
#include <QString>

namespace planning {

// The scale of a drag, from the axis's first month: W its width, z = 2W/22 the end zones' width,
// N its working days; dx twips stand for dx * N / W working days.
struct EscalaArrasto
{
    double W = 0, z = 0;
    qint64 N = 0;

    static EscalaArrasto de(const EixoMeses &eixo);
    // The working days of a distance, to the nearest day (halves to the even one).
    qint64 dias(double dx) const;
    // Whether a point x of a bar that wide lies in one of its end zones.
    bool naPonta(double x, int largura) const { return x > largura - z || x < z; }
};

enum class ModoArrasto { Nenhum = 0, Inicio = 1, Fim = 2, Barra = 3, Ligacao = 4 };

// One drag, from the press to the release. Positions are in the bar's own twips (x from its left,
// y from its top); the outline and the link line come back in chart twips.
class ArrastoBarra
{
public:
    // larguraBase: the chart's width; ligacoes: links may be drawn (the work plan); titulo: the row
    // is a chapter title, which starts no link.
    ArrastoBarra(const EscalaArrasto &escala, int linha, const RectTwips &barra, int larguraBase, double xPremido,
                 bool ligacoes, bool titulo);

    void move(double x, double y);

    int linha() const { return m_linha; }
    ModoArrasto modo() const { return m_modo; }
    int xPremido() const { return m_xPremido; }
    const RectTwips &barra() const { return m_barra; }
    // The dashed outline: the bar grown by 20 on every side, moved or stretched by the drag.
    const RectTwips &previsao() const { return m_previsao; }
    bool linhaVisivel() const { return m_linhaVisivel; }
    QLine linhaLigacao() const { return m_linhaLigacao; }

private:
    EscalaArrasto m_e;
    int m_linha = 0;
    RectTwips m_barra, m_previsao;
    int m_larguraBase = 0;
    int m_xPremido = 0;
    bool m_ligacoes = false, m_titulo = false;
    ModoArrasto m_modo = ModoArrasto::Nenhum;
    bool m_linhaVisivel = false;
    QLine m_linhaLigacao;
};

// Moves d by n working days: Saturdays and Sundays are stepped over, so the day reached is a
// working day n of them away (d itself when n is 0).
QDate moveDiasUteis(const QDate &d, qint64 n);

// The lag of a link into a task moved by n working days: the days the scheduler reads from it,
// plus n, written so that it reads exactly that back. A share of the predecessor stays a share
// ("50%" of 10 days moved by 3 is "80%"); anything else, and a share that cannot be written
// exactly (a predecessor of no days), becomes "(days + n)d".
QString desfasamentoMovido(const QString &valor, qint64 n, qint64 duracaoPredecessora);

} // namespace planning
