#pragma once

// An item to commit: its name and its flags.

#include <cstdint>
#include <string>

namespace Veltor::Yarv2 {

struct CommitItem {
    static constexpr int32_t ContentFlag = 1;
    static constexpr int32_t SecondStageFlag = 2;

    std::string Name;
    int32_t Flags = 0;

    bool HasContent() const noexcept { return (Flags & ContentFlag) != 0; }
    bool IsSecondStage() const noexcept { return (Flags & SecondStageFlag) != 0; }
    bool operator==(const CommitItem&) const = default;
};

} // namespace Veltor::Yarv2
