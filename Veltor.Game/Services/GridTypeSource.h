#pragma once

// The grid type a content's maps are made for: the Type of the manifest's
// GridShape section (the defaults without one).

#include <cstdint>
#include <string_view>

namespace Veltor {

class ContentManifest;

class GridTypeSource {
public:
    static constexpr std::string_view SectionKey = "GridShape";

    // The manifest must outlive the source.
    explicit GridTypeSource(const ContentManifest& manifest) : manifest_(&manifest) {}

    // Reads the section anew; its ContentErrors propagate.
    int32_t Read() const;

private:
    const ContentManifest* manifest_;
};

} // namespace Veltor
