// Any bytes given as a JPEG file to the PDF writer.
#include "FuzzImagens.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return fuzzpdf::fuzzImagem("jpeg", data, size);
}
