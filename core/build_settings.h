#pragma once

// The texts fixed when the program is built, each used in all its places.
namespace advent::build {

#ifndef ADVENT_CLUB_WEB_ADDRESS
#error "ADVENT_CLUB_WEB_ADDRESS must be set by the build"
#endif
#ifndef ADVENT_AUTHOR_NAME
#error "ADVENT_AUTHOR_NAME must be set by the build"
#endif
#ifndef ADVENT_AUTHOR_EMAIL
#error "ADVENT_AUTHOR_EMAIL must be set by the build"
#endif

inline constexpr const char* kClubWebAddress = ADVENT_CLUB_WEB_ADDRESS;
inline constexpr const char* kAuthorName = ADVENT_AUTHOR_NAME;
inline constexpr const char* kAuthorEmail = ADVENT_AUTHOR_EMAIL;

// The links handed to the desktop.
inline constexpr const char* kWebLink = "http://" ADVENT_CLUB_WEB_ADDRESS;
inline constexpr const char* kMailLink =
    "mailto:" ADVENT_AUTHOR_EMAIL "?subject=Frage zur Software (Adventskalender)";

}  // namespace advent::build
