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

    bool Succeeded() const noexcept { return !error_; }
    // InvalidOperationError on a failed outcome.
    const T& Value() const {
        if (error_) throw InvalidOperationError("A failed outcome has no value.");
        return *value_;
    }
    // InvalidOperationError on a succeeded outcome.
    const StorageResult& Error() const {
        if (!error_) ThrowNoErrorOnSuccess();
        return *error_;
    }

private:
    template <typename U>
    struct IsSharedPointer : std::false_type {};
    template <typename U>
    struct IsSharedPointer<std::shared_ptr<U>> : std::true_type {};

    ValueOutcome(std::optional<T> value, std::optional<StorageResult> error)
        : value_(std::move(value)), error_(std::move(error)) {}

    std::optional<T> value_;
    std::optional<StorageResult> error_;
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
