#pragma once

// A screen outline of the entity on diamond maps (see ScreenRectDecoration):
// a box in tiles raised by a pixel height, or without a box the diamond
// around the footprint.
//
//     ScreenRectDecoration:
//         OutlineBox: 2, 1, 0, -1     # width, height, x and y offset in tiles
//         RaiseHeight: 24
//         AltRaiseHeight: 12
//
// Boxes of fewer than two entries and a flat primary outline without a
// raised secondary one are refused when the rules load; on a grid that is
// not diamond the entity cannot be built.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Mods.Common/Drawing/Decorations/OutlineValues.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class ScreenRectDecorationConfig final : public ComponentConfig, public RuleSetLoadedHook, public OutlineValues {
public:
    static constexpr std::string_view NotDiamondText = "Screen outlines are made for diamond grids only.";
    static constexpr std::string_view FlatOutlineText =
        "A screen outline with RaiseHeight 0 needs an AltRaiseHeight of at least 1.";
    static constexpr std::string_view DefaultOutlineDefault = "default";

    std::optional<std::vector<int32_t>> OutlineBox;
    // None: OutlineBox.
    std::optional<std::vector<int32_t>> AltOutlineBox;
    // Empty: the entity's descriptor name.
    std::string OutlineName;
    std::string OutlineDefaultValue{DefaultOutlineDefault};
    int32_t RaiseHeight = 24;
    // Negative: RaiseHeight.
    int32_t AltRaiseHeight = -1;
    int32_t OutlineValueAValue = 10;
    int32_t OutlineValueBValue = 0;

    // The rules' checks, in order: the grid type (GridType::Diamond, 1),
    // the raise heights, then the boxes. ContentError.
    void Validate(int32_t gridType) const;
    // Every check but the grid's.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    // Validates against the world's grid first.
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    int32_t OutlineValueA() const override { return OutlineValueAValue; }
    int32_t OutlineValueB() const override { return OutlineValueBValue; }
    const std::string& OutlineDefault() const override { return OutlineDefaultValue; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void ValidateOutlines() const;
};

} // namespace Veltor::Common
