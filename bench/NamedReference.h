#pragma once

// What each comparison's reference is, so that its ratio can be read: a
// real alternative one could ship instead of ours (a library, a standard
// container or algorithm, a plain implementation of the whole job), our
// own code without its cache or change test, or a floor (the bare work any
// implementation has to do, which nothing gets below).

#include <string_view>

namespace VeltorBench {

struct NamedReference {
    enum class Kind { Alternative, Uncached, Floor };

    // The families named Group or "<Group>.<anything>", against the
    // reference named Reference (empty: any of the group's).
    std::string_view Group;
    std::string_view Reference;
    Kind Is = Kind::Alternative;
    std::string_view What;

    // "a real alternative", "our code without its cache" or "a floor".
    static std::string_view KindText(Kind kind) noexcept;
    // The entry for the group against the reference (its name after
    // "Reference."; empty for the plain one): one for that reference before
    // one for any; null for a comparison nobody has named.
    static const NamedReference* For(std::string_view group, std::string_view reference);
};

} // namespace VeltorBench
