#pragma once

// Fetches a small square PNG into a sprite that the icon cache has already
// reserved on its sheet. The image is decoded on the web worker (under the
// default decode limits, the body capped at their compressed size) and its
// pixels are copied on the game thread at the next tick, only when it has
// exactly the expected size. Every failure is silent: the sprite stays as
// it was. The fetched bytes are only ever decoded as an image.

#include "Veltor.Game/Web/HttpClient.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor {

class CompletionTask;
class RawImage;
class WebTaskRunner;

// The reserved sprite, as far as the fetch reaches it (game thread only).
class IconSprite {
public:
    virtual ~IconSprite() = default;
    // Copies the image into the sprite's area of its sheet.
    virtual void CopyPixels(const RawImage& image) = 0;
    // Marks the sheet as changed, so that its texture is refreshed.
    virtual void MarkSheetChanged() = 0;
};

// size is the expected width and height: the scale times the base size.
void RunRemoteIconFetch(const HttpClientFactory& clients, const std::string& address,
                        std::shared_ptr<IconSprite> sprite, int32_t size);

std::shared_ptr<CompletionTask> StartRemoteIconFetch(WebTaskRunner& runner, HttpClientFactory clients,
                                                     std::string address, std::shared_ptr<IconSprite> sprite,
                                                     int32_t size);

} // namespace Veltor
