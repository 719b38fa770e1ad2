// The floor that peilrad's start-up is compared with: the least a program of this kind does
// before its first frame. It finds Liberation Sans through fontconfig, opens the window the way
// peilrad does (the desktop's size, borderless, or PEILRAD_SCREEN), renders one line of text with
// SDL2_ttf, presents one frame and ends. With "headless" as its argument it renders the line into
// a surface in memory of the size in PEILRAD_SCREEN and opens no window. With PEILRAD_BENCH_LOG set it
// appends the line "present START END" (CLOCK_MONOTONIC nanoseconds) as peilrad's bench probe does.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <time.h>
#include <unistd.h>

namespace {

long long monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

std::string fontFile(const char* family) {
    std::string file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
            file = reinterpret_cast<char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

int fail(const char* what) {
    std::fprintf(stderr, "floor: %s: %s\n", what, SDL_GetError());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const bool headless = argc > 1 && std::strcmp(argv[1], "headless") == 0;
    const std::string font = fontFile("Liberation Sans");
    if (font.empty() || TTF_Init() != 0) return fail("no font");
    TTF_Font* ttf = TTF_OpenFont(font.c_str(), 24);
    if (!ttf) return fail("cannot open the font");
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* text = TTF_RenderUTF8_Blended(ttf, "weiter <+>", white);
    if (!text) return fail("cannot render");

    long long start = 0, end = 0;
    if (headless) {
        int w = 1024, h = 768;  // peilrad's headless screen, unless PEILRAD_SCREEN says otherwise
        if (const char* size = std::getenv("PEILRAD_SCREEN")) std::sscanf(size, "%dx%d", &w, &h);
        SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
        if (!screen) return fail("no surface");
        start = monotonicNs();
        SDL_BlitSurface(text, nullptr, screen, nullptr);
        end = monotonicNs();
        SDL_FreeSurface(screen);
    } else {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail("no video");
        int w = 0, h = 0;
        SDL_Window* window = nullptr;
        if (const char* size = std::getenv("PEILRAD_SCREEN");
            size && std::sscanf(size, "%dx%d", &w, &h) == 2) {
            window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                      SDL_WINDOW_SHOWN);
        } else {
            SDL_DisplayMode mode;
            if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return fail("no desktop");
            window =
                SDL_CreateWindow("floor", 0, 0, mode.w, mode.h,
                                 SDL_WINDOW_SHOWN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
        if (!window) return fail("no window");
        SDL_Surface* screen = SDL_GetWindowSurface(window);
        if (!screen) return fail("no window surface");
        SDL_BlitSurface(text, nullptr, screen, nullptr);
        start = monotonicNs();
        SDL_UpdateWindowSurface(window);
        end = monotonicNs();
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
    if (const char* log = std::getenv("PEILRAD_BENCH_LOG")) {
        const int fd = ::open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd >= 0) {
            const std::string line = "present " + std::to_string(start) + " " + std::to_string(end) + "\n";
            [[maybe_unused]] auto written = ::write(fd, line.data(), line.size());
            ::close(fd);
        }
    }
    SDL_FreeSurface(text);
    TTF_CloseFont(ttf);
    TTF_Quit();
    return 0;
}
