// The stored file's rules over a system in memory: every operation failing in turn with every
// answer an operation gives, the program killed after every operation and started again, other
// programs that hold the file for a while, and the temporaries a killed writer leaves. The file
// always holds the old or the new content, and a write reported done is there.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string_view>

#include "fake_file_operations.h"
#include "power_cut.h"
#include "stored_file_journal.h"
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

// The door goes in before foreign lines that fill three sectors, so that a write moves them all.
const std::string kForeign = "[Fremd]\r\nZeile=" + std::string(1400, 'z') + "\r\n";
const std::string kOld =
    "[Section]\r\nSchl\xFC"
    "ssel1=1\r\n" +
    kForeign;
const std::string kNew =
    "[Section]\r\nSchl\xFC"
    "ssel1=1\r\nSchl\xFC"
    "ssel7=7\r\n" +
    kForeign;

// kNew over kOld up to a sector's end, as a change cut there leaves the file.
std::string tornAt(std::size_t sectorEnd) { return kNew.substr(0, sectorEnd) + kOld.substr(sectorEnd); }

// A clock that moves only while the rules pause.
struct FakeTime {
    std::chrono::steady_clock::time_point now{};
    std::function<void()> meanwhile = [] {};  // what another program does while the rules pause
    stored_file::LockWait wait{[this] { return now; },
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

// The journal that a change of old into updated in place writes, for the file the folder holds
// now: put among the folder's journals, and given back to be spoilt.
std::string& journalOfTheChange(FakeFolder& folder, const std::string& old = kOld,
                                const std::string& updated = kNew) {
    FakeFileOperations probe(folder);
    stored_file::FileFacts facts;
    EXPECT_EQ(probe.open(true), Status::Done);
    EXPECT_EQ(probe.facts(facts), Status::Done);
    return *(folder.journals[stored_file::journalName("Daten.ini", facts.identity)] =
                 std::make_shared<std::string>(stored_file::encodeJournal(stored_file::journalOf(
                     facts.identity, old, updated, stored_file::firstDifference(old, updated)))));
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
        EXPECT_TRUE(folder.noJournalKept()) << "a journal outlived the write";
        if (inPlace(route())) {
            EXPECT_NE(std::find(calls.begin(), calls.end(), "createJournal"), calls.end()) << "no journal";
        }
        return calls;
    }
};

TEST_P(RulesTest, EveryOperationFailingInTurnLeavesTheOldOrTheNewContent) {
    const std::vector<std::string> calls = cleanCalls();
    for (int call = 1; call <= static_cast<int>(calls.size()); ++call) {
        std::vector<Fault> faults;
        for (const Status status : {Status::Missing, Status::Taken, Status::Busy, Status::Denied,
                                    Status::Unsupported, Status::Failed})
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
            EXPECT_LE(time.now.time_since_epoch(), stored_file::kLockBound + 10ms) << where;
            const std::optional<std::string> content = startAgain(folder);
            if (written) {
                EXPECT_EQ(content, newContent()) << where << ": reported written";
            } else if (route() == Route::NewFile) {
                EXPECT_TRUE(!content || content == kNew || content->empty()) << where;
            } else {
                EXPECT_TRUE(content == oldContent() || content == newContent()) << where;
            }
            std::set<std::string> expected = expectedNames();
            if (fault.kind == Kind::FileMovedAside && calls[call - 1] == "replaceWith")
                expected.insert("Daten.ini.alt");
            if (content) {
                EXPECT_EQ(names(folder), expected) << where;
            }
        }
    }
}

// Killed right after each operation, and halfway through each write: the new start finds the old
// or the new content byte for byte, and no journal left.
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
            if (route() == Route::NewFile) {
                EXPECT_TRUE(!content || content == kNew || content->empty()) << where;
                continue;
            }
            EXPECT_TRUE(content == oldContent() || content == newContent()) << where;
            EXPECT_EQ(names(folder), expectedNames()) << where;
            EXPECT_TRUE(folder.noJournalKept()) << where;
            // The next write goes through and finds what the last one left.
            EXPECT_TRUE(write(folder, {}, time)) << where;
            EXPECT_EQ(*folder.entries.at("Daten.ini"), newContent()) << where;
        }
    }
}

