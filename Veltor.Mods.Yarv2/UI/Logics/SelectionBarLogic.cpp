/*
 * Connects the selection bar's buttons to the world's selection, control groups, input mode and
 * viewport. The constructor finds the buttons by id and installs callbacks; afterwards these run
 * on clicks, while the lit and disabled tests compute their answer from the current state at each
 * call. Group clicks pass through PressMode, which chooses the kind of press, and then
 * ActivateGroup, which carries it out. The other buttons call one method each, or swap the input
 * mode directly. Changes to the selection and the input mode run inside UnsyncedRegion::Run.
 */
#include "Veltor.Mods.Yarv2/UI/Logics/SelectionBarLogic.h"

#include "Veltor.Game/Input/CurrentModifiers.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Sync/UnsyncedRegion.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/RecordedPositionSource.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyIds.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyQueries.h"
#include "Veltor.Mods.Common/UI/InputModes/AlliedClickCommandMode.h"
#include "Veltor.Mods.Common/UI/InputModes/SelectionQueries.h"
#include "Veltor.Mods.Common/UI/InputModes/SellInputMode.h"
#include "Veltor.Mods.Common/World/CommandInputMode.h"
#include "Veltor.Mods.Common/World/ControlGroups.h"
#include "Veltor.Mods.Common/World/ForcedModifierInputMode.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"
#include "Veltor.Mods.Yarv2/UI/Logics/InterfaceSwitches.h"

#include <fmt/format.h>

#include <vector>

