// The stored file's operations on Windows. Writers lock one byte of the file far beyond its end,
// as SQLite places its lock bytes: every name of the file (a short name, a second drive letter, a
// junction) meets the same lock, nothing named can be squatted, and readers are never refused. A
// temporary beside the file, hidden, is put in its place by ReplaceFileW, which keeps the file's
// attributes and ACL. Another program that has the file open for a moment (a virus scanner, the
// search indexer, a backup) shows as a sharing or lock violation or as a pending delete: Busy.
#include <windows.h>
// after windows.h
#include <aclapi.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "stored_file_operations.h"
#include "stored_file_windows.h"
#include "windows_text.h"

namespace advent::stored_file {
namespace {

// Where writers lock: past any file this program reads or writes.
constexpr std::uint64_t kLockOffset = std::uint64_t{1} << 62;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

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

// What the last failed call did and what Windows answered, for FileOperations::lastFailure.
thread_local std::string lastFailed;

// Notes what the failed call did, with the system's message for the last error, which it returns.
DWORD noteFailure(const char* what) {
    const DWORD code = ::GetLastError();
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = length ? utf8FromWide(std::wstring(text, length)) : std::string();
    ::LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
        message.pop_back();
    lastFailed = std::string(what) + ": " + message + " (" + std::to_string(code) + ")";
    return code;
}

// The status of the last failed call that did what; at a file's name, where access denied may be a
// pending delete.
Status failure(const char* what) { return statusOfWindowsError(noteFailure(what), false); }
Status failureAtName(const char* what) { return statusOfWindowsError(noteFailure(what), true); }
// A failure of a file opened to write it, whatever Windows answered.
Status failed(const char* what) {
    noteFailure(what);
    return Status::Failed;
}

Status statusOf(bool done, const char* what) { return done ? Status::Done : failure(what); }
Status statusAtName(bool done, const char* what) { return done ? Status::Done : failureAtName(what); }

// The path as Windows takes it, made absolute, also beyond MAX_PATH: the \\?\ prefix. Empty when
// the text is not valid UTF-8.
std::wstring windowsPath(const std::string& path) {
    std::wstring text;
    if (!wideFromUtf8(path, text) || text.empty()) return {};
    std::replace(text.begin(), text.end(), L'/', L'\\');
    if (!text.starts_with(L"\\\\")) {
        const DWORD size = ::GetFullPathNameW(text.c_str(), 0, nullptr, nullptr);
        std::wstring full(size, L'\0');
        const DWORD length = size == 0 ? 0 : ::GetFullPathNameW(text.c_str(), size, full.data(), nullptr);
        if (length == 0 || length >= size) return {};
        text = full.substr(0, length);
    }
    if (text.size() >= 3 && text[1] == L':' && text[2] == L'\\') return L"\\\\?\\" + text;
    if (text.starts_with(L"\\\\") && !text.starts_with(L"\\\\?\\")) return L"\\\\?\\UNC\\" + text.substr(2);
    return text;
}

OVERLAPPED at(std::uint64_t offset) {
    OVERLAPPED position{};
    position.Offset = static_cast<DWORD>(offset);
    position.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return position;
}

// Reads the file from its start, at most maxBytes (fewer when it shrank meanwhile).
Status readWhole(HANDLE file, std::string& content, std::size_t maxBytes) {
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file, &size)) return failure("read");
    if (static_cast<std::uint64_t>(size.QuadPart) > maxBytes) return Status::Failed;
    content.assign(static_cast<std::size_t>(size.QuadPart), '\0');
    std::size_t done = 0;
    while (done < content.size()) {
        OVERLAPPED position = at(done);
        DWORD got = 0;
        if (!::ReadFile(file, content.data() + done, static_cast<DWORD>(content.size() - done), &got,
                        &position))
            return failure("read");
        if (got == 0) break;  // it shrank meanwhile
        done += got;
    }
    content.resize(done);
    return Status::Done;
}

// The full path of a name (UTF-8) in a folder; empty when there is no folder or the name is no text.
std::wstring inside(const std::wstring& folder, const std::string& name) {
    std::wstring wide;
    return !folder.empty() && wideFromUtf8(name, wide) && !wide.empty() ? folder + L"\\" + wide
                                                                        : std::wstring();
}

