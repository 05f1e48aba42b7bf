/*
 * Ties a progress bar and an Escape handler to a world's command manager for as long as the
 * overlay lives. The bar polls the manager directly, while the key handler goes through the
 * overlay and is guarded by a liveness token. Disposal drops that token and lowers the
 * application's screen flag, which the constructor raised.
 */
#include "Veltor.Mods.Common/UI/InGame/CatchUpOverlayPanel.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Controls/KeyHandlerListControl.h"
#include "Veltor.Mods.Common/UI/Displays/ProgressBarControl.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// The local game replaces the match that was catching up.
void LeaveCatchUpForMenus() { ApplicationCore::LeaveMatchSequence(); }

} // namespace

namespace {

const WorldCommandManager& RequireCatchUpManager(const SimulationWorld& world) {
    const WorldCommandManager* manager = world.CommandManager();
    if (manager == nullptr) throw NullReferenceError("The catch-up overlay needs the world's command manager.");
    return *manager;
}

} // namespace

CatchUpOverlayPanel::CatchUpOverlayPanel(WidgetNode& widget, SimulationWorld& world, std::function<void()> leave)
    : CatchUpOverlayPanel(widget, RequireCatchUpManager(world), std::move(leave)) {}

CatchUpOverlayPanel::CatchUpOverlayPanel(WidgetNode& widget, const WorldCommandManager& manager,
                                         std::function<void()> leave)
    : leave_(leave ? std::move(leave) : std::function<void()>(&LeaveCatchUpForMenus)) {
    // The bar's source captures the manager, not the overlay, so it stays usable after the overlay
    // has gone as long as the manager exists.
    const WorldCommandManager* tracked = &manager;
    auto* bar = widget.GetById<ProgressBarControl>(ProgressId);
    if (bar == nullptr)
        throw NullReferenceError(fmt::format("The catch-up screen has no progress bar '{}'.", ProgressId));
    bar->PercentageSource = [tracked] { return Progress(*tracked); };
    auto* keys = TypeCast<KeyHandlerListControl>(&widget);
    if (keys == nullptr) keys = widget.GetById<KeyHandlerListControl>(KeysId);
    if (keys == nullptr) throw NullReferenceError(fmt::format("The catch-up screen has no key listener '{}'.", KeysId));
    std::weak_ptr<bool> live = live_;
    // The handler may stay in the list longer than the overlay. The token is tested first, so an
    // expired one stops the call before this is touched.
    keys->AddHandler([this, live](const KeyboardInput& input) { return !live.expired() && HandleKey(input); });
    // Raised last: a constructor that throws runs no destructor, so an earlier raise would leave
    // the flag set.
    ApplicationCore::SetCatchUpScreenFlag(true);
}

CatchUpOverlayPanel::~CatchUpOverlayPanel() { Dispose(); }

void CatchUpOverlayPanel::Dispose(bool) {
    // A second disposal must do nothing, or it could lower the flag that a newer overlay has
    // raised.
    if (live_ == nullptr) return;
    live_.reset();
    ApplicationCore::SetCatchUpScreenFlag(false);
}

int32_t CatchUpOverlayPanel::Progress(const WorldCommandManager& manager) {
    const int32_t target = manager.CatchUpTargetFrame();
    if (target <= 0) return 0;
    // Frame 450 of 600 gives 75, rounded toward zero. The product is taken in 64 bits because a
    // frame above 21,474,836 times 100 overflows 32. The result is not capped at 100.
    return SaturatingCast<int32_t>(static_cast<int64_t>(manager.NetworkFrame()) * 100 / target);
}

bool CatchUpOverlayPanel::HandleKey(const KeyboardInput& input) {
    if (input.Kind != KeyInputKind::Down || input.KeyCode != Keycode::Escape) return false;
    // Leaving may destroy this overlay and leave_ with it, so a local copy is run and no member is
    // used afterwards.
    const std::function<void()> leave = leave_;
    leave();
    return true;
}

bool CatchUpOverlayPanel::Shown() noexcept { return ApplicationCore::CatchUpScreenFlag(); }

const TypeInfo& CatchUpOverlayPanel::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<CatchUpOverlayPanel>("CatchUpOverlayPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, WorldArgument}, &CatchUpOverlayPanel::Create);
    return info;
}

} // namespace Veltor::Common
