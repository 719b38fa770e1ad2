#pragma once
// The OEM code page of the suite's texts follows the language: the character-set number that the
// charset file gives the text folder's language picks it, unless PEILRAD_OEM_CODEPAGE fixed it.

#include "run/program.h"

namespace peilrad {

// Sets services.oemCodePage from the language's character set (pathLines(0) & "charset", key
// pathLines(15)) unless it is fixed. Runs before the message file is read, since its texts are
// converted as they are read, while ReadCharset comes later in the start-up. It reports nothing:
// a charset file it cannot read leaves the Western page, and ReadCharset, which reads the same
// file at its own step, reports the fault and ends the run.
void chooseOemCodePage(Program& program);

}  // namespace peilrad
