#pragma once

// What the set-up overlay shows: the state, its title and message, the
// detail of the probe or import, and which of the six required files the
// content folder holds.

#include <any>
#include <array>
#include <cstdint>
#include <string>

namespace Veltor::iOS {

enum class SetupState : int32_t { Checking = 0, ContentMissing = 1, Importing = 2, Failed = 5 };

class SetupStatus {
public:
    SetupStatus(int32_t state, std::string title, std::string message, std::any detail, std::array<bool, 6> present)
        : State(state), Title(std::move(title)), Message(std::move(message)), Detail(std::move(detail)),
          FilePresent(present) {}

    bool File1Present() const noexcept { return FilePresent[0]; }
    bool File2Present() const noexcept { return FilePresent[1]; }
    bool File3Present() const noexcept { return FilePresent[2]; }
    bool File4Present() const noexcept { return FilePresent[3]; }
    bool File5Present() const noexcept { return FilePresent[4]; }
    bool File6Present() const noexcept { return FilePresent[5]; }

    const int32_t State;
    const std::string Title;
    const std::string Message;
    const std::any Detail;
    const std::array<bool, 6> FilePresent;
};

} // namespace Veltor::iOS
