/*
 * Runs the settings window: it makes a page for each configured entry, collects the tabs those
 * pages register, and handles switching, resetting and leaving. While a page loads, its logic can
 * call back into AddTab, which files the page's apply check and reset action under its key;
 * currentKey_ then decides which page shows and whose check or action runs. When the compact
 * layout is in use, the designed bounds are recorded once the pages exist, and each layout pass
 * restores them before placing anything. Tick starts a new pass when the screen's measures differ
 * from those of the last one. Saving, dialogs, closing and switching content go through
 * SettingsWindowServices, whose defaults call the engine.
 */
#include "Veltor.Mods.Common/UI/Layout/SettingsPanelLogic.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Application/EngineStartupOperations.h"
#include "Veltor.Game/Content/Packages/InstalledPackages.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Input/KeyChord.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Input/KeyChordRef.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Types/FieldValueType.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Layout/CurrentScreen.h"
#include "Veltor.Mods.Common/UI/Layout/SettingsPageScaling.h"
#include "Veltor.Mods.Common/UI/Layout/SettingsSpecialPage.h"
#include "Veltor.Mods.Common/UI/Layout/SidePanelLayout.h"
#include "Veltor.Mods.Common/UI/Layout/WidgetEntries.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/StandardDialogs.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/UiMetrics.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <exception>

