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
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(bytes.data()) / page * page;
    const auto end =
        reinterpret_cast<std::uintptr_t>(bytes.data()) + static_cast<std::uintptr_t>(bytes.size());
    std::vector<unsigned char> resident((end - begin + page - 1) / page);
    if (::mincore(reinterpret_cast<void*>(begin), end - begin, resident.data()) != 0) return true;
    std::size_t inMemory = 0;
    for (const unsigned char flags : resident) inMemory += flags & 1;
    return inMemory * 4 >= resident.size() * 3;
}

}  // namespace forms
