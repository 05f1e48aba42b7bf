/*
 * Sets up the window that offers a switch to the server's content, entirely in the constructor;
 * the object keeps no fields, and the click actions carry what they need in their captures. The
 * content record comes from a shared slot, is shown in labels and icon, and is handed to the
 * switch on a click. The container is sized last, since its width follows from the cut texts and
 * the icon. If the connection or its host does not qualify, or the switch calls its failure
 * callback, a server error is set and the connection-failed window opens instead.
 */
#include "Veltor.Mods.Common/UI/Servers/ContentSwitchPanel.h"

#include "Veltor.Game/Application/Matches/ExternalContentReference.h"
#include "Veltor.Game/Application/Matches/MatchStarts.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Network/Sockets/EndpointList.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/Sockets/IpAddress.h"
#include "Veltor.Game/Network/FrameConnection.h"
#include "Veltor.Game/Network/JoinableConnection.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/DrawItems/TextWidthTruncation.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace Veltor::Common {

namespace {

float ContentSwitchDisplayScale() {
    // With no renderer the scale is 1, which selects the 1x icon.
    const QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
    return renderer != nullptr ? renderer->WindowScale() : 1.0f;
}

// Cuts the text to the label's width, narrows the label to the cut text and
// shows it; the label's right edge.
int32_t ShowContentSwitchText(TextLabelControl& label, const std::string& text) {
    const LabelFace& font = LabelFonts::Get(label.FontName);
    std::string cut = TruncateTextToWidth(text, label.Bounds.Width, font);
    // Narrowed only after the cut, which needs the label's full original width as its limit. The
    // returned edge thus belongs to the visible text, not to the space reserved for it.
    label.Bounds.Width = font.Measure(cut).X;
    label.TextSource = [cut = std::move(cut)]() { return std::optional<std::string>(cut); };
    return label.Bounds.X + label.Bounds.Width;
}

bool IsHostLabelCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

} // namespace

ContentSwitchPanel::ContentSwitchPanel(WidgetNode& widget, FrameCommandManager& manager, FrameConnection& connection,
                                       JoinAction onAbort, JoinRetryAction onRetry) {
    // This own reference keeps the record alive for the closures below, even after abort has reset
    // the shared slot.
    std::shared_ptr<const ExternalContentReference> reference = CurrentExternalContent();
    if (reference == nullptr) throw NullReferenceError("The content-switch window needs the other content's record.");
    ClickableControl& abort = RequireJoinChild<ClickableControl>(widget, ServerJoinIds::AbortButton);
    ClickableControl& change = RequireJoinChild<ClickableControl>(widget, SwitchButtonId);
    WidgetNode& container = RequireJoinChild<WidgetNode>(widget, ContainerId);
    // These three may be null, so each use below checks first.
    TextLabelControl* title = widget.GetById<TextLabelControl>(TitleLabelId);
    TextLabelControl* version = widget.GetById<TextLabelControl>(VersionLabelId);
    PictureControl* icon = widget.GetById<PictureControl>(IconId);

    const bool hasAbort = static_cast<bool>(onAbort);
    abort.IsVisible = [hasAbort] { return hasAbort; };
    abort.SetClickAction([onAbort] {
        // Closing destroys this button and the action with it.
        JoinAction abortAction = onAbort;
        // The player stays with this content: a later join that fails is
        // no server of other content.
        CurrentExternalContent().reset();
        WidgetRoot::Instance().CloseWindow();
        if (abortAction) abortAction();
    });

    // The wider of the two texts decides: right edges of 140 and 110 give 140.
    int32_t right = 0;
    if (title != nullptr) right = std::max(right, ShowContentSwitchText(*title, reference->Title));
    if (version != nullptr) right = std::max(right, ShowContentSwitchText(*version, reference->Version));
    if (icon != nullptr) {
        // The scale is read on each call, so the icon follows a change of display scale while the
        // window is open.
        icon->SpriteSource = [reference] { return IconForScale(*reference, ContentSwitchDisplayScale()); };
        // The 1x icon alone decides whether there is an icon at all. With an icon 32 wide and a
        // text edge of 140, the container becomes 172 wide; without one the labels move to the
        // icon's X and it becomes 108.
        if (reference->Icon1x != nullptr) {
            right += icon->Bounds.Width;
        } else {
            // Without an icon the texts take its place.
            for (TextLabelControl* label : {title, version})
                if (label != nullptr) label->Bounds.X = icon->Bounds.X;
            right -= icon->Bounds.Width;
        }
    }
    const int32_t oldWidth = container.Bounds.Width;
    container.Bounds.Width = right;
    // Half the lost width is added to X, which keeps the container centred: from 300 to 172 it
    // moves right by 64.
    container.Bounds.X += (oldWidth - right) / 2;

    FrameCommandManager* managerRef = &manager;
    FrameConnection* connectionRef = &connection;
    change.SetClickAction([reference, managerRef, connectionRef, onAbort, onRetry] {
        // A local closure with its own copies, so its captures stay valid after CloseWindow
        // destroys the button and the click action that made it.
        auto fail = [managerRef, connectionRef, onAbort, onRetry] {
            // Has to be set before the failure window opens, because that window's constructor
            // reads the server error once and prefers it to the connection's own text.
            managerRef->SetServerError(std::string(SwitchFailedKey));
            WidgetRoot::Instance().CloseWindow();
            // The failure window takes the connection and the password too
            // (the target names its title; a retry keeps the password).
            WidgetArgs args;
            args.Set(std::string(ServerJoinIds::Manager), managerRef);
            args.Set(std::string(ServerJoinIds::Connection), connectionRef);
            args.Set(std::string(ServerJoinIds::Password), CoreState().LastPassword.value_or(std::string()));
            args.Set(std::string(ServerJoinIds::OnAbort), onAbort);
            // An empty action makes the failure window hide its quit button.
            args.Set(std::string(ServerJoinIds::OnQuit), JoinAction());
            args.Set(std::string(ServerJoinIds::OnRetry), onRetry);
            WidgetRoot::Instance().OpenWindow(ServerJoinIds::ConnectionFailedWindow, args);
        };
        const auto* joinable = dynamic_cast<const JoinableConnection*>(connectionRef);
        if (joinable == nullptr) return fail();
        // The first endpoint alone is checked and passed on, even if the list holds more.
        const NetworkEndpoint& endpoint = joinable->Endpoints().Endpoints().front();
        if (!IsHostNameOrAddress(endpoint.Host())) return fail();
        // For host example and port 1234 the argument reads "Launch.Connect=example:1234".
        const std::vector<std::string> arguments = {std::string(LaunchPrefix) + endpoint.ToString()};
        // The same fallback goes along as the callback for a switch that fails later than the
        // checks above.
        SwitchToExternalContent(*reference, arguments, fail);
    });
}

