#pragma once

// A row of a client list laid out for the metrics: a header a line high, a
// client row a control high; every child spans the row's height, and the
// last child (the name) reaches to the row's right edge. The caller sets the
// row's width first. Nothing for a null row or metrics that are not
// responsive.

namespace Veltor {
class WidgetNode;
}

namespace Veltor::Common {

class UiMetrics;

void ApplyClientRowLayout(WidgetNode* row, const UiMetrics& metrics, bool header);

} // namespace Veltor::Common
