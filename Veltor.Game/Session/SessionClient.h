#pragma once

// One participant of a match as the game setup records it: a human or
// computer player, or an observer (a record without a slot).

#include "Veltor.Game/Session/ConnectionQualityLevel.h"
#include "Veltor.Game/Support/Types/FieldValueType.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Veltor {

class TextEntry;
class TextNode;
class TypeInfo;

enum class ClientState : int32_t {
    // The client has the selected map and has not said it is ready; the
    // lobby's map progress puts a not-ready client here when its copy of
    // the map is complete.
    Prepared = 0,
    NotReady = 1,
    Ready = 2,
    // The client's frame data has ended.
    Dropped = 1000,
};

inline std::span<const EnumMember> EnumMembers(ClientState) {
    static constexpr EnumMember members[] = {{ClientState::Prepared, "Prepared"},
                                             {ClientState::NotReady, "NotReady"},
                                             {ClientState::Ready, "Ready"},
                                             {ClientState::Dropped, "Dropped"}};
    return members;
}

class SessionClient final : public Object {
public:
    // The key word of a client entry in the setup text ("Client@<Index>").
    static constexpr std::string_view EntryWord = "Client";
    // The choice every record the engine or the host makes starts with.
    static constexpr std::string_view DefaultChoiceText = "Random";
    // What SessionClient::MatchesIdentity requires of the map's status.
    static constexpr int32_t IdentityStatusA = 5;
    static constexpr int32_t IdentityStatusB = 100;

    int32_t Index = 0;
    std::optional<std::string> Name;
    std::optional<std::string> ChoiceText;
    std::optional<std::string> Address;
    std::optional<std::string> AnonymizedAddress;
    std::optional<std::string> AddressInfo;
    // The map the client has.
    std::optional<std::string> IdentityText;
    // The key of the occupied slot; none for an observer.
    std::optional<std::string> Slot;
    // The bot type; set for a computer player.
    std::optional<std::string> Bot;
    std::optional<std::string> ProfileText;
    int32_t PreferredValue = 0;
    int32_t AssignedValue = 0;
    int32_t SlotValueA = 0;
    ClientState State = ClientState::NotReady;
    int32_t StatusA = 0;
    int32_t StatusB = -1;
    int32_t SlotValueB = 0;
    int32_t SlotValueC = 0;
    // For a bot: the client whose machine issues its orders.
    int32_t BotControllerIndex = 0;
    bool IsAdmin = false;
    // Kept up to date by the host during a match.
    ConnectionQualityLevel ConnectionQuality = ConnectionQualityLevel::Good;

    // The record of the local player of a local game: ready, with the
    // profile's name and value.
    static SessionClient ForLocalPlayer(int32_t index, std::string name, int32_t preferredValue);
    // The record a joining player proposes in its handshake answer: not
    // ready, with the profile's name and value.
    static SessionClient ForJoiningPlayer(std::string name, int32_t preferredValue);

    bool IsReady() const noexcept { return State == ClientState::Ready; }
    bool IsNotReady() const noexcept { return State == ClientState::NotReady; }
    bool IsObserver() const noexcept { return !Slot.has_value(); }
    bool IsBot() const noexcept { return Bot.has_value(); }

    // Whether the client has that map (a non-empty id, equal by ordinal
    // comparison) in the state a start needs.
    bool MatchesIdentity(std::optional<std::string_view> mapId) const noexcept;

    // "Client@<Index>" with one child per saved field.
    TextEntry ToTextEntry() const;
    // That entry appended to the text as the text writer writes it.
    void AppendText(std::string& text) const;
    // A record with the defaults, then the node's fields.
    static SessionClient Deserialize(const TextNode& node);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor
