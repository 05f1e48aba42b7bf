#include "Veltor.Game/DataTree/SharedText.h"

#include <ostream>

namespace Veltor {

std::ostream& operator<<(std::ostream& out, const SharedText& text) {
    if (!text) return out << "(absent)";
    return out << '"' << text.View() << '"';
}

} // namespace Veltor
