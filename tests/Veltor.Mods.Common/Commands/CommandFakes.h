#pragma once

// Stand-ins for the services the command pattern works with (footprint
// providers, sequence runners, notifiers, follow-ups), a small issuer built
// on the pattern, and a driver that plays the input mode: it asks the
// entity's issuers for their rules, highest priority first, issues the
// record of the first rule that accepts the target and delivers it.

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Orders/CommandFollowUp.h"
#include "Veltor.Mods.Common/Commands/Transforms/CommandIssuerComponent.h"
#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/FlaggedSequenceRunner.h"
#include "Veltor.Mods.Common/Commands/Transforms/FootprintActionProvider.h"
#include "Veltor.Mods.Common/Commands/Transforms/FootprintActionNotifier.h"
#include "Veltor.Mods.Common/Commands/Transforms/TimedEntityAction.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common::Testing {

class ProbeConfig final : public CommandIssuerConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return nullptr; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<ProbeConfig>("ProbeConfig").Base<CommandIssuerConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Issues one command of its name and target kind; the target test is the
// test's, accepting everything when none is given.
class Probe final : public CommandIssuerComponent {
public:
    using Accepts = std::function<bool(const SimEntity&, const CommandTarget&)>;
    Probe(const ProbeConfig* config, std::string name, TargetKind kind, Accepts accepts = nullptr)
        : CommandIssuerComponent(config, std::move(name), kind), accepts_(std::move(accepts)) {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Probe>("CommandProbe").Base<CommandIssuerComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    using CommandIssuerComponent::ActNowOrQueue;
    using CommandIssuerComponent::QueueBehindRunningFootprintAction;
    using CommandIssuerComponent::QueueOwnAction;

protected:
    bool AcceptsTarget(const SimEntity& entity, const CommandTarget& target) const override {
        return !accepts_ || accepts_(entity, target);
    }

private:
    Accepts accepts_;
};

class FakeProvider final : public Object, public FootprintActionProvider {
public:
    bool IsFootprintActionEnabled() const override { return enabled; }
    bool IsFootprintActionBusy() const override { return busy; }
    std::shared_ptr<TimedEntityAction> CreateAction(SimEntity&) override {
        ++created;
        auto action = std::make_shared<TimedEntityAction>();
        action->SkipSequence = skipSequence;
        action->Facing = facing;
        return action;
    }
    bool CanStart(const SimEntity&) const override {
        ++startTests;
        return canStart;
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<FakeProvider>("FakeFootprintProvider").Interface<FootprintActionProvider>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    bool enabled = true, busy = false, canStart = true, skipSequence = true;
    TurnAngle facing = TimedEntityAction::DefaultFacing;
    int created = 0;
    mutable int startTests = 0;
};

class FakeRunner final : public Common::FlaggedSequenceRunner {
public:
    FakeRunner() : FlaggedSequenceRunner(NoBodies()) {}
    void PlayBackward(SimEntity&, std::function<void()> done) override {
        ++starts;
        completion = std::move(done);
    }
    static const Common::FlaggedSequenceRunnerConfig& NoBodies() {
        static const Common::FlaggedSequenceRunnerConfig config;
        return config;
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<FakeRunner>("FakeSequenceRunner").Base<Common::FlaggedSequenceRunner>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::function<void()> completion;
    int starts = 0;
};

class FakeNotifier final : public Object, public FootprintActionNotifier {
public:
    void FootprintStepStarting(SimEntity&) override { ++told; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<FakeNotifier>("FakeFootprintNotifier").Interface<FootprintActionNotifier>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    int told = 0;
};

class FakeFollowUp final : public Object, public CommandFollowUp {
public:
    void FollowUp(SimEntity&) override { ++runs; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<FakeFollowUp>("FakeFollowUp").Interface<CommandFollowUp>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    int runs = 0;
};

// The input mode's side: the first rule (highest priority first, then in
// offer order) that accepts the target under the modifiers decides; its
// issuer builds the record, which is delivered to the entity. Returns the
// record, none when no rule accepted or the issuer built none.
inline std::optional<CommandRecord> IssueAndDeliver(SimEntity& entity, const CommandTarget& target, int32_t modifiers,
                                                    std::string* pointer = nullptr) {
    struct Offer {
        CommandIssuer* Issuer;
        std::shared_ptr<CommandTargetRule> Rule;
    };
    std::vector<Offer> offers;
    for (CommandIssuer& issuer : entity.All<CommandIssuer>())
        for (const std::shared_ptr<CommandTargetRule>& rule : issuer.GetTargetRules(entity))
            offers.push_back({&issuer, rule});
    std::stable_sort(offers.begin(), offers.end(),
                     [](const Offer& a, const Offer& b) { return a.Rule->Priority() > b.Rule->Priority(); });
    for (const Offer& offer : offers) {
        std::string shown;
        if (!offer.Rule->CanTarget(entity, target, modifiers, shown)) continue;
        if (pointer != nullptr) *pointer = shown;
        std::optional<CommandRecord> record =
            offer.Issuer->IssueCommand(entity, *offer.Rule, target, offer.Rule->IsQueued());
        if (record.has_value()) entity.DeliverCommand(*record);
        return record;
    }
    return std::nullopt;
}

} // namespace Veltor::Common::Testing
