#pragma once

// A set of texts that hands out one shared instance per distinct text: the
// parser passes every key, value and comment through it, so that the many
// equal texts of a content set (keys above all) are stored once. One pool
// may serve several parses; it is not safe to use from two threads at once.

#include "Veltor.Game/DataTree/SharedText.h"

#include <cstddef>
#include <string_view>
#include <unordered_set>

namespace Veltor {

class StringPool {
public:
    StringPool() = default;
    StringPool(const StringPool&) = delete;
    StringPool& operator=(const StringPool&) = delete;

    // The stored instance equal to the text, stored first when new.
    SharedText Intern(std::string_view text);

    std::size_t Count() const noexcept { return texts_.size(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
        std::size_t operator()(const SharedText& text) const noexcept { return (*this)(text.View()); }
    };
    struct Equal {
        using is_transparent = void;
        bool operator()(const SharedText& a, const SharedText& b) const noexcept { return a.View() == b.View(); }
        bool operator()(std::string_view a, const SharedText& b) const noexcept { return a == b.View(); }
        bool operator()(const SharedText& a, std::string_view b) const noexcept { return a.View() == b; }
    };

    std::unordered_set<SharedText, Hash, Equal> texts_;
};

} // namespace Veltor
