#pragma once

// The texts a random-pick label chooses from, an optional section of the
// content's manifest: one line of comma-separated parts, each trimmed of
// surrounding white space; empty parts count for nothing.
//
//     RandomTextSection:
//         Choices: tip-one, tip-two, tip-three

#include "Veltor.Game/Content/Manifest/ContentSection.h"

#include <string>
#include <vector>

namespace Veltor::Yarv2 {

class RandomTextSection final : public ContentSection {
public:
    std::string Choices;

    // The parts of Choices that remain once split, trimmed and emptied
    // ones dropped, in order.
    static std::vector<std::string> SplitChoices(const std::string& text);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
