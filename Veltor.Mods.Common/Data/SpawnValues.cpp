/*
 * Describes three creation values: a position, a number and a list of cells. Each has a private
 * default constructor, reached through its CreateEmpty, which the description takes as its
 * factory. The position type also registers a constructor that takes its value.
 */
#include "Veltor.Mods.Common/Data/SpawnValues.h"

namespace Veltor::Common {

std::unique_ptr<Object> CenterPositionInit::CreateEmpty() { return std::unique_ptr<Object>(new CenterPositionInit()); }
std::unique_ptr<Object> ExitValueInit::CreateEmpty() { return std::unique_ptr<Object>(new ExitValueInit()); }
std::unique_ptr<Object> SpawnPathValue::CreateEmpty() { return std::unique_ptr<Object>(new SpawnPathValue()); }

const TypeInfo& CenterPositionInit::StaticType() {
    // The unary plus turns the captureless lambda into a plain function pointer, a type from which
    // a template can deduce the parameter and result.
    static const TypeInfo& info = TypeInfo::Describe<CenterPositionInit>("CenterPositionInit")
                                      .Base<ValueInit<Int3Position>>()
                                      .Factory(&CenterPositionInit::CreateEmpty)
                                      .PublicConstructor(+[](Int3Position position) {
                                          // Unlike CreateEmpty, this path gives an object that
                                          // already holds its position.
                                          return std::unique_ptr<Object>(new CenterPositionInit(position));
                                      });
    return info;
}

const TypeInfo& ExitValueInit::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ExitValueInit>("ExitValueInit")
                                      .Base<ValueInit<int32_t>>()
                                      .Factory(&ExitValueInit::CreateEmpty);
    return info;
}

const TypeInfo& SpawnPathValue::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SpawnPathValue>("SpawnPathValue")
                                      .Base<ValueInit<std::vector<PackedCell>>>()
                                      .Factory(&SpawnPathValue::CreateEmpty);
    return info;
}

} // namespace Veltor::Common
