// The stored file's rules over a system in memory: every operation failing in turn with every
// answer an operation gives, the program killed after every operation and started again, power
// cuts that garble what was not flushed, the record of a change in place as whoever starts next
// finds it, other programs that hold the file for a while, and the temporaries a killed writer
// leaves. The file always holds the old or the new content, and a write reported done is there.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string_view>

#include "cut_change.h"
#include "fake_file_operations.h"
#include "power_cut.h"
#include "stored_file_record.h"
#include "stored_file_rules.h"

namespace advent {
namespace {

using namespace std::chrono_literals;
using testing_support::Crash;
using testing_support::FakeFileOperations;
using testing_support::FakeFolder;
using testing_support::Fault;
using Kind = testing_support::Fault::Kind;
using stored_file::Status;
using ::testing_support::cutChangeInPlace;

// Numbered notes, so that bytes moved by a miscounted sector show, and the door goes in where a
// write moves them all: its section starts in the file's second sector, so that the change
// begins there, and door 4 lies across the boundary of the third.
std::string notes(int first, int last) {
    std::string lines;
    for (int i = first; i <= last; ++i)
        lines += "Notiz" + std::to_string(i) + "=Zeile " + std::to_string(i) + "\r\n";
    return lines;
}
const std::string kBefore = "[Notizen]\r\n" + notes(10, 45);
const std::string kDoor4 = "Schl\xFCssel4=4\r\n";
const std::string kAfter = notes(46, 63) + "Notiz=x\r\n" + kDoor4 + notes(64, 99);
const std::string kOld = kBefore + "[Section]\r\nSchl\xFCssel1=1\r\n" + kAfter;
const std::string kNew = kBefore + "[Section]\r\nSchl\xFCssel1=1\r\nSchl\xFCssel7=7\r\n" + kAfter;

// A clock that moves only while the rules pause.
struct FakeTime {
    std::chrono::steady_clock::time_point now{};
    std::function<void()> meanwhile = [] {};  // what another program does while the rules pause
    stored_file::WaitClock wait{[this] { return now; },
                                [this](std::chrono::milliseconds time) {
                                    now += time;
                                    meanwhile();
                                }};
};

// The ways a write goes: a file replaced, a file changed in place (a second hard link, or a
// folder that takes no new file; growing or shrinking), a file made.
enum class Route { Replace, HardLink, HardLinkShrinking, FolderTakesNone, NewFile };

bool inPlace(Route route) {
    return route == Route::HardLink || route == Route::HardLinkShrinking || route == Route::FolderTakesNone;
}

// What the file holds before and after the write of a route.
const std::string& before(Route route) { return route == Route::HardLinkShrinking ? kNew : kOld; }
const std::string& after(Route route) { return route == Route::HardLinkShrinking ? kOld : kNew; }

struct Scenario {
    Route route;
    const char* name;
    friend void PrintTo(const Scenario& s, std::ostream* out) { *out << s.name; }
};

FakeFolder startingFolder(Route route) {
    FakeFolder folder;
    if (route == Route::NewFile) return folder;
    folder.entries["Daten.ini"] = std::make_shared<std::string>(before(route));
    if (route == Route::HardLink || route == Route::HardLinkShrinking)
        folder.entries["zweiter-name.ini"] = folder.entries["Daten.ini"];
    folder.takesNewFiles = route != Route::FolderTakesNone;
    return folder;
}

// A write that changes the route's old content (or nothing) into its new content.
bool write(FakeFolder& folder, Fault fault, FakeTime& time, std::vector<std::string>* calls = nullptr,
           Route route = Route::Replace) {
    FakeFileOperations ops(folder, fault);
    const bool written = stored_file::update(
        ops,
        [route](const std::string& old) { return old == before(route) || old.empty() ? after(route) : old; },
        time.wait);
    if (calls) *calls = ops.calls;
    return written;
}

// The program started again: its tidy, then its read.
std::optional<std::string> startAgain(FakeFolder& folder) {
    FakeTime time;
    FakeFileOperations tidy(folder);
    stored_file::tidy(tidy);
    FakeFileOperations read(folder);
    return stored_file::read(read, time.wait);
}

std::set<std::string> names(const FakeFolder& folder) {
    std::set<std::string> result;
    for (const auto& [name, bytes] : folder.entries) result.insert(name);
    return result;
}

// Whether the folder's file holds exactly what a start reads, nothing of a change left in it.
bool nothingLeftIn(const FakeFolder& folder) {
    const auto file = folder.entries.find("Daten.ini");
    return file == folder.entries.end() ||
           stored_file::readCarried(*file->second).repair == stored_file::Reading::Repair::None;
}

// Another user's start, who may read the file but not write it: its tidy, then its read.
std::optional<std::string> anotherUserStarts(FakeFolder& folder) {
    FakeTime time;
    FakeFileOperations tidy(folder, {}, FakeFileOperations::User::Reader);
    stored_file::tidy(tidy);
    FakeFileOperations read(folder, {}, FakeFileOperations::User::Reader);
    return stored_file::read(read, time.wait);
}

// A line that another writer adds.
const std::string kOtherWritersLine = "[Zweiter]\r\nTuer=9\r\n";

// Another writer's start that adds its own line; what the file then holds.
std::optional<std::string> anotherWriterAddsALine(FakeFolder& folder) {
    FakeTime time;
    FakeFileOperations write(folder);
    if (!stored_file::update(
            write, [](const std::string& old) { return old + kOtherWritersLine; }, time.wait))
        return std::nullopt;
    return startAgain(folder);
}

class RulesTest : public testing::TestWithParam<Scenario> {
  protected:
    Route route() const { return GetParam().route; }
    const std::string& oldContent() const { return before(route()); }
    const std::string& newContent() const { return after(route()); }
    bool write(FakeFolder& folder, Fault fault, FakeTime& time,
               std::vector<std::string>* calls = nullptr) const {
        return advent::write(folder, fault, time, calls, route());
    }
    // What the folder holds once a write and a new start are over: the file and its other name.
    std::set<std::string> expectedNames() const {
        if (route() == Route::HardLink || route() == Route::HardLinkShrinking)
            return {"Daten.ini", "zweiter-name.ini"};
        return {"Daten.ini"};
    }
    // The number of operations a write without faults calls, in order.
    std::vector<std::string> cleanCalls() const {
        FakeFolder folder = startingFolder(route());
        FakeTime time;
        std::vector<std::string> calls;
        EXPECT_TRUE(write(folder, {}, time, &calls));
        EXPECT_EQ(*folder.entries.at("Daten.ini"), newContent());
        if (inPlace(route())) {
            EXPECT_EQ(std::count(calls.begin(), calls.end(), "createTemporary"),
                      route() == Route::FolderTakesNone ? 1 : 0);
            EXPECT_EQ(std::count(calls.begin(), calls.end(), "writeAt"), 2) << "the record, then the file";
        }
        return calls;
    }
    // Whether content is what a start may find after a write that was not reported done.
    bool oldOrNew(const std::optional<std::string>& content) const {
        if (route() == Route::NewFile) return !content || content == kNew || content->empty();
        return content == oldContent() || content == newContent();
    }
};

TEST_P(RulesTest, EveryOperationFailingInTurnLeavesTheOldOrTheNewContent) {
    const std::vector<std::string> calls = cleanCalls();
    for (int call = 1; call <= static_cast<int>(calls.size()); ++call) {
        std::vector<Fault> faults;
        for (const Status status :
             {Status::Missing, Status::Taken, Status::Busy, Status::Unsupported, Status::Failed})
            faults.push_back({Kind::Fails, call, status});
        // ReplaceFileW's 1176 (the file gone, the replacement kept) and 1177 (the file under
        // another name).
        faults.push_back({Kind::FileGone, call});
        faults.push_back({Kind::FileMovedAside, call});
        for (const Fault& fault : faults) {
            FakeFolder folder = startingFolder(route());
            FakeTime time;
            const bool written = write(folder, fault, time);
            const std::string where = "call " + std::to_string(call) + " (" + calls[call - 1] + "), fault " +
                                      std::to_string(static_cast<int>(fault.kind)) + "/" +
                                      std::to_string(static_cast<int>(fault.status));
            EXPECT_LE(time.now.time_since_epoch(), stored_file::kWaitBound + 10ms) << where;
            const std::optional<std::string> content = startAgain(folder);
            if (written) {
                EXPECT_EQ(content, newContent()) << where << ": reported written";
            } else {
                EXPECT_TRUE(oldOrNew(content)) << where;
            }
            std::set<std::string> expected = expectedNames();
            if (fault.kind == Kind::FileMovedAside && calls[call - 1] == "replaceWith")
                expected.insert("Daten.ini.alt");
            if (content) {
                EXPECT_EQ(names(folder), expected) << where;
            }
            EXPECT_TRUE(nothingLeftIn(folder)) << where;
        }
    }
}

// Killed right after each operation, and halfway through each write: the new start finds the old
// or the new content byte for byte, and nothing of the change left in the file.
TEST_P(RulesTest, AProgramKilledAfterAnyOperationStartsAgainWithTheOldOrTheNewContent) {
    const std::vector<std::string> calls = cleanCalls();
    for (int call = 1; call <= static_cast<int>(calls.size()); ++call) {
        for (const Kind kill : {Kind::CrashAfter, Kind::CrashHalfway}) {
            if (kill == Kind::CrashHalfway && calls[call - 1] != "writeAt") continue;
            FakeFolder folder = startingFolder(route());
            FakeTime time;
            const std::string where = std::string(kill == Kind::CrashHalfway ? "killed halfway through call "
                                                                             : "killed after call ") +
                                      std::to_string(call) + " (" + calls[call - 1] + ")";
            EXPECT_THROW(write(folder, {kill, call}, time), Crash) << where;
            const std::optional<std::string> content = startAgain(folder);
            EXPECT_TRUE(oldOrNew(content)) << where;
            if (route() == Route::NewFile) continue;
            EXPECT_EQ(names(folder), expectedNames()) << where;
            EXPECT_TRUE(nothingLeftIn(folder)) << where;
            // The next write goes through and finds what the last one left.
            EXPECT_TRUE(write(folder, {}, time)) << where;
            EXPECT_EQ(*folder.entries.at("Daten.ini"), newContent()) << where;
        }
    }
}

// A power cut at any point of a write, a sector that a pending write touched left as garbage
// included: whoever starts next, this user, another who may only read the file, or another writer,
// finds the old or the new content byte for byte (and the other writer's line after it), and the
// new one once the write has said it is done; a second cut while that start repairs the file
// changes nothing of what it finds. Door 4, there before, is never lost.
TEST_P(RulesTest, APowerCutAtAnyPointLeavesTheOldOrTheNewContentForWhoeverStartsNext) {
    FakeFolder folder = startingFolder(route());
    const testing_support::PowerCut cut(folder);
    FakeTime time;
    ASSERT_TRUE(write(folder, {}, time));
    std::size_t tried = 0;
    tried += cut.visitStates(folder, [&](testing_support::CutState& state) {
        const std::string where = "cut after event " + std::to_string(state.after) + " of " +
                                  std::to_string(folder.events) + ", keeping " + state.kept;
        const bool done = state.after == folder.events;
        const auto expected = [&](const std::optional<std::string>& content, const std::string& added = "") {
            if (done) return content == newContent() + added;
            if (route() == Route::NewFile && (!content || *content == added)) return true;
            return content == oldContent() + added || content == newContent() + added;
        };
        FakeFolder byAnotherWriter = testing_support::copyOf(state.folder);
        FakeFolder repairedAgain = testing_support::copyOf(state.folder);
        const std::optional<std::string> readByAnother = anotherUserStarts(state.folder);
        EXPECT_TRUE(expected(readByAnother)) << where << ": another user's start";
        const std::optional<std::string> content = startAgain(state.folder);
        EXPECT_TRUE(expected(content)) << where;
        if (route() != Route::NewFile) {
            EXPECT_EQ(readByAnother, content) << where;
            EXPECT_NE(content->find(kDoor4), std::string::npos) << where << ": door 4 lost";
        }
        EXPECT_TRUE(nothingLeftIn(state.folder)) << where;
        EXPECT_TRUE(expected(anotherWriterAddsALine(byAnotherWriter), kOtherWritersLine))
            << where << ": another writer first";
        // A second cut while the start finishes or cuts away what the first one left: the start
        // after it finds the same.
        if (nothingLeftIn(repairedAgain)) return;
        const testing_support::PowerCut secondCut(repairedAgain);
        ASSERT_EQ(startAgain(repairedAgain), content) << where;
        tried += secondCut.visitStates(repairedAgain, [&](testing_support::CutState& again) {
            EXPECT_EQ(startAgain(again.folder), content) << where << ", then cut after event " << again.after
                                                         << " of the start's repair, keeping " << again.kept;
        });
    });
    RecordProperty("cut_states", static_cast<int>(tried));
}

// A file as a change in place of kOld into kNew (or back) leaves it at a kill or a power cut,
// whose next reader may be anyone, on any machine: what a read and a start find, and what the
// file holds after the start.
TEST(StoredFileRules, AStartFinishesAWholeRecordsChangeAndCutsAwayEveryOtherRest) {
    const stored_file::ChangeInPlace growing = stored_file::changeInPlace(kOld, kNew);
    const stored_file::ChangeInPlace shrinking = stored_file::changeInPlace(kNew, kOld);
    const std::string editedHead = "[Notizen]\r\nVon Hand=1\r\n" + kOld.substr(11);
    const std::string tornByHand = cutChangeInPlace(editedHead, growing, growing.inPlace.size());
    struct RecordCase {
        const char* what;
        std::string file;      // what the file holds at the start
        std::string expected;  // what a read finds, and the file holds after the start
    };
    const RecordCase cases[] = {
        {"recorded, not begun", cutChangeInPlace(kOld, growing), kNew},
        {"recorded, one sector in place", cutChangeInPlace(kOld, growing, 512), kNew},
        {"recorded, all in place, not yet cut", cutChangeInPlace(kOld, growing, growing.inPlace.size()),
         kNew},
        {"shrinking, recorded, not begun", cutChangeInPlace(kNew, shrinking), kOld},
        {"shrinking, all in place, not yet cut", cutChangeInPlace(kNew, shrinking, shrinking.inPlace.size()),
         kOld},
        {"the record cut short", cutChangeInPlace(kOld, growing).substr(0, growing.recordAt + 600), kOld},
        {"only the record's first sector", cutChangeInPlace(kOld, growing).substr(0, growing.recordAt + 512),
         kOld},
        {"the record's last sector zeros",
         cutChangeInPlace(kOld, growing).substr(0, growing.recordAt + 512) +
             std::string(growing.record.size() - 512, '\0'),
         kOld},
        {"the file made longer, nothing written",
         kOld + std::string(growing.recordAt - kOld.size() + 512, '\0'), kOld},
        {"a hand edit of the head while the record was left", cutChangeInPlace(editedHead, growing),
         editedHead},
        {"a hand edit of the head once the new bytes were in place", tornByHand,
         editedHead.substr(0, growing.from) + kNew.substr(growing.from)},
    };
    for (const RecordCase& c : cases) {
        FakeFolder folder;
        folder.entries["Daten.ini"] = std::make_shared<std::string>(c.file);
        FakeTime time;
        FakeFileOperations read(folder);
        EXPECT_EQ(stored_file::read(read, time.wait), c.expected) << c.what << ": read before the start";
        FakeFolder elsewhere = testing_support::copyOf(folder);
        EXPECT_EQ(anotherUserStarts(elsewhere), c.expected) << c.what << ": another user's start";
        EXPECT_EQ(*elsewhere.entries.at("Daten.ini"), c.file) << c.what << ": changed by a reader";
        EXPECT_EQ(startAgain(folder), c.expected) << c.what;
        EXPECT_EQ(*folder.entries.at("Daten.ini"), c.expected) << c.what;
    }
}

// While a change in place runs, what the file holds past its content is comment lines (and, until
// the new bytes go in, the zeros before the record): another program's INI reader sees the old or
// the new entries and nothing else.
TEST(StoredFileRules, WhileAChangeInPlaceRunsTheFileHoldsOnlyCommentLinesPastItsContent) {
    for (const auto& [old, updated] : {std::pair{kOld, kNew}, std::pair{kNew, kOld}}) {
        const stored_file::ChangeInPlace change = stored_file::changeInPlace(old, updated);
        std::string past = change.inPlace.substr(updated.size() - change.from) + change.record;
        EXPECT_TRUE(past.starts_with("\r\n")) << "the comment lines do not begin on a line of their own";
        std::size_t lines = 0;
        for (std::size_t at = 2; at < past.size(); at = past.find('\n', at) + 1, ++lines) {
            EXPECT_EQ(past[at], ';') << "a line that is not a comment: " << past.substr(at, 40);
            EXPECT_EQ(past.find('\r', at), past.find('\n', at) - 1) << "a lone carriage return";
        }
        EXPECT_GT(lines, 3u);
        EXPECT_EQ(change.recordAt % stored_file::kSectorBytes, 0u);
        EXPECT_GE(change.recordAt, std::max(old.size(), updated.size()) + stored_file::kSectorBytes);
    }
}

// The new bytes travel in the record whatever they are: line ends of every kind, a last line
// without one, bytes beyond ASCII.
TEST(StoredFileRules, ARecordCarriesAnyNewBytes) {
    const std::string old = "[A]\r\nB=1\r\n";
    for (const std::string& tail :
         {std::string("C=2\r\n"), std::string("C=2"), std::string("C\r=2\r\r\n\n\rD\n"),
          std::string("\xFF\xFE\x01\x7F=\x80\r\n"), std::string(3000, '\n')}) {
        const std::string updated = old + tail;
        const stored_file::ChangeInPlace change = stored_file::changeInPlace(old, updated);
        std::string file = old;
        file.resize(change.recordAt, '\0');
        file += change.record;
        EXPECT_EQ(stored_file::readCarried(file).content, updated) << tail;
    }
}

// A UTF-16 text ends with a zero, the last of its last character: it is changed in place, and a
// record of a change cut short while appended is cut away without that zero.
TEST(StoredFileRules, AUtf16TextEndingWithAZeroIsChangedInPlaceAndReadsBackWhole) {
    const auto utf16 = [](std::string_view text) {
        std::string bytes = "\xFF\xFE";
        for (const char c : text) bytes += {c, '\0'};
        return bytes;
    };
    const std::string old = utf16("[Section]\r\nA=1\r\n"), updated = utf16("[Section]\r\nA=1\r\nB=2\r\n");
    FakeFolder folder;
    folder.entries["Daten.ini"] = folder.entries["zweiter-name.ini"] = std::make_shared<std::string>(old);
    FakeTime time;
    FakeFileOperations ops(folder);
    const auto intoUpdated = [&](const std::string&) { return updated; };
    EXPECT_TRUE(stored_file::update(ops, intoUpdated, time.wait));
    EXPECT_EQ(*folder.entries.at("Daten.ini"), updated);
    const stored_file::ChangeInPlace change = stored_file::changeInPlace(updated, old);
    std::string cutShort = updated;
    cutShort.resize(change.recordAt + 100, '\0');
    EXPECT_EQ(stored_file::readCarried(cutShort).content, updated);
}

// A content that could not be told from the zeros of a record cut short is never written: read
// back, it would be cut there. A file that ends with a zero byte is replaced, never changed in
// place, where a cut's zeros would run into it.
TEST(StoredFileRules, AContentThatWouldReadAsACutRecordIsNotWritten) {
    for (const std::string& zeros : {std::string(512, '\0'), std::string("\0", 1), std::string("x\0\0", 3)}) {
        for (const Route route : {Route::Replace, Route::HardLink}) {
            FakeFolder folder = startingFolder(route);
            FakeTime time;
            FakeFileOperations ops(folder);
            EXPECT_FALSE(stored_file::update(
                ops, [&](const std::string&) { return std::string(1024, 'x') + zeros; }, time.wait));
            EXPECT_EQ(*folder.entries.at("Daten.ini"), kOld);
        }
    }
    for (const Route route : {Route::Replace, Route::HardLink}) {
        FakeFolder folder = startingFolder(route);
        *folder.entries.at("Daten.ini") = kOld + '\0';
        FakeTime time;
        FakeFileOperations ops(folder);
        EXPECT_EQ(stored_file::update(
                      ops, [](const std::string& old) { return old + "x"; }, time.wait),
                  route == Route::Replace);
    }
}

// The 1-based number of the last call to operation among calls.
int lastCallIn(const std::vector<std::string>& calls, const std::string& operation) {
    const auto found = std::find(calls.rbegin(), calls.rend(), operation);
    EXPECT_NE(found, calls.rend()) << operation;
    return static_cast<int>(calls.rend() - found);
}

// The number of the call to operation that a clean write of the route makes, the last one where
// there are several (for a change in place: the file's own, after the record's).
int lastCall(Route route, const std::string& operation) {
    FakeFolder folder = startingFolder(route);
    FakeTime time;
    std::vector<std::string> calls;
    EXPECT_TRUE(write(folder, {}, time, &calls, route));
    return lastCallIn(calls, operation);
}

// A change in place any of whose flushes fails is undone at once, before any start, nothing of
// it left in the file; a reserve that fails (a full disk) refuses it before a byte moves.
TEST(StoredFileRules, AChangeInPlaceThatCannotBeMadeDurableLeavesTheOldContentAtOnce) {
    FakeFolder clean = startingFolder(Route::HardLink);
    FakeTime time;
    std::vector<std::string> calls;
    ASSERT_TRUE(write(clean, {}, time, &calls, Route::HardLink));
    ASSERT_EQ(std::count(calls.begin(), calls.end(), "flush"), 3)
        << "the record's, the new bytes', the cut's";
    for (int call = 1; call <= static_cast<int>(calls.size()); ++call) {
        if (calls[call - 1] != "flush") continue;
        FakeFolder folder = startingFolder(Route::HardLink);
        EXPECT_FALSE(write(folder, {Kind::Fails, call}, time, nullptr, Route::HardLink)) << call;
        EXPECT_EQ(*folder.entries.at("Daten.ini"), kOld) << "flush at call " << call;
    }
    FakeFolder folder = startingFolder(Route::HardLink);
    EXPECT_FALSE(
        write(folder, {Kind::Fails, lastCall(Route::HardLink, "reserve")}, time, &calls, Route::HardLink));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "writeAt"), 0) << "a byte moved";
    EXPECT_EQ(*folder.entries.at("Daten.ini"), kOld);
}

