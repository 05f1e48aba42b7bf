#pragma once

// The one typed value in which the store reports an expected failure: the
// part that reports (Kind), the entry concerned (Value, may be absent), the
// file or item concerned (Subject, may be absent) and the reason (Code).
// A result is checked whole before it exists and never changes after.

#include "Veltor.Mods.Yarv2/StorageValues/ItemKind.h"
#include "Veltor.Mods.Yarv2/StorageValues/ResultCode.h"
#include "Veltor.Mods.Yarv2/StorageValues/ResultKind.h"

#include <fmt/format.h>

#include <cstddef>
#include <optional>
#include <string>

namespace Veltor::Yarv2 {

template <typename T>
class ValueOutcome;

class StorageResult {
public:
    // Checks the kind, the value when present and the code (each an
    // ArgumentOutOfRangeError of its own), then the subject with
    // ValidateSafeName, absence allowed.
    static StorageResult Create(ResultKind kind, std::optional<ItemKind> value, std::optional<std::string> subject,
                                ResultCode code);

    static StorageResult Kind25Code15() { return Create(ResultKind::Kind25, {}, {}, ResultCode::Code15); }
    static StorageResult Kind25Code() { return Kind25Code15(); }
    static StorageResult Kind27Code14() { return Create(ResultKind::Kind27, {}, {}, ResultCode::Code14); }
    static StorageResult Kind27Code12() { return Create(ResultKind::Kind27, {}, {}, ResultCode::Code12); }
    static StorageResult Kind39Code0() { return Create(ResultKind::Kind39, {}, {}, ResultCode::None); }
    // A lease or slot changed hands or was closed.
    static StorageResult Kind31Code18() { return Create(ResultKind::Lease, {}, {}, ResultCode::Conflict); }

    ResultKind Kind() const noexcept { return kind_; }
    const std::optional<ItemKind>& Value() const noexcept { return value_; }
    const std::optional<std::string>& Subject() const noexcept { return subject_; }
    ResultCode Code() const noexcept { return code_; }

    // The result made and handed back as a failed outcome, for callers that
    // answer outcomes (ValueOutcome.h defines them).
    template <typename T>
    static ValueOutcome<T> WithKindAndCode(ResultKind kind, ResultCode code);
    template <typename T>
    static ValueOutcome<T> Fail(ResultKind kind, std::optional<ItemKind> value, std::optional<std::string> subject,
                                ResultCode code);

    bool operator==(const StorageResult&) const = default;
    // The type's hash combined with the members' in declared order; an
    // absent Value or Subject adds 0.
    std::size_t Hash() const noexcept;
    // "StorageResult { Kind = Frame, Value = , Subject = , Code = DigestMismatch }"
    std::string ToString() const;

private:
    StorageResult(ResultKind kind, std::optional<ItemKind> value, std::optional<std::string> subject, ResultCode code)
        : kind_(kind), value_(value), subject_(std::move(subject)), code_(code) {}

    ResultKind kind_;
    std::optional<ItemKind> value_;
    std::optional<std::string> subject_;
    ResultCode code_;
};

} // namespace Veltor::Yarv2

template <>
struct std::hash<Veltor::Yarv2::StorageResult> {
    std::size_t operator()(const Veltor::Yarv2::StorageResult& result) const noexcept { return result.Hash(); }
};

template <>
struct fmt::formatter<Veltor::Yarv2::StorageResult> : fmt::formatter<std::string> {
    auto format(const Veltor::Yarv2::StorageResult& result, fmt::format_context& context) const {
        return fmt::formatter<std::string>::format(result.ToString(), context);
    }
};
