#pragma once
// A system of the stored file in memory, for its rules: a folder of names (hard links share their
// bytes), and operations that record their calls and can fail one of them, leave the file gone as
// Windows' ReplaceFileW may, end the program (a Crash) right after it, or end it halfway through a
// write; another user's operations may read the file but not write it. Every change to names and
// bytes is kept in order with the flush that made it durable (power_cut.h makes what a power cut
// may leave of them).

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "stored_file_operations.h"
#include "stored_file_record.h"

namespace advent::testing_support {

using stored_file::FileFacts;
using stored_file::Status;

using Bytes = std::shared_ptr<std::string>;  // a file's bytes, shared by its names: its inode

// One change to the folders or to a file's bytes, and when it was made durable.
struct Change {
    enum class Kind { Write, Length, Name, Rename };
    Kind kind = Kind::Write;
    Bytes file{};              // Write, Length: the file changed; Name: what the name names now
                               // (nothing: it was removed); Rename: what moved
    std::uint64_t offset = 0;  // Write: where; Length: the new length
    std::string bytes{};       // Write: what
    std::string name{}, to{};  // Name: the name; Rename: from name to to
    int madeAt = 0;            // the number of the event (change or flush) that made it
    int durableAt = 0;         // the number of the flush that made it durable; 0: none yet
};

// The folder, which outlives a program that crashes.
struct FakeFolder {
    std::map<std::string, Bytes> entries;
    bool takesNewFiles = true;
    std::set<std::string> heldElsewhere;  // names another program has open: no removal, no replace
    // Operations that another program keeps busy until a time on this clock.
    const std::chrono::steady_clock::time_point* clock = nullptr;
    std::map<std::string, std::chrono::steady_clock::time_point> busyUntil;
    bool replacedEachTime = false;  // another writer replaces the file between each open and lock

    // Every change since the folder was made, in order; events counts changes and flushes.
    std::vector<Change> changes;
    int events = 0;
    // Makes the change and keeps it.
    void make(Change change) {
        apply(change);
        change.madeAt = ++events;
        changes.push_back(std::move(change));
    }
    // What a change does, as it is made and as a power cut's replay makes it again.
    void apply(const Change& change) {
        switch (change.kind) {
            case Change::Kind::Write:
                if (change.file->size() < change.offset + change.bytes.size())
                    change.file->resize(change.offset + change.bytes.size());
                change.file->replace(change.offset, change.bytes.size(), change.bytes);
                break;
            case Change::Kind::Length: change.file->resize(change.offset); break;
            case Change::Kind::Name: name(entries, change.name, change.file); break;
            case Change::Kind::Rename:
                if (const auto from = entries.find(change.name); from != entries.end()) {
                    const Bytes moved = from->second;
                    entries.erase(from);
                    entries[change.to] = moved;
                }
                break;
        }
    }
    static void name(std::map<std::string, Bytes>& names, const std::string& name, const Bytes& file) {
        if (file)
            names[name] = file;
        else
            names.erase(name);
    }
    // Makes the changes that match durable.
    template <typename Matches>
    void flush(Matches matches) {
        ++events;
        for (Change& change : changes)
            if (change.durableAt == 0 && matches(change)) change.durableAt = events;
    }
};

// Thrown right after the operation it ends: the program is killed there.
struct Crash {};

// What happens at one call.
struct Fault {
    enum class Kind { None, Fails, FileGone, FileMovedAside, CrashAfter, CrashHalfway };
    Kind kind = Kind::None;
    int call = 0;                    // the 1-based number of the call it hits
    Status status = Status::Failed;  // for Fails
    int crashAfterCall = 0;          // besides: the program is killed right after this call
};

template <typename Kind>
class FakeFile;

class FakeFileOperations final : public stored_file::FileOperations {
  public:
    // Of the user who writes the file, or of another, who may read it only.
    enum class User { Writer, Reader };
    FakeFileOperations(FakeFolder& folder, Fault fault = {}, User user = User::Writer)
        : m_folder(folder), m_fault(fault), m_user(user) {}

    std::vector<std::string> calls;  // the name of each operation called, in order

