#pragma once

#include <QString>

#include <vector>

// The reasons a planned task was not done, in three groups (the firm, the subcontractor,
// planning), each a heading line followed by its reasons. Whether a line is a heading is kept
// with the line, so that a list knows it in every language instead of by its words.
namespace planosemanal {

struct MotivoCatalogo
{
    enum class Grupo { Empresa, Subempreiteiro, Planeamento };
    QString texto;
    Grupo grupo = Grupo::Empresa;
    bool cabecalho = false;
};

// The budget's weekly plan: headings and reasons in the user's language.
std::vector<MotivoCatalogo> motivosQuadroOrcamento();

// The site weekly plan: its own Portuguese lines, whatever the language.
std::vector<MotivoCatalogo> motivosQuadroObra();

} // namespace planosemanal
