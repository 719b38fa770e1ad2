#pragma once
// Reading the suite's text files: whole lines and comma-separated fields.
//
// Lines end in CR LF or LF. A field read skips blanks, then takes either a text in double
// quotes (commas inside kept, quotes removed) or the characters up to the next comma or line
// end, without the blanks around them. Apart from that, how the fields are spread over lines
// does not matter to field reads, with two rules about line ends:
// - A blank line (nothing or only blanks before its line end) read by a field read is one empty
//   field, as the suite's files were written to be read: an item left empty stands on a line of
//   its own, and skipping it would shift every later item.
// - A comma that ends a line (blanks after it allowed) and that line end together form one
//   separator: after "a,\r\n" the next field read returns the first field of the next line and a
//   whole-line read returns the next line, not an empty rest. Files written with and without
//   trailing commas therefore read the same.
// Blanks with no line end after them at the very end of the file are no field. Bytes are passed
// through as they are; the code-page conversion of texts for display is done by the callers.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/suite_file.h"

namespace peilrad {

// A line or field was wanted but the file had no more. Readers catch it at their boundary.
class EndOfFileError : public std::runtime_error {
public:
    explicit EndOfFileError(const std::string& fileName);
    const std::string& fileName() const { return fileName_; }

private:
    std::string fileName_;
};

class TextFileReader {
public:
    // Reads the whole file at once and closes it: no file stays open between events, and the
    // suite's files are a few kilobytes. Throws FileOpenError, also for anything that is not a
    // regular file or is larger than suiteFileLimit (see readSuiteFile).
    explicit TextFileReader(std::string fileName);

    const std::string& fileName() const { return fileName_; }

    // True when nothing at all is left, not even an empty line or blanks.
    bool eof() const { return pos_ >= data_.size(); }

    // The rest of the current line as it stands, commas and quotes included; moves to the next
    // line. An empty line gives the empty text. Throws EndOfFileError at the end of the file.
    std::string readLine();

    // The next field (see the file comment). Throws EndOfFileError when nothing or only blanks
    // without a line end are left.
    std::string readField();

    // A numeric field: the leading decimal number of the next field, 0 when it has none.
    double readNumber();
    // A numeric field stored in a 16-bit field; OverflowError when it does not fit.
    std::int16_t readInt16();

private:
    // Length of the line end at `at` (2 for CR LF, 1 for LF or a CR that ends the file), 0 if
    // there is none there.
    std::size_t lineEndAt(std::size_t at) const;
    void consumeSeparator();

    std::string fileName_;
    std::string data_;
    std::size_t pos_ = 0;
};

}  // namespace peilrad
