// Any bytes given as a PDF file to the writer's reading operations and page import.
#include "FuzzLeitor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return fuzzpdf::fuzzLeitorPdf(data, size);
}
