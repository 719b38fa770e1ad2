#include "run/error_log.h"

#include <cstdio>
#include <exception>

#include "display/values.h"
#include "platform/append_file.h"
#include "platform/codepage.h"
#include "platform/console.h"

namespace peilrad {

namespace {

std::string twoDigits(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v % 100);
    return buf;
}

enum class LineForm { Separated, RunTogether };

void report(Program& p, const std::string& message, LineForm form, std::string_view title) {
    std::tm now = p.services.now();
    std::string line = form == LineForm::Separated ? dateText(now) + "," + timeText(now) + "," + message
                                                   : dateText(now) + timeText(now) + message;
    std::filesystem::path log = p.services.pathOf(p.settings.pathLines[9] + "errwin.dat");
    // The suite's tools read the log in the Windows code page that belongs to its OEM page, as
    // the suite's own platform wrote it; the message box shows the UTF-8 text.
    std::string bytes = line;
    try {
        bytes = utf8ToCodePage(line, ansiCodePageOf(p.services.oemCodePage));
    } catch (const std::exception&) {
        // A page iconv lacks: the line goes out as UTF-8 rather than not at all.
    }
    if (!appendWhole(log, bytes + "\r\n")) {
        // The log is the supervisor's only trace of the fault; without a writable exchange
        // folder it goes to standard error instead, and the run still ends with its box.
        writeStderr(p.services.programName + ": errwin.dat nicht schreibbar (" + log.string() + "): " + line +
                    "\n");
    }
    if (p.services.messageBox) p.services.messageBox(replaceAll(message, ",", "\n"), title);
}

}  // namespace

std::string dateText(const std::tm& t) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%s-%s-%04d", twoDigits(t.tm_mon + 1).c_str(),
                  twoDigits(t.tm_mday).c_str(), (t.tm_year + 1900) % 10000);
    return buf;
}

std::string timeText(const std::tm& t) {
    return twoDigits(t.tm_hour) + ":" + twoDigits(t.tm_min) + ":" + twoDigits(t.tm_sec);
}

bool fileCheck(Program& p, const std::string& fileName, std::string_view location) {
    std::string message;
    try {
        if (p.services.exists(fileName)) return true;
        message =
            p.services.programName + "," + std::string(location) + "," + "Datei nicht gefunden," + fileName;
    } catch (...) {
        ErrorFacts facts = errorFactsOf(std::current_exception(), p.services.programName);
        message = facts.source + "," + std::string(location) + "," + std::to_string(facts.number) + "," +
                  facts.description;
        if (facts.number == errnum::badFileName) message += ",bzw. Datei nicht gefunden";
        message += std::string(",") + "Datei: " + fileName;
    }
    report(p, message, LineForm::Separated, "fehler");
    return false;
}

void logError(Program& p, std::string_view location, const ErrorFacts& facts) {
    std::string message = facts.source + "," + std::string(location) + "," + std::to_string(facts.number) +
                          "," + facts.description;
    if (facts.number == errnum::badFileName) message += ",bzw. Datei nicht gefunden";
    if (!p.settings.currentFileName.empty())
        message += std::string(",") + "Datei: " + p.settings.currentFileName;
    report(p, message, LineForm::RunTogether, "Fehler");
}

void logCurrentError(Program& p, std::string_view location) {
    logError(p, location, errorFactsOf(std::current_exception(), p.services.programName));
}

}  // namespace peilrad
