#include "Veltor.Game/Support/DestructorGuard.h"

#include "Veltor.Game/Support/Logging.h"

#include <fmt/format.h>

#include <exception>

namespace Veltor {

namespace {
constexpr std::string_view LogChannel = "debug";
}

void RunInDestructor(std::string_view what, const std::function<void()>& step) noexcept {
    try {
        try {
            step();
        } catch (const std::exception& error) {
            WriteLogLine(LogChannel, fmt::format("Releasing {} failed.", what));
            WriteLogError(LogChannel, error);
        } catch (...) {
            WriteLogLine(LogChannel, fmt::format("Releasing {} failed with an unknown error.", what));
        }
    } catch (...) {
        // Logging itself failed (no sink installed): a destructor has no one
        // else to tell.
    }
}

} // namespace Veltor
