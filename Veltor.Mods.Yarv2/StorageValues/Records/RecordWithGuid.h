#pragma once

// A record of the file layer that names one stored entry by a number, an
// identifier and two texts. Two are equal when the numbers and all 16
// bytes of the identifier agree, and then the texts.

#include "Veltor.Mods.Yarv2/StorageValues/StorageId.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Veltor::Yarv2 {

struct RecordWithGuid {
    int32_t Kind = 0;
    int64_t Number = 0;
    StorageId Id;
    std::optional<std::string> First;
    std::optional<std::string> Second;

    bool operator==(const RecordWithGuid&) const = default;
};

} // namespace Veltor::Yarv2
