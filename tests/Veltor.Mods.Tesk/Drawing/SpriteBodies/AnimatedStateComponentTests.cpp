// The opening and closing look and the small callbacks handed out by the
// first game's components: the opening and closing completions, the kind
// name filter, the moved entity's follow-up, the run-once start-up hook,
// the one-binding sequence and the voxel part providers.

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimationConfig.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/EntityVoice.h"
#include "Veltor.Mods.Tesk/Formats/VoxelSetupCallbacks.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/AnimatedStateCallbacks.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/AnimatedStateComponent.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/AnimatedStateComponentConfig.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/FollowUpCallback.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelPart.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/RelocationFollowUp.h"
#include "Veltor.Mods.Tesk/Rules/RuleLookupFill.h"
#include "Veltor.Mods.Tesk/Rules/SingleBindingSequence.h"
#include "Veltor.Mods.Tesk/Rules/StartupHook.h"

#include "Veltor.Mods.Common/Drawing/BodyOverlays/SpriteOverlayWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Veltor::Tesk::Testing {
namespace {

using Veltor::Testing::FactoryConfig;
using Veltor::Testing::Makes;
using Veltor::Testing::SpriteOverlayWorld;

// Stands in for an entity's voice and records what it is asked to say. Having it on the unit lets
// a test see both that opening speaks and that closing adds nothing.
class DoorTestVoice final : public Object, public Common::EntityVoice {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<DoorTestVoice>("DoorTestVoice").Interface<Common::EntityVoice>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    // "Opened" is the one voice on offer, so a caller that asks first gets false for every other
    // name.
    bool HasVoice(std::string_view voice) const override { return voice == "Opened"; }
    void PlayVoice(SimEntity&, std::string_view voice) override { spoken.emplace_back(voice); }

    std::vector<std::string> spoken;
};

// Records each follow-up call so a test can count them and compare the objects passed. The source
// entity is left unnamed and is not recorded, so no test can check it through this class.
class FollowUpRecorder final : public Object, public RelocationFollowUp {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<FollowUpRecorder>("FollowUpRecorder").Interface<RelocationFollowUp>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    void FollowUp(SimEntity& entity, SimEntity&, Object* first, Object* second) override {
        calls.push_back({&entity, first, second});
    }

