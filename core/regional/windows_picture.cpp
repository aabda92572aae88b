#include "windows_picture.h"

#include "strftime_translation.h"

namespace advent {
namespace {

// The conversion for a run of one field letter, by the run's length (1, 2, 3, 4 or more).
std::string_view conversionFor(char letter, std::size_t run) {
    switch (letter) {
        case 'd': return run == 1 ? "%-d" : run == 2 ? "%d" : run == 3 ? "%a" : "%A";
        case 'M': return run == 1 ? "%-m" : run == 2 ? "%m" : run == 3 ? "%b" : "%B";
        case 'y': return run <= 2 ? "%y" : "%Y";
        case 'h': return run == 1 ? "%-I" : "%I";
        case 'H': return run == 1 ? "%-H" : "%H";
        case 'm': return run == 1 ? "%-M" : "%M";
        case 's': return run == 1 ? "%-S" : "%S";
        case 't': return "%p";  // one letter (A or P) has no counterpart: the whole designator
        default: return {};
    }
}

void appendLiteral(std::string& format, char c) {
    if (c == '%') format += '%';
    format += c;
}

}  // namespace

std::optional<std::string> strftimeFromWindowsPicture(std::string_view picture) {
    std::string format;
    for (std::size_t i = 0; i < picture.size();) {
        const char c = picture[i];
        if (c == '\'' && i + 1 < picture.size() && picture[i + 1] == '\'') {
            appendLiteral(format, '\'');  // two quotes stand for one, inside quotes or not
            i += 2;
            continue;
        }
        if (c == '\'') {
            // Quoted text up to the closing quote.
            for (++i; i < picture.size(); ++i) {
                if (picture[i] != '\'') {
                    appendLiteral(format, picture[i]);
                } else if (i + 1 < picture.size() && picture[i + 1] == '\'') {
                    appendLiteral(format, '\'');
                    ++i;
                } else {
                    break;
                }
            }
            ++i;
            continue;
        }
        std::size_t run = 1;
        while (i + run < picture.size() && picture[i + run] == c) ++run;
        if (c == 'g') return std::nullopt;  // an era
        const std::string_view conversion = conversionFor(c, run);
        if (conversion.empty()) {
            for (std::size_t k = 0; k < run; ++k) appendLiteral(format, c);
        } else {
            format += conversion;
        }
        i += run;
    }
    return format;
}

void applyWindowsDateFormat(std::string_view picture, RegionalSettings& settings) {
    // An empty format has no fields: the German setting.
    applyStrftimeDateFormat(strftimeFromWindowsPicture(picture).value_or(""), settings);
}

void applyWindowsTimeFormat(std::string_view picture, RegionalSettings& settings) {
    applyStrftimeTimeFormat(strftimeFromWindowsPicture(picture).value_or(""), settings);
}

}  // namespace advent
