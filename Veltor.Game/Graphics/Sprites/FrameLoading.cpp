/*
 * Asks frame loaders in order and takes the frames of the first that accepts a file. LoadFrames is
 * strict: it leaves the search to TryParseFrames and reports refusal or failure as an error.
 * TryLoadFrames runs a loop of its own, because it has to catch each loader's error and rewind
 * before asking the next.
 */
#include "Veltor.Game/Graphics/Sprites/FrameLoading.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Files/ReadOnlyFileSystem.h"
#include "Veltor.Game/Support/Streams/Stream.h"

#include <fmt/format.h>

namespace Veltor {

FrameLoader::Frames FrameLoading::LoadFrames(const ReadOnlyFileSystem& files, std::string_view fileName,
                                             std::span<FrameLoader* const> loaders) {
    std::unique_ptr<Stream> stream = files.Open(fileName);
    FrameLoader::Frames frames;
    bool accepted = false;
    try {
        accepted = TryParseFrames(*stream, loaders, fileName, frames);
    } catch (...) {
        // The loaders read a stream; the file they failed on is named here.
        stream->Close();
        RethrowNamingSource(fileName);
    }
    stream->Close();
    if (!accepted) throw InvalidDataError(fmt::format("{}{}", fileName, NotAnImageText));
    return frames;
}

bool FrameLoading::TryParseFrames(Stream& stream, std::span<FrameLoader* const> loaders, std::string_view fileName,
                                  FrameLoader::Frames& frames) {
    // Nothing is rewound between loaders here, so one that declines must itself leave the stream
    // as it found it.
    for (FrameLoader* loader : loaders) {
        if (loader == nullptr) continue;
        // Each loader fills a fresh list, so the caller's frames change only on success.
        FrameLoader::Frames parsed;
        if (loader->TryParseFrames(stream, fileName, parsed)) {
            frames = std::move(parsed);
            return true;
        }
    }
    return false;
}

bool FrameLoading::TryLoadFrames(const ReadOnlyFileSystem& files, std::string_view fileName,
                                 std::span<FrameLoader* const> loaders, FrameLoader::Frames& frames) {
    std::unique_ptr<Stream> stream;
    try {
        if (!files.TryOpen(fileName, stream) || stream == nullptr) return false;
    } catch (const Error&) {
        return false;
    }
    bool accepted = false;
    for (FrameLoader* loader : loaders) {
        if (loader == nullptr) continue;
        // Noted per loader, as the place to return to if this one raises part-way through.
        int64_t position = stream->CanSeek() ? stream->Position() : 0;
        try {
            FrameLoader::Frames parsed;
            if (loader->TryParseFrames(*stream, fileName, parsed)) {
                frames = std::move(parsed);
                accepted = true;
                break;
            }
        } catch (const std::exception&) {
            // Bytes already consumed cannot be given back, so no later loader could read the file
            // properly and the search ends.
            if (!stream->CanSeek()) break;
            stream->SetPosition(position);
        }
    }
    stream->Close();
    return accepted;
}

} // namespace Veltor