// A temporary that cannot be made, or cannot take what the file carries, sends the write in
// place, where it goes through.
TEST(StoredFileRules, ATemporaryOrACarryThatFailsSendsTheWriteInPlace) {
    for (const char* operation : {"createTemporary", "carryOver"}) {
        FakeFolder folder = startingFolder(Route::Replace);
        FakeTime time;
        std::vector<std::string> calls;
        EXPECT_TRUE(write(folder, {Kind::Fails, lastCall(Route::Replace, operation)}, time, &calls))
            << operation;
        EXPECT_EQ(*folder.entries.at("Daten.ini"), kNew) << operation;
        EXPECT_NE(std::find(calls.begin(), calls.end(), "openForChange"), calls.end())
            << operation << ": not in place";
        EXPECT_EQ(names(folder), std::set<std::string>{"Daten.ini"}) << operation;
    }
}

// A file of 4 MiB changed from its first byte, the program killed halfway through the write in
// place, the file past the limit with its record: the next start finishes the change.
TEST(StoredFileRules, AFourMebibyteFileCutHalfwayFromItsFirstByteIsFinished) {
    const std::string old(stored_file::kMaxBytes, 'a');
    const auto linkedFile = [&] {
        FakeFolder folder;
        folder.entries["Daten.ini"] = folder.entries["zweiter-name.ini"] = std::make_shared<std::string>(old);
        return folder;
    };
    const auto change = [](const std::string& content) { return std::string(content.size(), 'b'); };
    FakeTime time;
    FakeFolder clean = linkedFile();
    FakeFileOperations cleanWrite(clean);
    ASSERT_TRUE(stored_file::update(cleanWrite, change, time.wait));
    const int fileWrite = lastCallIn(cleanWrite.calls, "writeAt");  // the file's, after the record's
    FakeFolder folder = linkedFile();
    FakeFileOperations killed(folder, {Kind::CrashHalfway, fileWrite});
    EXPECT_THROW(stored_file::update(killed, change, time.wait), Crash);
    EXPECT_GT(folder.entries.at("Daten.ini")->size(), stored_file::kMaxBytes);
    EXPECT_NE(folder.entries.at("Daten.ini")->substr(0, old.size()), old)
        << "the kill came before any byte moved";
    const std::string updated = change(old);
    EXPECT_EQ(startAgain(folder), updated);
    EXPECT_EQ(*folder.entries.at("zweiter-name.ini"), updated);
}

