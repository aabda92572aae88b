#pragma once

#include <QByteArrayView>

namespace forms {

// Whether most of the bytes' pages are in memory now (for bytes of the program's file: in the
// system's cache of it), so that reading them waits for no disk. True where the system cannot
// tell.
bool mostlyInMemory(QByteArrayView bytes);

}  // namespace forms
