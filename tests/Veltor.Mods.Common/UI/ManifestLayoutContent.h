#pragma once

// Layout content over a one-file manifest for the panel tests: the engine's
// types and the manifest sections the test registers, read from the given
// manifest text, and a memory file system the test fills.

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/LayoutContent.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Content/MemoryPackage.h"

#include <functional>
#include <memory>
#include <string>

namespace Veltor::Common::Testing {

class ManifestLayoutContent : public LayoutContent {
public:
    // `sections` registers the section types the manifest text names.
    explicit ManifestLayoutContent(const std::string& manifestText = {},
                                   const std::function<void(TypeRegistry&)>& sections = {}) {
        registry_.AddModule(TypeRegistry::EngineModuleName, &Veltor::RegisterTypes);
        if (sections) sections(registry_);
        manifest_ = std::make_unique<ContentManifest>(
            "test",
            ::Veltor::Testing::Package("pkg",
                                       {{"manifest.yaml", "Packages: Default\nContextObject: Rules\n" + manifestText}}),
            "manifest.yaml");
        creator_ = std::make_unique<ObjectCreator>(*manifest_, registry_);
        manifest_->LoadCustomSections(*creator_);
    }
    const ContentManifest& Manifest() const override { return *manifest_; }
    const ReadOnlyFileSystem& FileSystem() const override { return files; }
    ObjectCreator& Creator() override { return *creator_; }

    ::Veltor::Testing::MemoryFileSystem files;

private:
    TypeRegistry registry_;
    std::unique_ptr<ContentManifest> manifest_;
    std::unique_ptr<ObjectCreator> creator_;
};

} // namespace Veltor::Common::Testing
