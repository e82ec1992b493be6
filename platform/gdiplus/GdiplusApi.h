#pragma once

// The Windows and GDI+ headers as the drawing layer includes them. GDI+'s C++ classes use the
// min and max macros windows.h defines unless told otherwise, so those come from <algorithm>.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// GDI+ needs the COM declarations, which a lean windows.h included before leaves out.
#include <objidl.h>

#include <algorithm>

namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus

#include <gdiplus.h>
