#include "platform/xbase/LargePages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace xbase {

void adviseLargePages(void *data, std::size_t bytes)
{
#if defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kGrande = std::uintptr_t(2) << 20;
    const auto inicio = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t primeiro = (inicio + kGrande - 1) & ~(kGrande - 1);
    const std::uintptr_t fim = (inicio + bytes) & ~(kGrande - 1);
    if (data && fim > primeiro)
        ::madvise(reinterpret_cast<void *>(primeiro), fim - primeiro, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

} // namespace xbase
