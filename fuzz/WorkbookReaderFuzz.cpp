// Any bytes given as a workbook: the reader either gives a sheet or refuses with its own error,
// within its caps, and never crashes or reads out of bounds.
#include "platform/office/Workbook.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    office::ReadOptions opcoes;
    opcoes.maxRows = 5000;
    opcoes.maxPartBytes = 8 * 1024 * 1024;
    try {
        const office::Sheet folha = office::readFirstSheet(
            QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)), opcoes);
        for (int r = 1; r <= folha.lastRow() && r <= 50; ++r)
            for (int c = 1; c <= 4; ++c) {
                folha.cell(r, c).asText();
                folha.cell(r, c).asNumber();
            }
    } catch (const office::WorkbookError &) {
    }
    return 0;
}
