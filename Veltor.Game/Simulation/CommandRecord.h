#pragma once

// One command of a participant: a name, the entity that receives it, a target
// and a few optional arguments. Commands are the only way a participant
// changes a match. A record is not changed after it is built, except for the
// fields that factories and the reader set right after construction.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/CommandTarget.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class ParticipantObject;
class SimEntity;

class CommandRecord {
public:
    // A list of entities argument; shared between copies of a command.
    using EntityList = std::shared_ptr<const std::vector<std::shared_ptr<SimEntity>>>;

    static constexpr uint8_t FullForm = 0xFF;
    static constexpr uint8_t ShortForm = 0xFE;

    // The names of the engine's own commands made by the factories below;
    // their receivers match them.
    static constexpr std::string_view LobbyCommandName = "LobbyCommand"; // a text command for the host's lobby
    static constexpr std::string_view ChatName = "Chat";                 // a chat line; the data is the audience
    static constexpr std::string_view SubjectDataName = "SubjectData";
    static constexpr std::string_view SubjectToggleName = "SubjectToggle";
    static constexpr std::string_view SubjectValueName = "SubjectValue";

    // An empty command: no name, no subject, no target, no arguments.
    CommandRecord() = default;
    CommandRecord(std::string name, std::shared_ptr<SimEntity> subject, CommandTarget target,
                  std::optional<std::string> targetText, bool queued, EntityList entityList, PackedCell extraCell,
                  uint32_t extraData, EntityList subjectGroup);

    static CommandRecord CreateEmpty() { return {}; }
    static CommandRecord CreateBasic(std::string name, std::shared_ptr<SimEntity> subject, bool queued,
                                     EntityList entityList = nullptr, EntityList subjectGroup = nullptr);
    static CommandRecord CreateWithTarget(std::string name, std::shared_ptr<SimEntity> subject, CommandTarget target,
                                          bool queued, EntityList entityList = nullptr,
                                          EntityList subjectGroup = nullptr);
    static CommandRecord CreateWithTwoTargets(std::string name, std::shared_ptr<SimEntity> subject,
                                              CommandTarget target, CommandTarget secondTarget, bool queued);

    // Factories of the engine's own commands: each is a basic command (no
    // target, no lists, not queued unless said) with the fields named set.
    // The given name, immediate flag and text.
    static CommandRecord CreateNamed(std::string name, bool immediate, std::optional<std::string> text);
    // An immediate text command for the host's lobby.
    static CommandRecord CreateImmediate(std::string text);
    // An immediate chat line with its audience in the data.
    static CommandRecord CreateImmediateWithData(std::string text, uint32_t data);
    static CommandRecord CreateForSubjectWithData(std::shared_ptr<SimEntity> subject, std::string text, uint32_t data,
                                                  bool queued);
    // Data 1 for true, 0 for false.
    static CommandRecord CreateForSubjectWithFlag(std::shared_ptr<SimEntity> subject, std::string text, bool flag);
    static CommandRecord CreateForSubjectWithValue(std::shared_ptr<SimEntity> subject, std::string text,
                                                   uint32_t value);

    // The per-entity copy of a group command: the same name, target, text,
    // queued flag, entity list (shared), cell and data, with another subject
    // and no group; the second target, immediate flag and form are reset.
    static CommandRecord WithSubject(const CommandRecord& record, std::shared_ptr<SimEntity> subject);
    // The entity's ID, 0xFFFFFFFF for none (the wire form of "no entity").
    static uint32_t IdOrNone(const SimEntity* entity) noexcept;

    const std::string& Name() const noexcept { return name_; }
    const std::shared_ptr<SimEntity>& Subject() const noexcept { return subject_; }
    // The subject's owner as it is now; null without a subject.
    ParticipantObject* SubjectOwner() const noexcept;
    const CommandTarget& Target() const noexcept { return target_; }
    // Set only by CreateWithTwoTargets; never sent, so only the issuing side has it.
    const CommandTarget& SecondTarget() const noexcept { return secondTarget_; }
    // The targets of a record that may be missing, without copying them;
    // NullReferenceError for a null record.
    static const CommandTarget& TargetRef(const CommandRecord* record);
    static const CommandTarget& SecondTargetRef(const CommandRecord* record);
    const std::optional<std::string>& TargetText() const noexcept { return targetText_; }
    void SetTargetText(std::optional<std::string> text) { targetText_ = std::move(text); }
    bool Queued() const noexcept { return queued_; }
    const EntityList& Entities() const noexcept { return entityList_; }
    PackedCell ExtraCell() const noexcept { return extraCell_; }
    uint32_t ExtraData() const noexcept { return extraData_; }
    void SetExtraData(uint32_t data) noexcept { extraData_ = data; }
    // The entities that each receive a copy of the command as its subject.
    const EntityList& SubjectGroup() const noexcept { return subjectGroup_; }
    // Sent at once instead of with the next frame; never sent itself.
    bool Immediate() const noexcept { return immediate_; }
    // Issued by the rules for the player (moving units off a placed
    // structure, say): the pointer input skips its own handling of it.
    // Local only; never sent.
    bool Silent() const noexcept { return silent_; }
    void SetSilent(bool value) noexcept { silent_ = value; }
    void SetImmediate(bool value) noexcept { immediate_ = value; }
    // FullForm, or ShortForm for the name-and-text commands.
    uint8_t Form() const noexcept { return form_; }
    void SetForm(uint8_t form) noexcept { form_ = form; }

    // One line for logs: name, form, subject, target, text, immediate flag
    // and the subject owner's name.
    std::string ToString() const;

private:
    std::string name_;
    std::shared_ptr<SimEntity> subject_;
    CommandTarget target_;
    CommandTarget secondTarget_;
    std::optional<std::string> targetText_;
    bool queued_ = false;
    EntityList entityList_;
    PackedCell extraCell_ = PackedCell::Zero;
    uint32_t extraData_ = 0;
    EntityList subjectGroup_;
    bool immediate_ = false;
    bool silent_ = false;
    uint8_t form_ = FullForm;
};

} // namespace Veltor