// The owners a file of this user's own may have: the user, and the owner the token gives new files
// (the Administrators group where an administrator runs elevated).
class Owners {
  public:
    Owners() {
        HANDLE token = nullptr;
        if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return;
        m_user = information(token, TokenUser);
        m_owner = information(token, TokenOwner);
        ::CloseHandle(token);
    }
    // The user's SID; none where the token could not be asked.
    PSID user() const {
        return m_user.empty() ? nullptr : reinterpret_cast<const TOKEN_USER*>(m_user.data())->User.Sid;
    }
    bool mayOwn(PSID sid) const {
        const auto* owner = reinterpret_cast<const TOKEN_OWNER*>(m_owner.data());
        return sid != nullptr &&
               ((user() && ::EqualSid(sid, user())) || (!m_owner.empty() && ::EqualSid(sid, owner->Owner)));
    }

  private:
    static std::string information(HANDLE token, TOKEN_INFORMATION_CLASS kind) {
        DWORD size = 0;
        ::GetTokenInformation(token, kind, nullptr, 0, &size);
        std::string buffer(size, '\0');
        if (size == 0 || !::GetTokenInformation(token, kind, buffer.data(), size, &size)) return {};
        return buffer;
    }
    std::string m_user, m_owner;  // TOKEN_USER, TOKEN_OWNER
};

// The running process's owners, asked of its token once: they stay for the process's life.
const Owners& myOwners() {
    static const Owners owners;
    return owners;
}

// Whether the named file's owner is this user's.
bool ownedByMe(const std::wstring& path) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                                nullptr, nullptr, &descriptor) != ERROR_SUCCESS)
        return false;
    const bool mine = myOwners().mayOwn(owner);
    ::LocalFree(descriptor);
    return mine;
}

// A file opened to write it, of any of the kinds the rules write.
template <typename Kind>
class WindowsFile : public Kind {
  public:
    explicit WindowsFile(Handle handle) : m_handle(std::move(handle)) {}

    Status writeAt(std::uint64_t offset, const char* bytes, std::size_t size) override {
        std::size_t done = 0;
        while (done < size) {
            OVERLAPPED position = at(offset + done);
            DWORD wrote = 0;
            if (!::WriteFile(m_handle.get(), bytes + done, static_cast<DWORD>(size - done), &wrote,
                             &position))
                return failed("write");
            if (wrote == 0) return failed("write: no progress");  // which would loop for ever
            done += wrote;
        }
        return Status::Done;
    }

    Status setLength(std::uint64_t length) override {
        FILE_END_OF_FILE_INFO end{};
        end.EndOfFile.QuadPart = static_cast<LONGLONG>(length);
        return ::SetFileInformationByHandle(m_handle.get(), FileEndOfFileInfo, &end, sizeof end)
                   ? Status::Done
                   : failed("set the length");
    }

    Status reserve(std::uint64_t length) override {
        FILE_ALLOCATION_INFO room{};
        room.AllocationSize.QuadPart = static_cast<LONGLONG>(length);
        if (::SetFileInformationByHandle(m_handle.get(), FileAllocationInfo, &room, sizeof room))
            return Status::Done;
        return ::GetLastError() == ERROR_DISK_FULL ? failed("reserve room") : Status::Unsupported;
    }

    Status flush() override { return ::FlushFileBuffers(m_handle.get()) ? Status::Done : failed("flush"); }

  protected:
    Handle m_handle;
};

// A temporary, opened without sharing, so that no tidy removes it while it is written, and with
// delete access, so that it is renamed through this handle.
class WindowsTemporary final : public WindowsFile<Temporary> {
  public:
    WindowsTemporary(Handle handle, std::wstring folder)
        : WindowsFile(std::move(handle)), m_folder(std::move(folder)) {}

    // ReplaceFileW carries the attributes and the ACL itself.
    Status carryOver() override { return Status::Done; }

