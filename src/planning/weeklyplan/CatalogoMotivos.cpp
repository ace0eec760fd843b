/*
 * Both public functions build their list afresh through razoesGrupo, which adds a heading and then
 * its reasons, so the order of the calls is the order of the lines. One takes its words from
 * numbered translations, the other from fixed text.
 */
#include "planning/weeklyplan/CatalogoMotivos.h"

#include "common/Linguagens2.h"

namespace planosemanal {

namespace {

using Grupo = MotivoCatalogo::Grupo;

// A heading line: three hyphens, the group's name, then hyphens to the list's width.
MotivoCatalogo razoesCabecalho(Grupo grupo, const QString &nome, int hifens)
{
    // The hyphen count is matched to the name's length: "Subemp" gives 3 + 6 + 38 = 47 characters
    // and "Planeamento" 3 + 11 + 33 = 47. A fixed name that changes length needs its count changed
    // too; translated names vary in width.
    return {QStringLiteral("---") + nome + QString(hifens, QLatin1Char('-')), grupo, true};
}

void razoesGrupo(std::vector<MotivoCatalogo> &lista, Grupo grupo, const QString &nome, int hifens,
                 const QStringList &razoes)
{
    lista.push_back(razoesCabecalho(grupo, nome, hifens));
    for (const QString &r : razoes)
        lista.push_back({r, grupo, false});
}

// Both ends are included, so 475 to 478 gives four texts; the numbers of a group's reasons must
// stay consecutive.
QStringList razoesTraduzidas(int primeira, int ultima)
{
    QStringList textos;
    for (int n = primeira; n <= ultima; ++n)
        textos << Linguagens2::Traduz(n);
    return textos;
}

} // namespace

std::vector<MotivoCatalogo> motivosQuadroOrcamento()
{
    std::vector<MotivoCatalogo> lista;
    razoesGrupo(lista, Grupo::Empresa, Linguagens2::Traduz(4039), 37, razoesTraduzidas(475, 478));
    razoesGrupo(lista, Grupo::Subempreiteiro, Linguagens2::Traduz(486), 38, razoesTraduzidas(479, 482));
    razoesGrupo(lista, Grupo::Planeamento, Linguagens2::Traduz(320), 33, razoesTraduzidas(483, 485));
    return lista;
}

std::vector<MotivoCatalogo> motivosQuadroObra()
{
    std::vector<MotivoCatalogo> lista;
    razoesGrupo(lista, Grupo::Empresa, QStringLiteral("Carvelo"), 37,
                {QStringLiteral("C: falta de materiais"), QStringLiteral("C: falta de equipamentos"),
                 QStringLiteral("C: pessoal insuficiente"), QStringLiteral("C: baixo rendimento")});
    razoesGrupo(lista, Grupo::Subempreiteiro, QStringLiteral("Subemp"), 38,
                {QStringLiteral("S: não compareceu"), QStringLiteral("S: falta de materiais"),
                 QStringLiteral("S: pessoal insuficiente"), QStringLiteral("S: baixo rendimento")});
    razoesGrupo(lista, Grupo::Planeamento, QStringLiteral("Planeamento"), 33,
                {QStringLiteral("P: alterações ao projeto"), QStringLiteral("P: falha no planeamento"),
                 QStringLiteral("P: condições atmosféricas adversas")});
    return lista;
}

} // namespace planosemanal
