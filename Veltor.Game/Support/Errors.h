#pragma once

// The engine's error hierarchy. Every failure the engine reports is raised as
// one of these; messages carry the values they concern, formatted by the
// thrower (fmt::format).

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace Veltor {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

class NullReferenceError : public Error {
public:
    explicit NullReferenceError(const std::string& message = "Object reference not set.") : Error(message) {}
};

class IndexOutOfRangeError : public Error {
public:
    explicit IndexOutOfRangeError(const std::string& message = "Index was outside the bounds of the array.")
        : Error(message) {}
};

class InvalidCastError : public Error {
public:
    explicit InvalidCastError(const std::string& message) : Error(message) {}
};

class DivideByZeroError : public Error {
public:
    explicit DivideByZeroError(const std::string& message = "Attempted to divide by zero.") : Error(message) {}
};

class OverflowError : public Error {
public:
    explicit OverflowError(const std::string& message = "Arithmetic operation resulted in an overflow.")
        : Error(message) {}
};

// An argument was not acceptable. ParamName() names the parameter; the
// message ends with it, as "<text> (Parameter 'name')".
class ArgumentError : public Error {
public:
    explicit ArgumentError(const std::string& message, std::string paramName = {});
    const std::string& ParamName() const noexcept { return paramName_; }
    // The message without the parameter suffix.
    const std::string& Text() const noexcept { return text_; }

private:
    std::string text_;
    std::string paramName_;
};

class ArgumentNullError : public ArgumentError {
public:
    explicit ArgumentNullError(std::string paramName, const std::string& message = "Value cannot be null.")
        : ArgumentError(message, std::move(paramName)) {}
};

class ArgumentOutOfRangeError : public ArgumentError {
public:
    explicit ArgumentOutOfRangeError(
        std::string paramName, const std::string& message = "Specified argument was out of the range of valid values.")
        : ArgumentError(message, std::move(paramName)) {}
};

class FormatError : public Error {
public:
    explicit FormatError(const std::string& message) : Error(message) {}
};

class InvalidOperationError : public Error {
public:
    explicit InvalidOperationError(const std::string& message) : Error(message) {}
};

class ObjectDisposedError : public InvalidOperationError {
public:
    explicit ObjectDisposedError(std::string objectName);
    const std::string& ObjectName() const noexcept { return objectName_; }

private:
    std::string objectName_;
};

class NotSupportedError : public Error {
public:
    explicit NotSupportedError(const std::string& message = "Specified method is not supported.") : Error(message) {}
};

class KeyNotFoundError : public Error {
public:
    explicit KeyNotFoundError(const std::string& message) : Error(message) {}
};

// Data that is well-formed but unusable: a required part is missing, or a
// name refers to nothing suitable.
class InvalidDataError : public Error {
public:
    explicit InvalidDataError(const std::string& message) : Error(message) {}
};

class EndOfStreamError : public Error {
public:
    explicit EndOfStreamError(const std::string& message = "Unable to read beyond the end of the stream.")
        : Error(message) {}
};

// A failure of the operating system's file or socket I/O; Errno() is the
// system's error number (0 when none applies).
class IoError : public Error {
public:
    explicit IoError(const std::string& message, int errorNumber = 0) : Error(message), errno_(errorNumber) {}
    int Errno() const noexcept { return errno_; }

private:
    int errno_;
};

// FileName() is the name that was not found, when the thrower gives it.
class FileNotFoundError : public IoError {
public:
    explicit FileNotFoundError(const std::string& message, int errorNumber = 0) : IoError(message, errorNumber) {}
    FileNotFoundError(const std::string& message, std::string fileName)
        : IoError(message, 0), fileName_(std::move(fileName)) {}
    const std::string& FileName() const noexcept { return fileName_; }

private:
    std::string fileName_;
};

class DirectoryNotFoundError : public IoError {
public:
    explicit DirectoryNotFoundError(const std::string& message) : IoError(message, 0) {}
};

// A failure of the cryptography library: an unusable key, a failed
// signature or decryption. Messages never carry key material.
class CryptographicError : public Error {
public:
    explicit CryptographicError(const std::string& message) : Error(message) {}
};

// Invalid values in content (rules, maps, settings, manifests).
class ContentError : public Error {
public:
    explicit ContentError(const std::string& message) : Error(message) {}
};

// A package could not be read. Code() tells why:
//   0  the package data is damaged or unreadable
//   1  packages nest deeper than the read context allows
//   2  the read context's budget of entries or bytes is used up
//   3  the nesting depth counter overflowed
// Any other code is refused with ArgumentOutOfRangeError. Inner() is the
// error that caused this one, when there is one.
class PackageIoError : public IoError {
public:
    PackageIoError(const std::string& message, int32_t code, std::exception_ptr inner = nullptr);
    int32_t Code() const noexcept { return code_; }
    const std::exception_ptr& Inner() const noexcept { return inner_; }

private:
    int32_t code_;
    std::exception_ptr inner_;
};

// The failure codes of CodedIoError; the values are the system's error
// numbers for the same failures.
enum class IoFailureCode : int32_t {
    NotFound = 2,         // ENOENT
    InputOutput = 5,      // EIO
    AccessDenied = 13,    // EACCES
    AlreadyExists = 17,   // EEXIST
    CrossDevice = 18,     // EXDEV
    NotADirectory = 20,   // ENOTDIR
    IsADirectory = 21,    // EISDIR
    InvalidArgument = 22, // EINVAL
    NoSpace = 28,         // ENOSPC
    ReadOnly = 30,        // EROFS
    NameTooLong = 36,     // ENAMETOOLONG
    NotEmpty = 39,        // ENOTEMPTY
};

// Whether a number is one of the IoFailureCode values.
bool IsDefinedIoFailureCode(int32_t code) noexcept;

// An I/O failure of the storage layer with a numeric code. A code that is
// 0 or not an IoFailureCode is refused with ArgumentError.
class CodedIoError : public IoError {
public:
    CodedIoError(const std::string& message, int32_t code);
    CodedIoError(const std::string& message, IoFailureCode code) : CodedIoError(message, static_cast<int32_t>(code)) {}
    int32_t Code() const noexcept { return code_; }

private:
    int32_t code_;
};

// An operation stopped because its cancellation was requested.
class OperationCanceledError : public Error {
public:
    explicit OperationCanceledError(const std::string& message = "The operation was canceled.") : Error(message) {}
};

// An operation ran past its deadline.
class TimeoutError : public Error {
public:
    explicit TimeoutError(const std::string& message = "The operation has timed out.") : Error(message) {}
};

// The class name of an error without its namespaces ("InvalidOperationError",
// "runtime_error"), for logs and reports.
std::string ErrorKindName(const std::exception& error);

// Called inside a catch block by whoever knows the file a reader of a stream
// was reading: raises the error being handled again as the same kind with
// "<source>: " before its message, for the kinds that bad data raises
// (EndOfStreamError, InvalidDataError, FormatError, ContentError,
// OverflowError); any other error leaves as it is.
[[noreturn]] void RethrowNamingSource(std::string_view source);

} // namespace Veltor
