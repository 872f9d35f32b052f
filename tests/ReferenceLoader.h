#pragma once

#include <string_view>

#include "map/LoadMap.h"

// The loading rules applied literally: the whole text is split into lines, then tested.
// The streaming loader must agree with it on every input.
LoadOutcome ReferenceLoad(std::string_view bytes);

// True when both outcomes agree, including every cell within an accepted map's extents.
bool SameOutcome(const LoadOutcome& a, const LoadOutcome& b);
