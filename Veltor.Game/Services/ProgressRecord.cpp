/*
 * Moves a lobby client's map status between three forms: the fields of SessionClient, a
 * ProgressRecord, and one data-tree entry as text. Incoming text passes through TryParse,
 * CheckNode and FromNode before ApplyTo may write it to a client. A status line takes the other
 * path, from UpdateSender to UpdateClient, which works out the readiness itself and tells the
 * caller what changed. Both paths finish their checks before the first write, so a refusal leaves
 * the client as it was.
 */
#include "Veltor.Game/Services/ProgressRecord.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

#include <vector>

namespace Veltor {

namespace {

constexpr int32_t AvailableKind = static_cast<int32_t>(MapStatusKind::Available);

// Both parts count: an available map below 100 percent is not complete, nor is any other kind at
// 100.
bool IsComplete(int32_t kind, int32_t percent) noexcept { return kind == AvailableKind && percent == 100; }

// Compares against the enum's registered members, because a ClientState can hold a number that no
// member has.
bool IsDefinedState(ProgressRecordState state) noexcept {
    for (const EnumMember& member : EnumMembers(ClientState{}))
        if (member.Bits == EnumMember::ToBits(state)) return true;
    return false;
}

// Exactly one member's name: no other letter case, no numbers and no
// comma-joined flags.
bool NamesStateMember(std::string_view text) noexcept {
    for (const EnumMember& member : EnumMembers(ClientState{}))
        if (member.Name == text) return true;
    return false;
}

} // namespace

ProgressRecord ProgressRecord::FromClient(const SessionClient& client) {
    ProgressRecord record;
    record.Id = client.IdentityText;
    record.ClientIndex = client.Index;
    record.Kind = static_cast<MapStatusKind>(client.StatusA);
    record.Percent = client.StatusB;
    record.State = client.State;
    return record;
}

bool ProgressRecord::SameAs(const ProgressRecord& other) const noexcept {
    return ClientIndex == other.ClientIndex && Id == other.Id && Kind == other.Kind && Percent == other.Percent &&
           State == other.State;
}

bool ProgressRecord::IsValid() const noexcept {
    return ClientIndex >= 0 && IsStateValid() && ProgressStatus::IsValidId(Id) &&
           ProgressStatus::IsValid(static_cast<int32_t>(Kind), Percent);
}

// Ties readiness to the map: Ready with an available map passes, Ready with a missing one does
// not, and neither does NotReady with an available one.
bool ProgressRecord::IsStateValid() const noexcept {
    if (!IsDefinedState(State) || State == ProgressRecordState::Dropped) return false;
    if (Kind == MapStatusKind::Available)
        return State == ProgressRecordState::Prepared || State == ProgressRecordState::Ready;
    return State == ProgressRecordState::NotReady;
}

TextEntry ProgressRecord::ToTextEntry() const {
    return TextEntry(SharedText(RecordKey), TypedObjectSaver::SaveObjectNode(*this, true), SharedText());
}

// Writes the entry as a list of one, since TryParse accepts exactly one top-level entry.
std::string ProgressRecord::ToString() const {
    TextEntry entry = ToTextEntry();
    return WriteTextNodesToString(std::span<const TextEntry>(&entry, 1));
}

// Both texts are cleared first, but a refusal partway may leave one filled, so they mean something
// only when the result is true.
bool ProgressRecord::CheckNode(const TextNode& node, std::optional<std::string>& kindText,
                               std::optional<std::string>& stateText) {
    kindText.reset();
    stateText.reset();
    std::array<bool, Keys.size()> seen{};
    for (const TextEntry& entry : node.Children()) {
        std::string_view key = entry.Key().View();
        std::size_t at = 0;
        while (at < Keys.size() && Keys[at] != key) ++at;
        // Refuses an unknown key or a second use of a known one. With the check after the loop, a
        // passing node has exactly one child per key.
        if (at == Keys.size() || seen[at]) return false;
        seen[at] = true;
        const SharedText& value = entry.Node().Value();
        // An entry without a value gives none, which FromNode refuses for Kind and State.
        std::optional<std::string> text = value ? std::optional<std::string>(std::string(value.View())) : std::nullopt;
        if (key == "Kind") kindText = std::move(text);
        if (key == "State") stateText = std::move(text);
    }
    for (bool present : seen)
        if (!present) return false;
    return true;
}

std::optional<ProgressRecord> ProgressRecord::FromNode(const TextNode& node) {
    std::optional<std::string> kindText;
    std::optional<std::string> stateText;
    if (!CheckNode(node, kindText, stateText)) return std::nullopt;
    // Tests the raw names before loading, because the enum values left after loading no longer
    // show how the text spelled them.
    if (!kindText || !ProgressStatus::KindNamed(*kindText) || !stateText || !NamesStateMember(*stateText))
        return std::nullopt;
    ProgressRecord record;
    bool failed = false;
    try {
        // A field's load error only sets the flag, so loading may run on; the record is then
        // discarded whole.
        TypedObjectLoader::LoadFieldsFromTextNode(record, node,
                                                  [&](const SerializedField&, void*, const Error&) { failed = true; });
    } catch (const Error&) {
        return std::nullopt;
    }
    if (failed || !record.IsValid()) return std::nullopt;
    return record;
}

bool ProgressRecord::TryParse(std::string_view text, std::string_view sourceName,
                              std::optional<ProgressRecord>& record) {
    // Cleared before anything can fail, so a caller's earlier record never survives a false
    // result.
    record.reset();
    std::vector<TextEntry> entries;
    try {
        entries = ParseTextString(text, SharedText(sourceName), true);
    } catch (const Error&) {
        return false;
    }
    if (entries.size() != 1 || entries.front().Key().View() != RecordKey) return false;
    record = FromNode(entries.front().Node());
    return record.has_value();
}

bool ProgressRecord::ApplyTo(SessionInfo* session) const {
    // IsValid has to pass first: *Id below is read without a check of its own.
    if (session == nullptr || !IsValid()) return false;
    const std::optional<std::string>& mapId = session->GlobalSettings.MapId;
    // A record about another map, such as one still under way when the selection changed, is
    // dropped here.
    if (!mapId || *mapId != *Id) return false;
    SessionClient* client = session->ClientWithIndex(ClientIndex);
    if (client == nullptr) return false;
    client->IdentityText = Id;
    client->StatusA = static_cast<int32_t>(Kind);
    client->StatusB = Percent;
    client->State = State;
    return true;
}

void ProgressRecord::ResetClient(SessionClient& client, std::string_view id) {
    if (!ProgressStatus::IsValidId(id))
        throw ArgumentError(fmt::format("'{}' is not a valid map id for a progress status.", id), "id");
    client.IdentityText = std::string(id);
    client.State = ProgressRecordState::NotReady;
    client.StatusA = static_cast<int32_t>(MapStatusKind::Unknown);
    client.StatusB = -1;
}

ProgressRecord::Change ProgressRecord::UpdateClient(SessionClient* client, std::string_view expectedId,
                                                    std::optional<std::string_view> id, int32_t kind, int32_t percent) {
    if (client == nullptr || !ProgressStatus::IsValidId(id) || *id != expectedId ||
        !ProgressStatus::IsValid(kind, percent))
        return Change::Rejected;
    // Taken before the fields are overwritten, as is changed below; computed later, both would
    // compare the new status with itself. Completeness of a different map does not count, and an
    // empty expected id is never complete.
    const bool wasComplete =
        !expectedId.empty() && client->IdentityText == expectedId && IsComplete(client->StatusA, client->StatusB);
    // A NotReady client that reports an available map becomes Prepared, and one already Ready
    // stays Ready when it repeats the report. Any other kind sets the client back to NotReady.
    ProgressRecordState readiness = ProgressRecordState::NotReady;
    if (kind == AvailableKind)
        readiness = client->State == ProgressRecordState::NotReady ? ProgressRecordState::Prepared : client->State;
    const bool changed = client->IdentityText != *id || client->StatusA != kind || client->StatusB != percent ||
                         client->State != readiness;
    client->IdentityText = std::string(*id);
    client->StatusA = kind;
    client->StatusB = percent;
    client->State = readiness;
    const bool isComplete = !expectedId.empty() && expectedId == client->IdentityText && IsComplete(kind, percent);
    // Crossing completeness wins over plain Changed. Going from downloading at 40 to available at
    // 100 gives BecameComplete, the same report again gives Unchanged, and a later missing status
    // gives StoppedComplete.
    if (!wasComplete && isComplete) return Change::BecameComplete;
    if (wasComplete && !isComplete) return Change::StoppedComplete;
    return changed ? Change::Changed : Change::Unchanged;
}

// The client is picked by senderIndex, not by anything in the line, so a sender cannot alter
// another client's status. An unknown index reaches UpdateClient as null and is rejected there.
ProgressRecord::Change ProgressRecord::UpdateSender(SessionInfo& session, int32_t senderIndex,
                                                    std::string_view statusLine) {
    ProgressStatus status;
    const std::optional<std::string>& mapId = session.GlobalSettings.MapId;
    if (!mapId || !ProgressStatus::TryParse(statusLine, status)) return Change::Rejected;
    return UpdateClient(session.ClientWithIndex(senderIndex), *mapId, status.Id, static_cast<int32_t>(status.Kind),
                        status.Percent);
}

// The field names have to match Keys, because CheckNode refuses a node with any other key or with
// one absent. A new field needs a change in both places.
const TypeInfo& ProgressRecord::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ProgressRecord>("ProgressRecord")
                                      .Field("Id", &ProgressRecord::Id)
                                      .Field("ClientIndex", &ProgressRecord::ClientIndex)
                                      .Field("Kind", &ProgressRecord::Kind)
                                      .Field("Percent", &ProgressRecord::Percent)
                                      .Field("State", &ProgressRecord::State);
    return info;
}

} // namespace Veltor
