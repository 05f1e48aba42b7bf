#pragma once

// The rule of a command aimed at another entity that has a component of
// configuration type T (a carrier for the enter command). It takes targets
// whose owner stands toward the subject's owner in one of the relations of
// the mask (enemy 1, neutral 2, ally 4), that carry T, and that the
// offering component's target test accepts; the cursor test then picks the
// ready or the blocked cursor. Frozen images are never taken: the live
// entity's component decides.

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace Veltor::Yarv2 {

struct EnterCursors {
    static constexpr std::string_view Ready = "enter";
    static constexpr std::string_view Blocked = "enter-blocked";
};

template <class T>
class EnterTargeter final : public Common::CommandTargetRule {
public:
    using TargetTest = std::function<bool(const SimEntity& target, int32_t modifiers)>;
    using CursorTest = std::function<bool(const SimEntity& target)>;

    EnterTargeter(std::string commandName, int32_t priority, TargetTest targetTest, CursorTest cursorTest,
                  int32_t relationshipMask)
        : CommandTargetRule(std::move(commandName), priority, std::string(EnterCursors::Ready), true, true),
          targetTest_(std::move(targetTest)), cursorTest_(std::move(cursorTest)), relationshipMask_(relationshipMask) {}

    int32_t RelationshipMask() const noexcept { return relationshipMask_; }

    // The subject owner's stance toward the target's owner; neutral for a
    // subject without owner.
    static int32_t RelationshipBits(const SimEntity& subject, const SimEntity& target) {
        if (subject.Owner() == nullptr) return static_cast<int32_t>(ParticipantRelation::Neutral);
        return static_cast<int32_t>(subject.Owner()->StanceToward(target.Owner()));
    }

    bool CanTargetEntity(const SimEntity& subject, const SimEntity& target, int32_t modifiers,
                         std::string& pointer) override {
        if ((RelationshipBits(subject, target) & ~relationshipMask_) != 0) return false;
        if (target.Descriptor() == nullptr || target.Descriptor()->template GetConfigOrDefault<T>() == nullptr)
            return false;
        if (!targetTest_(target, modifiers)) return false;
        pointer = std::string(cursorTest_(target) ? EnterCursors::Ready : EnterCursors::Blocked);
        return true;
    }

protected:
    bool CanTargetFrozenImage(const SimEntity&, const FrozenImage&, int32_t, std::string&) override { return false; }

private:
    TargetTest targetTest_;
    CursorTest cursorTest_;
    int32_t relationshipMask_;
};

} // namespace Veltor::Yarv2
