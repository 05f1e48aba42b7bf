/*
 * Fills the window's message with the spectator count and binds its two buttons while the panel is
 * constructed. Both buttons go through one local helper, so they close the window and run their
 * handler in the same order. The closures own what they need, and the panel has no fields.
 */
#include "Veltor.Mods.Common/UI/Lobby/RemoveSpectatorsConfirmPanel.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Lobby/ConfirmWindowClose.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <optional>
#include <string>
#include <utility>

namespace Veltor::Common {

RemoveSpectatorsConfirmPanel::RemoveSpectatorsConfirmPanel(WidgetNode& widget, int32_t spectatorCount, Handler onAccept,
                                                           Handler onCancel) {
    // The text is localised once, so it keeps the count given here even if spectators come or go
    // while the window is open.
    auto message = std::make_shared<const std::string>(LocalizeText(MessageKey, {CountArgument, spectatorCount}));
    widget.GetByIdOrFail<TextLabelControl>(MessageLabelId).TextSource = [message]() -> std::optional<std::string> {
        return *message;
    };

    const std::weak_ptr<WidgetNode> window = widget.weak_from_this();
    // The reference captures are fine because bind is only called inside this constructor; the
    // click action it installs takes its own copies of window and handler.
    auto bind = [&widget, &window](std::string_view id, Handler handler) {
        widget.GetByIdOrFail<ClickableControl>(id).SetClickAction([window, handler = std::move(handler)] {
            // Copied before the window closes, so the call doesn't rely on the button's closure;
            // held keeps the returned widget alive until the handler is done.
            Handler run = handler;
            const std::shared_ptr<WidgetNode> held = CloseConfirmWindow(window);
            if (run) run();
        });
    };
    bind(AcceptButtonId, std::move(onAccept));
    bind(CancelButtonId, std::move(onCancel));
}

const TypeInfo& RemoveSpectatorsConfirmPanel::StaticType() {
    // The argument names are listed in the order of Create's parameters, so the two must change
    // together.
    static const TypeInfo& info =
        TypeInfo::Describe<RemoveSpectatorsConfirmPanel>("RemoveSpectatorsConfirmPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, CountArgument, AcceptArgument, CancelArgument},
                         &RemoveSpectatorsConfirmPanel::Create);
    return info;
}

} // namespace Veltor::Common
