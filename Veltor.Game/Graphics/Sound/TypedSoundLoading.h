#pragma once

// A sound file of the content turned into what the sound code keeps of it
// (a buffer of the sound engine, a length ...):
//
//     auto source = LoadSound<std::shared_ptr<SoundSource>>(loaders, files, "sounds/click.wav",
//         &CheckSoundFormat, [&](SoundFormat& format) { return engine.AddSource(format); });
//
// An absent file is not an error: one line goes to the log and the result
// is T's default. Otherwise the file is opened once and offered to each of
// the content's loaders in turn (FindSoundFormat), each seeing it from
// position 0, until one recognises it (a ContentError naming the file when
// none does); the loaders' own errors pass out. The format is checked (the
// check raises for a format the sound engine cannot play) and then
// converted.

#include "Veltor.Game/Graphics/Sound/SoundFormat.h"
#include "Veltor.Game/Graphics/Sound/SoundFormatSearch.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Files/ReadOnlyFileSystem.h"
#include "Veltor.Game/Support/Streams/Stream.h"

#include <fmt/format.h>

#include <memory>
#include <span>
#include <string_view>
#include <utility>

namespace Veltor {

inline constexpr std::string_view SoundLogChannel = "sound";

// (channels, bits per sample, sample rate) -> nothing, or an error.
using SoundFormatCheck = void (*)(int32_t channels, int32_t sampleBits, int32_t sampleRate);

template <class T, class Convert>
T LoadSound(std::span<const std::unique_ptr<Object>> loaders, const ReadOnlyFileSystem& files,
            std::string_view fileName, SoundFormatCheck checkFormat, Convert&& convert) {
    std::unique_ptr<Stream> stream;
    if (!files.Exists(fileName) || !files.TryOpen(fileName, stream) || stream == nullptr) {
        WriteLogLine(SoundLogChannel, fmt::format("The sound file '{}' does not exist.", fileName));
        return T{};
    }
    stream = MakeSoundStreamSeekable(std::move(stream));
    std::unique_ptr<SoundFormat> format = FindSoundFormat(loaders, *stream);
    if (format == nullptr) throw ContentError(fmt::format("No sound loader recognises the sound file '{}'.", fileName));
    if (checkFormat != nullptr) checkFormat(format->Channels(), format->SampleBits(), format->SampleRate());
    return std::forward<Convert>(convert)(*format);
}

} // namespace Veltor
