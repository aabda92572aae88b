#include "strftime_translation.h"

#include <algorithm>
#include <vector>

namespace advent {
namespace {

enum class Field { Day, Month, Year, Weekday, Hour12, Hour24, Minute, Second, Designator };

// One field (its picture token) or one stretch of literal text.
struct Piece {
    std::string text;
    std::optional<Field> field;
};

bool isAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Whether the picture language copies the character as it stands: no letter, no quote, not one
// of the two separator tokens, and a single byte.
bool copiedAsItStands(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x80 && !isAsciiLetterOrDigit(c) && c != '"' && c != '\'' && c != '/' && c != ':';
}

// Walks a strftime format once, left to right, and collects its fields and literal text.
class Translator {
  public:
    Translator(std::string_view twelveHourFormat, bool passOverZones)
        : m_twelveHourFormat(twelveHourFormat.empty() ? "%I:%M:%S %p" : twelveHourFormat),
          m_passOverZones(passOverZones) {}

    // Adds the format's pieces; false when a conversion has no picture counterpart.
    bool add(std::string_view format, int depth = 0) {
        for (std::size_t i = 0; i < format.size();) {
            if (format[i] != '%') {
                if (m_century) return false;
                const std::size_t next = std::min(format.find('%', i), format.size());
                addLiteral(format.substr(i, next - i));
                i = next;
                continue;
            }
            char flag = 0;
            std::size_t at = i + 1;
            for (; at < format.size() && std::string_view("-_0^#").find(format[at]) != std::string_view::npos;
                 ++at)
                flag = format[at];
            while (at < format.size() && format[at] >= '0' && format[at] <= '9') ++at;  // a width
            if (at < format.size() && (format[at] == 'E' || format[at] == 'O')) ++at;   // the plain form
            if (at == format.size()) return false;
            const char conversion = format[at];
            i = at + 1;
            const bool unpadded = flag == '-' || flag == '_';
            if (m_century && conversion != 'y') return false;
            switch (conversion) {
                case 'd': addField(Field::Day, unpadded ? "d" : "dd"); break;
                case 'e': addField(Field::Day, flag == '0' ? "dd" : "d"); break;
                case 'a': addField(Field::Weekday, "ddd"); break;
                case 'A': addField(Field::Weekday, "dddd"); break;
                case 'm': addField(Field::Month, unpadded ? "M" : "MM"); break;
                case 'b':
                case 'h': addField(Field::Month, "MMM"); break;
                case 'B': addField(Field::Month, "MMMM"); break;
                case 'C': m_century = true; break;  // only as the first half of a four-digit year
                case 'y':
                    addField(Field::Year, m_century ? "yyyy" : "yy");
                    m_century = false;
                    break;
                case 'Y': addField(Field::Year, "yyyy"); break;
                case 'H': addField(Field::Hour24, unpadded ? "h" : "hh"); break;
                case 'k': addField(Field::Hour24, flag == '0' ? "hh" : "h"); break;
                case 'I': addField(Field::Hour12, unpadded ? "h" : "hh"); break;
                case 'l': addField(Field::Hour12, flag == '0' ? "hh" : "h"); break;
                case 'M': addField(Field::Minute, unpadded ? "n" : "nn"); break;
                case 'S': addField(Field::Second, unpadded ? "s" : "ss"); break;
                case 'p':
                case 'P': addField(Field::Designator, "AMPM"); break;
                case 'n': addLiteral("\n"); break;
                case 't': addLiteral("\t"); break;
                case '%': addLiteral("%"); break;
                case 'D':
                case 'F':
                case 'T':
                case 'R':
                case 'r':
                    if (depth > 0 || !add(composite(conversion), depth + 1)) return false;
                    break;
                case 'z':
                case 'Z':
                    if (!m_passOverZones) return false;
                    break;
                default: return false;  // week numbers, day of the year, seconds since 1970, ...
            }
        }
        return true;
    }

    // The pieces, once the whole format is read; nothing when the picture language cannot say
    // it: hours whose 12/24-hour form disagrees with the designator, a month number or name
    // that the picture would read as minutes, or an unfinished century.
    std::optional<std::vector<Piece>> finish() && {
        const auto has = [&](Field f) {
            return std::any_of(m_pieces.begin(), m_pieces.end(),
                               [&](const Piece& p) { return p.field == f; });
        };
        const bool designator = has(Field::Designator);
        if (m_century || m_monthAfterHour || (designator && has(Field::Hour24)) ||
            (!designator && has(Field::Hour12)))
            return std::nullopt;
        return std::move(m_pieces);
    }

  private:
    std::string_view composite(char conversion) const {
        switch (conversion) {
            case 'D': return "%m/%d/%y";
            case 'F': return "%Y-%m-%d";
            case 'T': return "%H:%M:%S";
            case 'R': return "%H:%M";
            default: return m_twelveHourFormat;
        }
    }

    void addField(Field field, std::string_view token) {
        const bool hour = field == Field::Hour12 || field == Field::Hour24;
        if (field == Field::Month && m_lastFieldWasHour) m_monthAfterHour = true;
        m_lastFieldWasHour = hour;
        m_pieces.push_back({std::string(token), field});
    }

    void addLiteral(std::string_view text) {
        if (text.empty()) return;
        if (m_pieces.empty() || m_pieces.back().field) m_pieces.push_back({{}, std::nullopt});
        m_pieces.back().text += text;
    }

