#pragma once

// A participant's objectives for scripts: adding them, marking them
// completed or failed, reading them, and whether it still owns anything
// that keeps it in the game.

#include "Veltor.Game/Scripting/ParticipantScriptProperties.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Common {

class IndexedEntryList;
struct IndexedEntry;

class ObjectivesGroup final : public ParticipantScriptProperties {
public:
    // The type texts of the two kinds of objectives.
    static constexpr std::string_view PrimaryType = "Primary";
    static constexpr std::string_view SecondaryType = "Secondary";

    // NullReferenceError for a participant whose own entity keeps no
    // objectives.
    ObjectivesGroup(ScriptContext& context, ParticipantObject& participant);
    static std::unique_ptr<ObjectivesGroup> Make(ScriptContext& context, ParticipantObject& participant);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // The new objective's index, counted from 0.
    int32_t AddObjective(const std::string& description, const std::string& type, bool required);
    int32_t AddPrimaryObjective(const std::string& description);
    int32_t AddSecondaryObjective(const std::string& description);
    // Each is a ScriptError for an index outside the list, before anything
    // changes. A failed objective stays failed; a completed one can still
    // fail.
    void MarkCompleted(int32_t index);
    void MarkFailed(int32_t index);
    bool IsCompleted(int32_t index) const;
    bool IsFailed(int32_t index) const;
    std::string ObjectiveDescription(int32_t index) const;
    std::string ObjectiveTypeText(int32_t index) const;
    // No entity that counts under the match's victory rules is owned by
    // the participant.
    bool HasNoCountedEntities() const;

private:
    const IndexedEntry& EntryAt(int32_t index) const;

    IndexedEntryList* list_;
    bool countAll_;
};

} // namespace Veltor::Common
