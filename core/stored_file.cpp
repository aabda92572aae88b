// The stored file's rules, the same on every system: how a read and a write wait for other
// programs, read-change-compare, the choice between replacing the file and changing it in place,
// the temporary that is written, flushed, marked finished and put in place, what a failed replace
// leaves, the journal of a change in place and its rollback, and what becomes of a killed writer's
// temporaries. The system's part is a small set of operations (stored_file_operations.h).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stored_file.h"
#include "stored_file_journal.h"
#include "stored_file_operations.h"
#include "stored_file_rules.h"

namespace advent::stored_file {
namespace {

using Change = std::function<std::string(const std::string&)>;

// How one attempt at a write ended. Again: something changed or was busy; look once more.
// InPlace: the folder cannot take a replacement; change the file where it is.
enum class Outcome { Done, Again, Refused, InPlace };

// A name whose access is denied may be a file that another program is deleting or replacing
// (Windows answers so for a pending delete): it is waited out within the bound, as a busy file is,
// wherever a file is opened, replaced, moved into place or removed by its name.
Status waitedOut(Status status) { return status == Status::Denied ? Status::Busy : status; }

Outcome outcomeOf(Status status) {
    if (status == Status::Done) return Outcome::Done;
    return status == Status::Busy ? Outcome::Again : Outcome::Refused;
}

// The finished temporaries beside the file.
std::vector<std::string> finishedTemporaries(FileOperations& ops, const std::string& name) {
    std::vector<std::string> finished = ops.listTemporaries(temporaryPrefix(name));
    std::erase_if(finished, [&](const std::string& entry) { return !isFinishedName(entry, name); });
    return finished;
}

// Puts a finished temporary in the missing file's place: it is the last content a writer
// completed (a failed replace or a kill left it there). True when the name names a file now.
bool recoverFinished(FileOperations& ops, const std::string& name) {
    for (const std::string& entry : finishedTemporaries(ops, name)) {
        const Status moved = waitedOut(ops.moveIntoPlace(entry));
        if (moved == Status::Done) static_cast<void>(ops.flushFolder());
        if (moved == Status::Done || moved == Status::Taken) return true;
    }
    return false;
}

// Removes what killed writers left beside an existing file: temporaries being written and
// finished ones, which the file has outlived. Called under the writers' lock; a temporary that
// another program still has open stays.
void removeStale(FileOperations& ops, const std::string& name) {
    for (const std::string& entry : ops.listTemporaries(temporaryPrefix(name)))
        if (isTemporaryName(entry, name) || isFinishedName(entry, name))
            static_cast<void>(ops.removeTemporary(entry));
}

// Puts the finished temporary in the existing file's place. A replace that failed may have taken
// the old file away (Windows' ReplaceFileW can): then the temporary, complete, takes its name, and
// while it cannot, it stays for the next start or write to put there.
Outcome replaceExisting(FileOperations& ops, const std::string& finished, const Deadline& deadline) {
    for (;;) {
        const Status replaced = waitedOut(ops.replaceWith(finished, temporaryName(ops.fileName())));
        const Status moved = replaced == Status::Done ? Status::Done : waitedOut(ops.moveIntoPlace(finished));
        if (moved == Status::Done)
            return ops.flushFolder() == Status::Done ? Outcome::Done : Outcome::Refused;
        if (moved == Status::Missing) return Outcome::Again;  // a tidy put it in place: look again
        const bool busy = replaced == Status::Busy || moved == Status::Busy;
        if (!busy || deadline.passed()) {
            if (moved == Status::Taken)
                static_cast<void>(ops.removeTemporary(finished));  // the old file is there
            return Outcome::Refused;
        }
        deadline.pause();
    }
}

// Gives the finished temporary the missing file's name, unless another writer made the file
// meanwhile: then this change goes into theirs.
Outcome placeNew(FileOperations& ops, const std::string& finished, const Deadline& deadline) {
    for (;;) {
        const Status moved = waitedOut(ops.moveIntoPlace(finished));
        if (moved == Status::Done)
            return ops.flushFolder() == Status::Done ? Outcome::Done : Outcome::Refused;
        if (moved == Status::Missing) return Outcome::Again;  // a tidy put it in place or removed it
        if (moved != Status::Busy || deadline.passed()) {
            static_cast<void>(ops.removeTemporary(finished));
            return moved == Status::Taken ? Outcome::Again : Outcome::Refused;
        }
        deadline.pause();
    }
}

// The normal way: a temporary beside the file takes the content (and what the file carries), is
// flushed, renamed to its finished name and put in the file's place.
Outcome replace(FileOperations& ops, const std::string& name, const std::string& updated, bool exists,
                const Deadline& deadline) {
    std::string temporary;
    std::unique_ptr<Temporary> file;
    Status made = Status::Taken;
    for (int attempt = 0; made == Status::Taken && attempt < 100; ++attempt) {
        temporary = temporaryName(name);
        made = ops.createTemporary(temporary, file);
    }
    // A folder that takes no new file (not writable, append-only) leaves the file where it is.
    if (made == Status::Failed || made == Status::Denied || made == Status::Unsupported)
        return Outcome::InPlace;
    if (made != Status::Done) return outcomeOf(made);
    const auto abandon = [&](Outcome outcome) {
        file.reset();
        static_cast<void>(ops.removeTemporary(temporary));
        return outcome;
    };
    if (exists && file->carryOver() != Status::Done) return abandon(Outcome::InPlace);
    if (file->writeAt(0, updated.data(), updated.size()) != Status::Done || file->flush() != Status::Done)
        return abandon(Outcome::Refused);
    const std::string finished = finishedName(temporary);
    if (file->finish(finished) != Status::Done) return abandon(Outcome::Refused);
    return exists ? replaceExisting(ops, finished, deadline) : placeNew(ops, finished, deadline);
}

// Writes the old bytes back from offset and gives the file its old length again, durably.
bool restore(WritableFile& file, std::uint64_t offset, const std::string& oldBytes, std::uint64_t oldLength) {
    return file.writeAt(offset, oldBytes.data(), oldBytes.size()) == Status::Done &&
           file.setLength(oldLength) == Status::Done && file.flush() == Status::Done;
}

// The journal of the file, if one is left: a change in place that a kill, a power cut or a failed
// restore kept from ending, or a done change whose journal's removal a power cut undid.
struct FoundJournal {
    Status status = Status::Missing;  // Done when there is a journal
    std::string name;
    std::string bytes;
};

FoundJournal findJournal(FileOperations& ops, const FileFacts& facts) {
    FoundJournal found{Status::Missing, journalName(ops.fileName(), facts.identity), {}};
    found.status = waitedOut(ops.readJournal(found.name, found.bytes, maxJournalBytes()));
    if (found.status == Status::Unsupported) found.status = Status::Missing;  // no journals are used
    return found;
}

// Where the file, now holding content, stands against its journal's change, with the journal's
// entry. A journal cut short (the kill came before the change began) or of another file is foreign.
struct Judged {
    Standing standing = Standing::Foreign;
    JournalEntry entry;
};

Judged judge(const FoundJournal& found, const FileFacts& facts, const std::string& content) {
    std::optional<JournalEntry> entry = decodeJournal(found.bytes);
    if (!entry || entry->identity != facts.identity) return {};
    const Standing standing = standingOf(*entry, content);
    return {standing, std::move(*entry)};
}

// Puts the file back where its journal's change was cut halfway, and removes the journal: a done
// or not begun change leaves the file as it is, and so does anything else (another writer's
// change, a hand edit). Failed while the file cannot be put back (a full disk): the journal stays
// for the next try.
Status rollBack(FileOperations& ops, const FileFacts& facts) {
    const FoundJournal found = findJournal(ops, facts);
    if (found.status != Status::Done) return found.status == Status::Missing ? Status::Done : found.status;
    std::string content;
    if (const Status read = ops.read(content, kMaxBytes); read != Status::Done) return read;
    if (const Judged judged = judge(found, facts, content); judged.standing == Standing::Torn) {
        std::unique_ptr<WritableFile> file;
        if (const Status opened = ops.openForChange(file); opened != Status::Done) return opened;
        if (!restore(*file, judged.entry.offset, judged.entry.oldBytes, judged.entry.oldLength))
            return Status::Failed;
    }
    return waitedOut(ops.removeJournal(found.name));
}

// Writes the journal of the change of old into updated from offset and makes it durable, its
// name (and a folder made for it) included, before the file's first byte changes. Unsupported
// where the user has no folder for journals at all.
Status writeJournal(FileOperations& ops, std::unique_ptr<Journal>& journal, const FileFacts& facts,
                    const std::string& old, const std::string& updated, std::size_t from) {
    bool madeFolder = false;
    const Status made =
        waitedOut(ops.createJournal(journalName(ops.fileName(), facts.identity), madeFolder, journal));
    if (made != Status::Done) return made;
    const std::string entry = encodeJournal(journalOf(facts.identity, old, updated, from));
    if (journal->writeAt(0, entry.data(), entry.size()) == Status::Done && journal->flush() == Status::Done &&
        journal->flushNames(madeFolder) == Status::Done)
        return Status::Done;
    static_cast<void>(journal->remove());
    return Status::Failed;
}

// The way for a file that cannot be replaced (a second hard link, another owner, what it carries,
// a folder that takes no new file): the file itself, from the first byte that changes. A journal
// of the old bytes and of the new ones goes first, durably; the change is done once the file is
// flushed. The journal's removal is not flushed: a journal that a power cut brings back tells the
// next start that its change is done. Only where the user has no folder for journals at all does
// the change go ahead unjournaled; one that cannot be had or trusted refuses it.
Outcome changeInPlace(FileOperations& ops, const FileFacts& facts, const std::string& old,
                      const std::string& updated) {
    const std::size_t from = firstDifference(old, updated);
    if (from == old.size() && from == updated.size()) return Outcome::Done;
    std::unique_ptr<WritableFile> file;
    if (const Status opened = ops.openForChange(file); opened != Status::Done) return outcomeOf(opened);
    // Room for a longer file first, where the file system reserves it: a full disk then fails
    // before a byte moves.
    if (updated.size() > old.size() && file->reserve(updated.size()) == Status::Failed)
        return Outcome::Refused;
    std::unique_ptr<Journal> journal;
    const Status journaled = writeJournal(ops, journal, facts, old, updated, from);
    if (journaled != Status::Done && journaled != Status::Unsupported) return outcomeOf(journaled);
    const bool changed = file->writeAt(from, updated.data() + from, updated.size() - from) == Status::Done &&
                         (updated.size() >= old.size() || file->setLength(updated.size()) == Status::Done) &&
                         file->flush() == Status::Done;
    // Done, or not: then the old content goes back now, or from the journal at the next start or
    // write. A journal left behind a done change says: done.
    if (!changed && !restore(*file, from, old.substr(from), old.size())) return Outcome::Refused;
    if (journal) static_cast<void>(journal->remove());
    return changed ? Outcome::Done : Outcome::Refused;
}

// A write when the name names nothing: a finished copy is put in place first, else the file is
// made with the change.
Outcome writeNew(FileOperations& ops, const Change& change, const Deadline& deadline) {
    const Status locked = ops.lock();
    if (locked != Status::Done) return outcomeOf(locked);
    if (!ops.stillNamed()) return Outcome::Again;
    const std::string name = ops.fileName();
    if (recoverFinished(ops, name)) return Outcome::Again;
    const std::string updated = change("");
    if (updated.size() > kMaxBytes) return Outcome::Refused;
    if (const Outcome outcome = replace(ops, name, updated, false, deadline); outcome != Outcome::InPlace)
        return outcome;
    // Made empty, then written in place as an existing file by the next attempt.
    const Status created = ops.create();
    if (created == Status::Done || created == Status::Taken) return Outcome::Again;
    return outcomeOf(created);
}

Outcome write(FileOperations& ops, const Change& change, const Deadline& deadline) {
    const Status opened = waitedOut(ops.open(true));
    if (opened == Status::Missing) return writeNew(ops, change, deadline);
    if (opened != Status::Done) return outcomeOf(opened);
    // Only a regular file within the limit; one without its owner's write bit is read-only, also
    // for root.
    // A failure on a file that another writer replaced meanwhile is no refusal: look again.
    const auto failed = [&](Status status) { return ops.stillNamed() ? outcomeOf(status) : Outcome::Again; };
    FileFacts facts;
    const Status described = ops.facts(facts);
    if (described != Status::Done) return failed(described);
    if (!facts.regular || !facts.writable || facts.size > kMaxBytes) return Outcome::Refused;
    const Status locked = ops.lock();
    if (locked != Status::Done) return failed(locked);
    if (!ops.stillNamed()) return Outcome::Again;  // replaced meanwhile: lock the new file
    const std::string name = ops.fileName();
    removeStale(ops, name);
    if (const Status rolledBack = rollBack(ops, facts); rolledBack != Status::Done) return failed(rolledBack);
    std::string old;
    const Status read = ops.read(old, kMaxBytes);
    if (read != Status::Done) return failed(read);
    const std::string updated = change(old);
    if (updated == old) return Outcome::Done;
    if (updated.size() > kMaxBytes) return Outcome::Refused;
    if (facts.replaceable) {
        const Outcome outcome = replace(ops, name, updated, true, deadline);
        if (outcome != Outcome::InPlace) return outcome;
    }
    return changeInPlace(ops, facts, old, updated);
}

}  // namespace

std::optional<std::string> read(FileOperations& ops, const LockWait& wait) {
    const Deadline deadline(wait);
    for (;;) {
        Status status = waitedOut(ops.open(false));
        // Where a replace is not one step (Windows), the name is missing for a moment, with the
        // finished temporary beside it: wait for the write that is putting it in place.
        if (status == Status::Missing && !finishedTemporaries(ops, ops.fileName()).empty())
            status = Status::Busy;
        FileFacts facts;
        if (status == Status::Done) status = ops.facts(facts);
        if (status == Status::Done) {
            if (!facts.regular || facts.size > kMaxBytes) return std::nullopt;
            std::string content;
            status = ops.read(content, kMaxBytes);
            if (status == Status::Done) {
                const FoundJournal found = findJournal(ops, facts);
                if (found.status == Status::Missing) return content;
                if (found.status == Status::Done) {
                    // A change in place cut halfway, not rolled back yet, reads as its old content.
                    const Judged judged = judge(found, facts, content);
                    return judged.standing == Standing::Torn ? oldContent(judged.entry, content) : content;
                }
                status = found.status;
            }
        }
        if (status != Status::Busy || deadline.passed()) return std::nullopt;
        deadline.pause();
    }
}

bool update(FileOperations& ops, const Change& change, const LockWait& wait) {
    const Deadline deadline(wait);
    for (;;) {
        const Outcome outcome = write(ops, change, deadline);
        if (outcome == Outcome::Done) return true;
        if (outcome == Outcome::Refused || deadline.passed()) return false;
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
    if (FileFacts facts; ops.facts(facts) == Status::Done) static_cast<void>(rollBack(ops, facts));
}

std::optional<std::string> read(const std::string& path, const LockWait& wait) {
    const std::unique_ptr<FileOperations> ops = systemOperations(path);
    return ops ? read(*ops, wait) : std::nullopt;
}

bool update(const std::string& path, const Change& change, const LockWait& wait) {
    const std::unique_ptr<FileOperations> ops = systemOperations(path);
    return ops && update(*ops, change, wait);
}

void tidy(const std::string& path) {
    if (const std::unique_ptr<FileOperations> ops = systemOperations(path)) tidy(*ops);
}

}  // namespace advent::stored_file
