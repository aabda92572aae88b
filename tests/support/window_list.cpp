// Lists the visible top-level windows with the given title, one line each, as Windows 10 and 11
// show them: "x,y wxh cx,cy cwxch", the frame (its outer rectangle less the resize border at the
// left, right and bottom, which those versions leave invisible) and the client area, in screen
// coordinates. Usage: window_list.exe <title>
#include <windows.h>

#include <cstdio>
#include <string>

#include "windows_text.h"

namespace {

void printWindow(HWND window) {
    RECT frame, client;
    if (!GetWindowRect(window, &frame) || !GetClientRect(window, &client)) return;
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    const long border = GetSystemMetrics(SM_CXSIZEFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER);
    std::printf("%ld,%ld %ldx%ld %ld,%ld %ldx%ld\n", frame.left + border, frame.top,
                frame.right - frame.left - 2 * border, frame.bottom - frame.top - border, origin.x, origin.y,
                client.right, client.bottom);
}

BOOL CALLBACK visit(HWND window, LPARAM title) {
    wchar_t text[256];
    if (IsWindowVisible(window) && GetWindowTextW(window, text, 256) > 0 &&
        *reinterpret_cast<const std::wstring*>(title) == text)
        printWindow(window);
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::wstring title;
    if (!advent::wideFromUtf8(argv[1], title)) return 2;
    EnumWindows(visit, reinterpret_cast<LPARAM>(&title));
    return 0;
}
