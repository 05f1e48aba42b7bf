#pragma once

// What the lobby hands the start check: the setup and the lobby's own mode
// and switches, whose meaning the lobby settles.

#include <cstdint>

namespace Veltor {

class SessionInfo;

class StartCheckInput {
public:
    // The setup must outlive the input.
    StartCheckInput(const SessionInfo& setup, int32_t mode, bool flagA, bool flagB, bool flagC) noexcept
        : setup_(&setup), mode_(mode), flagA_(flagA), flagB_(flagB), flagC_(flagC) {}

    const SessionInfo& Setup() const noexcept { return *setup_; }
    // Mode 2 requires every player and administrator to be ready.
    int32_t Mode() const noexcept { return mode_; }
    // False: the start is not allowed at all.
    bool FlagA() const noexcept { return flagA_; }
    // Switches the per-client map test on.
    bool FlagB() const noexcept { return flagB_; }
    // True: the start is blocked.
    bool FlagC() const noexcept { return flagC_; }

private:
    const SessionInfo* setup_;
    int32_t mode_;
    bool flagA_;
    bool flagB_;
    bool flagC_;
};

} // namespace Veltor
