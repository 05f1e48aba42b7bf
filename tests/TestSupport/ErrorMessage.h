#pragma once

#include <string>

namespace Veltor::Testing {

// The message of the E that the action raises, or "no error" when it
// raises none (other errors pass through).
template <class E, class F>
std::string MessageOf(F&& action) {
    try {
        action();
    } catch (const E& error) {
        return error.what();
    }
    return "no error";
}

} // namespace Veltor::Testing
