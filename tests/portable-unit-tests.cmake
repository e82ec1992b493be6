# The unit tests that mean the same on every system: the program's own classes on the headless
# backend, with whichever drawing and services the build links. The resource store's table
# reads the store's interface only.
set(PORTABLE_UNIT_TESTS
    unit/base/GraphicsTest.cpp
    unit/base/TextEncodingTest.cpp
    unit/browser/BrowserTest.cpp
    unit/browser/PageKeeperTest.cpp
    unit/game/GameDialogTest.cpp
    unit/game/ResizeZonesTest.cpp
    unit/game/StripReachTest.cpp
    unit/launcher/CLayeredButtonTest.cpp
    unit/launcher/LauncherTest.cpp
    unit/platform/RightButtonLatchTest.cpp
    unit/platform/linux/ResourceStoreTest.cpp
    unit/skin/CImageButtonTest.cpp
    unit/skin/CSTextTest.cpp
    unit/skin/SkinImageTest.cpp
    unit/support/PngFixture.cpp
    unit/ui/controls/CButtonTest.cpp
    unit/ui/dialogs/DialogTest.cpp
    unit/ui/drawing/DCGraphicsTest.cpp
    unit/ui/messages/MouseTrackerTest.cpp
    unit/ui/messages/WindowInputTest.cpp
    unit/ui/shell/ShellTest.cpp
    unit/ui/window/ColorRequestTest.cpp
    unit/ui/window/HostedChildTest.cpp
    unit/ui/window/WindowManagerTest.cpp
    unit/ui/window/WindowStateTest.cpp)
