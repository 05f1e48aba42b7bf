// One merged definition of the sample's entity rules, with and without a
// map's own rules.

#include "Veltor.Mods.Common/Migration/FindMergedRulesEntry.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Map/GridMap.h"

#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include "Veltor.Mods.Common/Tooling/Commands/SampleCommandFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace FindMergedRulesEntryTests {

// The value of the entry at the path of keys below the entry; none when a
// key is missing.
std::optional<std::string> ValueAt(const TextEntry& entry, const std::vector<std::string>& keys) {
    const TextNode* node = &entry.Node();
    for (const std::string& key : keys) {
        const TextEntry* child = nullptr;
        for (const TextEntry& candidate : node->Children())
            if (candidate.Key() == key) child = &candidate;
        if (child == nullptr) return std::nullopt;
        node = &child->Node();
    }
    return std::string(node->Value().View());
}

class FindMergedRulesEntryTest : public Testing::SampleCommandFixture {};

TEST_F(FindMergedRulesEntryTest, TheMapsOwnRulesAreMergedOnlyWithItsPath) {
    const std::string map =
        CopyDuelMap(temp_ / "maps" / "own",
                    std::vector<std::pair<std::string, std::string>>{
                        {"Section1:\n", "Section1:\n\t^hauler:\n\t\tHealth:\n\t\t\tHitPoints: 5\n"}})
            .string();
    const ManifestFilesSelector files = [](const ContentManifest& manifest) -> const std::vector<std::string>& {
        return manifest.FileList04();
    };
    const MapOverridesSelector overrides = [](const GridMap& grid) -> const TextNode* {
        return grid.SectionNode1 ? &*grid.SectionNode1 : nullptr;
    };
    struct Case {
        const char* name;
        bool withMap;
        // The hit points, or none for no entry.
        std::optional<std::string> hitPoints;
    };
    const Case cases[] = {
        {"^hauler", false, "600"},
        {"^hauler", true, "5"},
        {"nowhere", false, std::nullopt},
        {"nowhere", true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.withMap ? " with the map" : ""));
        const std::optional<TextEntry> entry = FindMergedRulesEntry(
            Content(), c.name, files, overrides, c.withMap ? std::optional<std::string_view>(map) : std::nullopt);
        ASSERT_EQ(entry.has_value(), c.hitPoints.has_value());
        if (!entry) continue;
        EXPECT_EQ(ValueAt(*entry, {"Health", "HitPoints"}), c.hitPoints);
        // What it inherits is filled in, and its inheritance is gone.
        EXPECT_EQ(ValueAt(*entry, {"GroundMover", "Speed"}), "96");
        EXPECT_EQ(ValueAt(*entry, {"Extends"}), std::nullopt);
    }
}

} // namespace FindMergedRulesEntryTests
} // namespace Veltor::Common
