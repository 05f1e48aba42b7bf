#pragma once

// The markers that describe a class and its members for people, read by the
// documentation commands. A class carries one DocumentationText marker per
// line of its own description, and one FieldDocumentationText per line of
// the description of one of its fields, properties or methods (named by the
// marker):
//     .Marker(DocumentationText{"Shoots at enemies."})
//     .Marker(FieldDocumentationText{"Range", "How far it reaches."})

#include <string>

namespace Veltor {

struct DocumentationText {
    std::string Text;
};
// Keeps a class out of the documentation (a class only tests or tools use).
struct UndocumentedType {};
// One line describing one member of the class that carries it.
struct FieldDocumentationText {
    std::string Field;
    std::string Text;
};

// Marks a field whose value is a secret (a password): listings of the
// current settings never show its value.
struct SecretSetting {};

} // namespace Veltor
