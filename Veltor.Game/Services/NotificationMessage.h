#pragma once

// One entry of the notification log: who sent it, the text as shown (already
// translated or formatted), its kind and where it came from.
//
// Kinds: 0 engine and formatted lines, 1 and 2 notices raised by commands,
// 3 chat of a client, 4 a message of another named sender, 5 system notices
// and 6 feedback for the local participant (5 and 6 can be switched off in
// the settings).
//
// Two messages are equal when sender, text and kind are: the same line sent
// twice is the same message whatever its time, client or colours. The hash
// covers the same three fields.

#include "Veltor.Game/Primitives/ArgbColor.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Veltor {

class NotificationMessage {
public:
    // Wall-clock time in UTC.
    using Clock = std::chrono::system_clock;

    NotificationMessage(std::string sender, std::string text, int32_t kind, int32_t clientIndex,
                        std::optional<ArgbColor> senderColour, std::optional<ArgbColor> textColour,
                        Clock::time_point time);

    const std::string& Sender() const noexcept { return sender_; }
    const std::string& Text() const noexcept { return text_; }
    int32_t Kind() const noexcept { return kind_; }
    // -1 when no client sent it.
    int32_t ClientIndex() const noexcept { return clientIndex_; }
    const std::optional<ArgbColor>& SenderColour() const noexcept { return senderColour_; }
    const std::optional<ArgbColor>& TextColour() const noexcept { return textColour_; }
    Clock::time_point Time() const noexcept { return time_; }

    // Kinds 0, 5 and 6.
    bool IsSystemKind() const noexcept { return kind_ == 0 || kind_ == 5 || kind_ == 6; }

    int32_t GetHashCode() const noexcept;

    friend bool operator==(const NotificationMessage& a, const NotificationMessage& b) noexcept {
        return a.kind_ == b.kind_ && a.sender_ == b.sender_ && a.text_ == b.text_;
    }

private:
    std::string sender_;
    std::string text_;
    int32_t kind_;
    int32_t clientIndex_;
    std::optional<ArgbColor> senderColour_;
    std::optional<ArgbColor> textColour_;
    Clock::time_point time_;
};

} // namespace Veltor

template <>
struct std::hash<Veltor::NotificationMessage> {
    std::size_t operator()(const Veltor::NotificationMessage& message) const noexcept {
        return static_cast<std::size_t>(static_cast<uint32_t>(message.GetHashCode()));
    }
};
