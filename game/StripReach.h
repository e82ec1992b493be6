#pragma once

#include "ui/WinDef.h"

namespace game {

// Where a borderless window with its commands in a title strip along its top may be, so that
// the strip, and every command in it, stays within reach on the work area.

// A restored window: no larger than the work area, and wholly inside it, moved as little as
// it can be.
CRect FitInside(const CRect& window, const CRect& work);

// A window moved by the player: its title strip (its whole width, strip_height high) on the
// work area; the rest may hang below the work area's bottom. A window wider than the work area
// is narrowed to it.
CRect KeepStripOn(const CRect& window, const CRect& work, int strip_height);

// A resize step that would carry an edge of the strip off the work area stops that edge at
// the work area's border; the other edges stay as the step left them.
CRect StopStripEdges(const CRect& window, const CRect& work, int strip_height);

}  // namespace game
