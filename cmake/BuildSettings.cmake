# Checks the build-time texts before anything is built, since they end up in links, in the
# program's texts (Windows-1252) and in C++ string literals.

set(_label "[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?")
if(NOT ADVENT_CLUB_WEB_ADDRESS MATCHES "^${_label}(\\.${_label})*$")
    message(FATAL_ERROR "ADVENT_CLUB_WEB_ADDRESS must be a host name such as www.verein.example, "
                        "got '${ADVENT_CLUB_WEB_ADDRESS}'")
endif()

# Exactly one '@', no blanks, and nothing that would change the meaning of a mailto link or of
# a C++ string literal.
if(NOT ADVENT_AUTHOR_EMAIL MATCHES "^[A-Za-z0-9._+-]+@${_label}(\\.${_label})*$")
    message(FATAL_ERROR "ADVENT_AUTHOR_EMAIL must be an address like name@verein.example, with one '@' "
                        "and no blanks or characters such as ? & # % \" ' < >, got '${ADVENT_AUTHOR_EMAIL}'")
endif()

if(ADVENT_AUTHOR_NAME STREQUAL "" OR ADVENT_AUTHOR_NAME MATCHES "[\"\\\\\n\r\t]")
    message(FATAL_ERROR "ADVENT_AUTHOR_NAME must be a non-empty line without quotes or backslashes, "
                        "got '${ADVENT_AUTHOR_NAME}'")
endif()

# Every text must be one that Windows-1252 can hold.
foreach(_setting ADVENT_CLUB_WEB_ADDRESS ADVENT_AUTHOR_NAME ADVENT_AUTHOR_EMAIL)
    file(WRITE ${CMAKE_BINARY_DIR}/build-setting.txt "${${_setting}}")
    execute_process(COMMAND iconv -f UTF-8 -t WINDOWS-1252
                    INPUT_FILE ${CMAKE_BINARY_DIR}/build-setting.txt
                    OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE _result)
    if(NOT _result EQUAL 0)
        message(FATAL_ERROR "${_setting} holds characters that Windows-1252 cannot hold: '${${_setting}}'")
    endif()
endforeach()
file(REMOVE ${CMAKE_BINARY_DIR}/build-setting.txt)
