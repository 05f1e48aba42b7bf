#pragma once

#include <cstdint>
#include <string>

namespace Veltor {

// One syntax error of a Fluent resource. The parser skips the entry it was
// reading (up to the next line that can start an entry) and goes on, so a
// resource reports its errors one by one and keeps every entry that parsed.
// Lines and columns count from 1; columns count code points.
struct FluentParseError {
    std::string Source;
    int32_t Line = 0;
    int32_t Column = 0;
    // The first line of the entry that was skipped.
    int32_t EntryLine = 0;
    std::string Message;

    // "<source>:<line>:<column>: <message>".
    std::string ToString() const;
};

} // namespace Veltor
