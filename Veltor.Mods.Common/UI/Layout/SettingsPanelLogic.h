#pragma once

// The logic of the tabbed settings window. It makes one page per settings
// panel its arguments name (a copy of the page template into which the
// panel's own layout is loaded), lets every panel register its tab with an
// apply check (does the panel's change need a restart?) and a reset
// action, makes the tab buttons from a template, shows the current tab's
// page alone, and lays the window out for the screen (SidePanelLayout)
// while the responsive layout is on. The bounds of every widget as
// designed are recorded once, so that each pass starts from them again.
// Rows only for touch, or only without it, are shown by identifier.
//
// A settings file that did not read whole at start-up is told about in a
// notice when the window first opens.
//
// Its callbacks: leaving the window (Back, or Escape) applies the current
// panel, saves the settings and closes the window, after asking to restart
// the game when a panel needs it; the reset button asks to reset the
// current panel.
//
// Content attaches it to the window (Logic: SettingsPanel):
//
//     Logic: SettingsPanel
//         ButtonStride: 0, 35
//         Panels:
//             DISPLAY_PANEL: settings-display
//             AUDIO_PANEL: settings-audio

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/UI/Layout/LayoutCallbacks.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Veltor {
class WidgetNode;
}

namespace Veltor::Common {

class ClickableControl;
class ScrollAreaControl;
class SidePanelLayout;

struct SettingsWindowIds {
    static constexpr std::string_view PagesContainer = "PANEL_CONTAINER";
    static constexpr std::string_view PageTemplate = "PANEL_TEMPLATE";
    static constexpr std::string_view TabContainer = "TAB_CONTAINER";
    static constexpr std::string_view TabTemplate = "BUTTON_TEMPLATE";
    static constexpr std::string_view Title = "SETTINGS_TITLE";
    static constexpr std::string_view BackButton = "BACK_BUTTON";
    static constexpr std::string_view ResetButton = "RESET_BUTTON";
    // The logic settings.
    static constexpr std::string_view TabOffsetKey = "ButtonStride";
    static constexpr std::string_view PanelsKey = "Panels";
    // The arguments each panel's layout is loaded with.
    static constexpr std::string_view RegisterTabArgument = "registerPanel";
    static constexpr std::string_view PanelKeyArgument = "panelID";
    static constexpr std::string_view TitleArgument = "label";
    // The constructor's exit action.
    static constexpr std::string_view ExitArgument = "onExit";
    // On a touch screen this panel's tab reads SubstituteLabel.
    static constexpr std::string_view SubstitutedPanel = "INPUT_PANEL";
    static constexpr std::string_view SubstituteLabel = "settings-touch-input";
};

// The texts of the window's dialogs.
struct SettingsWindowTexts {
    static constexpr std::string_view RestartTitle = "dialog-settings-restart.title";
    static constexpr std::string_view RestartPrompt = "dialog-settings-restart.prompt";
    static constexpr std::string_view RestartConfirm = "dialog-settings-restart.confirm";
    static constexpr std::string_view RestartCancel = "dialog-settings-restart.cancel";
    static constexpr std::string_view NoticeTitle = "dialog-settings-restart-notice.title";
    static constexpr std::string_view NoticeText = "dialog-settings-restart-notice.text";
    static constexpr std::string_view NoticeClose = "dialog-settings-restart-notice.close";
    static constexpr std::string_view ResetTitle = "dialog-settings-reset.title";
    static constexpr std::string_view ResetPrompt = "dialog-settings-reset.prompt";
    static constexpr std::string_view ResetConfirm = "dialog-settings-reset.confirm";
    static constexpr std::string_view ResetCancel = "dialog-settings-reset.cancel";
    // The reset title's argument: the current panel's title.
    static constexpr std::string_view ResetPanelArgument = "panel";
    // The notice of a settings file that did not read whole: its argument
    // is what the start-up told about it.
    static constexpr std::string_view FileNoticeTitle = "dialog-settings-file.title";
    static constexpr std::string_view FileNoticeText = "dialog-settings-file.text";
    static constexpr std::string_view FileNoticeClose = "dialog-settings-file.close";
    static constexpr std::string_view FileNoticeArgument = "report";
};

// A two-button confirmation, or one with the cancel button alone.
struct SettingsDialogRequest {
    std::string_view TitleKey;
    std::string_view TextKey;
    std::vector<std::pair<std::string, std::string>> TitleArguments;
    std::function<void()> OnConfirm;
    std::string_view ConfirmKey;
    std::function<void()> OnCancel;
    std::string_view CancelKey;
};

// What the window needs of the engine; the defaults use the application
// core, the installed packages, the standard dialogs and the settings.
struct SettingsWindowServices {
    // The running content's identifier; none without content.
    std::function<std::optional<std::string>()> RunningContentId;
    std::function<bool(const std::string& id)> IsInstalled;
    // Restarts into the content; onFailure runs when it could not.
    std::function<void(const std::string& id, bool relaunch, std::function<void()> onFailure)> SwitchContent;
    std::function<void(const SettingsDialogRequest&)> ShowDialog;
    std::function<void()> SaveSettings;
    std::function<void()> CloseWindow;
    // Tells the player, once, what the start-up said about settings files
    // that did not read whole (TakeSettingsFileReports); may be empty.
    std::function<void()> ShowFileReports;

