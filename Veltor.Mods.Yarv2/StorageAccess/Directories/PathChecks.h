#pragma once

// Checks of the relative paths the store is asked to use, and their
// resolution under the store's root. Both work on text only: the result of
// ResolveUnderRoot names a place in messages, while every open walks
// descriptors one component at a time without following links, so a link
// inside the root never leads out of it.

#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

// Non-empty; no leading or trailing '/'; no '\', NUL or ':'; normalisation
// form C; at most 4096 UTF-8 bytes; no control unit, U+2028 or U+2029; every
// segment non-empty, not "." or ".." and at most 255 bytes. Answers the path
// unchanged; the name format error naming paramName otherwise.
std::string_view ValidateRelativePath(std::string_view path, std::string_view paramName);
// As above without raising.
bool IsValidRelativePath(std::string_view path) noexcept;

// The root's full form joined with the checked relative path. ArgumentError
// for an empty or relative root; the name format error when the result does
// not lie under the root.
std::string ResolveUnderRoot(std::string_view root, std::string_view relativePath);

} // namespace Veltor::Yarv2
