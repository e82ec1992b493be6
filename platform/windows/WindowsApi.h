#pragma once

// windows.h as the platform's Windows files include it: UTF-16 entry points and no min and
// max macros. FileSystem::DeleteFile and other members share their names with the A/W
// macros of windows.h, so those macros are taken back: these files call the W functions
// by their full names.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef UNICODE
#define UNICODE
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#undef DeleteFile
#undef CreateFolder
#undef CopyFile
