#pragma once

// The report of a descriptor whose check failed with an error: the error's
// message, then which descriptor.

#include <exception>
#include <string>
#include <string_view>

namespace Veltor::Common {

std::string DescriptorCheckFailure(const std::exception& error, std::string_view descriptorName);

} // namespace Veltor::Common
