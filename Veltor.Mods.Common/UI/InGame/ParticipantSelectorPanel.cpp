/*
 * Fills the view drop-down and keeps the selected entry and the world's focus target in step. The
 * constructor makes the entries, groups them by team and makes a first choice. Later choices come
 * from a clicked row, a key or SyncWithWorld, and end in an entry's Select, which sets both the
 * selection and the focus target. The labels read the selection whenever they are asked, so no
 * code has to push a change to them. The drop-down and key callbacks hold the shared State and not
 * the panel, so the work behind them sits in static functions that take a State.
 */
#include "Veltor.Mods.Common/UI/InGame/ParticipantSelectorPanel.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Input/KeyBindingLookup.h"
#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Controls/ControlBindings.h"
#include "Veltor.Mods.Common/UI/Controls/KeyHandlerListControl.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/Stats/PlayerListCallbacks.h"
#include "Veltor.Mods.Common/UI/RequiredWidget.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/World/WorldViewService.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

namespace ParticipantSelectorPanelDetail {

// A missing setting is allowed and gives a default chord. The error is kept for a setting that
// does name a binding when there is no table to look it up in.
KeyChordRef SelectorHotkey(const WidgetLogicSettings* arguments, std::string_view key,
                           const KeyBindingLookup* bindings) {
    if (arguments == nullptr) return {};
    const TextNode* named = arguments->Find(std::string(key));
    if (named == nullptr) return {};
    if (bindings == nullptr)
        throw NullReferenceError(fmt::format("The view selector's '{}' names a key binding, and there are none.", key));
    return bindings->Get(named->Value().View());
}

// The shown entry's label and emblem, in its colour.
void BindSelectorFace(WidgetNode& host, std::function<ViewEntry*()> entryOf, std::string_view nameId,
                      std::string_view emblemId, std::string_view plainId) {
    // The entry is fetched anew at each call, so the same code serves the closed drop-down, whose
    // entry changes, and an option row, whose entry is fixed.
    auto hasEmblem = [entryOf] {
        const ViewEntry* entry = entryOf();
        return entry != nullptr && entry->Emblem.has_value();
    };
    auto text = [entryOf]() -> std::optional<std::string> {
        const ViewEntry* entry = entryOf();
        return entry != nullptr ? std::optional<std::string>(entry->Label) : std::nullopt;
    };
    auto colour = [entryOf] {
        const ViewEntry* entry = entryOf();
        return entry != nullptr ? entry->Colour : ArgbColor(0xFFFFFFFFu);
    };
    if (auto* name = host.GetById<TextLabelControl>(nameId)) {
        // The name label and the plain label are never shown together: the first goes with an
        // emblem, the second stands in without one. With no entry at all the plain label is the
        // visible one, with no text and in white.
        name->IsVisible = hasEmblem;
        name->TextSource = text;
        name->TextColourSource = colour;
    }
    if (auto* emblem = host.GetById<PictureControl>(emblemId)) {
        emblem->IsVisible = hasEmblem;
        emblem->ImageCollection = std::string(ParticipantSelectorPanel::EmblemCollection);
        emblem->ImageNameSource = [entryOf]() -> std::optional<std::string> {
            const ViewEntry* entry = entryOf();
            return entry != nullptr ? entry->Emblem : std::nullopt;
        };
    }
    if (auto* plain = host.GetById<TextLabelControl>(plainId)) {
        plain->IsVisible = [hasEmblem] { return !hasEmblem(); };
        plain->TextSource = text;
        plain->TextColourSource = colour;
    }
}

} // namespace ParticipantSelectorPanelDetail

