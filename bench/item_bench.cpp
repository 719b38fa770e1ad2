// One item of each exercise built on a headless screen of 1920x1080 and 3840x2160, against a
// plain clear of a surface of the same size. The program runs its real start-up on the suite
// that bench/run prepares (the command-line texts come in PEILRAD_BENCH_READ and
// PEILRAD_BENCH_SET: a read task without swing and a set task without swing), the start screen is
// left with Enter, and each iteration is one call of LesabNextPeilrad or StellNextPeilrad. The
// screen is composed as for the window but not handed on: presenting is measured in the window.

#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "instructions/sample_form.h"
#include "platform/codepage.h"
#include "platform/event_loop.h"
#include "platform/headless/headless_backend.h"
#include "platform/sdl/ttf_font_engine.h"
#include "read_exercise/form_lese_peilrad.h"
#include "run/form1.h"
#include "run/program.h"
#include "run/sample_form_context.h"
#include "set_exercise/form_stell_peilrad.h"

namespace peilrad {
namespace {

// The headless screen, with presenting reduced to nothing.
class UnshownBackend final : public Backend {
public:
    UnshownBackend(int w, int h) : inner(w, h, 96, makeTtfFontEngine(), {}) {}
    int screenWidth() const override { return inner.screenWidth(); }
    int screenHeight() const override { return inner.screenHeight(); }
    int dpi() const override { return inner.dpi(); }
    FontEngine* fonts() override { return inner.fonts(); }
    const Clock& clock() const override { return inner.clock(); }
    Sound& sound() override { return inner.sound(); }
    void pollInput(std::vector<InputEvent>& out) override { inner.pollInput(out); }
    void waitForInput(std::optional<std::int64_t> deadlineNs, std::vector<InputEvent>& out) override {
        inner.waitForInput(deadlineNs, out);
    }
    void busyWait(std::int64_t ns) override { inner.busyWait(ns); }
    void present(const Surface&) override {}
    void setControlFinder(ControlFinder finder) override { inner.setControlFinder(std::move(finder)); }

    HeadlessBackend inner;
};

struct Run {
    Run(int w, int h, const std::string& commandLine)
        : backend(w, h),
          loop(backend),
          form1(loop, program, commandLine),
          eprobe(loop, sampleFormContext(program, loop)),
          lese(loop, program, [this] { eprobe.showModal(); }),
          stell(loop, program, [this] { eprobe.showModal(); }) {
        program.services.oemToDisplay = [](std::string_view t) { return oemToUtf8(t, "850"); };
        form1.exerciseForm = [this](bool read) -> Form& {
            if (read) return lese;
            return stell;
        };
        form1.show();
        loop.doEvents();
        InputEvent enter;
        enter.code = 13;
        backend.inner.queueInput(enter);
        enter.kind = InputEvent::Kind::KeyUp;
        backend.inner.queueInput(enter);
        loop.doEvents();
    }
    Program program;
    UnshownBackend backend;
    EventLoop loop;
    Form1 form1;
    EProbe eprobe;
    FormLesePeilrad lese;
    FormStellPeilrad stell;
};

std::string commandLineFrom(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

void buildItems(benchmark::State& state, const char* commandVar, bool read) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const std::string commandLine = commandLineFrom(commandVar);
    if (commandLine.empty()) {
        state.SkipWithError("no command line: run it from bench/run");
        return;
    }
    Run run(w, h, commandLine);
    Form& form = read ? static_cast<Form&>(run.lese) : static_cast<Form&>(run.stell);
    if (!form.visible()) {
        state.SkipWithError("the exercise did not start");
        return;
    }
    try {
        for (auto _ : state) {
            if (read)
                run.lese.LesabNextPeilrad();
            else
                run.stell.StellNextPeilrad();
        }
    } catch (const ProgramEnded&) {
        state.SkipWithError("the block ended: give it more items");
    }
}

void BM_ReadItem(benchmark::State& state) {
    buildItems(state, "PEILRAD_BENCH_READ", true);
}
void BM_SetItem(benchmark::State& state) {
    buildItems(state, "PEILRAD_BENCH_SET", false);
}
void BM_Clear(benchmark::State& state) {
    Surface surface(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::uint8_t shade = 0;
    for (auto _ : state) {
        surface.clear(Rgb{shade, shade, shade});
        ++shade;
        benchmark::DoNotOptimize(surface.pixels().data());
    }
}

// The block has 999 items; 400 builds stay inside it.
BENCHMARK(BM_ReadItem)
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Iterations(400)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetItem)->Args({1920, 1080})->Args({3840, 2160})->Iterations(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Clear)->Args({1920, 1080})->Args({3840, 2160})->Iterations(400)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace peilrad

BENCHMARK_MAIN();
