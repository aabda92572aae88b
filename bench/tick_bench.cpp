// The clock tick's text work: two clock readings, two formatting runs, two comparisons.
// Prints nanoseconds per tick for a tick whose texts are unchanged, one in which the second
// changes, and one reading the real system clock.
#include <benchmark/benchmark.h>

#include <QTimer>

#include "adventskalender.h"
#include "application.h"
#include "fixed_sources.h"

namespace {

forms::Application* application() {
    static int argc = 1;
    static char name[] = "tick_bench";
    static char* argv[] = {name, nullptr};
    static forms::Application* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return new forms::Application(argc, argv);
    }();
    return app;
}

void tickWith(benchmark::State& state, const advent::Clock& clock,
              const std::function<void()>& betweenTicks) {
    testing_support::RecordingOpener opener;
    TTannhelmAdventskalender window(
        {clock, *application(), opener, [] { return std::string("/tmp/adventskalender"); }});
    window.Timer1->stop();
    window.Timer1Timer();
    for (auto _ : state) {
        betweenTicks();
        window.Timer1Timer();
    }
}

void BM_TickUnchanged(benchmark::State& state) {
    const testing_support::FixedClock clock({2005, 12, 2}, {18, 4, 9, 0});
    tickWith(state, clock, [] {});
}
BENCHMARK(BM_TickUnchanged);

void BM_TickNewSecond(benchmark::State& state) {
    testing_support::FixedClock clock({2005, 12, 2}, {18, 4, 9, 0});
    std::uint16_t second = 0;
    tickWith(state, clock, [&] {
        second = static_cast<std::uint16_t>((second + 1) % 60);
        clock.set({2005, 12, 2}, {18, 4, second, 0});
    });
}
BENCHMARK(BM_TickNewSecond);

void BM_TickSystemClock(benchmark::State& state) {
    const advent::SystemClock clock;
    tickWith(state, clock, [] {});
}
BENCHMARK(BM_TickSystemClock);

}  // namespace

BENCHMARK_MAIN();
