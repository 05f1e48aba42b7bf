#pragma once

// An invisible area over a part of a lobby slot row that shows a tooltip
// about the row's client while the pointer is over it: the tooltip host
// named by TooltipHostWidgetId builds TooltipTemplate with the command
// manager (ManagerArgument), the presenter (PresenterArgument), the
// client's current record (ClientArgument, a const SessionClient*) and the
// area itself (OwnerArgument). The area keeps the client's index, not its
// record, since every new session state replaces the records; without a
// host id, a manager or a client that is still in the session it shows
// nothing.

#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostLookup.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class FrameCommandManager;
class SessionClient;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class ClientTooltipRegionControl final : public WidgetNode {
public:
    static constexpr std::string_view ManagerArgument = "manager";
    static constexpr std::string_view PresenterArgument = "presenter";
    static constexpr std::string_view ClientArgument = "client";
    // The area itself (ClientTooltipRegionControl*), for tooltips that
    // read its client index.
    static constexpr std::string_view OwnerArgument = "owner";

    ClientTooltipRegionControl() = default;
    // The ids and the references; the host is looked up again.
    ClientTooltipRegionControl(const ClientTooltipRegionControl& source);

    std::optional<std::string> TooltipHostWidgetId;
    std::string TooltipTemplate;

    void SetReferences(FrameCommandManager* manager, WorldRenderer* presenter, std::optional<int32_t> clientIndex);
    FrameCommandManager* Manager() const noexcept { return manager_; }
    WorldRenderer* Presenter() const noexcept { return presenter_; }
    const std::optional<int32_t>& ClientIndex() const noexcept { return clientIndex_; }
    // The client's record in the manager's current session; null for none.
    const SessionClient* Client() const;

    // NullReferenceError when the host id names no tooltip host.
    void MouseEntered() override;
    void MouseExited() override;
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    FrameCommandManager* manager_ = nullptr;
    WorldRenderer* presenter_ = nullptr;
    std::optional<int32_t> clientIndex_;
    TooltipHostLookup host_;
};

} // namespace Veltor::Common
