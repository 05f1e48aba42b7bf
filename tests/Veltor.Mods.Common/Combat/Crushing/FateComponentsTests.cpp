/*
 * Checks components that settle an entity's fate: a switch that hands over, removes or kills it,
 * two forms of crushability, and a landing that may be deadly. Where a blow matters, a
 * BlowRecorder takes the place of health and keeps the damage kinds, which tells a kill from a
 * removal and a blow without kinds from no blow. Mobile and CrushingDriver supply the position,
 * cell check and mover data that the components look for on an entity or in its descriptor.
 * Descriptors are added to the RulesWorld before Start and entities are created after it.
 */
#include "Veltor.Mods.Common/Combat/Crushing/AllyCrusherMarker.h"
#include "Veltor.Mods.Common/Combat/Crushing/ClassFilteredCrushable.h"
#include "Veltor.Mods.Common/Markers/ConditionalValueProvider.h"
#include "Veltor.Mods.Common/Combat/Crushing/CrushableComponent.h"
#include "Veltor.Mods.Common/Transport/Cargo/LandingOutcome.h"
#include "Veltor.Mods.Common/Ownership/OwnerFateSwitch.h"
#include "Veltor.Mods.Common/Movement/CellEntryCheck.h"
#include "Veltor.Mods.Common/Movement/CrushingMoverConfig.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverConfig.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Settings/SoundSettings.h"
#include "Veltor.Game/Simulation/Components/HealthSource.h"
#include "Veltor.Mods.Common/Audio/WavSoundLoader.h"

#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Graphics/RecordingSoundOutput.h"

#include "../../Helpers/RulesWorld.h"
#include "../../World/TinyWave.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace FateComponentsTests {

using namespace Testing;

// The middle of cell (2, 2) at 1024 units a cell: 2 * 1024 + 512 = 2560.
const Int3Position Here(2560, 2560, 0);

