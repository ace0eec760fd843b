#pragma once

// What the chapter plan's chart draws besides the bars, as data in twips: the time scale (week
// lines with their Mondays' day numbers, month boundaries with their captions), the dotted lines
// of the project start and finish with their dates, and one connector per link, routed from the
// end of the predecessor's bar to the successor's bar in eight segments. No widget: the chart
// paints these, the tests and the mouse read them.

#include "planning/chapterplan/GanttDisposicao.h"
#include "planning/schedule/GrafoPlanoCapitulos.h"

#include <QDate>
#include <QLine>
#include <QRect>
#include <QString>

#include <array>
#include <unordered_map>
#include <vector>

namespace planning {

class ModeloPlanoCapitulos;

constexpr int kCorSemana = rgbPlano(235, 235, 235);
constexpr int kCorMes = rgbPlano(180, 180, 180);
constexpr int kCorDatasProjecto = rgbPlano(240, 200, 145);
// The month boundaries start at the grid's left edge in the window, not at the axis's 0.
constexpr int kEsquerdaGrelha = 30;

// The project start's line and the line after its last day, with their captions (the start's
// ends 50 left of its line, the finish's begins 50 right of it), and the real duration.
struct DatasGantt
{
    bool temInicio = false, temFim = false;
    int xInicio = 0, xFim = 0;
    QString legendaInicio, legendaFim;
    // "duração real: N dias (seguidos)"
    QString duracaoReal;

    static DatasGantt constroi(const EixoMeses &eixo, const QDate &inicioProjecto, const QDate &fimReal);
};

struct EscalaGantt
{
    struct Semana
    {
        int x = 0;
        QString dia; // the Monday's day of the month, two digits
    };
    struct Mes
    {
        int x = 0; // where its caption starts (the boundary on its left)
        QString titulo;
    };
    std::vector<Semana> semanas;
    std::vector<Mes> meses;
    std::vector<int> limitesMes; // every boundary line, the first at kEsquerdaGrelha
    DatasGantt datas;

    // Weeks up to fimVisivel, months from the axis, the start and finish lines.
    static EscalaGantt constroi(const EixoMeses &eixo, const QDate &fimVisivel, const QDate &inicioProjecto,
                                const QDate &fimReal);
};

// A task end as a hash key: a chapter and a sub-task sharing an id are different ends.
struct HashTarefa
{
    std::size_t operator()(const IdNo &n) const noexcept
    {
        return std::hash<qint64>()(n.id) ^ (n.subTarefa ? 0x9e3779b97f4a7c15ULL : 0);
    }
};

// One link's connector: segments Linha1 to Linha8 (the stub off the predecessor's end, the step
// towards the successor's row, the run back of a backward link, the run to the successor's
// height, the run into its side, the arrowhead's two sides and its base), each shown or not.
struct Conector
{
    qint64 id = 0; // the link's row
    int de = -1, para = -1; // the rows of its ends (model rows)
    int cor = kCorBarra;    // the predecessor's bar
    std::array<QLine, 8> segmentos;
    std::array<bool, 8> visivel{};
    QRect caixa; // around every segment shown

    // Whether a double-click at p hits it: one of Linha1 to Linha5 shown passes less than 50
    // twips from p across it, with p strictly between its ends along it.
    bool contem(const QPoint &p) const;

};

// The links of the plan as the chart shows them, and the "Precedências" text of each row.
class LigacoesGantt
{
public:
    // Routes every link whose two ends are rows of the model with a bar; a link with an end not
    // in the grid is neither drawn nor named in the texts. Links in table order.
    static LigacoesGantt constroi(const ModeloPlanoCapitulos &modelo, const std::vector<LigacaoPlanoCapitulos> &ligacoes);

    // The route of a link between the bars of rows de and para.
    static Conector encaminha(const GanttDisposicao &g, int de, int para);

    const std::vector<Conector> &conectores() const { return m_conectores; }
    // Column 20 of model row i: "4[CI]; 7[II-2d]".
    QString precedencias(int i) const;
    // The model row of a task end, -1 when none.
    int linhaDe(const IdNo &no) const;
    // The first connector, in table order, that a double-click at the point hits, or -1.
    int conectorEm(const QPoint &p) const;

private:
    std::vector<Conector> m_conectores;
    std::vector<QString> m_precedencias;
    std::unordered_map<IdNo, int, HashTarefa> m_linhas;
};

// Whether a new link from p to s may be stored: 0 when it may, 567 when s already leads straight
// to p, 568 when s reaches p through a chain of links (cycles among the stored links included).
int recusaLigacao(const std::vector<LigacaoPlanoCapitulos> &ligacoes, const IdNo &p, const IdNo &s);

} // namespace planning
