#include <windows.h>

#include "build_settings.h"
#include "running_mark.h"
#include "windows_text.h"

void markRunning() {
    std::wstring name;
    if (!advent::wideFromUtf8(advent::build::kRunningMark, name)) return;
    // A mutex nobody waits for: only its name counts. Its handle closes with the process, and
    // with the last calendar's the name goes. A failure leaves only the installers without a warning.
    static_cast<void>(::CreateMutexW(nullptr, FALSE, name.c_str()));
}