// A file that another program keeps busy: a read gives up within the bound, and waits no longer.
TEST(StoredFileRules, AReadOfAFileThatStaysBusyGivesUpAtTheBound) {
    for (const char* operation : {"open", "read"}) {
        FakeFolder folder = startingFolder(Route::Replace);
        FakeTime time;
        folder.clock = &time.now;
        folder.busyUntil[operation] = time.now + 1h;
        FakeFileOperations ops(folder);
        EXPECT_EQ(stored_file::read(ops, time.wait), std::nullopt) << operation;
        EXPECT_GE(time.now.time_since_epoch(), stored_file::kWaitBound) << operation;
        EXPECT_LE(time.now.time_since_epoch(), stored_file::kWaitBound + 10ms) << operation;
    }
}

// Windows' replace took the old file away (1176) and the program was killed before it put the
// finished copy in its place: the new start does.
TEST(StoredFileRules, AFailedReplaceThatTookTheFileAwayAndAKillLeaveTheNewContent) {
    FakeFolder probe = startingFolder(Route::Replace);
    FakeTime time;
    std::vector<std::string> calls;
    ASSERT_TRUE(write(probe, {}, time, &calls));
    const int replace =
        static_cast<int>(std::find(calls.begin(), calls.end(), "replaceWith") - calls.begin()) + 1;
    FakeFolder folder = startingFolder(Route::Replace);
    EXPECT_THROW(write(folder, {Kind::FileGone, replace, Status::Failed, replace}, time), Crash);
    EXPECT_EQ(folder.entries.count("Daten.ini"), 0u);
    EXPECT_EQ(startAgain(folder), kNew);
    EXPECT_EQ(names(folder), std::set<std::string>{"Daten.ini"});
}

