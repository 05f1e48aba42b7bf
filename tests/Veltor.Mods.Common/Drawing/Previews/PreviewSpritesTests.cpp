/*
 * Checks how a sprite body's config becomes preview sprites, and how those become draw items with
 * the right image, palette, offset and depth. Tests adjust the configs first, then build the
 * preview values from them, and then enumerate sprites or render. The fixture's palette lookup
 * records each requested name, so a test can see which palettes were asked for and also that none
 * was.
 */
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSprites.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Mods.Common/Health/HealthInit.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameConfig.h"

#include "../Bodies/SpriteBodyWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace PreviewSpritesTests {

struct PreviewFixture {
    PreviewFixture() { world.body->Sequence = "idle"; }
    // The descriptor is stored in a member so that it outlives the values built from it, and a
    // second call replaces it. The lookup captures the fixture, so the returned values must not be
    // used after the fixture is gone. It returns a null palette, because the tests compare just
    // the names.
    EntityPreviewValues Values(std::vector<std::shared_ptr<EntityInit>> inits) {
        kind = EntityDescriptor::FromConfigs("Tank", {world.sprites, world.body});
        TypeIndexedSet set;
        for (auto& init : inits) set.Add(init);
        EntityPreviewValues values(*kind, world.shown.Renderer(), set);
        values.SetPaletteLookup([this](std::string_view name) {
            palettes.emplace_back(name);
            return std::shared_ptr<PaletteReference>();
        });
        return values;
    }
    std::vector<PreviewSprite> Sprites(const EntityPreviewValues& values,
                                       std::shared_ptr<PaletteReference> palette = {}) {
        std::vector<PreviewSprite> sprites;
        for (const PreviewSprite& s :
             world.body->EnumeratePreviewSprites(values, "tank", values.MakeFacingFunction(), std::move(palette)))
            sprites.push_back(s);
        return sprites;
    }
    Veltor::Testing::SpriteBodyWorld world;
    std::shared_ptr<const EntityDescriptor> kind;
    std::vector<std::string> palettes;
};

TEST(PreviewSpritesTests, ABodyDisabledWithNoFlagsShowsNothing) {
    PreviewFixture f;
    f.world.body->Condition = std::make_shared<FlagExpression>("armed");
    // Has to follow the assignment of the condition, as it works out the default state from it.
    // With no flags set, "armed" is false and the body counts as disabled.
    f.world.body->EvaluateDefaultConditions();
    EntityPreviewValues values = f.Values({});
    EXPECT_TRUE(f.Sprites(values).empty());
}

TEST(PreviewSpritesTests, TheBodyLoopsItsDamageStateVariantAtThePreviewPosition) {
    struct Case {
        int32_t Health;
        const char* Sequence;
    };
    // Full health keeps the plain sequence name and 80 adds the "light-" prefix. Health 30 and 10
    // both expect the "heavy-" variant.
    const Case cases[] = {{100, "idle"}, {80, "light-idle"}, {30, "heavy-idle"}, {10, "heavy-idle"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Health);
        PreviewFixture f;
        EntityPreviewValues values = f.Values({std::make_shared<HealthInit>(c.Health, false)});
        std::vector<PreviewSprite> sprites = f.Sprites(values);
        ASSERT_EQ(sprites.size(), 1u);
        EXPECT_EQ(sprites[0].Animation->CurrentSequence(), sprites[0].Animation->GetSequence(c.Sequence));
        EXPECT_EQ(sprites[0].Offset, PreviewSprite::ZeroOffset());
        // Depth is a shared pointer, so this tests identity: the body must hand out the shared
        // zero function and not an equal one of its own.
        EXPECT_EQ(sprites[0].Depth, PreviewSprite::ZeroDepth());
        // The body names no palette here, so the palette passed by the caller is used without a
        // lookup.
        EXPECT_TRUE(f.palettes.empty());
    }
}

