// A settings file as a person may have edited it, then a value stored in it: see FuzzLeitores.h.
#include "FuzzLeitores.h"

#include "FuzzAplicacao.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return fuzzleitores::fuzzDefinicoes(data, size);
}
