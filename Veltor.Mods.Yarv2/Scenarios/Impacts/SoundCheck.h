#pragma once

// Checks that a sound file the impact cases rely on really decodes: one of
// the sound loaders recognises it, its format is usable and its decoded
// stream yields sample bytes. A file that only looks right is caught here,
// before a case waits for a sound that never plays.

#include "Veltor.Game/Support/Types/Object.h"

#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace Veltor {
class Stream;
}

namespace Veltor::Yarv2 {

class SoundCheck {
public:
    SoundCheck() = delete;

    using LoaderList = std::span<const std::unique_ptr<Object>>;

    // Raises InvalidDataError naming the sound unless it decodes with data.
    // Without a loader list the loaded content's loaders are asked. Each
    // loader sees the stream from its start when it can seek, else from where
    // it stands. An engine error while the sound is recognised or read is
    // raised as the cause of the InvalidDataError.
    static void Verify(Stream* stream, std::optional<LoaderList> loaders, std::string_view name);
};

} // namespace Veltor::Yarv2
