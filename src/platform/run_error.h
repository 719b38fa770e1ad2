#pragma once
// The facts of a fault as the error log reports them: a number, a description and the source.

#include <exception>
#include <stdexcept>
#include <string>

namespace peilrad {

// Numbers of the faults the program reports. 52 is special to the log: it adds
// ",bzw. Datei nicht gefunden".
namespace errnum {
inline constexpr int badArgument = 5;
inline constexpr int overflow = 6;
inline constexpr int outOfMemory = 7;
inline constexpr int indexOutOfRange = 9;
inline constexpr int internal = 51;
inline constexpr int badFileName = 52;
inline constexpr int fileNotFound = 53;
inline constexpr int readPastEnd = 62;
inline constexpr int pathAccess = 75;
inline constexpr int pathNotFound = 76;
}  // namespace errnum

// A fault the program's own code detects (a missing folder, a colour index out of range).
class RunError : public std::runtime_error {
public:
    RunError(int number, const std::string& description) : std::runtime_error(description), number_(number) {}
    int number() const { return number_; }

private:
    int number_;
};

struct ErrorFacts {
    int number = 0;
    std::string description;
    std::string source;  // the program's name for faults of its own code
};

// Number and description of the exception `e`; `programName` becomes the source.
ErrorFacts errorFactsOf(std::exception_ptr e, const std::string& programName);

}  // namespace peilrad
