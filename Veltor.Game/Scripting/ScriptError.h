#pragma once

#include "Veltor.Game/Support/Errors.h"

#include <string>

namespace Veltor {

// A failure reported to a running map script, or raised by one. The script
// sees the message; the engine sees the message and the script's stack
// trace at the point of failure, when there is one.
class ScriptError : public Error {
public:
    explicit ScriptError(const std::string& message, std::string scriptStackTrace = {})
        : Error(message), scriptStackTrace_(std::move(scriptStackTrace)) {}

    const std::string& ScriptStackTrace() const noexcept { return scriptStackTrace_; }

private:
    std::string scriptStackTrace_;
};

} // namespace Veltor
