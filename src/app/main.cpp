// peilrad: the compass exercise module of the training suite. The suite's menu program starts it
// with one fixed-layout argument; everything else comes from PEILRAD_* variables.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/event_loop.h"
#include "platform/headless/backend_factory.h"
#include "run/error_log.h"
#include "run/form1.h"
#include "run/program.h"
#include "run/results_file.h"
#include "run/run_end.h"
#include "run/startup.h"

namespace {

using namespace peilrad;

// A fault outside the readers' own handlers: log line, box, cancel record, fault status.
int endAfterFault(Program& program, std::string_view location) {
    logCurrentError(program, location);
    return cancelAfterFault(program);
}

}  // namespace

int main(int argc, char** argv) {
    Program program;
    program.services.programName = std::filesystem::path(argc > 0 ? argv[0] : "peilrad").stem().string();
    // A missing argument is the shortest command line there is: the settings are looked for in
    // the working folder.
    const std::string commandLine = argc >= 2 ? argv[1] : "";

    Environment env = Environment::fromProcess();
    if (auto trials = env.get("PEILRAD_TRIALS")) program.services.trialLog = *trials;
    const std::string codePage = oemCodePage(env);
    program.services.oemToDisplay = [codePage](std::string_view t) { return oemToUtf8(t, codePage); };

    std::unique_ptr<Backend> backend;
    try {
        backend = makeBackend(env);
    } catch (...) {
        // No screen, no start form: the fault is reported like a start-up fault, in the working
        // folder, since the settings are not read yet.
        std::fprintf(stderr, "%s: kein Bildschirm\n", program.services.programName.c_str());
        return endAfterFault(program, "form1:load");
    }

    EventLoop loop(*backend);
    program.services.messageBox = [&loop](std::string_view text, std::string_view title) {
        loop.messageBox(text, title);
    };
    program.services.playSound = [&loop](const std::filesystem::path& wav) { loop.playSound(wav); };
    loop.onCloseRequest = [&loop, &program] { cancelAndEnd(program, loop); };

    Form1 form1(loop, program, commandLine);
    form1.exerciseForm = [&loop, &program](bool readExercise) -> Form& {
        // The exercise forms are not part of the program yet: the run ends here, with a cancel
        // record so that the menu program is told.
        std::fprintf(
            stderr,
            "%s: Übergabe an die Übung (%s) - die Übungsformulare fehlen noch; Abbruchsatz geschrieben\n",
            program.services.programName.c_str(), readExercise ? "FormLesePeilrad" : "FormStellPeilrad");
        cancelAndEnd(program, loop);
    };

    try {
        return loop.run(form1);
    } catch (const std::exception&) {
        return endAfterFault(program, "main");
    }
}
