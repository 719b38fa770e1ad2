#pragma once
// The start-up sequence of a run: command line, settings file, derived names, random seed,
// message file, palette, screen metrics, character set, the start form's controls, task file,
// constant result fields, colour table and the sample offer, in that order. A fault in any step
// ends the run at once with an error-log line, a message box and the cancel record.

#include <string_view>

#include "run/program.h"

namespace peilrad {

// What the sequence asks of the display and does to the start form, in the order of its steps.
class StartScreen {
public:
    virtual ~StartScreen() = default;
    virtual bool paletteDevice() = 0;
    virtual bool ntPlatform() = 0;
    virtual int screenWidth() = 0;
    virtual int screenHeight() = 0;
    virtual int dpiX() = 0;
    virtual int dpiY() = 0;
    virtual void showCancelMark() = 0;
    // Scales the start form's labels and gives them charsetNo.
    virtual void setupControls() = 0;
    // The form's font size through the font-size rule, its character set and its text colour.
    virtual void setupFormFont() = 0;
    // The sample offer or the continue button, as samplePhase says.
    virtual void prepareStartScreen() = 0;
};

// Exit status of a run that a fault ended (after its cancel record).
inline constexpr int faultExitStatus = 3;

struct StartupResult {
    bool started = false;  // false: the run is over, its cancel record written (if it could be)
    int exitStatus = 0;
};

StartupResult runStartup(Program& program, StartScreen& screen, std::string_view commandLine);

// Writes the cancel record after a fault; a record that cannot be written is reported on
// standard error and in the error log (run/run_end.h). Returns the fault's exit status.
int cancelAfterFault(Program& program);

}  // namespace peilrad
