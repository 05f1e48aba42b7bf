#include "Veltor.Mods.Yarv2/StorageAccess/Handles/GuardedHandle.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

GuardedHandle::GuardedHandle(std::shared_ptr<const void> value, std::shared_ptr<RunOnceGuard> guard) {
    if (!value) throw ArgumentNullError("value", "A guarded handle needs its value.");
    if (!guard) throw ArgumentNullError("guard", "A guarded handle needs its release guard.");
    if (guard->Done()) throw ObjectDisposedError("RunOnceGuard");
    generation_.store(guard->Generation());
    value_.store(std::move(value));
    guard_.store(std::move(guard));
}

bool GuardedHandle::IsCurrent(const std::shared_ptr<const void>& value,
                              const std::shared_ptr<RunOnceGuard>& guard) const noexcept {
    return value && guard && !guard->Done() && guard->Generation() == generation_.load();
}

bool GuardedHandle::IsValid() const noexcept { return IsCurrent(value_.load(), guard_.load()); }

bool GuardedHandle::IsStale() const noexcept {
    std::shared_ptr<RunOnceGuard> guard = guard_.load();
    return value_.load() && guard && !guard->Done() && guard->Generation() != generation_.load();
}

std::shared_ptr<const void> GuardedHandle::TakeValue() {
    std::shared_ptr<const void> taken = value_.exchange(nullptr);
    if (!taken) throw InvalidOperationError("The handle's value was taken already.");
    return taken;
}

std::shared_ptr<RunOnceGuard> GuardedHandle::TakeGuard() {
    std::shared_ptr<const void> value = value_.load();
    std::shared_ptr<RunOnceGuard> guard = guard_.exchange(nullptr);
    if (!IsCurrent(value, guard)) throw ObjectDisposedError("GuardedHandle");
    generation_.store(Cleared);
    return guard;
}

std::shared_ptr<RunOnceGuard> GuardedHandle::CurrentGuard() const {
    std::shared_ptr<RunOnceGuard> guard = guard_.load();
    if (!IsCurrent(value_.load(), guard)) throw ObjectDisposedError("GuardedHandle");
    return guard;
}

void GuardedHandle::Close() {
    value_.store(nullptr);
    generation_.store(Cleared);
    if (std::shared_ptr<RunOnceGuard> guard = guard_.exchange(nullptr)) guard->Invoke();
}

void GuardedHandle::Release(std::shared_ptr<RunOnceGuard>& holder) {
    if (holder) holder->Invoke();
    holder.reset();
}

} // namespace Veltor::Yarv2
