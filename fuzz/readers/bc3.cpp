// Any bytes given as a FIEBDC-3 exchange file: see FuzzLeitores.h.
#include "FuzzLeitores.h"

#include "FuzzAplicacao.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return fuzzleitores::fuzzBc3(data, size);
}
