#pragma once

// A method marker of a widget class whose method tells which user-interface
// values a widget node of that class names other than through a marked
// field (say, a list of state names each of which picks a value). The
// layout reference check calls it for every node of the class's type word,
// on an instance made for the run, with the node's identifier (empty
// without one) and the keys and values of its fields, and proves that every
// name it gives is defined:
//
//     std::vector<std::string> StateColours(std::string identifier, std::vector<std::string> keys,
//                                           std::vector<std::string> values);
//     .Method("StateColours", &T::StateColours, {Param("identifier"), Param("keys"), Param("values")})
//     .MethodMarker<LayoutNameProviderMarker>()

namespace Veltor::Common {

struct LayoutNameProviderMarker {};

} // namespace Veltor::Common
