#pragma once

// The form of a path that lists written for any machine use: a path inside
// the support, engine or binary directory (tried in that order) with that
// directory replaced by its token and '/' ("^SupportDir/maps/a"). Any other
// path comes back as it is. ResolveDirectoryTokens (PlatformPaths.h) is the
// way back; both live in PlatformPaths.cpp, which owns the tokens.

#include <string>
#include <string_view>

namespace Veltor {

std::string PortablePath(std::string_view path);

} // namespace Veltor
