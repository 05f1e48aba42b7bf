/*
 * Joins the service addresses a content manifest may override with one version check object per
 * section. Of finds the section in a manifest or makes one with default values; VersionCheck then
 * hands out the check with the section's address applied, and VersionCheckStatus reads the
 * revision of that same object.
 */
#include "Veltor.Mods.Common/UI/MainMenu/WebServicesSection.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Data/TextDefaults.h"

namespace Veltor::Common {

WebServicesSection::WebServicesSection() : versionCheck_(std::make_shared<SixTextDefaults>()) {}

WebServicesSection::~WebServicesSection() = default;

int32_t WebServicesSection::VersionCheckStatus() const noexcept { return versionCheck_->Revision(); }

const std::shared_ptr<SixTextDefaults>& WebServicesSection::VersionCheck() {
    // An empty address leaves Website as it stands, so the check keeps its own default.
    if (!VersionCheckAddress.empty()) versionCheck_->Website = VersionCheckAddress;
    return versionCheck_;
}

std::shared_ptr<WebServicesSection> WebServicesSection::Of(const ContentManifest* manifest) {
    if (manifest != nullptr && manifest->CustomSectionsLoaded())
        for (const std::shared_ptr<Object>& item : manifest->CustomSections().Items())
            if (auto section = std::dynamic_pointer_cast<WebServicesSection>(item)) return section;
    // Each such call makes a new section with its own check, so a caller that reads the status
    // later must keep this pointer.
    return std::make_shared<WebServicesSection>();
}

const TypeInfo& WebServicesSection::StaticType() {
    using S = WebServicesSection;
    using Text = std::string S::*;
    // The casts turn pointers to members of the base WebServiceSettings into pointers to members
    // of the described section type.
    static const TypeInfo& info =
        TypeInfo::Describe<S>("WebServicesSection")
            .Base<ContentSection>()
            .Field("NewsAddress", static_cast<Text>(&WebServiceSettings::NewsAddress))
            .Field("NewsCacheFile", static_cast<Text>(&WebServiceSettings::NewsCacheFile))
            .Field("ServerListAddress", static_cast<Text>(&WebServiceSettings::ServerListAddress))
            .Field("MapRepositoryAddress", static_cast<Text>(&WebServiceSettings::MapRepositoryAddress))
            .Field("VersionCheckAddress", &S::VersionCheckAddress)
            .Creatable();
    return info;
}

} // namespace Veltor::Common