namespace Veltor::Common {

namespace {

// The rows shown only without touch, then those shown only with it.
constexpr std::array<std::string_view, 7> SettingsMouseOnlyRows = {
    "MOUSE_SCROLL_ROW", "EDGE_SCROLL_ROW", "MIDDLE_DRAG_ROW", "ZOOM_MODIFIER_ROW",
    "WINDOW_MODE_ROW",  "WINDOW_SIZE_ROW", "CURSOR_ROW",
};
constexpr std::array<std::string_view, 7> SettingsTouchOnlyRows = {
    "TOUCH_SCROLL_ROW",  "TOUCH_DRAG_ROW", "PINCH_ZOOM_ROW", "LONG_PRESS_ROW",
    "TOUCH_OVERLAY_ROW", "HAPTICS_ROW",    "TAP_SELECT_ROW",
};

template <std::size_t N>
bool SettingsRowIn(const std::array<std::string_view, N>& set, std::string_view id) {
    // A linear search over a handful of names; the result is the same wherever the name stands in
    // the set.
    return std::find(set.begin(), set.end(), id) != set.end();
}

// Sets the font of a button as well as of a label, and leaves a widget of another type as it is.
void RestyleIfLabel(WidgetNode* widget, std::string_view font) {
    if (auto* label = TypeCast<TextLabelControl>(widget)) label->FontName = font;
    if (auto* button = TypeCast<ClickableControl>(widget)) button->FontName = font;
}

// A part of the window's layout, which content must provide.
template <class T>
T& RequireSettingsPart(WidgetNode& parent, std::string_view id) {
    T* part = parent.GetById<T>(id);
    // Callers get a reference and use it without a test, so a missing part has to stop the
    // construction here, with its type and identifier in the message.
    if (part == nullptr)
        throw InvalidDataError(fmt::format("The settings window's layout has no {} '{}'.", T::StaticType().Name(), id));
    return *part;
}

} // namespace

SettingsWindowServices SettingsWindowServices::Defaults() {
    SettingsWindowServices s;
    // Without running content the result is empty, and LeaveWindow then shows the plain notice
    // instead of offering a restart.
    s.RunningContentId = []() -> std::optional<std::string> {
        if (ContentContext* content = ApplicationCore::Content()) return content->PackageId();
        return std::nullopt;
    };
    // With no package list at hand, a package counts as not installed.
    s.IsInstalled = [](const std::string& id) {
        InstalledPackages* packages = ApplicationCore::Packages();
        return packages != nullptr && packages->Contains(id);
    };
    // The content is set up again after the tick: the window that asks is
    // torn down with the rest of the interface.
    s.SwitchContent = [](const std::string& id, bool relaunch, std::function<void()> onFailure) {
        (void)relaunch;
        EngineStartupOperations::SetUpContentNextTick(id, CurrentSettings().Launch(), std::move(onFailure));
    };
    s.ShowDialog = [](const SettingsDialogRequest& r) {
        DialogArguments titleArguments;
        // The dialog takes names and values in one flat list, so the pair (a, b) becomes a, b and
        // a second pair (c, d) follows as c, d.
        for (const auto& [name, value] : r.TitleArguments) {
            titleArguments.emplace_back(name);
            titleArguments.emplace_back(value);
        }
        ShowConfirmationDialog(r.TitleKey, r.TextKey, titleArguments, {}, r.OnConfirm, r.ConfirmKey, r.OnCancel,
                               r.CancelKey);
    };
    s.SaveSettings = [] { CurrentSettings().Save(); };
    s.CloseWindow = [] { WidgetRoot::Instance().CloseWindow(); };
    s.ShowFileReports = [] {
        std::vector<std::string> reports = TakeSettingsFileReports();
        if (reports.empty()) return;
        std::string text;
        // The line break goes before each report but the first, so two reports make two lines with
        // no blank one at either end. The text is then moved into the queued action, which runs
        // after this function has returned.
        for (const std::string& report : reports) text += (text.empty() ? "" : "\n") + report;
        // Over the window, once it is open.
        QueueForNextTick([text = std::move(text)] {
            ShowConfirmationDialog(
                SettingsWindowTexts::FileNoticeTitle, SettingsWindowTexts::FileNoticeText, {},
                {SettingsWindowTexts::FileNoticeArgument, text}, {}, {}, [] {}, SettingsWindowTexts::FileNoticeClose);
        });
    };
    return s;
}

SettingsPanelLogic::SettingsPanelLogic(WidgetNode& root, std::function<void()> onExit,
                                       const WidgetLogicSettings* arguments, SettingsWindowServices services)
    : services_(std::move(services)), onExit_(std::move(onExit)), root_(&root) {
    WidgetNode& pages = RequireSettingsPart<WidgetNode>(root, SettingsWindowIds::PagesContainer);
    pagesContainer_ = &pages;
    // May be absent here; LoadPanels rejects the layout only when there is a page to make from it.
    pageTemplate_ = pages.GetById(SettingsWindowIds::PageTemplate);
    WidgetNode& tabs = RequireSettingsPart<WidgetNode>(root, SettingsWindowIds::TabContainer);
    tabContainer_ = &tabs;
    auto& tabTemplate = RequireSettingsPart<ClickableControl>(tabs, SettingsWindowIds::TabTemplate);
    // The shared pointer is taken before the template leaves its parent, since the parent's
    // reference may be the last one. The template itself is then no tab of the window, only the
    // model AddTab clones.
    tabTemplate_ = std::static_pointer_cast<ClickableControl>(tabTemplate.shared_from_this());
    if (std::shared_ptr<WidgetNode> parent = tabTemplate.Parent()) parent->RemoveChild(&tabTemplate);

    if (arguments != nullptr) {
        // Without this key tabOffset_ keeps its initial value. It is read before the pages load,
        // because a page may register its tab while loading and AddTab needs the offset and the
        // template by then.
        if (const TextNode* offset = arguments->Find(std::string(SettingsWindowIds::TabOffsetKey)))
            tabOffset_ =
                TypedObjectLoader::ParseFieldValueAs<Int2Pair>(SettingsWindowIds::TabOffsetKey, offset->Value().View());
        LoadPanels(*arguments);
    }

    if (CompactLayoutSwitch::InUse()) {
        // Recording has to follow LoadPanels, so that the pages' widgets are included, and precede
        // Relayout, which overwrites the bounds. Recording a widget twice does no harm: the second
        // time is skipped.
        RecordDesignedBounds(root);
        if (pageTemplate_ != nullptr) RecordDesignedBounds(*pageTemplate_);
        Relayout();
    } else {
        // Without the compact layout the designed bounds stand, and only the choice between mouse
        // rows and touch rows is made.
        for (const auto& [key, title] : titles_)
            if (WidgetNode* page = Page(key)) ApplyTouchVisibility(*page, false);
    }

    if (auto* back = root.GetById<ClickableControl>(SettingsWindowIds::BackButton)) {
        back->SetClickAction([this] { LeaveWindow(); });
        // Escape leaves the window as Back does, unless a control that has
        // the keyboard (a text field being edited) takes it first.
        if (!back->ShortcutBinding.GetValue().IsValid())
            back->ShortcutBinding = KeyChordRef([] { return KeyChord(Keycode::Escape); });
    }
    if (auto* reset = root.GetById<ClickableControl>(SettingsWindowIds::ResetButton))
        reset->SetClickAction([this] { ShowResetPrompt(); });
    if (services_.ShowFileReports) services_.ShowFileReports();
}

void SettingsPanelLogic::LoadPanels(const WidgetLogicSettings& arguments) {
    const TextNode* panels = arguments.Find(std::string(SettingsWindowIds::PanelsKey));
    // A window without this key has no pages to make and leaves titles_ as it was.
    if (panels == nullptr) return;
    TypedObjectLoader::LoadFieldValue(&titles_, SettingsWindowIds::PanelsKey,
                                      FieldValueTypeOf<OrderedMap<std::string, std::string>>(), panels, nullptr);
    for (const auto& [key, title] : titles_) {
        std::shared_ptr<WidgetNode> copy = pageTemplate_ != nullptr ? pageTemplate_->Clone() : nullptr;
        if (TypeCast<ContainerWidget>(copy.get()) == nullptr)
            throw InvalidDataError("The settings window's layout needs a container widget as its page template '" +
                                   std::string(SettingsWindowIds::PageTemplate) + "'.");
        // The page needs its identifier and its place in the container before its logic loads: a
        // tab registered during LoadWidget looks the page up by key through Page and would
        // otherwise throw.
        copy->Id = key;
        pagesContainer_->AddChild(copy);
        // A page's logic is made with what every window's is (the shown
        // world, its presenter), besides what the window hands it.
        WorldRenderer* presenter = ApplicationCore::Presenter();
        // With no presenter the standard arguments are made with a null world.
        WidgetArgs panelArgs =
            ApplicationCore::StandardArguments(presenter != nullptr ? &presenter->World() : nullptr, {});
        // Handed to the page's logic as an argument. It captures this window by pointer, so it may
        // be called only while the window exists.
        const RegisterTab registerTab = [this](const std::string& tabKey, const std::string& label,
                                               MakeApplyCheck makeApplyCheck, MakeReset makeReset) {
            AddTab(tabKey, label, makeApplyCheck, makeReset);
        };
        panelArgs.Set(std::string(SettingsWindowIds::RegisterTabArgument), registerTab);
        panelArgs.Set(std::string(SettingsWindowIds::PanelKeyArgument), key);
        panelArgs.Set(std::string(SettingsWindowIds::TitleArgument), title);
        WidgetRoot::Instance().LoadWidget(key, copy.get(), panelArgs);
    }
}

// Looks at the container's direct children only. The first match wins, and null means there is no
// such page.
WidgetNode* SettingsPanelLogic::Page(std::string_view key) const {
    for (const std::shared_ptr<WidgetNode>& child : pagesContainer_->Children())
        if (child != nullptr && child->Id && *child->Id == key) return child.get();
    return nullptr;
}

void SettingsPanelLogic::AddTab(const std::string& key, const std::string& label, const MakeApplyCheck& makeApplyCheck,
                                const MakeReset& makeReset) {
    WidgetNode* page = Page(key);
    if (page == nullptr)
        throw InvalidOperationError("The settings window has no page '" + key + "' for the tab to show.");
    // The first tab registered is the one the window opens with. The test relies on the button
    // being added to tabButtons_ at the end of this method.
    if (tabButtons_.empty()) currentKey_ = key;
    // The page asks for the current key whenever its visibility is evaluated, so switching tabs
    // needs no more than a new currentKey_.
    page->IsVisible = [this, key] { return IsCurrent(key); };
    // A page that supplies no check or reset still gets an entry, since ClickTab, LeaveWindow and
    // ResetCurrentPanel look theirs up with at(), which throws for a missing key.
    applyChecks_[key] = makeApplyCheck ? makeApplyCheck(*page) : ApplyCheck([] { return false; });
    resetActions_[key] = makeReset ? makeReset(*page) : ResetAction(NoOp());

    auto button = std::static_pointer_cast<ClickableControl>(tabTemplate_->Clone());
    if (!tabButtons_.empty()) {
        // Each tab is offset from the one before, so the steps add up: with an offset of (150, 0)
        // the third tab stands 300 to the right of the first, which keeps the template's place.
        const IntRect& previous = tabButtons_.back()->Bounds;
        button->Bounds.X = previous.X + tabOffset_.X;
        button->Bounds.Y = previous.Y + tabOffset_.Y;
    }
    button->Id = key;
    // One page goes by another label while the compact layout is in use; its key, and so its page,
    // stays the same.
    const bool substitute = CompactLayoutSwitch::InUse() && key == SettingsWindowIds::SubstitutedPanel;
    const std::string caption = LocalizeText(substitute ? SettingsWindowIds::SubstituteLabel : label);
    // The text is localized once, when the tab is made, and the button keeps returning that copy.
    button->LabelTextSource = [caption]() -> std::optional<std::string> { return caption; };
    button->EmphasisCheck = [this, key] { return IsCurrent(key); };
    button->SetClickAction([this, key] { ClickTab(key); });
    tabContainer_->AddChild(button);
    tabButtons_.push_back(std::move(button));
}

void SettingsPanelLogic::ClickTab(const std::string& key) {
    // The check belongs to the page being left, so it runs before currentKey_ changes, and before
    // the save. The |= always runs the check and never clears an earlier true: once any page has
    // asked for a restart, the request lasts until the window is left.
    restartNeeded_ |= applyChecks_.at(currentKey_)();
    services_.SaveSettings();
    currentKey_ = key;
}

void SettingsPanelLogic::Tick() {
    if (!CompactLayoutSwitch::InUse()) return;
    const CurrentScreen screen = CurrentScreen::Read();
    const SidePanelLayout l = SidePanelLayout::Create(true, screen.Geometry);
    // Relayout stores the values compared here, so one change leads to one pass and an unchanged
    // screen to none.
    if (screen.WindowSize != lastWindowSize_ || l.Frame() != lastFrame_ || l.Body() != lastBody_ ||
        l.Compact() != lastCompact_)
        Relayout();
}

void SettingsPanelLogic::Relayout() {
    // Starts the pass from the design. Widgets that this pass doesn't place, such as a sixth tab,
    // return to their recorded bounds instead of keeping those of an earlier pass.
    RestoreDesignedBounds();
    const CurrentScreen screen = CurrentScreen::Read();
    lastWindowSize_ = screen.WindowSize;
    const SidePanelLayout l = SidePanelLayout::Create(true, screen.Geometry);
    lastFrame_ = l.Frame();
    lastBody_ = l.Body();
    lastCompact_ = l.Compact();
    ++layoutCount_;

    // The root takes the frame as it is on the screen. The parts below it are placed within the
    // root, which is why the frame's origin is subtracted from them.
    root_->Bounds = l.Frame();
    const Int2Pair origin = l.Frame().Location();
    if (WidgetNode* title = root_->GetById(SettingsWindowIds::Title)) {
        title->Bounds = RelativeTo(l.Header(), origin);
        RestyleIfLabel(title, UiMetrics::HeadingFontName);
    }
    tabContainer_->Bounds = RelativeTo(l.TabStrip(), origin);
    // The template is styled too, so a tab cloned from it after this pass has the same font.
    tabTemplate_->FontName = UiMetrics::EmphasisedFontName;
    // The strip has room for five tabs; any further one keeps its place.
    const std::size_t shown = std::min<std::size_t>(tabButtons_.size(), SidePanelLayout::TabCount);
    for (std::size_t i = 0; i < shown; ++i) {
        // Buttons lie inside the tab container, so they are placed relative to the strip and not
        // to the frame.
        tabButtons_[i]->Bounds = RelativeTo(l.TabRect(static_cast<int32_t>(i)), l.TabStrip().Location());
        tabButtons_[i]->FontName = UiMetrics::EmphasisedFontName;
    }
    // The container covers the frame from (0, 0), which lets the body's place within the frame
    // serve unchanged as each page's bounds.
    pagesContainer_->Bounds = {0, 0, l.Frame().Width, l.Frame().Height};
    const IntRect body = RelativeTo(l.Body(), origin);
    for (const auto& [key, title] : titles_) {
        WidgetNode* page = Page(key);
        if (page == nullptr) continue;
        // Set before LayoutPage, because LayoutScrollList takes the list's size and the width
        // ratio from the page's bounds.
        page->Bounds = body;
        LayoutPage(*page, l);
    }
    if (pageTemplate_ != nullptr) pageTemplate_->Bounds = body;
    if (WidgetNode* back = root_->GetById(SettingsWindowIds::BackButton)) {
        back->Bounds = RelativeTo(l.FooterLeft(), origin);
        RestyleIfLabel(back, UiMetrics::EmphasisedFontName);
    }
    if (WidgetNode* reset = root_->GetById(SettingsWindowIds::ResetButton)) {
        reset->Bounds = RelativeTo(l.FooterRight(), origin);
        RestyleIfLabel(reset, UiMetrics::EmphasisedFontName);
    }
}

void SettingsPanelLogic::RecordDesignedBounds(WidgetNode& widget) {
    for (WidgetNode* entry : EnumerateEntries(widget)) {
        // The first record stands. A later call can come after a layout pass, when the bounds are
        // no longer the designed ones, and must not replace it.
        if (entry == nullptr || FindDesigned(*entry) != nullptr) continue;
        DesignedEntry designed;
        designed.Holder = entry->weak_from_this();
        // A widget that no shared pointer owns yields an empty weak pointer from the start. The
        // flag tells that case from an owned widget that has since been destroyed.
        designed.Shared = !designed.Holder.expired();
        designed.Bounds = entry->Bounds;
        if (auto* area = TypeCast<ScrollAreaControl>(entry))
            designed.Scroll =
                ScrollValues{area->TopBottomSpacing, area->ItemSpacing, area->ScrollbarWidth, area->ScrollbarPlacement};
        // Assignment, not insertion: a new widget can have the address of a destroyed one, and its
        // entry then replaces the stale one.
        designed_[entry] = std::move(designed);
    }
}

const SettingsPanelLogic::DesignedEntry* SettingsPanelLogic::FindDesigned(const WidgetNode& widget) const {
    // The cast only matches the map's key type; the widget isn't changed.
    const auto found = designed_.find(const_cast<WidgetNode*>(&widget));
    if (found == designed_.end()) return nullptr;
    const DesignedEntry& entry = found->second;
    // The address alone doesn't identify a widget, since it can be reused. The entry counts only
    // if its holder still leads to this very widget.
    if (entry.Shared && entry.Holder.lock().get() != &widget) return nullptr;
    return &entry;
}

void SettingsPanelLogic::RestoreDesignedBounds() {
    for (auto& [widget, entry] : designed_) {
        // A destroyed widget's entry stays in the map, and its pointer must not be followed. An
        // unowned widget has no such test and so must outlive the passes made here.
        if (entry.Shared && entry.Holder.expired()) continue;
        widget->Bounds = entry.Bounds;
        // Only scroll areas have these values. They are put back along with the bounds because
        // LayoutScrollList overwrites the bar width and both spacings.
        if (!entry.Scroll) continue;
        if (auto* area = TypeCast<ScrollAreaControl>(widget)) {
            area->TopBottomSpacing = entry.Scroll->TopBottomSpacing;
            area->ItemSpacing = entry.Scroll->ItemSpacing;
            area->ScrollbarWidth = entry.Scroll->ScrollbarWidth;
            area->ScrollbarPlacement = entry.Scroll->ScrollbarPlacement;
        }
    }
}

IntRect SettingsPanelLogic::DesignedBounds(const WidgetNode& widget) const {
    const DesignedEntry* entry = FindDesigned(widget);
    // A widget without a record, such as one added after recording, is measured by its present
    // bounds.
    return entry != nullptr ? entry->Bounds : widget.Bounds;
}

const SettingsPanelLogic::ScrollValues* SettingsPanelLogic::DesignedScroll(const ScrollAreaControl& scroll) const {
    const DesignedEntry* entry = FindDesigned(scroll);
    // Points into the map's entry, so it isn't to be kept beyond the layout step. Null means no
    // record, or a record without scroll values.
    return entry != nullptr && entry->Scroll ? &*entry->Scroll : nullptr;
}

void SettingsPanelLogic::LayoutPage(WidgetNode& page, const SidePanelLayout& l) {
    // Visibility is settled first, because the row scaling and the cell split leave hidden
    // controls out of account.
    ApplyTouchVisibility(page, true);
    if (auto* scroll = page.GetById<ScrollAreaControl>(SettingsPageIds::ScrollArea))
        LayoutScrollList(*this, page, *scroll, l);
    if (page.Id && *page.Id == SettingsPageIds::SpecialPage) LayoutSpecialPage(*this, page, l);
    StyleTouchControls(page, l);
}

void SettingsPanelLogic::ApplyTouchVisibility(WidgetNode& page, bool touch) {
    // Only rows named in either set are written to; other widgets keep the visibility their own
    // logic gave them.
    for (WidgetNode* entry : EnumerateEntries(page))
        if (entry != nullptr && entry->Id &&
            (SettingsRowIn(SettingsMouseOnlyRows, *entry->Id) || SettingsRowIn(SettingsTouchOnlyRows, *entry->Id)))
            entry->Visible = IsShownFor(touch, entry->Id);
}

// With touch on, CURSOR_ROW gives false and HAPTICS_ROW true; with touch off, the reverse. A
// widget with no identifier, or one in neither set, is shown either way.
bool SettingsPanelLogic::IsShownFor(bool touch, const std::optional<std::string>& identifier) {
    if (!identifier) return true;
    if (SettingsRowIn(SettingsMouseOnlyRows, *identifier)) return !touch;
    if (SettingsRowIn(SettingsTouchOnlyRows, *identifier)) return touch;
    return true;
}

void SettingsPanelLogic::LeaveWindow() {
    // No tab click follows on the last page, so its check and the save run here, before the
    // decision that depends on them.
    restartNeeded_ |= applyChecks_.at(currentKey_)();
    services_.SaveSettings();
    if (!restartNeeded_) {
        CloseAndExit();
        return;
    }
    const std::optional<std::string> running = services_.RunningContentId();
    // A restart is offered only if the running content is still installed and can be set up again.
    // Otherwise the user gets the notice, which leads to the same close.
    if (running && services_.IsInstalled(*running)) {
        // The dialog's action runs after this method has returned, so it carries its own copy of
        // the identifier.
        const std::string id = *running;
        services_.ShowDialog({SettingsWindowTexts::RestartTitle,
                              SettingsWindowTexts::RestartPrompt,
                              {},
                              [this, id] { RestartNow(id); },
                              SettingsWindowTexts::RestartConfirm,
                              [this] { CloseAndExit(); },
                              SettingsWindowTexts::RestartCancel});
        return;
    }
    ShowRestartNotice();
}

void SettingsPanelLogic::CloseAndExit() {
    // Closing the window disposes this object: the exit action is copied
    // first.
    const std::function<void()> onExit = onExit_;
    // From here on only the local copy may be used, not a member.
    services_.CloseWindow();
    if (onExit) onExit();
}

void SettingsPanelLogic::ShowRestartNotice() {
    // No confirm action or key is given, so closing the notice is what closes the window and runs
    // the exit action.
    services_.ShowDialog({SettingsWindowTexts::NoticeTitle,
                          SettingsWindowTexts::NoticeText,
                          {},
                          {},
                          {},
                          [this] { CloseAndExit(); },
                          SettingsWindowTexts::NoticeClose});
}

void SettingsPanelLogic::RestartNow(const std::string& contentId) {
    // A set-up that fails after tearing the interface down has disposed
    // this window too.
    services_.SwitchContent(contentId, false, [this, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.expired()) ShowRestartNotice();
    });
}

