/*
 * Wires the window's message, check box and two buttons to closures when the panel is constructed.
 * The closures share one small block with the message and the ban choice, which the check box
 * changes and the accept button reads. Both buttons close the window through the same helper
 * before they run their handler.
 */
#include "Veltor.Mods.Common/UI/Lobby/RemovePlayerConfirmPanel.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Lobby/ConfirmWindowClose.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include <optional>
#include <utility>

namespace Veltor::Common {

RemovePlayerConfirmPanel::RemovePlayerConfirmPanel(WidgetNode& widget, const std::string& clientName,
                                                   AcceptHandler onAccept, CancelHandler onCancel) {
    struct Texts {
        std::string Message;
        bool Ban = false;
    };
    // Shared ownership keeps this block alive for the closures after the constructor returns; the
    // panel itself stores nothing.
    auto texts = std::make_shared<Texts>();
    texts->Message = LocalizeText(MessageKey, {PlayerArgument, clientName});

    widget.GetByIdOrFail<TextLabelControl>(MessageLabelId).TextSource = [texts]() -> std::optional<std::string> {
        return texts->Message;
    };
    ToggleBoxControl& ban = widget.GetByIdOrFail<ToggleBoxControl>(BanCheckBoxId);
    ban.CheckedSource = [texts] { return texts->Ban; };
    // The click only flips the shared value and CheckedSource reads it back, so a second click
    // returns to no ban.
    ban.SetClickAction([texts] { texts->Ban = !texts->Ban; });

    // The widget must already be owned by a shared_ptr, or this stays empty. It is weak so that
    // the button actions don't keep their own window alive.
    const std::weak_ptr<WidgetNode> window = widget.weak_from_this();
    widget.GetByIdOrFail<ClickableControl>(AcceptButtonId)
        .SetClickAction([window, texts, onAccept = std::move(onAccept)] {
            // The choice and the handler are copied to locals before closing, so the call below
            // doesn't depend on this closure's captures.
            const bool ban = texts->Ban;
            AcceptHandler handler = onAccept;
            // Held until the action ends, so the widget it points to outlives the handler call.
            const std::shared_ptr<WidgetNode> held = CloseConfirmWindow(window);
            // An empty handler is allowed and skipped; calling it would throw.
            if (handler) handler(ban);
        });
    widget.GetByIdOrFail<ClickableControl>(CancelButtonId).SetClickAction([window, onCancel = std::move(onCancel)] {
        CancelHandler handler = onCancel;
        const std::shared_ptr<WidgetNode> held = CloseConfirmWindow(window);
        if (handler) handler();
    });
}

const TypeInfo& RemovePlayerConfirmPanel::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<RemovePlayerConfirmPanel>("RemovePlayerConfirmPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, NameArgument, AcceptArgument, CancelArgument},
                         &RemovePlayerConfirmPanel::Create);
    return info;
}

} // namespace Veltor::Common
