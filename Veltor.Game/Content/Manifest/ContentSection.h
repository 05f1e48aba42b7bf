#pragma once

// The base of every class a custom manifest section becomes: a top-level
// manifest section whose key is not one of the manifest's own is turned
// into an object of the class of that name (see ContentManifest).

#include "Veltor.Game/Support/Types/Object.h"

namespace Veltor {

class TypeInfo;

class ContentSection : public Object {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // Releases what the section holds; the manifest calls it once, when it
    // is disposed. Sections that hold nothing need not override it.
    virtual void Dispose() {}
};

} // namespace Veltor
