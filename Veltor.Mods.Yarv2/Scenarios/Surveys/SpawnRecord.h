#pragma once

// One member of the batch case being run: the entity spawned for it (none
// until then, or when spawning failed), why it did not pass, and its
// outcome as a case phase (0 while undecided).

#include "Veltor.Mods.Yarv2/Scenarios/Surveys/BatchMember.h"
#include "Veltor.Mods.Yarv2/Scenarios/Surveys/CasePhase.h"

#include <memory>
#include <string>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Yarv2 {

class SpawnRecord {
public:
    explicit SpawnRecord(BatchMember member) : member_(std::move(member)) {}

    const BatchMember& Member() const noexcept { return member_; }
    // Held shared, so a kill can tell an entity that left the world from
    // one that is still there.
    const std::shared_ptr<SimEntity>& Entity() const noexcept { return entity_; }
    void SetEntity(std::shared_ptr<SimEntity> entity) { entity_ = std::move(entity); }
    const std::string& Reason() const noexcept { return reason_; }
    void SetReason(std::string reason) { reason_ = std::move(reason); }
    int32_t State() const noexcept { return state_; }
    void SetState(int32_t state) noexcept { state_ = state; }
    void SetState(CasePhase state) noexcept { state_ = static_cast<int32_t>(state); }

private:
    BatchMember member_;
    std::shared_ptr<SimEntity> entity_;
    std::string reason_;
    int32_t state_ = 0;
};

} // namespace Veltor::Yarv2
