/*
 * Keeps a path only after CheckRelativePath has accepted it, and hashes it through Text(), so
 * hashing needs no absence check.
 */
#include "Veltor.Mods.Yarv2/StorageValues/Records/RelativePath.h"

#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"

#include <functional>

namespace Veltor::Yarv2 {

RelativePath::RelativePath(std::string_view path) : path_(std::string(CheckRelativePath(path, "path"))) {}

std::size_t RelativePath::Hash() const noexcept { return std::hash<std::string_view>{}(Text()); }

} // namespace Veltor::Yarv2