namespace Veltor::Yarv2 {

namespace {

using Common::HotkeyQueries;

// The modifier flags as integers, so that they can be tested with & against the held keys.
constexpr int32_t BarShiftKey = static_cast<int32_t>(ModifierKeys::Shift);
constexpr int32_t BarAltKey = static_cast<int32_t>(ModifierKeys::Alt);
constexpr int32_t BarCtrlKey = static_cast<int32_t>(ModifierKeys::Ctrl);

// Copies the group's entities into a vector, which gives callers a size, an empty test and a list
// they can hand to the viewport.
std::vector<SimEntity*> BarGroupMembers(const Common::ControlGroups& groups, int32_t group) {
    std::vector<SimEntity*> members;
    for (SimEntity* entity : groups.EntitiesInGroup(group)) members.push_back(entity);
    return members;
}

// A plain function per mode type, so that its address fits the ModeTest pointer BindToggle takes.
template <class T>
bool IsBarModeOf(const Object* mode) {
    return IsOfType<T>(mode);
}

} // namespace

// The group and fixed buttons' callbacks capture this, so the logic must live as long as those
// callbacks can be called.
SelectionBarLogic::SelectionBarLogic(WidgetNode& bar, SimulationWorld& world, WorldRenderer& renderer)
    : world_(&world), renderer_(&renderer), selection_(&Common::SelectionSet::OfWorld(world)),
      viewport_(&renderer.Viewport()) {
    ClickSound = HotkeyQueries::InterfaceValue(ClickSoundKey);
    ErrorSound = HotkeyQueries::InterfaceValue(ErrorSoundKey);
    // The local participant is read at each sound and not stored here, so a later change of
    // participant is followed.
    PlaySound = [w = world_](const std::string& name) {
        HotkeyQueries::PlayInterfaceSound(*w, name, w->LocalParticipant());
    };
    // Without control groups no group button is bound, but the fixed and mode buttons below still
    // are.
    if (Common::ControlGroups* groups = Groups()) {
        for (int32_t i = 0; i < groups->GroupCount(); ++i) {
            // Ids count from 1 and groups from 0: the button GROUP_1 works on group 0. The
            // callbacks capture the zero-based number by value.
            auto* button = bar.GetById<Common::ClickableControl>(fmt::format("{}{}", GroupIdPrefix, i + 1));
            if (button == nullptr) continue;
            button->EmphasisCheck = [this, i] { return IsGroupSelected(i); };
            button->Activated = [this, i] { ActivateGroup(i, false); };
            button->DoubleTapped = [this, i] { ActivateGroup(i, true); };
        }
    }

    BindButton(
        bar, FixedButtonIds[SelectAllButton], [this] { SelectAllOfKind(); }, nullptr);
    // The test answers "disabled", hence the negation: one living selected entity in the world is
    // enough to enable the button.
    BindButton(
        bar, FixedButtonIds[SelectSameKindButton], [this] { SelectSameKind(); },
        [this] { return !AnySelected([](const SimEntity& e) { return e.InWorld() && !e.IsDead(); }); });
    BindButton(
        bar, FixedButtonIds[CycleOwnButton], [this] { CycleOwn(); }, nullptr);
    BindButton(
        bar, FixedButtonIds[CentreButton], [this] { CentreOnSelection(); },
        [this] { return selection_->SelectionSize() == 0; });
    BindButton(
        bar, FixedButtonIds[NextOfKindButton], [this] { SelectNextOfKind(); }, nullptr);
    BindButton(
        bar, FixedButtonIds[LastEventButton], [this] { JumpToLastEvent(); }, nullptr);
    // Without a local participant nothing counts as own, so the button is disabled.
    BindButton(
        bar, FixedButtonIds[RemoveFromGroupsButton], [this] { RemoveFromGroups(); },
        [this] {
            const ParticipantObject* local = world_->LocalParticipant();
            return !AnySelected([local](const SimEntity& e) { return local != nullptr && e.Owner() == local; });
        });

    // The sell mode is given the function that finds the entity under the pointer. It is made anew
    // each time the mode is switched on.
    BindToggle(bar, SellModeId, &IsBarModeOf<Common::SellInputMode>, [] {
        return std::make_unique<Common::SellInputMode>([](SimulationWorld& world, const PointerInput& input) {
            return Common::CommandInputMode::SelectableUnderPointer(world, input);
        });
    });
    BindToggle(bar, AlliedClickModeId, &IsBarModeOf<Common::AlliedClickCommandMode>,
               [] { return std::make_unique<Common::AlliedClickCommandMode>(); });
    BindToggle(bar, ForceAttackModeId, &IsBarModeOf<Common::ForcedModifierInputMode>,
               [] { return std::make_unique<Common::ForcedModifierInputMode>(ModifierKeys::Ctrl, false); });
}

std::unique_ptr<SelectionBarLogic> SelectionBarLogic::Create(WidgetNode& bar, SimulationWorld& world,
                                                             WorldRenderer& renderer) {
    return std::make_unique<SelectionBarLogic>(bar, world, renderer);
}

// A missing button is skipped, which makes each id optional. A null disabled argument becomes an
// empty function and leaves the button's existing test in place.
void SelectionBarLogic::BindButton(WidgetNode& root, std::string_view id, std::function<void()> action,
                                   std::function<bool()> disabled) {
    auto* button = root.GetById<Common::ClickableControl>(id);
    if (button == nullptr) return;
    button->Activated = std::move(action);
    if (disabled) button->IsDisabled = std::move(disabled);
}

// Keeps no on/off flag: the world's current input mode is the state. If other code changes the
// mode, the light and the next click's meaning follow. The callbacks capture the world, the test
// and the factory, but not this logic.
void SelectionBarLogic::BindToggle(WidgetNode& root, std::string_view id, ModeTest isMode, ModeFactory make) {
    auto* button = root.GetById<Common::ClickableControl>(id);
    if (button == nullptr) return;
    SimulationWorld* world = world_;
    // A second click on the lit button goes back to the default mode.
    button->Activated = [world, isMode, make = std::move(make)] {
        UnsyncedRegion::Run(world, [&] {
            if (isMode(world->InputMode()))
                world->ResetInputMode();
            else
                world->SetInputMode(make());
        });
    };
    button->EmphasisCheck = [world, isMode] { return isMode(world->InputMode()); };
}

// Fetched at each use and not cached. Null when there is no world entity or it carries no control
// groups, so callers must check.
Common::ControlGroups* SelectionBarLogic::Groups() const {
    SimEntity* worldEntity = world_->WorldEntity();
    return worldEntity == nullptr ? nullptr : worldEntity->GetOrDefault<Common::ControlGroups>();
}

bool SelectionBarLogic::AnySelected(const std::function<bool(const SimEntity&)>& test) const {
    for (const SimEntity* entity : selection_->Selected())
        if (test(*entity)) return true;
    return false;
}

// Held keys take precedence over the assisted controls. With assist on and no key held, an empty
// group gives StoreIntoEmpty (1) if an own entity is selected and RefuseEmpty (3) if not; with
// Shift held the same click gives ByModifiers (0).
int32_t SelectionBarLogic::PressMode(bool assist, bool modifiersHeld, bool groupEmpty, bool ownSelected) noexcept {
    if (modifiersHeld || !assist) return ByModifiers;
    if (!groupEmpty) return RecallGroup;
    return ownSelected ? StoreIntoEmpty : RefuseEmpty;
}

// Compares two sets: every member must be selected, and the sizes must be equal. With a group of 3
// inside a selection of 5, the first test passes but 5 != 3 leaves the button unlit.
bool SelectionBarLogic::IsGroupSelected(int32_t group) const {
    const Common::ControlGroups* groups = Groups();
    if (groups == nullptr) return false;
    const std::vector<SimEntity*> members = BarGroupMembers(*groups, group);
    // Without this an empty group would match an empty selection, 0 == 0, and light up.
    if (members.empty()) return false;
    for (const SimEntity* member : members)
        if (!selection_->Contains(*member)) return false;
    return static_cast<std::size_t>(selection_->SelectionSize()) == members.size();
}

// Public, so it checks the game state and its objects itself. Only RefuseEmpty ends with the error
// sound; the early returns above it are silent.
void SelectionBarLogic::ActivateGroup(int32_t group, bool jump) {
    if (world_->GameOver()) return;
    const ParticipantObject* local = world_->LocalParticipant();
    Common::ControlGroups* groups = Groups();
    if (local == nullptr || groups == nullptr) return;
    // Read once, so that PressMode and the branches below judge the same keys.
    const int32_t held = static_cast<int32_t>(CurrentModifiers());
    const bool hasMembers = !BarGroupMembers(*groups, group).empty();
    const bool ownSelected =
        AnySelected([local](const SimEntity& e) { return e.InWorld() && !e.IsDead() && e.Owner() == local; });
    const int32_t mode = PressMode(InterfaceSwitches::AssistMode(), held != 0, !hasMembers, ownSelected);
    // Leaves before the groups or the selection are touched.
    if (mode == RefuseEmpty) {
        PlayError();
        return;
    }
    UnsyncedRegion::Run(world_, [&] {
        // RecallGroup has no branch of its own: it comes only with no key held, so it falls
        // through to one of the last two branches, depending on jump.
        if (mode == StoreIntoEmpty) {
            groups->CreateGroup(group);
        } else if ((held & BarCtrlKey) != 0) {
            // Ctrl is tested before Shift, and Shift before Alt or jump. Ctrl with Alt therefore
            // stores the group, and a double tap with Shift held combines without centring.
            if ((held & BarShiftKey) != 0)
                groups->AddSelectionToGroup(group);
            else
                groups->CreateGroup(group);
        } else if ((held & BarShiftKey) != 0) {
            groups->CombineSelectionWithGroup(group);
        } else if ((held & BarAltKey) != 0 || jump) {
            groups->SelectGroup(group);
            // The members are read from the group itself, so centring doesn't depend on what the
            // selection ended up holding.
            const std::vector<SimEntity*> members = BarGroupMembers(*groups, group);
            viewport_->CentreOnEntities(members);
        } else {
            groups->SelectGroup(group);
        }
    });
    PlayClick();
}

// Gathers candidates on the screen first and widens to the map when the screen offers no more than
// is already selected. The null class set passed to both searches names no classes to filter by,
// unlike in SelectSameKind.
void SelectionBarLogic::SelectAllOfKind() {
    if (world_->GameOver()) return;
    const std::vector<ParticipantObject*> owners = Common::SelectionQueries::ViewedParticipants(*world_);
    const int32_t held = static_cast<int32_t>(CurrentModifiers());
    std::vector<SimEntity*> chosen = HotkeyQueries::TopPriorityOnly(
        Common::SelectionQueries::InViewport(*world_, *renderer_, nullptr, owners), held);
    std::string_view key = Common::HotkeyIds::SelectedOnScreenKey;
    // Compares counts, not contents. With 4 selected and 6 found on screen, the 6 are taken; with
    // 6 selected and 6 on screen, the map is searched, so a repeated click can reach further.
    if (static_cast<int32_t>(chosen.size()) <= selection_->SelectionSize()) {
        chosen = HotkeyQueries::TopPriorityOnly(Common::SelectionQueries::AllFiltered(*world_, nullptr, owners), held);
        key = Common::HotkeyIds::SelectedOnMapKey;
    }
    NotificationLog::AddLine(key,
                             {std::string_view(Common::HotkeyIds::CountArgument), static_cast<int32_t>(chosen.size())});
    UnsyncedRegion::Run(world_, [&] { selection_->Combine(*world_, chosen, false, false); });
    PlayClick();
}

// Like SelectAllOfKind, but both searches are limited to the classes found in the selection for
// the viewed participants. An empty selection is reported with a line and the error sound; a
// selection that yields no classes ends silently.
void SelectionBarLogic::SelectSameKind() {
    if (world_->GameOver()) return;
    if (selection_->SelectionSize() == 0) {
        NotificationLog::AddLine(Common::HotkeyIds::NothingSelectedKey);
        PlayError();
        return;
    }
    const std::vector<ParticipantObject*> owners = Common::SelectionQueries::ViewedParticipants(*world_);
    const HotkeyQueries::ClassSet classes = HotkeyQueries::SelectedClasses(*selection_, owners);
    if (classes.empty()) return;
    std::vector<SimEntity*> chosen = Common::SelectionQueries::InViewport(*world_, *renderer_, &classes, owners);
    std::string_view key = Common::HotkeyIds::SelectedOnScreenKey;
    // The same widening by count: with 3 selected and 3 matching on screen, the map is searched
    // and the notification key changes with it.
    if (static_cast<int32_t>(chosen.size()) <= selection_->SelectionSize()) {
        chosen = Common::SelectionQueries::AllFiltered(*world_, &classes, owners);
        key = Common::HotkeyIds::SelectedOnMapKey;
    }
    NotificationLog::AddLine(key,
                             {std::string_view(Common::HotkeyIds::CountArgument), static_cast<int32_t>(chosen.size())});
    UnsyncedRegion::Run(world_, [&] { selection_->Combine(*world_, chosen, true, false); });
    PlayClick();
}

// The click sounds only if SelectNext reports that it picked something.
void SelectionBarLogic::CycleOwn() {
    if (HotkeyQueries::ViewingParticipant(*world_) == nullptr) return;
    const bool picked = UnsyncedRegion::Run(world_, [&] {
        return Common::CycleOrderedEntitiesHotkey::SelectNext(*world_, *viewport_, *selection_, CycleKinds);
    });
    if (picked) PlayClick();
}

// Moves the view and leaves the selection alone. The button's disabled test keeps clicks away
// while nothing is selected; a direct caller would pass an empty list on.
void SelectionBarLogic::CentreOnSelection() {
    const std::vector<SimEntity*> selected = selection_->Selected();
    viewport_->CentreOnEntities(selected);
}

// Collects what matches NextKinds and belongs to the viewing participant, in the order of
// EntitiesById, then lets SelectNextCandidate do the stepping.
void SelectionBarLogic::SelectNextOfKind() {
    const ParticipantObject* viewer = HotkeyQueries::ViewingParticipant(*world_);
    if (viewer == nullptr) return;
    const auto& hasKind = NextKinds.HasKind;
    std::vector<SimEntity*> candidates;
    for (const auto& [id, entity] : world_->EntitiesById())
        if (hasKind(*entity) && HotkeyQueries::IsInWorldAndOwned(*entity, viewer)) candidates.push_back(entity.get());
    // Ends without a sound and keeps SelectNextCandidate from being given an empty list.
    if (candidates.empty()) return;
    UnsyncedRegion::Run(world_,
                        [&] { HotkeyQueries::SelectNextCandidate(*world_, *viewport_, *selection_, candidates); });
    PlayClick();
}

// The position comes from a recorder on the world entity. With no world entity, no recorder or
// nothing recorded yet, the view stays where it is and no sound plays.
void SelectionBarLogic::JumpToLastEvent() {
    SimEntity* worldEntity = world_->WorldEntity();
    const auto* recorder =
        worldEntity == nullptr ? nullptr : worldEntity->GetOrDefault<Common::RecordedPositionSource>();
    if (recorder == nullptr || !recorder->HasRecordedPosition()) return;
    viewport_->CentreOn(recorder->RecordedPosition());
    PlayClick();
}

void SelectionBarLogic::RemoveFromGroups() {
    const ParticipantObject* local = world_->LocalParticipant();
    Common::ControlGroups* groups = Groups();
    if (local == nullptr || groups == nullptr) return;
    // The button is enabled as soon as one own entity is selected, so ownership is tested again
    // for each: with 2 own and 1 foreign entity selected, 2 are removed.
    for (SimEntity* entity : selection_->Selected())
        if (entity->Owner() == local) groups->RemoveFromGroup(*entity);
    PlayClick();
}

// PlaySound is a public field that may be replaced or cleared, and calling an empty std::function
// throws std::bad_function_call.
void SelectionBarLogic::PlayClick() const {
    if (PlaySound) PlaySound(ClickSound);
}

void SelectionBarLogic::PlayError() const {
    if (PlaySound) PlaySound(ErrorSound);
}

// The argument names must stand in the order of Create's parameters: bar, world, renderer.
const TypeInfo& SelectionBarLogic::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<SelectionBarLogic>("SelectionBarLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, WorldArgument, RendererArgument}, &SelectionBarLogic::Create);
    return info;
}

} // namespace Veltor::Yarv2
