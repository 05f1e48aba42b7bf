#pragma once

// The web services of the loaded content, an optional section of its
// manifest that overrides the addresses of WebServiceSettings:
//
//     WebServicesSection:
//         NewsAddress: https://news.example.org/feed
//         NewsCacheFile: news.yaml
//         ServerListAddress: https://games.example.org/list
//         MapRepositoryAddress: https://maps.example.org/
//         VersionCheckAddress: https://example.org/version
//
// It also keeps the content's version check: the status of its last answer
// (a VersionCheckStatus; AnswerOne, 2, means an update is available) is
// what the main menu's update notice and the server list's notices read.
// Without the section every address is the default one on this machine.

#include "Veltor.Game/Content/Manifest/ContentSection.h"
#include "Veltor.Game/Web/WebServiceSettings.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor {
class ContentManifest;
}

namespace Veltor::Common {

class SixTextDefaults;

class WebServicesSection final : public ContentSection, public WebServiceSettings {
public:
    WebServicesSection();
    ~WebServicesSection() override;

    // Where the version check asks; the check's own default when empty.
    std::string VersionCheckAddress;

    // The version check's last status (0 before any answer).
    int32_t VersionCheckStatus() const noexcept;
    // The check's service: the address is taken from VersionCheckAddress
    // each time this is called.
    const std::shared_ptr<SixTextDefaults>& VersionCheck();

    // The manifest's section, or one with the defaults when the manifest
    // has none (or there is no manifest); never null.
    static std::shared_ptr<WebServicesSection> Of(const ContentManifest* manifest);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::shared_ptr<SixTextDefaults> versionCheck_;
};

} // namespace Veltor::Common
