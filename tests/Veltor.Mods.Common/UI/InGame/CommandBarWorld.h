/*
 * Supplies the unit kinds, buttons and held modifier keys from which a command bar test is put
 * together, with no real combat, movement or deploy work behind them. The component and
 * configuration classes describe themselves through a StaticType and Type pair that names the
 * bases and interfaces they offer. BarKinds groups them into named unit kinds for a PointerWorld,
 * and a test can then change the public fields of the fakes to steer their answers. BarPanel holds
 * the controls, and HeldKeys sets the shared modifier state for as long as it lives.
 */
#pragma once

// A world for the command bar's tests: the pointer world with unit kinds
// that carry what the bar's buttons look for, the components that would
// do the work made inert (the bar reads only their kinds), and fakes of
// the deploy, restriction and state level components whose answers a test
// sets. A panel holds the bar's buttons, each with its overlay picture.

#include "Veltor.Mods.Common/Combat/Attacks/AttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Targeting/AttackMoveConfig.h"
#include "Veltor.Mods.Common/Commands/Transforms/TransformToMoveConfig.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverConfig.h"
#include "Veltor.Mods.Common/Movement/MoverConfig.h"
#include "Veltor.Mods.Common/Orders/CommandBarRestriction.h"
#include "Veltor.Mods.Common/Orders/CommandPairComponent.h"
#include "Veltor.Mods.Common/Orders/DeployCommandSource.h"
#include "Veltor.Mods.Common/Orders/EntityTargetCommandConfig.h"
#include "Veltor.Mods.Common/Orders/StateLevelComponent.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Controls/ControlBindings.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"

#include "Veltor.Game/Input/CurrentModifiers.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Simulation/Components/HealthSource.h"

#include "Veltor.Mods.Common/World/PointerWorld.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common::CommandBarTesting {

// What an inert configuration makes.
class Blank final : public Object {
public:
    // The local static is initialised on the first call and reused afterwards, so repeated calls
    // return the same description object.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Blank>("CommandBarBlank");
        return info;
    }
    // Virtual, so code that holds a plain Object still gets the description of the real class.
    const TypeInfo& Type() const override { return StaticType(); }
};

