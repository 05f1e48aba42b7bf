#pragma once

// The clients whose chat lines are hidden, for the rest of the run: the
// player list's mute toggles change it and the chat display reads it.
// Game thread only.

#include <cstdint>

namespace Veltor::Common {

class ChatMuteSet {
public:
    ChatMuteSet() = delete;

    static bool Contains(int32_t clientIndex);
    // Adds the client when it is absent, removes it when present.
    static void Toggle(int32_t clientIndex);
    static void Clear();
};

} // namespace Veltor::Common
