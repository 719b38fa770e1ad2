#include "read_exercise/oem_upper.h"

#include <gtest/gtest.h>

namespace peilrad {
namespace {

TEST(OemUpper, UpperCasesThenMapsTheCodePage850Capitals) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {"N", "N"},
        {"5", "5"},
        {"äöüéçåñ", "ÄÖÜÉÇÅÑ"},  // letters of both code pages: upper-cased only
        {"ß", "ß"},              // no simple capital
        {"ÿ", "Ÿ"},
        // The finds of rows 1 and 6 are letters and are upper-cased first: never replaced.
        {"á", "Á"},
        {"ƒ", "Ƒ"},
        {"\u203A", "\u009D"},
        {"\u2018", "\u2019"},
        {"\u00A0", "\u00B5"},
        {"\u2026", "\u00B7"},
        {"\u0160", "\u00D4"},
        {"\u0161", "\u00D4"},  // š, upper-cased to Š first
        {"\u02C6", "\u00D2"},
        {"\u00A1", "\u00D6"},
        {"\u008D", "\u00DE"},
        {"\u0152", "\u00D7"},
        {"\u0153", "\u00D7"},  // œ, upper-cased to Œ first
        {"\u00A2", "\u00E0"},
        {"\u2022", "\u00E3"},
        {"\u201C", "\u00E2"},
        {"\u00A3", "\u00E9"},
        {"\u2014", "\u00EB"},
        {"\u2013", "\u00EA"},
        {"x\u203Ay\u2026\u203A", "X\u009DY\u00B7\u009D"},  // every occurrence
    };
    for (auto [in, out] : cases)
        EXPECT_EQ(toOemUpper(in), out) << in;
}

}  // namespace
}  // namespace peilrad
