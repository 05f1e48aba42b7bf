#pragma once

// A stored manifest as described before it is matched: its content digests,
// the object it carries, its kind's format pair and its three lists. A
// descriptor that exists passed every check.

#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/FormatPair.h"
#include "Veltor.Mods.Yarv2/StorageValues/ContentDigestRecord.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {

class ManifestDescriptor {
public:
    // ArgumentNullError naming "payload" or "content"; ArgumentError naming
    // "format", "fixedParts", "tailParts" or "paths", first failure first.
    ManifestDescriptor(std::shared_ptr<const ContentDigestRecord> content, std::shared_ptr<const void> payload,
                       FormatPair format, const std::vector<std::string>& fixedParts,
                       const std::vector<std::string>& tailParts, const std::vector<std::string>& paths);

    const std::shared_ptr<const ContentDigestRecord>& Content() const noexcept { return content_; }
    const std::shared_ptr<const void>& Payload() const noexcept { return payload_; }
    const FormatPair& Format() const noexcept { return format_; }
    const std::vector<std::string>& FixedParts() const noexcept { return fixedParts_; }
    const std::vector<std::string>& TailParts() const noexcept { return tailParts_; }
    const std::vector<std::string>& Paths() const noexcept { return paths_; }

private:
    std::shared_ptr<const ContentDigestRecord> content_;
    std::shared_ptr<const void> payload_;
    FormatPair format_;
    std::vector<std::string> fixedParts_;
    std::vector<std::string> tailParts_;
    std::vector<std::string> paths_;
};

} // namespace Veltor::Yarv2
