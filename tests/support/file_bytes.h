/*
 * Moves whole files to and from strings in binary mode, so line ends and zero bytes come through
 * unchanged.
 */
#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace testing_support {

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace testing_support
