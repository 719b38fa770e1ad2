#include "platform/codepage.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <stdexcept>

#include <iconv.h>

namespace peilrad {

namespace {

bool allDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// iconv's name of a code page given as a number or as a name of its own.
std::string iconvName(std::string_view codePage) {
    return allDigits(codePage) ? "CP" + std::string(codePage) : std::string(codePage);
}

// The number of a code page written "852", "CP852", "cp852" or "IBM852"; empty for other names.
std::string codePageNumber(std::string_view codePage) {
    for (std::string_view prefix : {"CP", "IBM"}) {
        if (codePage.size() > prefix.size() &&
            std::equal(prefix.begin(), prefix.end(), codePage.begin(),
                       [](char a, char b) { return a == std::toupper(static_cast<unsigned char>(b)); }))
            codePage.remove_prefix(prefix.size());
    }
    return allDigits(codePage) ? std::string(codePage) : std::string();
}

class Iconv {
public:
    Iconv(const std::string& to, const std::string& from, std::string_view shownName)
        : cd_(iconv_open(to.c_str(), from.c_str())) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("unknown code page \"" + std::string(shownName) + "\"");
    }
    ~Iconv() { iconv_close(cd_); }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    // Converts all of `bytes`; `onBad` is called at a sequence iconv cannot convert, appends what
    // stands for it and returns how many input bytes it covers.
    template <typename OnBad>
    std::string convert(std::string_view bytes, OnBad onBad) {
        std::string out;
        std::string in(bytes);
        char* inPtr = in.data();
        std::size_t inLeft = in.size();
        char buffer[1024];
        while (inLeft > 0) {
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            const bool stopped =
                iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1);
            const int error = errno;
            out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
            if (stopped && error != E2BIG) {
                std::size_t skip = std::min(onBad(std::string_view(inPtr, inLeft), out), inLeft);
                inPtr += skip;
                inLeft -= skip;
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return out;
    }

private:
    iconv_t cd_;
};

// Length of the UTF-8 sequence at the start of `s`, 0 when it is not one.
std::size_t utf8Length(std::string_view s) {
    auto c = static_cast<unsigned char>(s[0]);
    std::size_t n = c < 0x80             ? 1
                    : (c & 0xE0) == 0xC0 ? 2
                    : (c & 0xF0) == 0xE0 ? 3
                    : (c & 0xF8) == 0xF0 ? 4
                                         : 0;
    if (n == 0 || n > s.size()) return 0;
    for (std::size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0;
    return n;
}

}  // namespace

std::optional<std::string> fixedOemCodePage(const Environment& env) {
    return env.get("PEILRAD_OEM_CODEPAGE");
}

std::string oemCodePageOfCharset(int charsetNo) {
    switch (charsetNo) {
        case 238:
            return "852";  // Central European
        case 204:
            return "866";  // Cyrillic
        case 161:
            return "737";  // Greek
        case 162:
            return "857";  // Turkish
        case 186:
            return "775";  // Baltic
        default:
            return std::string(westernOemCodePage);
    }
}

std::string ansiCodePageOf(std::string_view oemCodePage) {
    const std::string n = codePageNumber(oemCodePage);
    if (n == "852") return "1250";
    if (n == "855" || n == "866") return "1251";
    if (n == "737" || n == "869") return "1253";
    if (n == "857") return "1254";
    if (n == "862") return "1255";
    if (n == "720" || n == "864") return "1256";
    if (n == "775") return "1257";
    if (n == "874" || n == "932" || n == "936" || n == "949" || n == "950") return n;  // one page for both
    return "1252";
}

std::string oemToUtf8(std::string_view bytes, std::string_view codePage) {
    Iconv cd("UTF-8", iconvName(codePage), codePage);
    // A byte the code page does not define: one byte is one character.
    return cd.convert(bytes, [](std::string_view, std::string& out) {
        out.append("\xEF\xBF\xBD");
        return std::size_t{1};
    });
}

std::string utf8ToCodePage(std::string_view utf8, std::string_view codePage) {
    Iconv cd(iconvName(codePage), "UTF-8", codePage);
    return cd.convert(utf8, [](std::string_view rest, std::string& out) {
        if (std::size_t n = utf8Length(rest)) {
            out += '?';
            return n;
        }
        out += rest[0];
        return std::size_t{1};
    });
}

int charCodeIn(char32_t c, std::string_view codePage) {
    // Every Windows page is ASCII below 0x80; control characters need no iconv.
    if (c < 0x80) return static_cast<int>(c);
    Iconv cd(iconvName(codePage), "UTF-32LE", codePage);
    const char bytes[4] = {static_cast<char>(c & 0xFF), static_cast<char>((c >> 8) & 0xFF),
                           static_cast<char>((c >> 16) & 0xFF), static_cast<char>((c >> 24) & 0xFF)};
    bool missing = false;
    const std::string out =
        cd.convert(std::string_view(bytes, 4), [&missing](std::string_view rest, std::string&) {
            missing = true;
            return rest.size();
        });
    if (missing || out.size() != 1) return -1;
    return static_cast<unsigned char>(out[0]);
}

}  // namespace peilrad
