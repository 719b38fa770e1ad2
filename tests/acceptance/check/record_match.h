#pragma once
// A file the program left against the text a test expects of it, in which "{t}" stands for an
// answer time or a mean of times: the only values of a run that the test cannot know in
// advance. Everything else must agree byte for byte, line ends included.

#include <string>
#include <vector>

namespace peilrad::acceptance {

struct RecordMatch {
    bool ok = false;
    std::string why;            // where and how the texts part, when they do
    std::vector<double> times;  // the values found at the "{t}" places, in order
};

RecordMatch matchRecord(const std::string& actual, const std::string& expected);

}  // namespace peilrad::acceptance