// A power cut at any point of a write, with and without the folder of journals made before: the
// next start finds the old or the new content byte for byte, and the new one once the write has
// said it is done.
TEST_P(RulesTest, APowerCutAtAnyPointLeavesTheOldOrTheNewContentAndKeepsADoneWrite) {
    std::size_t tried = 0;
    for (const bool journalFolderThere : {true, false}) {
        FakeFolder folder = startingFolder(route());
        folder.hasJournalFolder = journalFolderThere;
        const testing_support::PowerCut cut(folder);
        FakeTime time;
        ASSERT_TRUE(write(folder, {}, time));
        tried += cut.visitStates(folder, [&](testing_support::CutState& state) {
            const std::string where = "cut after event " + std::to_string(state.after) + " of " +
                                      std::to_string(folder.events) + ", keeping " + state.kept +
                                      (journalFolderThere ? "" : ", no folder of journals before");
            const std::optional<std::string> content = startAgain(state.folder);
            if (state.after == folder.events) {
                EXPECT_EQ(content, newContent()) << where << ": a done write lost";
            } else if (route() == Route::NewFile) {
                EXPECT_TRUE(!content || content == kNew || content->empty()) << where;
            } else {
                EXPECT_TRUE(content == oldContent() || content == newContent()) << where;
            }
            EXPECT_TRUE(state.folder.noJournalKept()) << where;
        });
    }
    RecordProperty("cut_states", static_cast<int>(tried));
}

// Journals that a start finds, each of a change of kOld into kNew (or back): one whose change was
// cut halfway puts the file back; one whose change is done or not begun leaves it, and so does one
// cut short or damaged, and one whose file is not as the change left it (another writer's change,
// a hand edit, a file made anew). None of them is left.
TEST(StoredFileRules, AStartRollsBackOnlyAChangeCutHalfwayAndDropsEveryJournal) {
    struct JournalCase {
        const char* what;
        std::string file;      // what the file holds at the start
        std::string expected;  // and after it
        std::function<void(std::string& journal)> spoil = nullptr;
        bool shrinking = false;  // the journal is of a change of kNew into kOld
    };
    const std::string otherWriter =
        "[Section]\r\nSchl\xFC"
        "ssel1=1\r\nSchl\xFC"
        "ssel9=9\r\n" +
        kForeign;
    const std::string madeAnew = "[Anders]\r\n" + std::string(2000, 'a');
    const JournalCase cases[] = {
        {"cut halfway", tornAt(1024), kOld},
        {"cut halfway, after its first sector", tornAt(512), kOld},
        {"shrinking, the file not yet cut to its length", kOld + kNew.substr(kOld.size()), kNew, {}, true},
        {"done", kNew, kNew},
        {"done, shrinking", kOld, kOld, {}, true},
        {"not begun", kOld, kOld},
        {"cut short", tornAt(1024), tornAt(1024), [](std::string& j) { j.resize(j.size() - 5); }},
        {"one byte damaged", tornAt(1024), tornAt(1024), [](std::string& j) { j[j.size() / 2] ^= 1; }},
        {"empty", kOld, kOld, [](std::string& j) { j.clear(); }},
        {"another writer's change since", otherWriter, otherWriter},
        {"a line added by hand to the new content", kNew + "[Notiz]\r\n", kNew + "[Notiz]\r\n"},
        {"a line added by hand to a file cut halfway", tornAt(1024) + "x\r\n", tornAt(1024) + "x\r\n"},
        {"of a file made anew", madeAnew, madeAnew},
    };
    for (const JournalCase& c : cases) {
        FakeFolder folder;
        folder.entries["Daten.ini"] = std::make_shared<std::string>(c.file);
        std::string& journal =
            c.shrinking ? journalOfTheChange(folder, kNew, kOld) : journalOfTheChange(folder);
        if (c.spoil) c.spoil(journal);
        FakeTime time;
        FakeFileOperations read(folder);
        EXPECT_EQ(stored_file::read(read, time.wait), c.expected) << c.what << ": read before the start";
        EXPECT_EQ(startAgain(folder), c.expected) << c.what;
        EXPECT_EQ(*folder.entries.at("Daten.ini"), c.expected) << c.what;
        EXPECT_TRUE(folder.noJournalKept()) << c.what;
    }
}

