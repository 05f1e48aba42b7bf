/*
 * Downloads and decodes an icon inside a runner task, then leaves the pixel copy to a queued
 * closure. StartRemoteIconFetch moves its arguments into the task, so nothing there refers to the
 * caller's variables; RunRemoteIconFetch passes the sprite and image on.
 */
#include "Veltor.Game/Services/RemoteIconFetch.h"

#include "Veltor.Game/Content/Limits/ImageDecodeLimits.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Streams/SpanReadStream.h"
#include "Veltor.Game/Web/WebTaskRunner.h"

namespace Veltor {

void RunRemoteIconFetch(const HttpClientFactory& clients, const std::string& address,
                        std::shared_ptr<IconSprite> sprite, int32_t size) {
    try {
        const ImageDecodeLimits& limits = *ImageDecodeLimits::Default();
        std::unique_ptr<HttpClient> client = clients();
        HttpResponse response = client->GetWhole(address, limits.MaxCompressedBytes());
        SpanReadStream stream(response.Body);
        auto image = std::make_shared<const RawImage>(stream, limits);
        // With a size of 32, an image of 32 by 16 ends here and nothing is queued.
        if (image->Width() != size || image->Height() != size) return;
        // The closure shares ownership of the sprite and the image, so both still exist when the
        // tick runs it.
        QueueForNextTick([sprite = std::move(sprite), image = std::move(image)] {
            sprite->CopyPixels(*image);
            sprite->MarkSheetChanged();
        });
    } catch (const std::exception&) {
        // Icons are decoration: a missing or broken one leaves the sprite as it was.
    }
}

std::shared_ptr<CompletionTask> StartRemoteIconFetch(WebTaskRunner& runner, HttpClientFactory clients,
                                                     std::string address, std::shared_ptr<IconSprite> sprite,
                                                     int32_t size) {
    // Checked before the task starts, because the sprite is first dereferenced in the queued
    // closure.
    if (!sprite) throw ArgumentNullError("sprite");
    return runner.Start([clients = std::move(clients), address = std::move(address), sprite = std::move(sprite), size] {
        RunRemoteIconFetch(clients, address, sprite, size);
    });
}

} // namespace Veltor
