#pragma once

// A diagnostic record of the explosion sprites and impact sounds that
// impacts produce, so that a test or a debugging session can ask what
// appeared at a place after a given moment. It is off unless the
// VELTOR_RECORD_IMPACTS environment variable reads "true" (in any letter
// case) at start-up; then every entry gets an id from one counter shared by
// sprites and sounds (the first is 1) and also goes to the trace ring:
// sprites under TraceCategory::ImpactEffect, sounds under Sound, with the
// tick and PackPosition of the place as the two values, labelled as
// ImpactTraceLabels writes them.
//
// The record never feeds back into the simulation. Entries are kept for the
// life of the process. Ids come from an atomic counter; one lock guards both
// lists and is released before tracing.
//
// The static operations use the process's recorder; the Core operations
// serve any recorder (tests make their own).

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Mods.Common/Combat/Warheads/RecordedImpacts.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <vector>

namespace Veltor {
class TraceEventRing;
class WorldEffect;
} // namespace Veltor

namespace Veltor::Common {

class ImpactRecorder {
public:
    static constexpr const char* EnabledVariable = "VELTOR_RECORD_IMPACTS";

    // The ring must outlive the recorder.
    ImpactRecorder(bool enabled, TraceEventRing& ring);
    ImpactRecorder(const ImpactRecorder&) = delete;
    ImpactRecorder& operator=(const ImpactRecorder&) = delete;

    // Whether a value of the switch turns recording on: only a text that
    // reads as the boolean true; null (unset) or anything else keeps it off.
    static bool SwitchEnables(const char* value);
    // The process's recorder, switched once from the environment; it traces
    // to the shared ring.
    static ImpactRecorder& Shared();

    static bool Enabled() { return Shared().IsEnabled(); }
    static int64_t LastId() { return Shared().LastIdCore(); }
    static int64_t RecordEffect(std::string_view image, std::string_view sequence, Int3Position position,
                                int32_t tick) {
        return Shared().RecordEffectCore(image, sequence, position, tick);
    }
    static void AttachEffect(int64_t id, const WorldEffect* effect, int32_t tick) {
        Shared().AttachEffectCore(id, effect, tick);
    }
    static int64_t RecordSound(std::string_view sound, Int3Position position, int32_t tick,
                               const SoundPlayer::Instance& played, bool flag) {
        return Shared().RecordSoundCore(sound, position, tick, played, flag);
    }
    static RecordedImpacts Query(int64_t afterId, Int3Position position) {
        return Shared().QueryCore(afterId, position);
    }

    // X in the high 32 bits, Y as an unsigned 32-bit value in the low ones.
    static int64_t PackPosition(int32_t x, int32_t y) noexcept {
        return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y));
    }

    bool IsEnabled() const noexcept { return enabled_; }
    // The newest id handed out; 0 when off.
    int64_t LastIdCore() const noexcept;
    // The new entry's id; 0 (and nothing kept) when off.
    int64_t RecordEffectCore(std::string_view image, std::string_view sequence, Int3Position position, int32_t tick);
    // Ties the made effect to the sprite entry of that id; nothing when off,
    // for an id below 1, a null effect or an id without a sprite entry.
    void AttachEffectCore(int64_t id, const WorldEffect* effect, int32_t tick);
    int64_t RecordSoundCore(std::string_view sound, Int3Position position, int32_t tick,
                            const SoundPlayer::Instance& played, bool flag);
    // The entries after the id at exactly that position, in recording order;
    // empty when off.
    RecordedImpacts QueryCore(int64_t afterId, Int3Position position) const;

private:
    const bool enabled_;
    TraceEventRing& ring_;
    std::atomic<int64_t> counter_{0};
    mutable std::mutex mutex_;
    std::vector<RecordedEffect> effects_;
    std::vector<RecordedSound> sounds_;
};

} // namespace Veltor::Common
