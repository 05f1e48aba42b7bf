#pragma once

// The menu over a running world: a column of buttons made at run time from
// the Buttons list of the panel's logic settings (each id one of twelve
// kinds, each kind deciding by the world's kind and the session whether it
// shows, what its label is, when it is disabled and what a press does),
// spaced by ButtonStride and kept centred where the layout put the column,
// and the match information window below it outside the map editor. The
// presses close the menu, open a further window while the menu hides,
// confirm leaving the world, or save and run the edited map. Leaving goes
// through LeaveMatch, which other screens call too.
//
// Every delayed step (the fade, the end of a leave, the delayed exit)
// checks that its world is still the one being run, and one that reaches
// this panel checks that the panel is still there, so nothing runs on a
// world or a window that has gone. Game thread only.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Mods.Common/UI/InGame/MenuButtonControl.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {
class ContentMapCache;
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class ClickableControl;
class EditHistory;
class EditorMapTargets;
class ShaderValueTransition;

class MatchMenuPanel final : public WidgetLogic {
public:
    using MenuAction = std::function<void()>;
    using Adder = ClickableControl* (MatchMenuPanel::*)();

    // Children: the root (the menu buttons' default menu id), the button
    // column in it and the button template in the column; optional: the
    // parent of the match information window.
    static constexpr std::string_view RootId = MenuButtonControl::DefaultMenuId;
    static constexpr std::string_view ContainerId = "MENU_BUTTONS";
    static constexpr std::string_view TemplateId = "BUTTON_TEMPLATE";
    static constexpr std::string_view InfoParentId = "MATCH_INFO_ROOT";
    static constexpr std::string_view InfoWidgetId = "MATCH_INFO_PANEL";

    // The logic settings: a list of button ids and "x, y".
    static constexpr std::string_view ButtonsKey = "Buttons";
    static constexpr std::string_view StrideKey = "ButtonStride";

    // The button ids, in the order of the kinds.
    static constexpr std::string_view LeaveButton = "LEAVE_MATCH";
    static constexpr std::string_view ReturnButton = "BACK_TO_EDITOR";
    static constexpr std::string_view DelayedExitButton = "QUIT_GAME";
    static constexpr std::string_view OwnCommandButton = "SURRENDER";
    static constexpr std::string_view LoadGameButton = "LOAD_GAME";
    static constexpr std::string_view SaveGameButton = "SAVE_GAME";
    static constexpr std::string_view WorldWindowButton = "MUSIC";
    static constexpr std::string_view ContextWindowButton = "SETTINGS";
    static constexpr std::string_view CloseButton = "RESUME";
    static constexpr std::string_view MapSaveButton = "SAVE_MAP";
    static constexpr std::string_view MapRunButton = "PLAY_MAP";
    static constexpr std::string_view EditorLeaveButton = "EXIT_EDITOR";

    // Window arguments of the menu: the world, MenuAction run when the menu
    // closes, the context window's own value (a std::any handed on as it
    // is) and the information window's first tab (int32_t, a MatchInfoTab).
    static constexpr std::string_view WorldArgument = "world";
    static constexpr std::string_view OnExitArgument = "onExit";
    static constexpr std::string_view ExtraContextArgument = "extraContext";
    static constexpr std::string_view InitialPanelArgument = "initialPanel";

    // The windows the buttons open, and what they are given under which
    // key: onExit (MenuAction, back to the menu), world (SimulationWorld*,
    // null for none), onStart (MenuAction), isSavePanel (bool), onSave
    // (std::function<void(const std::string& mapId)>), map (GridMap*),
    // mapUid (std::string), skirmish (bool); the map save window also the
    // save targets and the editor's owners and placed entities (see
    // SaveMapPanel).
    static constexpr std::string_view SavedGameWindow = "GAMESAVE_BROWSER_PANEL";
    static constexpr std::string_view WorldWindow = "MUSIC_PANEL";
    static constexpr std::string_view ContextWindow = "SETTINGS_PANEL";
    static constexpr std::string_view MapSaveWindow = "SAVE_MAP_PANEL";
    static constexpr std::string_view MapWindow = "MAP_DETAILS_PANEL";
    static constexpr std::string_view OnStartArgument = "onStart";
    static constexpr std::string_view SaveModeArgument = "isSavePanel";
    static constexpr std::string_view OnSaveArgument = "onSave";
    static constexpr std::string_view MapArgument = "map";
    static constexpr std::string_view MapUidArgument = "mapUid";

    // The command of the own-command button, to the local participant's
    // entity.
    static constexpr std::string_view OwnCommandName = "Surrender";
    // The close button's key binding.
    static constexpr std::string_view CloseHotkey = "MenuClose";
    // The map cache statuses a run starts from: a map the cache has (joined
    // through a local host) and one the content shows in its map window.
    static constexpr int32_t JoinableMapStatus = 0;
    static constexpr int32_t MapWindowStatus = 4;
    // The owner definitions a map may have.
    static constexpr int32_t MaxOwners = 63;
    // Milliseconds per tick of the screen effect's fade.
    static constexpr int32_t FadeTickMilliseconds = 40;
    // The screen effect's value once the world is left.
    static constexpr int32_t LeftEffectValue = 1;

