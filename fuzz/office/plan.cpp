// Any bytes given as a plan file: see FuzzEscritorio.h.
#include "FuzzEscritorio.h"

#include "../readers/FuzzAplicacao.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return fuzzescritorio::fuzzPlano(data, size);
}
