#include "Veltor.Mods.Yarv2/Scenarios/Impacts/SoundCheck.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Graphics/Sound/SoundFormat.h"
#include "Veltor.Game/Graphics/Sound/SoundLoader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <exception>

namespace Veltor::Yarv2 {

namespace {

[[noreturn]] void FailSoundCheck(std::string_view name, std::string_view reason) {
    throw InvalidDataError(fmt::format("The sound '{}' {}.", name, reason));
}

SoundCheck::LoaderList DefaultSoundLoaders() {
    const ContentContext* content = ApplicationCore::Content();
    if (content == nullptr) return {};
    return content->SoundLoaders();
}

// The loaders hand out a format exactly when they recognise the sound, so
// null means that none did.
std::unique_ptr<SoundFormat> RecogniseCheckedSound(Stream& stream, SoundCheck::LoaderList loaders,
                                                   std::string_view name) {
    for (const std::unique_ptr<Object>& object : loaders) {
        auto* loader = TypeCast<SoundLoader>(object.get());
        if (loader == nullptr) continue;
        if (stream.CanSeek()) stream.SetPosition(0);
        std::unique_ptr<SoundFormat> format;
        try {
            format = loader->TryParseSound(stream);
        } catch (const Error&) {
            std::throw_with_nested(InvalidDataError(fmt::format("The sound '{}' could not be recognised.", name)));
        }
        if (format != nullptr) return format;
    }
    return nullptr;
}

int64_t CountSampleBytes(Stream& samples, std::string_view name) {
    std::array<uint8_t, 8192> buffer{};
    int64_t total = 0;
    try {
        while (true) {
            const int32_t read = samples.Read(std::span<uint8_t>(buffer));
            if (read <= 0) return total;
            total += read;
        }
    } catch (const Error&) {
        std::throw_with_nested(InvalidDataError(fmt::format("The sound '{}' could not be decoded.", name)));
    }
}

} // namespace

void SoundCheck::Verify(Stream* stream, std::optional<LoaderList> loaders, std::string_view name) {
    if (stream == nullptr) FailSoundCheck(name, "has no stream to read");
    std::unique_ptr<SoundFormat> format =
        RecogniseCheckedSound(*stream, loaders ? *loaders : DefaultSoundLoaders(), name);
    if (format == nullptr) FailSoundCheck(name, "is read by none of the sound loaders");
    const float length = format->LengthInSeconds();
    if (format->Channels() <= 0 || format->SampleBits() <= 0 || format->SampleRate() <= 0 || !std::isfinite(length) ||
        length <= 0.0f)
        FailSoundCheck(name, fmt::format("has an unusable format ({} channels, {} bits, {} Hz, {} s)",
                                         format->Channels(), format->SampleBits(), format->SampleRate(), length));
    std::unique_ptr<Stream> samples;
    try {
        samples = format->GetPcmInputStream();
    } catch (const Error&) {
        std::throw_with_nested(InvalidDataError(fmt::format("The sound '{}' could not be decoded.", name)));
    }
    if (samples == nullptr) FailSoundCheck(name, "gave no stream of samples");
    if (CountSampleBytes(*samples, name) == 0) FailSoundCheck(name, "decodes to no sample data");
}

} // namespace Veltor::Yarv2
