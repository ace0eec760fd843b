// A path as files made elsewhere store it: see FuzzLeitores.h.
#include "FuzzLeitores.h"

#include "FuzzAplicacao.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return fuzzleitores::fuzzCaminhos(data, size);
}
