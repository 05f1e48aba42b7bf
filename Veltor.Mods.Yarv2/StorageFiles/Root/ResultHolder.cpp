/*
 * Checks once, in the constructor, that the state tag agrees with what is stored, so readers can
 * rely on the tag without checking again.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Root/ResultHolder.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

ResultHolder::ResultHolder(std::shared_ptr<const void> value, std::optional<StorageResult> result, int32_t state)
    : value_(std::move(value)), result_(std::move(result)), state_(state) {
    // A null pointer counts as no value, so state 1 with null throws, while an unlisted state such
    // as 7 is accepted when both are absent.
    const bool hasValue = value_ != nullptr;
    const bool hasResult = result_.has_value();
    if (state_ == 1 || state_ == 2) {
        if (!hasValue || hasResult) throw ArgumentError("States 1 and 2 hold a value and no result.", "state");
    } else if (state_ == 3 || state_ == 4) {
        if (hasValue || !hasResult) throw ArgumentError("States 3 and 4 hold a result and no value.", "state");
    } else if (hasValue || hasResult) {
        throw ArgumentError("This state holds neither a value nor a result.", "state");
    }
}

} // namespace Veltor::Yarv2
