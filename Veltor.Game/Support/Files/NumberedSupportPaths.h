#pragma once

// Candidate paths for a file in the Logs folder of the support directory
// (or the log folder the host chose instead): first <folder>/<base>, then
// <base>.1 up to <base>.127, for callers that
// take the first one they can open. The sequence never ends by itself:
// stepping past <base>.127 raises InvalidOperationError naming the base
// name. Nothing is created until a walk starts; the walk's first step
// creates the folder. Every walk (every begin()) starts afresh. Whether a
// path exists is not tested.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

namespace Veltor {

class NumberedSupportPaths {
public:
    static constexpr int32_t MaxNumber = 127;

    explicit NumberedSupportPaths(std::string baseName) : baseName_(std::move(baseName)) {}

    struct Sentinel {};

    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = std::string;
        using difference_type = std::ptrdiff_t;
        using reference = const std::string&;
        using pointer = const std::string*;

        Iterator() = default;
        const std::string& operator*() const noexcept { return current_; }
        const std::string* operator->() const noexcept { return &current_; }
        Iterator& operator++();
        void operator++(int) { ++*this; }
        friend bool operator==(const Iterator&, Sentinel) noexcept { return false; }

    private:
        friend class NumberedSupportPaths;
        Iterator(std::string folder, std::string baseName);

        std::string folder_;
        std::string baseName_;
        int32_t counter_ = 0;
        std::string current_;
    };

    // Starts a walk: creates the folder (with its parents) when missing.
    Iterator begin() const;
    Sentinel end() const noexcept { return {}; }

    // The folder the paths lie in; creates nothing.
    static std::string Folder();
    // Puts the log folder elsewhere for the rest of the process (the host
    // keeps its logs where its platform says); an empty path goes back to
    // the support directory's Logs folder. Walks started later use it.
    static void SetFolderOverride(std::string folder);

private:
    std::string baseName_;
};

} // namespace Veltor
