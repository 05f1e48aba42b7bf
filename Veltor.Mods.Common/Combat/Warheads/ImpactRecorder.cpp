/*
 * Keeps sprites and sounds in two lists under one id sequence and mirrors each new entry to the
 * trace ring. Recording a sprite returns an id, which the caller hands back to AttachEffectCore
 * once the effect exists. A query takes an earlier id as its starting mark and copies out the
 * later entries at one position. Each operation checks enabled_ first, so a recorder that is off
 * stores and traces nothing.
 */
#include "Veltor.Mods.Common/Combat/Warheads/ImpactRecorder.h"

#include "Veltor.Mods.Common/Combat/Warheads/ImpactTraceLabels.h"

#include "Veltor.Game/Support/Text/BooleanText.h"
#include "Veltor.Game/Support/Diagnostics/TraceEventRing.h"

#include <cstdlib>

namespace Veltor::Common {

ImpactRecorder::ImpactRecorder(bool enabled, TraceEventRing& ring) : enabled_(enabled), ring_(ring) {}

bool ImpactRecorder::SwitchEnables(const char* value) {
    // getenv gives null for an unset variable, so null is ruled out before parsing. Text that does
    // not parse counts as off.
    return value != nullptr && ParseBooleanText(value).value_or(false);
}

ImpactRecorder& ImpactRecorder::Shared() {
    // The environment is read on the first call only; changing the variable later has no effect on
    // this recorder.
    static ImpactRecorder recorder(SwitchEnables(std::getenv(EnabledVariable)), TraceEventRing::Shared());
    return recorder;
}

int64_t ImpactRecorder::LastIdCore() const noexcept { return enabled_ ? counter_.load(std::memory_order_acquire) : 0; }

int64_t ImpactRecorder::RecordEffectCore(std::string_view image, std::string_view sequence, Int3Position position,
                                         int32_t tick) {
    if (!enabled_) return 0;
    // fetch_add returns the old value, so the first entry gets 0 + 1 = 1 and 0 stays free to mean
    // "off". The id is drawn before the lock is taken, so threads may append out of id order; code
    // that searches the lists must not assume they are sorted.
    const int64_t id = counter_.fetch_add(1, std::memory_order_acq_rel) + 1;
    {
        std::lock_guard lock(mutex_);
        effects_.emplace_back(id, std::string(image), std::string(sequence), position, tick);
    }
    ring_.RecordInstantCore(TraceCategory::ImpactEffect, ImpactTraceLabels::Recorded(id, image, sequence), tick,
                            PackPosition(position.X, position.Y));
    return id;
}

void ImpactRecorder::AttachEffectCore(int64_t id, const WorldEffect* effect, int32_t tick) {
    if (!enabled_ || id < 1 || effect == nullptr) return;
    std::string text;
    Int3Position position;
    {
        std::lock_guard lock(mutex_);
        for (RecordedEffect& entry : effects_) {
            if (entry.Id() != id) continue;
            entry.Attach(effect, tick);
            // Label and position are copied out under the lock, because another thread's append
            // may move the entries once it is released.
            text = ImpactTraceLabels::Attached(id, entry.Image(), entry.Sequence());
            position = entry.Position();
            break;
        }
    }
    // A matched entry always yields text, since the label starts with a fixed prefix. Empty text
    // therefore means no sprite had this id, for instance because it belongs to a sound.
    if (!text.empty()) {
        ring_.RecordInstantCore(TraceCategory::ImpactEffect, text, tick, PackPosition(position.X, position.Y));
    }
}

int64_t ImpactRecorder::RecordSoundCore(std::string_view sound, Int3Position position, int32_t tick,
                                        const SoundPlayer::Instance& played, bool flag) {
    if (!enabled_) return 0;
    const int64_t id = counter_.fetch_add(1, std::memory_order_acq_rel) + 1;
    {
        std::lock_guard lock(mutex_);
        sounds_.emplace_back(id, std::string(sound), position, tick, played, flag);
    }
    // A sound that did not play is still stored and traced; its null instance becomes "silent" in
    // the label.
    ring_.RecordInstantCore(TraceCategory::Sound, ImpactTraceLabels::Sound(id, sound, played != nullptr, flag), tick,
                            PackPosition(position.X, position.Y));
    return id;
}

RecordedImpacts ImpactRecorder::QueryCore(int64_t afterId, Int3Position position) const {
    if (!enabled_) return {};
    std::vector<RecordedEffect> effects;
    std::vector<RecordedSound> sounds;
    // One lock spans both loops, so the two results show the same moment. They are copies, which
    // the caller can read without the lock.
    std::lock_guard lock(mutex_);
    for (const RecordedEffect& entry : effects_) {
        // Strictly greater: with afterId 5 the result starts at id 6, so an id taken from
        // LastIdCore before an action leaves out the entries up to it.
        if (entry.Id() > afterId && entry.Position() == position) effects.push_back(entry);
    }
    for (const RecordedSound& entry : sounds_) {
        if (entry.Id() > afterId && entry.Position() == position) sounds.push_back(entry);
    }
    return RecordedImpacts(std::move(effects), std::move(sounds));
}

} // namespace Veltor::Common