INSTANTIATE_TEST_SUITE_P(
    Routes, RulesTest,
    testing::Values(Scenario{Route::Replace, "Replace"}, Scenario{Route::HardLink, "HardLink"},
                    Scenario{Route::HardLinkShrinking, "HardLinkShrinking"},
                    Scenario{Route::FolderTakesNone, "FolderTakesNone"}, Scenario{Route::NewFile, "NewFile"}),
    [](const testing::TestParamInfo<Scenario>& param) { return std::string(param.param.name); });

TEST(StoredFileRules, AFinishedCopyTakesTheMissingFilesPlaceAtTheStartAndAtTheNextWrite) {
    for (const bool byWrite : {false, true}) {
        FakeFolder folder;
        folder.entries[".Daten.ini.advent-new.Ab3dE9"] = std::make_shared<std::string>(kOld);
        folder.entries[".Daten.ini.advent-tmp.Xy12Z0"] = std::make_shared<std::string>("[Sect");
        FakeTime time;
        if (byWrite) {
            EXPECT_TRUE(write(folder, {}, time));
            EXPECT_EQ(*folder.entries.at("Daten.ini"), kNew) << "the change went into the recovered copy";
            EXPECT_EQ(names(folder), std::set<std::string>{"Daten.ini"});
        } else {
            EXPECT_EQ(startAgain(folder), kOld);
            // The unfinished one goes once a writer holds the file.
            EXPECT_EQ(names(folder), (std::set<std::string>{"Daten.ini", ".Daten.ini.advent-tmp.Xy12Z0"}));
            EXPECT_EQ(startAgain(folder), kOld);
            EXPECT_EQ(names(folder), std::set<std::string>{"Daten.ini"});
        }
    }
}

