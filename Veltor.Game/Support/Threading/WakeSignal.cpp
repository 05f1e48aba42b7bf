#include "Veltor.Game/Support/Threading/WakeSignal.h"

#include "Veltor.Game/Support/Errors.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace Veltor {

WakeSignal::WakeSignal() : descriptor_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (descriptor_ < 0) throw IoError("A wake signal could not be made.", errno);
}

WakeSignal::~WakeSignal() { ::close(descriptor_); }

void WakeSignal::Signal() noexcept {
    const uint64_t one = 1;
    // A full counter still reads as signalled, so a failed write loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(descriptor_, &one, sizeof one);
}

void WakeSignal::Clear() noexcept {
    uint64_t value = 0;
    [[maybe_unused]] const ssize_t read = ::read(descriptor_, &value, sizeof value);
}

} // namespace Veltor
