#pragma once
// What a power cut may leave of the changes that the fake system recorded, as SQLite's crash test
// makes it: everything flushed before the cut, and of what was not, any prefix in order (a write
// split into the sectors a disk writes whole), or all of one file's or one folder's changes and none
// of the others', or all but those.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "fake_file_operations.h"
#include "stored_file_journal.h"

namespace advent::testing_support {

// One folder as a power cut may leave it: after how many events it came, and which of the changes
// not yet durable it kept. Its files are the folder's own, set to what the cut left of them, so
// that each keeps its identity.
struct CutState {
    int after = 0;
    std::string kept;  // the pending changes kept, for messages
    FakeFolder folder;
};

class PowerCut {
  public:
    // The folder as it stands, all of it durable.
    explicit PowerCut(const FakeFolder& folder) : m_start(folder) {
        for (const auto& entries : {&folder.entries, &folder.journals})
            for (const auto& [name, bytes] : *entries) m_bytes[bytes] = *bytes;
        m_start.changes.clear();
    }

    // Visits every state a cut after each event of the folder's changes since may leave, one at a
    // time; each visit leaves the folder's files as the cut left them. The number of states.
    template <typename Visit>
    std::size_t visitStates(const FakeFolder& folder, Visit visit) const {
        const std::vector<Change> pieces = piecesOf(folder.changes);
        std::size_t visited = 0;
        for (int after = 0; after <= folder.events; ++after) {
            std::vector<std::size_t> pending;
            std::vector<bool> kept(pieces.size(), false);
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                const Change& change = pieces[i];
                if (change.madeAt > after) continue;
                if (change.durableAt != 0 && change.durableAt <= after)
                    kept[i] = true;
                else
                    pending.push_back(i);
            }
            // keeps(n, i): whether the nth pending piece, pieces[i], is kept.
            const auto add = [&](const std::string& what, const auto& keeps) {
                std::vector<bool> chosen = kept;
                for (std::size_t n = 0; n < pending.size(); ++n) chosen[pending[n]] = keeps(n, pending[n]);
                CutState state{after, what, replay(pieces, chosen)};
                visit(state);
                ++visited;
            };
            for (std::size_t prefix = 0; prefix <= pending.size(); ++prefix)
                add("the first " + std::to_string(prefix) + " of " + std::to_string(pending.size()),
                    [&](std::size_t n, std::size_t) { return n < prefix; });
            std::vector<std::string> objects;
            for (const std::size_t i : pending)
                if (std::find(objects.begin(), objects.end(), objectOf(pieces[i])) == objects.end())
                    objects.push_back(objectOf(pieces[i]));
            for (const std::string& object : objects) {
                add("only " + object,
                    [&](std::size_t, std::size_t i) { return objectOf(pieces[i]) == object; });
                add("all but " + object,
                    [&](std::size_t, std::size_t i) { return objectOf(pieces[i]) != object; });
            }
        }
        return visited;
    }

  private:
    // The changes, a write split into one change for each sector it writes.
    static std::vector<Change> piecesOf(const std::vector<Change>& changes) {
        std::vector<Change> pieces;
        for (const Change& change : changes) {
            if (change.kind != Change::Kind::Write) {
                pieces.push_back(change);
                continue;
            }
            for (std::uint64_t at = change.offset; at < change.offset + change.bytes.size();) {
                const std::uint64_t end =
                    std::min<std::uint64_t>((at / stored_file::kSectorBytes + 1) * stored_file::kSectorBytes,
                                            change.offset + change.bytes.size());
                Change sector = change;
                sector.offset = at;
                sector.bytes = change.bytes.substr(at - change.offset, end - at);
                pieces.push_back(std::move(sector));
                at = end;
            }
        }
        return pieces;
    }

    // Which file or folder a change is made to.
    std::string objectOf(const Change& change) const {
        switch (change.kind) {
            case Change::Kind::Write:
            case Change::Kind::Length: return "file " + std::to_string(fileNumber(change.file));
            case Change::Kind::Name:
            case Change::Kind::Rename: return "the folder";
            default: return "the journals";
        }
    }
    std::size_t fileNumber(const Bytes& file) const {
        if (std::find(m_files.begin(), m_files.end(), file) == m_files.end()) m_files.push_back(file);
        return static_cast<std::size_t>(std::find(m_files.begin(), m_files.end(), file) - m_files.begin());
    }

    FakeFolder replay(const std::vector<Change>& pieces, const std::vector<bool>& chosen) const {
        FakeFolder folder = m_start;
        for (const auto& [file, bytes] : m_bytes) *file = bytes;
        for (const Change& piece : pieces)
            if (piece.file && m_bytes.count(piece.file) == 0) piece.file->clear();
        for (std::size_t i = 0; i < pieces.size(); ++i)
            if (chosen[i]) folder.apply(pieces[i]);
        return folder;
    }

    FakeFolder m_start;
    std::map<Bytes, std::string> m_bytes;  // the bytes of the files there at the start
    mutable std::vector<Bytes> m_files;    // numbered as first met, for messages
};

}  // namespace advent::testing_support
