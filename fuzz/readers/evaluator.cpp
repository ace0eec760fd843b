// What a user types into a numeric cell: see FuzzLeitores.h.
#include "FuzzLeitores.h"

#include "FuzzAplicacao.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return fuzzleitores::fuzzAvaliador(data, size);
}
