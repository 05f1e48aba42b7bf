#include "Veltor.Mods.Common/Combat/Warheads/FeedbackImpact.h"
#include "Veltor.Mods.Common/Combat/Warheads/FeedbackService.h"
#include "Veltor.Mods.Common/Combat/Warheads/DefaultedIntSetting.h"
#include "Veltor.Mods.Common/Combat/Warheads/FlashEntitiesImpact.h"
#include "Veltor.Mods.Common/Effects/FlashEntityEffect.h"
#include "Veltor.Mods.Common/Flags/GrantFlagImpact.h"
#include "Veltor.Mods.Common/Combat/Warheads/OwnerChangeImpact.h"
#include "Veltor.Mods.Common/Combat/Warheads/ScreenShakeImpact.h"
#include "Veltor.Mods.Common/Ownership/TemporaryOwnerComponent.h"
#include "Veltor.Mods.Common/Combat/Warheads/WorldSettingImpact.h"
#include "Veltor.Mods.Common/Flags/ExternalFlagGranter.h"
#include "Veltor.Mods.Common/Flags/ExternalFlagGranterConfig.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Settings/SoundSettings.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Weapons/ImpactArgs.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Graphics/RecordingSoundOutput.h"

#include "../CombatWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace StateImpactTests {

using Testing::Kinds;
using Testing::RulesWorld;

