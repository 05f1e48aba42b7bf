/*
 * Turns a read position into a whole percentage and sends it as text, provided a callback was
 * given.
 */
#include "Veltor.Mods.Tesk/Rules/SourceReadProgress.h"

#include <string>
#include <utility>

#include "Veltor.Game/Support/Streams/Stream.h"

namespace Veltor::Tesk {

SourceReadProgress::SourceReadProgress(std::string name, Callback callback)
    : name_(std::move(name)), callback_(std::move(callback)) {}

int64_t SourceReadProgress::Percent(int64_t position, int64_t length) {
    if (length == 0) return 100;
    // Multiplying first keeps the fraction from being lost: 2 of 3 gives 200 / 3 = 66, rounded
    // down.
    return position * 100 / length;
}

void SourceReadProgress::operator()(int64_t position, const Stream& source) const {
    const int64_t percent = Percent(position, source.Length());
    if (callback_) callback_(MessageOpening + name_ + MessageMiddle + std::to_string(percent));
}

} // namespace Veltor::Tesk
