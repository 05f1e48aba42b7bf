#pragma once

// Recognises the three legacy containers by their first bytes and opens
// them (TaggedIndexContainer, FloatMagicContainer, MapObjectDictionaryHolder).
// Every probe restores the stream's position and accepts only a stream that
// stands at 0. As a package loader it takes the two containers that carry a
// signature: the tagged one, behind our tag text (the original games' tag is
// not known here), and the one behind the two marker words. The map object
// chain has none, so only callers that expect one open it
// (OpenMapObjectDictionary).

#include "Veltor.Game/Content/Packages/NestedPackageLoader.h"
#include "Veltor.Game/Content/Packages/PackageLoader.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <memory>
#include <string_view>

namespace Veltor::Tesk {

class ContainerProbes final : public Object, public PackageLoader, public NestedPackageLoader {
public:
    static constexpr std::string_view Tag = "VTIX";

    static bool IsTaggedIndexContainer(Stream& stream);
    static bool IsFloatMagicContainer(Stream& stream);
    // Whether the first word is 0 or an offset after the smallest chain
    // entry and inside the stream.
    static bool IsMapObjectDictionary(Stream& stream);

    // The map object chain of the stream, or null with the stream left to
    // the caller when it does not look like one; the reader's errors pass on
    // (the stream closed).
    static std::shared_ptr<ContentPackage> OpenMapObjectDictionary(std::unique_ptr<Stream>& stream,
                                                                   std::string_view name);

    // False, with the stream where it was, unless it is one of the two
    // signed containers; the readers' errors pass on (the stream closed).
    bool TryParsePackage(std::unique_ptr<Stream>& stream, std::string_view name, ContentFileSystem* fileSystem,
                         std::shared_ptr<ContentPackage>& package) override;
    bool TryParsePackage(std::unique_ptr<Stream>& stream, std::string_view name, ContentFileSystem* fileSystem,
                         const PackageReadContext& context, std::shared_ptr<ContentPackage>& package) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
