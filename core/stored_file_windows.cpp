// The stored file on Windows. Writers of the file take a named mutex for its full path (so that
// two programs writing at once lose nothing) and a byte-range lock on the file itself (against
// other programs), both within one deadline. A write normally replaces the file: a temporary
// file beside it takes the new content, is flushed and put in its place by ReplaceFileW, which
// keeps the file's ACL and attributes (MoveFileExW for a new file). Where the folder cannot take
// a new file, or the file has hard links, the file is rewritten in place: from the first changed
// byte, room reserved first, the old bytes put back on failure.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "stored_file.h"
#include "stored_file_rules.h"
#include "windows_text.h"

namespace advent::stored_file {
namespace {

struct Refused {};

// Closes a handle when it goes out of scope.
class Handle {
  public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : m_handle(handle) {}
    ~Handle() {
        if (valid()) ::CloseHandle(m_handle);
    }
    Handle(Handle&& other) noexcept : m_handle(std::exchange(other.m_handle, INVALID_HANDLE_VALUE)) {}
    Handle& operator=(Handle&& other) noexcept {
        std::swap(m_handle, other.m_handle);
        return *this;
    }
    HANDLE get() const { return m_handle; }
    bool valid() const { return m_handle != INVALID_HANDLE_VALUE && m_handle != nullptr; }

  private:
    HANDLE m_handle;
};

std::wstring wide(const std::string& utf8) {
    std::wstring text;
    if (!wideFromUtf8(utf8, text) || text.empty()) throw Refused{};
    return text;
}

// The path as Windows takes it, also beyond MAX_PATH: absolute paths get the \\?\ prefix.
std::wstring windowsPath(const std::string& path) {
    std::wstring text = wide(path);
    std::replace(text.begin(), text.end(), L'/', L'\\');
    if (text.size() >= 3 && text[1] == L':' && text[2] == L'\\') return L"\\\\?\\" + text;
    if (text.starts_with(L"\\\\") && !text.starts_with(L"\\\\?\\")) return L"\\\\?\\UNC\\" + text.substr(2);
    return text;
}

std::wstring folderOf(const std::wstring& path) {
    const std::size_t separator = path.find_last_of(L'\\');
    return separator == std::wstring::npos ? L"." : path.substr(0, separator);
}

std::wstring nameOf(const std::wstring& path) {
    const std::size_t separator = path.find_last_of(L'\\');
    return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The content of an open file of at most kMaxBytes, read from its start.
std::optional<std::string> readOpenFile(HANDLE file) {
    if (::GetFileType(file) != FILE_TYPE_DISK) return std::nullopt;
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file, &size) || static_cast<std::uint64_t>(size.QuadPart) > kMaxBytes)
        return std::nullopt;
    std::string content(static_cast<std::size_t>(size.QuadPart), '\0');
    std::size_t done = 0;
    while (done < content.size()) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(done);
        DWORD got = 0;
        if (!::ReadFile(file, content.data() + done, static_cast<DWORD>(content.size() - done), &got, &at))
            return std::nullopt;
        if (got == 0) break;  // it shrank meanwhile
        done += got;
    }
    content.resize(done);
    return content;
}

// Writes all bytes at offset; false on an error or a write that makes no progress.
bool writeAllAt(HANDLE file, const char* bytes, std::size_t size, std::uint64_t offset) {
    std::size_t done = 0;
    while (done < size) {
        OVERLAPPED at{};
        const std::uint64_t position = offset + done;
        at.Offset = static_cast<DWORD>(position);
        at.OffsetHigh = static_cast<DWORD>(position >> 32);
        DWORD wrote = 0;
        if (!::WriteFile(file, bytes + done, static_cast<DWORD>(size - done), &wrote, &at) || wrote == 0)
            return false;
        done += wrote;
    }
    return true;
}

bool setLength(HANDLE file, std::uint64_t length) {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(length);
    return ::SetFileInformationByHandle(file, FileEndOfFileInfo, &end, sizeof end) != 0;
}

