/*
 * Keeps one process-wide string under a mutex, so threads may set and read it concurrently.
 */
#include "Veltor.Game/Support/BuildVersion.h"

#include <mutex>

namespace Veltor {

namespace {

struct Stamp {
    std::mutex lock;
    std::string text;
};

Stamp& TheStamp() {
    // Built on first use, even during static initialisation.
    static Stamp stamp;
    return stamp;
}

} // namespace

void BuildVersion::Set(std::string_view text) {
    std::lock_guard guard(TheStamp().lock);
    TheStamp().text = std::string(text);
}

std::string BuildVersion::Text() {
    std::lock_guard guard(TheStamp().lock);
    // The copy is made before the guard unlocks.
    return TheStamp().text;
}

} // namespace Veltor