    // Renamed through its open handle (in NT's form of the path, which is what this call takes), so
    // that no other program can have opened it between.
    Status finish(const std::string& name) override {
        std::wstring target = inside(m_folder, name);
        if (target.empty()) return Status::Failed;
        if (target.starts_with(L"\\\\?\\")) target.replace(0, 4, L"\\??\\");
        const std::size_t bytes = sizeof(FILE_RENAME_INFO) + target.size() * sizeof(wchar_t);
        std::string buffer(bytes, '\0');
        auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
        rename->ReplaceIfExists = FALSE;
        rename->RootDirectory = nullptr;
        rename->FileNameLength = static_cast<DWORD>(target.size() * sizeof(wchar_t));
        std::memcpy(rename->FileName, target.c_str(), (target.size() + 1) * sizeof(wchar_t));
        const bool renamed = ::SetFileInformationByHandle(m_handle.get(), FileRenameInfo, rename,
                                                          static_cast<DWORD>(bytes)) != 0;
        const Status status = statusOf(renamed, "rename");
        m_handle = Handle();
        return status;
    }

  private:
    std::wstring m_folder;
};

class WindowsOperations final : public FileOperations {
  public:
    explicit WindowsOperations(std::wstring path) : m_path(std::move(path)) {
        lastFailed.clear();
        const std::size_t separator = m_path.find_last_of(L'\\');
        m_folder = separator == std::wstring::npos ? L"." : m_path.substr(0, separator);
        m_name = separator == std::wstring::npos ? m_path : m_path.substr(separator + 1);
    }