ParticipantSelectorPanel::ParticipantSelectorPanel(WidgetNode& widget, SimulationWorld& world,
                                                   const WidgetLogicSettings* arguments,
                                                   const KeyBindingLookup* bindings)
    : state_(std::make_shared<State>()) {
    using namespace ParticipantSelectorPanelDetail;
    // Keeps the current bindings alive while the raw pointer taken from them is in use below.
    std::shared_ptr<const KeyBindingLookup> current;
    if (bindings == nullptr) {
        current = KeyBindingLookup::Current();
        bindings = current.get();
    }
    State& state = *state_;
    state.World = &world;
    state.CombinedHotkey = SelectorHotkey(arguments, CombinedHotkeyArgument, bindings);
    state.NoViewHotkey = SelectorHotkey(arguments, NoViewHotkeyArgument, bindings);
    state.FixedViews = world.Map() != nullptr && (world.Map()->OptionFlags & GridMap::FixedViewsFlag) != 0;

    ParticipantObject* everyone = nullptr;
    // The pointer stays null in a world without a participant of that name; the combined entry is
    // made all the same.
    for (ParticipantObject* participant : world.Participants())
        if (participant->InternalName() == CombinedTargetName) {
            everyone = participant;
            break;
        }
    state.Combined = MakeEntry(everyone, LocalizeText(CombinedKey), std::nullopt, ArgbColor(0xFFFFFFFFu));
    state.NoView = MakeEntry(nullptr, LocalizeText(NoViewKey), std::nullopt, ArgbColor(0xFFFFFFFFu));
    // Both entries exist even with fixed views, because SyncWithWorld reads their targets without
    // a null test. Fixed views only keep them out of the drop-down.
    if (!state.FixedViews) state.Options.Set(LocalizeText(ViewsGroupKey), EntryList{state.Combined, state.NoView});

    const auto teams = TeamsOf(world);
    std::size_t total = 0;
    for (const auto& [team, members] : teams) {
        EntryList entries;
        for (ParticipantObject* member : members)
            entries.push_back(MakeEntry(member, member->PlayerName(), member->FactionName(), member->Colour()));
        // A single group gets the general label whatever its team number. With groups 0 and 2, the
        // first reads as having no team and the second gets the numbered label.
        std::string label = teams.size() == 1 ? LocalizeText(AllPlayersGroupKey)
                            : team > 0        ? LocalizeText(TeamGroupKey, {"team", team})
                                              : LocalizeText(NoTeamGroupKey);
        total += entries.size();
        // Two teams whose labels read the same share a group rather than
        // one hiding the other.
        if (EntryList* same = state.Options.Find(label))
            same->insert(same->end(), entries.begin(), entries.end());
        else
            state.Options.Set(std::move(label), entries);
        // The list is moved only here, after the branches above have read it. Options and
        // TeamGroups then refer to the same entry objects, so an entry picked in the drop-down is
        // also found by the digit keys.
        state.TeamGroups.emplace_back(team, std::move(entries));
    }

    auto& dropDown = RequiredWidget<ChoiceButtonControl>(widget, DropDownId, "The view selector");
    // Without fixed views there are always the combined and the no-view entry to pick from, so the
    // button stays enabled even with no participants. With fixed views a single participant leaves
    // no choice.
    dropDown.IsDisabled = [fixed = state.FixedViews, total] { return fixed && total < 2; };
    dropDown.PressStarted = [shared = state_, &dropDown](const PointerInput&) {
        dropDown.ShowGroupedOptions<std::shared_ptr<ViewEntry>>(
            OptionsTemplateId, OptionsHeight, shared->Options,
            [shared](const std::shared_ptr<ViewEntry>& entry, const WidgetNode& rowTemplate) {
                return std::shared_ptr<WidgetNode>(BuildEntryRowFor(*shared, entry, rowTemplate));
            });
    };
    BindSelectorFace(
        dropDown, [shared = state_] { return shared->Selected.get(); }, NameLabelId, EmblemId, PlainLabelId);

    RequiredWidget<KeyHandlerListControl>(widget, KeyListenerId, "The view selector")
        .AddHandler([shared = state_](const KeyboardInput& input) { return HandleKeyIn(*shared, input); });

    // With fixed views the start is the first participant of the lowest team, or nothing when
    // there are no participants. Otherwise an enabled view service on the world entity starts the
    // combined entry, and a missing or disabled one the no-view entry.
    std::shared_ptr<ViewEntry> first;
    if (state.FixedViews) {
        if (!state.Options.Empty() && !state.Options.begin()->second.empty()) first = state.Options.begin()->second[0];
    } else {
        const WorldViewService* view =
            world.WorldEntity() != nullptr ? world.WorldEntity()->GetOrDefault<WorldViewService>() : nullptr;
        first = view != nullptr && view->Enabled ? state.Combined : state.NoView;
    }
    if (first) Choose(state, first);
}

