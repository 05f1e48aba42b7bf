#pragma once

// The manifest sections that name the content's two type-named loaders:
// Type + the section's suffix is the loader's class name.
//
//     DefinitionLoaderSection:
//         Type: Text        # the class TextDefinitionLoader
//
// A section without a Type names no loader.

#include "Veltor.Game/Content/ContentSection.h"

#include <string>
#include <string_view>

namespace Veltor {

class DefinitionLoaderSection final : public ContentSection {
public:
    static constexpr std::string_view ClassSuffix = "DefinitionLoader";
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    std::string LoaderType;
};

class AuxiliaryLoaderSection final : public ContentSection {
public:
    static constexpr std::string_view ClassSuffix = "AuxiliaryLoader";
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    std::string LoaderType;
};

} // namespace Veltor
