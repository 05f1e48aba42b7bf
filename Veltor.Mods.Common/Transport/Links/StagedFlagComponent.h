#pragma once

// The passive side of a link between two entities: a partner may reserve,
// engage and attach this entity. Each stage holds a state flag of its own so
// that the entity's other components can react through their flag
// expressions, and the entity's EngageListener components may refuse an
// engagement. Derived components override TryEngage and ReleaseStageFlag and
// call the bodies here.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class GroundMover;

// Asked before the entity is engaged; false refuses.
class EngageListener {
public:
    virtual ~EngageListener() = default;
    virtual bool AllowEngage(SimEntity& entity, SimEntity& partner) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<EngageListener>("EngageListener");
        return info;
    }
};

enum class StagedFlagStage : int32_t { Idle = 0, Reserved = 1, Engaged = 2 };

enum class EngageResult : int32_t { Ready = 0, NotNow = 1, TakenByOther = 2 };

class StagedFlagComponentConfig : public ConditionalComponentConfig {
public:
    std::string ReservedFlag;
    std::string AttachedFlag;
    std::string EngagedFlag;
    // Where this entity sits relative to a partner that carries it.
    Int3Offset LocalOffset{};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class StagedFlagComponent : public ConditionalComponent {
public:
    explicit StagedFlagComponent(const StagedFlagComponentConfig& config);

    const StagedFlagComponentConfig& Settings() const noexcept { return config_; }

    // Null once the partner is gone.
    SimEntity* Partner() const noexcept { return partner_.lock().get(); }
    void SetPartner(SimEntity* partner);
    GroundMover* Mover() const noexcept { return mover_; }
    void SetMover(GroundMover* mover) noexcept { mover_ = mover; }
    const std::vector<EngageListener*>& Listeners() const noexcept { return listeners_; }

    StagedFlagStage Stage() const noexcept { return stage_; }
    bool IsAttached() const noexcept { return attached_; }
    bool IsBusy() const noexcept { return stage_ != StagedFlagStage::Idle; }
    int32_t ReservedToken() const noexcept { return reservedToken_; }
    int32_t AttachedToken() const noexcept { return attachedToken_; }
    int32_t EngagedToken() const noexcept { return engagedToken_; }

    // False, and nothing changes, unless Idle and enabled.
    virtual bool Reserve(SimEntity& entity, SimEntity& partner);
    // Polled until Ready; it does not look at the enabling condition.
    virtual EngageResult TryEngage(SimEntity& entity, SimEntity& partner);
    // Once attached, a second partner changes nothing.
    void Attach(SimEntity& entity, SimEntity& partner);
    virtual void ReleaseStageFlag(SimEntity& entity);
    // Back to Idle without a partner; attachment is left as it is.
    void Reset(SimEntity& entity);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    const StagedFlagComponentConfig& config_;
    std::vector<EngageListener*> listeners_;
    std::weak_ptr<SimEntity> partner_;
    GroundMover* mover_ = nullptr;
    int32_t reservedToken_ = NoFlagToken;
    int32_t attachedToken_ = NoFlagToken;
    int32_t engagedToken_ = NoFlagToken;
    StagedFlagStage stage_ = StagedFlagStage::Idle;
    bool attached_ = false;
};

} // namespace Veltor::Common
