#include "Veltor.Game/Support/Threading/ThreadName.h"

#include <string>

#include <pthread.h>

namespace Veltor {

void SetCurrentThreadName(std::string_view name) {
    constexpr std::size_t MaxLength = 15;
    std::string text(name.substr(0, MaxLength));
    // A name that cannot be set only costs readability; nothing depends on it.
    pthread_setname_np(pthread_self(), text.c_str());
}

} // namespace Veltor
