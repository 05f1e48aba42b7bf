/*
 * Loads the configurations of several sprite overlays and body animations from rules text and
 * compares their fields. Where defaults are checked, they are read from a separate, untouched
 * object, so a value from the text cannot stand in for one. No world or entity is needed, because
 * only the field loader and the configuration types take part.
 */
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/AnimationOnEventConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/AnimationWhileNotifiedConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/FlaggedSequenceOverlayConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/LinkedFrameOverlayConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/OpeningOverlayConfig.h"

#include <gtest/gtest.h>

#include <string>

namespace Veltor::Common {
namespace SpriteOverlayConfigTextTests {

// Fills a newly constructed T, so a key the text leaves out keeps its default. T must be default
// constructible and known to the field loader.
template <class T>
T Load(const std::string& text) {
    T config;
    TypedObjectLoader::LoadFieldsFromTextNode(config,
                                              TextNode(SharedText(), ParseTextString(text, SharedText("test"), true)));
    return config;
}

// Apart from the defaults, the loaded values differ from what a new object holds wherever both are
// checked, so a key that was ignored would be noticed.
TEST(SpriteOverlayConfigTextTests, TheDefaultsHoldAndTheRulesTextFillsTheFields) {
    const OpeningOverlayConfig defaults;
    EXPECT_EQ(defaults.Offset, Int3Offset(0, 0, 384));
    EXPECT_EQ(defaults.ShadowOffset, Int3Offset(0, 128, 0));
    EXPECT_EQ(defaults.ShadowColour.Argb, 0x8C000000u);
    EXPECT_TRUE(defaults.PaletteIsPlayerPalette);
    EXPECT_EQ(defaults.Palette, "player");
    const auto opening = Load<OpeningOverlayConfig>(
        "Image: hatch\nOpeningSequence: open\nIdleSequence: loop\nClosingSequence: close\nShadowImage: s\n"
        "ShadowSequence: idle\nOffset: 1,2,3\nShadowOffset: 0,64,0\nShadowColour: 40000000\nShadowDepthOffset: -5\n"
        "PaletteIsPlayerPalette: false\n");
    EXPECT_EQ(opening.Image, "hatch");
    EXPECT_EQ(opening.ClosingSequence, "close");
    EXPECT_EQ(opening.Offset, Int3Offset(1, 2, 3));
    EXPECT_EQ(opening.ShadowOffset, Int3Offset(0, 64, 0));
    EXPECT_EQ(opening.ShadowDepthOffset, -5);
    // The default is true, so only a parsed "false" can pass this check.
    EXPECT_FALSE(opening.PaletteIsPlayerPalette);

    const AnimationOnEventConfig onEvent;
    EXPECT_EQ(onEvent.BodyName, "body");
    EXPECT_EQ(onEvent.MovementMask, 1);
    const auto moving = Load<AnimationOnEventConfig>("SequenceName: run\nBodyName: legs\nMovementMask: 6\n");
    EXPECT_EQ(moving.SequenceName, "run");
    EXPECT_EQ(moving.BodyName, "legs");
    EXPECT_EQ(moving.MovementMask, 6);

    const AnimationWhileNotifiedConfig notified;
    EXPECT_EQ(notified.KindMask, 3);
    EXPECT_EQ(notified.BodyName, "body");
    // The default is 3, so reading 2 shows that the text replaces the mask and is not combined
    // with it: 3 | 2 would still be 3.
    EXPECT_EQ(Load<AnimationWhileNotifiedConfig>("KindMask: 2\n").KindMask, 2);

    EXPECT_EQ(Load<LinkedFrameOverlayConfig>("Sequence: dock\n").Sequence, "dock");
    const auto overlay =
        Load<FlaggedSequenceOverlayConfig>("Sequence: lights\nPalette: team\nPaletteIsPlayerPalette: true\n");
    EXPECT_EQ(overlay.Sequence, "lights");
    EXPECT_EQ(overlay.Palette, "team");
    EXPECT_TRUE(overlay.PaletteIsPlayerPalette);
}

} // namespace SpriteOverlayConfigTextTests
} // namespace Veltor::Common
