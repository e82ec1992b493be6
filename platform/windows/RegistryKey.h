#pragma once

#include <type_traits>

#include "platform/HandlePtr.h"
#include "platform/windows/WindowsApi.h"

namespace platform::windows {

// An open registry key, closed when it goes.
using RegistryKey = HandlePtr<std::remove_pointer_t<HKEY>, RegCloseKey>;

}  // namespace platform::windows
