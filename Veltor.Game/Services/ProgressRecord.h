#pragma once

// The game host's word on one client's copy of the selected map: which map,
// which client, how far, and the client's readiness. It travels as one
// data-tree entry "<RecordKey>" with exactly the five field keys; anything
// else is refused. The routines below check and apply a record or a
// client's own status to the lobby's clients.
//
// A record may name any client, so only records from the host may be
// applied (the command-name dispatcher sees to that); a status a client
// sends about itself goes through UpdateClient for that client alone.

#include "Veltor.Game/Services/ProgressStatus.h"
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Veltor {

class SessionInfo;
class TextEntry;
class TextNode;
class TypeInfo;

// The readiness a record carries: a client's state (Prepared, NotReady and
// Ready; Dropped is never sent).
using ProgressRecordState = ClientState;

class ProgressRecord final : public Object {
public:
    // The key of the record's entry.
    static constexpr std::string_view RecordKey = "MapProgress";
    // The five keys of its node, named after the fields.
    static constexpr std::array<std::string_view, 5> Keys = {"Id", "ClientIndex", "Kind", "Percent", "State"};

    // What UpdateClient tells of the client's change.
    enum class Change : int32_t { Rejected = 0, Unchanged = 1, Changed = 2, BecameComplete = 3, StoppedComplete = 4 };

    // Id none, client 0, Unknown, -1, NotReady.
    ProgressRecord() = default;
    // The host's record of a client's status.
    ProgressRecord(std::string id, int32_t clientIndex, MapStatusKind kind, int32_t percent, ProgressRecordState state)
        : Id(std::move(id)), ClientIndex(clientIndex), Kind(kind), Percent(percent), State(state) {}

    std::optional<std::string> Id;
    int32_t ClientIndex = 0;
    MapStatusKind Kind = MapStatusKind::Unknown;
    int32_t Percent = -1;
    ProgressRecordState State = ProgressRecordState::NotReady;

    // The client's map, index, status and readiness as they stand.
    static ProgressRecord FromClient(const SessionClient& client);
    // The same client, map (ordinal comparison), status and readiness.
    bool SameAs(const ProgressRecord& other) const noexcept;

    bool IsValid() const noexcept;
    // A defined state other than Dropped: Prepared or Ready for an available
    // map, NotReady for any other kind.
    bool IsStateValid() const noexcept;

    TextEntry ToTextEntry() const;
    std::string ToString() const;

    // Each key one of the five, none twice, all present; the texts of the
    // Kind and State entries come back for the caller's checks.
    static bool CheckNode(const TextNode& node, std::optional<std::string>& kindText,
                          std::optional<std::string>& stateText);
    // The record of a checked node whose kind and state are named exactly
    // and whose fields load and form a valid record; none otherwise.
    static std::optional<ProgressRecord> FromNode(const TextNode& node);
    // One top-level entry under RecordKey, read with FromNode. Text that is
    // not data-tree text is refused too, never raised.
    static bool TryParse(std::string_view text, std::string_view sourceName, std::optional<ProgressRecord>& record);

    // Copies the record into the client it names when it is valid and about
    // the setup's map; false otherwise.
    bool ApplyTo(SessionInfo* session) const;

    // The client's status fields for a new map: id, NotReady, Unknown, -1.
    // ArgumentError ("id") for an invalid id.
    static void ResetClient(SessionClient& client, std::string_view id);
    // Applies a status the client reported about the map expected by the
    // host; see Change for the answer.
    static Change UpdateClient(SessionClient* client, std::string_view expectedId, std::optional<std::string_view> id,
                               int32_t kind, int32_t percent);
    // The host's side of a status line a client sent: it changes the
    // sender's own record only, against the setup's map. Rejected for a line
    // that does not parse, a sender the setup does not know or no map.
    static Change UpdateSender(SessionInfo& session, int32_t senderIndex, std::string_view statusLine);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor
