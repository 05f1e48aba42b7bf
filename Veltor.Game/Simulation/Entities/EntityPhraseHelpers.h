#pragma once

// Lets an entity speak a phrase through its phrase-speaking components, in
// their order, and lets a group of entities acknowledge a list of commands
// so that one entity, not every member of the group, answers.

#include <span>
#include <string_view>

namespace Veltor {

class CommandRecord;
class SimEntity;

class EntityPhraseHelpers {
public:
    // Plays the phrase on each phrase speaker of the entity in order; a
    // speaker without a phrase set ends the walk (later ones are not asked).
    static void Play(SimEntity& entity, std::string_view phrase);
    static void PlayWithVolume(SimEntity& entity, std::string_view phrase, float volume);
    // Whether any phrase speaker of the entity has the phrase.
    static bool HasPhrase(SimEntity& entity, std::string_view phrase);

    // The command's subject answers with the phrase its order-phrase
    // components name, through its phrase speakers; true once one played.
    // False without a subject or for a destroyed one.
    static bool PlayForOrder(const CommandRecord& command);
    // At most one entity answers for the whole list: commands in order, each
    // member of a command's subject group in turn (as its subject), stopping
    // at the first that plays.
    static void PlayForOrders(std::span<const CommandRecord* const> commands);
};

} // namespace Veltor
