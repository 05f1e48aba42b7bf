#pragma once

// The binary form of a command record, the one every participant and every
// replay shares byte for byte. Little-endian integers; strings with a 7-bit
// length prefix; entities by ID, 0xFFFFFFFF for none.
//
// Short form: 0xFE, the name, the text (empty when there is none).
// Full form: 0xFF, the name, the flag word (CommandFlags), then each optional
// part whose flag is set: subject, target, text, entity list, extra cell,
// extra data, subject group. The second target and the immediate flag stay
// on the issuing side.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Veltor {

class CommandRecord;

class CommandRecordWriter {
public:
    // The record's bytes. InvalidOperationError for a form byte other than
    // the full and the short form, for a cell target without a sub-cell and
    // for a target with more positions than the form can count (32767).
    static std::vector<uint8_t> Write(const CommandRecord& record);
    // The same bytes appended to `out`; on an error `out` is left as it was.
    static void AppendTo(std::vector<uint8_t>& out, const CommandRecord& record);

    // The flag word the full form writes for the record.
    static uint16_t FlagsOf(const CommandRecord& record);
    // A first guess at the size of the record's bytes, for reserving.
    static std::size_t EstimateSize(const CommandRecord& record) noexcept;
};

} // namespace Veltor
