#pragma once
// How the stored file's operations on Windows answer Windows' error codes: one table for every
// operation (stored_file_windows.cpp).

#include "stored_file_operations.h"

namespace advent::stored_file {

// The status of a failed call that ended with this error code (GetLastError()).
Status statusOfWindowsError(unsigned long code);

}  // namespace advent::stored_file
