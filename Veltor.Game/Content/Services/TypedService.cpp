/*
 * Checks that a service's object really is of the type it is registered under, and disposes lists
 * of such services in reverse order.
 */
#include "Veltor.Game/Content/Services/TypedService.h"

#include "Veltor.Game/Support/Disposable.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/FirstError.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

namespace Veltor {

TypedService::TypedService(const TypeInfo* type, std::shared_ptr<Object> instance)
    : Type(type), Instance(std::move(instance)) {
    if (Type == nullptr) throw ArgumentNullError("type");
    if (Instance == nullptr) throw ArgumentNullError("instance");
    // Reads through both pointers, so the null checks must come first.
    if (!Instance->Type().Is(*Type))
        throw ArgumentError(
            fmt::format("A {} cannot be registered as a service of type {}.", Instance->Type().Name(), Type->Name()),
            "instance");
}

// Repeats the constructor's tests without throwing, because a default-made entry is empty and the
// fields are public.
bool TypedService::IsValid() const noexcept {
    return Type != nullptr && Instance != nullptr && Instance->Type().Is(*Type);
}

void DisposeServices(std::span<const TypedService> services) {
    FirstError errors;
    for (auto it = services.rbegin(); it != services.rend(); ++it) {
        if (Disposable* disposable = TypeCast<Disposable>(it->Instance.get()))
            errors.Guard([disposable] { disposable->Dispose(); });
    }
    // Raised only after the loop: if the last and first of three disposals throw, all three still
    // run and the last entry's error surfaces.
    errors.Rethrow();
}

} // namespace Veltor
