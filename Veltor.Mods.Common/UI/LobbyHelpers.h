#pragma once

// What the lobby's slot rows share: the small stateless callbacks of the
// row builders (fixed answers, client filters, caption formatters), the
// builders' record, the spawn point request and the split of a
// description into a tooltip title and text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {
class CommandRecord;
class FrameCommandManager;
class SessionClient;
} // namespace Veltor

namespace Veltor::Common {

class LobbyHelpers {
public:
    LobbyHelpers() = delete;

    // The caption of an empty entry.
    static constexpr std::string_view EmptyEntryText = "-";

    // Three values a builder hands on together.
    template <class A, class B, class C>
    struct BuilderRecord {
        BuilderRecord(A first, B second, C third)
            : First(std::move(first)), Second(std::move(second)), Third(std::move(third)) {}
        A First;
        B Second;
        C Third;
    };

    static bool ClientIsAdmin(const SessionClient& client);
    static int32_t TimesFive(int32_t value);
    static std::string FixedEmptyText();
    // Empty for an item without a message key: the empty key is never
    // looked up.
    static std::string LocalizedOrEmpty(const std::optional<std::string>& messageKey);
    static std::string LocalizeOne(std::string_view key);
    static std::vector<std::string> LocalizeAll(const std::vector<std::string>& keys);
    // 1-based numbering of a sequence.
    template <class T>
    static int32_t NextIndex(const T&, int32_t index) {
        return index + 1;
    }
    static bool HasSlot(const SessionClient& client);
    static bool NoSlot(const SessionClient& client);
    static bool UnslottedNonAdmin(const SessionClient& client);
    // "kick <index> <name>", immediate.
    static CommandRecord ClientCommand(const SessionClient& client);
    // "<value>%".
    static std::string PercentCaption(int32_t value);
    static int32_t SpawnOf(const SessionClient& client);
    static bool IsReady(const SessionClient& client);
    static bool AlwaysTrue();
    static bool AlwaysFalse();

    // Asks the host for spawn point `spawn` for the client (the local
    // client when none): nothing when another client holds the point or
    // the session disables it; leaving a point (0) is always sent.
    static void LobbySlotMessage(FrameCommandManager& manager, const SessionClient* client, int32_t spawn);
    // (before, after) at the first separator found at position 1 or later;
    // (text, none) when it is missing or at position 0; (none, none) for
    // no text or an empty one.
    static std::pair<std::optional<std::string>, std::optional<std::string>>
    SplitAtFirst(const std::optional<std::string>& text, std::string_view separator);

    static std::string Decimal(int32_t value);
};

} // namespace Veltor::Common