// A folder of journals that cannot be made or is not the user's alone: no change in place goes
// ahead without its journal, and the file still reads as it is.
TEST(StoredFileRules, WithoutATrustedFolderForJournalsAChangeInPlaceIsRefused) {
    for (const Route route : {Route::HardLink, Route::FolderTakesNone}) {
        FakeFolder folder = startingFolder(route);
        folder.journalFolderRefused = true;
        FakeTime time;
        EXPECT_FALSE(write(folder, {}, time, nullptr, route));
        EXPECT_EQ(*folder.entries.at("Daten.ini"), kOld);
        EXPECT_EQ(startAgain(folder), kOld);
    }
}

// A full copy-on-write disk refuses the rollback too: until it can be written, every start reads
// the old content that the journal keeps, and a later start puts it back.
TEST(StoredFileRules, ATornFileThatCannotBeRolledBackYetReadsAsItsOldContent) {
    // As a kill halfway through the change leaves the folder: new bytes over the old, a whole journal.
    const auto tornWithJournal = [](FakeFolder& folder) {
        folder.entries["Daten.ini"] = std::make_shared<std::string>(tornAt(512));
        journalOfTheChange(folder);
    };
    FakeFolder probe;
    tornWithJournal(probe);
    FakeFileOperations tidy(probe);
    stored_file::tidy(tidy);
    const auto restore = std::find(tidy.calls.begin(), tidy.calls.end(), "writeAt");
    ASSERT_NE(restore, tidy.calls.end()) << "no rollback tried";

    FakeFolder folder;
    tornWithJournal(folder);
    FakeFileOperations failingTidy(folder, {Kind::Fails, static_cast<int>(restore - tidy.calls.begin()) + 1});
    stored_file::tidy(failingTidy);
    EXPECT_FALSE(folder.noJournalKept()) << "the journal went with the file still torn";
    FakeTime time;
    FakeFileOperations read(folder);
    EXPECT_EQ(stored_file::read(read, time.wait), kOld);
    EXPECT_EQ(startAgain(folder), kOld);
    EXPECT_EQ(*folder.entries.at("Daten.ini"), kOld);
    EXPECT_TRUE(folder.noJournalKept());
}

// Where the user has no home or state folder at all the change in place still goes through.
TEST(StoredFileRules, WithoutAFolderForJournalsAChangeInPlaceGoesAheadUnjournaled) {
    FakeFolder folder = startingFolder(Route::HardLink);
    folder.hasStateFolder = false;
    FakeTime time;
    EXPECT_TRUE(write(folder, {}, time, nullptr, Route::HardLink));
    EXPECT_EQ(*folder.entries.at("Daten.ini"), kNew);
}

// The 1-based number of the last call to operation among calls.
int lastCallIn(const std::vector<std::string>& calls, const std::string& operation) {
    const auto found = std::find(calls.rbegin(), calls.rend(), operation);
    EXPECT_NE(found, calls.rend()) << operation;
    return static_cast<int>(calls.rend() - found);
}

// The number of the call to operation that a clean write of the route makes, the last one where
// there are several (for a change in place: the file's own flush, after the journal's).
int lastCall(Route route, const std::string& operation, bool stateFolder = true) {
    FakeFolder folder = startingFolder(route);
    folder.hasStateFolder = stateFolder;
    FakeTime time;
    std::vector<std::string> calls;
    EXPECT_TRUE(write(folder, {}, time, &calls, route));
    return lastCallIn(calls, operation);
}

// A change in place whose flush fails is put back at once, with or without a journal, before any
// start; a reserve that fails (a full disk) refuses it before a byte moves.
TEST(StoredFileRules, AChangeInPlaceThatCannotBeMadeDurableLeavesTheOldContentAtOnce) {
    for (const bool stateFolder : {true, false}) {
        FakeFolder folder = startingFolder(Route::HardLink);
        folder.hasStateFolder = stateFolder;
        FakeTime time;
        EXPECT_FALSE(write(folder, {Kind::Fails, lastCall(Route::HardLink, "flush", stateFolder)}, time,
                           nullptr, Route::HardLink));
        EXPECT_EQ(*folder.entries.at("Daten.ini"), kOld) << (stateFolder ? "journaled" : "unjournaled");
        EXPECT_TRUE(folder.noJournalKept());
    }
    FakeFolder folder = startingFolder(Route::HardLink);
    FakeTime time;
    std::vector<std::string> calls;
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
        EXPECT_NE(std::find(calls.begin(), calls.end(), "createJournal"), calls.end())
            << operation << ": not in place";
        EXPECT_EQ(names(folder), std::set<std::string>{"Daten.ini"}) << operation;
    }
}

