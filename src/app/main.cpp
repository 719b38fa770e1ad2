// peilrad: the compass exercise module of the training suite. The suite's menu program starts it
// with one fixed-layout argument; everything else comes from PEILRAD_* variables.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "instructions/sample_form.h"
#include "platform/backend.h"
#include "platform/codepage.h"
#include "platform/console.h"
#include "platform/environment.h"
#include "platform/event_loop.h"
#include "platform/headless/backend_factory.h"
#include "platform/run_error.h"
#include "platform/stop_signals.h"
#include "platform/text_file.h"
#include "read_exercise/form_lese_peilrad.h"
#include "run/command_line.h"
#include "run/error_log.h"
#include "run/form1.h"
#include "run/program.h"
#include "run/results_file.h"
#include "run/run_end.h"
#include "run/sample_form_context.h"
#include "run/settings_file.h"
#include "run/startup.h"
#include "run/terminate_record.h"
#include "set_exercise/form_stell_peilrad.h"

namespace {

using namespace peilrad;

// A command line that is not one to run, as command-line programs report it; no record is written.
constexpr int usageExitStatus = 2;

// The exchange folder named by the settings file of `commandLine`, for a run that ends before its
// start-up reads it: the record then goes where the menu program looks for it. Without a readable
// settings file the record goes to the working folder, as for a missing settings file.
void takeExchangeFolder(Program& program, std::string_view commandLine) {
    const std::string settingsFile = settingsFolderOf(commandLine) + "CVOR";
    try {
        TextFileReader file(program.services.pathOf(settingsFile).string());
        readSettingsFile(file, program.settings);
    } catch (...) {
        program.settings = LaunchSettings{};
    }
}

// A fault outside the readers' own handlers: log line, box, cancel record, fault status.
int endAfterFault(Program& program, std::string_view location) {
    try {
        logCurrentError(program, location);
    } catch (...) {
        // A second fault while the box is open (a timer of a form beneath it, say) must not cost
        // the menu program its record: the log line is written before the box opens.
    }
    return cancelAfterFault(program);
}

void printUsage(const std::string& name) {
    std::printf(
        "Usage: %s 'FIXED-LAYOUT TEXT'\n"
        "       %s --help | --version\n"
        "\n"
        "The compass exercise module of the training suite. The suite's menu program starts it\n"
        "with one argument of fixed layout (character positions, counted from 1):\n"
        "  1-5    task file name in the text folder (blanks after a shorter name are dropped)\n"
        "  6-7    ignored\n"
        "  8-9    level: the parameter section of the task file\n"
        "  10-11  ignored\n"
        "  12-14  number of items of the exercise block\n"
        "  15-16  number of sample items (0: no sample block is offered)\n"
        "  17-    folder of the settings file CVOR, with its trailing separator\n"
        "Example: %s 'lese100 100 10 2/srv/suite/cfg/'\n"
        "\n"
        "Environment:\n"
        "  PEILRAD_BACKEND       sdl (a real window, the default) or headless\n"
        "  PEILRAD_SCREEN        WxH: the headless screen (default 1024x768), or a window of\n"
        "                        that size instead of full screen\n"
        "  PEILRAD_DPI           logical dots per inch (default 96)\n"
        "  PEILRAD_OEM_CODEPAGE  code page of the suite's text files, for every language\n"
        "                        (default: chosen by the language's character set in the\n"
        "                        charset file: 852 Central European, 866 Cyrillic, 737 Greek,\n"
        "                        857 Turkish, 775 Baltic, 850 otherwise)\n"
        "  PEILRAD_SCRIPT        input script of the headless backend\n"
        "  PEILRAD_TRIALS        CSV file that gets one row per answered item\n"
        "\n"
        "Exit status: 0 when the trainee finished or cancelled or the window was closed,\n"
        "128+N when signal N (SIGTERM, SIGINT, SIGHUP, SIGQUIT) stopped the run, each after its\n"
        "record in R.DAT; %d when a fault ended the run or R.DAT could not be written; %d when\n"
        "the command line was not one to run (an unknown option): nothing is written then.\n",
        name.c_str(), name.c_str(), name.c_str(), faultExitStatus, usageExitStatus);
}

// The menu program's text starts with a task file name, never with "-": an argument that does is
// someone trying options at a terminal, and gets told how to call the program instead of a run.
int endOnUnknownOption(const std::string& name, const std::string& option) {
    const bool known = option == "--help" || option == "--version";  // but with more arguments
    writeStderr(
        name +
        (known ? ": " + option + " takes no further arguments\n" : ": unknown option '" + option + "'\n") +
        "Usage: " + name + " 'FIXED-LAYOUT TEXT'\n" + "       " + name + " --help | --version\n" + "Try '" +
        name + " --help' for the layout of the text, the environment and the exit statuses.\n");
    return usageExitStatus;
}

// Without an argument, or with an empty one, the command line is the shortest there is, and the
// run goes on as the menu program's would; whoever typed it is told what that means.
void tellAboutMissingArgument(const std::string& name, bool emptyArgument) {
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    writeStderr(name + std::string(emptyArgument ? ": an empty argument" : ": no argument") +
                ": the fixed-layout text of the menu program is missing, so the settings " +
                "file CVOR is looked for in the working folder " + (ec ? std::string(".") : here.string()) +
                "\nTry '" + name + " --help' for the layout of the text.\n");
}

// The menu program passes the fixed-layout text as one argument; several arguments are a start
// without quotes, which split the text at its blanks, and the fields cannot be trusted. The run
// ends as a fault. The arguments joined with one blank each give the text back when every gap was
// a single blank; its settings folder, if it holds a readable settings file, names the exchange
// folder for the cancel record, and otherwise the record goes to the working folder as for a
// missing settings file.
int endSplitCommandLine(Program& program, const std::vector<std::string>& arguments) {
    std::string got;
    for (const std::string& a : arguments)
        got += " '" + a + "'";
    writeStderr(program.services.programName +
                ": takes one argument, the fixed-layout text of the menu program (quote it), but got " +
                std::to_string(arguments.size()) + ":" + got + "\n");

    std::string joined;
    for (const std::string& a : arguments)
        joined += (joined.empty() ? "" : " ") + a;
    takeExchangeFolder(program, joined);
    if (writeCancelOrReport(program, false))
        writeStderr(program.services.programName + ": cancel record written to " +
                    program.services.pathOf(program.settings.pathLines[9] + "R.DAT").string() + "\n");
    return faultExitStatus;
}

// The display is gone, or the window (another program of the display destroyed it), and with it
// any box: log line and cancel record, without sound or box; the process ends right after.
int endAfterDisplayLoss(Program& program) {
    program.services.messageBox = nullptr;
    program.services.playSound = nullptr;
    logError(
        program, "main",
        ErrorFacts{errnum::internal, "Verbindung zum Bildschirm verloren", program.services.programName});
    return cancelAfterFault(program);
}

}  // namespace

