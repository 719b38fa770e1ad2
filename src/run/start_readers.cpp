/*
 * Three start-up readers share one shape: each sets the current file name before opening anything,
 * so that logCurrentError can name that file. Each opens the file through the services' path
 * mapping and hands the reader to its parser. A catch-all then turns any fault into one log line
 * and a failure value that runStartup answers with fault().
 */
#include "run/start_readers.h"

#include "display/charset.h"
#include "display/palette.h"
#include "run/error_log.h"
#include "texts/message_file.h"

namespace peilrad {

bool prbinput(Program& p) {
    p.settings.currentFileName = p.settings.textFolder + "prb";
    try {
        TextFileReader file(p.services.pathOf(p.settings.currentFileName).string());
        // Each text goes through services.toDisplay as it is read, so chooseOemCodePage must
        // already have set the OEM code page by now.
        readMessageFile(
            file, [&p](std::string_view t) { return p.services.toDisplay(t); }, p.texts);
        return true;
    } catch (...) {
        logCurrentError(p, "moduleA:prbinput");
        return false;
    }
}

bool readpal64(Program& p) {
    p.settings.currentFileName = p.settings.pathLines[0] + "stdvga64";
    try {
        TextFileReader file(p.services.pathOf(p.settings.currentFileName).string());
        readPaletteFile(file, p.colours);
        return true;
    } catch (...) {
        logCurrentError(p, "ModuleB:readpal64");
        return false;
    }
}

std::optional<std::int16_t> ReadCharset(Program& p) {
    p.settings.currentFileName = p.settings.pathLines[0] + "charset";
    try {
        TextFileReader file(p.services.pathOf(p.settings.currentFileName).string());
        return readCharsetFile(file, p.settings.pathLines[15]);
    } catch (...) {
        logCurrentError(p, "moduleB:ReadCharset");
        return std::nullopt;
    }
}

}  // namespace peilrad
