#pragma once

// The selectors and tests the lobby's request handlers run over the
// session's clients: who is human, who has no slot, and the fields they
// sort and group by. None changes a client.

#include "Veltor.Game/Map/PlayerReference.h"
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Session/SessionSlot.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class LobbyQueries {
public:
    // No computer player drives the client.
    static bool IsHuman(const SessionClient& client) noexcept;
    // Human and without a slot (an observer).
    static bool IsUnslottedHuman(const SessionClient& client) noexcept;
    static int32_t IndexOf(const SessionClient& client) noexcept { return client.Index; }
    static int32_t SettingAOf(const SessionClient& client) noexcept { return client.SlotValueA; }
    static int32_t SettingBOf(const SessionClient& client) noexcept { return client.SlotValueB; }

    template <class T>
    static bool IsPresent(const T* reference) noexcept {
        return reference != nullptr;
    }
    template <class T>
    static T Identity(T value) noexcept {
        return value;
    }

    // The lobby slot of a map's player definition: none unless it is
    // playable; keyed by its name, open, with its bot and lock flags.
    static std::optional<SessionSlot> CaptureFlagsRecord(const PlayerReference& definition);
    // The slot of the definition; the key plays no part.
    static std::optional<SessionSlot> FlagsRecordOf(std::string_view, const PlayerReference& definition) {
        return CaptureFlagsRecord(definition);
    }
    // The slot's first field, its key.
    static const std::string& FirstFieldOf(const SessionSlot& slot) noexcept { return slot.Key; }

    // A test of values not in the collection, read at each call so that
    // values added later count; NullReferenceError for no collection.
    static std::function<bool(int32_t)> NotIn(const std::vector<int32_t>* collection);
};

} // namespace Veltor::Common
