/*
 * Checks how model definitions are read and how the world's sequence cache loads and looks up the
 * models they name. The first tests work on plain text nodes and rule sets. The fixture tests go
 * through a whole world: definitions and model files are set first, ShowModels then builds the
 * world, and the cache loads everything at that point. Later lookups only find what was loaded
 * there.
 */
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/Graphics/Sprites/SheetBuilder.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelSequenceCache.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelSequenceCacheConfig.h"
#include "Veltor.Mods.Tesk/Drawing/Models/VoxelModel.h"
#include "Veltor.Mods.Tesk/Drawing/Models/VoxelModelLoader.h"

#include "VoxelWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Tesk {
namespace ModelSequenceCacheTests {

TextNode ParseModelDefinitions(const std::vector<std::string>& lines) {
    return TextNode(SharedText(), IndentedTextParser::Parse(lines, "models.yaml", true));
}

TEST(ModelSequenceCacheDefinitionTest, ValuesNameTheModelAndItsTransforms) {
    struct Case {
        std::optional<std::string> value;
        std::string model, transforms;
    };
    // Empty entries are dropped and blanks trimmed before the names are counted. Without a name
    // both default to the image, a single name serves for model and transforms, and a third is
    // ignored: ",x," gives x twice, and "a,b,c" gives a and b.
    const std::vector<Case> cases = {
        {std::nullopt, "img", "img"}, {" a , b ", "a", "b"}, {",,,", "img", "img"}, {" solo ", "solo", "solo"},
        {"a,b,c", "a", "b"},          {",x,", "x", "x"},     {"", "img", "img"},
    };
    for (const Case& c : cases) {
        // A missing value and an empty string are different nodes, and both have to lead to the
        // default.
        const TextNode node = c.value ? TextNode(SharedText(*c.value)) : TextNode();
        EXPECT_EQ(ModelSequenceCache::ParseDefinition("img", node), std::pair(c.model, c.transforms))
            << (c.value ? *c.value : "(none)");
    }
}

TEST(ModelSequenceCacheDefinitionTest, TheRuleSetOffersItsModelDefinitionsRawEntry) {
    const TextNode raw = ParseModelDefinitions({"VoxelModels:", "\ttank:", "\t\tidle:", "explosion: 1"});
    auto entries = std::make_shared<RuleSet::RawTable>();
    // The raw table is keyed in lower case, so the mixed-case VoxelModels entry has to be found by
    // its lowered name. The explosion entry beside it must not be picked up.
    for (const TextEntry& entry : raw.Children()) entries->Add(AsciiLowerCase(entry.Key().View()), entry);
    auto empty = std::make_shared<const RuleSet::Table>();
    const auto rules = RuleSet::Create(std::make_shared<const RuleSet::DescriptorTable>(), empty, empty, empty, empty,
                                       nullptr, entries);
    ASSERT_NE(rules->ModelDefinitions(), nullptr);
    EXPECT_EQ(rules->ModelDefinitions()->Children().front().Key().View(), "tank");
    const auto without = RuleSet::Create(std::make_shared<const RuleSet::DescriptorTable>(), empty, empty, empty, empty,
                                         nullptr, std::make_shared<RuleSet::RawTable>());
    // Rules without the entry answer with a null pointer, not with an empty node.
    EXPECT_EQ(without->ModelDefinitions(), nullptr);
}

struct ModelSequenceCacheTest : Testing::VoxelWorld {
    // Follows the pointer without a test, so the world must have been shown with a
    // ModelSequenceCacheConfig first.
    ModelSequenceCache& Cache() { return *World().WorldEntity()->GetOrDefault<ModelSequenceCache>(); }
};

TEST_F(ModelSequenceCacheTest, EveryImageSequenceIsLoadedOnceThroughTheWorldsLoader) {
    AddModel("tank", 2, 1);
    AddModel("turret", 1, 1);
    AddModel("turret-moves", 1, 4);
    // Has to be filled before ShowModels, because the cache reads it while the world is made. The
    // turret line has stray blanks on purpose of the check that names are trimmed on this path as
    // well.
    definitions = ParseModelDefinitions({
        "tank:",
        "\tidle:",
        "\tbody: tank",
        "\tturret: turret , turret-moves ",
        "\tempty: ,,,",
        "turret:",
        "\tidle:",
    });
    ShowModels({std::make_shared<ModelSequenceCacheConfig>()});
    ModelSequenceCache& cache = Cache();
    // Counts images (tank and turret), not sequences.
    EXPECT_EQ(cache.Models().Count(), 2u);
    EXPECT_EQ(cache.GetModel("tank", "idle"), cache.GetModel("tank", "body"));
    EXPECT_EQ(cache.GetModel("tank", "idle"), cache.GetModel("tank", "empty"));
    EXPECT_EQ(cache.GetModel("tank", "turret")->FrameCount(), 4);
    EXPECT_EQ(cache.GetModel("turret", "idle")->SectionCount(), 1);
    // The idle, body and empty sequences of tank all come down to the pair tank, tank and share
    // one model. With turret, turret-moves and turret, turret that makes three loads for five
    // sequences.
    EXPECT_EQ(cache.Loader().ModelCount(), 3u);
    EXPECT_EQ(cache.LoadModel("tank"), cache.GetModel("tank", "idle"));

    EXPECT_TRUE(cache.HasSequence("tank", "turret"));
    EXPECT_FALSE(cache.HasSequence("tank", "missing"));
    // An unknown sequence of a known image is simply false, but an unknown image is an error.
    EXPECT_THROW(cache.HasSequence("missing", "idle"), KeyNotFoundError);
    // Both stay empty if nothing is thrown, which fails the searches below. The two lookups throw
    // different error types, so a caller can tell a wrong image from a wrong sequence.
    std::string unknownImage, unknownSequence;
    try {
        cache.GetModel("missing", "idle");
    } catch (const KeyNotFoundError& e) {
        unknownImage = e.what();
    }
    try {
        cache.GetModel("tank", "missing");
    } catch (const InvalidOperationError& e) {
        unknownSequence = e.what();
    }
    EXPECT_NE(unknownImage.find("'missing'"), std::string::npos);
    EXPECT_NE(unknownSequence.find("'missing'"), std::string::npos);
    EXPECT_NE(unknownSequence.find("'tank'"), std::string::npos);
    EXPECT_NE(unknownImage, unknownSequence);
    EXPECT_EQ(&cache.SheetBuilder(), &cache.Loader().Builder());
}

TEST_F(ModelSequenceCacheTest, LoadingErrorsSurfaceWhenTheWorldIsMade) {
    AddModel("tank", 2, 1);
    // The model file exists but no transforms named nowhere do. The error comes out of ShowModels
    // itself, before any sequence is asked for.
    definitions = ParseModelDefinitions({"tank:", "\tidle: tank, nowhere"});
    EXPECT_ANY_THROW(ShowModels({std::make_shared<ModelSequenceCacheConfig>()}));
}

TEST_F(ModelSequenceCacheTest, WithoutDefinitionsTheCacheIsEmpty) {
    ShowModels({std::make_shared<ModelSequenceCacheConfig>()});
    EXPECT_TRUE(Cache().Models().Empty());
    EXPECT_THROW(Cache().GetModel("tank", "idle"), KeyNotFoundError);
    // Disposing a second time must do no harm.
    Cache().Dispose();
    Cache().Dispose();
}

} // namespace ModelSequenceCacheTests
} // namespace Veltor::Tesk
