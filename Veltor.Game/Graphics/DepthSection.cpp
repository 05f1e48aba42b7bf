/*
 * Connects the manifest's optional depth margin section to the batch renderer. ApplyTo looks the
 * section up through Of, turns it into settings and hands them over, or hands over null when the
 * manifest has none.
 */
#include "Veltor.Game/Graphics/DepthSection.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

DepthMarginSettings DepthSection::Settings() const { return DepthMarginSettings{Value, Factor, Enabled}; }

const DepthSection* DepthSection::Of(const ContentManifest& manifest) { return manifest.Get<DepthSection>(); }

// A section that is present but disabled still goes to the renderer, with its Enabled flag false;
// null stands for a missing section alone.
void DepthSection::ApplyTo(QuadBatchRenderer& renderer, const ContentManifest& manifest) {
    const DepthSection* section = Of(manifest);
    if (section == nullptr) {
        renderer.SetDepthMargin(nullptr);
        return;
    }
    DepthMarginSettings settings = section->Settings();
    // The pointer refers to a local, so it is valid only until this function returns.
    renderer.SetDepthMargin(&settings);
}

const TypeInfo& DepthSection::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<DepthSection>("DepthSection")
                                      .Base<ContentSection>()
                                      .Field("Value", &DepthSection::Value)
                                      .Field("Factor", &DepthSection::Factor)
                                      .Field("Enabled", &DepthSection::Enabled)
                                      .Creatable();
    return info;
}

} // namespace Veltor
