#pragma once

// Fresh tagged identifiers: the tag letter, '-' and a random identifier.

#include <string>

namespace Veltor::Yarv2 {

struct TaggedName {
    static std::string NewC();
    static std::string NewP();
};

} // namespace Veltor::Yarv2
