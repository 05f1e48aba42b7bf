/*
 * Decodes the stream into a temporary DdsImage, then delegates to the private constructor, which
 * hands its pixels, pixel type and size to StoredFrame.
 */
#include "Veltor.Mods.Common/Loaders/DdsFrame.h"

#include "Veltor.Game/Content/Limits/ImageDecodeLimits.h"
#include "Veltor.Mods.Common/Loaders/DdsImage.h"

namespace Veltor::Common {

DdsFrame::DdsFrame(Stream& stream) : DdsFrame(DdsImage::Decode(stream, *ImageDecodeLimits::SheetImages())) {}

DdsFrame::DdsFrame(DdsImage&& image)
    : StoredFrame(std::move(image.Data()), image.PixelType(), {image.Width(), image.Height()},
                  {image.Width(), image.Height()}, {}) {}

} // namespace Veltor::Common
