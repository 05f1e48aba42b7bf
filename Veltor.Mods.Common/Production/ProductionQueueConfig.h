#pragma once

// One kind of production queue, read from the rules: the queue type it
// builds (descriptors name the queue types that may build them, producers
// the types they produce), who may use it, its notices, its limits and its
// percentages. Its factory makes a ProductionQueue. Queue variants derive
// their configurations from this one.
//
// Notices come in pairs of a spoken notification and a text line; an empty
// name gives none. The cap and accept pairs are only answered by
// ProductionQueue::CheckEnlist, for the user interface to give.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Mods.Common/Production/QueueTypeConfig.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace Veltor::Common {

class ProductionQueueConfig : public ComponentConfig, public QueueTypeConfig, public RuleSetLoadedHook {
public:
    std::string QueueKind;
    // The palette category the queue is listed under; none: its QueueKind.
    std::optional<std::string> Group;
    // Empty: every faction may use the queue.
    std::set<std::string> AllowedFactions;
    // An item is ready.
    std::string DoneVoice;
    std::string DoneLine;
    // A finished item cannot be delivered; also CheckEnlist's refusal.
    std::string StuckVoice;
    std::string StuckLine;
    // CheckEnlist's answer at a queue or item limit.
    std::string CapVoice;
    std::string CapLine;
    // CheckEnlist's answer when the item may be queued.
    std::string AcceptVoice;
    std::string AcceptLine;
    // What the production palette gives when the player holds or cancels
    // an item.
    std::string HoldVoice;
    std::string HoldLine;
    std::string CancelVoice;
    std::string CancelLine;
    // A secondary click on the palette cancels at once instead of holding.
    bool CancelInsteadOfHold = false;
    bool KeepFactionOnOwnerChange = true;
    // The whole price is taken when an item is queued, instead of frame by
    // frame.
    bool ChargeWhenQueued = false;
    // Applied last to every build time.
    int32_t QueueTimePercent = 100;
    // Most items of one descriptor in the queue; below 1: no limit.
    int32_t PerTypeCap = 999;
    // Most items in the queue; below 1: no limit (the queue never holds more
    // than ProductionQueue::MaxLength).
    int32_t LengthCap = 0;
    // The build-time percentage while the owner's supply is short; above 0.
    int32_t ShortSupplyTimePercent = 100;
    // More items of one descriptor than this merge into one repeating item;
    // negative: no merging.
    int32_t LoopMergeCount = -1;
    // Read by the palettes and panels.
    bool GroupInPalette = true;
    int32_t PaletteOrder = 0;

    // ArgumentError, with the configuration's message, for a
    // ShortSupplyTimePercent of 0 or below.
    void Validate() const;
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    const std::string& QueueType() const override { return QueueKind; }
    bool GroupedInPalette() const override { return GroupInPalette; }
    int32_t DisplayOrder() const override { return PaletteOrder; }

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