int main(int argc, char** argv) {
    secureStandardStreams();  // before anything opens a file that could become descriptor 2
    blockStopSignals();       // before any thread exists; the backend takes them (platform/stop_signals.h)
    Program program;
    program.services.programName = std::filesystem::path(argc > 0 ? argv[0] : "peilrad").stem().string();
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    if (arguments.size() == 1 && arguments[0] == "--help") {
        printUsage(program.services.programName);
        return 0;
    }
    if (arguments.size() == 1 && arguments[0] == "--version") {
        std::printf("%s %s\n", program.services.programName.c_str(), PEILRAD_VERSION);
        return 0;
    }
    if (!arguments.empty() && arguments[0].starts_with("-"))
        return endOnUnknownOption(program.services.programName, arguments[0]);
    if (arguments.size() > 1) return endSplitCommandLine(program, arguments);
    if (arguments.empty() || arguments[0].find_first_not_of(' ') == std::string::npos)
        tellAboutMissingArgument(program.services.programName, !arguments.empty());
    const std::string commandLine = arguments.empty() ? "" : arguments[0];

    Environment env = Environment::fromProcess();
    if (auto trials = env.get("PEILRAD_TRIALS")) program.services.trialLog = *trials;
    if (std::optional<std::string> fixed = fixedOemCodePage(env)) {
        program.services.oemCodePage = *fixed;
        program.services.oemCodePageFixed = true;
    }
    program.services.oemToDisplay = [&services = program.services](std::string_view t) {
        return oemToUtf8(t, services.oemCodePage);
    };

    std::unique_ptr<Backend> backend;
    try {
        StopSignals untilTheBackendListens{StopSignals::UntilTheNextListener{}};
        backend = makeBackend(env);
    } catch (...) {
        // No screen, no start form: the fault is reported like a start-up fault, in the exchange
        // folder if the settings file names one.
        std::string why = errorFactsOf(std::current_exception(), program.services.programName).description;
        writeStderr(program.services.programName + ": " + why + "\n");
        takeExchangeFolder(program, commandLine);
        return endAfterFault(program, "form1:load");
    }
    backend->setDisplayLostHandler([&program] { return endAfterDisplayLoss(program); });

    // Everything after start-up, forms included, runs inside this handler: a fault anywhere (a
    // screen too large to allocate, say) ends with its log line and the cancel record.
    std::optional<EventLoop> loop;
    // A fault that escapes even the handler below (out of a destructor, or a noexcept function)
    // still leaves its log line and the record, unless the record was already written.
    TerminateRecord lastWords(program, [&loop] { return loop && loop->ended(); });
    try {
        loop.emplace(*backend);
        program.services.messageBox = [&loop](std::string_view text, std::string_view title) {
            loop->messageBox(text, title);
        };
        program.services.playSound = [&loop](const std::filesystem::path& wav) { loop->playSound(wav); };
        loop->onCloseRequest = [&loop, &program] { closeAndEnd(program, *loop); };

        Form1 form1(*loop, program, commandLine);
        EProbe eprobe(*loop, sampleFormContext(program, *loop));
        FormLesePeilrad formLesePeilrad(*loop, program, [&eprobe] { eprobe.showModal(); });
        FormStellPeilrad formStellPeilrad(*loop, program, [&eprobe] { eprobe.showModal(); });
        form1.exerciseForm = [&formLesePeilrad, &formStellPeilrad](bool readExercise) -> Form& {
            if (readExercise) return formLesePeilrad;
            return formStellPeilrad;
        };
        return loop->run(form1);
    } catch (const ProgramEnded& end) {
        return end.status;
    } catch (...) {
        // A fault before the start-up read the settings: the record still goes where the menu
        // program looks for it.
        if (program.launch.settingsFolder.empty() && program.settings.pathLines[9].empty())
            takeExchangeFolder(program, commandLine);
        return endAfterFault(program, "main");
    }
}
