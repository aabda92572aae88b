// The clock tick's text work: two clock readings, two formatting runs, two comparisons.
// Prints nanoseconds per tick for a tick whose texts are unchanged, one in which the second
// changes, and one reading the real system clock; then what start-up leaves to after the first
// frame: a new window's first tick (which fits the clock's font) and a door's opening (a click,
// the door's picture decoded, the repaint, the door recorded).
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include "adventskalender.h"
#include "application.h"
#include "fixed_sources.h"
#include "picture_control.h"
#include "status_bar.h"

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

// A new calendar window for each round, made while the clock is stopped.
template <typename Measured>
void withNewWindows(benchmark::State& state, const advent::Clock& clock, const Measured& measured) {
    testing_support::RecordingOpener opener;
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/adventskalender";
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(folder.filePath(QStringLiteral("Daten.ini")));  // every door closed again
        auto window = std::make_unique<TTannhelmAdventskalender>(
            CalendarServices{clock, *application(), opener, [&] { return path; }});
        window->Timer1->stop();
        window->show();
        window->client()->grab();  // the first frame
        state.ResumeTiming();
        measured(*window);
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

void BM_FirstTick(benchmark::State& state) {
    const testing_support::FixedClock clock({2005, 12, 2}, {18, 4, 9, 0});
    withNewWindows(state, clock, [](TTannhelmAdventskalender& window) {
        window.Timer1Timer();
        window.StatusBar1->grab();
    });
}
BENCHMARK(BM_FirstTick)->Unit(benchmark::kMicrosecond);

void BM_DoorOpening(benchmark::State& state) {
    const testing_support::FixedClock clock({2005, 12, 24}, {18, 4, 9, 0});
    withNewWindows(state, clock, [](TTannhelmAdventskalender& window) {
        const QPoint centre = window.image(5)->geometry().center();
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, window.client()->mapTo(&window, centre));
        window.client()->grab();
    });
}
BENCHMARK(BM_DoorOpening)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
