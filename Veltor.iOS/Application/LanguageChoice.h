#pragma once

#include <string>

namespace Veltor::iOS {

// The configured language, the system's first preferred language and the
// one the application uses.
class LanguageChoice {
public:
    LanguageChoice(std::string configured, std::string system, std::string resolved)
        : Configured(std::move(configured)), System(std::move(system)), Resolved(std::move(resolved)) {}

    const std::string Configured;
    const std::string System;
    const std::string Resolved;
};

} // namespace Veltor::iOS
