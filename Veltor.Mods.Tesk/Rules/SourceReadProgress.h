#pragma once

// Tells a text callback how far the reading of a named source has come, as
// a whole percentage of the source's length.

#include <cstdint>
#include <functional>
#include <string>

namespace Veltor {
class Stream;
}

namespace Veltor::Tesk {

class SourceReadProgress {
public:
    using Callback = std::function<void(const std::string& message)>;

    static constexpr const char* MessageOpening = "Reading ";
    static constexpr const char* MessageMiddle = ": percent done ";

    SourceReadProgress(std::string name, Callback callback);

    // Sends "Reading <name>: percent done <position * 100 / length>". An
    // empty source counts as fully read (100) rather than dividing by zero.
    void operator()(int64_t position, const Stream& source) const;

    // The whole percentage of `length` that `position` is, in 64-bit
    // arithmetic; 100 for a length of 0.
    static int64_t Percent(int64_t position, int64_t length);

    const std::string& Name() const { return name_; }

private:
    std::string name_;
    Callback callback_;
};

} // namespace Veltor::Tesk
