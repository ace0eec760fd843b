// Any bytes given as raw deflate data to the reader's decoder, beside zlib.
#include "FuzzLeitor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return fuzzpdf::fuzzInflate(data, size);
}
