/*
 * Keeps one process-wide list of messages and raises an event for each one added. Every message
 * passes through AddMessage, which drops hidden kinds, appends with a timestamp and then notifies.
 * Lines given by key are translated in AddSystemMessage first, while lines with finished text go
 * to AddMessage directly. The state has no lock, so callers must not use it from several threads
 * at once.
 */
#include "Veltor.Game/Services/NotificationLog.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"

namespace Veltor {

namespace {

constexpr int32_t NoClient = -1;

struct LogState {
    std::deque<NotificationMessage> messages;
    int64_t startTime = 0;
    Event<const NotificationMessage&> messageAdded;
};

LogState& NotificationLogState() {
    // Built on first use, so the log can be reached during static initialisation too; all methods
    // share this one object.
    static LogState state;
    return state;
}

void AddSystemMessage(int32_t kind, std::string_view key, std::span<const MessageArgument> arguments) {
    // Nothing to translate for a hidden kind.
    if (!NotificationLog::ShouldShow(kind)) return;
    NotificationLog::AddMessage(kind, NoClient, NotificationLog::SystemSender, LocalizeText(key, arguments),
                                std::nullopt, std::nullopt);
}

} // namespace

const std::deque<NotificationMessage>& NotificationLog::Messages() { return NotificationLogState().messages; }

Event<const NotificationMessage&>& NotificationLog::MessageAdded() { return NotificationLogState().messageAdded; }

int64_t NotificationLog::StartTime() { return NotificationLogState().startTime; }

void NotificationLog::SetStartTime(int64_t milliseconds) { NotificationLogState().startTime = milliseconds; }

// Subscribers of the event stay subscribed, and none is raised for the clearing, so a view that
// mirrors the list must be reset separately.
void NotificationLog::Reset() {
    LogState& state = NotificationLogState();
    state.startTime = MillisecondClock::Steady().NowMilliseconds();
    state.messages.clear();
}

bool NotificationLog::ShouldShow(int32_t kind) {
    // Only kinds 5 and 6 depend on the settings; the others are shown without reading them.
    if (kind != 5 && kind != 6) return true;
    const int32_t mask = CurrentGameSettings().NotificationMask;
    // Kind 5 tests bit 1 and kind 6 bit 2: a mask of 2 hides kind 5 and shows kind 6, and a mask
    // of 0 hides both.
    return (mask & (kind == 5 ? 1 : 2)) != 0;
}

void NotificationLog::AddMessage(int32_t kind, int32_t clientIndex, std::string_view sender, std::string_view text,
                                 std::optional<ArgbColor> senderColour, std::optional<ArgbColor> textColour) {
    // A hidden message is neither stored nor announced, so changing the mask later does not bring
    // it back.
    if (!ShouldShow(kind)) return;
    LogState& state = NotificationLogState();
    // Sender and text arrive as views; the strings made here let the message outlive the caller's
    // buffers.
    state.messages.emplace_back(std::string(sender), std::string(text), kind, clientIndex, senderColour, textColour,
                                NotificationMessage::Clock::now());
    // A copy: a handler may reset the log while later handlers still run.
    const NotificationMessage added = state.messages.back();
    // Raised after the append, so the first handler finds the new message at the back of
    // Messages().
    state.messageAdded.Raise(added);
}

void NotificationLog::AddLine(std::string_view key, std::span<const MessageArgument> arguments) {
    AddSystemMessage(0, key, arguments);
}

void NotificationLog::AddLine(std::string_view key, std::initializer_list<MessageArgument> arguments) {
    // The span views the caller's list without copying it, so the arguments are valid only for the
    // duration of the call.
    AddLine(key, std::span<const MessageArgument>(arguments.begin(), arguments.size()));
}

// The text is shown as given, with no key lookup, under the same kind 0 as the translated lines.
void NotificationLog::AddLineFrom(std::string_view sender, std::string_view text) {
    AddMessage(0, NoClient, sender, text, std::nullopt, std::nullopt);
}

void NotificationLog::AddKind1Message(std::string_view key, std::span<const MessageArgument> arguments) {
    AddSystemMessage(1, key, arguments);
}

void NotificationLog::AddKind1Message(std::string_view key, std::initializer_list<MessageArgument> arguments) {
    AddKind1Message(key, std::span<const MessageArgument>(arguments.begin(), arguments.size()));
}

void NotificationLog::AddKind2Message(std::string_view key, std::span<const MessageArgument> arguments) {
    AddSystemMessage(2, key, arguments);
}

void NotificationLog::AddKind2Message(std::string_view key, std::initializer_list<MessageArgument> arguments) {
    AddKind2Message(key, std::span<const MessageArgument>(arguments.begin(), arguments.size()));
}

void NotificationLog::AddKind5Message(std::string_view key, std::span<const MessageArgument> arguments) {
    AddSystemMessage(5, key, arguments);
}

void NotificationLog::AddKind5Message(std::string_view key, std::initializer_list<MessageArgument> arguments) {
    AddKind5Message(key, std::span<const MessageArgument>(arguments.begin(), arguments.size()));
}

void NotificationLog::AddLocalFeedback(const ParticipantObject* participant, std::string_view key) {
    if (key.empty()) return;
    // Null passes as local, so the line is added; any participant other than its world's local one
    // adds nothing.
    if (participant != nullptr && participant != participant->World().LocalParticipant()) return;
    // Kind 6 is subject to the notification mask, so even local feedback may be dropped.
    AddSystemMessage(6, key, {});
}

// Unlike the other wrappers, this one passes on the caller's client index and both colours.
void NotificationLog::AddClientMessage(int32_t clientIndex, std::string_view sender, std::string_view text,
                                       std::optional<ArgbColor> senderColour, std::optional<ArgbColor> textColour) {
    AddMessage(3, clientIndex, sender, text, senderColour, textColour);
}

void NotificationLog::AddSenderMessage(std::string_view sender, std::string_view text,
                                       std::optional<ArgbColor> senderColour) {
    AddMessage(4, NoClient, sender, text, senderColour, std::nullopt);
}

} // namespace Veltor
