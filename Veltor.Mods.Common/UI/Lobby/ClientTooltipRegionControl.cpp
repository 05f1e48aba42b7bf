/*
 * Shows and hides a tooltip about one session client as the pointer enters and leaves an area.
 * SetReferences must supply the manager and the client index first; until then Client() gives null
 * and entering does nothing. Each entry looks the client up afresh in the manager's session, so
 * the tooltip gets the record of that moment.
 */
#include "Veltor.Mods.Common/UI/Lobby/ClientTooltipRegionControl.h"

#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"

#include <utility>

namespace Veltor::Common {

// Members are copied one by one and host_ starts at its default, so a clone does not take over the
// source's lookup. A new member must be added to this list to survive Clone().
ClientTooltipRegionControl::ClientTooltipRegionControl(const ClientTooltipRegionControl& source)
    : WidgetNode(source), TooltipHostWidgetId(source.TooltipHostWidgetId), TooltipTemplate(source.TooltipTemplate),
      manager_(source.manager_), presenter_(source.presenter_), clientIndex_(source.clientIndex_) {}

void ClientTooltipRegionControl::SetReferences(FrameCommandManager* manager, WorldRenderer* presenter,
                                               std::optional<int32_t> clientIndex) {
    manager_ = manager;
    presenter_ = presenter;
    clientIndex_ = clientIndex;
}

const SessionClient* ClientTooltipRegionControl::Client() const {
    if (manager_ == nullptr || !clientIndex_) return nullptr;
    const SessionInfo* session = manager_->Session();
    return session != nullptr ? session->ClientWithIndex(*clientIndex_) : nullptr;
}

void ClientTooltipRegionControl::MouseEntered() {
    if (!TooltipHostWidgetId) return;
    const SessionClient* client = Client();
    if (client == nullptr) return;
    // Reached only once the client is known, so a region without a client never triggers the
    // lookup, which throws for a wrong id.
    TooltipHostControl& host = host_.Get(*this, *TooltipHostWidgetId);
    WidgetArgs arguments;
    arguments.Set(std::string(ManagerArgument), manager_);
    arguments.Set(std::string(PresenterArgument), presenter_);
    arguments.Set(std::string(ClientArgument), client);
    arguments.Set(std::string(OwnerArgument), this);
    host.ShowTooltip(TooltipTemplate, std::move(arguments));
}

void ClientTooltipRegionControl::MouseExited() {
    // There is no client check here: a client that left while the pointer was over the area must
    // not keep its tooltip open.
    if (!TooltipHostWidgetId) return;
    host_.Get(*this, *TooltipHostWidgetId).HideCurrent();
}

const TypeInfo& ClientTooltipRegionControl::StaticType() {
    using T = ClientTooltipRegionControl;
    static const TypeInfo& info = TypeInfo::Describe<T>("ClientTooltipRegionControl")
                                      .Base<WidgetNode>()
                                      .Field("TooltipHostWidgetId", &T::TooltipHostWidgetId)
                                      .Field("TooltipTemplate", &T::TooltipTemplate)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
