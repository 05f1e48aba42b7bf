#pragma once

// The text messages the game shows the player, one list per process: engine
// lines, notices raised by commands, feedback for the local participant and
// the chat of a match's clients. The panels that show them read the list and
// the log's start time, and hear of each new message through MessageAdded.
// A new match (a new frame command manager) resets the log.
//
// Kinds 5 and 6 pass only while their bit of the game settings'
// NotificationMask is set (bit 0 kind 5, bit 1 kind 6), read at every
// message; a message of a hidden kind is dropped. Nothing removes single
// messages: the list grows until Reset.
//
// Game thread only: the log takes no lock.

#include "Veltor.Game/DataTree/MessageArgument.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Services/NotificationMessage.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Text/TextFormatting.h"

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Veltor {

class ParticipantObject;

class NotificationLog {
public:
    // The sender of the engine's own messages.
    static constexpr std::string_view SystemSender = "System";
    // The sender of AddFormattedLine's lines.
    static constexpr std::string_view FormattedLineSender = "Engine";

    // Every message in the order added. Live: the same list grows, and a
    // message stays where it is until Reset.
    static const std::deque<NotificationMessage>& Messages();
    // Raised with each message right after it joined the list.
    static Event<const NotificationMessage&>& MessageAdded();

    // The time base of the log, in milliseconds of the steady clock (the
    // message time base clock of CommandNameDispatcher). It is also the time
    // until which the chat input stays closed; -1 keeps it closed until the
    // host says otherwise.
    static int64_t StartTime();
    static void SetStartTime(int64_t milliseconds);
    // Moves the start time to now and empties the list.
    static void Reset();

    // False for kind 5 or 6 while its settings bit is clear.
    static bool ShouldShow(int32_t kind);

    // Adds a message with the current time unless its kind is hidden.
    static void AddMessage(int32_t kind, int32_t clientIndex, std::string_view sender, std::string_view text,
                           std::optional<ArgbColor> senderColour, std::optional<ArgbColor> textColour);

    // Kind 0 from the system sender, the key's translated text.
    static void AddLine(std::string_view key, std::span<const MessageArgument> arguments = {});
    static void AddLine(std::string_view key, std::initializer_list<MessageArgument> arguments);
    // Kind 0 as given.
    static void AddLineFrom(std::string_view sender, std::string_view text);
    // Kind 0 from FormattedLineSender, the format filled under the
    // process's culture (FormatWithCulture; a bad format is a FormatError
    // and adds nothing).
    template <class... Args>
    static void AddFormattedLine(std::string_view format, const Args&... arguments) {
        AddLineFrom(FormattedLineSender, FormatWithCulture(format, arguments...));
    }

    // The given kind from the system sender, the key's translated text.
    static void AddKind1Message(std::string_view key, std::span<const MessageArgument> arguments = {});
    static void AddKind1Message(std::string_view key, std::initializer_list<MessageArgument> arguments);
    static void AddKind2Message(std::string_view key, std::span<const MessageArgument> arguments = {});
    static void AddKind2Message(std::string_view key, std::initializer_list<MessageArgument> arguments);
    static void AddKind5Message(std::string_view key, std::span<const MessageArgument> arguments = {});
    static void AddKind5Message(std::string_view key, std::initializer_list<MessageArgument> arguments);

    // Kind 6, the key's translated text, for the local participant only:
    // nothing for an empty key or a participant that is not its world's
    // local one. Null stands for the local participant.
    static void AddLocalFeedback(const ParticipantObject* participant, std::string_view key);

    // Kind 3: chat of a client.
    static void AddClientMessage(int32_t clientIndex, std::string_view sender, std::string_view text,
                                 std::optional<ArgbColor> senderColour, std::optional<ArgbColor> textColour);
    // Kind 4: a message of a named sender that is no client.
    static void AddSenderMessage(std::string_view sender, std::string_view text, std::optional<ArgbColor> senderColour);
};

} // namespace Veltor
