/*
 * Reads the charset file quietly, ahead of the message file, so that text conversion has its code
 * page.
 */
#include "run/suite_code_page.h"

#include "display/charset.h"
#include "platform/codepage.h"

namespace peilrad {

void chooseOemCodePage(Program& p) {
    if (p.services.oemCodePageFixed) return;
    // Stays 0 when the read throws, and oemCodePageOfCharset then maps 0.
    int charsetNo = 0;
    try {
        TextFileReader file(p.services.pathOf(p.settings.pathLines[0] + "charset").string());
        charsetNo = readCharsetFile(file, p.settings.pathLines[15]);
    } catch (...) {
        // Left to ReadCharset, see the header.
    }
    p.services.oemCodePage = oemCodePageOfCharset(charsetNo);
}

}  // namespace peilrad
