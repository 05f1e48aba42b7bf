#pragma once

// How legacy packages open the packages they hold. A legacy package keeps the
// read context it was opened under and opens a file as a package only through
// its file system's nested loaders under that context, so that the nesting
// depth and the shared budget bound every level; nothing parses a nested
// package by itself. A legacy package opened at the top of a file system
// (not found inside another package) starts a context of its own.

#include <cstdint>
#include <memory>
#include <string_view>

namespace Veltor {
class ContentFileSystem;
class ContentPackage;
class PackageReadContext;
class Stream;
} // namespace Veltor

namespace Veltor::Common {

// The most packages nested in a top-level legacy package, one inside another.
inline constexpr int32_t MaxLegacyNesting = 4;

// A root context: the default resource policy, MaxLegacyNesting levels, and
// no bound on entries and bytes beyond the policy's own limits.
PackageReadContext TopLevelLegacyReadContext();

// The context a legacy package of `entries` files and `bytes` bytes of data
// reads its nested packages under: a level deeper than the context it was
// found under, its entries and bytes taken from the shared budget (the
// context's errors pass on).
PackageReadContext EnterLegacyPackage(const PackageReadContext& context, int64_t entries, int64_t bytes);

// The stream parsed by the file system's nested loaders under the context,
// or null (the stream closed) when none takes it. ArgumentNullError when
// there is no file system to parse with.
std::shared_ptr<ContentPackage> OpenNestedLegacyPackage(std::unique_ptr<Stream> stream, std::string_view name,
                                                        ContentFileSystem* fileSystem,
                                                        const PackageReadContext& context);

} // namespace Veltor::Common
