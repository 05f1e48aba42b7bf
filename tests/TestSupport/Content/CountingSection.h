#pragma once

#include "Veltor.Game/Content/Manifest/ContentSection.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Testing {

// A custom manifest section that counts its disposals (in all instances).
class CountingSection : public ContentSection {
public:
    static inline int Disposals = 0;
    void Dispose() override { ++Disposals; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<CountingSection>("CountingSection").Base<ContentSection>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Testing