    Status open(bool) override {
        if (const Status s = enter("open"); s != Status::Done) return s;
        m_file = find(kName);
        return leave(m_file ? Status::Done : Status::Missing);
    }
    std::string fileName() override { return kName; }
    Status facts(FileFacts& facts) override {
        if (const Status s = enter("facts"); s != Status::Done) return s;
        // Replaceable with one name.
        const auto names = std::count_if(m_folder.entries.begin(), m_folder.entries.end(),
                                         [&](const auto& entry) { return entry.second == m_file; });
        facts = {true, m_user == User::Writer, m_file->size(), names == 1};
        return leave(Status::Done);
    }
    Status lock() override { return leave(enter("lock")); }
    bool stillNamed() override {
        const bool named = find(kName) == m_file && !m_folder.replacedEachTime;
        query("stillNamed");
        return named;
    }
    Status read(std::string& content, std::size_t maxBytes) override {
        if (const Status s = enter("read"); s != Status::Done) return s;
        if (m_file->size() > maxBytes) return leave(Status::Failed);
        content = *m_file;
        return leave(Status::Done);
    }
    Status openForChange(std::unique_ptr<stored_file::WritableFile>& file) override;
    Status create() override {
        if (const Status s = enter("create"); s != Status::Done) return s;
        if (find(kName)) return leave(Status::Taken);
        setName(kName, std::make_shared<std::string>());
        return leave(Status::Done);
    }
    Status createTemporary(const std::string& name,
                           std::unique_ptr<stored_file::Temporary>& temporary) override;
    Status replaceWith(const std::string& temporary, const std::string&) override {
        if (const Status s = enter("replaceWith"); s != Status::Done) {
            if (m_hit == Fault::Kind::FileGone) setName(kName, nullptr);
            if (m_hit == Fault::Kind::FileMovedAside) move(kName, "Daten.ini.alt", true);
            return leave(s);
        }
        if (m_folder.heldElsewhere.count(kName) != 0) return leave(Status::Busy);
        return leave(move(temporary, kName, true));
    }
    Status moveIntoPlace(const std::string& temporary) override {
        if (const Status s = enter("moveIntoPlace"); s != Status::Done) return s;
        return leave(move(temporary, kName, false));
    }
    Status flushFolder() override {
        if (const Status s = enter("flushFolder"); s != Status::Done) return s;
        m_folder.flush(
            [](const Change& c) { return c.kind == Change::Kind::Name || c.kind == Change::Kind::Rename; });
        return leave(Status::Done);
    }
    std::vector<std::string> listTemporaries(const std::string& prefix) override {
        std::vector<std::string> names;
        for (const auto& [name, bytes] : m_folder.entries)
            if (name.starts_with(prefix)) names.push_back(name);
        query("listTemporaries");
        return names;
    }
    Status removeTemporary(const std::string& name) override {
        if (const Status s = enter("removeTemporary"); s != Status::Done) return s;
        if (m_folder.heldElsewhere.count(name) != 0) return leave(Status::Busy);
        if (!find(name)) return leave(Status::Missing);
        setName(name, nullptr);
        return leave(Status::Done);
    }
    std::string lastFailure() const override { return m_lastFailure; }
    void setName(const std::string& name, const Bytes& file) {
        m_folder.make({.kind = Change::Kind::Name, .file = file, .name = name});
    }

  private:
    template <typename Kind>
    friend class FakeFile;
    class FakeTemporary;
    static constexpr const char* kName = "Daten.ini";

    Bytes find(const std::string& name) const {
        const auto found = m_folder.entries.find(name);
        return found == m_folder.entries.end() ? nullptr : found->second;
    }
    Status move(const std::string& from, const std::string& to, bool replacing) {
        const Bytes bytes = find(from);
        if (!bytes) return Status::Missing;
        if (!replacing && find(to)) return Status::Taken;
        m_folder.make({.kind = Change::Kind::Rename, .file = bytes, .name = from, .to = to});
        return Status::Done;
    }
    // Counts the call; the fault's status when it hits this call and makes it fail.
    Status enter(const char* operation) {
        calls.emplace_back(operation);
        const auto busy = m_folder.busyUntil.find(operation);
        if (m_folder.clock && busy != m_folder.busyUntil.end() && *m_folder.clock < busy->second)
            return Status::Busy;
        m_hit = static_cast<int>(calls.size()) == m_fault.call ? m_fault.kind : Fault::Kind::None;
        if (m_hit != Fault::Kind::None) m_lastFailure = std::string(operation) + ": the fault";
        if (m_hit == Fault::Kind::FileGone || m_hit == Fault::Kind::FileMovedAside) return Status::Failed;
        return m_hit == Fault::Kind::Fails ? leave(m_fault.status) : Status::Done;
    }
    // Counts a call that cannot fail; the program may be killed right after it.
    void query(const char* operation) {
        calls.emplace_back(operation);
        if (crashesHere()) throw Crash{};
    }
    // What the call gives, unless the program is killed right after it.
    Status leave(Status status) const {
        if (crashesHere()) throw Crash{};
        return status;
    }
    bool crashesHere() const {
        const int call = static_cast<int>(calls.size());
        return (m_fault.kind == Fault::Kind::CrashAfter && call == m_fault.call) ||
               call == m_fault.crashAfterCall;
    }