    static SettingsWindowServices Defaults();
};

class SettingsPanelLogic final : public WidgetLogic {
public:
    using ApplyCheck = std::function<bool()>;
    using ResetAction = std::function<void()>;
    using MakeApplyCheck = std::function<ApplyCheck(WidgetNode& page)>;
    using MakeReset = std::function<ResetAction(WidgetNode& page)>;
    // What a panel's layout finds under RegisterTabArgument.
    using RegisterTab =
        std::function<void(const std::string& key, const std::string& label, MakeApplyCheck, MakeReset)>;

    // The scroll area values a page pass starts from.
    struct ScrollValues {
        int32_t TopBottomSpacing = 0;
        int32_t ItemSpacing = 0;
        int32_t ScrollbarWidth = 0;
        int32_t ScrollbarPlacement = 0;
    };

    // The parser's error for a malformed tab offset or panels table;
    // InvalidDataError for a missing container or tab template, or a page
    // template that is no container (the content's layout is at fault).
    SettingsPanelLogic(WidgetNode& root, std::function<void()> onExit, const WidgetLogicSettings* arguments,
                       SettingsWindowServices services = SettingsWindowServices::Defaults());

    static std::unique_ptr<SettingsPanelLogic> Create(WidgetNode& root, const std::function<void()>& onExit,
                                                      const std::shared_ptr<const WidgetLogicSettings>& arguments) {
        return std::make_unique<SettingsPanelLogic>(root, onExit, arguments.get());
    }

    void AddTab(const std::string& key, const std::string& label, const MakeApplyCheck& makeApplyCheck,
                const MakeReset& makeReset);
    void Tick() override;
    void Relayout();
    void RecordDesignedBounds(WidgetNode& widget);
    void RestoreDesignedBounds();
    // The recorded bounds; the present ones for a widget never recorded.
    IntRect DesignedBounds(const WidgetNode& widget) const;
    // Null for a scroll area never recorded.
    const ScrollValues* DesignedScroll(const ScrollAreaControl& scroll) const;
    void LayoutPage(WidgetNode& page, const SidePanelLayout& l);
    void ApplyTouchVisibility(WidgetNode& page, bool touch);
    static bool IsShownFor(bool touch, const std::optional<std::string>& identifier);

    // The window's callbacks.
    void LeaveWindow();
    void CloseAndExit();
    void ShowRestartNotice();
    void ShowResetPrompt();
    void ResetCurrentPanel();
    void RestartNow(const std::string& contentId);
    void ClickTab(const std::string& key);
    bool IsCurrent(std::string_view key) const { return currentKey_ == key; }

    // The shared callbacks of the layout routines.
    static const std::function<void()>& NoOp();
    // Visible, and it or a descendant is an interactive control.
    static const WidgetPredicate& IsVisibleAndMatching();

    const std::string& CurrentKey() const noexcept { return currentKey_; }
    bool RestartNeeded() const noexcept { return restartNeeded_; }
    const std::vector<std::shared_ptr<ClickableControl>>& TabButtons() const noexcept { return tabButtons_; }
    WidgetNode* Page(std::string_view key) const;
    const OrderedMap<std::string, std::string>& Titles() const noexcept { return titles_; }
    int32_t LayoutCount() const noexcept { return layoutCount_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void LoadPanels(const WidgetLogicSettings& arguments);

    SettingsWindowServices services_;
    std::function<void()> onExit_;
    std::unordered_map<std::string, ApplyCheck> applyChecks_;
    std::unordered_map<std::string, ResetAction> resetActions_;
    WidgetNode* pagesContainer_ = nullptr;
    WidgetNode* tabContainer_ = nullptr;
    std::shared_ptr<ClickableControl> tabTemplate_;
    std::vector<std::shared_ptr<ClickableControl>> tabButtons_;
    OrderedMap<std::string, std::string> titles_;
    // What a widget had when first seen. A widget held in shared ownership
    // is checked to be still the one recorded, so that a new widget at the
    // address of a removed one is not mistaken for it.
    struct DesignedEntry {
        std::weak_ptr<WidgetNode> Holder;
        bool Shared = false;
        IntRect Bounds;
        std::optional<ScrollValues> Scroll;
    };
    const DesignedEntry* FindDesigned(const WidgetNode& widget) const;
    std::unordered_map<WidgetNode*, DesignedEntry> designed_;
    WidgetNode* root_;
    WidgetNode* pageTemplate_ = nullptr;
    std::string currentKey_;
    Int2Pair tabOffset_;
    Int2Pair lastWindowSize_;
    IntRect lastFrame_;
    IntRect lastBody_;
    bool lastCompact_ = false;
    bool restartNeeded_ = false;
    int32_t layoutCount_ = 0;
    // Gone with this object: what runs after a content switch asks it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Veltor::Common
