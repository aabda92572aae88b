#pragma once

#include <cctype>
#include <cstddef>
#include <string_view>

// Reading the date-time picture language (described in date_time_format.h) into tokens.
namespace advent::picture {

enum class Token {
    Day,            // d, dd
    ShortWeekday,   // ddd
    LongWeekday,    // dddd or longer
    Month,          // m, mm
    ShortMonth,     // mmm
    LongMonth,      // mmmm or longer
    Year,           // yy (two digits) or yyyy (all)
    Hour,           // h, hh
    Minute,         // n, nn, and m, mm after an hour
    Second,         // s, ss
    AmPm,           // AMPM
    DateSeparator,  // each /
    TimeSeparator,  // each :
    Text,           // copied as it stands: quoted text without its quotes, or other characters
};

struct Item {
    Token token;
    bool twoDigits;         // numbers: with a leading zero (years: the last two digits)
    std::string_view text;  // Text: the characters to copy

    explicit Item(Token t, bool two = false, std::string_view copied = {})
        : token(t), twoDigits(two), text(copied) {}
};

inline char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Calls handle(Item) for each token of the picture, left to right. Letters count without regard
// to case and a run of one letter is one token; m and mm mean minutes when the nearest letter
// token before them is an hour; a quote without a closing partner quotes the rest.
template <typename Handler>
void walk(std::string_view picture, Handler&& handle) {
    bool afterHour = false;
    for (std::size_t i = 0; i < picture.size();) {
        const char c = lower(picture[i]);
        if (c == 'a' && picture.size() - i >= 4 && lower(picture[i + 1]) == 'm' &&
            lower(picture[i + 2]) == 'p' && lower(picture[i + 3]) == 'm') {
            handle(Item{Token::AmPm});
            afterHour = false;
            i += 4;
            continue;
        }
        std::size_t run = 1;
        while (i + run < picture.size() && lower(picture[i + run]) == c) ++run;
        switch (c) {
            case 'd':
                handle(Item{run <= 2   ? Token::Day
                            : run == 3 ? Token::ShortWeekday
                                       : Token::LongWeekday,
                            run == 2});
                break;
            case 'm':
                if (afterHour)
                    handle(Item{Token::Minute, run >= 2});
                else
                    handle(Item{run <= 2   ? Token::Month
                                : run == 3 ? Token::ShortMonth
                                           : Token::LongMonth,
                                run == 2});
                break;
            case 'y': handle(Item{Token::Year, run <= 2}); break;
            case 'h': handle(Item{Token::Hour, run >= 2}); break;
            case 'n': handle(Item{Token::Minute, run >= 2}); break;
            case 's': handle(Item{Token::Second, run >= 2}); break;
            case '/':
            case ':':
                // Separators are no letter tokens: the hour rule looks past them.
                for (std::size_t k = 0; k < run; ++k)
                    handle(Item{c == '/' ? Token::DateSeparator : Token::TimeSeparator});
                i += run;
                continue;
            case '"':
            case '\'': {
                const std::size_t close = picture.find(picture[i], i + 1);
                const std::size_t end = close == std::string_view::npos ? picture.size() : close;
                handle(Item{Token::Text, false, picture.substr(i + 1, end - i - 1)});
                i = close == std::string_view::npos ? picture.size() : close + 1;
                continue;
            }
            default:
                handle(Item{Token::Text, false, picture.substr(i, run)});
                i += run;
                continue;
        }
        afterHour = c == 'h';
        i += run;
    }
}

}  // namespace advent::picture
