#pragma once

// A value, or the result that says why there is none.

#include "Veltor.Mods.Yarv2/StorageValues/StorageOutcome.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"

#include "Veltor.Game/Support/Errors.h"

#include <memory>
#include <optional>
#include <type_traits>

namespace Veltor::Yarv2 {

template <typename T>
class ValueOutcome {
public:
    // Stores the three as given, unchecked: for callers that carry an
    // outcome's parts across a boundary and put them back together.
    ValueOutcome(bool succeeded, T value, std::optional<StorageResult> error)
        : value_(std::move(value)), error_(std::move(error)), succeeded_(succeeded) {}

    // A null shared pointer is no value: ArgumentNullError.
    static ValueOutcome Success(T value) {
        if constexpr (IsSharedPointer<T>::value) {
            if (!value) throw ArgumentNullError("value");
        }
        return ValueOutcome(std::move(value), std::nullopt);
    }
    static ValueOutcome Failure(std::optional<StorageResult> error) {
        if (!error) ThrowAbsentOutcomeError();
        return ValueOutcome(std::nullopt, std::move(error));
    }

    bool Succeeded() const noexcept { return succeeded_; }
    // InvalidOperationError on a failed outcome, and on a succeeded one put
    // together without a value.
    const T& Value() const {
        if (!succeeded_) throw InvalidOperationError("A failed outcome has no value.");
        if (!value_) throw InvalidOperationError("The outcome was made without a value.");
        return *value_;
    }
    // InvalidOperationError on a succeeded outcome, and on a failed one put
    // together without an error.
    const StorageResult& Error() const {
        if (succeeded_) ThrowNoErrorOnSuccess();
        if (!error_) throw InvalidOperationError("The failed outcome was made without an error.");
        return *error_;
    }

private:
    template <typename U>
    struct IsSharedPointer : std::false_type {};
    template <typename U>
    struct IsSharedPointer<std::shared_ptr<U>> : std::true_type {};

    ValueOutcome(std::optional<T> value, std::optional<StorageResult> error)
        : value_(std::move(value)), error_(std::move(error)), succeeded_(!error_) {}

    std::optional<T> value_;
    std::optional<StorageResult> error_;
    bool succeeded_;
};

template <typename T>
ValueOutcome<T> StorageResult::WithKindAndCode(ResultKind kind, ResultCode code) {
    return ValueOutcome<T>::Failure(Create(kind, {}, {}, code));
}

template <typename T>
ValueOutcome<T> StorageResult::Fail(ResultKind kind, std::optional<ItemKind> value, std::optional<std::string> subject,
                                    ResultCode code) {
    return ValueOutcome<T>::Failure(Create(kind, value, std::move(subject), code));
}

} // namespace Veltor::Yarv2