// The callbacks hold plain pointers to the state and the entry. Shared ones would make a cycle, as
// the state owns the entries and the entries own the callbacks, and neither would be freed.
std::shared_ptr<ViewEntry> ParticipantSelectorPanel::MakeEntry(ParticipantObject* target, std::string label,
                                                               std::optional<std::string> emblem, ArgbColor colour) {
    auto entry = std::make_shared<ViewEntry>();
    entry->Target = target;
    entry->Label = std::move(label);
    entry->Emblem = std::move(emblem);
    entry->Colour = colour;
    State* state = state_.get();
    ViewEntry* self = entry.get();
    entry->IsSelected = [state, self] { return state->Selected.get() == self; };
    // Selected needs an owning pointer, so the entry is looked up among the stored ones by
    // address. An entry not yet stored in Combined, NoView or TeamGroups would leave the selection
    // as it was but still move the focus target.
    entry->Select = [state, self] {
        for (const auto& candidate : {state->Combined, state->NoView})
            if (candidate.get() == self) state->Selected = candidate;
        for (const auto& [team, entries] : state->TeamGroups)
            for (const auto& candidate : entries)
                if (candidate.get() == self) state->Selected = candidate;
        state->World->SetFocusTarget(self->Target);
    };
    return entry;
}

void ParticipantSelectorPanel::Choose(State& state, const std::shared_ptr<ViewEntry>& entry) {
    state.Selected = entry;
    entry->Select();
}

bool ParticipantSelectorPanel::HandleKey(const KeyboardInput& input) { return HandleKeyIn(*state_, input); }

// The two named hotkeys are tried before the digits. With fixed views they are passed over, so a
// hotkey that is also a digit then acts as a team key.
bool ParticipantSelectorPanel::HandleKeyIn(State& state, const KeyboardInput& input) {
    if (input.Kind != KeyInputKind::Down || input.Repeated) return false;
    if (state.CombinedHotkey.IsActivatedBy(input) && !state.FixedViews) {
        Choose(state, state.Combined);
        return true;
    }
    if (state.NoViewHotkey.IsActivatedBy(input) && !state.FixedViews) {
        Choose(state, state.NoView);
        return true;
    }
    const int32_t code = static_cast<int32_t>(input.KeyCode);
    // Relies on the ten digit key codes running in sequence from Number0. The digit is compared
    // with the team key itself, so 0 picks the group of key 0, and a digit without a group leaves
    // the key unused.
    if (code < static_cast<int32_t>(Keycode::Number0) || code > static_cast<int32_t>(Keycode::Number0) + 9)
        return false;
    const int32_t team = code - static_cast<int32_t>(Keycode::Number0);
    auto group = std::find_if(state.TeamGroups.begin(), state.TeamGroups.end(),
                              [team](const auto& g) { return g.first == team; });
    if (group == state.TeamGroups.end() || group->second.empty()) return false;
    // Works on a copy, so that reversing it does not disturb the stored order. The modifiers must
    // be exactly Shift: Shift together with another modifier goes forwards.
    EntryList entries = group->second;
    if (input.Modifiers == ModifierKeys::Shift) std::reverse(entries.begin(), entries.end());
    const ParticipantObject* current = state.Selected ? state.Selected->Target : nullptr;
    auto at = std::find_if(entries.begin(), entries.end(), [current](const auto& e) { return e->Target == current; });
    // In a group A, B, C the choice goes from B to C and from C round to A. A selection outside
    // the group goes to A. With Shift the list reads C, B, A, so B leads to A and an outside
    // selection to C.
    std::shared_ptr<ViewEntry> next = at != entries.end() && at + 1 != entries.end() ? *(at + 1) : entries.front();
    Choose(state, next);
    return true;
}

