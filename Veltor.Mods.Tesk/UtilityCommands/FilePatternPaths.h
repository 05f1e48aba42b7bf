#pragma once

// The lazy sequence of paths that FilePatternExpander gives: either one
// fixed path, or the walk of one directory level, which lists the matching
// entries when a pass starts and reads a nested sequence for each matching
// sub-directory. Enumerated as a FirstPassSequence: every pass starts
// afresh, ending a pass early ends the nested one, and Reset is not
// supported.

#include "Veltor.Game/Support/Collections/FirstPassSequence.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Tesk {

class FilePatternPaths : public FirstPassSequence<FilePatternPaths> {
    struct Passkey {};

public:
    // The paths of one pattern (see FilePatternExpander::Expand).
    explicit FilePatternPaths(std::string_view pattern);
    // Yields `path` once.
    static FilePatternPaths Single(std::string path);
    // Walks `directory` for pieces[depth..] and the file pattern.
    static FilePatternPaths Walk(std::string directory, std::vector<std::string> pieces, int32_t depth,
                                 std::string filePattern);

    FilePatternPaths(Passkey, bool single, std::string directory, std::vector<std::string> pieces, int32_t depth,
                     std::string filePattern, State state);

    const std::string& Current() const noexcept { return current_; }

private:
    friend class FirstPassSequence<FilePatternPaths>;

    void StartPass();
    void ResumePass();
    bool Advance();
    void EndPass() noexcept;
    std::unique_ptr<FilePatternPaths> NewPass() const;

    bool single_;
    std::string directory_;
    std::vector<std::string> pieces_;
    int32_t depth_;
    std::string filePattern_;

    // A pass: the matching paths of this level (files at the last level,
    // sub-directories above it), the next one to use, and the nested
    // sequence of the sub-directory being read.
    bool lastLevel_ = true;
    std::vector<std::string> found_;
    std::size_t next_ = 0;
    std::unique_ptr<FilePatternPaths> inner_;
    // Held by pointer: the iterator type needs this class complete.
    std::unique_ptr<PassIterator<FilePatternPaths>> innerIterator_;
    std::string current_;
};

} // namespace Veltor::Tesk