    struct Call {
        // These are plain pointers that own nothing; the test has to keep the objects alive for as
        // long as it looks at them.
        SimEntity* entity;
        Object* first;
        Object* second;
    };
    std::vector<Call> calls;
};

// Returns the first component, in the entity's own order, that casts to T. The reference belongs
// to the entity, so callers keep the shared pointer to the unit while they use it. A missing part
// throws rather than giving null, which ends the test with a clear message.
template <class T>
T& PartOf(const SimEntity& entity) {
    for (const auto& component : entity.Components())
        if (T* part = TypeCast<T>(component.get())) return *part;
    throw std::runtime_error("no such part");
}

// A world with one unit that has a body animation and the opening and closing component, with the
// voice as an option. The configs are shared pointers kept here as well as in the parts list, so a
// test can still alter them, such as giving the door a condition, before it calls Start().
struct DoorWorld {
    explicit DoorWorld(bool withVoice = true) {
        w.withFrame = false;
        // The door config already exists here, because the member initialisers below run before
        // the constructor's body. Three different names let a test tell from the current sequence
        // alone which stage the door is in.
        door->OpenSequence = "make";
        door->LoopSequence = "lights";
        door->CloseSequence = "yawn";
        if (withVoice) w.parts.push_back(std::make_shared<FactoryConfig>(Makes<DoorTestVoice>()));
        w.parts.push_back(body);
        w.parts.push_back(door);
    }
    // Has to come after any change a test makes to the configs, since the unit is built from them
    // here.
    std::shared_ptr<SimEntity> Start() {
        w.Start();
        return w.Unit();
    }
    SpriteOverlayWorld w;
    std::shared_ptr<Common::BodyAnimationConfig> body = std::make_shared<Common::BodyAnimationConfig>();
    std::shared_ptr<AnimatedStateComponentConfig> door = std::make_shared<AnimatedStateComponentConfig>();
};

// Walks the whole cycle: Idle, Playing while opening, Open, Playing again while closing, and back
// to Idle. Opening and closing share the Playing state, so the sequence name is checked beside it
// to tell them apart.
TEST(AnimatedStateComponent, OpensThenLoopsAndSpeaksThenClosesBackToTheDefault) {
    DoorWorld d;
    std::shared_ptr<SimEntity> unit = d.Start();
    auto& body = PartOf<Common::BodyAnimation>(*unit);
    auto& door = PartOf<AnimatedStateComponent>(*unit);
    auto& voice = PartOf<DoorTestVoice>(*unit);
    EXPECT_EQ(door.AnimationState(), AnimatedStateComponent::Idle);

    door.RequestClose(*unit); // not open: nothing happens
    EXPECT_EQ(door.AnimationState(), AnimatedStateComponent::Idle);

    door.RequestOpen(*unit);
    EXPECT_EQ(door.AnimationState(), AnimatedStateComponent::Playing);
    EXPECT_EQ(body.CurrentSequenceName(), "make");
    door.RequestOpen(*unit); // already on its way: ignored
    // Four ticks are enough to finish "make"; its end is what moves the state to Open, starts the
    // loop and speaks.
    d.w.TickSprites(*unit, 4);
    EXPECT_EQ(door.AnimationState(), AnimatedStateComponent::Open);
    EXPECT_EQ(body.CurrentSequenceName(), "lights");
    EXPECT_EQ(voice.spoken, std::vector<std::string>{"Opened"});

    d.w.TickSprites(*unit, 9); // the open loop goes on
    EXPECT_EQ(body.CurrentSequenceName(), "lights");

    door.RequestClose(*unit);
    EXPECT_EQ(door.AnimationState(), AnimatedStateComponent::Playing);
    EXPECT_EQ(body.CurrentSequenceName(), "yawn");
    d.w.TickSprites(*unit, 4);
    EXPECT_EQ(door.AnimationState(), AnimatedStateComponent::Idle);
    EXPECT_EQ(body.CurrentSequenceName(), "idle");
    // The count is still one, so neither the ignored second request, the running loop nor the
    // closing has spoken.
    EXPECT_EQ(voice.spoken.size(), 1u);
}

// A request made while the condition fails is kept as Waiting and taken up by a later Tick once
// the condition holds. Without a voice part the opening must still complete.
TEST(AnimatedStateComponent, WaitsWhileDisabledAndOpensWithoutAVoice) {
    DoorWorld d(false);
    d.door->Condition = std::make_shared<FlagExpression>("powered");
    std::shared_ptr<SimEntity> unit = d.Start();
    auto& body = PartOf<Common::BodyAnimation>(*unit);
    auto& door = PartOf<AnimatedStateComponent>(*unit);

    door.RequestOpen(*unit);
    EXPECT_EQ(door.AnimationState(), AnimatedStateComponent::Waiting);
    // A tick without the flag must neither drop the request nor touch the body, which stays on
    // "idle".
    door.Tick(*unit);
    EXPECT_EQ(door.AnimationState(), AnimatedStateComponent::Waiting);
    EXPECT_EQ(body.CurrentSequenceName(), "idle");

    unit->GrantFlag("powered");
    door.Tick(*unit);
    EXPECT_EQ(door.AnimationState(), AnimatedStateComponent::Playing);
    EXPECT_EQ(body.CurrentSequenceName(), "make");
    d.w.TickSprites(*unit, 4);
    EXPECT_EQ(door.AnimationState(), AnimatedStateComponent::Open);

    // A close request while still waiting drops the opening.
    DoorWorld again(false);
    again.door->Condition = std::make_shared<FlagExpression>("powered");
    std::shared_ptr<SimEntity> other = again.Start();
    auto& otherDoor = PartOf<AnimatedStateComponent>(*other);
    otherDoor.RequestOpen(*other);
    otherDoor.RequestClose(*other);
    other->GrantFlag("powered");
    // With the flag now granted, this tick would start the opening if the request were still held,
    // so Idle here proves that the close request removed it.
    otherDoor.Tick(*other);
    EXPECT_EQ(otherDoor.AnimationState(), AnimatedStateComponent::Idle);
}

TEST(ComponentCallbacks, NameFilterAndFollowUpOnlyForALiveEntity) {
    DoorWorld d;
    d.w.parts.push_back(std::make_shared<FactoryConfig>(Makes<FollowUpRecorder>()));
    std::shared_ptr<SimEntity> unit = d.Start();
    ASSERT_NE(unit->Descriptor(), nullptr);
    EXPECT_TRUE(NameMatchFilter{unit->Descriptor()->Name()}(*unit));
    // One extra letter must fail, so the filter compares whole names and does not accept a mere
    // prefix.
    EXPECT_FALSE(NameMatchFilter{unit->Descriptor()->Name() + "x"}(*unit));

    auto& recorder = PartOf<FollowUpRecorder>(*unit);
    auto first = std::make_shared<DoorTestVoice>();
    // The fields are the entity, the source and the two objects handed on. The same unit serves as
    // entity and source, which is enough to get a call, and the second object may be null.
    const FollowUpCallback callback{unit.get(), unit.get(), first, nullptr};
    EXPECT_EQ(&callback(), unit.get());
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].first, first.get());
    EXPECT_EQ(recorder.calls[0].second, nullptr);

    const FollowUpCallback sourceless{unit.get(), nullptr, first, first};
    EXPECT_EQ(&sourceless(), unit.get()); // no source: no call
    // The callback still returns its entity when that is destroyed, but makes no follow-up call.
    // The count of one below covers this case and the one without a source.
    unit->SetDestroyed(true);
    EXPECT_EQ(&callback(), unit.get());
    EXPECT_EQ(recorder.calls.size(), 1u);
}

