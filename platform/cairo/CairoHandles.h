#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

#include "platform/HandlePtr.h"

namespace platform::cairo {

// Owning pointers for the cairo and pango objects the drawing layer keeps.
using SurfacePtr = HandlePtr<cairo_surface_t, cairo_surface_destroy>;
using ContextPtr = HandlePtr<cairo_t, cairo_destroy>;
using FontOptionsPtr = HandlePtr<cairo_font_options_t, cairo_font_options_destroy>;
using FontDescriptionPtr = HandlePtr<PangoFontDescription, pango_font_description_free>;
using LayoutPtr = HandlePtr<PangoLayout, g_object_unref>;

}  // namespace platform::cairo
