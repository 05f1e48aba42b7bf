#pragma once

// The view selector of the match screen: whose view the screen follows,
// chosen from a drop-down (DropDownId) grouped by team: the combined entry
// (the participant that stands for all of them), the no-view entry, then
// every playing participant under its team's label. Two named hotkeys pick
// the combined and the no-view entry, and the digit keys cycle through the
// participants of the team of that number (backwards with Shift). A map
// with fixed views offers neither the combined nor the no-view entry.
//
// Choosing an entry makes it the selected one and its target the world's
// focus target, which is view state of this machine only. The selection is
// kept on the game thread, where every caller runs, so it is a plain field.
// SyncWithWorld brings it back in step when the focus target was changed
// elsewhere. The groups are built once: participants that join later are
// not offered.

#include "Veltor.Game/Input/KeyChordRef.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {
class KeyBindingLookup;
class ParticipantObject;
class SimulationWorld;
class WidgetNode;
struct KeyboardInput;
} // namespace Veltor

namespace Veltor::Common {

class ChoiceButtonControl;
class ListRowControl;

// One entry of the selector.
struct ViewEntry {
    // The combined entry's participant, none for the no-view entry, else
    // the entry's participant.
    ParticipantObject* Target = nullptr;
    std::string Label;
    // The faction's emblem of a participant entry; none for the others.
    std::optional<std::string> Emblem;
    std::function<bool()> IsSelected;
    std::function<void()> Select;
    // The participant's colour; white (-1) for the combined and no-view
    // entries.
    ArgbColor Colour{0xFFFFFFFFu};
};

class ParticipantSelectorPanel final : public WidgetLogic {
public:
    static constexpr std::string_view WorldArgument = "world";
    // Logic settings: the names of the two key bindings.
    static constexpr std::string_view CombinedHotkeyArgument = "CombinedViewKey";
    static constexpr std::string_view NoViewHotkeyArgument = "NoViewKey";
    static constexpr std::string_view DropDownId = "VIEW_SELECTOR";
    static constexpr std::string_view NameLabelId = "SELECTED_NAME";
    static constexpr std::string_view EmblemId = "SELECTED_EMBLEM";
    static constexpr std::string_view PlainLabelId = "SELECTED_LABEL";
    static constexpr std::string_view KeyListenerId = "VIEW_SELECTOR_KEYS";
    static constexpr std::string_view OptionsTemplateId = "VIEW_SELECTOR_OPTIONS";
    static constexpr int32_t OptionsHeight = 400;
    // The option rows' children.
    static constexpr std::string_view RowNameId = "NAME";
    static constexpr std::string_view RowEmblemId = "EMBLEM";
    static constexpr std::string_view RowLabelId = "LABEL";
    static constexpr std::string_view EmblemCollection = "emblems";
    // The name key of the participant that stands for all participants.
    static constexpr std::string_view CombinedTargetName = "Everyone";

    static constexpr std::string_view CombinedKey = "view-selector-all-players";
    static constexpr std::string_view NoViewKey = "view-selector-no-view";
    static constexpr std::string_view ViewsGroupKey = "view-selector-views";
    static constexpr std::string_view AllPlayersGroupKey = "view-selector-players";
    // Argument "team".
    static constexpr std::string_view TeamGroupKey = "view-selector-team";
    static constexpr std::string_view NoTeamGroupKey = "view-selector-no-team";

    using EntryList = std::vector<std::shared_ptr<ViewEntry>>;

    // What the callbacks share. The entries' callbacks refer to it
    // plainly: it owns them.
    struct State {
        SimulationWorld* World = nullptr;
        std::shared_ptr<ViewEntry> Combined;
        std::shared_ptr<ViewEntry> NoView;
        // By team key, ascending.
        std::vector<std::pair<int32_t, EntryList>> TeamGroups;
        OrderedMap<std::string, EntryList> Options;
        KeyChordRef CombinedHotkey;
        KeyChordRef NoViewHotkey;
        std::shared_ptr<ViewEntry> Selected;
        bool FixedViews = false;
    };

    // The key bindings default to the content's current ones.
    // NullReferenceError without the drop-down or the key listener.
    ParticipantSelectorPanel(WidgetNode& widget, SimulationWorld& world, const WidgetLogicSettings* arguments,
                             const KeyBindingLookup* bindings = nullptr);

    static std::unique_ptr<ParticipantSelectorPanel>
    Create(WidgetNode& widget, SimulationWorld& world, const std::shared_ptr<const WidgetLogicSettings>& arguments) {
        return std::make_unique<ParticipantSelectorPanel>(widget, world, arguments.get());
    }

    // Whether the key was used.
    bool HandleKey(const KeyboardInput& input);
    void SyncWithWorld();
    std::shared_ptr<ListRowControl> BuildEntryRow(const std::shared_ptr<ViewEntry>& entry,
                                                  const WidgetNode& rowTemplate) const;
    // Whether the entry's target is not the selected entry's.
    bool IsOtherTarget(const ViewEntry& entry) const;

    // The playing participants (not non-playing, playable) by team key in
    // ascending order, each group in participant order.
    static std::vector<std::pair<int32_t, std::vector<ParticipantObject*>>> TeamsOf(const SimulationWorld& world);

    State& Shared() const noexcept { return *state_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::shared_ptr<ViewEntry> MakeEntry(ParticipantObject* target, std::string label,
                                         std::optional<std::string> emblem, ArgbColor colour);
    // Stores the entry, then runs its select action.
    static void Choose(State& state, const std::shared_ptr<ViewEntry>& entry);
    static bool HandleKeyIn(State& state, const KeyboardInput& input);
    static std::shared_ptr<ListRowControl> BuildEntryRowFor(const State& state, const std::shared_ptr<ViewEntry>& entry,
                                                            const WidgetNode& rowTemplate);

    std::shared_ptr<State> state_;
};

} // namespace Veltor::Common
