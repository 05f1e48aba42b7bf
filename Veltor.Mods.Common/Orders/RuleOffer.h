#pragma once

// The rule offers of command-issuing components and the target tests their
// rules delegate to. An offer is lazy: on its first step it asks whether
// the component offers the rule now (enabled, its referenced value
// present) and, when it does, makes and yields the one rule; the second
// step ends it. So a component that is asked but whose rule is never
// reached builds nothing.

#include "Veltor.Game/Simulation/Participants/ParticipantRelation.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Veltor::Common {

class RuleOffer {
public:
    using Maker = std::function<std::shared_ptr<CommandTargetRule>()>;

    RuleOffer() = delete;

    // ArgumentNullError (at the first step) for an empty test or maker.
    static Generator<std::shared_ptr<CommandTargetRule>> One(std::function<bool()> offered, Maker make);
    // The rules of a component's listing, made on the first step and
    // yielded in listing order. ArgumentNullError (at the first step) for an
    // empty listing function.
    static Generator<std::shared_ptr<CommandTargetRule>>
    Each(std::function<std::vector<std::shared_ptr<CommandTargetRule>>()> list);

    // Whether the stance's bit (1 enemy, 2 neutral, 4 ally) is in the mask.
    static bool StanceAllowed(int32_t allowedStances, ParticipantRelation stance) noexcept {
        return (allowedStances & static_cast<int32_t>(stance)) != 0;
    }
    // The mask a forceable check applies: the forced one with the force
    // bit held, else the plain one; none (refused) with the forced-move bit
    // when the check refuses it.
    static std::optional<int32_t> StanceMaskFor(int32_t modifiers, int32_t plainMask, int32_t forcedMask,
                                                bool refusesForceAlt) noexcept;
    // A holder whose used capacity equals its total takes nothing more.
    static bool HasRoom(int32_t used, int32_t total) noexcept { return used != total; }
    // An empty configured set accepts any target; otherwise the target
    // needs a type set (none: refused) sharing a type with it.
    static bool TypesAccepted(std::span<const std::string> configured, const std::span<const std::string>* targetTypes);
};

} // namespace Veltor::Common
