/*
 * Builds the in-match menu from a button list in the logic settings and carries out what its
 * buttons do: leave, surrender, save, load, or save and test an edited map. Each adder decides
 * whether its button fits the current world. Clicks hide the menu and open a dialog or window,
 * whose exit callback shows the menu again. Windows can close and destroy this panel while
 * callbacks are pending, so those check a shared live flag, and delayed steps check a token of the
 * world's own entity instead.
 */
#include "Veltor.Mods.Common/Screens/MatchMenuPanel.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Application/Matches/MatchStarts.h"
#include "Veltor.Game/Content/ContentMapCache.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Input/KeyBindingLookup.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapPlayerSet.h"
#include "Veltor.Game/Map/TextEntryList.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Network/Sockets/EndpointList.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/Replays/ReplayConnection.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Web/HttpClient.h"
#include "Veltor.Game/Web/SharedWebHandler.h"
#include "Veltor.Mods.Common/Drawing/ScreenEffects/ShaderValueTransition.h"
#include "Veltor.Mods.Common/Drawing/ScreenEffects/ShaderValueTransitionConfig.h"
#include "Veltor.Mods.Common/Editor/History/EditHistory.h"
#include "Veltor.Mods.Common/Editor/Dialogs/EditorMapTargets.h"
#include "Veltor.Mods.Common/Editor/Dialogs/MapCacheTargets.h"
#include "Veltor.Mods.Common/Editor/Layers/MapEntityRegistry.h"
#include "Veltor.Mods.Common/Editor/Dialogs/SaveMapPanel.h"
#include "Veltor.Mods.Common/Helpers/WebRequestHelper.h"
#include "Veltor.Mods.Common/Match/MatchExitConfig.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Servers/ConnectingPanel.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyPanel.h"
#include "Veltor.Mods.Common/UI/MatchInfo/MatchInfoPanel.h"
#include "Veltor.Mods.Common/UI/Browsers/SavedGameBrowserPanel.h"
#include "Veltor.Mods.Common/UI/Servers/ServerJoinParts.h"
#include "Veltor.Mods.Common/UI/StandardDialogs.h"

#include <fmt/format.h>

#include <utility>