// A file of 4 MiB changed from its first byte, the program killed halfway through the write in
// place: the next start finds the old content.
TEST(StoredFileRules, AFourMebibyteFileCutHalfwayFromItsFirstByteReadsAsOld) {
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
    const int fileWrite = lastCallIn(cleanWrite.calls, "writeAt");  // the file's, after the journal's
    FakeFolder folder = linkedFile();
    FakeFileOperations killed(folder, {Kind::CrashHalfway, fileWrite});
    EXPECT_THROW(stored_file::update(killed, change, time.wait), Crash);
    EXPECT_NE(*folder.entries.at("Daten.ini"), old) << "the kill came before any byte moved";
    EXPECT_EQ(startAgain(folder), old);
    EXPECT_EQ(*folder.entries.at("zweiter-name.ini"), old);
}

// A file that another program keeps busy: a read gives up within the bound, and waits no longer.
TEST(StoredFileRules, AReadOfAFileThatStaysBusyGivesUpAtTheBound) {
    for (const char* operation : {"open", "read", "readJournal"}) {
        FakeFolder folder = startingFolder(Route::Replace);
        FakeTime time;
        folder.clock = &time.now;
        folder.busyUntil[operation] = time.now + 1h;
        FakeFileOperations ops(folder);
        EXPECT_EQ(stored_file::read(ops, time.wait), std::nullopt) << operation;
        EXPECT_GE(time.now.time_since_epoch(), stored_file::kLockBound) << operation;
        EXPECT_LE(time.now.time_since_epoch(), stored_file::kLockBound + 10ms) << operation;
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
// change, and the journal): waited out within the bound, not longer.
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
                                HolderCase{"createJournal", 150ms, true, Route::HardLink},
                                HolderCase{"readJournal", 150ms, true, Route::HardLink},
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
                  std::min<std::chrono::nanoseconds>(c.heldFor, stored_file::kLockBound))
            << what;
        EXPECT_LE(time.now.time_since_epoch(),
                  std::min<std::chrono::nanoseconds>(c.heldFor, stored_file::kLockBound) + 10ms)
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

// Access denied, as Windows answers for a file that another program is deleting or replacing: at
// the file's name (opened, replaced, its journal made) waited out within the bound; for a new
// temporary it means a folder that takes none, and the change goes in place at once; for the
// open file itself it is a refusal at once.
TEST(StoredFileRules, ADeniedNameIsWaitedOutADeniedFolderGoesInPlaceADeniedFileIsRefused) {
    struct DeniedCase {
        const char* operation;
        std::chrono::milliseconds deniedFor;
        bool written;
        std::chrono::milliseconds waited;
        Route route = Route::Replace;
    };
    for (const DeniedCase& c : {DeniedCase{"open", 150ms, true, 150ms}, DeniedCase{"open", 5s, false, 2000ms},
                                DeniedCase{"replaceWith", 150ms, true, 150ms},
                                DeniedCase{"createJournal", 150ms, true, 150ms, Route::HardLink},
                                DeniedCase{"createTemporary", 5s, true, 0ms},
                                DeniedCase{"openForChange", 5s, false, 0ms, Route::HardLink}}) {
        FakeFolder folder = startingFolder(c.route);
        FakeTime time;
        folder.clock = &time.now;
        folder.deniedUntil[c.operation] = time.now + c.deniedFor;
        const std::string what =
            std::string(c.operation) + " denied for " + std::to_string(c.deniedFor.count()) + " ms";
        EXPECT_EQ(write(folder, {}, time, nullptr, c.route), c.written) << what;
        EXPECT_EQ(*folder.entries.at("Daten.ini"), c.written ? kNew : kOld) << what;
        EXPECT_GE(time.now.time_since_epoch(), c.waited) << what;
        EXPECT_LE(time.now.time_since_epoch(), c.waited + 10ms) << what;
    }
}

}  // namespace
}  // namespace advent
