#pragma once

#include <cstddef>

// The texts of the table, compiled in from TabelaTextos.tsv by the build (cmake/TextTable.cmake):
// one entry per line of the data file, in ascending number order.
namespace Linguagens2::Dados {

struct EntradaTexto
{
    int numero;
    const char *texto; // UTF-8, the four languages joined by ";"
};

extern const EntradaTexto Entradas[];
extern const std::size_t NumeroEntradas;

} // namespace Linguagens2::Dados
