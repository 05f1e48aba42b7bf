#include "Veltor.Mods.Common/Screens/MenuOverlayPanel.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"
#include "Veltor.Mods.Common/Participants/IndexedEntryList.h"
#include "Veltor.Mods.Common/Screens/MatchMenuPanel.h"
#include "Veltor.Mods.Common/UI/MatchInfo/MatchInfoPanel.h"
#include "Veltor.Mods.Common/UI/InGame/MenuButtonControl.h"

#include <fmt/format.h>

#include <any>
#include <utility>

namespace Veltor::Common {

namespace MenuOverlayPanelDetail {

// The child found before, else the root's child of that id now.
WidgetNode& RequireRootChild(WidgetNode*& known, std::string_view id) {
    if (known == nullptr) known = WidgetRoot::Instance().Root().GetById(id);
    if (known == nullptr) throw NullReferenceError(fmt::format("The match screen has no '{}' under its root.", id));
    return *known;
}

const SessionInfo* OverlaySession(const SimulationWorld& world) {
    const auto* manager = dynamic_cast<const FrameCommandManager*>(world.CommandManager());
    return manager != nullptr ? manager->Session() : nullptr;
}

WidgetArgs InitialPanelArguments(MatchInfoTab tab) {
    WidgetArgs args;
    args.Set(std::string(MatchMenuPanel::InitialPanelArgument), static_cast<int32_t>(tab));
    return args;
}

} // namespace MenuOverlayPanelDetail

MenuOverlayPanel::MenuOverlayPanel(WidgetNode& widget, SimulationWorld& world, FrameSource frames)
    : world_(world), frames_(frames ? std::move(frames) : FrameSource(&ApplicationCore::RenderFrameCount)),
      // A view loaded while the match screen is still being built (the
      // observer's, with its own menu button) comes before the menu parent:
      // what is not there yet is looked for again when a menu opens.
      frameContainer_(WidgetRoot::Instance().Root().GetById(FrameContainerId)),
      menuParent_(WidgetRoot::Instance().Root().GetById(MenuParentId)) {
    if (auto* one = widget.GetById<MenuButtonControl>(MenuButtonId)) {
        one->IsDisabled = [this] { return menuOpen_ || AnyMenuShown(); };
        one->SetClickAction([this, one] {
            attention_ = false;
            OpenMenu(*one, MenuOverlayPanelDetail::InitialPanelArguments(MatchInfoTab::Automatic));
        });
        one->EmphasisCheck = [this] { return attention_ && frames_() % BlinkPeriod < BlinkOnFrames; };
        ParticipantObject* local = world.LocalParticipant();
        SimEntity* own = local != nullptr ? local->ParticipantEntity() : nullptr;
        entries_ = own != nullptr ? own->GetOrDefault<IndexedEntryList>() : nullptr;
        if (entries_ != nullptr) {
            entriesOwner_ = own->weak_from_this();
            entriesHandler_ = entries_->AddChangedHandler([this, local](ParticipantObject& participant, bool notify) {
                if (notify && &participant == local) attention_ = true;
            });
        }
    }
    auto* two = widget.GetById<MenuButtonControl>(DeveloperButtonId);
    if (two == nullptr) return;
    const bool option = MatchInfoPanel::DeveloperOptionEnabled(world);
    two->IsVisible = [option] { return option && !CompactLayoutSwitch::InUse(); };
    two->IsDisabled = [this] { return menuOpen_ || AnyMenuShown(); };
    two->SetClickAction(
        [this, two] { OpenMenu(*two, MenuOverlayPanelDetail::InitialPanelArguments(MatchInfoTab::Developer)); });
}

MenuOverlayPanel::~MenuOverlayPanel() {
    *live_ = false;
    WidgetLogic::Dispose();
}

void MenuOverlayPanel::Dispose(bool) {
    // The list outlives the screen in a running match; a finished one may
    // have gone first.
    if (entriesHandler_ && !entriesOwner_.expired()) entries_->RemoveChangedHandler(*entriesHandler_);
    entriesHandler_.reset();
}

bool MenuOverlayPanel::AnyMenuShown() {
    // Another view's panel may hold the menu: the outcome view replaces
    // the player's while the menu that opened by itself at the end is up.
    if (menuParent_ == nullptr) menuParent_ = WidgetRoot::Instance().Root().GetById(MenuParentId);
    return menuParent_ != nullptr && !menuParent_->Children().empty();
}

bool MenuOverlayPanel::SingleClient() const {
    const SessionInfo* session = MenuOverlayPanelDetail::OverlaySession(world_);
    return session != nullptr && session->NonBotClients().size() == 1;
}

void MenuOverlayPanel::OpenMenu(MenuButtonControl& button, std::optional<WidgetArgs> arguments) {
    MenuOverlayPanelDetail::RequireRootChild(frameContainer_, FrameContainerId);
    MenuOverlayPanelDetail::RequireRootChild(menuParent_, MenuParentId);
    menuOpen_ = true;
    // What this client last asked for, not the flag: a request still on
    // its way counts as the state the menu puts back.
    const bool wasPaused = world_.PauseRequested();
    const bool hidesFrame = button.HidesFrame;
    const bool pauses = button.Pauses && SingleClient();
    const bool silences = button.Silences;
    if (hidesFrame) frameContainer_->IsVisible = [] { return false; };
    // The pause goes out as an order, as the pause key's does: a world that
    // stopped here alone would take the next orders at other frames than
    // its replay does.
    if (pauses && !wasPaused) world_.RequestPause(true);
    SoundPlayer* sounds = SoundPlayer::Current();
    const bool wasMuted = sounds != nullptr && sounds->Muted();
    if (silences && sounds != nullptr) sounds->Mute();

    WidgetArgs args = arguments ? std::move(*arguments) : WidgetArgs();
    args.Set(std::string(MatchMenuPanel::WorldArgument), &world_);
    if (args.Find(std::string(MatchMenuPanel::InitialPanelArgument)) == nullptr)
        args.Set(std::string(MatchMenuPanel::InitialPanelArgument), static_cast<int32_t>(MatchInfoTab::Automatic));
    if (args.Find(std::string(MatchMenuPanel::ExtraContextArgument)) == nullptr)
        args.Set(std::string(MatchMenuPanel::ExtraContextArgument), std::make_any<std::any>());
    auto opened = std::make_shared<std::weak_ptr<WidgetNode>>();
    args.Set(std::string(MatchMenuPanel::OnExitArgument),
             MatchMenuPanel::MenuAction([this, live = live_, opened, parent = menuParent_, frame = frameContainer_,
                                         hidesFrame, pauses, silences, wasPaused, wasMuted] {
                 if (!*live) {
                     // The view that opened the menu went while it was up:
                     // the menu still closes, over the screen that stays.
                     if (hidesFrame) frame->IsVisible = [] { return true; };
                     if (const std::shared_ptr<WidgetNode> menu = opened->lock()) parent->RemoveChild(menu.get());
                     return;
                 }
                 if (hidesFrame) frameContainer_->IsVisible = [] { return true; };
                 if (silences)
                     if (SoundPlayer* player = SoundPlayer::Current()) {
                         if (wasMuted)
                             player->Mute();
                         else
                             player->Unmute();
                     }
                 if (pauses && world_.PauseRequested() != wasPaused) world_.RequestPause(wasPaused);
                 const std::shared_ptr<WidgetNode> menu = std::move(openMenu_);
                 if (menu != nullptr) menuParent_->RemoveChild(menu.get());
                 menuOpen_ = false;
             }));
    openMenu_ = WidgetRoot::Instance().LoadWidget(button.MenuId, menuParent_, args);
    *opened = openMenu_;
}

const TypeInfo& MenuOverlayPanel::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<MenuOverlayPanel>("MenuOverlayPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, MatchMenuPanel::WorldArgument}, &MenuOverlayPanel::Create);
    return info;
}

} // namespace Veltor::Common
