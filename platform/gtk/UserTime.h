#pragma once

#include <cstdint>

typedef struct _GdkDisplay GdkDisplay;

namespace platform::gtk {

// The X server time of the player's latest input the program acted on. GDK keeps the time of
// the input it delivers; input taken before GDK sees it (a hot key grabbed on the root window)
// is noted here.
void NoteUserTime(std::uint32_t server_time);
// The later of GDK's and the noted time; 0 (the current time) for none.
std::uint32_t LatestUserTime(GdkDisplay* display);

// The time a window asks for the keyboard with. A window manager that prevents focus stealing
// grants it only with the time of the input that wanted it, so under one it is the player's
// latest input. Without one the X server takes the focus only at a time no earlier than its
// last change, which the program's own earlier requests may have made later than any input:
// then it is the current time.
std::uint32_t ActivationTime(GdkDisplay* display);

}  // namespace platform::gtk
