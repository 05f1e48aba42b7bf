/*
 * Words a clip's place in its bank for messages, leaving out its name.
 */
#include "Veltor.Mods.Yarv2/Packages/AudioClipEntry.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

std::string AudioClipEntry::Describe(const AudioClipEntry& entry) {
    return fmt::format("[at {}, {} bytes]", entry.Offset, entry.Length);
}

} // namespace Veltor::Yarv2
