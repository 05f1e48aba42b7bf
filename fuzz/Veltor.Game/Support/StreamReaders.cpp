// Arbitrary bytes through a stream that hands out one byte per read, into
// the line readers and the string readers.

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Game/Support/Streams/StreamLines.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include "tests/TestSupport/Files/TrickleStream.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using Veltor::Fuzzing::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);

    {
        Veltor::Testing::TrickleStream s(bytes);
        std::size_t total = 0, lines = 0;
        for (const Veltor::LineView& line : Veltor::StreamLines(s)) {
            Check(line.Start >= 0 && line.Length >= 0 &&
                  static_cast<std::size_t>(line.Start) + static_cast<std::size_t>(line.Length) <= line.Buffer.size());
            total += static_cast<std::size_t>(line.Length);
            ++lines;
        }
        Check(total + lines <= size + 1); // line contents never exceed the input
    }
    {
        Veltor::Testing::TrickleStream s(bytes);
        for (const std::string& line : Veltor::ReadTextLines(s)) Check(Veltor::IsValidUtf8(line));
    }
    {
        Veltor::Testing::TrickleStream s(bytes);
        try {
            for (;;) {
                Check(Veltor::IsValidUtf8(Veltor::ReadZeroTerminatedString(s)));
                Check(Veltor::IsValidUtf8(Veltor::ReadLengthPrefixedString(s, 1 << 16)));
                Check(Veltor::IsValidUtf8(Veltor::ReadUtf8String(s, Veltor::ReadUInt8(s))));
            }
        } catch (const Veltor::Error& error) {
            // The end of the data, a negative count, a count above the most.
            Veltor::Fuzzing::Expect<Veltor::Fuzzing::ErrorKinds<
                Veltor::EndOfStreamError, Veltor::ArgumentOutOfRangeError, Veltor::InvalidOperationError>>(error);
        }
    }
    return 0;
}
