#pragma once

// The two loaders that content names through manifest sections
// (DefinitionLoaderSection, AuxiliaryLoaderSection) and that the content
// context makes with itself as the constructor argument "context".

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor {

class ContentFileSystem;

// A definition read from one content file, filed under its id.
class DefinitionItem {
public:
    virtual ~DefinitionItem() = default;
    virtual const std::string& Id() const = 0;
};

// Reads the files of the manifest's FileList16, one definition per file.
class DefinitionLoader {
public:
    virtual ~DefinitionLoader() = default;

    // Must not return null.
    virtual std::shared_ptr<const DefinitionItem> LoadDefinition(const ContentFileSystem& files,
                                                                 std::string_view fileName) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<DefinitionLoader>("DefinitionLoader");
        return info;
    }
};

// The second loader the manifest names; the content keeps it for the
// subsystems that use it.
class AuxiliaryLoader {
public:
    virtual ~AuxiliaryLoader() = default;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<AuxiliaryLoader>("AuxiliaryLoader");
        return info;
    }
};

} // namespace Veltor
