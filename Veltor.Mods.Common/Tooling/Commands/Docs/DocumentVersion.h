#pragma once

// The version a generated document names: the command's second argument
// when it has one, else the version of the content manifest.

#include <span>
#include <string>

namespace Veltor::Common {

class UtilityContext;

// InvalidOperationError when it needs the manifest and the content has none.
std::string DocumentVersion(const UtilityContext& context, std::span<const std::string> arguments);

} // namespace Veltor::Common
