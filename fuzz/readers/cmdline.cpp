// The arguments the program is started with, one a line: see FuzzLeitores.h.
#include "FuzzLeitores.h"

#include "FuzzAplicacao.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return fuzzleitores::fuzzLinhaComandos(data, size);
}
