#pragma once

// The fonts the labels write with, by name: the installed batch renderer's
// font table, or a table installed in its place (tests install one). Game
// thread only; an installed table must outlive its installation.

#include <string_view>

namespace Veltor::Common {

class LabelFace;

class LabelFonts {
public:
    virtual ~LabelFonts() = default;
    // Null for a name the table lacks.
    virtual const LabelFace* Find(std::string_view name) const = 0;

    // The font of that name: KeyNotFoundError naming it when the table has
    // none; NullReferenceError without an installed table or renderer.
    static const LabelFace& Get(std::string_view name);
    // Whether there are fonts to ask: an installed table, or a renderer
    // whose font table was built.
    static bool HasFonts();
    // Replaces the installed table; null goes back to the renderer's.
    static void Install(const LabelFonts* table) noexcept;

protected:
    LabelFonts() = default;
    LabelFonts(const LabelFonts&) = default;
    LabelFonts& operator=(const LabelFonts&) = default;
};

} // namespace Veltor::Common
