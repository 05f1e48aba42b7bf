#pragma once

// Texts that fit the widget a responsive layout gave them. A label or a
// button keeps asking its text getter for the text to draw; once fitting is
// enabled, that getter answers the widget's own text fitted to the widget's
// current width in its font, cut short or broken into two lines. The fitted
// text is cached and made again only when the text, the width, the font or
// the wrap mode changes, so a draw costs one comparison.
//
// The fitting state lives in the fitting getter, on the widget itself: it
// never keeps a widget alive and goes with it. Game thread only.

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor::Common {

class ClickableControl;
class TextFace;
class TextLabelControl;

// Widths of 0 or less count as 1. Without wrap: TruncateTextToWidth. With
// wrap: the text when it fits; otherwise two lines split at a code point
// boundary: the leftmost split beside white space at which both lines fit,
// else the rightmost fitting split inside a word, else the text cut short.
// White space at the split leaves both lines. NullReferenceError for a null
// font.
std::string FitTextToWidth(std::string_view text, int32_t width, const TextFace* font, bool wrap);

// The label's text getter answers its present getter's text fitted to the
// label's width in the label's font (the font table's KeyNotFoundError,
// naming it, for an unknown font). Enabling again only refreshes the wrap
// flag and adopts a getter set since; it never fits a fitted text twice.
void EnableLabelFitting(TextLabelControl& label, bool wrap);
// The same for a button's caption, cut to its width less its two text
// insets (never wrapped).
void EnableButtonFitting(ClickableControl& button);

// Whether the getters show fitted texts (for the layouts' tests and the
// panels that set a text after placing the widget).
bool HasLabelFitting(const TextLabelControl& label);
bool HasButtonFitting(const ClickableControl& button);

} // namespace Veltor::Common
