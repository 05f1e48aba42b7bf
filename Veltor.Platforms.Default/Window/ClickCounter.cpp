/*
 * Keeps the press histories in two process-wide maps, one for buttons and one for keys, and fills
 * them on first use. A press is stamped with Now and registered, which gives the count; a release
 * only reads the count that the last press left.
 */
#include "Veltor.Platforms.Default/Window/ClickCounter.h"

#include <chrono>
#include <map>

namespace Veltor::Platforms {

namespace {

ClickHistory& HistoryIn(std::map<int64_t, ClickHistory>& histories, int64_t key) {
    auto found = histories.find(key);
    // A new history lies one second in the past, four times the 250 ms limit, so the first press
    // counts as 1.
    if (found == histories.end())
        found = histories.emplace(key, ClickHistory(ClickCounter::Now() - ClickHistory::TicksPerSecond)).first;
    return found->second;
}

std::map<int64_t, ClickHistory>& ButtonHistories() {
    static std::map<int64_t, ClickHistory> histories;
    return histories;
}

std::map<int64_t, ClickHistory>& KeyHistories() {
    static std::map<int64_t, ClickHistory> histories;
    return histories;
}

} // namespace

int64_t ClickCounter::Now() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    return std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
}

ClickHistory& ClickCounter::ButtonHistory(uint8_t button) { return HistoryIn(ButtonHistories(), button); }

ClickHistory& ClickCounter::KeyHistory(int32_t keycode, int32_t modifiers) {
    // Modifiers take the upper 32 bits and the keycode the lower: modifiers 1 and keycode 97 give
    // 0x100000061. Going through uint32_t keeps a negative keycode from spreading its sign over
    // the modifiers.
    const int64_t key = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(modifiers)) << 32) |
                                             static_cast<uint32_t>(keycode));
    return HistoryIn(KeyHistories(), key);
}

void ClickCounter::ResetForTesting() {
    ButtonHistories().clear();
    KeyHistories().clear();
}

int32_t ClickCounter::MouseDown(uint8_t button, Int2Pair position) {
    return ButtonHistory(button).Register(Now(), position);
}

int32_t ClickCounter::MouseUp(uint8_t button) { return ButtonHistory(button).Count(); }

void ClickCounter::ResetButton(uint8_t button) { ButtonHistory(button).Reset(Now() - ClickHistory::TicksPerSecond); }

int32_t ClickCounter::KeyDown(int32_t keycode, int32_t modifiers) {
    // The fixed position leaves time alone to separate key presses.
    return KeyHistory(keycode, modifiers).Register(Now(), {0, 0});
}

int32_t ClickCounter::KeyUp(int32_t keycode, int32_t modifiers) { return KeyHistory(keycode, modifiers).Count(); }

} // namespace Veltor::Platforms