// Does nothing until an entry has been selected, or while the focus already matches. Select writes
// back the focus target that was just read, so the world keeps its value and only the selection
// moves. A focus target that no entry has leaves the selection alone.
void ParticipantSelectorPanel::SyncWithWorld() {
    State& state = *state_;
    if (!state.Selected) return;
    ParticipantObject* focus = state.World->FocusTarget();
    if (focus == state.Selected->Target) return;
    if (state.Combined->Target == focus) {
        state.Combined->Select();
        return;
    }
    if (focus == nullptr) {
        state.NoView->Select();
        return;
    }
    for (const auto& [team, entries] : state.TeamGroups)
        for (const auto& entry : entries)
            if (entry->Target == focus) {
                entry->Select();
                return;
            }
}

std::shared_ptr<ListRowControl> ParticipantSelectorPanel::BuildEntryRow(const std::shared_ptr<ViewEntry>& entry,
                                                                        const WidgetNode& rowTemplate) const {
    return BuildEntryRowFor(*state_, entry, rowTemplate);
}

// The row shares ownership of its entry through the face callbacks, while its click and selected
// test are copies of the entry's own.
std::shared_ptr<ListRowControl> ParticipantSelectorPanel::BuildEntryRowFor(const State& state,
                                                                           const std::shared_ptr<ViewEntry>& entry,
                                                                           const WidgetNode& rowTemplate) {
    auto row = ListRowControl::FromTemplate(&rowTemplate, entry->IsSelected, entry->Select);
    ParticipantSelectorPanelDetail::BindSelectorFace(
        *row, [entry] { return entry.get(); }, RowNameId, RowEmblemId, RowLabelId);
    // Binds the name label a second time, so it must follow BindSelectorFace, which gave that
    // label the stored entry text. Here the name comes from the session's client when there is one
    // with a name, and from the participant otherwise.
    if (entry->Emblem.has_value() && entry->Target != nullptr)
        if (auto* name = row->GetById<TextLabelControl>(RowNameId)) {
            const WorldCommandManager* manager = state.World->CommandManager();
            const SessionInfo* session = manager != nullptr ? manager->Session() : nullptr;
            const ParticipantObject* target = entry->Target;
            BindCachedLabelText(
                *name, target,
                [session](const ParticipantObject* participant) {
                    const SessionClient* client =
                        session != nullptr ? session->ClientWithIndex(participant->ClientIndex()) : nullptr;
                    return client != nullptr && client->Name ? *client->Name : participant->PlayerName();
                },
                [](const std::string& name, const LabelFace&) { return name; });
        }
    return row;
}

// No selection counts as a null target, so the no-view entry is then not another target.
bool ParticipantSelectorPanel::IsOtherTarget(const ViewEntry& entry) const {
    const ParticipantObject* selected = state_->Selected ? state_->Selected->Target : nullptr;
    return entry.Target != selected;
}

// Participants with teams 2, 0 and 2 first give the groups 2 and 0 in order of appearance, then 0
// and 2 after the sort, with the two members of team 2 still in world order. Without a command
// manager the session passed to TeamOf is null.
std::vector<std::pair<int32_t, std::vector<ParticipantObject*>>>
ParticipantSelectorPanel::TeamsOf(const SimulationWorld& world) {
    const WorldCommandManager* manager = world.CommandManager();
    const SessionInfo* session = manager != nullptr ? manager->Session() : nullptr;
    std::vector<std::pair<int32_t, std::vector<ParticipantObject*>>> groups;
    for (ParticipantObject* participant : world.Participants()) {
        if (participant->IsNonCombatant() || !participant->Playable()) continue;
        const int32_t team = PlayerListCallbacks::TeamOf(*participant, session);
        auto found = std::find_if(groups.begin(), groups.end(), [team](const auto& g) { return g.first == team; });
        if (found == groups.end())
            groups.push_back({team, {participant}});
        else
            found->second.push_back(participant);
    }
    std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return groups;
}

const TypeInfo& ParticipantSelectorPanel::StaticType() {
    // The argument keys stand in the order of Create's parameters: widget, world, settings.
    static const TypeInfo& info = TypeInfo::Describe<ParticipantSelectorPanel>("ParticipantSelectorPanelLogic")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget, WorldArgument, WidgetArgKeys::LogicSettings},
                                                   &ParticipantSelectorPanel::Create);
    return info;
}

} // namespace Veltor::Common
