#pragma once

// The local participant's cash display: the label (CashLabelId) does not
// jump to a new balance but counts toward cash plus stored resources over
// a few ticks (7 % of the difference a tick, at least 37), playing the
// account's tick-up notification on each tick that counts up and its
// tick-down notification on at most one tick in three that count down.
// Its tooltip shows the stored resources against the storage capacity.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Veltor {
class ParticipantObject;
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class HintLabelControl;
class ResourceAccount;

class CashCounterPanel final : public WidgetLogic {
public:
    static constexpr std::string_view WorldArgument = "world";
    static constexpr std::string_view CashLabelId = "CASH";
    static constexpr std::string_view TooltipKey = "cash-storage-tooltip";
    static constexpr std::string_view ResourcesArgument = "resources";
    static constexpr std::string_view CapacityArgument = "capacity";
    static constexpr std::string_view NotificationCategory = "Sounds";
    static constexpr int32_t MinimumStep = 37;
    static constexpr int32_t TickDownCooldown = 2;

    // NullReferenceError without a local participant, its entity or the
    // cash label; the account lookup's error without an account.
    CashCounterPanel(WidgetNode& widget, SimulationWorld& world);
    ~CashCounterPanel() override;

    static std::unique_ptr<CashCounterPanel> Create(WidgetNode& widget, SimulationWorld& world) {
        return std::make_unique<CashCounterPanel>(widget, world);
    }

    void Tick() override;
    const std::string& TooltipText() const noexcept { return tooltip_; }

    // The value shown: 64-bit, so that a balance near the int32 limit
    // counts like any other.
    int64_t Displayed() const noexcept { return displayed_; }
    // How far one tick moves the display toward a difference.
    static int64_t StepFor(int64_t difference);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int64_t Actual() const;
    void Play(const std::string& notification) const;

    SimulationWorld* world_;
    ParticipantObject* participant_;
    ResourceAccount* account_;
    HintLabelControl* label_;
    std::optional<std::pair<int32_t, int32_t>> tooltipKey_;
    std::string tooltip_;
    int32_t cooldown_ = 0;
    int64_t displayed_ = 0;
};

} // namespace Veltor::Common
