#pragma once
// The stored file's rules over a given set of operations (stored_file_operations.h): the read,
// write and tidy of stored_file.h, which the tests also run over a fake system with a clock of
// their own.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "stored_file.h"
#include "stored_file_operations.h"

namespace advent::stored_file {

// How the rules wait for other programs that hold the file: the time now, and a pause before
// trying again. The steady clock by default.
struct WaitClock {
    std::function<std::chrono::steady_clock::time_point()> now = [] {
        return std::chrono::steady_clock::now();
    };
    std::function<void(std::chrono::milliseconds)> pause = [](std::chrono::milliseconds time) {
        std::this_thread::sleep_for(time);
    };
};

std::optional<std::string> read(FileOperations& operations, const WaitClock& clock);
// With why, what refused the write when it was refused.
bool update(FileOperations& operations, const std::function<std::string(const std::string&)>& change,
            const WaitClock& clock, std::string* why = nullptr);
void tidy(FileOperations& operations);

}  // namespace advent::stored_file
