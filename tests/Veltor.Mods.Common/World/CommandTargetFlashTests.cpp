/*
 * Checks the feedback given when a command is aimed at something: a marker if the config has one
 * for the command, otherwise a flash of the entity or frozen image, or an animation on the ground.
 * Each flash test builds a FlashWorld, edits its config, makes the flash from it and calls
 * ShowFor. Entity flashes and ground animations are not there when ShowFor returns, so those tests
 * tick the world before looking for them, while a frozen image is read without a tick. Marker
 * requests go to a callback that writes them down as text.
 */
#include "Veltor.Mods.Common/World/CommandTargetFlash.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Effects/DelayedEffect.h"
#include "Veltor.Mods.Common/Effects/FlashEntityEffect.h"

#include "../Combat/ShotWorld.h"
#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace CommandTargetFlashTests {

// A world with shown sequences ("shell" with "open"), a unit of the viewer
// at (2560, 2560) and a frozen image of it, and a flash whose marker
// requests are recorded.
struct FlashWorld {
    FlashWorld() {
        // The lambda keeps the address of this FlashWorld, as does the callback made in Flash(),
        // so the object must stay where it was built.
        w.worldParts.push_back([this] { return sequences.Part(); });
        w.Start();
        unit = w.Unit(w.viewer, {2560, 2560, 0});
        const ProjectedMapCoord cells[] = {{2, 2}};
        // The address of eye serves as the key of the vision source. A local will do because the
        // source is removed again before the constructor returns.
        int eye = 0;
        w.visibility->AddSource(&eye, VisionSourceKind::Vision, std::vector<MapCoord>{{2, 2}});
        // The image is made while the source still covers its one cell, (2, 2). The source goes
        // straight afterwards, so the image stands for something once seen there.
        w.visibility->ResolveDirtyCells(*w.viewer->ParticipantEntity());
        image = std::make_shared<FrozenImage>(unit->shared_from_this(), nullptr, cells, *w.viewer, false);
        w.visibility->RemoveSource(&eye);
        image->SetShown(true);
        image->SetOwner(w.viewer);
        config.MarkerSequences.Set("Attack", "strike");
        config.MarkerSequences.Set("Move", "");
        config.GroundImage = "shell";
        config.GroundSequence = "open";
    }
    CommandTargetFlash Flash() {
        // An entry reads image/sequence/palette@X, for example marks/strike/effect@1024. The
        // callback writes into this FlashWorld, so the flash must not outlive it.
        return CommandTargetFlash(config, [this](SimulationWorld&, Int3Position at, const std::string& i,
                                                 const std::string& s, const std::string& p) {
            markers.push_back(i + "/" + s + "/" + p + "@" + std::to_string(at.X));
        });
    }
    CommandTarget Target(TargetKind kind) {
        switch (kind) {
        case TargetKind::Entity: return CommandTarget::Entity(unit->shared_from_this());
        case TargetKind::Terrain: return CommandTarget::Position({1024, 1024, 0});
        case TargetKind::FrozenImage: return CommandTarget::Frozen(image);
        case TargetKind::None: break;
        }
        // Reached for TargetKind::None, and for a value outside the enum, so every path returns a
        // target.
        return CommandTarget::None;
    }
    // Lists the world's effects of type T in the world's own order. The pointers are borrowed and
    // die with their effects, so the tests ask again after each tick instead of keeping a list.
    template <class T>
    std::vector<const T*> Effects() {
        std::vector<const T*> found;
        for (const auto& effect : w.World().Effects())
            if (const auto* e = dynamic_cast<const T*>(effect.get())) found.push_back(e);
        return found;
    }

    // Declared before w and therefore destroyed after it, as the world's parts are made from these
    // sequences.
    Testing::ShotSequences sequences;
    Testing::RulesWorld w;
    SimEntity* unit = nullptr;
    std::shared_ptr<FrozenImage> image;
    CommandTargetFlashConfig config;
    std::vector<std::string> markers;
};

