/*
 * Checks generators that yield one given value or nothing, depending on the name of the current
 * map. One form takes an optional map name, the other a list of allowed and a list of denied maps.
 */
#include "Veltor.Mods.Common/Markers/SingleValueListings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace SingleValueListingsTests {

// Drains the generator into a vector, so that yielding nothing and yielding twice both show up in
// the comparison.
std::vector<int32_t> All(Generator<int32_t> values) {
    std::vector<int32_t> out;
    for (int32_t v : values) out.push_back(v);
    return out;
}

const std::vector<int32_t> Once{7}, None{};

TEST(SingleValueListings, YieldTheValueOnlyOnTheMapsTheyAreFor) {
    EXPECT_EQ(All(SingleValueListings::ValueOnce(7)), Once);

    struct Named {
        std::optional<std::string> MapName;
        std::vector<int32_t> Yields;
    };
    // Without a name the value is for every map. Names are compared by case, so "dunes" does not
    // match "Dunes".
    for (const Named& c : {Named{std::nullopt, Once}, Named{"Dunes", Once}, Named{"dunes", None}, Named{"", None}})
        EXPECT_EQ(All(SingleValueListings::ForNamedMap(7, c.MapName, "Dunes")), c.Yields) << c.MapName.value_or("-");

    struct Listed {
        std::vector<std::string> Allow, Deny;
        std::vector<int32_t> Yields;
    };
    // An empty allow list admits each map that is not denied, a filled one only the maps it names,
    // and a denial wins when "Dunes" is on both lists.
    const Listed listed[] = {
        {{}, {}, Once},        {{"Dunes"}, {}, Once},        {{"Coast"}, {}, None},
        {{}, {"Dunes"}, None}, {{"Dunes"}, {"Dunes"}, None}, {{}, {"Coast"}, Once},
    };
    for (const Listed& c : listed)
        EXPECT_EQ(All(SingleValueListings::ForAllowedMap(7, c.Allow, c.Deny, "Dunes")), c.Yields)
            << c.Allow.size() << " " << c.Deny.size();
}

} // namespace SingleValueListingsTests
} // namespace Veltor::Common
