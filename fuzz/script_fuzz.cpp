// The input script of the headless backend. A script that does not parse is reported as a
// ScriptError naming its line; nothing else may come out of the parser.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace peilrad;
    try {
        (void)parseScript(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const ScriptError&) {
    }
    return 0;
}