TEST(CommandTargetFlashTests, AListedCommandPlaysOnlyItsMarkerAtTheTargetsCentre) {
    for (TargetKind kind : {TargetKind::Entity, TargetKind::Terrain, TargetKind::FrozenImage}) {
        // A new world for each kind, so that markers and effects of the previous kind cannot be
        // counted again.
        FlashWorld t;
        t.config.MarkerImage = "marks";
        t.config.MarkerPalette = "effect";
        CommandTargetFlash flash = t.Flash();
        const CommandTarget target = t.Target(kind);
        EXPECT_TRUE(flash.ShowFor(t.w.World(), "Attack", target));
        t.w.World().Tick();
        // Comparing the whole list also fails if the marker is requested twice.
        EXPECT_EQ(t.markers,
                  std::vector<std::string>{"marks/strike/effect@" + std::to_string(target.CenterPosition().X)});
        EXPECT_TRUE(t.Effects<FlashEntityEffect>().empty());
        EXPECT_TRUE(t.Effects<DelayedEffect>().empty());
        // Checked for all three kinds, including the one that aims at the image itself: a marker
        // takes the place of the image's flash too.
        EXPECT_EQ(t.image->FlashTicks(), 0);
    }
}

TEST(CommandTargetFlashTests, WithoutAFullMarkerSettingTheKindsOwnFeedbackIsShown) {
    struct Case {
        const char* image;
        const char* palette;
        const char* command;
    };
    // Image, palette and command vary from case to case. Stop has no entry in MarkerSequences at
    // all.
    for (const Case c : {Case{"marks", "", "Attack"}, Case{"", "effect", "Attack"}, Case{"marks", "effect", "Move"},
                         Case{"marks", "effect", "Stop"}}) {
        FlashWorld t;
        t.config.MarkerImage = c.image;
        t.config.MarkerPalette = c.palette;
        EXPECT_FALSE(t.config.MarkerSequenceFor(c.command, 1).has_value());
        CommandTargetFlash flash = t.Flash();
        // The answer is true although no marker is found: it tells that some feedback is given,
        // not which.
        EXPECT_TRUE(flash.ShowFor(t.w.World(), c.command, t.Target(TargetKind::Terrain)));
        EXPECT_TRUE(t.Effects<DelayedEffect>().empty()) << "made at the end of the frame";
        t.w.World().Tick();
        EXPECT_TRUE(t.markers.empty()) << c.command;
        ASSERT_EQ(t.Effects<DelayedEffect>().size(), 1u) << c.command;
        // The animation stands at the exact position of the target.
        EXPECT_EQ(t.Effects<DelayedEffect>()[0]->Position(), (Int3Position{1024, 1024, 0}));
    }
    CommandTargetFlashConfig config;
    config.MarkerImage = "marks";
    config.MarkerPalette = "effect";
    config.MarkerSequences.Set("Attack", "strike");
    // Here the marker is fully set up, so the kind number alone is the reason for finding no
    // sequence. The unary plus makes the uint8_t print as a number instead of a character.
    for (uint8_t kind : {0, 4, 255}) EXPECT_FALSE(config.MarkerSequenceFor("Attack", kind).has_value()) << +kind;
}

TEST(CommandTargetFlashTests, AnEntityFlashesWithTheOverlayOrTheTint) {
    struct Case {
        int32_t mode;
        uint32_t colour;
        int32_t flags;
        Float3Vector tint;
        std::optional<float> alpha;
    };
    // In mode 0 the tint comes from the colour's channels: 0x20FF0000 has red 0xFF and no green or
    // blue, which gives {1, 0, 0}. Its alpha byte 0x20 would be about 0.13, yet 0.5 is expected.
    // In mode 1 the colour plays no part: the tint is 1.4 in each channel, with no flags and no
    // alpha.
    for (const Case c : {Case{0, 0xFFFFFFFFu, FlashEntityEffect::ColourTintFlags, {1, 1, 1}, 0.5f},
                         Case{0, 0x20FF0000u, FlashEntityEffect::ColourTintFlags, {1, 0, 0}, 0.5f},
                         Case{1, 0xFFFFFFFFu, 0, {1.4f, 1.4f, 1.4f}, std::nullopt}}) {
        FlashWorld t;
        t.config.FlashMode = c.mode;
        t.config.FlashColour = ArgbColor(c.colour);
        CommandTargetFlash flash = t.Flash();
        EXPECT_TRUE(flash.ShowFor(t.w.World(), "Attack", t.Target(TargetKind::Entity)));
        EXPECT_TRUE(t.Effects<FlashEntityEffect>().empty()) << "made at the end of the frame";
        t.w.World().Tick();
        ASSERT_EQ(t.Effects<FlashEntityEffect>().size(), 1u) << c.mode;
        // This reference points into an effect that is gone after the ticks below, so everything
        // is read from it before they run.
        const FlashEntityEffect& made = *t.Effects<FlashEntityEffect>()[0];
        EXPECT_EQ(&made.Entity(), t.unit);
        EXPECT_EQ(made.Counter(), 0) << "no delay";
        EXPECT_EQ(made.TintFlags(), c.flags);
        EXPECT_EQ(made.Tint(), c.tint);
        EXPECT_EQ(made.Alpha(), c.alpha) << "the colour's own alpha is not used";
        for (int i = 0; i < 4; ++i) t.w.World().Tick();
        EXPECT_TRUE(t.Effects<FlashEntityEffect>().empty()) << "two flashes two ticks apart";
    }
}

