// Finding the places of a few units, 64 places at a time.
#include "engine/unit_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tintora {
namespace {

std::vector<size_t> PlacesByHand(const std::wstring& text, const std::wstring& units) {
    std::vector<size_t> places;
    for (size_t i = 0; i < text.size(); ++i) {
        if (units.find(text[i]) != std::wstring::npos)
            places.push_back(i);
    }
    return places;
}

std::vector<size_t> PlacesScanned(const std::wstring& text, const std::wstring& units) {
    UnitScan scan(text, units);
    std::vector<size_t> places;
    for (size_t at = 0; (at = scan.Next(at)) < text.size(); ++at)
        places.push_back(at);
    return places;
}

// Lengths around whole blocks of places, and units that differ from those looked for only in
// bits a narrower comparison would drop.
TEST(UnitScanTest, FindsEachPlaceOfTheUnitsInTextsOfEveryLength) {
    const std::wstring pool = L"\"#a \n\x10022\x1000A\x3A9\x22\x0A";
    const std::wstring unitSets[] = {L"\n", L"\"#", L"\"#'\n", L"\x3A9\x1000A"};
    std::mt19937 random(7);
    for (const size_t size : {0, 1, 63, 64, 65, 127, 128, 200, 1000}) {
        std::wstring text;
        for (size_t i = 0; i < size; ++i)
            text += pool[random() % pool.size()];
        for (const std::wstring& units : unitSets) {
            SCOPED_TRACE(testing::Message() << "size " << size << ", " << units.size() << " units");
            EXPECT_EQ(PlacesScanned(text, units), PlacesByHand(text, units));
        }
    }
}

TEST(UnitScanTest, NextGoesOnFromWhereTheSearchHasComeTo) {
    std::wstring text(130, L'x');
    text[5] = text[64] = text[129] = L'#';
    UnitScan scan(text, L"#");
    EXPECT_EQ(scan.Next(0), 5u);
    EXPECT_EQ(scan.Next(5), 5u);
    EXPECT_EQ(scan.Next(6), 64u);
    EXPECT_EQ(scan.Next(65), 129u);
    EXPECT_EQ(scan.Next(130), 130u);
    EXPECT_EQ(scan.Next(500), 130u);
}

}  // namespace
}  // namespace tintora