// A configuration of the kind that makes nothing of that kind and needs
// nothing of its entity or the rules.
template <class Kind>
class Inert final : public Kind {
public:
    // Whatever Kind would normally build, the entity gets a Blank, so the configuration can be
    // found by its kind while no behaviour runs.
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<Blank>(); }
    // Empty in place of Kind's own list, which lets a unit kind such as "walker" consist of this
    // one configuration and nothing else.
    std::vector<const TypeInfo*> RequiredTypes() const override { return {}; }
    std::vector<const TypeInfo*> OrderAfterTypes() const override { return {}; }
    // Does not pass the call on to Kind, so nothing is looked up in the rules when they are
    // loaded.
    void RuleSetLoaded(const RuleSet&, const RuleSetHookOwner&) override {}
    static const TypeInfo& StaticType() {
        // Kind's name is part of the description's name, so each instantiation is described under
        // a name of its own. Base<Kind> is what ties the description to the real configuration
        // class. The word template is required because the type of the expression before it
        // depends on Kind.
        static const TypeInfo& info =
            TypeInfo::Describe<Inert>("Inert" + Kind::StaticType().Name()).template Base<Kind>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A mover kind and an entity-target kind of configuration, by interface.
class MoverMark final : public ComponentConfig, public MoverConfig {
public:
    bool CanEnterCell(const SimulationWorld&, PackedCell, uint8_t, const SimEntity*, int32_t) const override {
        return true;
    }
    bool UsesSlots() const override { return false; }
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<Blank>(); }
    static const TypeInfo& StaticType() {
        // Both the base and the interface are named here, because MoverConfig is a second parent
        // beside ComponentConfig and is not covered by describing the base.
        static const TypeInfo& info =
            TypeInfo::Describe<MoverMark>("CommandBarMoverMark").Base<ComponentConfig>().Interface<MoverConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class TargetCommandMark final : public ComponentConfig, public EntityTargetCommandConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<Blank>(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<TargetCommandMark>("CommandBarTargetCommandMark")
                                          .Base<ComponentConfig>()
                                          .Interface<EntityTargetCommandConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Deploys when allowed; tells the state a test gives it.
class FakeDeployer : public Object, public DeployCommandSource, public DeployStateSource {
public:
    // An unqueued request depends on canDeploy alone, and queueable matters just for queued ones.
    // With canDeploy true and queueable false, the answer is true for an unqueued request and
    // false for a queued one.
    bool CanDeploy(const SimEntity&, bool queued) const override { return canDeploy && (!queued || queueable); }
    std::optional<CommandRecord> DeployCommand(SimEntity& entity, bool queued) const override {
        // Independent of CanDeploy: with buildsNothing set, the component can still answer that it
        // may deploy and then give no command, a case the caller has to cope with.
        if (buildsNothing) return std::nullopt;
        // The command takes shared ownership of the entity through shared_from_this, so the entity
        // must already be held by a shared pointer.
        return CommandRecord::CreateBasic("Deploy", entity.shared_from_this(), queued);
    }
    int32_t CurrentDeployState() const override { return state; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<FakeDeployer>("CommandBarFakeDeployer")
                                          .Interface<DeployCommandSource>()
                                          .Interface<DeployStateSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    bool canDeploy = true;
    bool queueable = true;
    bool buildsNothing = false;
    // Handed out unchanged by CurrentDeployState; a test may set any value.
    int32_t state = 0;
};

// A deployer of another class, without a state.
class StatelessDeployer final : public Object, public DeployCommandSource {
public:
    bool CanDeploy(const SimEntity&, bool) const override { return true; }
    std::optional<CommandRecord> DeployCommand(SimEntity& entity, bool queued) const override {
        // The command is named differently from FakeDeployer's "Deploy", so a test can tell from
        // the command which class of deployer made it.
        return CommandRecord::CreateBasic("Unpack", entity.shared_from_this(), queued);
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<StatelessDeployer>("CommandBarStatelessDeployer").Interface<DeployCommandSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Answers the two restriction questions from separate fields, so a test can lift one and keep the
// other.
class FakeRestriction final : public Object, public CommandBarRestriction {
public:
    bool StopDisallowed() const override { return noStop; }
    bool QueueDisallowed() const override { return noQueue; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<FakeRestriction>("CommandBarFakeRestriction").Interface<CommandBarRestriction>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    // Both fields start as true, so a new "restricted" unit disallows stopping and queueing until
    // a test clears them.
    bool noStop = true;
    bool noQueue = true;
};

// A level component without game logic behind it. Whether it shows in the bar is fixed when it is
// made, while its level and its disabled flag can change during a test.
class FakeLevel final : public Object, public StateLevelComponent {
public:
    explicit FakeLevel(bool showsInBar) : showsInBar_(showsInBar) {}
    bool IsStateLevelDisabled() const override { return disabled; }
    bool ShowsInBar() const override { return showsInBar_; }
    int32_t PredictedLevel() const override { return level; }
    // Writes the same field that PredictedLevel reads, so a level set by a button is visible at
    // once, without a command being carried out. The value is not checked against a range.
    void SetPredictedLevel(int32_t value) override { level = value; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<FakeLevel>("CommandBarFakeLevel").Interface<StateLevelComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    bool disabled = false;
    int32_t level = 0;

private:
    bool showsInBar_;
};

// Both sides of a command pair, and an allied click target kind.
class FakePair final : public Object, public FirstCommandPairComponent, public SecondCommandPairComponent {
public:
    // The two sides return different numbers, so a test can tell which one was asked.
    uint32_t IssueFirst(const SimEntity&) const override { return 11; }
    uint32_t IssueSecond(const SimEntity&) const override { return 22; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<FakePair>("CommandBarFakePair")
                                          .Interface<FirstCommandPairComponent>()
                                          .Interface<SecondCommandPairComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Offers the second side of a pair alone, for units that have no first side. It returns the same
// 22 as FakePair, so the number tells the side but not the class.
class FakeSecond final : public Object, public SecondCommandPairComponent {
public:
    uint32_t IssueSecond(const SimEntity&) const override { return 22; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<FakeSecond>("CommandBarFakeSecond").Interface<SecondCommandPairComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class AlliedTargetMark final : public ComponentConfig, public AlliedClickTargetConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<Blank>(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<AlliedTargetMark>("CommandBarAlliedTargetMark")
                                          .Base<ComponentConfig>()
                                          .Interface<AlliedClickTargetConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Dead when a test says so, while the entity stays in the world.
class FakeHealth final : public Object, public HealthSource {
public:
    bool IsDead() const override { return dead; }
    // Derived from the same flag as IsDead, so the two answers cannot contradict each other: 32
    // while dead, 1 otherwise.
    int32_t DamageState() const override { return dead ? 32 : 1; }
    // Damage is ignored, so the dead flag changes just when a test writes it.
    void ApplyDamage(SimEntity&, SimEntity*, const DamageRecord&, bool) override {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<FakeHealth>("CommandBarFakeHealth").Interface<HealthSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    bool dead = false;
};

// Turns a component class and its constructor arguments into a configuration that a unit kind can
// list. Part<FakeLevel>(true), for example, stands for a FakeLevel that shows in the bar.
template <class T, class... Args>
std::shared_ptr<ComponentConfig> Part(Args... args) {
    return std::make_shared<Veltor::Testing::FactoryConfig>(Veltor::Testing::Makes<T>(args...));
}

// Builds new configurations on each call, so worlds made from separate calls share none of them.
// Several kinds differ in one respect on purpose: "deployer" and "deployer2" are two kinds with
// the same deployer class, "unpacker" has another class, and "levels" carries two level components
// on one unit.
inline Veltor::Testing::PointerWorld::UnitKinds BarKinds() {
    // A lambda and not one shared object, so "fighter" and "guard" each get their own mover
    // configuration.
    auto mover = [] { return std::make_shared<MoverMark>(); };
    return {
        {"fighter", {std::make_shared<AttackMoveConfig>(), mover(), Part<FakeHealth>()}},
        {"turret", {std::make_shared<AttackMoveConfig>()}}, // attack-moves nowhere: no mover
        {"guard", {std::make_shared<TargetCommandMark>(), mover()}},
        {"transformer", {std::make_shared<Inert<TransformToMoveConfig>>()}},
        {"gunner", {std::make_shared<Inert<AttackComponentConfig>>()}},
        {"walker", {std::make_shared<Inert<GroundMoverConfig>>()}},
        {"deployer", {Part<FakeDeployer>(), Part<FakeHealth>()}},
        {"deployer2", {Part<FakeDeployer>()}},
        {"unpacker", {Part<StatelessDeployer>()}},
        {"restricted", {Part<FakeRestriction>()}},
        {"levels", {Part<FakeLevel>(true), Part<FakeLevel>(true), Part<FakeHealth>()}},
        {"hiddenlevel", {Part<FakeLevel>(false)}},
        {"paired", {Part<FakePair>(), std::make_shared<AlliedTargetMark>()}},
        {"second", {Part<FakeSecond>()}},
    };
}

// A panel of buttons with the given ids, each with its overlay picture.
struct BarPanel {
    explicit BarPanel(const std::vector<std::string_view>& ids) : panel(std::make_shared<ContainerWidget>()) {
        for (std::string_view id : ids) {
            auto button = std::make_shared<ClickableControl>();
            button->Id = std::string(id);
            auto picture = std::make_shared<PictureControl>();
            // Each button's picture has this same id, so a picture has to be looked up through its
            // own button; the id says nothing about which button it belongs to.
            picture->Id = std::string(ViewportOverlayPictureId);
            button->AddChild(picture);
            panel->AddChild(button);
        }
    }
    // The result of the lookup is dereferenced directly, so id must be one of those passed to the
    // constructor.
    ClickableControl& Button(std::string_view id) const { return *panel->GetById<ClickableControl>(id); }

    std::shared_ptr<ContainerWidget> panel;
};

// Held modifiers for a scope.
struct HeldKeys {
    // The modifiers are shared by the whole process, so a test needs a named HeldKeys variable; a
    // temporary would release the keys at the end of its statement. The destructor sets None and
    // not the earlier value, so the end of an inner scope also clears the keys of an outer one.
    explicit HeldKeys(ModifierKeys keys) { SetCurrentModifiers(keys); }
    ~HeldKeys() { SetCurrentModifiers(ModifierKeys::None); }
};

} // namespace Veltor::Common::CommandBarTesting