    FakeFolder& m_folder;
    Fault m_fault;
    User m_user;
    Fault::Kind m_hit = Fault::Kind::None;
    std::string m_lastFailure;
    Bytes m_file;
};

// A file the fake opened to write it: its calls are counted, fail and crash with the fake's.
template <typename Kind>
class FakeFile : public Kind {
  public:
    FakeFile(FakeFileOperations& ops, Bytes bytes) : m_ops(ops), m_bytes(std::move(bytes)) {}

    Status writeAt(std::uint64_t offset, const char* bytes, std::size_t size) override {
        if (const Status s = m_ops.enter("writeAt"); s != Status::Done) return s;
        const bool halfway = m_ops.m_hit == Fault::Kind::CrashHalfway;
        // Killed halfway, the write has put the whole sectors of its first half in place.
        const std::uint64_t cut = (offset + size / 2) / stored_file::kSectorBytes * stored_file::kSectorBytes;
        m_ops.m_folder.make({.kind = Change::Kind::Write,
                             .file = m_bytes,
                             .offset = offset,
                             .bytes = std::string(bytes, !halfway       ? size
                                                         : cut > offset ? cut - offset
                                                                        : 0)});
        if (halfway) throw Crash{};
        return m_ops.leave(Status::Done);
    }
    Status setLength(std::uint64_t length) override {
        if (const Status s = m_ops.enter("setLength"); s != Status::Done) return s;
        m_ops.m_folder.make({.kind = Change::Kind::Length, .file = m_bytes, .offset = length});
        return m_ops.leave(Status::Done);
    }
    Status reserve(std::uint64_t) override { return m_ops.leave(m_ops.enter("reserve")); }
    Status flush() override {
        if (const Status s = m_ops.enter("flush"); s != Status::Done) return s;
        m_ops.m_folder.flush([&](const Change& c) {
            return (c.kind == Change::Kind::Write || c.kind == Change::Kind::Length) && c.file == m_bytes;
        });
        return m_ops.leave(Status::Done);
    }

  protected:
    FakeFileOperations& m_ops;
    Bytes m_bytes;
};

class FakeFileOperations::FakeTemporary final : public FakeFile<stored_file::Temporary> {
  public:
    FakeTemporary(FakeFileOperations& ops, Bytes bytes, std::string name)
        : FakeFile(ops, std::move(bytes)), m_name(std::move(name)) {}
    Status carryOver() override { return m_ops.leave(m_ops.enter("carryOver")); }
    Status finish(const std::string& name) override {
        if (const Status s = m_ops.enter("finish"); s != Status::Done) return s;
        return m_ops.leave(m_ops.move(m_name, name, true));
    }

  private:
    std::string m_name;
};

inline Status FakeFileOperations::createTemporary(const std::string& name,
                                                  std::unique_ptr<stored_file::Temporary>& temporary) {
    if (const Status s = enter("createTemporary"); s != Status::Done) return s;
    if (!m_folder.takesNewFiles) return leave(Status::Unsupported);
    if (find(name)) return leave(Status::Taken);
    const Bytes bytes = std::make_shared<std::string>();
    setName(name, bytes);
    temporary = std::make_unique<FakeTemporary>(*this, bytes, name);
    return leave(Status::Done);
}

inline Status FakeFileOperations::openForChange(std::unique_ptr<stored_file::WritableFile>& file) {
    if (const Status s = enter("openForChange"); s != Status::Done) return s;
    if (m_user != User::Writer) return leave(Status::Failed);
    file = std::make_unique<FakeFile<stored_file::WritableFile>>(*this, m_file);
    return leave(Status::Done);
}

// A copy of the folder whose files are copies too, hard links still sharing theirs.
inline FakeFolder copyOf(const FakeFolder& folder) {
    FakeFolder copy = folder;
    std::map<Bytes, Bytes> copies;
    for (auto& [name, bytes] : copy.entries) {
        Bytes& own = copies[bytes];
        if (!own) own = std::make_shared<std::string>(*bytes);
        bytes = own;
    }
    copy.changes.clear();
    return copy;
}

}  // namespace advent::testing_support