// The mutex that all writers of this path share: named after the path, case folded as Windows
// compares names. Machine-wide where the system allows it, else for this session.
Handle writersMutex(const std::wstring& path) {
    std::wstring folded = path;
    ::CharUpperBuffW(folded.data(), static_cast<DWORD>(folded.size()));
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a over the UTF-16 units
    for (const wchar_t unit : folded) hash = (hash ^ static_cast<std::uint16_t>(unit)) * 1099511628211ull;
    const std::wstring name = L"advent-stored-file-" + std::to_wstring(hash);
    HANDLE mutex = ::CreateMutexW(nullptr, FALSE, (L"Global\\" + name).c_str());
    if (mutex == nullptr) mutex = ::CreateMutexW(nullptr, FALSE, (L"Local\\" + name).c_str());
    return Handle(mutex);
}

// Owns the mutex until it goes out of scope.
class MutexHold {
  public:
    MutexHold(HANDLE mutex, std::chrono::milliseconds wait) : m_mutex(mutex) {
        const DWORD result = ::WaitForSingleObject(mutex, static_cast<DWORD>(wait.count()));
        // A writer that ended while holding it leaves it abandoned: the file is whole either way.
        m_owned = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
    }
    ~MutexHold() {
        if (m_owned) ::ReleaseMutex(m_mutex);
    }
    MutexHold(const MutexHold&) = delete;
    MutexHold& operator=(const MutexHold&) = delete;
    bool owned() const { return m_owned; }

  private:
    HANDLE m_mutex;
    bool m_owned = false;
};

// Takes an exclusive lock on the whole file before the deadline, or returns false.
bool lockBy(HANDLE file, const Deadline& deadline) {
    for (;;) {
        OVERLAPPED whole{};
        if (::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                         &whole))
            return true;
        if (::GetLastError() != ERROR_LOCK_VIOLATION || deadline.passed()) return false;
        deadline.pause();
    }
}

