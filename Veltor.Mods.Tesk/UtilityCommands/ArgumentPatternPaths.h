#pragma once

// The lazy sequence of the paths that a command's file arguments name: for
// each argument from a start index on, in order, every path its pattern
// expands to (see FilePatternExpander). Enumerated as a FirstPassSequence:
// every pass starts afresh, ending a pass early ends the pattern being
// read, and Reset is not supported.

#include "Veltor.Game/Support/Collections/FirstPassSequence.h"
#include "Veltor.Mods.Tesk/UtilityCommands/FilePatternPaths.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Tesk {

class ArgumentPatternPaths : public FirstPassSequence<ArgumentPatternPaths> {
    struct Passkey {};

public:
    // ArgumentOutOfRangeError for a negative start; a start past the last
    // argument gives no paths.
    ArgumentPatternPaths(std::vector<std::string> arguments, int32_t start);
    ArgumentPatternPaths(Passkey, std::vector<std::string> arguments, std::size_t start, State state);

    const std::string& Current() const noexcept { return current_; }

private:
    friend class FirstPassSequence<ArgumentPatternPaths>;

    void StartPass() { next_ = start_; }
    void ResumePass() { ++*innerIterator_; }
    bool Advance();
    void EndPass() noexcept;
    std::unique_ptr<ArgumentPatternPaths> NewPass() const;

    std::vector<std::string> arguments_;
    std::size_t start_;

    std::size_t next_ = 0;
    std::optional<FilePatternPaths> inner_;
    std::optional<PassIterator<FilePatternPaths>> innerIterator_;
    std::string current_;
};

} // namespace Veltor::Tesk
