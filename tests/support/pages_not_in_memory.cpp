// Linked in place of the system's answer: no page is in memory, as for a program just started
// from a slow USB stick.
#include "memory_residency.h"

namespace forms {

bool mostlyInMemory(QByteArrayView) { return false; }

}  // namespace forms
