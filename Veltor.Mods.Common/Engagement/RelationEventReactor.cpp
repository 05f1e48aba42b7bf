/*
 * Runs an engagement between two reactors, one on each entity. The engaging one owns the count,
 * the partner link and the completed state, and also writes to the other's engager list and
 * engaged token. RequestTakeOver drives CountRepeat, which picks a rule and reports progress;
 * Release leads to FlushRepeats, which undoes the changes on both sides. Tick keeps reporting once
 * the count is complete. OnCreated has to run first, as it sets the entity and gathers the
 * components the other methods work with.
 */
#include "Veltor.Mods.Common/Engagement/RelationEventReactor.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Engagement/EngageRule.h"
#include "Veltor.Mods.Common/Engagement/EngageableTypeProvider.h"
#include "Veltor.Mods.Common/Helpers/EntityRelations.h"
#include "Veltor.Mods.Common/Helpers/HeldEntities.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"

#include <algorithm>

namespace Veltor::Common {

namespace {

// Bits tested against both a rule's StanceFlags and the value cast from StanceToward, so they must
// agree with that type. A rule with flags 3 covers enemies and neutrals.
constexpr int32_t EnemyStance = 1;
constexpr int32_t NeutralStance = 2;
constexpr int32_t AllyStance = 4;

int32_t StanceBetween(const SimEntity& entity, const ParticipantObject* other) {
    const ParticipantObject* own = entity.Owner();
    // Without an owner no stance bit is set, and ReactByRelation then refuses.
    if (own == nullptr) return 0;
    return static_cast<int32_t>(own->StanceToward(other));
}

} // namespace

std::unique_ptr<Object> RelationEventReactorConfig::Create(EntityInitContext&) const {
    return std::make_unique<RelationEventReactor>(*this);
}

const TypeInfo& RelationEventReactorConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RelationEventReactorConfig>("RelationEventReactorConfig")
                                      .Base<ComponentConfig>()
                                      .Field("EngagingFlag", &RelationEventReactorConfig::EngagingFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("EngagedFlag", &RelationEventReactorConfig::EngagedFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("ReportEngagers", &RelationEventReactorConfig::ReportEngagers)
                                      .Creatable();
    return info;
}

std::vector<SimEntity*> RelationEventReactor::Engagers() const { return LiveHeldEntities(engagers_); }

void RelationEventReactor::OnCreated(SimEntity& entity) {
    entity_ = &entity;
    // Cleared before filling, so that a second call doesn't list a component twice.
    listeners_.clear();
    for (EngagementListener& l : entity.All<EngagementListener>()) listeners_.push_back(&l);
    rules_.clear();
    for (EngageRule& r : entity.All<EngageRule>()) rules_.push_back(&r);
    providers_.clear();
    for (EngageableTypeProvider& p : entity.All<EngageableTypeProvider>()) providers_.push_back(&p);
    // Comes after the gathering, since both computations read the lists filled above.
    RebuildStanceSets();
    RecomputeOwnTypes();
}

// Caches the union of kinds per stance from the rules enabled at this moment. A rule that is
// switched later shows in ReactByRelation only after another call, whereas HandleEvent tests the
// rules afresh.
void RelationEventReactor::RebuildStanceSets() {
    allyTypes_ = neutralTypes_ = enemyTypes_ = EngageTypeSet{};
    for (const EngageRule* rule : rules_) {
        if (rule->IsDisabled()) continue;
        const EngageRuleConfig& c = rule->Settings();
        if ((c.StanceFlags & AllyStance) != 0) allyTypes_ = allyTypes_ | c.Types;
        if ((c.StanceFlags & NeutralStance) != 0) neutralTypes_ = neutralTypes_ | c.Types;
        if ((c.StanceFlags & EnemyStance) != 0) enemyTypes_ = enemyTypes_ | c.Types;
    }
}

// Cached in the same way: other reactors read ownTypes_ directly, so a change in a provider needs
// a new call.
void RelationEventReactor::RecomputeOwnTypes() {
    ownTypes_ = EngageTypeSet{};
    for (const EngageableTypeProvider* p : providers_)
        if (!p->IsDisabled()) ownTypes_ = ownTypes_ | p->Settings().Types;
}

// Exactly one set is consulted, with enemy tested before neutral and neutral before ally. Kinds
// are compared by overlap, so a single shared kind is enough.
bool RelationEventReactor::ReactByRelation(const ParticipantObject* otherOwner, EngageTypeSet types) const {
    if (entity_ == nullptr) return false;
    const int32_t stance = StanceBetween(*entity_, otherOwner);
    EngageTypeSet test;
    if ((stance & EnemyStance) != 0)
        test = enemyTypes_;
    else if ((stance & NeutralStance) != 0)
        test = neutralTypes_;
    else if ((stance & AllyStance) != 0)
        test = allyTypes_;
    else
        return false;
    return test.Overlaps(types);
}

bool RelationEventReactor::OnEvent(const RelationEventReactor& other) const {
    if (other.entity_ == nullptr) return false;
    return ReactByRelation(other.entity_->Owner(), other.ownTypes_);
}

bool RelationEventReactor::TestFrozenTarget(const FrozenImage& image) const {
    const SimEntity* shown = image.Entity().get();
    const EntityDescriptor* descriptor = shown == nullptr ? nullptr : shown->Descriptor();
    if (descriptor == nullptr) return false;
    // The kinds come from the descriptor's configs, not from live providers, so whether a provider
    // is disabled at present plays no part. The owner is likewise the one the image holds.
    const auto& providers = descriptor->ConfigsOfType<EngageableTypeProviderConfig>();
    if (providers.empty()) return false;
    EngageTypeSet types;
    for (const EngageableTypeProviderConfig* p : providers) types = types | p->Types;
    return ReactByRelation(image.Owner(), types);
}

const EngageRule* RelationEventReactor::HandleEvent(const RelationEventReactor& other) const {
    if (other.entity_ == nullptr || other.entity_->IsDead() || entity_ == nullptr) return nullptr;
    const int32_t stance = StanceBetween(*entity_, other.entity_->Owner());
    std::vector<const EngageRule*> enabled;
    for (const EngageRule* rule : rules_)
        if (!rule->IsDisabled()) enabled.push_back(rule);
    // Lower thresholds come first, then fewer repeats: (50, 1), (0, 5), (0, 2) becomes (0, 2), (0,
    // 5), (50, 1). The stable sort leaves full ties in the order the rules were gathered.
    std::stable_sort(enabled.begin(), enabled.end(), [](const EngageRule* a, const EngageRule* b) {
        if (a->Settings().HealthThreshold != b->Settings().HealthThreshold)
            return a->Settings().HealthThreshold < b->Settings().HealthThreshold;
        return a->Settings().RequiredRepeats < b->Settings().RequiredRepeats;
    });
    for (const EngageRule* rule : enabled)
        if ((rule->Settings().StanceFlags & stance) == stance && rule->Settings().Types.Overlaps(other.ownTypes_))
            return rule;
    return nullptr;
}

// Each side's listeners get their own entity as the first argument, with engager and target the
// same for both; that is how a listener tells which role it has.
void RelationEventReactor::Tell(SimEntity& partner, RelationEventReactor* partnerReactor, int32_t count,
                                int32_t total) {
    for (EngagementListener* l : listeners_) l->OnEngagementProgress(*entity_, *entity_, partner, count, total);
    if (partnerReactor != nullptr)
        for (EngagementListener* l : partnerReactor->listeners_)
            l->OnEngagementProgress(partner, *entity_, partner, count, total);
}

// The first contact with a partner sets the count to 0 and later ones add 1. The return value is
// true only on a contact that finds a rule, meets a partner not between cells and has reached the
// rule's count.
bool RelationEventReactor::CountRepeat(RelationEventReactor& other, const EngageRule*& rule) {
    rule = nullptr;
    if (entity_ == nullptr || entity_->Disposed() || other.entity_ == nullptr) return false;
    SimEntity& partner = *other.entity_;
    if (Partner() == &partner) {
        repeatCount_ += 1;
    } else {
        // The old engagement must be closed before partner_ is overwritten, because FlushRepeats
        // clears the link and needs the old partner to report to and to remove this entity from
        // its engagers.
        if (SimEntity* old = Partner()) FlushRepeats(old, PartnerReactor());
        other.engagers_.push_back(entity_->weak_from_this());
        partner_ = partner.weak_from_this();
        partnerReactor_ = &other;
        repeatCount_ = 0;
    }
    // Both flags are requested before a rule is looked up, so a contact that finds no rule still
    // asks for them.
    ConditionalComponent::ObtainFlag(*entity_, config_.EngagingFlag, engagingToken_);
    ConditionalComponent::ObtainFlag(partner, other.config_.EngagedFlag, other.engagedToken_);
    rule = HandleEvent(other);
    if (rule == nullptr) return false;
    // A partner between two cells can't complete the engagement. The repeat has been counted
    // above, but this contact reports no progress.
    if (const GroundMover* mover = GroundMover::Of(partner); mover != nullptr && mover->FromCell() != mover->ToCell())
        return false;
    if (!listeners_.empty() || !other.listeners_.empty()) {
        progressTotal_ = rule->Settings().RequiredRepeats;
        Tell(partner, &other, repeatCount_, progressTotal_);
    }
    // With 3 required repeats the counts run 0, 1, 2, 3, so the fourth contact completes; with 0
    // the first one does.
    completed_ = rule->Settings().RequiredRepeats <= repeatCount_;
    return completed_;
}

// Ends the engagement on both sides. With no live partner it returns at once, so a repeated call
// does nothing.
void RelationEventReactor::FlushRepeats(SimEntity* partner, RelationEventReactor* partnerReactor) {
    if (Partner() == nullptr || partner == nullptr || entity_ == nullptr) return;
    // Zero count and total tell the listeners that it is over. This goes out before the state is
    // cleared, so they can still find the partner here.
    Tell(*partner, partnerReactor, 0, 0);
    ConditionalComponent::GiveBackFlag(*entity_, engagingToken_);
    if (partnerReactor != nullptr) {
        ConditionalComponent::GiveBackFlag(*partner, partnerReactor->engagedToken_);
        std::erase_if(partnerReactor->engagers_, [this](const std::weak_ptr<SimEntity>& e) {
            // Entries of engagers that are gone are swept out along with this one.
            auto held = e.lock();
            return held == nullptr || held.get() == entity_;
        });
    }
    repeatCount_ = 0;
    completed_ = false;
    partner_.reset();
    partnerReactor_ = nullptr;
}

// Idle until the count is complete, then repeats the report to both sides each tick for as long as
// completed_ and the partner last.
void RelationEventReactor::Tick(SimEntity& entity) {
    if (!completed_) return;
    SimEntity* partner = Partner();
    if (partner == nullptr) return;
    if (repeatCount_ < progressTotal_) repeatCount_ += 1;
    for (EngagementListener* l : listeners_)
        l->OnEngagementProgress(entity, entity, *partner, repeatCount_, progressTotal_);
    if (RelationEventReactor* other = PartnerReactor())
        for (EngagementListener* l : other->listeners_)
            l->OnEngagementProgress(*partner, entity, *partner, repeatCount_, progressTotal_);
}

void RelationEventReactor::MarkThisFrame(SimEntity& entity) {
    frameMark_ = true;
    // The task may run after the entity is gone, and this component with it; the weak pointer is
    // checked before the member is touched.
    entity.World().AddFrameEndTask([held = entity.weak_from_this(), this](SimulationWorld&) {
        if (auto e = held.lock(); e != nullptr && !e->Destroyed()) frameMark_ = false;
    });
}

bool RelationEventReactor::IsEngagedByAlliesOf(const SimEntity& entity) const {
    if (!config_.ReportEngagers) return false;
    for (SimEntity* engager : Engagers())
        if (AppearsAlliedTo(entity, *engager)) return true;
    return false;
}

bool RelationEventReactor::Accepts(const SimEntity& target, const CapturableComponent& capturable) const {
    const auto* other = dynamic_cast<const RelationEventReactor*>(&capturable);
    // The capturable must be a reactor belonging to this very target; any other kind is refused,
    // since its kinds couldn't be read.
    return other != nullptr && other->entity_ == &target && OnEvent(*other);
}

std::optional<TakeOverSettings> RelationEventReactor::RequestTakeOver(SimEntity&, SimEntity& target,
                                                                      CapturableComponent& capturable) {
    auto* other = dynamic_cast<RelationEventReactor*>(&capturable);
    if (other == nullptr || other->entity_ != &target) return std::nullopt;
    const EngageRule* rule = nullptr;
    // An empty result means not yet or not possible; the contact may still have been counted.
    if (!CountRepeat(*other, rule) || rule == nullptr) return std::nullopt;
    return rule->TakeOver();
}

// The approach may have moved on to another target: what is flushed is the
// partner counted with.
void RelationEventReactor::Release(SimEntity&, SimEntity*, CapturableComponent*) {
    FlushRepeats(Partner(), PartnerReactor());
}

const TypeInfo& RelationEventReactor::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RelationEventReactor>("RelationEventReactor")
                                      .Interface<CreatedListener>()
                                      .Interface<TickingComponent>()
                                      .Interface<CapturingComponent>()
                                      .Interface<CapturableComponent>();
    return info;
}

} // namespace Veltor::Common