// Dies of the first blow and keeps its kinds.
class BlowRecorder final : public Object, public HealthSource {
public:
    // Death follows from having a value, not from what the set holds: a blow with an empty set of
    // kinds kills as well.
    bool IsDead() const override { return kinds.has_value(); }
    int32_t DamageState() const override { return IsDead() ? 32 : 1; }
    void ApplyDamage(SimEntity&, SimEntity*, const DamageRecord& damage, bool) override {
        // Later blows leave the first kinds in place, so the tests see what killed the entity.
        // Nothing here disposes of the entity.
        if (!kinds) kinds = damage.Kinds();
    }
    static const TypeInfo& StaticType() {
        // The local static runs the description once, on the first call. The interfaces listed
        // have to match the ones the class inherits.
        static const TypeInfo& info =
            TypeInfo::Describe<BlowRecorder>("FateTestBlowRecorder").Interface<HealthSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::optional<DamageKindSet> kinds;
};

// Drives (a mobile positioning) or lands (a cell it may stay in or not).
class Mobile final : public Object, public PositionSource, public EntityMover, public CellEntryCheck {
public:
    explicit Mobile(Int3Position at, bool mayStay = true) : at(at), mayStay(mayStay) {}
    // Shifting by 10 divides by 1024, so 2560 becomes cell 2.
    PackedCell Location() const override { return PackedCell(at.X >> 10, at.Y >> 10); }
    Int3Position CenterPosition() const override { return at; }
    // The cell and the other arguments are ignored: the flag alone makes a landing good or bad,
    // wherever the entity stands.
    bool CanEnterCell(PackedCell, const SimEntity*, int32_t) const override { return mayStay; }
    // The three move methods exist to satisfy EntityMover and hand out no action, so a caller has
    // to cope with null.
    std::shared_ptr<EntityAction> MoveWithinRange(SimEntity&, const CommandTarget&, WorldLength, WorldLength,
                                                  std::optional<Int3Position>, std::optional<ArgbColor>) override {
        return nullptr;
    }
    std::shared_ptr<EntityAction> MoveToTarget(SimEntity&, const CommandTarget&, std::optional<Int3Position>,
                                               std::optional<ArgbColor>) override {
        return nullptr;
    }
    std::shared_ptr<EntityAction> MoveIntoTarget(SimEntity&, const CommandTarget&) override { return nullptr; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Mobile>("FateTestMobile")
                                          .Interface<PositionSource>()
                                          .Interface<EntityMover>()
                                          .Interface<CellEntryCheck>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    Int3Position at;
    bool mayStay;
};

// A driver's descriptor entry: what its mover crushes, with which kinds.
class CrushingDriver final : public MadeBy, public CrushingMoverConfig {
public:
    // The base is given a factory for a Mobile, so one descriptor entry provides both the entity's
    // position and the classes and kinds of its mover.
    CrushingDriver(CrushClassSet classes, DamageKindSet kinds)
        : MadeBy([] { return std::make_unique<Mobile>(Here); }), classes_(classes), kinds_(kinds) {}
    CrushClassSet CrushClasses() const override { return classes_; }
    DamageKindSet CrushDamageKinds() const override { return kinds_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<CrushingDriver>("FateTestCrushingDriver")
                                          .Base<MadeBy>()
                                          .Interface<CrushingMoverConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    CrushClassSet classes_;
    DamageKindSet kinds_;
};

std::vector<std::unique_ptr<Object>> Parts(std::unique_ptr<Object> a, std::unique_ptr<Object> b = nullptr) {
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::move(a));
    // A missing second part is left out, so it does not end up as a null entry in the list.
    if (b) parts.push_back(std::move(b));
    return parts;
}

TEST(OwnerFateSwitch, TheModeDecidesTheEntitysFate) {
    struct Case {
        const char* Name;
        int32_t Mode;
        std::string NewOwner;
        bool Disabled;
        int Owner; // 0 viewer, 2 enemy
        bool Gone, Killed;
    };
    // An unknown owner name leaves the entity with its old owner, and a mode outside 0 to 2 does
    // nothing. The disabled row uses mode 2, which would kill if the condition were ignored.
    const Case cases[] = {
        {"new owner", 0, "Multi2", false, 2, false, false},
        {"nobody of that name", 0, "Nobody", false, 0, false, false},
        {"removed", 1, "", false, 0, true, false},
        {"killed", 2, "", false, 0, true, true},
        {"other mode", 3, "", false, 0, false, false},
        {"disabled", 2, "", true, 0, false, false},
    };
    for (const Case& c : cases) {
        RulesWorld w;
        w.Start();
        OwnerFateSwitchConfig config;
        config.FateMode = c.Mode;
        config.NewOwnerName = c.NewOwner;
        config.FateDamageKinds = DamageKindSet{"fate"};
        if (c.Disabled) config.Condition = std::make_shared<FlagExpression>("never");
        // Runs after Condition is set and before the component is made from the config, as the
        // starting state depends on the expression. No test grants the flag "never", so that
        // condition stays false.
        config.EvaluateDefaultCondition();
        SimEntity* e =
            w.Unit(w.viewer, Here, Parts(std::make_unique<OwnerFateSwitch>(config), std::make_unique<BlowRecorder>()));
        const BlowRecorder& recorder = e->Get<BlowRecorder>();
        e->Get<OwnerFateSwitch>().Apply(*e);
        // The checks wait for one tick, so a change that is put off until the frame is processed
        // counts too.
        w.World().Tick();
        EXPECT_EQ(e->Owner(), c.Owner == 2 ? w.enemy : w.viewer) << c.Name;
        const auto& blow = recorder.kinds;
        EXPECT_EQ(blow.has_value(), c.Killed) << c.Name;
        if (blow) {
            EXPECT_EQ(*blow, DamageKindSet{"fate"});
        }
        // In the killed row the recorder takes the blow without disposing of the entity. Gone is
        // true there, yet Disposed has to be false: the switch deals damage and leaves removal to
        // the health.
        EXPECT_EQ(e->Disposed(), c.Gone && !c.Killed) << c.Name;
    }
}

TEST(ClassFilteredCrushable, CrushersAreFilteredByAllianceMarkerAndMoverClasses) {
    struct Case {
        const char* Name;
        bool Allied, Marked, HasMover;
        const char* MoverClass;
        const char* Classes;
        bool Crushable;
        std::optional<DamageKindSet> Blow;
    };
    const DamageKindSet crush{"crush"};
    // Being crushable and being hurt are decided apart. The enemy on wheels may crush, as infantry
    // meets infantry, but its mover class is not in the filter, so no blow falls. A marked crusher
    // may pass even as an ally and deals no blow either, whoever owns it. A crusher without a
    // mover config is not filtered out and strikes with an empty set of kinds.
    const Case cases[] = {
        {"enemy tracks", false, false, true, "tracks", "infantry", true, crush},
        {"enemy wheels", false, false, true, "wheels", "infantry", true, std::nullopt},
        {"enemy without mover", false, false, false, "", "infantry", true, DamageKindSet{}},
        {"classes do not meet", false, false, true, "tracks", "wall", false, std::nullopt},
        {"ally", true, false, true, "tracks", "infantry", false, std::nullopt},
        {"marked ally", true, true, true, "tracks", "infantry", true, std::nullopt},
        {"marked enemy", false, true, true, "tracks", "infantry", true, std::nullopt},
    };
    for (const Case& c : cases) {
        RulesWorld w;
        std::vector<std::shared_ptr<ComponentConfig>> driver{
            std::make_shared<CrushingDriver>(CrushClassSet{c.MoverClass}, crush)};
        if (c.Marked) driver.push_back(std::make_shared<AllyCrusherMarkerConfig>());
        // Replaces the entry instead of dropping it, because the crusher still needs a position. A
        // Spot gives one without bringing any mover config.
        if (!c.HasMover) driver[0] = std::make_shared<MadeBy>([] { return std::make_unique<Spot>(Here); });
        w.AddDescriptor("driver", driver);
        w.Start();
        ClassFilteredCrushableConfig config;
        config.CrushKinds = CrushClassSet{"infantry"};
        // Compared with the classes of the crusher's mover, whereas CrushKinds is compared with
        // the classes passed to the call.
        config.CrusherClassFilter = CrushClassSet{"tracks"};
        SimEntity* victim = w.Unit(
            w.viewer, Here, Parts(std::make_unique<ClassFilteredCrushable>(config), std::make_unique<BlowRecorder>()));
        SimEntity* crusher = w.Described("driver", c.Allied ? w.ally : w.enemy);
        auto& crushable = victim->Get<ClassFilteredCrushable>();
        const CrushClassSet classes{c.Classes};
        EXPECT_EQ(crushable.CanBeCrushedBy(*victim, *crusher, classes), c.Crushable) << c.Name;
        // The warning comes before the crush and shares its check below. In the rows without a
        // blow it would be caught if it did damage.
        crushable.OnCrushWarning(*victim, *crusher, classes);
        crushable.OnCrush(*victim, *crusher, classes);
        // Compares optionals, so nullopt (no blow) and an empty set (a blow without kinds) are
        // different results.
        EXPECT_EQ(victim->Get<BlowRecorder>().kinds, c.Blow) << c.Name;
    }
}

TEST(ClassFilteredCrushable, TheMaskLeavesOutTheOwnersAlliesUnlessTheyMayCrush) {
    for (bool alliesCannot : {true, false}) {
        RulesWorld w;
        w.Start();
        w.World().IncludeInAllParticipantsMask(7);
        ClassFilteredCrushableConfig config;
        config.CrushKinds = CrushClassSet{"infantry"};
        config.AlliesCannotCrush = alliesCannot;
        SimEntity* victim = w.Unit(w.viewer, Here, Parts(std::make_unique<ClassFilteredCrushable>(config)));
        auto& crushable = victim->Get<ClassFilteredCrushable>();
        // Of bits 0 to 2, the owner and its ally hold 0 and 1. Taking them away from 7 leaves 4,
        // the enemy.
        EXPECT_EQ(crushable.CrushableMask(*victim, CrushClassSet{"infantry", "wall"}), alliesCannot ? 4u : 7u);
        // With no class in common the mask is empty, whatever the setting for allies says.
        EXPECT_EQ(crushable.CrushableMask(*victim, CrushClassSet{"wall"}), 0u);
    }
}

TEST(CrushableComponent, TheBlowCarriesTheCrushersMoverDamageKinds) {
    for (bool hasMover : {true, false}) {
        RulesWorld w;
        // The kinds come from the CrushingMoverConfig in the crusher's descriptor. The second pass
        // has a Spot in its place, and the victim still has to be struck, with an empty set.
        w.AddDescriptor("driver", {hasMover ? std::shared_ptr<ComponentConfig>(std::make_shared<CrushingDriver>(
                                                  CrushClassSet{"infantry"}, DamageKindSet{"crush"}))
                                            : std::make_shared<MadeBy>([] { return std::make_unique<Spot>(Here); })});
        w.Start();
        CrushableComponentConfig config;
        config.CrushKinds = CrushClassSet{"infantry"};
        SimEntity* victim = w.Unit(
            w.viewer, Here, Parts(std::make_unique<CrushableComponent>(config), std::make_unique<BlowRecorder>()));
        SimEntity* crusher = w.Described("driver", w.enemy);
        victim->Get<CrushableComponent>().OnCrush(*victim, *crusher, CrushClassSet{"infantry"});
        EXPECT_EQ(victim->Get<BlowRecorder>().kinds, hasMover ? DamageKindSet{"crush"} : DamageKindSet{});
    }
}

TEST(GroundMoverConfig, LoadsWhatItCrushesAndTheKindsOfTheBlow) {
    auto config = std::make_shared<GroundMoverConfig>();
    for (const TextEntry& entry :
         ParseTextString("Mover:\n\tCrushes: infantry, wall\n\tCrushDamage: squash\n", "test", true))
        TypedObjectLoader::LoadFieldsFromTextNode(*config, entry.Node());
    // Found as the crushing mover of a descriptor that has it.
    const auto descriptor = EntityDescriptor::FromConfigs("tank", {config});
    // Asked for by interface, so whoever needs the classes or kinds does not have to know which
    // mover config the descriptor holds. The result is a pointer that may be null, hence the
    // assertion before it is used.
    const CrushingMoverConfig* crushing = descriptor->GetConfigOrDefault<CrushingMoverConfig>();
    ASSERT_NE(crushing, nullptr);
    // The parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(crushing->CrushClasses(), (CrushClassSet{"infantry", "wall"}));
    EXPECT_EQ(crushing->CrushDamageKinds(), DamageKindSet{"squash"});
}

TEST(LandingOutcome, ATransitHoldsTheFlagAndABadLandingKills) {
    struct Case {
        const char* Name;
        bool MayStay, KillOnBad, Linked, OtherOnGround;
        bool Killed;
    };
    // A cell that may not be entered makes a bad landing, which kills if KillOnBad is set. The
    // exception is a cell blocked by the linked entity alone: the fourth row is spared, while a
    // further unit in the fifth row makes the same landing deadly.
    const Case cases[] = {
        {"good landing", true, true, false, false, false},
        {"bad landing", false, true, false, false, true},
        {"bad landing spared", false, false, false, false, false},
        {"onto its link only", false, true, true, false, false},
        {"onto somebody else", false, true, true, true, true},
    };
    for (const Case& c : cases) {
        RulesWorld w;
        w.Start();
        LandingOutcomeConfig config;
        config.TransitFlag = "carried";
        config.KillOnBadLanding = c.KillOnBad;
        config.SpecialSound = "splash";
        config.LandingDamageKinds = DamageKindSet{"fall"};
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Mobile>(Here, c.MayStay));
        parts.push_back(std::make_unique<LandingOutcome>(config));
        parts.push_back(std::make_unique<BlowRecorder>());
        // Not made with Unit, which adds a Spot of its own; here the Mobile has to supply the
        // position.
        SimEntity* e = w.File(w.World().CreateEntityInWorld("unit", std::move(parts)), w.viewer);
        auto& landing = e->Get<LandingOutcome>();
        // The carrier stands in the landing cell in every row. Without the link it earns no mercy,
        // as the plain bad landing shows.
        SimEntity* carrier = w.Unit(w.ally, Here);
        if (c.Linked) landing.SetLinkedEntity(carrier->shared_from_this());
        if (c.OtherOnGround) w.Unit(w.enemy, Here);
        landing.BeginTransit(*e);
        landing.BeginTransit(*e);
        EXPECT_TRUE(landing.InTransit());
        const int32_t* held = e->FlagLevels().Find("carried");
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(*held, 1) << "a second start keeps the one token";
        // Ends the flag and judges the landing in one call, so both are checked afterwards.
        landing.EndTransit(*e);
        EXPECT_FALSE(landing.InTransit());
        EXPECT_EQ(landing.TransitToken(), NoFlagToken);
        // Looked up again, because held points into a table that ending the transit may have
        // changed. A missing entry and a level of 0 both mean that the flag is gone.
        const int32_t* after = e->FlagLevels().Find("carried");
        EXPECT_TRUE(after == nullptr || *after == 0) << c.Name;
        EXPECT_EQ(e->Get<BlowRecorder>().kinds.has_value(), c.Killed) << c.Name;
    }
}

// The test map is Grass everywhere: the special sound plays only where
// Grass is a special terrain, and no sprite effect is shown without a
// sequence.
TEST(LandingOutcome, ABadLandingSoundsAsTheCellsTerrainSays) {
    for (bool grassIsSpecial : {true, false}) {
        SoundSettings settings;
        // Shared between the test and the output, which is handed over to the player, so the list
        // of played sounds can still be read here.
        auto output = std::make_shared<::Veltor::Testing::RecordingSoundOutput::Shared>();
        std::vector<std::unique_ptr<Object>> loaders;
        loaders.push_back(std::make_unique<WavSoundLoader>());
        ::Veltor::Testing::MemoryFileSystem files;
        // Stored under the name that SpecialSound uses below; the player finds it through the
        // attached files and the loader.
        files.Set("splash.wav", Testing::TinyWave("splash"));
        SoundPlayer::Install(
            std::make_unique<SoundPlayer>(std::make_unique<::Veltor::Testing::RecordingSoundOutput>(output), settings))
            .AttachContent(loaders, files);
        // The listener stands where the landing happens, so distance cannot be the reason for
        // silence.
        SoundPlayer::Current()->SetListenerPosition(Here);
        {
            // The inner block ends the world before the player is uninstalled, so the world does
            // not outlive the player it may use.
            RulesWorld w;
            w.Start();
            LandingOutcomeConfig config;
            config.SpecialSound = "splash.wav";
            config.SpecialTerrains = {grassIsSpecial ? "Grass" : "Water"};
            std::vector<std::unique_ptr<Object>> parts;
            parts.push_back(std::make_unique<Mobile>(Here, false));
            parts.push_back(std::make_unique<LandingOutcome>(config));
            parts.push_back(std::make_unique<BlowRecorder>());
            SimEntity* e = w.File(w.World().CreateEntityInWorld("unit", std::move(parts)), w.viewer);
            // No transit was begun. The landing is judged all the same, without a held token.
            e->Get<LandingOutcome>().EndTransit(*e);
            w.World().Tick();
            EXPECT_EQ(output->Played.size(), grassIsSpecial ? 1u : 0u);
            EXPECT_TRUE(w.World().Effects().empty());
            // The terrain decides about the sound alone; the blow falls in both passes.
            EXPECT_TRUE(e->Get<BlowRecorder>().kinds.has_value());
        }
        // The player is reached through a static accessor, so it would stay in place for the next
        // pass and for other tests.
        SoundPlayer::Uninstall();
    }
}

TEST(ConditionalValueProvider, AnswersItsValueOnlyWhileEnabled) {
    for (bool disabled : {false, true}) {
        ConditionalValueProviderConfig config;
        config.ProvidedValue = 512;
        if (disabled) config.Condition = std::make_shared<FlagExpression>("never");
        config.EvaluateDefaultCondition();
        RulesWorld w;
        w.Start();
        SimEntity* e = w.Unit(w.viewer, Here, Parts(std::make_unique<ConditionalValueProvider>(config)));
        const auto& provider = e->Get<ConditionalValueProvider>();
        // A disabled provider answers 0 in place of the configured 512. The other two values below
        // do not depend on the condition.
        EXPECT_EQ(provider.Value(), disabled ? 0 : 512);
        EXPECT_EQ(provider.ValueB(), 7);
        EXPECT_EQ(provider.ValueC(), 100);
    }
}

} // namespace FateComponentsTests
} // namespace Veltor::Common
