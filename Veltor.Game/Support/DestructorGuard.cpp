#include "Veltor.Game/Support/DestructorGuard.h"

#include "Veltor.Game/Support/Logging/Logging.h"

#include <fmt/format.h>

#include <exception>

namespace Veltor {

namespace {
constexpr std::string_view GuardLogChannel = "debug";
}

void RunInDestructor(std::string_view what, const std::function<void()>& step) noexcept {
    try {
        try {
            step();
        } catch (const std::exception& error) {
            WriteLogLine(GuardLogChannel, fmt::format("Releasing {} failed.", what));
            WriteLogError(GuardLogChannel, error);
        } catch (...) {
            WriteLogLine(GuardLogChannel, fmt::format("Releasing {} failed with an unknown error.", what));
        }
    } catch (...) {
        // Logging itself failed (no sink installed): a destructor has no one
        // else to tell.
    }
}

} // namespace Veltor
