// Any bytes given as a workbook: see FuzzEscritorio.h.
#include "FuzzEscritorio.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return fuzzescritorio::fuzzLivro(data, size);
}
