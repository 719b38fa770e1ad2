#pragma once
// Pixel comparisons for surface tests: on a mismatch they name the first wrong pixel and save
// both pictures next to the test binary, so the difference can be looked at.

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "platform/surface.h"

namespace peilrad::testing {

using PixelSet = std::set<std::pair<int, int>>;  // (x, y)

// Every pixel of the surface that has colour c.
inline PixelSet pixelsOf(const Surface& s, Rgb c) {
    PixelSet out;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) == c) out.insert({x, y});
    return out;
}

// Pixel bounds of a set, inclusive.
struct Bounds {
    int left = 1 << 30, top = 1 << 30, right = -(1 << 30), bottom = -(1 << 30);
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};
inline Bounds boundsOf(const PixelSet& p) {
    Bounds b;
    for (auto [x, y] : p) {
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
    }
    return b;
}

inline std::string pictureName(const std::string& what) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name() + "." + what + ".png";
    std::replace(name.begin(), name.end(), '/', '_');
    return (std::filesystem::temp_directory_path() / name).string();
}

inline std::string describe(Rgb c) {
    std::ostringstream o;
    o << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
    return o.str();
}

// Compares two surfaces pixel by pixel.
inline ::testing::AssertionResult samePixels(const Surface& actual, const Surface& expected) {
    if (actual.width() != expected.width() || actual.height() != expected.height())
        return ::testing::AssertionFailure() << "sizes differ";
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y)) {
                std::string a = pictureName("actual"), e = pictureName("expected");
                actual.savePng(a);
                expected.savePng(e);
                return ::testing::AssertionFailure()
                       << "first wrong pixel (" << x << "," << y << "): is " << describe(actual.pixel(x, y))
                       << ", expected " << describe(expected.pixel(x, y)) << "; pictures: " << a << " " << e;
            }
    return ::testing::AssertionSuccess();
}

// Compares the pixels of colour c with an expected set.
inline ::testing::AssertionResult pixelsAre(const Surface& s, Rgb c, const PixelSet& expected) {
    PixelSet actual = pixelsOf(s, c);
    if (actual == expected) return ::testing::AssertionSuccess();
    // First wrong pixel in row order: a pixel in one set and not the other.
    auto rowOrder = [](std::pair<int, int> p) { return std::make_pair(p.second, p.first); };
    std::pair<int, int> first{1 << 30, 1 << 30};
    bool extra = false;
    for (auto p : actual)
        if (!expected.count(p) && rowOrder(p) < rowOrder(first)) first = p, extra = true;
    for (auto p : expected)
        if (!actual.count(p) && rowOrder(p) < rowOrder(first)) first = p, extra = false;
    std::string a = pictureName("actual");
    s.savePng(a);
    return ::testing::AssertionFailure()
           << "first wrong pixel (" << first.first << "," << first.second
           << "): " << (extra ? "drawn but not expected" : "expected but not drawn") << "; picture: " << a;
}

}  // namespace peilrad::testing