namespace Veltor::Common {

namespace MatchMenuPanelDetail {

// The labels, titles and messages.
constexpr std::string_view LeaveLabel = "menu-match-leave";
constexpr std::string_view StopWatchingLabel = "menu-match-stop-watching";
constexpr std::string_view ReturnLabel = "menu-match-back-to-editor";
constexpr std::string_view DelayedExitLabel = "menu-match-quit-game";
constexpr std::string_view OwnCommandLabel = "menu-match-surrender";
constexpr std::string_view LoadGameLabel = "menu-match-load-game";
constexpr std::string_view SaveGameLabel = "menu-match-save-game";
constexpr std::string_view WorldWindowLabel = "menu-match-music";
constexpr std::string_view ContextWindowLabel = "menu-match-settings";
constexpr std::string_view ResumeLabel = "menu-match-resume";
constexpr std::string_view CloseLabel = "menu-match-close";
constexpr std::string_view MapSaveLabel = "menu-editor-save-map";
constexpr std::string_view MapRunLabel = "menu-editor-play-map";
constexpr std::string_view EditorLeaveLabel = "menu-editor-exit";

constexpr std::string_view LeaveTitle = "dialog-leave-match-title";
constexpr std::string_view LeaveText = "dialog-leave-match-prompt";
constexpr std::string_view LeaveConfirm = "dialog-leave-match-confirm";
constexpr std::string_view OwnCommandTitle = "dialog-surrender-title";
constexpr std::string_view OwnCommandText = "dialog-surrender-prompt";
constexpr std::string_view OwnCommandConfirm = "dialog-surrender-confirm";
constexpr std::string_view ReturnTitle = "dialog-back-to-editor-title";
constexpr std::string_view ReturnText = "dialog-back-to-editor-prompt";
constexpr std::string_view ReturnConfirm = "dialog-back-to-editor-confirm";
constexpr std::string_view ExitTitle = "dialog-quit-game-title";
constexpr std::string_view ExitText = "dialog-quit-game-prompt";
constexpr std::string_view ExitConfirm = "dialog-quit-game-confirm";
constexpr std::string_view StayButton = "dialog-stay";
constexpr std::string_view DiscardTitle = "dialog-discard-edits-title";
constexpr std::string_view DiscardModifiedText = "dialog-discard-edits-prompt";
constexpr std::string_view DiscardModifiedConfirm = "dialog-discard-edits-confirm";
constexpr std::string_view DiscardUnsavedText = "dialog-unsaved-map-prompt";
constexpr std::string_view DiscardUnsavedConfirm = "dialog-unsaved-map-confirm";
constexpr std::string_view OwnerLimitTitle = "dialog-too-many-owners-title";
// Arguments "count" and "limit".
constexpr std::string_view OwnerLimitText = "dialog-too-many-owners-prompt";
constexpr std::string_view MapNotReadyTitle = "dialog-map-not-ready-title";
constexpr std::string_view MapNotReadyText = "dialog-map-not-ready-prompt";
constexpr std::string_view OkButton = "dialog-ok";
constexpr std::string_view SpeechChannel = "Speech";

// Null when the world entity, its descriptor or the config is absent. Callers then go on with no
// delay, no notices and no lock.
const MatchExitConfig* ExitConfigOf(const SimulationWorld& world) {
    const SimEntity* entity = world.WorldEntity();
    const EntityDescriptor* descriptor = entity != nullptr ? entity->Descriptor() : nullptr;
    return descriptor != nullptr ? descriptor->Configs().Get<MatchExitConfig>() : nullptr;
}

// The cast fails for a command manager of another kind; the result is then null, just as for a
// manager without a session.
const SessionInfo* SessionOf(const SimulationWorld& world) {
    const auto* manager = dynamic_cast<const FrameCommandManager*>(world.CommandManager());
    return manager != nullptr ? manager->Session() : nullptr;
}

// The order matters: the world pointer is dereferenced only after the token has shown that the
// world's entity still lives. A living world that is no longer the current one also fails.
bool IsRunWorld(const std::weak_ptr<SimEntity>& token, SimulationWorld* world) {
    return !token.expired() && ApplicationCore::IsCurrentManagerWorld(*world);
}

// Separates a node without a value from one with text. The view points into the node's text, so
// use it while the node lives.
std::optional<std::string_view> SettingText(const TextNode& node) {
    if (!node.Value()) return std::nullopt;
    return node.Value().View();
}

// The text is captured once, so the label does not follow later changes to its source.
ClickableControl::TextCallback FixedLabel(std::string text) {
    return [text = std::move(text)]() -> std::optional<std::string> { return text; };
}

} // namespace MatchMenuPanelDetail

// The order of the steps matters: the template, the stride and the option flag must be in place
// before the adders run, and the container can be resized only once the number of buttons is
// known.
MatchMenuPanel::MatchMenuPanel(WidgetNode& widget, ContentParts content, SimulationWorld& world, MenuAction onExit,
                               std::any extraContext, int32_t initialPanel, const WidgetLogicSettings* settings)
    : widget_(&widget), maps_(content.Maps), mapTargets_(std::move(content.MapTargets)),
      loadableGame_(std::move(content.LoadableGame)), world_(world), onExit_(std::move(onExit)),
      extraContext_(std::move(extraContext)) {
    if (settings == nullptr) throw NullReferenceError("The match menu needs its logic settings.");
    // Maps the ids used in the settings to adders. The order here has no effect on the menu; the
    // order of the settings' list does.
    adders_ = {{LeaveButton, &MatchMenuPanel::AddLeaveButton},
               {ReturnButton, &MatchMenuPanel::AddReturnButton},
               {DelayedExitButton, &MatchMenuPanel::AddDelayedExitButton},
               {OwnCommandButton, &MatchMenuPanel::AddOwnCommandButton},
               {LoadGameButton, &MatchMenuPanel::AddLoadGameButton},
               {SaveGameButton, &MatchMenuPanel::AddSaveGameButton},
               {WorldWindowButton, &MatchMenuPanel::AddWorldWindowButton},
               {ContextWindowButton, &MatchMenuPanel::AddContextWindowButton},
               {CloseButton, &MatchMenuPanel::AddCloseButton},
               {MapSaveButton, &MatchMenuPanel::AddMapSaveButton},
               {MapRunButton, &MatchMenuPanel::AddMapRunButton},
               {EditorLeaveButton, &MatchMenuPanel::AddEditorLeaveButton}};

    const SessionInfo* session = MatchMenuPanelDetail::SessionOf(world);
    // True for a game hosted without a dedicated server that has one human client: a host with
    // three bots counts, two humans do not. It swaps the surrender button for the quit-game
    // button.
    singleClient_ = session != nullptr && !session->GlobalSettings.Dedicated && session->NonBotClients().size() == 1;

    root_ = &RequireJoinChild<WidgetNode>(widget, RootId);
    SimEntity* worldEntity = world.WorldEntity();
    if (worldEntity == nullptr) throw NullReferenceError("The match menu needs the world's own entity.");
    // The effect is optional and belongs to the world's entity, not to this panel. It moves to the
    // menu value here and back to 0 in CloseMenu.
    effect_ = worldEntity->GetOrDefault<ShaderValueTransition>();
    if (effect_ != nullptr) effect_->Advance(effect_->Config().MenuValue);

    container_ = &RequireJoinChild<WidgetNode>(*root_, ContainerId);
    ClickableControl& buttonTemplate = RequireJoinChild<ClickableControl>(*container_, TemplateId);
    // Takes a share in the template before it leaves the container, since the container's
    // reference goes with the removal and AddMenuButton still needs it to clone from.
    for (const std::shared_ptr<WidgetNode>& child : container_->Children())
        if (child.get() == &buttonTemplate) template_ = std::static_pointer_cast<ClickableControl>(child);
    container_->RemoveChild(&buttonTemplate);
    // Hiding works through this one flag, so dialogs and child windows can cover the menu without
    // closing it or losing its state.
    container_->IsVisible = [this] { return !menuHidden_; };

    // Read before any button is added, because AddMenuButton places each button by it. Without the
    // setting the stride keeps its initial value.
    if (const TextNode* stride = settings->Find(std::string(StrideKey)))
        stride_ = TypedObjectLoader::ParseFieldValueAs<Int2Pair>(StrideKey, MatchMenuPanelDetail::SettingText(*stride));
    const MatchExitConfig* exit = MatchMenuPanelDetail::ExitConfigOf(world);
    // Without an exit config nothing is locked. The flag is copied once and later read by the
    // surrender and save buttons.
    optionFlag_ = exit != nullptr && exit->LockSurrenderAndSave;

    if (const TextNode* list = settings->Find(std::string(ButtonsKey))) {
        const auto ids = TypedObjectLoader::ParseFieldValueAs<std::vector<std::string>>(
            ButtonsKey, MatchMenuPanelDetail::SettingText(*list));
        // Buttons appear in the order of the list. An id with no adder is skipped, and one listed
        // twice is added twice. An adder that returns null leaves no gap, because positions follow
        // the last button really added.
        for (const std::string& id : ids)
            for (const auto& [name, adder] : adders_)
                if (name == id) {
                    (this->*adder)();
                    break;
                }
    }
    // Grows the container by one stride per extra button and shifts it back by half of that, so it
    // stays centred. Five buttons with a stride of (0, 40) give 4 steps: Y moves up by 80 and the
    // height grows by 160.
    if (!buttons_.empty()) {
        const int32_t steps = static_cast<int32_t>(buttons_.size()) - 1;
        container_->Bounds.X -= stride_.X * steps / 2;
        container_->Bounds.Y -= stride_.Y * steps / 2;
        container_->Bounds.Width += stride_.X * steps;
        container_->Bounds.Height += stride_.Y * steps;
    }

    WidgetNode* infoParent = widget.GetById(InfoParentId);
    // The info panel is optional: it needs a parent widget in the layout and is left out while a
    // map is being edited.
    if (infoParent != nullptr && world.Kind() != WorldKind::MapEditing) {
        WidgetArgs args;
        args.Set(std::string(MatchInfoPanel::WorldArgument), &world);
        args.Set(std::string(MatchInfoPanel::MapEntryArgument), MatchInfoPanel::MapEntryLookup());
        args.Set(std::string(MatchInfoPanel::InitialTabArgument), static_cast<MatchInfoTab>(initialPanel));
        // The callback is an any held inside another any, so a reader first gets a std::any and
        // then the function in it. It checks the live flag itself because Guarded wraps only
        // actions without parameters.
        args.Set(std::string(MatchInfoPanel::ObjectivesArgument),
                 std::make_any<std::any>(std::function<void(bool)>([this, live = live_](bool hidden) {
                     if (*live) menuHidden_ = hidden;
                 })));
        args.Set(std::string(MatchInfoPanel::ObjectivesActionArgument), Guarded([this] { CloseMenu(); }));
        info_ = WidgetRoot::Instance().LoadWidget(InfoWidgetId, infoParent, args);
        // Follows the same flag as the buttons, so a dialog hides both together.
        info_->IsVisible = [this] { return !menuHidden_; };
    }
}

// Callbacks hold their own copy of this flag, so they can still read it after the panel is gone
// and then do nothing.
MatchMenuPanel::~MatchMenuPanel() { *live_ = false; }

// Gathers what the panel needs from the current content. With no content the parts stay empty: the
// map status is then unknown and the load button stays disabled. The settings are passed as a raw
// pointer because the constructor reads them without keeping them.
std::unique_ptr<MatchMenuPanel> MatchMenuPanel::Create(WidgetNode& widget, SimulationWorld& world,
                                                       const MenuAction& onExit, const std::any& extraContext,
                                                       const int32_t& initialPanel,
                                                       const std::shared_ptr<const WidgetLogicSettings>& settings) {
    ContentContext* content = ApplicationCore::Content();
    ContentParts parts;
    if (content != nullptr) {
        parts.Maps = content->MapCache();
        parts.MapTargets = MapCacheTargets::ForContent(content);
        parts.LoadableGame = [content] { return SavedGameBrowserPanel::HasLoadableFile(*content); };
    }
    return std::make_unique<MatchMenuPanel>(widget, std::move(parts), world, onExit, extraContext, initialPanel,
                                            settings.get());
}

// Asks again whether a game can be loaded, so a save made from the menu enables the load button
// when the menu returns.
void MatchMenuPanel::ShowMenu() {
    menuHidden_ = false;
    gameLoadable_ = loadableGame_ && loadableGame_();
}

// Wraps an action that uses this panel so that it may be called after the panel's end. The flag is
// shared by value; reading it through the panel would touch the very object that may be gone.
MatchMenuPanel::MenuAction MatchMenuPanel::Guarded(MenuAction action) const {
    return [live = live_, action = std::move(action)] {
        if (*live) action();
    };
}

MatchMenuPanel::MenuAction MatchMenuPanel::ShowMenuAction() {
    return Guarded([this] { ShowMenu(); });
}

// Works on the world alone, so it can be called without a menu, as DisconnectWatcherPanel does.
// Notices come first, then the fade after the configured delay, then the leave sequence once the
// fade has had its time.
void MatchMenuPanel::LeaveMatch(SimulationWorld& world) {
    const MatchExitConfig* config = MatchMenuPanelDetail::ExitConfigOf(world);
    // Leaving the map editor gives no notices. The spoken one also needs a local participant, for
    // whom and in whose faction's voice it plays; the text line does not.
    if (world.Kind() == WorldKind::Match && config != nullptr) {
        const ParticipantObject* local = world.LocalParticipant();
        SimEntity* worldEntity = world.WorldEntity();
        auto* notices = worldEntity != nullptr ? worldEntity->GetOrDefault<ParticipantNotices>() : nullptr;
        if (!config->LeaveNotification.empty() && notices != nullptr && local != nullptr)
            notices->PlayNotification(*local, MatchMenuPanelDetail::SpeechChannel, config->LeaveNotification,
                                      local->FactionName());
        if (!config->LeaveTextNotification.empty()) NotificationLog::AddLine(config->LeaveTextNotification);
    }
    int32_t delay = config != nullptr ? config->LeaveDelay : 0;
    SimEntity* worldEntity = world.WorldEntity();
    ShaderValueTransition* effect =
        worldEntity != nullptr ? worldEntity->GetOrDefault<ShaderValueTransition>() : nullptr;

    // Leaves at once here: the delayed steps below run only for the current world with a living
    // entity, so queuing them would mean never leaving.
    if (worldEntity == nullptr || !ApplicationCore::IsCurrentManagerWorld(world)) {
        ApplicationCore::LeaveMatchSequence();
        return;
    }
    // The world's own entity goes with the world: a token of its life.
    const std::weak_ptr<SimEntity> token = worldEntity->weak_from_this();
    // The fade starts after the delay, and the same delay is then lengthened by the fade's
    // duration. With a leave delay of 1000 and 10 transition ticks, the fade starts at 1000 and
    // the match is left at 1000 + 10 * FadeTickMilliseconds.
    if (effect != nullptr) {
        QueueAfterDelay(delay, [token, w = &world, effect] {
            if (MatchMenuPanelDetail::IsRunWorld(token, w)) effect->Advance(LeftEffectValue);
        });
        delay += FadeTickMilliseconds * effect->Config().TransitionTicks;
    }
    // The flag outlasts a single menu, so it is cleared here to keep the back-to-editor button out
    // of the next match.
    ReturnOffered = false;
    QueueAfterDelay(delay, [token, w = &world] {
        if (MatchMenuPanelDetail::IsRunWorld(token, w)) ApplicationCore::LeaveMatchSequence();
    });
}

// Closes the menu, returns the screen effect to 0 and tells the opener. The window is closed only
// if it is the menu's own.
void MatchMenuPanel::CloseMenu() {
    // The menu is the top window when it was opened as one; loaded into the
    // match screen it is not, and the screen's own window stays.
    WidgetRoot& root = WidgetRoot::Instance();
    const std::shared_ptr<WidgetNode> top = root.TopWindow();
    bool ownWindow = false;
    // Looks for the top window among the menu's ancestors; the check after the loop covers the
    // menu being the top window itself. If neither matches, some other window is on top and must
    // not be closed.
    for (std::shared_ptr<WidgetNode> node = widget_->Parent(); node != nullptr; node = node->Parent())
        if (node == top) ownWindow = true;
    if (top.get() == widget_) ownWindow = true;
    // Copied before the window closes, because closing it may destroy this panel. Nothing after
    // CloseWindow may read a member.
    ShaderValueTransition* effect = effect_;
    MenuAction onExit = onExit_;
    if (ownWindow) root.CloseWindow();
    if (effect != nullptr) effect->Advance(0);
    if (onExit) onExit();
}

// Clones the template, places it one stride after the last button and adds it to the container.
// With a template Y of 20 and a stride of (0, 40), three buttons land at 20, 60 and 100; the first
// keeps the template's position.
ClickableControl& MatchMenuPanel::AddMenuButton(std::string_view id, std::string_view labelKey) {
    const std::shared_ptr<WidgetNode> clone = template_->Clone();
    auto button = std::dynamic_pointer_cast<ClickableControl>(clone);
    // A clone comes back as a plain widget, so its real type is checked before it is used as a
    // button.
    if (button == nullptr)
        throw NullReferenceError(fmt::format("The match menu's button template cloned as {}.", clone->Label()));
    if (!buttons_.empty()) {
        button->Bounds.X = buttons_.back()->Bounds.X + stride_.X;
        button->Bounds.Y = buttons_.back()->Bounds.Y + stride_.Y;
    }
    button->Id = std::string(id);
    // The default rule: no button works once leaving has begun. An adder that sets its own rule
    // replaces this one and has to include leaving_ again.
    button->IsDisabled = [this] { return leaving_; };
    button->LabelTextSource = MatchMenuPanelDetail::FixedLabel(LocalizeText(labelKey));
    container_->AddChild(button);
    // Only a plain pointer is kept, for placing the next button and counting them; the container
    // holds the button itself.
    buttons_.push_back(button.get());
    return *button;
}

// Hides the menu behind a two-way dialog. Staying shows the menu again; confirming runs the action
// with the menu still hidden, so an action that does not leave must bring it back or close it.
// Both are guarded against the panel's end.
void MatchMenuPanel::Confirm(std::string_view titleKey, std::string_view textKey, std::string_view confirmKey,
                             MenuAction onConfirm) {
    menuHidden_ = true;
    ShowConfirmationDialog(titleKey, textKey, {}, {}, Guarded(std::move(onConfirm)), confirmKey, ShowMenuAction(),
                           MatchMenuPanelDetail::StayButton);
}

// Adds the exit callback itself, so callers set just the window's other arguments. Without that
// callback the menu would stay hidden after the window closes.
void MatchMenuPanel::OpenFromMenu(std::string_view windowId, WidgetArgs& args) {
    menuHidden_ = true;
    args.Set(std::string(OnExitArgument), ShowMenuAction());
    WidgetRoot::Instance().OpenWindow(windowId, args);
}

// The same action serves matches and replays; only the label differs.
ClickableControl* MatchMenuPanel::AddLeaveButton() {
    if (world_.Kind() != WorldKind::Match) return nullptr;
    ClickableControl& button = AddMenuButton(LeaveButton, world_.IsReplay() ? MatchMenuPanelDetail::StopWatchingLabel
                                                                            : MatchMenuPanelDetail::LeaveLabel);
    button.SetClickAction([this] {
        Confirm(MatchMenuPanelDetail::LeaveTitle, MatchMenuPanelDetail::LeaveText, MatchMenuPanelDetail::LeaveConfirm,
                [this] {
                    // Leaving may close every window, this one too.
                    leaving_ = true;
                    LeaveMatch(world_);
                });
    });
    return &button;
}

// Offered only in a match that was started from the editor: RunMap sets ReturnOffered, and leaving
// or returning clears it.
ClickableControl* MatchMenuPanel::AddReturnButton() {
    if (world_.Kind() != WorldKind::Match || !ReturnOffered) return nullptr;
    ClickableControl& button = AddMenuButton(ReturnButton, MatchMenuPanelDetail::ReturnLabel);
    button.SetClickAction([this] {
        Confirm(MatchMenuPanelDetail::ReturnTitle, MatchMenuPanelDetail::ReturnText,
                MatchMenuPanelDetail::ReturnConfirm, [this] { ReturnConfirmed(); });
    });
    return &button;
}

// The counterpart of surrender, for a match with a single human client. The delay is read when the
// button is built and carried through to DelayedExit.
ClickableControl* MatchMenuPanel::AddDelayedExitButton() {
    if (world_.Kind() != WorldKind::Match || !singleClient_) return nullptr;
    const MatchExitConfig* config = MatchMenuPanelDetail::ExitConfigOf(world_);
    const int32_t delay = config != nullptr ? config->LeaveDelay : 0;
    ClickableControl& button = AddMenuButton(DelayedExitButton, MatchMenuPanelDetail::DelayedExitLabel);
    button.SetClickAction([this, delay] {
        Confirm(MatchMenuPanelDetail::ExitTitle, MatchMenuPanelDetail::ExitText, MatchMenuPanelDetail::ExitConfirm,
                [this, delay] { DelayedExit(delay); });
    });
    return &button;
}

// Quits the whole application after the delay and the fade, unlike LeaveMatch, which ends the
// match.
void MatchMenuPanel::DelayedExit(int32_t delay) {
    SimulationWorld* world = &world_;
    ShaderValueTransition* effect = effect_;
    // Closing the menu's window ends this panel; the exit waits for the world
    // alone.
    const std::weak_ptr<SimEntity> token = world->WorldEntity()->weak_from_this();
    // World, effect and token were copied to locals above, since no member may be read from here
    // on.
    WidgetRoot::Instance().CloseWindow();
    if (effect != nullptr) {
        // The fade starts at once here, so the delay added below runs from its start. With a delay
        // of 500 and 10 ticks the exit comes at 500 + 10 * FadeTickMilliseconds.
        if (ApplicationCore::IsCurrentManagerWorld(*world)) effect->Advance(LeftEffectValue);
        delay += FadeTickMilliseconds * effect->Config().TransitionTicks;
    }
    QueueAfterDelay(delay, [token, world] {
        if (MatchMenuPanelDetail::IsRunWorld(token, world)) ApplicationCore::RequestExit();
    });
}

// For matches that are not single-client and have a local participant; a pure observer gets no
// such button.
ClickableControl* MatchMenuPanel::AddOwnCommandButton() {
    ParticipantObject* local = world_.LocalParticipant();
    if (world_.Kind() != WorldKind::Match || singleClient_ || local == nullptr) return nullptr;
    ClickableControl& button = AddMenuButton(OwnCommandButton, MatchMenuPanelDetail::OwnCommandLabel);
    // Replaces the default rule. The outcome is read on each call, so the button goes dead once
    // the participant's result is no longer 0, and it stays dead if the exit config locks it.
    button.IsDisabled = [this, local] { return local->Outcome() != 0 || optionFlag_ || leaving_; };
    button.SetClickAction([this, local] {
        Confirm(MatchMenuPanelDetail::OwnCommandTitle, MatchMenuPanelDetail::OwnCommandText,
                MatchMenuPanelDetail::OwnCommandConfirm, [this, local] {
                    // The command must be issued before CloseMenu, which may end this panel. If
                    // the participant has no entity, the command carries a null subject.
                    SimEntity* own = local->ParticipantEntity();
                    world_.IssueCommand(CommandRecord::CreateBasic(
                        std::string(OwnCommandName), own != nullptr ? own->shared_from_this() : nullptr, false));
                    CloseMenu();
                });
    });
    return &button;
}

// Offered in a single-human match that is not itself a replay; the kind of connection tells a
// replay apart. A missing session also means no button.
ClickableControl* MatchMenuPanel::AddLoadGameButton() {
    const SessionInfo* session = MatchMenuPanelDetail::SessionOf(world_);
    const auto* manager = dynamic_cast<const FrameCommandManager*>(world_.CommandManager());
    const bool replay = manager != nullptr && dynamic_cast<const ReplayConnection*>(&manager->Connection()) != nullptr;
    if (world_.Kind() != WorldKind::Match || session == nullptr || !session->GlobalSettings.SingleHumanGame || replay)
        return nullptr;
    ClickableControl& button = AddMenuButton(LoadGameButton, MatchMenuPanelDetail::LoadGameLabel);
    // Holds the answer in a flag, so the disabled rule need not repeat the lookup on each call.
    // ShowMenu refreshes it.
    gameLoadable_ = loadableGame_ && loadableGame_();
    button.IsDisabled = [this] { return leaving_ || !gameLoadable_; };
    button.SetClickAction([this] {
        WidgetArgs args;
        // Starting a loaded game closes this menu too, while leaving the browser just shows the
        // menu again through the exit callback that OpenFromMenu adds.
        args.Set(std::string(OnStartArgument), Guarded([this] { CloseMenu(); }));
        args.Set(std::string(SaveModeArgument), false);
        // The cast gives the null the same pointer type as the world passed when saving; a bare
        // nullptr would be stored as another type.
        args.Set(std::string(WorldArgument), static_cast<SimulationWorld*>(nullptr));
        OpenFromMenu(SavedGameWindow, args);
    });
    return &button;
}

ClickableControl* MatchMenuPanel::AddSaveGameButton() {
    // Shown as the load button is.
    const SessionInfo* session = MatchMenuPanelDetail::SessionOf(world_);
    const auto* manager = dynamic_cast<const FrameCommandManager*>(world_.CommandManager());
    const bool replay = manager != nullptr && dynamic_cast<const ReplayConnection*>(&manager->Connection()) != nullptr;
    if (world_.Kind() != WorldKind::Match || session == nullptr || !session->GlobalSettings.SingleHumanGame || replay)
        return nullptr;
    ClickableControl& button = AddMenuButton(SaveGameButton, MatchMenuPanelDetail::SaveGameLabel);
    // Saving needs at least one participant with entries whose outcome is still 0. Outcomes 1 and
    // 0 allow it; 1 and 2 do not, as the match is then decided.
    button.IsDisabled = [this] {
        bool undecided = false;
        for (const ParticipantObject* participant : world_.Participants())
            if (participant->HasEntries() && participant->Outcome() == 0) undecided = true;
        return optionFlag_ || leaving_ || !undecided;
    };
    button.SetClickAction([this] {
        WidgetArgs args;
        // Does nothing on purpose: after a save the match goes on, so the menu is not closed. A
        // callable is passed rather than an empty function.
        args.Set(std::string(OnStartArgument), MenuAction([] {}));
        args.Set(std::string(SaveModeArgument), true);
        args.Set(std::string(WorldArgument), &world_);
        OpenFromMenu(SavedGameWindow, args);
    });
    return &button;
}

// Has no condition on the world's kind, so it appears wherever the settings list it.
ClickableControl* MatchMenuPanel::AddWorldWindowButton() {
    ClickableControl& button = AddMenuButton(WorldWindowButton, MatchMenuPanelDetail::WorldWindowLabel);
    button.SetClickAction([this] {
        WidgetArgs args;
        args.Set(std::string(WorldArgument), &world_);
        OpenFromMenu(WorldWindow, args);
    });
    return &button;
}

ClickableControl* MatchMenuPanel::AddContextWindowButton() {
    ClickableControl& button = AddMenuButton(ContextWindowButton, MatchMenuPanelDetail::ContextWindowLabel);
    button.SetClickAction([this] {
        WidgetArgs args;
        args.Set(std::string(WorldArgument), &world_);
        // Wraps the opener's value in a second any, so that the argument's content is itself an
        // any and the receiver gets it unopened.
        args.Set(std::string(ExtraContextArgument), std::make_any<std::any>(extraContext_));
        OpenFromMenu(ContextWindow, args);
    });
    return &button;
}

ClickableControl* MatchMenuPanel::AddCloseButton() {
    // A replay offers to close the menu and a running game to resume; both do the same.
    ClickableControl& button = AddMenuButton(CloseButton, world_.IsReplay() ? MatchMenuPanelDetail::CloseLabel
                                                                            : MatchMenuPanelDetail::ResumeLabel);
    // Without key bindings the button has no shortcut and still works by click.
    if (const std::shared_ptr<const KeyBindingLookup> bindings = KeyBindingLookup::Current())
        button.ShortcutBinding = bindings->Get(CloseHotkey);
    button.SetClickAction([this] { CloseMenu(); });
    return &button;
}

ClickableControl* MatchMenuPanel::AddMapSaveButton() {
    if (world_.Kind() != WorldKind::MapEditing) return nullptr;
    ClickableControl& button = AddMenuButton(MapSaveButton, MatchMenuPanelDetail::MapSaveLabel);
    button.SetClickAction([this] { SaveMap(); });
    return &button;
}

// Opens the save dialog with the editor's current owners and entities. It needs the edit history,
// to mark the map as saved, and the entity registry, to read what was edited; a world without
// either is an error.
void MatchMenuPanel::SaveMap() {
    menuHidden_ = true;
    SimEntity* worldEntity = world_.WorldEntity();
    EditHistory* history = worldEntity->GetOrDefault<EditHistory>();
    MapEntityRegistry* registry = worldEntity->GetOrDefault<MapEntityRegistry>();
    if (history == nullptr || registry == nullptr)
        throw NullReferenceError("Saving the map needs the editor's history and entity registry.");
    const auto count = static_cast<int32_t>(registry->Owners().Players().Count());
    // Exactly MaxOwners is still accepted. Above it nothing is saved, and the dialog's one button
    // leads back to the menu.
    if (count > MaxOwners) {
        ShowConfirmationDialog(MatchMenuPanelDetail::OwnerLimitTitle, MatchMenuPanelDetail::OwnerLimitText, {},
                               DialogArguments{"count", count, "limit", MaxOwners}, ShowMenuAction(),
                               MatchMenuPanelDetail::OkButton);
        return;
    }
    // The dialog keeps its callbacks, and its save step copies of them, for
    // as long as it may save: they hold the targets.
    WidgetArgs args;
    // The edit history is marked unmodified even if this panel has gone by the time the save ends;
    // only showing the menu again depends on the live flag.
    args.Set(std::string(OnSaveArgument),
             SaveMapPanel::SaveCallback([this, live = live_, history, targets = mapTargets_](const std::string&) {
                 history->Modified = false;
                 if (*live) menuHidden_ = false;
             }));
    args.Set(std::string(OnExitArgument), SaveMapPanel::ExitCallback(Guarded([this] { CloseMenu(); })));
    args.Set(std::string(MapArgument), world_.Map());
    args.Set(std::string(WorldArgument), &world_);
    // Passed as a raw pointer. The shared copy held by the save callback above is what keeps it
    // alive if this panel goes first.
    args.Set(std::string(EditorMapTargets::ArgumentName), mapTargets_.get());
    // The registry holds what was edited; the map gets it when it is saved.
    std::optional<TextEntryList> owners;
    // With no owners the argument is an empty optional, not an empty list. The entities below are
    // passed as a list even when there are none.
    if (count > 0)
        owners = TextEntryList(std::make_shared<const std::vector<TextEntry>>(registry->Owners().ToEntries()));
    args.Set(std::string(SaveMapPanel::PlayersArgument), owners);
    args.Set(std::string(SaveMapPanel::EntitiesArgument),
             std::optional<TextEntryList>(
                 TextEntryList(std::make_shared<const std::vector<TextEntry>>(registry->SaveDefinitions()))));
    WidgetRoot::Instance().OpenWindow(MapSaveWindow, args);
}

// An empty string stands both for no map and for a map without a uid; MapStatus treats the two
// alike.
std::string MatchMenuPanel::MapUid() const {
    const GridMap* map = world_.Map();
    return map != nullptr ? map->Uid.value_or(std::string()) : std::string();
}

// No value means that the status is unknown, for lack of a cache or a uid or because the cache
// gives none. Callers read that as a map never saved.
std::optional<int32_t> MatchMenuPanel::MapStatus() const {
    const std::string uid = MapUid();
    if (maps_ == nullptr || uid.empty()) return std::nullopt;
    return maps_->StatusSnapshot(uid);
}

ClickableControl* MatchMenuPanel::AddMapRunButton() {
    if (world_.Kind() != WorldKind::MapEditing) return nullptr;
    ClickableControl& button = AddMenuButton(MapRunButton, MatchMenuPanelDetail::MapRunLabel);
    button.SetClickAction([this] { RunMap(); });
    return &button;
}

// The effect belongs to the world's entity, so the token is checked before it is touched. The
// opener's callback runs in either case.
MatchMenuPanel::MenuAction MatchMenuPanel::BackToEditorAction() const {
    // Runs after the menu's window may have gone: nothing of this panel.
    return [effect = effect_, onExit = onExit_, token = world_.WorldEntity()->weak_from_this()] {
        if (effect != nullptr && !token.expired()) effect->Advance(0);
        if (onExit) onExit();
    };
}

// Tests the edited map in a match. After any question about unsaved edits, a map with
// JoinableMapStatus gets a local server and a lobby, and one with MapWindowStatus gets its own
// window.
void MatchMenuPanel::RunMap() {
    menuHidden_ = true;
    const std::optional<int32_t> status = MapStatus();
    // An unknown status and any status other than these two end here, so the branch further down
    // has to tell just two cases apart.
    if (!status || (*status != JoinableMapStatus && *status != MapWindowStatus)) {
        ShowConfirmationDialog(MatchMenuPanelDetail::MapNotReadyTitle, MatchMenuPanelDetail::MapNotReadyText, {}, {},
                               ShowMenuAction(), MatchMenuPanelDetail::OkButton);
        return;
    }
    EditHistory* history = world_.WorldEntity()->GetOrDefault<EditHistory>();
    if (history == nullptr) throw NullReferenceError("Running the map needs the editor's history.");
    // Status, uid and return action are copied now because the step below closes the menu's
    // window. The lambda holds no pointer to this panel, so it can go on after that.
    const int32_t state = *status;
    MenuAction back = BackToEditorAction();
    const std::string uid = MapUid();
    ConfirmDiscardEdits(*history, [state, back, uid] {
        // Lets the menu of the match about to start offer the way back to the editor.
        ReturnOffered = true;
        WidgetRoot::Instance().CloseWindow();
        // This panel may be gone now.
        if (state == JoinableMapStatus) {
            (void)ApplicationCore::StartLocalHostedServer(uid, false);
            Server* server = ApplicationCore::HostedServer();
            // The player joins their own server through the first address it listens on. With no
            // server the list is empty too, so both failures raise the same error.
            const std::vector<IpEndPoint> endPoints =
                server != nullptr ? server->ListenEndPoints() : std::vector<IpEndPoint>();
            if (endPoints.empty()) throw InvalidOperationError("The map's local server listens nowhere.");
            const EndpointList target =
                EndpointList::CreateSingle(endPoints.front().Address().ToString(), endPoints.front().Port());
            // The lobby opens only once the connection is made. Its exit callback is the return
            // action, so leaving the lobby restores the editor's effect and calls the menu's
            // opener.
            ConnectingPanel::OpenPanelWithCallback(
                target, std::string(),
                [back] {
                    WidgetArgs args;
                    args.Set(std::string(LobbyPanel::ExitArgument), back);
                    args.Set(std::string(LobbyPanel::StartArgument), MenuAction([] {}));
                    args.Set(std::string(LobbyPanel::SkirmishArgument), true);
                    WidgetRoot::Instance().OpenWindow(LobbyPanel::WindowId, args);
                },
                [] { CoreState().LastConnectionState = 3; });
        } else {
            WidgetArgs args;
            args.Set(std::string(OnExitArgument), back);
            args.Set(std::string(OnStartArgument), MenuAction([] {}));
            args.Set(std::string(MapUidArgument), uid);
            WidgetRoot::Instance().OpenWindow(MapWindow, args);
        }
    });
}

// Runs the action at once when there is nothing to lose, otherwise asks first. A modified map that
// the cache knows gets the modified text; a map it does not know gets the unsaved text, even with
// an unmodified history.
void MatchMenuPanel::ConfirmDiscardEdits(const EditHistory& history, MenuAction action) {
    // A map the cache does not know has never been saved.
    const bool changed = !MapStatus().has_value();
    // The action may close the menu's window and end this panel, so the flag is checked after it
    // and only then is leaving_ set. The captured this must not be used without that check.
    MenuAction confirmed = [this, live = live_, action = std::move(action)] {
        action();
        if (*live) leaving_ = true;
    };
    if (history.IsModified() || changed) {
        menuHidden_ = true;
        ShowConfirmationDialog(
            MatchMenuPanelDetail::DiscardTitle,
            changed ? MatchMenuPanelDetail::DiscardUnsavedText : MatchMenuPanelDetail::DiscardModifiedText, {}, {},
            Guarded(std::move(confirmed)),
            changed ? MatchMenuPanelDetail::DiscardUnsavedConfirm : MatchMenuPanelDetail::DiscardModifiedConfirm,
            ShowMenuAction(), MatchMenuPanelDetail::StayButton);
        return;
    }
    // Called directly without a guard, since the panel is certainly alive at this point.
    confirmed();
}

// Goes back to the editor by starting the same map again for editing. A map with no known status
// cannot be reopened by its uid, so the match is left for the menus instead.
void MatchMenuPanel::ReturnConfirmed() {
    ReturnOffered = false;
    const std::optional<int32_t> status = MapStatus();
    if (!status) {
        ApplicationCore::LeaveMatchShowMenus();
        return;
    }
    WebRequestHelper::Send(SharedWebHandler::CreateClient(), WebRequestHelper::EditorReturnKind);
    ApplicationCore::StartMap(MapUid(), WorldKind::MapEditing);
}

// Leaves the editor through the same LeaveMatch as a match does. The world is captured by pointer,
// so the action itself needs nothing from this panel.
ClickableControl* MatchMenuPanel::AddEditorLeaveButton() {
    if (world_.Kind() != WorldKind::MapEditing) return nullptr;
    ClickableControl& button = AddMenuButton(EditorLeaveButton, MatchMenuPanelDetail::EditorLeaveLabel);
    button.SetClickAction([this] {
        EditHistory* history = world_.WorldEntity()->GetOrDefault<EditHistory>();
        if (history == nullptr) throw NullReferenceError("Leaving the editor needs its history.");
        ConfirmDiscardEdits(*history, [world = &world_] { LeaveMatch(*world); });
    });
    return &button;
}

const TypeInfo& MatchMenuPanel::StaticType() {
    // The argument names pair with Create's parameters by position: widget, world, exit action,
    // extra context, initial panel, settings. Change the two together.
    static const TypeInfo& info =
        TypeInfo::Describe<MatchMenuPanel>("MatchMenuPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, WorldArgument, OnExitArgument, ExtraContextArgument,
                          InitialPanelArgument, WidgetArgKeys::LogicSettings},
                         &MatchMenuPanel::Create);
    return info;
}

} // namespace Veltor::Common