    std::string_view m_twelveHourFormat;
    bool m_passOverZones;
    std::vector<Piece> m_pieces;
    bool m_century = false;
    bool m_lastFieldWasHour = false;
    bool m_monthAfterHour = false;
};

std::optional<std::vector<Piece>> translate(std::string_view format, std::string_view twelveHourFormat,
                                            bool passOverZones) {
    Translator translator(twelveHourFormat, passOverZones);
    if (!translator.add(format)) return std::nullopt;
    return std::move(translator).finish();
}

// Literal text in the picture: characters the picture language copies stand as they are, runs
// of any other characters go in double quotes (a double quote itself in single quotes).
void appendLiteral(std::string& picture, std::string_view text) {
    bool quoted = false;
    for (const char c : text) {
        const bool bare = copiedAsItStands(c) || c == '"';
        if (quoted && bare) picture += '"';
        if (!quoted && !bare) picture += '"';
        quoted = !bare;
        picture += c == '"' ? std::string_view("'\"'") : std::string_view(&c, 1);
    }
    if (quoted) picture += '"';
}

// The picture; literal text equal to `separator` becomes the separator token when it would not
// stand as it is.
std::string pictureOf(const std::vector<Piece>& pieces, std::string_view separator = {},
                      char separatorToken = 0) {
    std::string picture;
    for (const Piece& piece : pieces) {
        if (piece.field) {
            // Two neighbouring tokens of one letter would read as one: an empty quote parts them.
            if (!picture.empty() && (picture.back() | 0x20) == (piece.text.front() | 0x20)) picture += "\"\"";
            picture += piece.text;
        } else if (!separator.empty() && piece.text == separator &&
                   !std::all_of(separator.begin(), separator.end(), copiedAsItStands)) {
            picture += separatorToken;
        } else {
            appendLiteral(picture, piece.text);
        }
    }
    return picture;
}

// The literal text between field `first` and the next field, when only literal text stands
// between them.
std::optional<std::string> gapAfter(const std::vector<Piece>& pieces, std::size_t first) {
    if (first + 2 < pieces.size() && !pieces[first + 1].field && pieces[first + 2].field)
        return pieces[first + 1].text;
    return std::nullopt;
}

bool plainSeparator(const std::optional<std::string>& text) {
    return text && !text->empty() && std::none_of(text->begin(), text->end(), isAsciiLetterOrDigit);
}

std::vector<std::size_t> fieldPositions(const std::vector<Piece>& pieces) {
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i].field) positions.push_back(i);
    return positions;
}

}  // namespace

std::optional<std::string> pictureFromStrftime(std::string_view format, std::string_view twelveHourFormat) {
    const auto pieces = translate(format, twelveHourFormat, false);
    if (!pieces) return std::nullopt;
    return pictureOf(*pieces);
}

void applyStrftimeDateFormat(std::string_view format, RegionalSettings& settings) {
    const RegionalSettings german = germanRegionalSettings();
    const auto pieces = translate(format, {}, false);
    const std::vector<std::size_t> fields = pieces ? fieldPositions(*pieces) : std::vector<std::size_t>{};
    if (fields.empty()) {
        settings.shortDateFormat = german.shortDateFormat;
        settings.dateSeparator = german.dateSeparator;
        return;
    }
    std::optional<std::string> separator = fields.size() > 1 ? gapAfter(*pieces, fields[0]) : std::nullopt;
    for (std::size_t i = 1; i + 1 < fields.size() && separator; ++i)
        if (gapAfter(*pieces, fields[i]) != separator) separator.reset();
    if (!plainSeparator(separator)) separator.reset();
    settings.dateSeparator = separator.value_or(german.dateSeparator);
    settings.shortDateFormat = pictureOf(*pieces, separator.value_or(""), '/');
}

void applyStrftimeTimeFormat(std::string_view format, RegionalSettings& settings,
                             std::string_view twelveHourFormat) {
    const RegionalSettings german = germanRegionalSettings();
    settings.twelveHourClock = german.twelveHourClock;
    settings.hourLeadingZero = german.hourLeadingZero;
    settings.designatorFirst = german.designatorFirst;
    settings.timeSeparator = german.timeSeparator;

    const auto pieces = translate(format, twelveHourFormat, true);
    if (!pieces) return;
    const auto find = [&](std::initializer_list<Field> wanted) {
        return std::find_if(pieces->begin(), pieces->end(), [&](const Piece& p) {
            return p.field && std::find(wanted.begin(), wanted.end(), *p.field) != wanted.end();
        });
    };
    const auto hour = find({Field::Hour12, Field::Hour24});
    const auto minute = find({Field::Minute});
    if (hour == pieces->end() || minute == pieces->end()) return;
    const auto designator = find({Field::Designator});
    // A 12-hour time says nothing without the words that tell morning from afternoon.
    if (hour->field == Field::Hour12 && (settings.amDesignator.empty() || settings.pmDesignator.empty()))
        return;
    settings.twelveHourClock = hour->field == Field::Hour12;
    settings.hourLeadingZero = hour->text.size() == 2;
    settings.designatorFirst = designator < hour;

    const auto at = [&](auto it) { return static_cast<std::size_t>(it - pieces->begin()); };
    const std::optional<std::string> separator = gapAfter(*pieces, at(hour));
    const bool hourThenMinute = at(hour) + 2 == at(minute);
    const auto second = find({Field::Second});
    const bool sameBeforeSeconds = second == pieces->end() || gapAfter(*pieces, at(minute)) == separator;
    if (hourThenMinute && sameBeforeSeconds && plainSeparator(separator)) settings.timeSeparator = *separator;
}

}  // namespace advent