TEST(StoredFileRules, BesideAnExistingFileEveryTemporaryGoesButOneAnotherProgramHasOpen) {
    FakeFolder folder = startingFolder(Route::Replace);
    for (const char* name : {".Daten.ini.advent-new.Ab3dE9", ".Daten.ini.advent-tmp.Xy12Z0",
                             ".Daten.ini.advent-tmp.Offen1", ".Daten.ini.advent-alt", ".Daten.ini.backup"})
        folder.entries[name] = std::make_shared<std::string>("x");
    folder.heldElsewhere.insert(".Daten.ini.advent-tmp.Offen1");
    EXPECT_EQ(startAgain(folder), kOld);
    EXPECT_EQ(names(folder), (std::set<std::string>{"Daten.ini", ".Daten.ini.advent-tmp.Offen1",
                                                    ".Daten.ini.advent-alt", ".Daten.ini.backup"}));
}

// The limit is 4 MiB, written out here so that a change of the constant shows: a file of exactly
// that size is read and may be written to exactly that size, one byte more is neither.
TEST(StoredFileRules, FilesAndResultsOfFourMebibytesAreTakenAndOneByteMoreIsNot) {
    constexpr std::size_t kLimit = 4 * 1024 * 1024;
    for (const std::size_t size : {kLimit, kLimit + 1}) {
        FakeFolder folder;
        folder.entries["Daten.ini"] = std::make_shared<std::string>(size, 'x');
        FakeTime time;
        FakeFileOperations reader(folder);
        EXPECT_EQ(stored_file::read(reader, time.wait).has_value(), size == kLimit) << size;
        FakeFileOperations writer(folder);
        EXPECT_EQ(stored_file::update(
                      writer, [](const std::string& old) { return old + "y"; }, time.wait),
                  false)
            << size;
    }
    for (const std::size_t size : {kLimit, kLimit + 1}) {
        FakeFolder folder;
        folder.entries["Daten.ini"] = std::make_shared<std::string>(10, 'x');
        FakeTime time;
        FakeFileOperations writer(folder);
        const bool written = stored_file::update(
            writer, [size](const std::string&) { return std::string(size, 'y'); }, time.wait);
        EXPECT_EQ(written, size == kLimit) << size;
        EXPECT_EQ(folder.entries.at("Daten.ini")->size(), size == kLimit ? kLimit : 10u) << size;
    }
}

