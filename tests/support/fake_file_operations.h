#pragma once
// A system of the stored file in memory, for its rules: a folder of names (hard links share their
// bytes), the user's journals, and operations that record their calls and can fail one of them,
// leave the file gone as Windows' ReplaceFileW may, end the program (a Crash) right after it, or
// end it halfway through a write.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "stored_file_operations.h"

namespace advent::testing_support {

using stored_file::FileFacts;
using stored_file::Open;
using stored_file::Status;

// The folder, which outlives a program that crashes.
struct FakeFolder {
    std::map<std::string, std::shared_ptr<std::string>> entries;
    bool takesNewFiles = true;
    std::set<std::string> heldElsewhere;  // names another program has open: no removal, no replace
    // Operations that another program keeps busy until a time on this clock.
    const std::chrono::steady_clock::time_point* clock = nullptr;
    std::map<std::string, std::chrono::steady_clock::time_point> busyUntil;
    bool replacedEachTime = false;  // another writer replaces the file between each open and lock
    std::map<std::string, std::string> journals;  // the user's folder for journals
    // Whether every journal is empty: none keeps a change that is not done.
    bool noJournalKept() const {
        return std::all_of(journals.begin(), journals.end(),
                           [](const auto& journal) { return journal.second.empty(); });
    }
    bool hasJournalFolder = true;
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

class FakeFileOperations final : public stored_file::FileOperations {
  public:
    FakeFileOperations(FakeFolder& folder, Fault fault = {}) : m_folder(folder), m_fault(fault) {}

    std::vector<std::string> calls;  // the name of each operation called, in order

    Status open(bool) override {
        if (const Status s = enter("open"); s != Status::Done) return s;
        m_file = find(kName);
        return leave(m_file ? Status::Done : Status::Missing);
    }
    std::string fileName() override { return kName; }
    Status facts(FileFacts& facts) override {
        if (const Status s = enter("facts"); s != Status::Done) return s;
        // Replaceable with this handle and one name.
        facts = {true, true, m_file->size(), m_file.use_count() == 2, identity(m_file)};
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
    Status openForChange() override { return leave(enter("openForChange")); }
    Status create() override {
        if (const Status s = enter("create"); s != Status::Done) return s;
        if (find(kName)) return leave(Status::Taken);
        m_folder.entries[kName] = std::make_shared<std::string>();
        return leave(Status::Done);
    }
    bool folderTakesNewFiles() override {
        query("folderTakesNewFiles");
        return m_folder.takesNewFiles;
    }
    Status createTemporary(const std::string& name) override {
        if (const Status s = enter("createTemporary"); s != Status::Done) return s;
        if (!m_folder.takesNewFiles) return leave(Status::Failed);
        if (find(name)) return leave(Status::Taken);
        m_temporary = m_folder.entries[name] = std::make_shared<std::string>();
        m_temporaryName = name;
        return leave(Status::Done);
    }
    Status carryToTemporary() override { return leave(enter("carryToTemporary")); }
    Status finishTemporary(const std::string& name) override {
        if (const Status s = enter("finishTemporary"); s != Status::Done) return s;
        m_temporary.reset();
        return leave(move(m_temporaryName, name, true));
    }
    Status replaceWith(const std::string& temporary) override {
        if (const Status s = enter("replaceWith"); s != Status::Done) {
            if (m_hit == Fault::Kind::FileGone) m_folder.entries.erase(kName);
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
    Status flushFolder() override { return leave(enter("flushFolder")); }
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
        return leave(m_folder.entries.erase(name) != 0 ? Status::Done : Status::Missing);
    }
    void closeTemporary() override {
        m_temporary.reset();
        query("closeTemporary");
    }
    Status createJournal(const std::string& name) override {
        if (const Status s = enter("createJournal"); s != Status::Done) return s;
        if (!m_folder.hasJournalFolder) return leave(Status::Unsupported);
        m_folder.journals[name].clear();
        m_journal = name;
        return leave(Status::Done);
    }
    Status readJournal(const std::string& name, std::string& content, std::size_t maxBytes) override {
        if (const Status s = enter("readJournal"); s != Status::Done) return s;
        if (!m_folder.hasJournalFolder) return leave(Status::Unsupported);
        const auto found = m_folder.journals.find(name);
        if (found == m_folder.journals.end()) return leave(Status::Missing);
        if (found->second.size() > maxBytes) return leave(Status::Failed);
        content = found->second;
        return leave(Status::Done);
    }
    Status clearJournal(const std::string& name) override {
        if (const Status s = enter("clearJournal"); s != Status::Done) return s;
        m_journal.clear();
        if (const auto found = m_folder.journals.find(name); found != m_folder.journals.end())
            found->second.clear();
        return leave(Status::Done);
    }
    // Halfway: the first half of the bytes is written when the program is killed.
    Status writeAt(Open which, std::uint64_t offset, const char* bytes, std::size_t size) override {
        if (const Status s = enter("writeAt"); s != Status::Done) return s;
        std::string& target = bytesOf(which);
        const bool halfway = m_hit == Fault::Kind::CrashHalfway;
        const std::size_t written = halfway ? size / 2 : size;
        if (target.size() < offset + written) target.resize(offset + written);
        target.replace(offset, written, bytes, written);
        if (halfway) throw Crash{};
        return leave(Status::Done);
    }
    Status setLength(Open which, std::uint64_t length) override {
        if (const Status s = enter("setLength"); s != Status::Done) return s;
        bytesOf(which).resize(length);
        return leave(Status::Done);
    }
    Status reserve(std::uint64_t) override { return leave(enter("reserve")); }
    Status flush(Open) override { return leave(enter("flush")); }

  private:
    static constexpr const char* kName = "Daten.ini";

    // One file's identity for as long as it lives: where its bytes are.
    static std::string identity(const std::shared_ptr<std::string>& file) {
        return std::to_string(reinterpret_cast<std::uintptr_t>(file.get()));
    }
    std::string& bytesOf(Open which) {
        if (which == Open::Journal) return m_folder.journals.at(m_journal);
        return which == Open::File ? *m_file : *m_temporary;
    }

    std::shared_ptr<std::string> find(const std::string& name) const {
        const auto found = m_folder.entries.find(name);
        return found == m_folder.entries.end() ? nullptr : found->second;
    }
    Status move(const std::string& from, const std::string& to, bool replacing) {
        const std::shared_ptr<std::string> bytes = find(from);
        if (!bytes) return Status::Missing;
        if (!replacing && find(to)) return Status::Taken;
        m_folder.entries.erase(from);
        m_folder.entries[to] = bytes;
        return Status::Done;
    }
    // Counts the call; the fault's status when it hits this call and makes it fail.
    Status enter(const char* operation) {
        calls.emplace_back(operation);
        const auto busy = m_folder.busyUntil.find(operation);
        if (m_folder.clock && busy != m_folder.busyUntil.end() && *m_folder.clock < busy->second)
            return Status::Busy;
        m_hit = static_cast<int>(calls.size()) == m_fault.call ? m_fault.kind : Fault::Kind::None;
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
    Fault::Kind m_hit = Fault::Kind::None;
    std::shared_ptr<std::string> m_file, m_temporary;
    std::string m_temporaryName, m_journal;
};

}  // namespace advent::testing_support
