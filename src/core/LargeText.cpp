#include "core/LargeText.h"

#include <cstdint>
#include <sys/mman.h>

namespace orv {

void ReserveLarge(QString &text, qsizetype size)
{
    text.reserve(size);
    [[maybe_unused]] const auto begin = reinterpret_cast<std::uintptr_t>(text.constData());
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t kLargePage = std::uintptr_t(2) << 20;
    const std::uintptr_t end = begin + static_cast<std::uintptr_t>(text.capacity()) * sizeof(QChar);
    const std::uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t last = end & ~(kLargePage - 1);
    // Only a hint: where the system declines, the memory is used in small pages as always.
    if (first < last)
        madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
    // The pages are then made ready in one call, not one fault at a time.
    constexpr std::uintptr_t kPage = 4096;
    const std::uintptr_t from = (begin + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t to = (begin + static_cast<std::uintptr_t>(size) * sizeof(QChar)) & ~(kPage - 1);
    if (from < to)
        madvise(reinterpret_cast<void *>(from), to - from, MADV_POPULATE_WRITE);
#endif
}

} // namespace orv
