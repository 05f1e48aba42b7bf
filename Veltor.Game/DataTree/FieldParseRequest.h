#pragma once

#include <optional>
#include <string_view>

namespace Veltor {

class FieldInfo;
class TextNode;
struct FieldValueType;

// One conversion asked of the loader's parse functions: the name used in
// failure reports, the requested type, the text (already trimmed; absent
// when the node has no value), the node it came from (null when converting
// a text alone) and the field being loaded (null when there is none).
struct FieldParseRequest {
    std::string_view Name;
    const FieldValueType& Type;
    std::optional<std::string_view> Text;
    const TextNode* Node = nullptr;
    const FieldInfo* Field = nullptr;
};

// Converts the request and stores the result in `value`, a value of the
// requested type. A conversion that fails leaves `value` as it was.
using FieldParser = void (*)(const FieldParseRequest& request, void* value);

} // namespace Veltor
