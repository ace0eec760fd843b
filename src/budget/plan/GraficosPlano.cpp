#include "budget/plan/GraficosPlano.h"

#include "common/Linguagens2.h"

namespace GraficosPlano {

namespace {

struct Grafico
{
    const char *vista;
    int texto;
};
constexpr Grafico kGraficos[] = {
    {"4.2-Grafico MO", 16921},
    {"6.1-EQ-semanal", 16922},
    {"1.5-Tarefas e Artigos Críticos", 16923},
};

} // namespace

QString MaoObra()
{
    return QString::fromUtf8(kGraficos[0].vista);
}

QString EquipamentosSemanal()
{
    return QString::fromUtf8(kGraficos[1].vista);
}

QString TarefasCriticas()
{
    return QString::fromUtf8(kGraficos[2].vista);
}

QString Descricao(const QString &vista)
{
    for (const Grafico &g : kGraficos)
        if (vista == QString::fromUtf8(g.vista))
            return Linguagens2::Traduz(g.texto);
    return {};
}

} // namespace GraficosPlano
