/*
 * Turns a captured exception into the number and description the error log reports, with the
 * program's name as source. The exception is rethrown and its type picks the clause that fills the
 * facts. RunError carries its own number and text; library exceptions map to fixed numbers and
 * German texts; anything else keeps internal (51).
 */
#include "platform/run_error.h"

#include <filesystem>
#include <new>

#include "platform/numbers.h"
#include "platform/text_file.h"

namespace peilrad {

ErrorFacts errorFactsOf(std::exception_ptr e, const std::string& programName) {
    // These defaults stay for exceptions outside std::exception; the source never changes.
    ErrorFacts facts{errnum::internal, "Anwendungs- oder objektdefinierter Fehler", programName};
    try {
        std::rethrow_exception(e);
    } catch (const RunError& x) {
        facts.number = x.number();
        facts.description = x.what();
    } catch (const EndOfFileError&) {
        facts.number = errnum::readPastEnd;
        facts.description = "Einlesen hinter Dateiende";
    } catch (const FileOpenError& x) {
        // The message text decides: one starting with "Datei nicht gefunden" gives fileNotFound
        // (53), any other gives pathAccess (75).
        bool missing = std::string_view(x.what()).starts_with("Datei nicht gefunden");
        facts.number = missing ? errnum::fileNotFound : errnum::pathAccess;
        facts.description = missing ? "Datei nicht gefunden" : "Pfad-/Dateizugriffsfehler";
    } catch (const OverflowError&) {
        facts.number = errnum::overflow;
        facts.description = "Überlauf";
    } catch (const std::invalid_argument&) {
        facts.number = errnum::badArgument;
        facts.description = "Unzulässiger Prozeduraufruf oder ungültiges Argument";
    } catch (const std::out_of_range&) {
        facts.number = errnum::indexOutOfRange;
        facts.description = "Index außerhalb des gültigen Bereichs";
    } catch (const std::bad_alloc&) {
        facts.number = errnum::outOfMemory;
        facts.description = "Nicht genügend Speicher";
    } catch (const std::filesystem::filesystem_error& x) {
        facts.number = errnum::pathAccess;
        facts.description = "Pfad-/Dateizugriffsfehler";
        (void)x;
    } catch (const std::exception& x) {
        // Keep the text of a fault nobody foresaw; the log is the only trace of it.
        facts.description = x.what();
    } catch (...) {
    }
    // An unforeseen std::exception keeps number 51 but carries its own text.
    return facts;
}

}  // namespace peilrad
