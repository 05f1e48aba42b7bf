#pragma once

// Writes the pieces of a map summary's canonical byte form. The summary
// reader parses that form and accepts it only when re-encoding gives the
// same bytes, so every field goes out exactly one way.

#include "Veltor.Game/Primitives/PackedCell.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class MapSummaryEntry;

struct SummaryWriter {
    using Sink = std::vector<uint8_t>;

    static constexpr std::array<uint8_t, 5> Header{'N', 'H', 'R', 'M', 0x01};
    // The longest text the summary reader takes.
    static constexpr uint32_t MaxTextBytes = 0x10000;

    static void WriteBool(Sink& sink, bool value);
    static void WriteInt32(Sink& sink, int32_t value);
    static void WriteUInt32(Sink& sink, uint32_t value);
    // Absent: 0. Present: 1, the byte count, the UTF-8 bytes; the empty text
    // has no form (ArgumentError), nor has a text that is not UTF-8.
    static void WriteOptionalText(Sink& sink, const std::optional<std::string>& text);
    // ArgumentNullError for an absent text.
    static void WriteRequiredText(Sink& sink, const std::optional<std::string>& text);
    static void WriteTextList(Sink& sink, const std::vector<std::string>& texts);
    // X, Y as int32, then the layer byte.
    static void WriteCell(Sink& sink, PackedCell cell);
    // ArgumentError for an absent entry.
    static void WriteEntry(Sink& sink, const MapSummaryEntry* entry);
};

} // namespace Veltor::Yarv2
