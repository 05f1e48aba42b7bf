#include "Veltor.Game/Web/ProfileRecord.h"

#include "Veltor.Game/Support/TypeInfo.h"

namespace Veltor {

const TypeInfo& ProfileRecord::StaticType() {
    using R = ProfileRecord;
    static const TypeInfo& info = TypeInfo::Describe<R>("ProfileRecord")
                                      .Field("ProfileID", &R::ProfileId)
                                      .Field("ProfileName", &R::ProfileName)
                                      .Field("PublicKey", &R::PublicKey)
                                      .Field("KeyWithdrawn", &R::KeyWithdrawn);
    return info;
}

} // namespace Veltor
