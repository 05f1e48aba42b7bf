/*
 * Moves a counted number of bytes between two streams in a read, write, report loop, starting at
 * the current position of each.
 */
#include "Veltor.Game/Support/Streams/StreamCopy.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <span>

namespace Veltor {

void StreamCopy::CopyWithProgress(Stream& source, Stream& target, int64_t count, const Progress& progress) {
    std::array<uint8_t, BufferSize> buffer{};
    int64_t copied = 0;
    while (copied < count) {
        // Limiting the last read leaves source just after the copied bytes: a count of 10000 asks
        // for 4096, 4096 and 1808 when reads come back full.
        const auto wanted = static_cast<std::size_t>(std::min<int64_t>(BufferSize, count - copied));
        const int32_t read = source.Read(std::span<uint8_t>(buffer.data(), wanted));
        if (read <= 0)
            throw EndOfStreamError(fmt::format("The source ended after {} of {} bytes to copy.", copied, count));
        target.Write(std::span<const uint8_t>(buffer.data(), static_cast<std::size_t>(read)));
        copied += read;
        if (progress) progress(copied);
    }
}

} // namespace Veltor
