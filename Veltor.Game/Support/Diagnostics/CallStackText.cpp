/*
 * Turns the calling thread's stack into text, leaving out its own frame and reading at most 64
 * frames.
 */
#include "Veltor.Game/Support/Diagnostics/CallStackText.h"

#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace Veltor {

std::string CurrentCallStackText() {
    void* frames[64];
    int count = backtrace(frames, 64);
    // The library allocates the pointers and strings as one block, so a single free releases
    // everything.
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
    std::string text;
    if (symbols == nullptr) return text;
    // Frame 0 is this function.
    for (int i = 1; i < count; ++i) {
        text += "   at ";
        text += symbols.get()[i];
        text += '\n';
    }
    return text;
}

} // namespace Veltor