    // Set when a map is run from the editor, cleared when a world is left
    // through the fade or the return is confirmed; the return button shows
    // only while it is set. Game thread only; tests reset it.
    static inline bool ReturnOffered = false;

    // What the menu reads of the loaded content.
    struct ContentParts {
        // Null: no map is known.
        ContentMapCache* Maps = nullptr;
        // What the map save window saves into; null: no map cache.
        std::shared_ptr<EditorMapTargets> MapTargets;
        // Whether there is a saved game to load; none: there is none.
        std::function<bool()> LoadableGame;
    };

    // NullReferenceError without
    // settings, for a missing root, column, template or world entity, or a
    // template that clones as another class; the loader's error naming the
    // key for a stride that is not two integers.
    MatchMenuPanel(WidgetNode& widget, ContentParts content, SimulationWorld& world, MenuAction onExit,
                   std::any extraContext, int32_t initialPanel, const WidgetLogicSettings* settings);
    ~MatchMenuPanel() override;
    MatchMenuPanel(const MatchMenuPanel&) = delete;
    MatchMenuPanel& operator=(const MatchMenuPanel&) = delete;

    // The loaded content's map cache and saved games
    // (SavedGameBrowserPanel::HasLoadableFile).
    static std::unique_ptr<MatchMenuPanel> Create(WidgetNode& widget, SimulationWorld& world, const MenuAction& onExit,
                                                  const std::any& extraContext, const int32_t& initialPanel,
                                                  const std::shared_ptr<const WidgetLogicSettings>& settings);

    // Starts leaving the world: the leave notification of a match, then,
    // while the world is the one being run, the fade and the leave sequence
    // after the configured delay (ReturnOffered cleared); otherwise the
    // leave sequence at once.
    static void LeaveMatch(SimulationWorld& world);

    // Also asks again whether a saved game can be loaded: the windows the
    // menu opens may have saved or deleted one.
    void ShowMenu();
    // Closes the menu's own window (when it is the top one), ends the
    // screen effect's menu state and runs on-exit.
    void CloseMenu();
    ClickableControl& AddMenuButton(std::string_view id, std::string_view labelKey);
    void ConfirmDiscardEdits(const EditHistory& history, MenuAction action);
    void ReturnConfirmed();

    ClickableControl* AddLeaveButton();
    ClickableControl* AddReturnButton();
    ClickableControl* AddDelayedExitButton();
    ClickableControl* AddOwnCommandButton();
    ClickableControl* AddLoadGameButton();
    ClickableControl* AddSaveGameButton();
    ClickableControl* AddWorldWindowButton();
    ClickableControl* AddContextWindowButton();
    ClickableControl* AddCloseButton();
    ClickableControl* AddMapSaveButton();
    ClickableControl* AddMapRunButton();
    ClickableControl* AddEditorLeaveButton();

    const std::vector<ClickableControl*>& Buttons() const noexcept { return buttons_; }
    bool SingleClient() const noexcept { return singleClient_; }
    bool Leaving() const noexcept { return leaving_; }
    bool MenuHidden() const noexcept { return menuHidden_; }
    // The loaded information window, or null.
    WidgetNode* InfoWidget() const noexcept { return info_.get(); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // A guarded action: it does nothing once this panel is gone.
    MenuAction Guarded(MenuAction action) const;
    MenuAction ShowMenuAction();
    // menu hidden, then a confirmation whose confirm runs the action.
    void Confirm(std::string_view titleKey, std::string_view textKey, std::string_view confirmKey,
                 MenuAction onConfirm);
    // menu hidden, then the window with the arguments and onExit (back to
    // the menu) under OnExitArgument.
    void OpenFromMenu(std::string_view windowId, WidgetArgs& args);
    void DelayedExit(int32_t delay);
    void SaveMap();
    void RunMap();
    std::optional<int32_t> MapStatus() const;
    std::string MapUid() const;
    // The screen effect back to 0, then on-exit: what the windows opened by
    // a map run end with.
    MenuAction BackToEditorAction() const;

    WidgetNode* widget_;
    ContentMapCache* maps_;
    std::shared_ptr<EditorMapTargets> mapTargets_;
    std::function<bool()> loadableGame_;
    // The last answer of loadableGame_: a folder scan, not repeated per
    // frame.
    bool gameLoadable_ = false;
    SimulationWorld& world_;
    MenuAction onExit_;
    std::any extraContext_;
    WidgetNode* root_;
    WidgetNode* container_;
    std::shared_ptr<ClickableControl> template_;
    std::vector<ClickableControl*> buttons_;
    std::vector<std::pair<std::string_view, Adder>> adders_;
    ShaderValueTransition* effect_ = nullptr;
    std::shared_ptr<WidgetNode> info_;
    Int2Pair stride_;
    bool singleClient_ = false;
    bool optionFlag_ = false;
    bool leaving_ = false;
    bool menuHidden_ = false;
    std::shared_ptr<bool> live_ = std::make_shared<bool>(true);
};

} // namespace Veltor::Common
