// Asks the kernel which pages are in memory (mincore). For a file that the user may neither write
// nor owns, Linux answers "in memory" for every page, which is what a caller is told where the
// system cannot tell.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include "memory_residency.h"

namespace forms {

bool mostlyInMemory(QByteArrayView bytes) {
    if (bytes.isEmpty()) return true;
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // From the start of the page that holds the first byte.
    const std::size_t before = reinterpret_cast<std::uintptr_t>(bytes.data()) % page;
    const std::size_t length = before + static_cast<std::size_t>(bytes.size());
    std::vector<unsigned char> resident((length + page - 1) / page);
    // The page's address: made from the number, as mincore takes it.
    void* first = reinterpret_cast<void*>(  // NOLINT(performance-no-int-to-ptr)
        reinterpret_cast<std::uintptr_t>(bytes.data()) - before);
    if (::mincore(first, length, resident.data()) != 0) return true;
    std::size_t inMemory = 0;
    for (const unsigned char flags : resident) inMemory += flags & 1;
    return inMemory * 4 >= resident.size() * 3;
}

}  // namespace forms