TEST(CommandTargetFlashTests, AnEntityGoneBeforeTheFrameEndsIsNotFlashed) {
    FlashWorld t;
    CommandTargetFlash flash = t.Flash();
    EXPECT_TRUE(flash.ShowFor(t.w.World(), "Attack", t.Target(TargetKind::Entity)));
    // The entity leaves after ShowFor has answered true but before the tick that would make the
    // effect. A true answer is therefore no promise that an effect follows.
    t.unit->SetInWorld(false);
    t.w.World().Tick();
    EXPECT_TRUE(t.Effects<FlashEntityEffect>().empty());
}

TEST(CommandTargetFlashTests, AFrozenImageFlashesAtOnceWithTheWholeColour) {
    for (int32_t mode : {0, 1}) {
        FlashWorld t;
        t.config.FlashMode = mode;
        t.config.FlashColour = ArgbColor(0x80FF0000u);
        CommandTargetFlash flash = t.Flash();
        EXPECT_TRUE(flash.ShowFor(t.w.World(), "Attack", t.Target(TargetKind::FrozenImage)));
        // No tick has run since ShowFor, so the count still stands at its full length.
        EXPECT_EQ(t.image->FlashTicks(), FrozenImage::FlashDuration);
        if (mode == 0) {
            EXPECT_EQ(t.image->FlashTint(), (std::array<float, 3>{1, 0, 0}));
            EXPECT_TRUE(t.image->FlashAlphaOn());
            EXPECT_EQ(t.image->FlashAlpha(), 0.5f);
        } else {
            // As with an entity, mode 1 leaves the red of the configured colour unused and sets no
            // alpha.
            EXPECT_EQ(t.image->FlashTint(), (std::array<float, 3>{1.4f, 1.4f, 1.4f}));
            EXPECT_FALSE(t.image->FlashAlphaOn());
        }
    }
}

TEST(CommandTargetFlashTests, NoTargetShowsNothing) {
    FlashWorld t;
    // With image and palette set, Attack would get a marker on a real target, so the missing
    // target is what keeps everything quiet.
    t.config.MarkerImage = "marks";
    t.config.MarkerPalette = "effect";
    CommandTargetFlash flash = t.Flash();
    EXPECT_FALSE(flash.ShowFor(t.w.World(), "Attack", CommandTarget::None));
    t.w.World().Tick();
    EXPECT_TRUE(t.markers.empty());
    // Looks at all effects and not at one type, so no kind of fallback can slip through.
    EXPECT_TRUE(t.w.World().Effects().empty());
}

TEST(CommandTargetFlashTests, TheDefaultMarkerIsAOneShotAnimationAndBadTintsAreRefused) {
    FlashWorld t;
    // Called on the class without a flash object, so no config is involved. Of these two calls
    // just the first may leave an effect.
    CommandTargetFlash::SpawnMarkerEffect(t.w.World(), {512, 512, 0}, "shell", "open", "");
    CommandTargetFlash::SpawnMarkerEffect(t.w.World(), {512, 512, 0}, "", "open", "");
    t.w.World().Tick();
    ASSERT_EQ(t.Effects<DelayedEffect>().size(), 1u) << "an empty image shows nothing";
    for (int i = 0; i < 4; ++i) t.w.World().Tick();
    EXPECT_TRUE(t.Effects<DelayedEffect>().empty()) << "ends with its sequence";

    CommandTargetFlashConfig config;
    // A tint needs three components, so two are refused.
    config.FlashTint = {1.0f, 2.0f};
    EXPECT_THROW(config.Validate(), ContentError);
    config.FlashTint = {1.0f, 2.0f, 3.0f};
    EXPECT_NO_THROW(config.Validate());
    // The tint was made valid first, which leaves the interval as the one reason for this error.
    config.FlashInterval = 0;
    EXPECT_THROW(config.Validate(), ContentError);
}

} // namespace CommandTargetFlashTests
} // namespace Veltor::Common
