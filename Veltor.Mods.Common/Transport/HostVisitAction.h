#pragma once

// The visit of an entity at a berth host, queued by the host once the
// entity stands at its berth. It runs four stages through the entity's
// handler switch:
//   1. approach: the host entity is alive in the world and some client
//      accepts the host (queued), else the switch leaves and the visit ends;
//   2. start: the host serves the entity and the clients hear it;
//   3. wait: until every client lets the entity leave, or the host entity
//      dies or leaves the world;
//   4. end: the host stops serving it, the clients hear it and the switch
//      leaves.
// A cancel after the start runs the end stage. The further values the host
// hands over are kept for the service steps that read them.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Simulation/EntityAction.h"

#include <cstdint>
#include <memory>

namespace Veltor::Common {

class BerthHost;
class HandlerSwitch;

class HostVisitAction final : public EntityAction {
public:
    enum class Stage : int32_t { Approach = 0, Start = 1, Wait = 2, End = 3, Done = 4 };

    // NullReferenceError when the visitor has no handler switch.
    HostVisitAction(SimEntity& visitor, int32_t value, SimEntity& hostEntity, BerthHost& host, int32_t param,
                    bool flag, bool secondFlag, Int3Offset offset, int32_t secondParam);

    Stage CurrentStage() const noexcept { return stage_; }
    SimEntity* HostEntity() const noexcept { return hostEntity_.lock().get(); }
    BerthHost* Host() const noexcept { return hostEntity_.expired() ? nullptr : host_; }
    int32_t Value() const noexcept { return value_; }
    int32_t Param() const noexcept { return param_; }
    bool Flag() const noexcept { return flag_; }
    bool SecondFlag() const noexcept { return secondFlag_; }
    Int3Offset Offset() const noexcept { return offset_; }
    int32_t SecondParam() const noexcept { return secondParam_; }

    void Cancel(SimEntity& entity, bool keepQueue) override;
    std::vector<CommandTarget> Targets() const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool Tick(SimEntity& entity) override;

private:
    bool HostStands() const;
    bool Accepted(const SimEntity& hostEntity) const;
    void End(SimEntity& entity);

    HandlerSwitch* switch_;
    std::weak_ptr<SimEntity> hostEntity_;
    BerthHost* host_;
    int32_t value_;
    int32_t param_;
    bool flag_;
    bool secondFlag_;
    Int3Offset offset_;
    int32_t secondParam_;
    Stage stage_ = Stage::Approach;
};

} // namespace Veltor::Common
