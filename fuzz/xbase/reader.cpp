// Any bytes given as a table of the outside program (and its memo file) to every reading
// operation of the DBF layer.
#include "FuzzTabela.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return fuzzxbase::fuzzTabela(data, size);
}
