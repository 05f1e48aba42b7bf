#pragma once

// The content a utility command test runs on: a manifest read from the given
// text and an object creator over the test's type registry; it opens no maps.

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/WorldContent.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include "TestSupport/Content/MemoryPackage.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Testing {

class UtilityTestContent : public WorldContent {
public:
    static constexpr std::string_view DefaultManifest = "Packages: Default\nContextObject: Rules\n";

    explicit UtilityTestContent(const TypeRegistry& registry, std::string manifestText = std::string(DefaultManifest))
        : manifest_("p", Package("pkg", {{"manifest.yaml", std::move(manifestText)}}), "manifest.yaml"),
          creator_(manifest_, registry) {}
    std::unique_ptr<GridMap> OpenMap(std::string_view) override { return nullptr; }
    ContentManifest* Manifest() const noexcept override { return &manifest_; }
    ObjectCreator* Creator() const noexcept override { return &creator_; }

private:
    mutable ContentManifest manifest_;
    mutable ObjectCreator creator_;
};

} // namespace Veltor::Testing
