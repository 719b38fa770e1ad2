#include "run/startup.h"

#include <cstdio>
#include <filesystem>

#include "compass/housing.h"
#include "display/charset.h"
#include "display/colours.h"
#include "display/palette.h"
#include "platform/event_loop.h"
#include "platform/numbers.h"
#include "platform/run_error.h"
#include "run/command_line.h"
#include "run/error_log.h"
#include "run/results_file.h"
#include "run/run_end.h"
#include "run/settings_file.h"
#include "run/start_readers.h"
#include "run/suite_code_page.h"
#include "texts/flags.h"
#include "texts/message_file.h"
#include "texts/task_file.h"

namespace peilrad {

namespace {

constexpr std::string_view location = "form1:load";

// The folders the run reads from and writes to must exist; an empty line is the working folder.
// The missing one is reported as the current file, so that the log line and the box name it.
void checkFolders(Program& p) {
    for (const std::string& folder :
         {p.settings.pathLines[0], p.settings.pathLines[9], p.settings.textFolder}) {
        if (folder.empty()) continue;
        std::error_code ec;
        if (!std::filesystem::is_directory(p.services.pathOf(folder), ec)) {
            p.settings.currentFileName = folder;
            throw RunError(errnum::pathNotFound, "Pfad nicht gefunden");
        }
    }
}

void readSettings(Program& p) {
    TextFileReader file(p.services.pathOf(p.settings.currentFileName).string());
    readSettingsFile(file, p.settings);
}

void readTask(Program& p) {
    TextFileReader file(p.services.pathOf(p.settings.currentFileName).string());
    readTaskFile(
        file, p.launch.levelNo, [&p](std::string_view t) { return p.services.toDisplay(t); }, p.task);
}

}  // namespace

int cancelAfterFault(Program& p) {
    // The fault has had its box; the record's own fault gets only its log line.
    writeCancelOrReport(p, false);
    return faultExitStatus;
}

StartupResult runStartup(Program& p, StartScreen& screen, std::string_view commandLine) {
    auto fault = [&p] { return StartupResult{false, cancelAfterFault(p)}; };
    try {
        p.settings.paletteDevice = screen.paletteDevice();
        p.settings.ntPlatform = screen.ntPlatform();
        p.results = RunResults{};
        p.task.needleStep = -30000;

        p.launch.settingsFolder = settingsFolderOf(commandLine);
        p.settings.currentFileName = p.launch.settingsFolder + "CVOR";
        if (!fileCheck(p, p.settings.currentFileName, location)) return fault();

        readSettings(p);
        p.settings.currentFileName.clear();
        p.settings.textFolder = textFolderOf(p.settings);
        checkFolders(p);
        removeStaleRecord(p);
        readCommandLineFields(commandLine, p.launch);
        buildSoundFileNames(p.settings);
        p.random.reseed(p.settings.randomSeed);

        chooseOemCodePage(p);  // the message file's texts are converted as they are read
        if (!prbinput(p)) return fault();
        if (!readpal64(p)) return fault();
        if (bitSet(p.settings.screenFlags, 11)) screen.showCancelMark();
        p.metrics = setupScreenMetrics(p.settings.areaWidth, p.settings.areaHeight, screen.screenWidth(),
                                       screen.screenHeight(), screen.dpiX(), screen.dpiY());
        std::optional<std::int16_t> charset = ReadCharset(p);
        if (!charset) return fault();
        p.charsetNo = *charset;
        screen.setupControls();
        screen.setupFormFont();

        p.settings.currentFileName = p.settings.textFolder + p.launch.taskFileName;
        if (!fileCheck(p, p.settings.currentFileName, location)) return fault();
        readTask(p);
        p.settings.currentFileName.clear();

        // The constant fields 3 and 28 of the records are written as they stand.
        RunResults& r = p.results;
        r.reportedOptions = toInt16((p.settings.feedbackFlags & flagWordValue("b11000000001")) |
                                    flagWordValue("b00100011100"));
        r.runInfoFlags = toInt16(r.runInfoFlags | flagWordValue("b10000000"));

        setCompassConstants(compassContext(p));  // the needle geometry and the first rotation

        loadColourLine(colourLine(p.task), p.colours);

        r.samplePhase = bitSet(p.settings.exerciseFlags, 4) && p.launch.sampleItemCount != 0;
        if (r.samplePhase) r.runInfoFlags = toInt16(r.runInfoFlags | flagWordValue("b10000"));
        screen.prepareStartScreen();
        return {true, 0};
    } catch (const ProgramEnded&) {
        throw;
    } catch (...) {
        logCurrentError(p, location);
        return fault();
    }
}

}  // namespace peilrad
