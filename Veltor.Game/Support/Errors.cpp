#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor {

namespace {
std::string WithParam(const std::string& message, const std::string& paramName) {
    if (paramName.empty()) return message;
    return fmt::format("{} (Parameter '{}')", message, paramName);
}
} // namespace

ArgumentError::ArgumentError(const std::string& message, std::string paramName)
    : Error(WithParam(message, paramName)), text_(message), paramName_(std::move(paramName)) {}

ObjectDisposedError::ObjectDisposedError(std::string objectName)
    : InvalidOperationError(fmt::format("Cannot access a disposed object. Object name: '{}'.", objectName)),
      objectName_(std::move(objectName)) {}

} // namespace Veltor
