/*
 * Keeps the list of playing sources and mixes them into the output's buffer. CreateSource checks a
 * sound's layout and lists a shared record for it; MixInto walks the list, has Mix resample each
 * unpaused record from its cursor, and drops those that have ended. A caller may hold its record
 * longer than the table does, and reads from Finished that the source is over. The private helpers
 * take no lock and rely on MixInto holding it.
 */
#include "Veltor.Game/Graphics/SoundSourceTable.h"

#include "Veltor.Game/Graphics/SoundDistance.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Veltor {

SoundSourceTable::SoundSourceTable(int32_t outputRate, int32_t outputChannels)
    : outputRate_(outputRate), outputChannels_(outputChannels) {
    // Mix divides by both values, so zero must be kept out here.
    if (outputRate < 1) throw ArgumentOutOfRangeError(fmt::format("An output rate of {} Hz", outputRate), "outputRate");
    if (outputChannels < 1)
        throw ArgumentOutOfRangeError(fmt::format("{} output channels", outputChannels), "outputChannels");
}

int32_t SoundSourceTable::SourceCount() const {
    std::lock_guard guard(lock_);
    return static_cast<int32_t>(sources_.size());
}

std::shared_ptr<SoundSourceRecord> SoundSourceTable::CreateSource(float volume,
                                                                  std::shared_ptr<const std::vector<uint8_t>> data,
                                                                  int32_t channels, int32_t sampleBits,
                                                                  int32_t sampleRate, bool loop, bool ignoreDistance,
                                                                  Int3Position position) {
    if (!data) throw ArgumentNullError("A sound source needs its data", "data");
    if (channels != 1 && channels != 2)
        throw ArgumentOutOfRangeError(fmt::format("Sounds have 1 or 2 channels, not {}", channels), "channels");
    // ReadSample decodes whatever is not two bytes wide as one unsigned byte, so other widths have
    // to be refused before a record exists.
    if (sampleBits != 8 && sampleBits != 16)
        throw ArgumentOutOfRangeError(fmt::format("Sounds have 8 or 16 bits per sample, not {}", sampleBits),
                                      "sampleBits");
    if (sampleRate < 1)
        throw ArgumentOutOfRangeError(fmt::format("A sample rate of {} Hz", sampleRate), "sampleRate");
    auto record = std::make_shared<SoundSourceRecord>();
    record->Data = std::move(data);
    record->Channels = channels;
    record->SampleBits = sampleBits;
    record->SampleRate = sampleRate;
    record->BytesPerSample = sampleBits / 8;
    record->IgnoreDistance = ignoreDistance;
    record->Position = position;
    record->Loop.store(loop);
    record->Volume.store(volume);
    // The record is filled in before it is listed, so the mixing thread cannot meet a half-made
    // one.
    std::lock_guard guard(lock_);
    sources_.push_back(record);
    return record;
}

void SoundSourceTable::SetListener(Int3Position position) {
    std::lock_guard guard(lock_);
    listener_ = Int3Position(position.X, position.Y, position.Z + ListenerHeight);
}

void SoundSourceTable::MoveSource(SoundSourceRecord* record, Int3Position position) {
    if (record == nullptr) return;
    std::lock_guard guard(lock_);
    record->Position = position;
}

void SoundSourceTable::StopSource(SoundSourceRecord* record) {
    if (record == nullptr) return;
    std::lock_guard guard(lock_);
    record->StopRequested = true;
    record->Finished.store(true);
    // This comes last because the erase may drop the final reference to the record.
    std::erase_if(sources_, [&](const auto& listed) { return listed.get() == record; });
}

void SoundSourceTable::StopAllSources() {
    std::lock_guard guard(lock_);
    for (const auto& record : sources_) {
        record->StopRequested = true;
        record->Finished.store(true);
    }
    sources_.clear();
}

