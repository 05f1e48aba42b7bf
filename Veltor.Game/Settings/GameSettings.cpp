/*
 * Describes the gameplay and input settings by tying a text name to each member of the section.
 * The table only names the fields: their defaults come from the member initialisers in the header,
 * and no value is checked or clamped here. Code that uses a setting has to cope with unexpected
 * values itself, as with a StripSizeChoice other than 112, 128 or 144.
 */
#include "Veltor.Game/Settings/GameSettings.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"

namespace Veltor {

// Returns the same description on every call. SelectButton and CommandButton have no entry of
// their own because they are worked out from SwapMouseButtons, which is listed; with it set they
// give 2 and 1.
const TypeInfo& GameSettings::StaticType() {
    using S = GameSettings;
    // The static reference makes the chain run once, on the first call. A new setting needs a
    // member with a default in the header and a Field line here, and a marker only if it is to
    // have a help text. Several names differ by little, such as EdgeScrollSpeed, MouseScrollSpeed
    // and UIScrollSpeed, so check that the string and the member pointer on a line belong
    // together: a swapped pair of the same type would still compile. The table's order is not
    // quite that of the header; LockMouseWindow, for one, comes after LanProbeTargets here.
    static const TypeInfo& info =
        TypeInfo::Describe<S>("GameSettings")
            .Marker(FieldDocumentationText{
                "Mod", "The content package the game starts with when no launch argument names one."})
            .Marker(FieldDocumentationText{"Language", "The language of the interface texts."})
            .Marker(FieldDocumentationText{"AutoSaveMinutes", "Minutes between automatic saves of a match."})
            .Marker(FieldDocumentationText{"EdgeScroll",
                                           "Whether moving the pointer to the edge of the window scrolls the view."})
            .Marker(FieldDocumentationText{"EdgeScrollSpeed", "How fast the view scrolls at the edge of the window."})
            .Field("Mod", &S::Mod)
            .Field("ContentProfile", &S::ContentProfile)
            .Field("LastMap", &S::LastMap)
            .Field("ContentFolder", &S::ContentFolder)
            .Field("Platform", &S::Platform)
            .Field("MouseScroll", &S::MouseScroll)
            .Field("EdgeScrollSpeed", &S::EdgeScrollSpeed)
            .Field("ZoomModifier", &S::ZoomModifier)
            .Field("MouseScrollSpeed", &S::MouseScrollSpeed)
            .Field("ViewportEdgeScrollStep", &S::ViewportEdgeScrollStep)
            .Field("UIScrollSpeed", &S::UIScrollSpeed)
            .Field("ZoomSpeed", &S::ZoomSpeed)
            .Field("SelectionDragThreshold", &S::SelectionDragThreshold)
            .Field("ResizeDragThreshold", &S::ResizeDragThreshold)
            .Field("EdgeScrollMargin", &S::EdgeScrollMargin)
            .Field("EdgeScroll", &S::EdgeScroll)
            .Field("ViewportDragThreshold", &S::ViewportDragThreshold)
            .Field("DragScrollRightButton", &S::DragScrollRightButton)
            .Field("DragScrollAlternateButton", &S::DragScrollAlternateButton)
            .Field("SwapMouseButtons", &S::SwapMouseButtons)
            .Field("LeftButtonCommands", &S::LeftButtonCommands)
            .Field("PromptVersion", &S::PromptVersion)
            .Field("LaunchCommand", &S::LaunchCommand)
            .Field("FetchNews", &S::FetchNews)
            .Field("LanProbeTargets", &S::LanProbeTargets)
            .Field("LockMouseWindow", &S::LockMouseWindow)
            .Field("TextNotificationLevel", &S::TextNotificationLevel)
            .Field("UseRelationshipColours", &S::UseRelationshipColours)
            .Field("AllowDownloading", &S::AllowDownloading)
            .Field("GameFilterFlags", &S::GameFilterFlags)
            .Field("ConfirmQuit", &S::ConfirmQuit)
            .Field("ViewportDistance", &S::ViewportDistance)
            .Field("AutoSaveMinutes", &S::AutoSaveMinutes)
            .Field("FreezeMenuBackground", &S::FreezeMenuBackground)
            .Field("ShowLoadingTips", &S::ShowLoadingTips)
            .Field("NotificationMask", &S::NotificationMask)
            .Field("DrawPathLines", &S::DrawPathLines)
            .Field("OrderLineMode", &S::OrderLineMode)
            .Field("ForceOrderLines", &S::ForceOrderLines)
            .Field("StatusBarMode", &S::StatusBarMode)
            .Field("Language", &S::Language)
            .Field("DebugStartupGrants", &S::DebugStartupGrants)
            .Field("HideReplayChat", &S::HideReplayChat)
            .Field("StripSizeChoice", &S::StripSizeChoice)
            .Field("ToggleFlag", &S::ToggleFlag);
    return info;
}

} // namespace Veltor
