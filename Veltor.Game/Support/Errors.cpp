#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include <cxxabi.h>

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

std::string ErrorKindName(const std::exception& error) {
    const char* mangled = typeid(error).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

} // namespace Veltor