// A file that another writer replaces between every look and lock: the write gives up at 2 s.
TEST(StoredFileRules, AFileReplacedAtEveryAttemptIsGivenUpAfterTwoSeconds) {
    FakeFolder folder = startingFolder(Route::Replace);
    folder.replacedEachTime = true;
    FakeTime time;
    EXPECT_FALSE(write(folder, {}, time));
    EXPECT_GE(time.now.time_since_epoch(), 2000ms);
    EXPECT_LE(time.now.time_since_epoch(), 2010ms);
    EXPECT_EQ(*folder.entries.at("Daten.ini"), kOld);
}

// A replace that is not one step (Windows) leaves the name missing for a moment, with the finished
// copy beside it: a start that reads then waits for the file instead of showing no doors.
TEST(StoredFileRules, AReadWhileAReplaceLeavesTheNameMissingWaitsForTheFile) {
    FakeFolder folder;
    folder.entries[".Daten.ini.advent-new.Ab3dE9"] = std::make_shared<std::string>(kNew);
    FakeTime time;
    time.meanwhile = [&] {
        if (time.now.time_since_epoch() >= 30ms && folder.entries.count("Daten.ini") == 0) {
            folder.entries["Daten.ini"] = folder.entries.at(".Daten.ini.advent-new.Ab3dE9");
            folder.entries.erase(".Daten.ini.advent-new.Ab3dE9");
        }
    };
    FakeFileOperations ops(folder);
    EXPECT_EQ(stored_file::read(ops, time.wait), kNew);
    EXPECT_LE(time.now.time_since_epoch(), 40ms);
}