// Records the last temporary ownership it was told of and does not change the unit's owner itself,
// so a changed owner in the test is the warhead's doing.
class Lease final : public Object, public TemporaryOwnerComponent {
public:
    void SetTemporaryOwner(ParticipantObject* owner, int32_t remaining, int32_t total) override {
        Owner = owner;
        Remaining = remaining;
        Total = total;
    }
    static const TypeInfo& StaticType() {
        // Naming the interface here lets a lookup by TemporaryOwnerComponent find this part, whose
        // concrete type the warhead does not know.
        static const TypeInfo& info = TypeInfo::Describe<Lease>("StateTestLease").Interface<TemporaryOwnerComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    ParticipantObject* Owner = nullptr;
    int32_t Remaining = 0, Total = 0;
};

// A world setting that remembers its own default. Set treats -1 as a request for that default, so
// -1 itself can never be stored: with a default of 3, Set(9) gives 9 and Set(-1) gives 3 again.
class Setting final : public Object, public DefaultedIntSetting {
public:
    Setting(std::string name, int32_t fallback) : name_(std::move(name)), fallback_(fallback), value_(fallback) {}
    const std::string& SettingTypeName() const override { return name_; }
    void Set(int32_t value) override { value_ = value == -1 ? fallback_ : value; }
    int32_t Value() const { return value_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Setting>("StateTestSetting").Interface<DefaultedIntSetting>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::string name_;
    int32_t fallback_;
    int32_t value_;
};

class Buzzer final : public FeedbackService {
public:
    void Trigger(int32_t pattern) override { Patterns.push_back(pattern); }
    std::vector<int32_t> Patterns;
};

const Int3Position Here(2560, 2560, 0);

// Adds up the tokens over all sources, so a grant counts no matter who made it. Grants with a time
// limit are not looked at.
std::size_t Granted(const ExternalFlagGranter& granter) {
    std::size_t n = 0;
    for (const auto& [source, tokens] : granter.PermanentGrants()) n += tokens.size();
    return n;
}

class StateImpactTest : public ::testing::Test {
protected:
    void Start() {
        w_.Start();
        firer_ = UnitOf(w_.viewer);
    }
    // Units stand at Here unless told otherwise, so an impact at that point reaches each of them,
    // the firer's position included.
    SimEntity* UnitOf(ParticipantObject* owner, std::vector<std::unique_ptr<Object>> more = {},
                      Int3Position at = Here) {
        more.push_back(std::make_unique<Kinds>(TargetTypeSet{"Ground"}));
        return w_.Unit(owner, at, std::move(more));
    }
    ImpactArgs Args() const {
        ImpactArgs args;
        args.firer = firer_->shared_from_this();
        return args;
    }
    static CommandTarget At(SimEntity* e) { return CommandTarget::Entity(e->shared_from_this()); }
    std::size_t Flashes() {
        std::size_t n = 0;
        // The comparison adds 1 for a flash and 0 for any other effect, so unrelated effects in
        // the world do not disturb the count.
        for (const auto& e : w_.World().Effects()) n += dynamic_cast<const FlashEntityEffect*>(e.get()) != nullptr;
        return n;
    }
    RulesWorld w_;
    SimEntity* firer_ = nullptr;
};

TEST_F(StateImpactTest, OwnerChangeTakesOthersUnitsAndNeedsALeaseForATemporaryOne) {
    Start();
    SimEntity* own = UnitOf(w_.viewer);
    SimEntity* hostile = UnitOf(w_.enemy);
    OwnerChangeImpact change;
    // Aimed at a point, the impact takes over the enemy unit there, while the viewer's own unit
    // simply keeps its owner.
    change.DoImpact(CommandTarget::Position(Here), Args());
    EXPECT_EQ(hostile->Owner(), w_.viewer);
    EXPECT_EQ(own->Owner(), w_.viewer);

    // A duration makes the change temporary, which needs a component to keep track of it. The
    // plain unit has none and stays with the enemy; the tenant changes hands and its lease starts
    // with 50 of 50 remaining.
    change.Duration = 50;
    SimEntity* plain = UnitOf(w_.enemy);
    std::vector<std::unique_ptr<Object>> leased;
    leased.push_back(std::make_unique<Lease>());
    SimEntity* tenant = UnitOf(w_.enemy, std::move(leased));
    change.DoImpact(At(plain), Args());
    change.DoImpact(At(tenant), Args());
    EXPECT_EQ(plain->Owner(), w_.enemy);
    EXPECT_EQ(tenant->Owner(), w_.viewer);
    const Lease* lease = tenant->GetOrDefault<Lease>();
    EXPECT_EQ(lease->Owner, w_.viewer);
    EXPECT_EQ(lease->Remaining, 50);
    EXPECT_EQ(lease->Total, 50);
}

TEST_F(StateImpactTest, AFlagGoesThroughTheFirstAcceptingGranterOfItsName) {
    ExternalFlagGranterConfig other, full, first, second;
    other.FlagName = "cloak";
    full.FlagName = first.FlagName = second.FlagName = "shield";
    full.TotalCap = 1;
    Start();
    std::vector<std::unique_ptr<Object>> parts;
    // The order matters: a granter of another name, then one that will be full, then two that
    // could accept. The grant has to pass over the first two and stop at the third.
    for (const ExternalFlagGranterConfig* c : {&other, &full, &first, &second})
        parts.push_back(std::make_unique<ExternalFlagGranter>(c));
    SimEntity* victim = UnitOf(w_.enemy, std::move(parts));
    std::vector<ExternalFlagGranter*> granters;
    for (ExternalFlagGranter& g : victim->All<ExternalFlagGranter>()) granters.push_back(&g);
    ASSERT_EQ(granters.size(), 4u);
    int someoneElse = 0;
    // Uses up the cap of 1 with a grant from a different source, so this granter has the right
    // name but no room. Its count of 1 further down is this grant, not the warhead's.
    granters[1]->Grant(*victim, &someoneElse, 0, 0); // now at its cap

    GrantFlagImpact grant;
    grant.FlagName = "shield";
    // Without a target there is no entity to receive the flag, and the call must leave the
    // granters untouched.
    grant.DoImpact(CommandTarget::None, Args());
    EXPECT_EQ(Granted(*granters[2]), 0);
    grant.DoImpact(At(victim), Args());
    EXPECT_EQ(Granted(*granters[0]), 0);
    EXPECT_EQ(Granted(*granters[1]), 1);
    EXPECT_EQ(Granted(*granters[2]), 1);
    EXPECT_EQ(Granted(*granters[3]), 0);
}

TEST_F(StateImpactTest, FlashesAreMadeAtTheEndOfTheFrameForTheTargetEntityAlone) {
    Start();
    SimEntity* target = UnitOf(w_.enemy);
    UnitOf(w_.enemy); // at the same place
    FlashEntitiesImpact flash;
    flash.Colour = ArgbColor(0x80FF8000u);
    flash.DoImpact(At(target), Args());
    // The effect is queued, so nothing is visible until the tick below. Range is still unset,
    // which keeps the flash to the targeted entity although another unit stands on the same spot.
    EXPECT_EQ(Flashes(), 0u);
    w_.World().Tick();
    ASSERT_EQ(Flashes(), 1u);
    for (const auto& e : w_.World().Effects()) {
        if (const auto* f = dynamic_cast<const FlashEntityEffect*>(e.get())) {
            EXPECT_EQ(&f->Entity(), target);
            EXPECT_EQ(f->TintFlags(), 2);
            // The expected value is exactly 0.5; dividing the colour's top byte 0x80 by 255 would
            // give about 0.502 and fail this comparison.
            EXPECT_EQ(f->Alpha(), 0.5f);
        }
    }
    flash.Range = WorldLength(512);
    flash.DoImpact(At(target), Args());
    w_.World().Tick();
    // Had the first flash been kept there would be three. The firer stands at Here as well but is
    // not flashed.
    EXPECT_EQ(Flashes(), 2u); // both units; the target's first flash was replaced
}

TEST_F(StateImpactTest, AFlashIntervalBelowOneIsRefusedAtLoad) {
    FlashEntitiesImpact flash;
    flash.Interval = 0;
    EXPECT_THROW(flash.RulesLoaded(), ContentError);
    flash.Interval = 1;
    EXPECT_NO_THROW(flash.RulesLoaded());
}

// Names are matched as text, so both Speed settings take the 9 and Tech keeps its 1. The impact
// needs no target because it works on the world entity.
TEST_F(StateImpactTest, AWorldValueGoesToTheSettingsOfThatNameAndMinusOneRestoresEachDefault) {
    w_.worldParts.push_back([] { return std::make_unique<Setting>("Speed", 3); });
    w_.worldParts.push_back([] { return std::make_unique<Setting>("Speed", 7); });
    w_.worldParts.push_back([] { return std::make_unique<Setting>("Tech", 1); });
    Start();
    std::vector<const Setting*> settings;
    for (const DefaultedIntSetting& s : w_.World().WorldEntity()->All<DefaultedIntSetting>())
        settings.push_back(dynamic_cast<const Setting*>(&s));
    ASSERT_EQ(settings.size(), 3u);
    WorldSettingImpact set;
    set.ComponentType = "Speed";
    set.Value = 9;
    set.DoImpact(CommandTarget::None, Args());
    EXPECT_EQ(settings[0]->Value(), 9);
    EXPECT_EQ(settings[1]->Value(), 9);
    EXPECT_EQ(settings[2]->Value(), 1);
    set.Value = -1;
    // The same -1 goes to both settings, and each turns it into its own default, 3 and 7.
    set.DoImpact(CommandTarget::None, Args());
    EXPECT_EQ(settings[0]->Value(), 3);
    EXPECT_EQ(settings[1]->Value(), 7);
}

TEST_F(StateImpactTest, AWorldWithoutAScreenShakerIsNotShaken) {
    Start();
    ScreenShakeImpact shake;
    shake.Duration = 10;
    shake.Intensity = 5;
    EXPECT_NO_THROW(shake.DoImpact(CommandTarget::Position(Here), Args()));
}

TEST_F(StateImpactTest, FeedbackNeedsAPlayerAnAudiblePlaceAndAService) {
    Start();
    Buzzer buzzer;
    // Registration is global and holds a pointer to this local object, so it has to be undone
    // before the test returns.
    FeedbackService::Register(&buzzer);
    FeedbackImpact feedback;
    feedback.Pattern = 4;
    feedback.DoImpact(CommandTarget::Position(Here), Args()); // no sound player
    EXPECT_TRUE(buzzer.Patterns.empty());

    auto output = std::make_shared<::Veltor::Testing::RecordingSoundOutput::Shared>();
    SoundSettings settings;
    SoundPlayer& player = SoundPlayer::Install(
        std::make_unique<SoundPlayer>(std::make_unique<::Veltor::Testing::RecordingSoundOutput>(output), settings));
    // With the listener at the point of impact, distance plays no part and Scale alone decides
    // whether the place is audible.
    player.SetListenerPosition(Here);
    feedback.Scale = 0.0f; // inaudible
    feedback.DoImpact(CommandTarget::Position(Here), Args());
    EXPECT_TRUE(buzzer.Patterns.empty());
    feedback.Scale = 1.0f;
    feedback.DoImpact(CommandTarget::Position(Here), Args());
    EXPECT_EQ(buzzer.Patterns, std::vector<int32_t>{4});

    // Removes the service while the sound player is still installed, so the missing service is the
    // one reason why the count stays at 1.
    FeedbackService::Register(nullptr);
    feedback.DoImpact(CommandTarget::Position(Here), Args());
    EXPECT_EQ(buzzer.Patterns.size(), 1u);
    // The player is global too; leaving it installed would spoil the case at the top of this test,
    // which relies on there being none.
    SoundPlayer::Uninstall();
}

} // namespace StateImpactTests
} // namespace Veltor::Common
