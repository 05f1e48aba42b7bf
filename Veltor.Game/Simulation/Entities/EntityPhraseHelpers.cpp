/*
 * Walks an entity's phrase speakers and has them play a phrase or asks whether they have it. The
 * plain play calls ignore whether a speaker succeeded, while the order calls use that result to
 * stop. A list of commands is broken down to single subjects, each tried by the one-command call
 * until one speaks.
 */
#include "Veltor.Game/Simulation/Entities/EntityPhraseHelpers.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Components/OrderPhraseComponent.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Components/PhraseSpeakerComponent.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"

#include <string>

namespace Veltor {

namespace {

// An entity without an owner (the world's own entity) speaks for no faction.
std::string_view FactionOf(const SimEntity& entity) {
    return entity.Owner() == nullptr ? std::string_view() : std::string_view(entity.Owner()->FactionName());
}

} // namespace

void EntityPhraseHelpers::Play(SimEntity& entity, std::string_view phrase) {
    for (PhraseSpeakerComponent& speaker : entity.All<PhraseSpeakerComponent>()) {
        // This ends the whole walk, not just this turn: with speakers A, B and C where B has no
        // phrase set, only A is asked to play.
        if (speaker.PhraseSetName().empty()) return;
        speaker.Play(entity, phrase, FactionOf(entity));
    }
}

void EntityPhraseHelpers::PlayWithVolume(SimEntity& entity, std::string_view phrase, float volume) {
    for (PhraseSpeakerComponent& speaker : entity.All<PhraseSpeakerComponent>()) {
        if (speaker.PhraseSetName().empty()) return;
        speaker.PlayWithVolume(entity, phrase, FactionOf(entity), volume);
    }
}

bool EntityPhraseHelpers::HasPhrase(SimEntity& entity, std::string_view phrase) {
    for (PhraseSpeakerComponent& speaker : entity.All<PhraseSpeakerComponent>())
        if (speaker.HasPhrase(entity, phrase)) return true;
    return false;
}

bool EntityPhraseHelpers::PlayForOrder(const CommandRecord& command) {
    SimEntity* entity = command.Subject().get();
    if (entity == nullptr || entity->Destroyed()) return false;
    for (PhraseSpeakerComponent& speaker : entity->All<PhraseSpeakerComponent>()) {
        // A speaker tries the phrase of each order component before the next speaker is asked: S1
        // with O1, S1 with O2, then S2 with O1. The phrase is worked out anew for each pair.
        for (OrderPhraseComponent& order : entity->All<OrderPhraseComponent>()) {
            std::string phrase = order.PhraseFor(*entity, command);
            if (speaker.Play(*entity, phrase, FactionOf(*entity))) return true;
        }
    }
    return false;
}

void EntityPhraseHelpers::PlayForOrders(std::span<const CommandRecord* const> commands) {
    for (const CommandRecord* command : commands) {
        if (command == nullptr) continue;
        // Members are tried through a record made for each of them, because PlayForOrder reads
        // only Subject(). A group that is present but empty gives no answer; the command's own
        // subject is not tried then.
        if (const CommandRecord::EntityList& group = command->SubjectGroup()) {
            for (const std::shared_ptr<SimEntity>& subject : *group)
                if (PlayForOrder(CommandRecord::WithSubject(*command, subject))) return;
        } else if (PlayForOrder(*command)) {
            return;
        }
    }
}

} // namespace Veltor