void SoundSourceTable::MixInto(std::span<float> buffer) {
    std::fill(buffer.begin(), buffer.end(), 0.0f);
    std::lock_guard guard(lock_);
    // Walking from the back means that erasing entry i shifts only entries already visited.
    for (std::size_t i = sources_.size(); i-- > 0;) {
        SoundSourceRecord& record = *sources_[i];
        if (record.StopRequested) {
            record.Finished.store(true);
            sources_.erase(sources_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // A paused source keeps its cursor and its place in the list, so it resumes where it
        // stopped.
        if (record.Paused.load()) continue;
        Mix(record, buffer);
        if (record.Finished.load()) sources_.erase(sources_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

float SoundSourceTable::DistanceGain(const SoundSourceRecord& record) const {
    if (record.IgnoreDistance) return 1.0f;
    // The gain is 1 up to MinDistance and 0.5 at twice that; the clamp also keeps the divisor
    // above zero.
    const int64_t d = ClampedSoundDistance(record.Position - listener_);
    return static_cast<float>(MinDistance) / static_cast<float>(d);
}

void SoundSourceTable::Mix(SoundSourceRecord& record, std::span<float> buffer) {
    const int32_t c = outputChannels_;
    const std::size_t frames = buffer.size() / static_cast<std::size_t>(c);
    const float gain = DistanceGain(record);
    // Bytes of an incomplete last frame are ignored: 10 bytes of 16-bit stereo, at 4 bytes a
    // frame, give 2 frames. This keeps ReadSample inside the data.
    const int64_t frameCount =
        static_cast<int64_t>(record.Data->size()) / (static_cast<int64_t>(record.BytesPerSample) * record.Channels);
    const float volume = record.Volume.load();
    const float master = MasterVolume();
    // Source frames to advance per output frame: a 22050 Hz sound on a 44100 Hz output advances
    // 0.5, so each source frame is used twice.
    const double step = static_cast<double>(record.SampleRate) / static_cast<double>(outputRate_);
    double cursor = record.Cursor.load();
    for (std::size_t f = 0; f < frames; ++f) {
        auto index = static_cast<int64_t>(cursor);
        if (index >= frameCount) {
            // An empty sound ends here even when it loops, since there is no frame to wrap to.
            if (!record.Loop.load() || frameCount == 0) {
                record.Finished.store(true);
                break;
            }
            // The overshoot is kept when wrapping: with 100 frames, a cursor of 100.5 goes on at
            // 0.5. The remainder also copes with a step longer than the whole sound.
            cursor = std::fmod(cursor, static_cast<double>(frameCount));
            index = static_cast<int64_t>(cursor);
        }
        for (int32_t channel = 0; channel < c; ++channel) {
            // Mono feeds every output channel; with stereo, output channels past the second repeat
            // the second.
            const int32_t sourceChannel = record.Channels == 1 ? 0 : std::min(channel, record.Channels - 1);
            float& out = buffer[f * static_cast<std::size_t>(c) + static_cast<std::size_t>(channel)];
            out = std::clamp(out + gain * ReadSample(record, index, sourceChannel) * volume * master, -1.0f, 1.0f);
        }
        cursor += step;
    }
    // The fraction is stored too, so the next buffer continues without a jump.
    record.Cursor.store(cursor);
}

float SoundSourceTable::ReadSample(const SoundSourceRecord& record, int64_t frame, int32_t channel) {
    // Samples are interleaved: for 16-bit stereo, frame 3 and channel 1 give (1 + 2 * 3) * 2 =
    // byte 14.
    const std::size_t at = static_cast<std::size_t>((channel + record.Channels * frame) * record.BytesPerSample);
    const std::vector<uint8_t>& data = *record.Data;
    if (record.BytesPerSample == 2) {
        const auto value = static_cast<int16_t>(static_cast<uint16_t>(data[at] | (data[at + 1] << 8)));
        return static_cast<float>(value) * (1.0f / 32768.0f);
    }
    // A byte of 128 is silence, 0 gives -1 and 255 gives 127 / 128.
    return static_cast<float>(static_cast<int32_t>(data[at]) - 128) * (1.0f / 128.0f);
}

} // namespace Veltor
