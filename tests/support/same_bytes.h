#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace testing_support {

// Whether two byte strings are equal. On a difference it reports both sizes, the first differing
// offset and 32 bytes around it on each side, escaped, instead of the whole contents (GoogleTest's
// own diff of megabytes can exhaust memory).
inline testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected) {
    if (actual == expected) return testing::AssertionSuccess();
    const auto mismatch = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    const std::size_t at = static_cast<std::size_t>(mismatch.first - actual.begin());
    const auto window = [at](const std::string& bytes) {
        const std::size_t from = at < 32 ? 0 : at - 32, to = std::min(bytes.size(), at + 32);
        std::string shown;
        for (std::size_t i = from; i < to; ++i) {
            const unsigned char c = static_cast<unsigned char>(bytes[i]);
            if (i == at) shown += "\u00bb";  // marks the first difference
            if (c >= 0x20 && c < 0x7F && c != '\\') {
                shown += static_cast<char>(c);
            } else {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
                shown += escaped;
            }
        }
        return shown;
    };
    return testing::AssertionFailure()
           << "sizes " << actual.size() << " and " << expected.size() << ", first difference at offset " << at
           << "\n  actual:   \"" << window(actual) << "\"\n  expected: \"" << window(expected) << '"';
}

}  // namespace testing_support
