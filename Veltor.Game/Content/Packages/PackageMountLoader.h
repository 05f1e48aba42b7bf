#pragma once

#include "Veltor.Game/Support/Types/Object.h"

namespace Veltor {

class ContentFileSystem;
class ObjectCreator;
class TypeInfo;

// The loader that mounts the packages of loaded content: the manifest's
// Packages section names its class (the section's value + "Loader") and
// fills its fields from the section's children.
class PackageMountLoader : public Object {
public:
    static const TypeInfo& StaticType();

    // Mounts the content's packages into its file system.
    virtual void Mount(ContentFileSystem& fileSystem, ObjectCreator& creator) = 0;
};

} // namespace Veltor
