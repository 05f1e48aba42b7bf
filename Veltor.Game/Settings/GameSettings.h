#pragma once

// How the game plays and reacts to input.

#include "Veltor.Game/Settings/SettingsSection.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor {

class GameSettings final : public SettingsSectionOf<GameSettings> {
public:
    std::string Mod = "tesk";
    // Handed to content loading as the first value of its settings snapshot.
    std::string ContentProfile = "Default";
    std::string LastMap;
    // The folder that content set-up joins to its base directory.
    std::string ContentFolder = "content";
    // The platform start-up tries first (the built-in "Headless" one after it).
    std::string Platform = "Default";
    int32_t MouseScroll = 0;
    int32_t EdgeScrollSpeed = 5;
    int32_t ZoomModifier = 0;
    int32_t MouseScrollSpeed = 1;
    float ViewportEdgeScrollStep = 30.0f;
    float UIScrollSpeed = 50.0f;
    float ZoomSpeed = 0.04f;
    // A pointer drag shorter than this counts as a click (the selection box
    // starts beyond it).
    int32_t SelectionDragThreshold = 24;
    int32_t ResizeDragThreshold = 8;
    // In window pixels: wide enough to find by feel, narrow enough that the
    // side bar and the edges of the view can be used without scrolling.
    int32_t EdgeScrollMargin = 8;
    // The pointer at the window's edge scrolls the world view.
    bool EdgeScroll = true;
    // A drag-scroll of the world view starts beyond this many pixels.
    int32_t ViewportDragThreshold = 8;
    // The two switches of the world view's drag button: middle when they are
    // equal, right otherwise; with the first set, the joystick scroll mode
    // drags while the right button is held.
    bool DragScrollRightButton = false;
    bool DragScrollAlternateButton = false;
    // Swaps the roles of pointer buttons 1 and 2.
    bool SwapMouseButtons = false;
    // The select button also gives commands; modes that aim at the map
    // clear the selection when they start.
    bool LeftButtonCommands = false;
    bool LockMouseWindow = false;
    int32_t TextNotificationLevel = 1;
    // Participants are coloured by their relationship to the viewer.
    bool UseRelationshipColours = false;
    bool AllowDownloading = true;
    // The server list's filters: 1 waiting games with people, 2 empty
    // games, 4 protected games, 8 started games, 16 incompatible games.
    int32_t GameFilterFlags = 15;
    bool ConfirmQuit = false;
    int32_t ViewportDistance = 0;
    int32_t AutoSaveMinutes = 15;
    // The menu background world shows its first frame only.
    bool FreezeMenuBackground = false;
    bool ShowLoadingTips = true;
    // Which of two message kinds the notification log accepts: bit 0 kind 5,
    // bit 1 kind 6 (other kinds always).
    int32_t NotificationMask = 3;
    // Non-zero: a selected entity's path indicator draws its path as lines.
    int32_t DrawPathLines = 1;
    // The order lines of allied entities: 0 never, 1 only while forced
    // (ForceOrderLines, or an input mode that shows them all), 2 also for a
    // while after an entity's orders changed.
    int32_t OrderLineMode = 2;
    // Forces every allied entity's order lines on (held by a hotkey).
    bool ForceOrderLines = false;
    // The status bars of entities that are not selected: 0 none, 1 the
    // health of damaged entities, 2 every entity's bars.
    int32_t StatusBarMode = 1;
    // The language code of the translations content loads ("en", "de").
    std::string Language = "en";
    // Grants the debug privileges' start-up gifts where they are enabled.
    bool DebugStartupGrants = false;
    // Replays show no chat lines of the recorded clients.
    bool HideReplayChat = false;
    // The first-run prompt is due while this is below 1.
    int32_t PromptVersion = 0;
    // A one-shot command the main menu runs when it next opens (a word, a
    // blank and an argument); it is cleared before it runs.
    std::string LaunchCommand;
    // The main menu shows the news feed and refreshes it.
    bool FetchNews = true;
    // Where the server list's LAN search sends its probes ("address:port"
    // each); empty: the broadcast address of every network and the hosts of
    // a private one. Tests point it at the loopback address.
    std::vector<std::string> LanProbeTargets;
    // The size of the touch layout's button strip: 112, 128 or 144 (anything
    // else counts as 128).
    int32_t StripSizeChoice = 128;
    // A choice of the user's that a settings button of the second game's
    // interface shows and switches (saved at once).
    bool ToggleFlag = false;

    // The pointer buttons that select and that command: 1 and 2, or 2 and 1
    // with SwapMouseButtons.
    int32_t SelectButton() const noexcept { return SwapMouseButtons ? 2 : 1; }
    int32_t CommandButton() const noexcept { return SwapMouseButtons ? 1 : 2; }

    static const TypeInfo& StaticType();
};

} // namespace Veltor
