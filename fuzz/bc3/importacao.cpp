// Any bytes given as a FIEBDC-3 file and imported whole as a new budget: see FuzzImportacaoBc3.h.
#include "FuzzImportacaoBc3.h"

#include "FuzzAplicacao.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return fuzzimportacao::fuzzImportacaoBc3(data, size);
}
