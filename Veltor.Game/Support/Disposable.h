#pragma once

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

// An object that holds something to give back (files, threads, other
// objects) and gives it back when Dispose is called. Owners that keep
// objects of unknown classes (service sets, bound objects) dispose those
// whose type description lists this interface. Dispose should do its work
// once; later calls do nothing.
class Disposable {
public:
    virtual ~Disposable() = default;
    virtual void Dispose() = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<Disposable>("Disposable");
        return info;
    }
};

} // namespace Veltor
