#pragma once

// The 16-bit flag word of a full-form command record: which optional parts
// follow it. The writer derives it from the record; the reader uses it to
// know what to read. Bits above 0x0100 are always 0.

#include <cstdint>

namespace Veltor {

struct CommandFlags {
    static constexpr uint16_t None = 0;
    static constexpr uint16_t HasTarget = 0x0001; // the target's kind is not none
    static constexpr uint16_t HasEntityList = 0x0002;
    static constexpr uint16_t HasTargetText = 0x0004;
    static constexpr uint16_t Queued = 0x0008;
    static constexpr uint16_t HasExtraCell = 0x0010; // the cell is not the zero cell
    static constexpr uint16_t HasExtraData = 0x0020; // the data is not 0
    static constexpr uint16_t CellTarget = 0x0040;   // a terrain target given by cell and sub-cell
    static constexpr uint16_t HasSubject = 0x0080;
    static constexpr uint16_t HasSubjectGroup = 0x0100;
    static constexpr uint16_t All = 0x01FF;

    // Whether a and b share any bit.
    static constexpr bool HasAny(uint16_t a, uint16_t b) noexcept { return static_cast<uint16_t>(a & b) != 0; }
};

// The name the flag word goes by where field flags are tested.
using CommandFieldFlags = CommandFlags;

} // namespace Veltor
