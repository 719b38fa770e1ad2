#pragma once
// The set exercise's form on a backend of the test's choosing, with the records that the
// start-up would have filled, without any suite files. The exchange folder is a fresh temporary
// folder, so a completed block leaves its R.DAT there.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "compass/housing.h"
#include "display/metrics.h"
#include "platform/backend.h"
#include "platform/event_loop.h"
#include "platform/form.h"
#include "run/program.h"
#include "run/suite_fixture.h"
#include "set_exercise/form_stell_peilrad.h"
#include "support/colour_tables.h"

namespace peilrad::testing {

// Passes everything to another backend and reports each presented screen first.
class WatchedBackend final : public Backend {
public:
    explicit WatchedBackend(Backend& inner) : inner_(inner) {}

    // Called after the inner backend has presented the screen.
    std::function<void(const Surface&)> onPresent;

    int screenWidth() const override { return inner_.screenWidth(); }
    int screenHeight() const override { return inner_.screenHeight(); }
    int dpi() const override { return inner_.dpi(); }
    FontEngine* fonts() override { return inner_.fonts(); }
    const Clock& clock() const override { return inner_.clock(); }
    Sound& sound() override { return inner_.sound(); }
    void pollInput(std::vector<InputEvent>& out) override { inner_.pollInput(out); }
    void waitForInput(std::optional<std::int64_t> deadlineNs, std::vector<InputEvent>& out) override {
        inner_.waitForInput(deadlineNs, out);
    }
    void busyWait(std::int64_t ns) override { inner_.busyWait(ns); }
    void present(const Surface& screen) override {
        inner_.present(screen);
        if (onPresent) onPresent(screen);
    }
    void messageBoxShown(std::string_view title, std::string_view text) override {
        inner_.messageBoxShown(title, text);
    }
    void setTitle(std::string_view title) override { inner_.setTitle(title); }
    void setControlFinder(ControlFinder finder) override { inner_.setControlFinder(std::move(finder)); }

private:
    Backend& inner_;
};

// The records of a set exercise of `items` items with the given step, no rotation, a random
// needle and no swing, on a screen of w x h pixels.
inline void prepareSetProgram(Program& p, int w, int h, const std::filesystem::path& exchange, int items,
                              std::int32_t step) {
    p.metrics = setupScreenMetrics(-1, -1, w, h, 96, 96);
    p.colours = distinctColours();
    const char* names[] = {"Norden", "Nordosten", "Osten",  "Südosten",
                           "Süden",  "Südwesten", "Westen", "Nordwesten"};
    for (int i = 0; i < 8; ++i)
        p.task.taskLines[static_cast<std::size_t>(i) + 1] = names[i];
    p.task.taskLines[10] = "Stelle die Richtung ein";
    p.task.taskLines[11] = "Falsch, um / Grad daneben";
    p.task.exerciseHeadline = p.task.taskLines[10];
    p.task.modeWord = 16;
    p.task.customStep = step != 45;
    p.task.needleStep = step;
    p.task.needleSetting = -1;
    p.task.dialCentreX = 349;
    p.task.dialCentreY = 310;
    p.task.housingCentreX = 129;
    p.task.housingCentreY = 230;
    p.texts.sampleTitle = "Probe";
    p.texts.rightText = "richtig";
    p.texts.weiterCaption = "weiter <+>";
    p.texts.continueKeyCodes = "13,107";
    p.settings.screenFlags = 2048;
    p.settings.exerciseFlags = 128;
    p.settings.cancelShiftCode = 8;
    p.settings.cancelScanCode = 45;
    p.settings.pathLines[9] = exchange.string() + "/";
    p.launch.itemCount = static_cast<std::int16_t>(items);
    p.compass.compassRotation = 0;
    p.random.reseed(5.0);
}

// The form on `backend`; sampleEnds counts the openings of the sample-phase screen.
struct SetFormRig {
    SetFormRig(Backend& backend, int items = 3, std::int32_t step = 45) : watched(backend), loop(watched) {
        prepareSetProgram(program, backend.screenWidth(), backend.screenHeight(), exchange.root(), items,
                          step);
        program.services.playSound = [this](const std::filesystem::path& wav) { loop.playSound(wav); };
        form = std::make_unique<FormStellPeilrad>(loop, program, [this] { ++sampleEnds; });
    }

    // The screen rectangle's centre of a visible control.
    std::pair<double, double> centreOf(const Label& l) const {
        return {l.left + l.width / 2, l.top + l.height / 2};
    }

    TempFolder exchange;
    Program program;
    WatchedBackend watched;
    EventLoop loop;
    std::unique_ptr<FormStellPeilrad> form;
    int sampleEnds = 0;
};

}  // namespace peilrad::testing
