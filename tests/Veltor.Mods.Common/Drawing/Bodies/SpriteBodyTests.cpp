/*
 * Checks the sprite body from configuration to drawing: which image and palette it uses, what it
 * draws, when it reports a change, its size, damage variants and depth keys, and the checks made
 * as rules load. An animation reaches the body wrapped in an OffsetAnimation, which adds optional
 * callbacks for offset and hiding; the body keeps a pointer to that wrapper, so the wrapper must
 * outlive its entry. SpriteBodyWorld builds units from its sprites configuration, which is why
 * tests change that configuration before calling Unit, unless they check that a later change is
 * ignored.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Presentation/RendererPaletteBank.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Drawing/Bodies/DamageStateVariants.h"
#include "Veltor.Mods.Common/DrawItems/DepthKeyWithOffset.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyVariant.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyVariantConfig.h"

#include "../../../Veltor.Game/Graphics/RendererFixture.h"
#include "../../../Veltor.Game/Presentation/PresentationFixture.h"
#include "SpriteBodyWorld.h"
#include "TestSupport/Graphics/PlainDrawView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace SpriteBodyTests {

using Veltor::Testing::SpriteBodyWorld;

struct ImageCase {
    const char* image;
    std::vector<std::pair<std::string, std::string>> byFaction;
    const char* faction;
    const char* expected;
};

TEST(SpriteBodyImage, FactionEntryThenImageThenTheKindsNameLowerCased) {
    SpriteBodyWorld w;
    std::shared_ptr<SimEntity> unit = w.Unit();
    // Traced through the rows: north with an entry gives tank-north, south finds no entry and
    // takes the image Tank, and with no image either, the kind's own name unit remains. The
    // results are lower-cased.
    const std::vector<ImageCase> cases = {
        {"", {}, "north", "unit"},
        {"Tank", {}, "north", "tank"},
        {"Tank", {{"north", "Tank-North"}}, "north", "tank-north"},
        {"Tank", {{"north", "Tank-North"}}, "south", "tank"},
        {"", {{"", "empty-key"}}, "", "unit"}, // an empty faction never matches
    };
    for (const ImageCase& c : cases) {
        SCOPED_TRACE(c.expected);
        SpriteBodyConfig config;
        config.Image = c.image;
        for (const auto& [faction, image] : c.byFaction) config.ImagesByFaction.Set(faction, image);
        EXPECT_EQ(SpriteBodyConfig::ResolveKeyedOverride(config, unit->Descriptor(), c.faction), c.expected);
    }
}

TEST(SpriteBodyImage, TheBodyResolvesOnceForTheFactionItWasBuiltFor) {
    SpriteBodyWorld w;
    w.sprites->ImagesByFaction.Set("north", "Tank");
    TypeIndexedSet inits;
    inits.Add(std::make_shared<FactionInit>(std::string("north")));
    std::shared_ptr<SimEntity> unit = w.Unit("unit", inits);
    SpriteBody& body = unit->Get<SpriteBody>();
    EXPECT_EQ(body.Faction(), "north");
    EXPECT_EQ(body.ImageName(*unit), "tank");
    // The configuration is shared with the living unit, so this edit would show if the body looked
    // the name up again.
    w.sprites->ImagesByFaction.Set("north", "other");
    EXPECT_EQ(body.ImageName(*unit), "tank") << "kept from the first call";

    // Values taken from the live entity carry its faction, unless they name one.
    EntityInitValues values("unit");
    // Adds the body's faction to values that lack one; a value already present, south below, is
    // left as it is.
    body.AddFactionValue(*unit, values);
    ASSERT_NE(values.GetOrDefault<FactionInit>(), nullptr);
    EXPECT_EQ(values.GetOrDefault<FactionInit>()->Value(), "north");
    EntityInitValues named("unit");
    named.Add(std::make_shared<FactionInit>(std::string("south")));
    body.AddFactionValue(*unit, named);
    EXPECT_EQ(named.GetOrDefault<FactionInit>()->Value(), "south");
}

TEST(SpriteBodyImage, AFactionEntryWithoutAnImageStopsTheRules) {
    SpriteBodyConfig config;
    config.ImagesByFaction.Set("north", "tank");
    EXPECT_NO_THROW(config.CheckFactionImages("tank"));
    config.ImagesByFaction.Set("south", "");
    try {
        config.CheckFactionImages("tank");
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("tank"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("'south'"), std::string::npos);
    }
}

class SpriteBodyTest : public ::testing::Test {
protected:
    // players is filled from w, and members are built in the order they are declared, so w has to
    // stay declared above players.
    SpriteBodyTest() : players(w.shown.Participants({{"Multi0", 1}, {"Multi1", 2}})) {}

    std::shared_ptr<SimEntity> OwnedUnit() {
        std::shared_ptr<SimEntity> unit = w.Unit();
        unit->SetOwner(players[0]);
        return unit;
    }
    SpriteAnimation Animation(const char* sequence = "idle") {
        SpriteAnimation animation(*w.shown.World().Map(), *w.shown.sequences, "tank");
        animation.PlayRepeating(sequence);
        return animation;
    }

    SpriteBodyWorld w;
    std::vector<ParticipantObject*> players;
};

TEST_F(SpriteBodyTest, PalettesOfAnimationsAddedWithoutOneFollowTheConfigAndTheOwner) {
    std::shared_ptr<SimEntity> unit = OwnedUnit();
    SpriteBody& body = unit->Get<SpriteBody>();
    SpriteAnimation a = Animation(), b = Animation();
    OffsetAnimation player(a), fixed(b);
    // Without a palette argument the entry takes the configuration's choice, here the player
    // palette; with one, the name is fixed.
    body.AddAnimation(player);
    body.AddAnimation(fixed, std::string("effect"));
    ASSERT_EQ(body.Animations().size(), 2u);
    EXPECT_TRUE(body.Animations()[0].IsPlayerPalette);
    EXPECT_EQ(SpriteBody::PaletteNameFor(*unit, body.Animations()[0]), "playerMulti0");
    EXPECT_EQ(SpriteBody::PaletteNameFor(*unit, body.Animations()[1]), "effect");

    // The owner's name is appended when the palette name is asked for, so a change of owner needs
    // no new entry: playerMulti0 becomes playerMulti1.
    unit->ChangeOwner(players[1]);
    EXPECT_EQ(SpriteBody::PaletteNameFor(*unit, body.Animations()[0]), "playerMulti1");
    EXPECT_EQ(SpriteBody::PaletteNameFor(*unit, body.Animations()[1]), "effect");

    // A config palette is fixed.
    SpriteBodyWorld other;
    other.sprites->Palette = "units";
    std::shared_ptr<SimEntity> plain = other.Unit();
    SpriteBody& otherBody = plain->Get<SpriteBody>();
    otherBody.AddAnimation(player);
    EXPECT_FALSE(otherBody.Animations()[0].IsPlayerPalette);
    EXPECT_EQ(otherBody.Animations()[0].PaletteName, "units");
}

// The world pass draws an entity through its render sources: the body's
// visible animations, with the palettes of the world's renderer (a
// presenter of its own here, whose bank holds the player palettes); any
// other view gets nothing.
class SpriteBodyDrawTest : public Veltor::Testing::RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        MakeRenderer();
    }
};

TEST_F(SpriteBodyDrawTest, TheWorldPassDrawsTheVisibleAnimationsOfTheBody) {
    Veltor::Testing::PresentationFixture presentation;
    std::unique_ptr<WorldRenderer> paletted = presentation.PalettedRenderer();
    WorldRenderer& renderer = *paletted;
    const std::vector<uint32_t> colours(256, 0xFF000000u);
    // Registered before the first draw, because the body then looks up the palette of its owner by
    // this name, and Multi0 owns the unit.
    renderer.AddPalette("playerMulti0", std::make_shared<FixedPalette>(std::span<const uint32_t>(colours)), false,
                        false);
    SpriteBodyWorld w;
    std::vector<ParticipantObject*> players = w.shown.Participants({{"Multi0", 1}});
    std::shared_ptr<SimEntity> unit = w.Unit();
    unit->SetOwner(players[0]);
    SpriteBody& body = unit->Get<SpriteBody>();
    SpriteAnimation a(*w.shown.World().Map(), *w.shown.sequences, "tank"), b = a;
    a.PlayRepeating("idle");
    b.PlayRepeating("idle");
    bool hidden = true;
    // hidden is captured by reference and read at each draw, so flipping it below brings the
    // second animation back without adding it again.
    OffsetAnimation shown(a), concealed(b, {}, [&] { return hidden; });
    body.AddAnimation(shown);
    body.AddAnimation(concealed);

    EXPECT_EQ(unit->Renderables(renderer).size(), 1u) << "the hidden one is not drawn";
    EXPECT_NE(body.Animations()[0].PaletteRef, nullptr) << "resolved on the first draw";
    hidden = false;
    EXPECT_EQ(unit->Renderables(renderer).size(), 2u);
    Veltor::Testing::PlainDrawView plain;
    EXPECT_TRUE(unit->Renderables(plain).empty());
}

TEST_F(SpriteBodyTest, TicksEveryAnimationButTellsTheIndexOnlyOfChanges) {
    std::shared_ptr<SimEntity> unit = OwnedUnit();
    SpriteBody& body = unit->Get<SpriteBody>();
    int updates = 0;
    // Counts the world's update events for this unit alone. The handler refers to locals of the
    // test, so it is removed at the end, before they go.
    auto counter = w.shown.World().EntityUpdated().Add([&](SimEntity& e) {
        if (&e == unit.get()) ++updates;
    });
    SpriteAnimation shownAnimation = Animation(), hiddenAnimation = Animation();
    bool hidden = true;
    Int3Offset offset{};
    OffsetAnimation shown(shownAnimation, [&](Int3Position) { return offset; }, {});
    OffsetAnimation concealed(hiddenAnimation, {}, [&] { return hidden; });
    body.AddAnimation(shown);
    body.AddAnimation(concealed);

    body.Tick(*unit);
    EXPECT_EQ(updates, 1) << "the first tick sees a sequence and a visible animation";
    EXPECT_EQ(hiddenAnimation.FrameCounter(), 1) << "a hidden animation still ticks";
    body.Tick(*unit);
    EXPECT_EQ(updates, 1) << "nothing changed";

    std::vector<IntRect> bounds;
    for (IntRect r : body.ScreenBounds(*unit, w.shown.Renderer())) bounds.push_back(r);
    EXPECT_EQ(bounds.size(), 1u) << "the hidden one has no rectangle";

    // updates is the running total since the test began, not the count for the step: it stands at
    // 1 before the first step and at 4 after the last.
    struct Step {
        const char* what;
        std::function<void()> change;
        int updates;
    };
    // A change of visibility, offset or sequence adds one update each. Staying as before adds
    // none, and playing drive when drive already plays is no change either.
    const std::vector<Step> steps = {
        {"becomes visible", [&] { hidden = false; }, 2},
        {"stays", [] {}, 2},
        {"moves", [&] { offset = Int3Offset(0, 10, 0); }, 3},
        {"new sequence", [&] { shownAnimation.PlayRepeating("drive"); }, 4},
        {"same sequence again", [&] { shownAnimation.PlayRepeating("drive"); }, 4},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        body.Tick(*unit);
        EXPECT_EQ(updates, s.updates);
    }
    bounds.clear();
    for (IntRect r : body.ScreenBounds(*unit, w.shown.Renderer())) bounds.push_back(r);
    EXPECT_EQ(bounds.size(), 2u);

    // Removal picks out the entry of this wrapper and leaves the other, whose Placed still points
    // to concealed.
    body.RemoveAnimation(shown);
    ASSERT_EQ(body.Animations().size(), 1u);
    EXPECT_EQ(body.Animations()[0].Placed, &concealed);
    w.shown.World().EntityUpdated().Remove(counter);
}

TEST_F(SpriteBodyTest, AutoSizeIsTheLargestFrameOfTheVisibleAnimations) {
    std::shared_ptr<SimEntity> unit = OwnedUnit();
    SpriteBody& body = unit->Get<SpriteBody>();
    EXPECT_EQ(body.AutoSize(), (Int2Pair{0, 0}));
    SpriteAnimation a = Animation();
    OffsetAnimation placed(a);
    body.AddAnimation(placed);
    Float3Vector size = a.CurrentSprite()->Size();
    float scale = a.CurrentSequence()->Scale();
    // The frame size times the sequence's scale, with the fraction cut off by the cast.
    const Int2Pair expected{static_cast<int32_t>(size.X * scale), static_cast<int32_t>(size.Y * scale)};
    EXPECT_EQ(body.AutoSize(), expected);
    // This one was not told to play, so it has no current sequence to take a frame or scale from
    // and must be passed over.
    SpriteAnimation none(*w.shown.World().Map(), *w.shown.sequences, "tank");
    OffsetAnimation unstarted(none);
    body.AddAnimation(unstarted);
    EXPECT_EQ(body.AutoSize(), expected) << "an animation without a sequence has no size";
}

TEST_F(SpriteBodyTest, TheVariantIsFoundAsASpriteBodyAndHasNoForegroundRenderables) {
    // Has to be replaced before the unit is made. The variant is then found under the type of its
    // base and can be cast to its own.
    w.sprites = std::make_shared<SpriteBodyVariantConfig>();
    std::shared_ptr<SimEntity> unit = OwnedUnit();
    SpriteBody* body = unit->GetOrDefault<SpriteBody>();
    ASSERT_NE(body, nullptr);
    auto* variant = TypeCast<SpriteBodyVariant>(body);
    ASSERT_NE(variant, nullptr);
    EXPECT_TRUE(variant->ForegroundRenderables().empty());
    // Compares addresses: the same empty list comes back from both calls.
    EXPECT_EQ(&variant->ForegroundRenderables(), &variant->ForegroundRenderables());
}

TEST_F(SpriteBodyTest, WithoutAFacingMoverTheFacingIsTheZeroAngle) {
    std::shared_ptr<SimEntity> unit = OwnedUnit();
    EXPECT_EQ(SpriteBody::MakeFacingSource(*unit)(), TurnAngle::Zero);
}

struct VariantCase {
    int32_t damageState;
    const char* name;
    const char* expected;
};

TEST_F(SpriteBodyTest, DamageVariantsFallBackThroughTheLesserStates) {
    SpriteAnimation a = Animation();
    // Variants are tried from the state's own prefix down to the lesser ones: 32 misses critical,
    // then finds heavy-idle; 4 finds light-idle; 1 takes no prefix. A prefix already in the name
    // is stripped first, so light-idle at state 1 gives idle. drive has no variant to find and
    // comes back unchanged.
    const std::vector<VariantCase> cases = {
        {32, "idle", "heavy-idle"}, // no critical variant: the threshold-8 one
        {16, "idle", "heavy-idle"},       {8, "idle", "heavy-idle"}, {4, "idle", "light-idle"},
        {2, "idle", "light-idle"},        {1, "idle", "idle"},       {0, "idle", "idle"},
        {32, "heavy-idle", "heavy-idle"}, // never prefixed twice
        {1, "light-idle", "idle"},        {32, "drive", "drive"},
    };
    for (const VariantCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.damageState) + " " + c.name);
        EXPECT_EQ(PickDamageStateVariant(a, c.damageState, c.name), c.expected);
    }
    EXPECT_EQ(NormaliseDamageStateName("critical-heavy-idle"), "heavy-idle") << "one prefix at most";
}

TEST_F(SpriteBodyTest, DepthKeysAreRelativeToTheCentre) {
    std::shared_ptr<SimEntity> unit = OwnedUnit();
    Veltor::Testing::BodyTestSpot& spot = w.Spot(*unit);
    spot.at = Int3Position(700, 100, 20);
    // The key is (centre Y - point Y) + (centre Z - point Z) + the offset: (100 - 40) + (20 - 5) +
    // 1 = 76. X plays no part, and a point at the centre yields the offset alone, 1.
    EXPECT_EQ(DepthKeyWithOffset(*unit, {0, 40, 5}, 1), 76);
    EXPECT_EQ(DepthKeyWithOffset(*unit, spot.at, 1), 1);
    auto depth = DepthKeyFunction(*unit, 1);
    // The same function is used after the unit moves, so it must read the centre at each call; a
    // point 60 less in Y and 15 less in Z gives 60 + 15 + 1 = 76 at both places.
    for (Int3Position at : {Int3Position(700, 100, 20), Int3Position(-5, 9000, 300)}) {
        spot.at = at;
        EXPECT_EQ(depth(at + Int3Offset(0, -60, -15)), 76);
    }
    // INT32_MAX - (-1) is one past the largest value. The expected result is a wrap to INT32_MIN,
    // which plain signed arithmetic does not promise in C++, where such an overflow is undefined.
    spot.at = Int3Position(0, INT32_MAX, 0);
    EXPECT_EQ(DepthKeyWithOffset(*unit, {0, -1, 0}, 0), INT32_MIN) << "wraps";
}

} // namespace SpriteBodyTests
} // namespace Veltor::Common

namespace Veltor::Common {
namespace SpriteBodyTests {

// Parses lines of rules text and hangs the top-level entries under one root node, the shape the
// field loader takes. A leading tab puts a line under the entry above it.
TextNode Node(const std::vector<std::string>& lines) {
    return TextNode(SharedText(), IndentedTextParser::Parse(lines, "test.yaml", true));
}

TEST(SpriteBodyConfigs, LoadFromRulesTextWithTheirDefaults) {
    SpriteBodyConfig sprites;
    EXPECT_EQ(sprites.PlayerPalette, SpriteBodyConfig::DefaultPlayerPalette);
    // south has a key and no value. It still loads as an entry, which is why the count is 2, and
    // the missing image is found by the separate check.
    TypedObjectLoader::LoadFieldsFromTextNode(
        sprites, Node({"Image: Tank", "ImagesByFaction:", "\tnorth: tank-north", "\tsouth:"}));
    EXPECT_EQ(sprites.Image, "Tank");
    ASSERT_EQ(sprites.ImagesByFaction.Count(), 2u);
    EXPECT_EQ(sprites.ImagesByFaction.Get("north"), "tank-north");
    EXPECT_THROW(sprites.CheckFactionImages("tank"), ContentError) << "south has no image";

    BodyAnimationConfig body;
    EXPECT_EQ(body.Sequence, BodyAnimationConfig::DefaultSequence);
    TypedObjectLoader::LoadFieldsFromTextNode(
        body, Node({"IntroSequence: make", "FollowGround: true", "PaletteIsPlayerPalette: true", "Palette: tint"}));
    EXPECT_EQ(body.IntroSequence, "make");
    EXPECT_TRUE(body.FollowGround);
    EXPECT_TRUE(body.PaletteIsPlayerPalette);
    EXPECT_EQ(body.Palette, "tint");
    // Fields not named in the text keep their defaults, even after loading.
    EXPECT_EQ(body.BodyName, BodyAnimationConfig::DefaultBodyName);
    // Text that is no boolean is an error, not false.
    EXPECT_THROW(TypedObjectLoader::LoadFieldsFromTextNode(body, Node({"FollowGround: maybe"})), Error);
}

} // namespace SpriteBodyTests
} // namespace Veltor::Common

namespace Veltor::Common {
namespace SpriteBodyTests {

TEST(SpriteBodyConfigs, AFactionWithoutAnImageStopsTheRulesAsTheyLoad) {
    // Builds a rule set holding one kind whose south image is given; one empty table stands in for
    // four of the others. Create runs the configuration's check, so a missing image surfaces here
    // without a call to CheckFactionImages.
    auto load = [](const std::string& southImage) {
        auto sprites = std::make_shared<SpriteBodyConfig>();
        sprites->ImagesByFaction.Set("north", "tank-north");
        sprites->ImagesByFaction.Set("south", southImage);
        auto table = std::make_shared<RuleSet::DescriptorTable>();
        table->Add("tank", EntityDescriptor::FromConfigs("tank", {sprites}));
        auto none = std::make_shared<const RuleSet::Table>();
        return RuleSet::Create(table, none, none, none, none, nullptr, std::make_shared<const RuleSet::RawTable>());
    };
    EXPECT_NE(load("tank-south"), nullptr);
    try {
        load("");
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("tank"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("'south'"), std::string::npos) << e.what();
    }
}

} // namespace SpriteBodyTests
} // namespace Veltor::Common