TEST(PreviewSpritesTests, AConfiguredPlayerPaletteIsItsNameFollowedByTheOwnersName) {
    struct Case {
        const char* Palette;
        bool Player;
        std::vector<std::string> Looked;
    };
    // With the player flag set, "team" and the owner "Multi1" are joined into "teamMulti1".
    // Without it, "terrain" is looked up unchanged, although the owner is the same.
    const Case cases[] = {{"team", true, {"teamMulti1"}}, {"terrain", false, {"terrain"}}, {"", true, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Palette);
        PreviewFixture f;
        f.world.body->Palette = c.Palette;
        f.world.body->PaletteIsPlayerPalette = c.Player;
        EntityPreviewValues values = f.Values({std::make_shared<OwnerInit>("Multi1")});
        EXPECT_EQ(f.Sprites(values).size(), 1u);
        EXPECT_EQ(f.palettes, c.Looked);
    }
}

TEST(PreviewSpritesTests, RenderPreviewDrawsTheKindsImageInTheSpriteBodysPalette) {
    PreviewFixture f;
    f.world.sprites->ImagesByFaction.Set("north", "TANK");
    f.world.sprites->Image = "fx";
    EntityPreviewValues values =
        f.Values({std::make_shared<OwnerInit>("Multi1"), std::make_shared<FactionInit>("north")});
    std::vector<SpriteDrawItem> items;
    for (const SpriteDrawItem& item : RenderPreview(values, Int3Position(2048, 2048, 0))) items.push_back(item);
    EXPECT_FALSE(items.empty());
    // The list must hold exactly this one name: the sprite config's player palette joined to the
    // owner's name, looked up a single time for the whole render.
    EXPECT_EQ(f.palettes, (std::vector<std::string>{"playerMulti1"}));
    for (const SpriteDrawItem& item : items) EXPECT_EQ(item.Position(), Int3Position(2048, 2048, 0));
}

TEST(PreviewSpritesTests, BodyOffsetsTurnWithTheFacingQuantisedOnlyWhenAskedAndDepthFollows) {
    ModelFrameConfig frame;
    const Int3Offset local(300, 40, 10);
    TurnAngle facing(300);
    // Captures the local by reference, so the assignment further down reaches functions that were
    // built earlier.
    auto source = std::make_shared<const PreviewSpriteSource::FacingFunction>([&facing] { return facing; });
    // A facing count of 0 means that the facing is used as it is, while 4 snaps it to one of four
    // directions before the offset is turned.
    auto [exact, exactDepth] = MakeBodyOffsetFunctions(frame, local, 0, source);
    auto [quantised, quantisedDepth] = MakeBodyOffsetFunctions(frame, local, 4, source);
    const Int3Offset turned = frame.LocalToWorld(local.Rotate(IntRotation::FromYaw(TurnAngle(300))));
    EXPECT_EQ((*exact)(), turned);
    // The depth is derived from the turned offset, its Y plus its Z plus 1, so it changes with the
    // facing too.
    EXPECT_EQ((*exactDepth)(), turned.Y + turned.Z + 1);
    const TurnAngle snapped = frame.QuantizeFacing(TurnAngle(300), 4);
    // If 300 were already one of the four directions, the exact and the quantised offsets would
    // agree and the next check would show nothing.
    ASSERT_NE(snapped, TurnAngle(300));
    EXPECT_EQ((*quantised)(), frame.LocalToWorld(local.Rotate(IntRotation::FromYaw(snapped))));
    // The facing is read at each call.
    facing = TurnAngle::Zero;
    // At a zero facing the rotation drops out, leaving just the conversion from local to world
    // axes.
    EXPECT_EQ((*exact)(), frame.LocalToWorld(local));
}

TEST(PreviewSpritesTests, AFootprintlessKindDrawsOverlaysAtDepth512) {
    PreviewFixture f;
    // The fixture's kind has a sprite config and a body config but no footprint, so the depth
    // function falls back to a constant.
    EntityPreviewValues values = f.Values({});
    EXPECT_EQ((*MakeFootprintPreviewDepth(values))(), 512);
}

} // namespace PreviewSpritesTests
} // namespace Veltor::Common
