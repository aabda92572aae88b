/*
 * Walks the text one sequence at a time. The lead byte fixes the sequence's length and the range
 * of its second byte; the remaining bytes need only be 0x80 to 0xBF. Empty text is valid.
 */
#include "utf8.h"

namespace advent {

bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        // Narrowed for four lead bytes only: E0 80 80 fails because 0x80 lies below 0xA0.
        unsigned char low = 0x80, high = 0xBF;  // the range of the first continuation byte
        if (lead < 0x80)
            length = 1;
        else if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;  // no overlong forms
            else if (lead == 0xED)
                high = 0x9F;  // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;  // nothing above U+10FFFF
        } else {
            return false;
        }
        // Must come before the loop below, which indexes without a check: E2 82 at the end leaves
        // 2 bytes where 3 are needed.
        if (text.size() - i < static_cast<std::size_t>(length)) return false;
        for (int k = 1; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if (byte < (k == 1 ? low : 0x80) || byte > (k == 1 ? high : 0xBF)) return false;
        }
        i += static_cast<std::size_t>(length);
    }
    return true;
}

}  // namespace advent
