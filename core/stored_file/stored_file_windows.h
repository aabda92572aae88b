#pragma once
// How the stored file's operations on Windows answer Windows' error codes: one table for every
// operation (stored_file_windows.cpp).

#include "stored_file_operations.h"

namespace advent::stored_file {

// The status of a failed call that ended with this error code (GetLastError()): Missing, Taken,
// Busy (another program has the file: a sharing or lock violation, ReplaceFileW's 1175 and 1176),
// Failed. At a file's name (opened, replaced, moved into place) access denied is Busy too: it is
// what a file with a pending delete gives while another program replaces it.
Status statusOfWindowsError(unsigned long code, bool atName);

}  // namespace advent::stored_file
