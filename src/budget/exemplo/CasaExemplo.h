#pragma once

namespace Exemplo {

// The example house as data: its groups, resources, activities and bill of quantities (the
// format is described where the text is defined).
extern const char *const CasaExemplo;

} // namespace Exemplo
