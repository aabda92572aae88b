#pragma once
// What a power cut may leave of the changes that the fake system recorded, as SQLite's crash test
// makes it: everything flushed before the cut, and of what was not, any prefix in order (a write
// split into the sectors a disk writes whole, at multiples of 512 from the file's start), that
// prefix with the sector of the next write left as garbage (random bytes, or zeros), all but any
// one (the disk wrote them in another order), or all of one file's or one folder's changes and
// none of the others', or all but those.
#include <cstddef>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "fake_file_operations.h"
#include "stored_file_record.h"

namespace advent::testing_support {

// One folder as a power cut may leave it: after how many events it came, and which of the changes
// not yet durable it kept. Its files are its own.
struct CutState {
    int after = 0;
    std::string kept;  // the pending changes kept, for messages
    FakeFolder folder;
};

class PowerCut {
  public:
    // The folder as it stands, all of it durable.
    explicit PowerCut(const FakeFolder& folder) : m_start(folder) {
        for (const auto& [name, bytes] : folder.entries) m_bytes[bytes] = *bytes;
        m_start.changes.clear();
    }

    // Visits every state a cut after each event of the folder's changes since may leave, one at a
    // time. The number of states.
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
            const auto add = [&](const std::string& what, const auto& keeps, Garbage garbage = {}) {
                std::vector<bool> chosen = kept;
                for (std::size_t n = 0; n < pending.size(); ++n) chosen[pending[n]] = keeps(n, pending[n]);
                CutState state{after, what, replay(pieces, chosen, garbage)};
                visit(state);
                ++visited;
            };
            for (std::size_t prefix = 0; prefix <= pending.size(); ++prefix) {
                const auto inPrefix = [&](std::size_t n, std::size_t) { return n < prefix; };
                const std::string what =
                    "the first " + std::to_string(prefix) + " of " + std::to_string(pending.size());
                add(what, inPrefix);
                if (prefix == pending.size() || pieces[pending[prefix]].kind != Change::Kind::Write) continue;
                for (const bool zeros : {false, true})
                    add(
                        what + ", the next one's sector " + (zeros ? "zeros" : "garbage"),
                        [&](std::size_t n, std::size_t i) { return inPrefix(n, i) || n == prefix; },
                        Garbage{pending[prefix], zeros});
            }
            for (std::size_t lost = 0; lost < pending.size(); ++lost)
                add("all pending but the " + std::to_string(lost + 1) + "th",
                    [&](std::size_t n, std::size_t) { return n != lost; });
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
    // The piece whose whole sector a cut leaves garbled: random bytes, or zeros.
    struct Garbage {
        std::size_t piece = static_cast<std::size_t>(-1);
        bool zeros = false;
    };

    // The changes, a write split into one change for each sector it writes.
    static std::vector<Change> piecesOf(const std::vector<Change>& changes) {
        std::vector<Change> pieces;
        for (const Change& change : changes) {
            if (change.kind != Change::Kind::Write) {
                pieces.push_back(change);
                continue;
            }
            for (std::uint64_t at = change.offset; at < change.offset + change.bytes.size();) {
                const std::uint64_t end = std::min<std::uint64_t>(sectorStart(at) + stored_file::kSectorBytes,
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

    static std::uint64_t sectorStart(std::uint64_t offset) {
        return offset / stored_file::kSectorBytes * stored_file::kSectorBytes;
    }

    // Which file or folder a change is made to.
    std::string objectOf(const Change& change) const {
        if (change.kind == Change::Kind::Write || change.kind == Change::Kind::Length)
            return "file " + std::to_string(fileNumber(change.file));
        return "the folder";
    }
    std::size_t fileNumber(const Bytes& file) const {
        if (std::find(m_files.begin(), m_files.end(), file) == m_files.end()) m_files.push_back(file);
        return static_cast<std::size_t>(std::find(m_files.begin(), m_files.end(), file) - m_files.begin());
    }

    // The folder at the start with the chosen pieces made again, each on a file of its own: a copy
    // of the file there at the start, or one that begins empty.
    FakeFolder replay(const std::vector<Change>& pieces, const std::vector<bool>& chosen,
                      Garbage garbage) const {
        FakeFolder folder = m_start;
        std::map<Bytes, Bytes> copies;
        const auto own = [&](const Bytes& file) {
            if (!file) return file;
            Bytes& copy = copies[file];
            if (!copy) {
                const auto start = m_bytes.find(file);
                copy = std::make_shared<std::string>(start == m_bytes.end() ? std::string() : start->second);
            }
            return copy;
        };
        for (auto& [name, bytes] : folder.entries) bytes = own(bytes);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (!chosen[i]) continue;
            Change piece = pieces[i];
            piece.file = own(piece.file);
            folder.apply(piece);
            if (i == garbage.piece) garble(*piece.file, sectorStart(piece.offset), garbage.zeros, i);
        }
        return folder;
    }

    static void garble(std::string& file, std::uint64_t sector, bool zeros, std::size_t seed) {
        std::mt19937 random(static_cast<unsigned>(seed));
        const std::size_t end = std::min<std::size_t>(file.size(), sector + stored_file::kSectorBytes);
        for (std::size_t at = sector; at < end; ++at)
            file[at] = zeros ? '\0' : static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
    }

    FakeFolder m_start;
    std::map<Bytes, std::string> m_bytes;  // the bytes of the files there at the start
    mutable std::vector<Bytes> m_files;    // numbered as first met, for messages
};

}  // namespace advent::testing_support