// Another program (a virus scanner, the search indexer, a backup) that has the file open makes
// the open, the read or the replace busy for a while (on the way in place: the opening for the
// change): waited out within the bound, not longer.
struct HolderCase {
    const char* operation;
    std::chrono::milliseconds heldFor;
    bool written;
    Route route = Route::Replace;
};

TEST(StoredFileRules, ProgramsHoldingTheFileAreWaitedOutWithinTheBound) {
    for (const HolderCase& c : {HolderCase{"open", 150ms, true}, HolderCase{"read", 150ms, true},
                                HolderCase{"replaceWith", 150ms, true}, HolderCase{"lock", 1900ms, true},
                                HolderCase{"open", 5s, false}, HolderCase{"replaceWith", 5s, false},
                                HolderCase{"openForChange", 150ms, true, Route::HardLink},
                                HolderCase{"openForChange", 5s, false, Route::HardLink}}) {
        FakeFolder folder = startingFolder(c.route);
        FakeTime time;
        folder.clock = &time.now;
        folder.busyUntil[c.operation] = time.now + c.heldFor;
        const bool written = write(folder, {}, time);
        const std::string what =
            std::string(c.operation) + " held for " + std::to_string(c.heldFor.count()) + " ms";
        EXPECT_EQ(written, c.written) << what;
        EXPECT_EQ(*folder.entries.at("Daten.ini"), c.written ? kNew : kOld) << what;
        EXPECT_GE(time.now.time_since_epoch(),
                  std::min<std::chrono::nanoseconds>(c.heldFor, stored_file::kWaitBound))
            << what;
        EXPECT_LE(time.now.time_since_epoch(),
                  std::min<std::chrono::nanoseconds>(c.heldFor, stored_file::kWaitBound) + 10ms)
            << what;
        std::set<std::string> expected{"Daten.ini"};
        if (c.route == Route::HardLink) expected.insert("zweiter-name.ini");
        EXPECT_EQ(names(folder), expected) << what;
        // A start at that moment reads the file too, once the holder lets go within the bound.
        if (c.written) {
            FakeTime later;
            folder.clock = &later.now;
            folder.busyUntil = {{"open", later.now + c.heldFor}, {"read", later.now + c.heldFor}};
            FakeFileOperations read(folder);
            EXPECT_EQ(stored_file::read(read, later.wait), kNew) << what;
        }
    }
}

}  // namespace
}  // namespace advent
