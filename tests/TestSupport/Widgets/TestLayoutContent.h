#pragma once

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/LayoutContent.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include "TestSupport/Content/MemoryFileSystem.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Testing {

// Loaded content for layout tests: a manifest listing the given layout and
// user-interface value files, those files served from memory, and an
// object creator over the engine's classes plus those registerTypes adds
// to the engine module.
class TestLayoutContent final : public LayoutContent {
public:
    using Files = std::vector<std::pair<std::string, std::string>>;

    TestLayoutContent(const Files& layoutFiles, void (*registerTypes)(TypeRegistry&) = nullptr,
                      const Files& valueFiles = {});

    const ContentManifest& Manifest() const override { return *manifest_; }
    const ReadOnlyFileSystem& FileSystem() const override { return files_; }
    ObjectCreator& Creator() override { return *creator_; }

private:
    TypeRegistry registry_;
    MemoryFileSystem files_;
    std::unique_ptr<ContentManifest> manifest_;
    std::unique_ptr<ObjectCreator> creator_;
};

} // namespace Veltor::Testing
