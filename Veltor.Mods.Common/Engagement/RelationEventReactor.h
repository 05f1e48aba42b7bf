#pragma once

// Decides whom its entity may engage (by the stances and kinds of its
// enabled engage rules against the other's kinds from its enabled type
// providers), counts consecutive repeats of contact with one partner, holds
// an engaging flag on its entity and an engaged flag on the partner, and
// tells both sides' EngagementListener components of the progress. As the
// capturing and capturable sides of the take-over approach it answers that
// action: the approach asks Accepts, RequestTakeOver on each contact (the
// settings once the rule's count is reached) and Release when it ends.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/StateFlagTypes.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Engagement/EngageTypes.h"
#include "Veltor.Mods.Common/Interfaces/CaptureInterfaces.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor {
class FrozenImage;
class ParticipantObject;
}

namespace Veltor::Common {

class EngageRule;
class EngageableTypeProvider;

class RelationEventReactorConfig final : public ComponentConfig {
public:
    std::string EngagingFlag;
    std::string EngagedFlag;
    bool ReportEngagers = true;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class RelationEventReactor final : public Object,
                                   public CreatedListener,
                                   public TickingComponent,
                                   public CapturingComponent,
                                   public CapturableComponent {
public:
    explicit RelationEventReactor(const RelationEventReactorConfig& config) : config_(config) {}

    const RelationEventReactorConfig& Settings() const noexcept { return config_; }
    SimEntity* Entity() const noexcept { return entity_; }
    EngageTypeSet AllyTypes() const noexcept { return allyTypes_; }
    EngageTypeSet NeutralTypes() const noexcept { return neutralTypes_; }
    EngageTypeSet EnemyTypes() const noexcept { return enemyTypes_; }
    EngageTypeSet OwnTypes() const noexcept { return ownTypes_; }
    // Null once gone.
    SimEntity* Partner() const noexcept { return partner_.lock().get(); }
    RelationEventReactor* PartnerReactor() const noexcept { return partner_.expired() ? nullptr : partnerReactor_; }
    // The entities engaging this one now, in the order they began; gone ones
    // are left out.
    std::vector<SimEntity*> Engagers() const;
    int32_t RepeatCount() const noexcept { return repeatCount_; }
    int32_t ProgressTotal() const noexcept { return progressTotal_; }
    int32_t EngagingToken() const noexcept { return engagingToken_; }
    int32_t EngagedToken() const noexcept { return engagedToken_; }
    bool Completed() const noexcept { return completed_; }
    bool FrameMark() const noexcept { return frameMark_; }
    void SetFrameMark(bool value) noexcept { frameMark_ = value; }

    void Created(SimEntity& entity) override { OnCreated(entity); }
    void OnCreated(SimEntity& entity);
    void RebuildStanceSets();
    void RecomputeOwnTypes();

    bool ReactByRelation(const ParticipantObject* otherOwner, EngageTypeSet types) const;
    bool OnEvent(const RelationEventReactor& other) const;
    bool TestFrozenTarget(const FrozenImage& image) const;
    // The first enabled rule, by ascending threshold and then repeats, that
    // covers the stance toward the other and one of its kinds.
    const EngageRule* HandleEvent(const RelationEventReactor& other) const;
    // One repeat of contact; true once the rule's count is reached.
    bool CountRepeat(RelationEventReactor& other, const EngageRule*& rule);
    void FlushRepeats(SimEntity* partner, RelationEventReactor* partnerReactor);
    void Tick(SimEntity& entity) override;
    // FrameMark until the end of the frame.
    void MarkThisFrame(SimEntity& entity);
    bool IsEngagedByAlliesOf(const SimEntity& entity) const;

    // CapturingComponent / CapturableComponent
    bool Accepts(const SimEntity& target, const CapturableComponent& capturable) const override;
    std::optional<TakeOverSettings> RequestTakeOver(SimEntity& entity, SimEntity& target,
                                                    CapturableComponent& capturable) override;
    void Release(SimEntity& entity, SimEntity* target, CapturableComponent* capturable) override;
    bool IsClosed() const override { return frameMark_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void Tell(SimEntity& partner, RelationEventReactor* partnerReactor, int32_t count, int32_t total);

    const RelationEventReactorConfig& config_;
    SimEntity* entity_ = nullptr;
    std::vector<EngagementListener*> listeners_;
    std::vector<EngageRule*> rules_;
    std::vector<EngageableTypeProvider*> providers_;
    EngageTypeSet allyTypes_, neutralTypes_, enemyTypes_, ownTypes_;
    std::weak_ptr<SimEntity> partner_;
    RelationEventReactor* partnerReactor_ = nullptr;
    std::vector<std::weak_ptr<SimEntity>> engagers_;
    int32_t repeatCount_ = 0;
    int32_t progressTotal_ = 0;
    int32_t engagingToken_ = NoFlagToken;
    int32_t engagedToken_ = NoFlagToken;
    bool completed_ = false;
    bool frameMark_ = false;
};

} // namespace Veltor::Common