    // Read access is all a writer needs of the file until it changes it in place: a replace by
    // ReplaceFileW meets no handle of this program's that it would have to share writing with.
    Status open(bool) override {
        m_file = Handle(::CreateFileW(m_path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
        // Access denied may be a pending delete or a replace under way: Busy, looked at again until
        // the deadline (an ACL that denies reading gives the error box only then).
        return statusAtName(m_file.valid(), "open");
    }

    std::string fileName() override { return utf8FromWide(m_name); }

    Status facts(FileFacts& facts) override {
        BY_HANDLE_FILE_INFORMATION info{};
        if (!::GetFileInformationByHandle(m_file.get(), &info)) return failure("look at the file");
        facts.regular = ::GetFileType(m_file.get()) == FILE_TYPE_DISK &&
                        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
        facts.writable = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) == 0;
        facts.size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
        facts.replaceable = info.nNumberOfLinks == 1;
        return Status::Done;
    }

    // A missing file has nothing to lock: the rules make it only where it is still missing.
    Status lock() override {
        if (!m_file.valid()) return Status::Done;
        OVERLAPPED position = at(kLockOffset);
        if (::LockFileEx(m_file.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                         &position))
            return Status::Done;
        return ::GetLastError() == ERROR_IO_PENDING ? Status::Busy : failure("lock");
    }

    bool stillNamed() override {
        const Handle named(::CreateFileW(m_path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!named.valid()) return !m_file.valid() && ::GetLastError() == ERROR_FILE_NOT_FOUND;
        BY_HANDLE_FILE_INFORMATION a{}, b{};
        return m_file.valid() && ::GetFileInformationByHandle(named.get(), &a) &&
               ::GetFileInformationByHandle(m_file.get(), &b) &&
               a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
               a.nFileIndexLow == b.nFileIndexLow;
    }

    Status read(std::string& content, std::size_t maxBytes) override {
        return readWhole(m_file.get(), content, maxBytes);
    }

    Status openForChange(std::unique_ptr<WritableFile>& file) override {
        Handle writer(::ReOpenFile(m_file.get(), GENERIC_READ | GENERIC_WRITE, kShareAll, 0));
        if (!writer.valid()) return failure("open to change it in place");
        file = std::make_unique<WindowsFile<WritableFile>>(std::move(writer));
        return Status::Done;
    }

    Status create() override {
        const Handle made(::CreateFileW(m_path.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        return statusOf(made.valid(), "create");
    }

    Status createTemporary(const std::string& name, std::unique_ptr<Temporary>& temporary) override {
        const std::wstring path = inFolder(name);
        if (path.empty()) return Status::Failed;
        Handle made(::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED, nullptr));
        if (!made.valid()) return failure("create a temporary");
        temporary = std::make_unique<WindowsTemporary>(std::move(made), m_folder);
        return Status::Done;
    }

    // With a backup name ReplaceFileW fails in three ways: 1175 and 1176, both files keep their
    // names (another program has one of them open: Busy); 1177, the file is under the backup name
    // and the temporary under its own, which the rules then put in place. The backup goes once the
    // replace is done; a tidy removes one a kill left. (Without a backup name Wine leaves a file of
    // its own behind on every failure.) ReplaceFileW keeps the replacement's own attributes: it
    // takes the file's first, so that it is no longer hidden unless the file was.
    Status replaceWith(const std::string& temporary, const std::string& backupName) override {
        const std::wstring replacement = inFolder(temporary), backup = inFolder(backupName);
        if (replacement.empty() || backup.empty()) return Status::Failed;
        BY_HANDLE_FILE_INFORMATION info{};
        if (!::GetFileInformationByHandle(m_file.get(), &info)) return failure("look at the file");
        const DWORD kept =
            info.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                     FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
        if (!::SetFileAttributesW(replacement.c_str(), kept == 0 ? FILE_ATTRIBUTE_NORMAL : kept))
            return failure("mark the replacement");
        if (::ReplaceFileW(m_path.c_str(), replacement.c_str(), backup.c_str(),
                           REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
            // Another program may have the backup open for a moment: then it stays, hidden, for a tidy.
            if (!::DeleteFileW(backup.c_str())) ::SetFileAttributesW(backup.c_str(), FILE_ATTRIBUTE_HIDDEN);
            return Status::Done;
        }
        return failureAtName("replace");
    }

    // Shown once it is the file: the hidden attribute of a temporary goes first.
    Status moveIntoPlace(const std::string& temporary) override {
        const std::wstring from = inFolder(temporary);
        if (from.empty()) return Status::Failed;
        const DWORD attributes = ::GetFileAttributesW(from.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) return failureAtName("move into place");
        if ((attributes & FILE_ATTRIBUTE_HIDDEN) != 0)
            ::SetFileAttributesW(from.c_str(), attributes & ~DWORD{FILE_ATTRIBUTE_HIDDEN});
        return statusAtName(::MoveFileExW(from.c_str(), m_path.c_str(), MOVEFILE_WRITE_THROUGH) != 0,
                            "move into place");
    }

    // MOVEFILE_WRITE_THROUGH and ReplaceFileW leave nothing to flush.
    Status flushFolder() override { return Status::Done; }

    std::vector<std::string> listTemporaries(const std::string& prefix) override {
        std::vector<std::string> names;
        const std::wstring pattern = inFolder(prefix + "*");
        if (pattern.empty()) return names;
        WIN32_FIND_DATAW found{};
        const HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) return names;
        do {
            const bool plainFile =
                (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
            const std::string name = utf8FromWide(found.cFileName);
            if (plainFile && name.starts_with(prefix) && ownedByMe(inFolder(name))) names.push_back(name);
        } while (::FindNextFileW(search, &found));
        ::FindClose(search);
        return names;
    }

    Status removeTemporary(const std::string& name) override {
        const std::wstring path = inFolder(name);
        return path.empty() ? Status::Failed
                            : statusOf(::DeleteFileW(path.c_str()) != 0, "remove a temporary");
    }

    std::string lastFailure() const override { return lastFailed; }

  private:
    std::wstring inFolder(const std::string& name) const { return inside(m_folder, name); }

    std::wstring m_path, m_folder, m_name;
    Handle m_file;  // read access; holds the writers' lock
};

}  // namespace

Status statusOfWindowsError(unsigned long code, bool atName) {
    switch (code) {
        case ERROR_FILE_NOT_FOUND: return Status::Missing;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS: return Status::Taken;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_UNABLE_TO_REMOVE_REPLACED:                        // 1175: both files keep their names
        case ERROR_UNABLE_TO_MOVE_REPLACEMENT: return Status::Busy;  // 1176: so do they
        case ERROR_ACCESS_DENIED: return atName ? Status::Busy : Status::Failed;
        default: return Status::Failed;
    }
}

std::unique_ptr<FileOperations> systemOperations(const std::string& path) {
    std::wstring windows = windowsPath(path);
    if (windows.empty()) return nullptr;
    return std::make_unique<WindowsOperations>(std::move(windows));
}

}  // namespace advent::stored_file
