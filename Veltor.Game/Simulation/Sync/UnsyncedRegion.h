#pragma once

// Code that runs outside the simulation step but may touch the world (the
// user interface, rendering, local-only decisions) runs inside an
// unsynchronised region. Regions nest; with checking on, the outermost one
// proves that the code left the world's synchronisation hash alone by
// comparing it before and after. Operations that only such code may use call
// RequireInside.
//
// The depth is one process-wide counter without a lock: regions are opened
// and closed on the game thread only.

#include "Veltor.Game/Simulation/SimulationWorld.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Veltor {

class UnsyncedRegion {
public:
    // The message of the error a changed hash raises.
    static constexpr std::string_view MismatchMessage =
        "Code outside the synchronised simulation changed the world's synchronisation hash.";

    // Runs the function and returns its result. When this is the outermost
    // region, `enabled` is set and a world is given, the world's hash is
    // taken before and after (after only while the world is not being
    // disposed); a difference raises InvalidOperationError. When the function
    // failed too, that error is the mismatch error's nested cause
    // (std::nested_exception). The depth is restored whatever happens.
    template <class F>
    static std::invoke_result_t<F&> Run(bool enabled, SimulationWorld* world, F&& function) {
        Depth depth;
        const bool check = depth.Outermost && enabled && world != nullptr;
        const int32_t before = check ? world->SyncHash() : 0;
        if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
            Call(function, depth, check, world, before);
            depth.Leave();
            if (check) Verify(*world, before);
        } else {
            auto result = Call(function, depth, check, world, before);
            depth.Leave();
            if (check) Verify(*world, before);
            return result;
        }
    }
    // The same with checking as the debug settings say (read at every call).
    template <class F>
    static std::invoke_result_t<F&> Run(SimulationWorld* world, F&& function) {
        return Run(CheckingEnabled(), world, std::forward<F>(function));
    }

    // InvalidOperationError with the message outside every region.
    static void RequireInside(std::string_view message);
    static int32_t CurrentDepth() noexcept { return depth_; }
    // The debug setting that switches checking on; off before the settings
    // are made.
    static bool CheckingEnabled();

private:
    struct Depth {
        bool Outermost = depth_ == 0;
        bool Left = false;
        Depth() noexcept { ++depth_; }
        ~Depth() { Leave(); }
        void Leave() noexcept {
            if (!Left) --depth_;
            Left = true;
        }
    };

    template <class F>
    static decltype(auto) Call(F& function, Depth& depth, bool check, SimulationWorld* world, int32_t before) {
        try {
            return function();
        } catch (...) {
            depth.Leave();
            if (check) VerifyAfterFailure(*world, before);
            throw;
        }
    }

    static void Verify(SimulationWorld& world, int32_t before);
    // Inside a handler: the mismatch error with the current one nested.
    static void VerifyAfterFailure(SimulationWorld& world, int32_t before);

    static inline int32_t depth_ = 0;
};

} // namespace Veltor
