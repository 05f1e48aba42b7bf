/*
 * Builds a log message by moving its two strings into place, and folds sender, text and kind one
 * after another into its hash.
 */
#include "Veltor.Game/Services/NotificationMessage.h"

#include "Veltor.Game/Support/Values/RecordHash.h"

#include <utility>

namespace Veltor {

NotificationMessage::NotificationMessage(std::string sender, std::string text, int32_t kind, int32_t clientIndex,
                                         std::optional<ArgbColor> senderColour, std::optional<ArgbColor> textColour,
                                         Clock::time_point time)
    : sender_(std::move(sender)), text_(std::move(text)), kind_(kind), clientIndex_(clientIndex),
      senderColour_(senderColour), textColour_(textColour), time_(time) {}

int32_t NotificationMessage::GetHashCode() const noexcept {
    // Adding a field that operator== ignores, such as the time, would give equal messages
    // different hashes and break hashed containers.
    int32_t hash = RecordFieldHash(sender_);
    hash = RecordHashStep(hash, RecordFieldHash(text_));
    return RecordHashStep(hash, RecordFieldHash(kind_));
}

} // namespace Veltor