void SettingsPanelLogic::ShowResetPrompt() {
    // A current key without a title gives an empty name in the prompt instead of an error.
    const std::string* titleKey = titles_.Find(currentKey_);
    const std::string title = titleKey != nullptr ? LocalizeText(*titleKey) : std::string();
    services_.ShowDialog({SettingsWindowTexts::ResetTitle,
                          SettingsWindowTexts::ResetPrompt,
                          {{std::string(SettingsWindowTexts::ResetPanelArgument), title}},
                          [this] { ResetCurrentPanel(); },
                          SettingsWindowTexts::ResetConfirm,
                          NoOp(),
                          SettingsWindowTexts::ResetCancel});
}

void SettingsPanelLogic::ResetCurrentPanel() {
    // The key is read when the user confirms, not when the prompt opens. The reset comes before
    // the save so that the saved settings are the reset ones.
    resetActions_.at(currentKey_)();
    services_.SaveSettings();
}

const std::function<void()>& SettingsPanelLogic::NoOp() {
    // Made on the first call and shared from then on, which is why a reference can be returned.
    static const std::function<void()> action = [] {};
    return action;
}

const WidgetPredicate& SettingsPanelLogic::IsVisibleAndMatching() {
    static const WidgetPredicate predicate = [](const WidgetNode* widget) {
        // The search for a control takes a non-const widget, hence the cast. A cell that is shown
        // but holds only text doesn't match, so SplitRowCells doesn't count it as a column.
        return LayoutCallbacks::IsShownNow()(widget) && HasMatchingEntry(*const_cast<WidgetNode*>(widget));
    };
    return predicate;
}

// The type is described on the first call, and later calls return the same description. The three
// keys follow the order of the constructor's first parameters: the widget, the exit action and the
// logic's settings.
const TypeInfo& SettingsPanelLogic::StaticType() {
    // Content names logic by the class name without its "Logic" ending.
    static const TypeInfo& info =
        TypeInfo::Describe<SettingsPanelLogic>("SettingsPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, SettingsWindowIds::ExitArgument, WidgetArgKeys::LogicSettings},
                         &SettingsPanelLogic::Create);
    return info;
}

} // namespace Veltor::Common