// However the hook is reached, directly, through its deferred function or through the callback,
// its action runs at most once.
TEST(ComponentCallbacks, TheStartupHookRunsOnceNowOrDeferred) {
    int runs = 0;
    StartupHook hook([&runs] { ++runs; });
    EXPECT_FALSE(hook.Deferred());
    // Deferring only makes the function available; the action waits until that function is called.
    hook.Defer();
    ASSERT_TRUE(hook.Deferred());
    EXPECT_EQ(runs, 0);
    hook.Deferred()();
    EXPECT_TRUE(hook.HasRun());
    // Both calls come after the deferred run and must do nothing, which keeps the count at one.
    RunOnceHookAction(hook);
    DeferredHookCallback{&hook}();
    EXPECT_EQ(runs, 1);

    int failures = 0;
    StartupHook failing([&failures] {
        ++failures;
        throw std::runtime_error("set-up failed");
    });
    EXPECT_THROW(RunOnceHookAction(failing), std::runtime_error);
    // A hook whose action threw counts as run all the same, so this second call neither repeats
    // the action nor throws again.
    RunOnceHookAction(failing);
    EXPECT_EQ(failures, 1);
}

// Supplies the optional value that decides whether the sequence has an element, and counts how
// often the action reaches this very object.
struct BindingOwner {
    std::optional<int32_t> value;
    int32_t calls = 0;
};

