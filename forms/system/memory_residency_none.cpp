// Where the system is not asked which pages are in memory: every page counts as in memory.
#include "memory_residency.h"

namespace forms {

bool mostlyInMemory(QByteArrayView) { return true; }

}  // namespace forms