// Both comparisons are strict: scale 2 takes the 2x icon and scale 1 the 1x icon. A missing size
// falls through to the next smaller one, so scale 3 without a 3x icon gives 2x.
std::shared_ptr<const SpriteFrame> ContentSwitchPanel::IconForScale(const ExternalContentReference& reference,
                                                                    float scale) {
    if (scale > 2 && reference.Icon3x != nullptr) return reference.Icon3x;
    if (scale > 1 && reference.Icon2x != nullptr) return reference.Icon2x;
    return reference.Icon1x;
}

bool ContentSwitchPanel::IsHostNameOrAddress(std::string_view host) {
    // A bracketed text is judged by its inside alone and never tried as a host name; "[]" is too
    // short for this branch and fails later on its characters.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        return IpAddress::TryParse(host.substr(1, host.size() - 2)).has_value();
    if (IpAddress::TryParse(host)) return true;
    if (host.empty() || host.size() > 253) return false;
    std::size_t start = 0;
    // The bound includes size() so that a trailing dot is seen: for "a." the second round starts
    // at 2, finds an empty label and refuses the host. For "a.b" start ends at 4 and the loop
    // stops.
    while (start <= host.size()) {
        std::size_t end = host.find('.', start);
        if (end == std::string_view::npos) end = host.size();
        const std::string_view label = host.substr(start, end - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        if (!std::all_of(label.begin(), label.end(), IsHostLabelCharacter)) return false;
        start = end + 1;
    }
    return true;
}

const TypeInfo& ContentSwitchPanel::StaticType() {
    // The keys match Create's parameters in order. There is none for a quit action, which this
    // window does not offer.
    static const TypeInfo& info =
        TypeInfo::Describe<ContentSwitchPanel>("ContentSwitchPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, ServerJoinIds::Manager, ServerJoinIds::Connection,
                          ServerJoinIds::OnAbort, ServerJoinIds::OnRetry},
                         &ContentSwitchPanel::Create);
    return info;
}

} // namespace Veltor::Common
