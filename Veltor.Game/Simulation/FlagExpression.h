#pragma once

// Flag expressions are compiled from rules text, so they live with the
// data-tree types; the simulation reads them under this name too.

#include "Veltor.Game/DataTree/FlagExpression.h"
