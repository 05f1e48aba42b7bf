/*
 * Builds the messages of the argument and disposal errors, checks the codes of the coded I/O
 * errors, and names or rethrows an error by its exact class. The code checks run inside the
 * constructors' initializers, so an error with a refused code never comes into being and the
 * thrower gets an argument error instead.
 */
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

// The base class is initialized first, so the message is formatted before the name is moved into
// the member.
ObjectDisposedError::ObjectDisposedError(std::string objectName)
    : InvalidOperationError(fmt::format("Cannot access a disposed object. Object name: '{}'.", objectName)),
      objectName_(std::move(objectName)) {}

namespace {
int32_t CheckedPackageCode(int32_t code) {
    if (code < 0 || code > 3)
        throw ArgumentOutOfRangeError("code", fmt::format("{} is not a package I/O error code (0..3).", code));
    return code;
}

int32_t CheckedIoFailureCode(int32_t code) {
    if (!IsDefinedIoFailureCode(code))
        throw ArgumentError(fmt::format("{} is not a defined I/O failure code.", code), "code");
    return code;
}
} // namespace

PackageIoError::PackageIoError(const std::string& message, int32_t code, std::exception_ptr inner)
    : IoError(message), code_(CheckedPackageCode(code)), inner_(std::move(inner)) {}

// The enum has a fixed underlying type, so casting any int32_t is valid; a number without a case
// ends at false.
bool IsDefinedIoFailureCode(int32_t code) noexcept {
    switch (static_cast<IoFailureCode>(code)) {
    case IoFailureCode::NotFound:
    case IoFailureCode::InputOutput:
    case IoFailureCode::AccessDenied:
    case IoFailureCode::AlreadyExists:
    case IoFailureCode::CrossDevice:
    case IoFailureCode::NotADirectory:
    case IoFailureCode::IsADirectory:
    case IoFailureCode::InvalidArgument:
    case IoFailureCode::NoSpace:
    case IoFailureCode::ReadOnly:
    case IoFailureCode::NameTooLong:
    case IoFailureCode::NotEmpty: return true;
    }
    return false;
}

// One checked number goes to both Errno() and Code(), so the two agree.
CodedIoError::CodedIoError(const std::string& message, int32_t code)
    : IoError(message, CheckedIoFailureCode(code)), code_(code) {}

std::string ErrorKindName(const std::exception& error) {
    const char* mangled = typeid(error).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter. If it fails, the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // For "Veltor::FormatError" the last "::" is at 6, so the name starts at 8: "FormatError".
    std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void RethrowNamingSource(std::string_view source) {
    auto named = [source](const std::exception& error) { return std::string(source) + ": " + error.what(); };
    // Exactly these kinds: a class derived from one of them keeps its own.
    try {
        // Raises the current exception again just to learn its type; with none being handled, this
        // would terminate the program. Exceptions outside the Error hierarchy pass straight
        // through.
        throw;
    } catch (const Error& error) {
        const std::type_info& kind = typeid(error);
        if (kind == typeid(EndOfStreamError)) throw EndOfStreamError(named(error));
        if (kind == typeid(InvalidDataError)) throw InvalidDataError(named(error));
        if (kind == typeid(FormatError)) throw FormatError(named(error));
        if (kind == typeid(ContentError)) throw ContentError(named(error));
        if (kind == typeid(OverflowError)) throw OverflowError(named(error));
        // A bare throw keeps the original object, where "throw error" would cut it down to a plain
        // Error.
        throw;
    }
}

} // namespace Veltor
