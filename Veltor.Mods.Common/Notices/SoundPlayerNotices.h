#pragma once

// The participant notices over the engine's sound player and the message
// log: a notification is looked up in the rule set's notification sounds
// (the participant's faction choosing the variant) and heard only when it
// is addressed to the local participant; a text goes to the message area
// of the local participant only. Without a sound player (a server, a
// tool) no notification plays.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"

#include <functional>
#include <memory>

namespace Veltor {
class SoundPlayer;
struct SoundSetTables;
} // namespace Veltor

namespace Veltor::Common {

class SoundPlayerNotices final : public Object, public ParticipantNotices {
public:
    using PlayerSource = std::function<SoundPlayer*()>;

    // The rule set's sound tables (ArgumentNullError for none); the player
    // of the static slot unless another source is given.
    explicit SoundPlayerNotices(std::shared_ptr<const SoundSetTables> tables, PlayerSource player = {});

    // A notification the tables do not define is logged and plays nothing.
    void PlayNotification(const ParticipantObject& participant, std::string_view channel, std::string_view notification,
                          std::string_view faction) override;
    // Nothing for an empty text or a participant that is not local.
    void ShowTextNotification(const ParticipantObject& participant, std::string_view text) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::shared_ptr<const SoundSetTables> tables_;
    PlayerSource player_;
};

} // namespace Veltor::Common
