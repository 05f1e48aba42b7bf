#include "Veltor.Mods.Yarv2/StorageValues/RecordVersion.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

void RequireVersion1(int32_t value) {
    if (value != 1)
        throw ArgumentOutOfRangeError(std::string(FormatVersionParameter),
                                      fmt::format("The format version is {}; only version 1 is known.", value));
}

} // namespace Veltor::Yarv2
