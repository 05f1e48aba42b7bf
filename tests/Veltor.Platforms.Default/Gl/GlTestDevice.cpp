/*
 * Builds a GlDevice on a hidden test window, bound to the calling thread, and resets the shared
 * entry-point table before and after its life.
 */
#include "GlTestDevice.h"

#include "Veltor.Platforms.Default/Gl/DrawableQueries.h"
#include "Veltor.Platforms.Default/Gl/GlEntryPoints.h"

namespace Veltor::Platforms::Testing {

std::string VariantName(GlTestVariant variant) {
    switch (variant) {
    case GlTestVariant::Es3: return "Es3";
    case GlTestVariant::Es3WithoutBgraReadback: return "Es3WithoutBgraReadback";
    case GlTestVariant::DesktopCore: return "DesktopCore";
    }
    return "Unknown";
}

GlTestDevice::GlTestDevice(GlTestVariant variant)
    : window_(variant == GlTestVariant::DesktopCore ? GlTestProfile::DesktopCore : GlTestProfile::Es3),
      deviceWindow_(window_.Handle()) {
    GlEntryPoints::Reset();
    device_ = std::make_unique<GlDevice>(deviceWindow_);
    device_->BindToRenderThread();
    // Cleared last, because the steps above fill in Capabilities and would set the flag again.
    if (variant == GlTestVariant::Es3WithoutBgraReadback) GlEntryPoints::Capabilities &= ~GlCapabilities::BgraReadback;
}

GlTestDevice::~GlTestDevice() {
    // The device goes first, while its window still exists; window_ is destroyed after this body.
    device_->Dispose();
    SDL_GL_MakeCurrent(window_.Handle(), nullptr);
    SetDrawableFramebufferName(0);
    GlEntryPoints::Reset();
}

} // namespace Veltor::Platforms::Testing
