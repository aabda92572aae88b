// Changes one of the user's regional settings as the Settings app does: stores it and tells every
// top-level window (WM_SETTINGCHANGE "intl").
// Usage: change_regional_setting.exe short-date|long-time <Windows picture>
#include <windows.h>

#include <cstring>
#include <string>

#include "windows_text.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const LCTYPE type = std::strcmp(argv[1], "short-date") == 0  ? LOCALE_SSHORTDATE
                        : std::strcmp(argv[1], "long-time") == 0 ? LOCALE_STIMEFORMAT
                                                                 : 0;
    if (type == 0) return 2;
    std::wstring picture;
    if (!advent::wideFromUtf8(argv[2], picture) ||
        !SetLocaleInfoW(LOCALE_USER_DEFAULT, type, picture.c_str()))
        return 1;
    DWORD_PTR result = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"),
                        SMTO_ABORTIFHUNG, 5000, &result);
    return 0;
}
