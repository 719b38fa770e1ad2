#pragma once
// Appending to the logs that runs share (the error log, the trial log): one whole piece or
// nothing, and never anything but a regular file.

#include <filesystem>
#include <string_view>

namespace peilrad {

// Appends `text` to `file`, made when missing, preceded by `heading` when the file is empty.
// Only a regular file is written to: never through a link, never into a FIFO or device (the
// open does not wait for a reader). The text goes out in one write on an appending descriptor, so
// that two runs writing at once do not mix their pieces; a write cut short (a full device) is
// taken back, so that no torn piece stays for the next one to be glued to. False when nothing
// was appended.
bool appendWhole(const std::filesystem::path& file, std::string_view text, std::string_view heading = {});

}  // namespace peilrad
