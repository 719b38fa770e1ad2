#include "platform/text_file.h"

#include <utility>

#include "platform/numbers.h"

namespace peilrad {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// DOS editors end a text file with a Ctrl+Z byte; it is not part of the text.
constexpr char dosEndOfFile = '\x1a';

}  // namespace

EndOfFileError::EndOfFileError(const std::string& fileName)
    : std::runtime_error("Einlesen hinter Dateiende: " + fileName), fileName_(fileName) {}

TextFileReader::TextFileReader(std::string fileName)
    : fileName_(std::move(fileName)), data_(readSuiteFile(fileName_)) {
    while (!data_.empty() && data_.back() == dosEndOfFile)
        data_.pop_back();
}

std::size_t TextFileReader::lineEndAt(std::size_t at) const {
    if (at >= data_.size()) return 0;
    if (data_[at] == '\n') return 1;
    if (data_[at] == '\r') {
        if (at + 1 == data_.size()) return 1;
        if (data_[at + 1] == '\n') return 2;
    }
    return 0;
}

std::string TextFileReader::readLine() {
    if (eof()) throw EndOfFileError(fileName_);
    std::size_t end = pos_;
    while (end < data_.size() && lineEndAt(end) == 0)
        ++end;
    std::string line = data_.substr(pos_, end - pos_);
    pos_ = end + lineEndAt(end);
    return line;
}

void TextFileReader::consumeSeparator() {
    if (pos_ >= data_.size()) return;
    if (std::size_t n = lineEndAt(pos_)) {
        pos_ += n;
        return;
    }
    if (data_[pos_] != ',') return;
    ++pos_;
    std::size_t after = pos_;
    while (after < data_.size() && isBlank(data_[after]))
        ++after;
    if (std::size_t n = lineEndAt(after)) pos_ = after + n;
}

std::string TextFileReader::readField() {
    while (pos_ < data_.size() && isBlank(data_[pos_]))
        ++pos_;
    if (eof()) throw EndOfFileError(fileName_);
    if (std::size_t n = lineEndAt(pos_)) {
        pos_ += n;
        return {};
    }

    std::string field;
    if (data_[pos_] == '"') {
        // A quote that is never closed ends at its line end, so one broken line cannot swallow
        // the rest of the file.
        std::size_t start = pos_ + 1;
        std::size_t end = start;
        while (end < data_.size() && data_[end] != '"' && lineEndAt(end) == 0)
            ++end;
        field = data_.substr(start, end - start);
        pos_ = end < data_.size() && data_[end] == '"' ? end + 1 : end;
        // Anything between the closing quote and the separator is not part of any field.
        while (pos_ < data_.size() && data_[pos_] != ',' && lineEndAt(pos_) == 0)
            ++pos_;
    } else {
        std::size_t end = pos_;
        while (end < data_.size() && data_[end] != ',' && lineEndAt(end) == 0)
            ++end;
        std::size_t last = end;
        while (last > pos_ && isBlank(data_[last - 1]))
            --last;
        field = data_.substr(pos_, last - pos_);
        pos_ = end;
    }
    consumeSeparator();
    return field;
}

double TextFileReader::readNumber() {
    return leadingNumber(readField());
}

std::int16_t TextFileReader::readInt16() {
    return toInt16(readNumber());
}

}  // namespace peilrad