TEST(ComponentCallbacks, TheBindingSequenceYieldsOnePairOnlyWithTheValue) {
    const auto valueOf = [](const BindingOwner& owner) { return owner.value; };
    const auto action = [](BindingOwner& owner) { ++owner.calls; };
    for (const bool withValue : {false, true}) {
        SCOPED_TRACE(withValue ? "with the value" : "without it");
        BindingOwner owner;
        if (withValue) owner.value = 7;
        SingleBindingSequence<BindingOwner, int32_t> sequence(owner, valueOf, action);
        std::vector<int32_t> values;
        // Each element pairs a callback already bound to the owner with the value. With 7 set the
        // body runs once and calls becomes 1; with no value the loop is never entered.
        for (const auto& [callback, value] : sequence) {
            values.push_back(value);
            callback();
        }
        const std::vector<int32_t> expected = withValue ? std::vector<int32_t>{7} : std::vector<int32_t>{};
        EXPECT_EQ(values, expected);
        EXPECT_EQ(owner.calls, withValue ? 1 : 0);

        // The sequence was its own first enumerator: walking it again by
        // hand finds it finished; a new begin() starts afresh.
        EXPECT_FALSE(sequence.MoveNext());
        int32_t again = 0;
        for (const auto& element : sequence) again += element.second;
        EXPECT_EQ(again, withValue ? 7 : 0);
        EXPECT_THROW(sequence.Reset(), NotSupportedError);
    }
}

// The two fields the fills write to: RuleLookupFillA sets FirstCached and RuleLookupFillB sets
// SecondCached. They point at configs owned elsewhere.
struct CachedLinks {
    const Common::BodyAnimationConfig* FirstCached = nullptr;
    const AnimatedStateComponentConfig* SecondCached = nullptr;
};

struct LinkName {
    std::string Name;
};

TEST(ComponentCallbacks, RuleLookupFillsTheFieldOnlyForAKnownKindWithThePart) {
    auto body = std::make_shared<Common::BodyAnimationConfig>();
    auto door = std::make_shared<AnimatedStateComponentConfig>();
    // The same body config goes into both kinds, and the test compares addresses, so the lookup
    // has to hand out the shared config itself and not a copy.
    ReadOnlyLookup::Table table;
    table.Add("gate", EntityDescriptor::FromConfigs("gate", {body, door}));
    table.Add("wall", EntityDescriptor::FromConfigs("wall", {body}));
    const ReadOnlyLookup kinds(table);

    struct Case {
        const char* name;
        bool first, second;
    };
    // "gate" has both parts, "wall" lacks the door, and "tower" is not in the table at all.
    for (const Case& c : std::vector<Case>{{"gate", true, true}, {"wall", true, false}, {"tower", false, false}}) {
        SCOPED_TRACE(c.name);
        // The fields start at these local objects instead of null, so a fill that wrongly writes
        // null for a missing kind or part is told apart from one that leaves the field alone.
        const Common::BodyAnimationConfig before;
        const AnimatedStateComponentConfig beforeDoor;
        CachedLinks links{&before, &beforeDoor};
        const LinkName holder{c.name};
        RuleLookupFillA<Common::BodyAnimationConfig, CachedLinks, LinkName>{&links, &holder, &kinds}();
        RuleLookupFillB<AnimatedStateComponentConfig, CachedLinks, LinkName>{&links, &holder, &kinds}();
        EXPECT_EQ(links.FirstCached, c.first ? body.get() : &before);
        EXPECT_EQ(links.SecondCached, c.second ? door.get() : &beforeDoor);
    }
}

TEST(ComponentCallbacks, VoxelProvidersGiveZeroAndTheFixedRotation) {
    EXPECT_EQ(VoxelSetupLambdas::ZeroAngle(), 0);
    const IntRotation turned = IntRotation::FromFacing(256);
    // The provider has to fit the getter type of a model part and give the same rotation on every
    // call, hence the repeated check.
    const ModelPart::RotationGetter getter = FixedRotationProvider{turned};
    EXPECT_EQ(getter(), turned);
    EXPECT_EQ(getter(), turned);
}

} // namespace
} // namespace Veltor::Tesk::Testing
