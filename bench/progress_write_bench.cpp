// Time of one door entry written into Daten.ini, on both routes (replaced through a temporary
// file, or rewritten in place because a second hard link shares the file), for a 4 KiB file whose
// section comes last (as the program's own file grows) or first, and a 3.9 MiB file whose section
// comes first, so that everything after it moves. The reference is the
// floor of any durable write: the same bytes written to a new file and flushed. Prints each
// write's time and its ratio to that floor.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "file_bytes.h"
#include "ini_file.h"

namespace {

namespace fs = std::filesystem;

enum class Route { Replace, InPlace, Floor };

std::string fileOfSize(std::size_t bytes, bool sectionFirst) {
    const std::string section = "[Section]\r\nSchl\xFCssel1=1\r\n";
    std::string content = "[Fremd]\r\n";
    for (int line = 0; content.size() + section.size() < bytes; ++line)
        content += "Zeile" + std::to_string(line) + "=" + std::string(60, 'z') + "\r\n";
    return sectionFirst ? section + content : content + section;
}

void writeDoor(benchmark::State& state, Route route) {
    const std::string content = fileOfSize(static_cast<std::size_t>(state.range(0)), state.range(1) == 1);
    std::string pattern = (fs::temp_directory_path() / "write-bench-XXXXXX").string();
    const fs::path folder = ::mkdtemp(pattern.data());
    const std::string path = (folder / "Daten.ini").string();
    testing_support::writeBytes(path, content);
    if (route == Route::InPlace) fs::create_hard_link(path, folder / "zweiter-name.ini");
    const std::string updated = content + "Schl\xFCssel5=5\r\n";  // of the same size
    for (auto _ : state) {
        state.PauseTiming();
        testing_support::writeBytes(path, content);  // into the same file, so a link stays
        state.ResumeTiming();
        if (route == Route::Floor) {
            const int fd = ::open((folder / "copy.ini").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (::write(fd, updated.data(), updated.size()) != static_cast<ssize_t>(updated.size()) ||
                ::fsync(fd) != 0)
                state.SkipWithError("the reference write failed");
            ::close(fd);
        } else {
            advent::TIniFile(path).WriteString("Section", "Schl\xFCssel5", "5");
        }
    }
    fs::remove_all(folder);
}

void BM_Floor(benchmark::State& state) { writeDoor(state, Route::Floor); }
void BM_Replace(benchmark::State& state) { writeDoor(state, Route::Replace); }
void BM_InPlace(benchmark::State& state) { writeDoor(state, Route::InPlace); }

constexpr int kSmall = 4 * 1024;
constexpr int kLarge = 39 * 1024 * 1024 / 10;
// Arguments: the file's size, and 1 when its section comes first.
void cases(benchmark::internal::Benchmark* b) {
    b->Args({kSmall, 0})->Args({kSmall, 1})->Args({kLarge, 1})->Unit(benchmark::kMicrosecond)->UseRealTime();
}
BENCHMARK(BM_Floor)->Apply(cases);
BENCHMARK(BM_Replace)->Apply(cases);
BENCHMARK(BM_InPlace)->Apply(cases);

// Prints each route's median next to the floor's for the same size, as a ratio.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            const double time = run.GetAdjustedRealTime();
            const std::string size = name.substr(name.find('/'));  // the arguments and aggregate
            if (name.starts_with("BM_Floor")) {
                m_floor[size] = time;
            } else if (m_floor.contains(size)) {
                std::printf("  %s: %.2f x the floor\n", name.c_str(), time / m_floor[size]);
            }
        }
    }

  private:
    std::map<std::string, double> m_floor;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
