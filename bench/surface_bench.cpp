// The drawing surface at the size of a 3840x2160 screen: clear against a plain memset of the
// same buffer, lines, a flood fill of a closed 1000x1000 region, and text.

#include <cmath>
#include <cstring>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/sdl/ttf_font_engine.h"
#include "platform/surface.h"

using namespace peilrad;

namespace {

constexpr int screenW = 3840, screenH = 2160;

void BM_Memset(benchmark::State& state) {
    Surface s(screenW, screenH);
    // The same bytes the clear writes; the cast is only for the benchmark's baseline.
    auto* data = const_cast<std::uint32_t*>(s.pixels().data());
    int value = 0;
    for (auto _ : state) {
        std::memset(data, value++ & 0xFF, s.pixels().size() * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(data);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(s.pixels().size() * 4));
}
BENCHMARK(BM_Memset)->Unit(benchmark::kMicrosecond);

void BM_Clear(benchmark::State& state) {
    Surface s(screenW, screenH);
    std::uint8_t v = 0;
    for (auto _ : state) {
        s.clear({v, v, v});
        ++v;
        benchmark::DoNotOptimize(s.pixels().data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(s.pixels().size() * 4));
}
BENCHMARK(BM_Clear)->Unit(benchmark::kMicrosecond);

void BM_Lines1000(benchmark::State& state) {
    Surface s(screenW, screenH);
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            double a = i * 0.00628318;
            s.line(1920, 1080, 1920 + 1000 * std::cos(a), 1080 + 1000 * std::sin(a), {255, 0, 0});
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Lines1000)->Unit(benchmark::kMicrosecond);

void BM_FloodFill1000x1000(benchmark::State& state) {
    Surface s(screenW, screenH);
    s.clear({255, 255, 255});
    s.box(1000, 500, 2001, 1501, {0, 0, 0});  // interior 1000 x 1000
    std::uint8_t v = 0;
    for (auto _ : state) {
        s.setFillColour({v, 128, 128});
        ++v;
        s.floodFill(1500, 1000, {0, 0, 0});
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 1000 * 1000);  // pixels filled
}
BENCHMARK(BM_FloodFill1000x1000)->Unit(benchmark::kMicrosecond);

void BM_Text100Lines(benchmark::State& state) {
    auto fonts = makeTtfFontEngine();
    Surface s(screenW, screenH, fonts.get(), 96);
    s.setFont({"Arial", 12.0 * 2160 / 480, false, 0});  // the form font on a 2160-pixel-high area
    s.setForeColour({0, 0, 0});
    const std::string line = "Drehen Sie das Gehäuse, bis der Pfeil nach Südwest zeigt.";
    for (auto _ : state) {
        s.moveTo(0, 0);
        for (int i = 0; i < 100; ++i) {
            s.moveTo(0, (i % 40) * 50);
            s.print(std::to_string(i) + ". " + line);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Text100Lines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
