// Sequences of the first game's sequence loader: facings picked through the
// classic 32-facing table when a sequence asks for it, evenly spaced
// otherwise. Frame i of the test file sits at offset x = i, so the frame
// shown tells the stored facing picked.

#include "Veltor.Mods.Tesk/Drawing/SpriteSequences/ClassicFacingTable.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteSequences/TableFacedSequence.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteSequences/TableFacedSequenceLoader.h"

#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Graphics/TestFrames.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Tesk::Testing {
namespace {

// Members are destroyed in reverse order, so the cache goes before the loader and the content it
// was built on. The content keeps a plain pointer to the loader, which is why both live in one
// object.
struct TableFacedSequences {
    TableFacedSequences() {
        graphics.sequenceLoader = &loader;
        graphics.sequenceFiles = {"sequences.yaml"};
        std::string frames = "frames\n";
        for (int32_t i = 0; i < 32; ++i) frames += fmt::format("4 2 1 {} 0\n", i);
        graphics.files.Set("many.frames", frames);
    }

    // The definitions must be in place before the cache is built and its sprites are loaded. An
    // error in them leaves through this call, which the failure test relies on.
    void Load(const std::string& definitions) {
        graphics.files.Set("sequences.yaml", definitions);
        cache = std::make_unique<SequenceCache>(graphics.Files(), graphics, nullptr, nullptr);
        cache->LoadSprites();
    }

    // Needs an earlier Load, since the cache is null until then. Casting to a reference throws
    // std::bad_cast if the loader made another type of sequence, so a test cannot go on with the
    // wrong one.
    const TableFacedSequence& Get(std::string_view image, std::string_view sequence) const {
        return dynamic_cast<const TableFacedSequence&>(*cache->GetSequence(image, sequence));
    }

    ::Veltor::Testing::TestGraphicsContent graphics;
    TableFacedSequenceLoader loader{256, 64};
    std::unique_ptr<SequenceCache> cache;
};

TEST(ClassicFacingTable, ThirtyTwoFacingsGoThroughTheTableOthersSnapEvenly) {
    // The pairs sit on both sides of the thresholds: 19 is still facing 0 and 20 is facing 1.
    // Angles outside 0 to 1023 wrap first: 1044 counts as 20, and -4 as 1020, which lies past the
    // last threshold and is facing 0 again.
    const std::vector<std::pair<int32_t, int32_t>> classic = {{0, 0},    {19, 0},        {20, 1},    {51, 1},
                                                              {52, 2},   {256, 8},       {1003, 31}, {1004, 0},
                                                              {1023, 0}, {1024 + 20, 1}, {-4, 0}};
    for (const auto& [facing, index] : classic) EXPECT_EQ(QuantizeFacingByTable(facing, 32), index) << facing;
    // Strictly rising thresholds leave each facing a range of its own; two equal ones would make a
    // facing that no angle reaches.
    for (std::size_t i = 1; i < ClassicFacingThresholds.size(); ++i)
        EXPECT_LT(ClassicFacingThresholds[i - 1], ClassicFacingThresholds[i]);
    // Eight facings are 128 apart, so 64 is the first angle that rounds up to facing 1. 1000
    // rounds up past the full turn of 1024 and comes back to 0.
    EXPECT_EQ(QuantizeFacingByTable(64, 8), 1);
    EXPECT_EQ(QuantizeFacingByTable(1000, 8), 0);
    EXPECT_THROW(QuantizeFacingByTable(0, 0), DivideByZeroError);
}

TEST(TableFacedSequence, TheOptionPicksFacingsThroughTheTable) {
    TableFacedSequences s;
    s.Load("harv:\n"
           "    Defaults:\n"
           "        Filename: many.frames\n"
           "    idle:\n"
           "        Facings: 32\n"
           "        UseClassicFacings: true\n"
           "    move:\n"
           "        Facings: 8\n"
           "    turn:\n"
           "        Facings: 32\n");
    // No Length is given, so each facing takes one frame and the frame offset equals the facing's
    // index.
    const TableFacedSequence& idle = s.Get("harv", "idle");
    EXPECT_TRUE(idle.UseFacingTable());
    // 40 lies past the table's first two thresholds, where even spacing
    // would still show facing 1.
    for (const auto& [facing, index] : std::vector<std::pair<int32_t, int32_t>>{{40, 1}, {60, 2}, {1010, 0}}) {
        EXPECT_EQ(idle.GetFacingFrameOffset(TurnAngle(facing)), index) << facing;
        EXPECT_EQ(idle.GetSprite(0, TurnAngle(facing))->Offset().X, static_cast<float>(index)) << facing;
    }
    const TableFacedSequence& move = s.Get("harv", "move");
    EXPECT_FALSE(move.UseFacingTable());
    EXPECT_EQ(move.QuantizeFacing(TurnAngle(64)), 1);
    EXPECT_EQ(move.QuantizeFacing(TurnAngle(1000)), 0);
    // With 32 evenly spaced facings the step is 32 and half a step is added: 60 gives 76 / 32 = 2,
    // and 40 gives 56 / 32 = 1.
    EXPECT_EQ(s.Get("harv", "turn").QuantizeFacing(TurnAngle(60)), 2);
    EXPECT_EQ(s.Get("harv", "turn").QuantizeFacing(TurnAngle(40)), 1);
}

TEST(TableFacedSequence, TheOptionWithoutThirtyTwoFacingsFailsNamingImageAndSequence) {
    // The option from the sequence itself or from the image's defaults.
    for (const char* where : {"    idle:\n        Facings: 16\n        UseClassicFacings: true\n",
                              "        UseClassicFacings: true\n    idle:\n        Facings: 16\n"}) {
        TableFacedSequences s;
        try {
            // The appended text starts at the depth of the sequence or of the Defaults' entries,
            // so its indentation alone decides which of the two carries the option.
            s.Load(std::string("harv:\n    Defaults:\n        Filename: many.frames\n") + where);
            ADD_FAILURE() << where;
        } catch (const ContentError& error) {
            // Searching for the sentence inside the message leaves room for other text around it.
            EXPECT_NE(std::string(error.what())
                          .find("The image harv has the sequence idle, which uses the classic "
                                "facings with 16 facings: they need exactly 32."),
                      std::string::npos)
                << error.what();
        }
    }
}

} // namespace
} // namespace Veltor::Tesk::Testing