void removeStaleTemporariesIn(const std::wstring& folder, const std::wstring& name) {
    const std::string fileName = utf8FromWide(name);
    WIN32_FIND_DATAW found{};
    // Every ".<file>..." name; the pattern itself is decided by isTemporaryName.
    const HANDLE search = ::FindFirstFileW((folder + L"\\." + name + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const bool ours = isTemporaryName(utf8FromWide(found.cFileName), fileName);
        const bool plainFile =
            (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
        if (ours && plainFile) ::DeleteFileW((folder + L"\\" + found.cFileName).c_str());
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

// A new temporary file beside the target, or an invalid handle when the folder takes none.
std::pair<Handle, std::wstring> makeTemporary(const std::wstring& folder, const std::wstring& name) {
    const std::string fileName = utf8FromWide(name);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::wstring temporary = folder + L"\\" + wide(temporaryName(fileName));
        Handle file(::CreateFileW(temporary.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.valid()) return {std::move(file), temporary};
        if (::GetLastError() != ERROR_FILE_EXISTS) break;
    }
    return {Handle(), std::wstring()};
}

// Puts the old bytes back from `from` on, and the old length; as far as it goes.
void restore(HANDLE file, const std::string& old, std::size_t from) {
    writeAllAt(file, old.data() + from, old.size() - from, from);
    setLength(file, old.size());
    ::FlushFileBuffers(file);
}

// The rewrite in place: room for a longer file first, then the changed bytes, the new length and
// a flush; on failure the old bytes go back.
bool rewriteInPlace(HANDLE file, const std::string& old, const std::string& updated) {
    const std::size_t from = firstDifference(old, updated);
    if (from == old.size() && from == updated.size()) return true;
    if (updated.size() > old.size()) {
        // Room first, so a full disk fails before a byte moves; where the file system cannot
        // reserve room, the new tail is written past the old end first (and cut off on failure).
        FILE_ALLOCATION_INFO room{};
        room.AllocationSize.QuadPart = static_cast<LONGLONG>(updated.size());
        if (!::SetFileInformationByHandle(file, FileAllocationInfo, &room, sizeof room)) {
            if (::GetLastError() == ERROR_DISK_FULL) return false;
            if (!writeAllAt(file, updated.data() + old.size(), updated.size() - old.size(), old.size())) {
                setLength(file, old.size());
                return false;
            }
        }
    }
    const bool done = writeAllAt(file, updated.data() + from, updated.size() - from, from) &&
                      (updated.size() >= old.size() || setLength(file, updated.size())) &&
                      ::FlushFileBuffers(file);
    if (!done) restore(file, old, from);
    return done;
}

enum class Outcome { Done, Again };

// Whether the path still names the opened file.
bool stillNamed(const std::wstring& path, HANDLE file) {
    Handle named(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    BY_HANDLE_FILE_INFORMATION a{}, b{};
    return named.valid() && ::GetFileInformationByHandle(named.get(), &a) &&
           ::GetFileInformationByHandle(file, &b) && a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
           a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
}

Outcome write(const std::wstring& path, const std::function<std::string(const std::string&)>& change,
              const Deadline& deadline) {
    const std::wstring folder = folderOf(path), name = nameOf(path);
    Handle file(::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    const bool exists = file.valid();
    // A read-only file, or one the ACL keeps from this user, may not be written.
    if (!exists && ::GetLastError() != ERROR_FILE_NOT_FOUND) throw Refused{};
    std::string old;
    BY_HANDLE_FILE_INFORMATION info{};
    if (exists) {
        if (!lockBy(file.get(), deadline)) throw Refused{};
        if (!stillNamed(path, file.get())) return Outcome::Again;
        std::optional<std::string> content = readOpenFile(file.get());
        if (!content || !::GetFileInformationByHandle(file.get(), &info)) throw Refused{};
        old = std::move(*content);
    }
    const std::string updated = change(old);
    if (exists && updated == old) return Outcome::Done;
    if (updated.size() > kMaxBytes) throw Refused{};

    removeStaleTemporariesIn(folder, name);
    auto [temporary, temporaryPath] =
        exists && info.nNumberOfLinks > 1 ? std::pair<Handle, std::wstring>() : makeTemporary(folder, name);
    if (!temporary.valid()) {
        // The folder takes no new file (or a replacement would split hard links): in place.
        if (!exists)
            file = Handle(::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.valid() || !rewriteInPlace(file.get(), old, updated)) throw Refused{};
        return Outcome::Done;
    }
    const auto abandon = [&, temporaryName = temporaryPath] { ::DeleteFileW(temporaryName.c_str()); };
    if (!writeAllAt(temporary.get(), updated.data(), updated.size(), 0) ||
        !::FlushFileBuffers(temporary.get())) {
        temporary = Handle();
        abandon();
        throw Refused{};
    }
    temporary = Handle();
    if (!exists) {
        if (::MoveFileExW(temporaryPath.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH)) return Outcome::Done;
        const DWORD error = ::GetLastError();
        abandon();
        if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return Outcome::Again;
        throw Refused{};
    }
    // The file is let go first: a replacement is refused while a handle without delete sharing is open.
    file = Handle();
    if (::ReplaceFileW(path.c_str(), temporaryPath.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                       nullptr))
        return Outcome::Done;
    abandon();
    throw Refused{};
}

}  // namespace

std::optional<std::string> read(const std::string& path) {
    try {
        const Handle file(::CreateFileW(windowsPath(path).c_str(), GENERIC_READ, kShareAll, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.valid()) return std::nullopt;
        return readOpenFile(file.get());
    } catch (const Refused&) {
        return std::nullopt;
    }
}

bool update(const std::string& path, const std::function<std::string(const std::string&)>& change,
            const LockWait& wait) {
    const Deadline deadline(wait);
    try {
        const std::wstring target = windowsPath(path);
        const Handle mutex = writersMutex(target);
        if (!mutex.valid()) return false;
        const MutexHold hold(mutex.get(), deadline.left());
        if (!hold.owned()) return false;
        while (write(target, change, deadline) == Outcome::Again)
            if (deadline.passed()) return false;
        return true;
    } catch (const Refused&) {
        return false;
    }
}

void removeStaleTemporaries(const std::string& path) {
    try {
        const std::wstring target = windowsPath(path);
        const Handle mutex = writersMutex(target);
        if (!mutex.valid()) return;
        const MutexHold hold(mutex.get(), std::chrono::milliseconds(0));  // never waits
        if (hold.owned()) removeStaleTemporariesIn(folderOf(target), nameOf(target));
    } catch (const Refused&) {
    }
}

}  // namespace advent::stored_file
