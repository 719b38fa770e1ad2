#pragma once
// The file check before a file is opened and the report of a fatal error: one line appended to
// "errwin.dat" in the exchange folder and a message box the trainee confirms. The caller then
// writes the cancel record and ends the run. The log line is written in the Windows code page
// that belongs to the suite's OEM code page (1252 for 850, 1250 for 852, 1251 for 866, ...), a
// character that page lacks as "?".

#include <ctime>
#include <string>
#include <string_view>

#include "run/program.h"
#include "platform/run_error.h"

namespace peilrad {

// "MM-DD-YYYY" and "HH:MM:SS" (24-hour clock).
std::string dateText(const std::tm& t);
std::string timeText(const std::tm& t);

// True when a file fits `fileName` (wildcards allowed). Otherwise reports
// "name,location,Datei nicht gefunden,fileName" with the log line "date,time,message" and the
// box title "fehler", and returns false.
bool fileCheck(Program& program, const std::string& fileName, std::string_view location);

// Reports the fault being handled: "source,location,number,description", then
// ",bzw. Datei nicht gefunden" for number 52 and ",Datei: " with currentFileName when a file is
// being read. The log line is date, time and message run together; the box title "Fehler".
void logError(Program& program, std::string_view location, const ErrorFacts& facts);

// logError with the facts of the exception being handled; call it from a catch block.
void logCurrentError(Program& program, std::string_view location);

}  // namespace peilrad
