// Any bytes given as the parts of a word-processing text: see FuzzEscritorio.h.
#include "FuzzEscritorio.h"

#include "../readers/FuzzAplicacao.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return fuzzescritorio::fuzzDocx(data, size);
}
