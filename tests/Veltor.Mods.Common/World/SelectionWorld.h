/*
 * Builds a small running world in which the mode, the listener and the units write into one shared
 * list of strings, so a test can check both what a selection told and in which order.
 * SelectionWorld owns that list and the command manager, and passes the list by reference to the
 * recording parts. Its constructor fills in the rules first, starts the world, then looks up the
 * selection and the control groups on the world entity and installs the input mode last. Tests
 * then make units, act on the selection and compare the journal.
 */
#pragma once

// A world with the local player's selection and control groups on its world
// entity, an input mode and a world listener that record what they are told,
// and units that hear being selected and may answer with a voice.

#include "Veltor.Game/Simulation/Sync/UnsyncedRegion.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Simulation/WorldInputMode.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/EntityVoice.h"
#include "Veltor.Mods.Common/World/ControlGroups.h"
#include "Veltor.Mods.Common/World/ControlGroupsConfig.h"
#include "Veltor.Mods.Common/World/EntitySelectedListener.h"
#include "Veltor.Mods.Common/World/SelectionChangedListener.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"
#include "Veltor.Mods.Common/World/SelectionSetConfig.h"
#include "Veltor.Mods.Common/World/SelectionVoiceSource.h"

#include "../Helpers/RulesWorld.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common::Testing {

// What the selection told, in order: "mode:<ids>", "listener", "selected:<id>",
// "voice:<id>".
using Journal = std::vector<std::string>;

// Joins the ids with commas in the vector's order: entities 4 and 7 give "4,7". An empty vector
// gives an empty string, so a cleared selection is journalled as plain "mode:". The pointers are
// dereferenced unchecked, so none may be null.
inline std::string Ids(const std::vector<SimEntity*>& entities) {
    std::string text;
    for (const SimEntity* e : entities) text += (text.empty() ? "" : ",") + std::to_string(e->ID());
    return text;
}

class JournalMode final : public Object, public WorldInputMode {
public:
    explicit JournalMode(Journal& journal) : journal(journal) {}
    void Deactivate(SimulationWorld&) override {}
    void SelectionChanged(SimulationWorld&, const std::vector<SimEntity*>& selected) override {
        // The ids become text during the call, so later changes to the selection cannot alter an
        // entry already made.
        journal.push_back("mode:" + Ids(selected));
    }
    static const TypeInfo& StaticType() {
        // A function-local static is initialised once, on the first call. The interface has to be
        // listed here by hand beside the C++ base class.
        static const TypeInfo& info = TypeInfo::Describe<JournalMode>("JournalMode").Interface<WorldInputMode>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    Journal& journal;
};

// Writes a fixed word without ids; what a test learns from it is how often it was told and where
// that falls among the other entries.
class JournalListener final : public Object, public SelectionChangedListener {
public:
    explicit JournalListener(Journal& journal) : journal(journal) {}
    void OnSelectionChanged() override { journal.push_back("listener"); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<JournalListener>("JournalListener").Interface<SelectionChangedListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    Journal& journal;
};

// Hears its entity being selected and speaks the voices it has.
class Speaker final : public Object, public EntitySelectedListener, public EntityVoice {
public:
    Speaker(Journal& journal, bool hasVoice) : journal(journal), hasVoice(hasVoice) {}
    void OnSelected(SimEntity& e) override { journal.push_back("selected:" + std::to_string(e.ID())); }
    // Both conditions must hold: the speaker was built with a voice and the name is exactly
    // "Select", case included. VoicedConfig::SelectionVoice returns that same word, so the two
    // have to be changed together.
    bool HasVoice(std::string_view voice) const override { return hasVoice && voice == "Select"; }
    // Ignores the voice name, so the journal shows who spoke but not which voice was asked for.
    void PlayVoice(SimEntity& e, std::string_view) override { journal.push_back("voice:" + std::to_string(e.ID())); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Speaker>("Speaker").Interface<EntitySelectedListener>().Interface<EntityVoice>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    Journal& journal;
    bool hasVoice;
};

// The selectable configuration of the "speaker" descriptor, naming its voice.
class VoicedConfig final : public MadeBy, public SelectionVoiceSource {
public:
    using MadeBy::MadeBy;
    std::string_view SelectionVoice() const override { return "Select"; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<VoicedConfig>("VoicedConfig").Base<MadeBy>().Interface<SelectionVoiceSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Takes every command; where the frame count stands against a catch-up
// target and whether it plays a replay are the test's to say.
class TestCommands final : public WorldCommandManager {
public:
    // Only counts; the record is neither kept nor carried out.
    void IssueCommand(const CommandRecord&) override { ++issued; }
    bool IsReplay() const override { return replay; }
    int32_t SessionRandomSeed() const override { return 1; }
    int32_t NetworkFrame() const override { return frame; }
    int32_t CatchUpTargetFrame() const override { return catchUpTarget; }
    std::optional<std::string> LobbyOption(std::string_view) const override { return std::nullopt; }
    int32_t FirstReadyClientIndex() const override { return 0; }
    // By default the frame (10) is already past the target (0). A test that sets the target to 40
    // puts the frame 30 short of it.
    int32_t frame = 10, catchUpTarget = 0, issued = 0;
    bool replay = false;
};

struct SelectionWorld {
    explicit SelectionWorld(bool withListener = true) {
        // Rules holds the address of commands, and the listener factory below captures this, so a
        // SelectionWorld must stay where it was constructed.
        rules.commands = &commands;
        rules.worldRuleConfigs = {std::make_shared<SelectionSetConfig>(), std::make_shared<ControlGroupsConfig>()};
        if (withListener) rules.worldParts.push_back([this] { return std::make_unique<JournalListener>(journal); });
        rules.AddDescriptor(
            "speaker", {std::make_shared<VoicedConfig>([this] { return std::make_unique<Speaker>(journal, true); }),
                        std::make_shared<MadeBy>([] { return std::make_unique<Spot>(Int3Position(2048, 2048, 0)); })});
        rules.Start();
        selection = rules.World().WorldEntity()->GetOrDefault<SelectionSet>();
        groups = rules.World().WorldEntity()->GetOrDefault<ControlGroups>();
        // Installed after Start, so nothing that happens while the world starts can leave a
        // "mode:" entry.
        UnsyncedRegion::Run(false, &rules.World(),
                            [&] { rules.World().SetInputMode(std::make_unique<JournalMode>(journal)); });
    }
    // A unit that hears being selected (without a voice of its own).
    SimEntity* Unit(ParticipantObject* owner, Int3Position at = Int3Position(2048, 2048, 0)) {
        std::vector<std::unique_ptr<Object>> more;
        // Added with push_back because an initializer list would have to copy the unique_ptr.
        more.push_back(std::make_unique<Speaker>(journal, false));
        return rules.Unit(owner, at, std::move(more));
    }
    // Takes no position, unlike Unit: the place comes from the Spot in the descriptor.
    SimEntity* Voiced(ParticipantObject* owner) { return rules.Described("speaker", owner); }
    SimulationWorld& World() { return rules.World(); }

    // Members are destroyed in reverse order, so rules and its world go before the journal and the
    // commands they refer to. Keep both declared ahead of rules.
    Journal journal;
    TestCommands commands;
    RulesWorld rules;
    // Not owned: both point at parts of the world entity and are valid only as long as the world
    // in rules.
    SelectionSet* selection = nullptr;
    ControlGroups* groups = nullptr;
};

} // namespace Veltor::Common::Testing
