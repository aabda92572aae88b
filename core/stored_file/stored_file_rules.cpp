// The stored file's rules, the same on every system: how a read and a write wait for other
// programs, read-change-compare, the choice between replacing the file and changing it in place,
// the temporary that is written, flushed, marked finished and put in place, what a failed replace
// leaves, the change in place and the record it carries while it runs (stored_file_record.h), and
// what becomes of a killed writer's leftovers. The system's part is a small set of operations
// (stored_file_operations.h).
#include "stored_file_rules.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "stored_file_names.h"
#include "stored_file_record.h"

namespace advent::stored_file {
namespace {

using Change = std::function<std::string(const std::string&)>;

// When the rules give up waiting for other programs: kWaitBound after the read or write began.
class Deadline {
  public:
    explicit Deadline(const WaitClock& clock) : m_clock(clock), m_end(clock.now() + kWaitBound) {}
    bool passed() const { return m_clock.now() >= m_end; }
    // The pause before something another program holds is tried again.
    void pause() const { m_clock.pause(std::chrono::milliseconds(10)); }

  private:
    const WaitClock& m_clock;
    std::chrono::steady_clock::time_point m_end;
};

// How one attempt at a write ended. Again: something changed or was busy; look once more.
// InPlace: the folder cannot take a replacement; change the file where it is.
enum class Outcome { Done, Again, Refused, InPlace };

Outcome outcomeOf(Status status) {
    if (status == Status::Done) return Outcome::Done;
    return status == Status::Busy ? Outcome::Again : Outcome::Refused;
}

// The temporaries beside the file in that state, or in either.
std::vector<std::string> temporaries(FileOperations& ops, const std::string& name,
                                     std::optional<TemporaryState> state = std::nullopt) {
    std::vector<std::string> found = ops.listTemporaries("." + name);  // as every temporary's name begins
    std::erase_if(found, [&](const std::string& entry) {
        const std::optional<TemporaryState> its = temporaryState(entry, name);
        return !its || (state && its != state);
    });
    return found;
}

std::vector<std::string> finishedTemporaries(FileOperations& ops, const std::string& name) {
    return temporaries(ops, name, TemporaryState::Finished);
}

// Puts a finished temporary in the missing file's place: it is the last content a writer
// completed (a failed replace or a kill left it there). True when the name names a file now.
bool recoverFinished(FileOperations& ops, const std::string& name) {
    for (const std::string& entry : finishedTemporaries(ops, name)) {
        const Status moved = ops.moveIntoPlace(entry);
        if (moved == Status::Done) static_cast<void>(ops.flushFolder());
        if (moved == Status::Done || moved == Status::Taken) return true;
    }
    return false;
}

// Removes what killed writers left beside an existing file: temporaries being written and
// finished ones, which the file has outlived. Called under the writers' lock; a temporary that
// another program still has open stays.
void removeStale(FileOperations& ops, const std::string& name) {
    for (const std::string& entry : temporaries(ops, name)) static_cast<void>(ops.removeTemporary(entry));
}

// Puts the finished temporary in the file's place: over the existing file, or under the missing
// one's name unless another writer made it meanwhile (then this change goes into theirs). A replace
// that failed may have taken the old file away (Windows' ReplaceFileW can): then the temporary,
// complete, takes its name, and while it cannot, it stays for the next start or write to put there.
Outcome putInPlace(FileOperations& ops, const std::string& finished, bool exists, const Deadline& deadline) {
    for (;;) {
        const Status replaced =
            exists ? ops.replaceWith(finished, newTemporary(ops.fileName()).written) : Status::Missing;
        const Status moved = replaced == Status::Done ? Status::Done : ops.moveIntoPlace(finished);
        if (moved == Status::Done)
            return ops.flushFolder() == Status::Done ? Outcome::Done : Outcome::Refused;
        if (moved == Status::Missing) return Outcome::Again;  // a tidy put it in place: look again
        const bool busy = replaced == Status::Busy || moved == Status::Busy;
        if (!busy || deadline.passed()) {
            // Taken: the old file or another writer's new one is there. A new file's temporary goes
            // on any failure; an existing one's only then.
            if (!exists || moved == Status::Taken) static_cast<void>(ops.removeTemporary(finished));
            return !exists && moved == Status::Taken ? Outcome::Again : Outcome::Refused;
        }
        deadline.pause();
    }
}

// The normal way: a temporary beside the file takes the content (and what the file carries), is
// flushed, renamed to its finished name and put in the file's place.
Outcome replace(FileOperations& ops, const std::string& name, const std::string& updated, bool exists,
                const Deadline& deadline) {
    TemporaryNames temporary;
    std::unique_ptr<Temporary> file;
    Status made = Status::Taken;
    for (int attempt = 0; made == Status::Taken && attempt < 100; ++attempt) {
        temporary = newTemporary(name);
        made = ops.createTemporary(temporary.written, file);
    }
    // A folder that takes no new file (not writable, append-only) leaves the file where it is.
    if (made == Status::Failed || made == Status::Unsupported) return Outcome::InPlace;
    if (made != Status::Done) return outcomeOf(made);
    const auto abandon = [&](Outcome outcome) {
        file.reset();
        static_cast<void>(ops.removeTemporary(temporary.written));
        return outcome;
    };
    if (exists && file->carryOver() != Status::Done) return abandon(Outcome::InPlace);
    if (file->writeAt(0, updated.data(), updated.size()) != Status::Done || file->flush() != Status::Done)
        return abandon(Outcome::Refused);
    if (file->finish(temporary.finished) != Status::Done) return abandon(Outcome::Refused);
    return putInPlace(ops, temporary.finished, exists, deadline);
}

// Writes and flushes; cuts and flushes.
bool written(WritableFile& file, std::uint64_t offset, const std::string& bytes) {
    return file.writeAt(offset, bytes.data(), bytes.size()) == Status::Done && file.flush() == Status::Done;
}

bool cut(WritableFile& file, std::uint64_t length) {
    return file.setLength(length) == Status::Done && file.flush() == Status::Done;
}

// Does on disk what the file's record says (finishes its change, or cuts away what is left of it):
// Done when the file holds reading.content alone.
Status repair(FileOperations& ops, const Reading& reading) {
    if (reading.repair == Reading::Repair::None) return Status::Done;
    std::unique_ptr<WritableFile> file;
    if (const Status opened = ops.openForChange(file); opened != Status::Done) return opened;
    if (reading.repair == Reading::Repair::Finish &&
        !written(*file, reading.from, reading.content.substr(reading.from)))
        return Status::Failed;
    return cut(*file, reading.content.size()) ? Status::Done : Status::Failed;
}

// The way for a file that cannot be replaced (a second hard link, another owner, what it carries,
// a folder that takes no new file): the file itself, from the sector that holds the first changed
// byte. The record of the change goes past its end first, durably; then the new bytes go in place
// and the file is cut to its length. A failure after the record undoes the change where it can;
// where it cannot, the record stays and the next reader finishes the change.
Outcome changeWhereItIs(FileOperations& ops, const std::string& old, const std::string& updated,
                        std::string& why) {
    if (mistakableForACutRecord(old)) {
        why = "it ends with a zero byte, so it is not changed in place";
        return Outcome::Refused;
    }
    const ChangeInPlace change = changeInPlace(old, updated);
    std::unique_ptr<WritableFile> file;
    if (const Status opened = ops.openForChange(file); opened != Status::Done) return outcomeOf(opened);
    // Room first, where the file system reserves it: a full disk then fails before a byte moves.
    if (file->reserve(change.recordAt + change.record.size()) == Status::Failed) return Outcome::Refused;
    if (!written(*file, change.recordAt, change.record)) {
        static_cast<void>(cut(*file, old.size()));
        return Outcome::Refused;
    }
    if (written(*file, change.from, change.inPlace) && cut(*file, change.newLength)) return Outcome::Done;
    if (written(*file, change.from, old.substr(change.from))) static_cast<void>(cut(*file, old.size()));
    return Outcome::Refused;
}

// Why a new content is not written, if it is not: the limit, or zeros a cut record could not be told
// from.
const char* refusedContent(const std::string& updated) {
    if (updated.size() > kMaxBytes) return "the change would make it larger than 4 MiB";
    if (mistakableForACutRecord(updated))
        return "the change holds zero bytes that a cut change's record could not be told from";
    return nullptr;
}

// A write when the name names nothing: a finished copy is put in place first, else the file is
// made with the change.
Outcome writeNew(FileOperations& ops, const Change& change, const Deadline& deadline, std::string& why) {
    const Status locked = ops.lock();
    if (locked != Status::Done) return outcomeOf(locked);
    if (!ops.stillNamed()) return Outcome::Again;
    const std::string name = ops.fileName();
    if (recoverFinished(ops, name)) return Outcome::Again;
    const std::string updated = change("");
    if (const char* refused = refusedContent(updated)) {
        why = refused;
        return Outcome::Refused;
    }
    if (const Outcome outcome = replace(ops, name, updated, false, deadline); outcome != Outcome::InPlace)
        return outcome;
    // Made empty, then written in place as an existing file by the next attempt.
    const Status created = ops.create();
    if (created == Status::Done || created == Status::Taken) return Outcome::Again;
    return outcomeOf(created);
}

// A write; why says what refused it where the rules did.
Outcome write(FileOperations& ops, const Change& change, const Deadline& deadline, std::string& why) {
    const Status opened = ops.open(true);
    if (opened == Status::Missing) return writeNew(ops, change, deadline, why);
    if (opened != Status::Done) return outcomeOf(opened);
    // A failure on a file that another writer replaced meanwhile is no refusal: look again.
    const auto failed = [&](Status status) { return ops.stillNamed() ? outcomeOf(status) : Outcome::Again; };
    // Only a regular file within the limit; one without its owner's write bit is read-only, also
    // for root.
    FileFacts facts;
    const Status described = ops.facts(facts);
    if (described != Status::Done) return failed(described);
    if (!facts.regular || !facts.writable || facts.size > kMaxCarryingBytes) {
        why = !facts.regular    ? "not a regular file"
              : !facts.writable ? "the file is read-only"
                                : "larger than 4 MiB";
        return Outcome::Refused;
    }
    const Status locked = ops.lock();
    if (locked != Status::Done) return failed(locked);
    if (!ops.stillNamed()) return Outcome::Again;  // replaced meanwhile: lock the new file
    const std::string name = ops.fileName();
    removeStale(ops, name);
    std::string bytes;
    if (const Status read = ops.read(bytes, kMaxCarryingBytes); read != Status::Done) return failed(read);
    // A change in place that a crash cut short is finished or cut away first, on either route.
    const Reading reading = readCarried(std::move(bytes));
    if (const Status repaired = repair(ops, reading); repaired != Status::Done) return failed(repaired);
    const std::string& old = reading.content;
    if (old.size() > kMaxBytes) {
        why = "larger than 4 MiB";
        return Outcome::Refused;
    }
    const std::string updated = change(old);
    if (updated == old) return Outcome::Done;
    if (const char* refused = refusedContent(updated)) {
        why = refused;
        return Outcome::Refused;
    }
    if (facts.replaceable) {
        const Outcome outcome = replace(ops, name, updated, true, deadline);
        if (outcome != Outcome::InPlace) return outcome;
    }
    return changeWhereItIs(ops, old, updated, why);
}

}  // namespace

std::optional<std::string> read(FileOperations& ops, const WaitClock& clock) {
    const Deadline deadline(clock);
    for (;;) {
        Status status = ops.open(false);
        // Where a replace is not one step (Windows), the name is missing for a moment, with the
        // finished temporary beside it: wait for the write that is putting it in place.
        if (status == Status::Missing && !finishedTemporaries(ops, ops.fileName()).empty())
            status = Status::Busy;
        FileFacts facts;
        if (status == Status::Done) status = ops.facts(facts);
        if (status == Status::Done) {
            if (!facts.regular || facts.size > kMaxCarryingBytes) return std::nullopt;
            std::string bytes;
            status = ops.read(bytes, kMaxCarryingBytes);
            if (status == Status::Done) {
                std::string content = readCarried(std::move(bytes)).content;
                if (content.size() > kMaxBytes) return std::nullopt;
                return content;
            }
        }
        if (status != Status::Busy || deadline.passed()) return std::nullopt;
        deadline.pause();
    }
}

bool update(FileOperations& ops, const Change& change, const WaitClock& clock, std::string* why) {
    const Deadline deadline(clock);
    for (;;) {
        std::string refused;
        const Outcome outcome = write(ops, change, deadline, refused);
        if (outcome == Outcome::Done) return true;
        if (outcome == Outcome::Refused || deadline.passed()) {
            if (why && outcome == Outcome::Refused) *why = refused.empty() ? ops.lastFailure() : refused;
            if (why && outcome != Outcome::Refused)
                *why = "another program held it for " +
                       std::to_string(std::chrono::duration_cast<std::chrono::seconds>(kWaitBound).count()) +
                       " s";
            return false;
        }
        deadline.pause();
    }
}

void tidy(FileOperations& ops) {
    const Status opened = ops.open(false);
    // Only when no writer holds the file (or the name): tidying never waits.
    if ((opened != Status::Done && opened != Status::Missing) || ops.lock() != Status::Done ||
        !ops.stillNamed())
        return;
    if (opened == Status::Missing) {
        recoverFinished(ops, ops.fileName());
        return;
    }
    removeStale(ops, ops.fileName());
    std::string bytes;
    if (FileFacts facts; ops.facts(facts) == Status::Done && facts.regular && facts.writable &&
                         facts.size <= kMaxCarryingBytes &&
                         ops.read(bytes, kMaxCarryingBytes) == Status::Done)
        static_cast<void>(repair(ops, readCarried(std::move(bytes))));
}

std::optional<std::string> read(const std::string& path) {
    const std::unique_ptr<FileOperations> ops = systemOperations(path);
    return ops ? read(*ops, WaitClock{}) : std::nullopt;
}

bool update(const std::string& path, const Change& change) {
    const std::unique_ptr<FileOperations> ops = systemOperations(path);
    std::string why = "the path names no file this system can";
    if (ops && update(*ops, change, WaitClock{}, &why)) return true;
    // One line for whoever looks, as a command-line program leaves it: the box says no more.
    std::fprintf(stderr, "adventskalender: %s: not written: %s\n", path.c_str(), why.c_str());
    return false;
}

void tidy(const std::string& path) {
    if (const std::unique_ptr<FileOperations> ops = systemOperations(path)) tidy(*ops);
}

}  // namespace advent::stored_file
