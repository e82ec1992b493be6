/*
 * Maps the Windows type names onto fixed-width and pointer-sized integers and onto the base
 * geometry types, so HWND is a pointer to the framework's per-window record and POINT and RECT are
 * the very types CPoint and CRect are. The constexpr helpers pack and unpack 16-bit halves and
 * colour bytes in the Windows layout, so a WPARAM or LPARAM built with MAKELPARAM or MAKEWPARAM
 * comes apart again with LOWORD, HIWORD and GET_X_LPARAM in the handlers. The constants are
 * grouped by the call or message that takes them, and a few share a value, as noted where they
 * occur.
 */
#pragma once

// The Windows vocabulary the program is written in: integer types, message numbers, styles and
// flags, with their Windows values so stored and exchanged numbers mean the same everywhere.
// Only the program's own code includes this; the platform interfaces never do.

#include <cstdint>

#include "base/Geometry.h"

// A declaration is all HWND needs, since handles here are only pointers to it.
struct WindowState;  // the framework's record of one window (ui/WindowState.h)

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using BOOL = int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using INT_PTR = std::intptr_t;
using COLORREF = DWORD;
using HWND = WindowState*;
using CPoint = base::Point;
using CSize = base::Size;
using CRect = base::Rect;
using POINT = base::Point;
using RECT = base::Rect;

// BOOL is a plain int, so a value other than 0 or 1 can arrive; testing against FALSE counts every
// non-zero value as true, as CButton does with the result of TrackMouseEvent.
constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Both halves come from the low 32 bits only, so on 64-bit builds bits above 31 of a WPARAM or
// LPARAM are ignored by LOWORD and HIWORD.
constexpr WORD LOWORD(std::uintptr_t v) {
    return static_cast<WORD>(v & 0xFFFF);
}
constexpr WORD HIWORD(std::uintptr_t v) {
    return static_cast<WORD>((v >> 16) & 0xFFFF);
}
// Both bytes come from the low 16 bits: 0x1234 gives LOBYTE 0x34 and HIBYTE 0x12.
constexpr BYTE LOBYTE(std::uintptr_t v) {
    return static_cast<BYTE>(v & 0xFF);
}
constexpr BYTE HIBYTE(std::uintptr_t v) {
    return static_cast<BYTE>((v >> 8) & 0xFF);
}
// Each half is cut to 16 bits before the two are joined, so a negative value keeps its bit
// pattern: MAKELPARAM(-1, 2) gives 0x0002FFFF, positive even on 64-bit builds because the DWORD is
// zero-extended.
constexpr LPARAM MAKELPARAM(int low, int high) {
    return static_cast<LPARAM>(static_cast<DWORD>(static_cast<WORD>(low)) |
                               static_cast<DWORD>(static_cast<WORD>(high)) << 16);
}
// The same packing as an unsigned WPARAM; CButton builds its WM_COMMAND wParam this way, control
// id low and notification code high.
constexpr WPARAM MAKEWPARAM(int low, int high) {
    return static_cast<WPARAM>(static_cast<DWORD>(MAKELPARAM(low, high)));
}
// Signed coordinates packed in an LPARAM.
constexpr int GET_X_LPARAM(LPARAM lp) {
    // Reading the low half as int16_t turns 0xFFFF back into -1, where LOWORD alone would give
    // 65535, so mouse coordinates left of or above a window stay negative.
    return static_cast<std::int16_t>(LOWORD(lp));
}
constexpr int GET_Y_LPARAM(LPARAM lp) {
    // The high half likewise: 0x0002FFFF gives y = 2.
    return static_cast<std::int16_t>(HIWORD(lp));
}

// Red goes in the low byte and blue in the third, with the top byte zero: RGB(0x00, 0x78, 0xD7) is
// 0x00D77800.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | static_cast<COLORREF>(g) << 8 |
           static_cast<COLORREF>(b) << 16;
}
// The Get helpers shift and truncate to read those bytes back; the top byte of a COLORREF is never
// read.
constexpr BYTE GetRValue(COLORREF c) {
    return static_cast<BYTE>(c);
}
constexpr BYTE GetGValue(COLORREF c) {
    return static_cast<BYTE>(c >> 8);
}
constexpr BYTE GetBValue(COLORREF c) {
    return static_cast<BYTE>(c >> 16);
}

// One queued message; PostMessage fills time with 0 and pt with a default point.
struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
};

// Window messages.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_CTLCOLOR = 0x0019;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_ICONERASEBKGND = 0x0027;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_GETFONT = 0x0031;
constexpr UINT WM_QUERYDRAGICON = 0x0037;
constexpr UINT WM_SETICON = 0x0080;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_NCHITTEST = 0x0084;
constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_UNICHAR = 0x0109;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_CTLCOLORMSGBOX = 0x0132;
constexpr UINT WM_CTLCOLOREDIT = 0x0133;
constexpr UINT WM_CTLCOLORBTN = 0x0135;
constexpr UINT WM_CTLCOLORDLG = 0x0136;
constexpr UINT WM_CTLCOLORSTATIC = 0x0138;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_CAPTURECHANGED = 0x0215;
constexpr UINT WM_MOUSEHOVER = 0x02A1;
constexpr UINT WM_MOUSELEAVE = 0x02A3;
constexpr UINT WM_HOTKEY = 0x0312;
// Private messages start here; the hot-key control messages below are offsets from it, 0x0401 to
// 0x0403.
constexpr UINT WM_USER = 0x0400;
// Above WM_USER and every message number listed here, so numbers offset from this base stay clear
// of them.
constexpr UINT WM_REFLECT_BASE = 0xBC00;

// Control messages.
constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT BM_GETSTATE = 0x00F2;
constexpr UINT BM_SETSTATE = 0x00F3;
constexpr UINT BM_CLICK = 0x00F5;
constexpr UINT HKM_SETHOTKEY = WM_USER + 1;
constexpr UINT HKM_GETHOTKEY = WM_USER + 2;
constexpr UINT HKM_SETRULES = WM_USER + 3;

// Notification codes.
constexpr UINT BN_CLICKED = 0;

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
// Equals WS_BORDER | WS_DLGFRAME, so a test for a caption must compare the masked bits with the
// whole value rather than test for non-zero.
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
// Top-level windows with a system menu: the same bits as WS_GROUP and WS_TABSTOP.
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
// A bit test cannot tell these two from WS_GROUP and WS_TABSTOP; CButton, a child window, reads
// this bit as WS_TABSTOP when deciding whether a press takes focus.
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
// Extended styles live in a separate DWORD, so their bits may coincide with the styles above:
// WS_EX_APPWINDOW and WS_THICKFRAME are both 0x00040000.
constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr DWORD WS_EX_APPWINDOW = 0x00040000;
constexpr DWORD WS_EX_LAYERED = 0x00080000;
constexpr DWORD DS_FIXEDSYS = 0x0008;
constexpr DWORD DS_SETFONT = 0x0040;
constexpr DWORD DS_MODALFRAME = 0x0080;
constexpr DWORD DS_CENTER = 0x0800;
// Button types are a number in the low four bits, not flags: compare style & BS_TYPEMASK for
// equality, since BS_AUTORADIOBUTTON (9) has every bit of BS_DEFPUSHBUTTON (1) set.
constexpr DWORD BS_PUSHBUTTON = 0x0;
constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
constexpr DWORD BS_CHECKBOX = 0x2;
constexpr DWORD BS_AUTOCHECKBOX = 0x3;
constexpr DWORD BS_RADIOBUTTON = 0x4;
constexpr DWORD BS_AUTORADIOBUTTON = 0x9;
constexpr DWORD BS_OWNERDRAW = 0xB;
constexpr DWORD BS_TYPEMASK = 0xF;
// Static alignment is likewise a number under SS_TYPEMASK; SS_NOTIFY lies outside that mask and
// combines with any of them.
constexpr DWORD SS_LEFT = 0x0;
constexpr DWORD SS_CENTER = 0x1;
constexpr DWORD SS_RIGHT = 0x2;
constexpr DWORD SS_TYPEMASK = 0x1F;
constexpr DWORD SS_NOTIFY = 0x0100;

// ShowWindow commands and WM_SIZE types.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;
// WM_SIZE carries one of these in wParam; they are a separate set from the SW_ commands, though
// the small numbers look alike.
constexpr UINT SIZE_RESTORED = 0;
constexpr UINT SIZE_MINIMIZED = 1;
constexpr UINT SIZE_MAXIMIZED = 2;

// SetWindowPos flags.
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;

// Message boxes and dialog results.
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_YESNO = 0x4;
// MessageBoxW masks the type with this and recognises only MB_YESNO; every other button set is
// shown as an OK box.
constexpr UINT MB_TYPEMASK = 0xF;
// The results MessageBoxW returns; IDCANCEL is what an OK box gives when the backend reports no
// answer.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Hit tests and system commands.
constexpr int HTTRANSPARENT = -1;
constexpr int HTNOWHERE = 0;
constexpr int HTCLIENT = 1;
constexpr int HTCAPTION = 2;
constexpr UINT SC_MOVE = 0xF010;
constexpr UINT SC_CLOSE = 0xF060;

// Mouse.
constexpr DWORD TME_HOVER = 0x00000001;
constexpr DWORD TME_LEAVE = 0x00000002;
// The top bit, combined with TME_HOVER or TME_LEAVE to ask for tracking to stop.
constexpr DWORD TME_CANCEL = 0x80000000;
constexpr DWORD HOVER_DEFAULT = 0xFFFFFFFF;
// Independent bits carried in the wParam of mouse messages; they combine freely.
constexpr UINT MK_LBUTTON = 0x0001;
constexpr UINT MK_RBUTTON = 0x0002;
constexpr UINT MK_SHIFT = 0x0004;
constexpr UINT MK_CONTROL = 0x0008;
constexpr UINT MK_MBUTTON = 0x0010;

// Keys and hot keys.
constexpr BYTE VK_BACK = 0x08;
constexpr BYTE VK_TAB = 0x09;
constexpr BYTE VK_RETURN = 0x0D;
constexpr BYTE VK_SHIFT = 0x10;
constexpr BYTE VK_CONTROL = 0x11;
constexpr BYTE VK_MENU = 0x12;
constexpr BYTE VK_ESCAPE = 0x1B;
constexpr BYTE VK_SPACE = 0x20;
constexpr BYTE VK_DELETE = 0x2E;
constexpr BYTE VK_F4 = 0x73;
constexpr BYTE VK_LWIN = 0x5B;
constexpr BYTE VK_RWIN = 0x5C;
// Hot-key control modifiers differ from the MOD_ bits RegisterHotKey takes: Shift is 0x01 here but
// 0x04 there, Alt the reverse, and only Control is 0x02 in both, so a value must be converted
// rather than passed across.
constexpr BYTE HOTKEYF_SHIFT = 0x01;
constexpr BYTE HOTKEYF_CONTROL = 0x02;
constexpr BYTE HOTKEYF_ALT = 0x04;
constexpr BYTE HOTKEYF_EXT = 0x08;
constexpr UINT MOD_ALT = 0x0001;
constexpr UINT MOD_CONTROL = 0x0002;
constexpr UINT MOD_SHIFT = 0x0004;
constexpr UINT MOD_WIN = 0x0008;

// Cursors.
constexpr UINT IDC_ARROW = 32512;
// LoadCursorW accepts only IDC_ARROW and these four, and these four are the ones that map to
// resize shapes.
constexpr UINT IDC_SIZENWSE = 32642;
constexpr UINT IDC_SIZENESW = 32643;
constexpr UINT IDC_SIZEWE = 32644;
constexpr UINT IDC_SIZENS = 32645;

// System parameters and metrics.
constexpr UINT SPI_SETDRAGFULLWINDOWS = 0x0025;
// The only action SystemParametersInfoW answers; SPI_SETDRAGFULLWINDOWS gets FALSE.
constexpr UINT SPI_GETWORKAREA = 0x0030;
// GetSystemMetrics reports 32 for both and 0 for any other index.
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;

// Tray icons.
constexpr DWORD NIM_ADD = 0x0;
constexpr DWORD NIM_MODIFY = 0x1;
constexpr DWORD NIM_DELETE = 0x2;
// Bits of NOTIFYICONDATAW::uFlags naming which of uCallbackMessage, hIcon and szTip hold values.
constexpr UINT NIF_MESSAGE = 0x1;
constexpr UINT NIF_ICON = 0x2;
constexpr UINT NIF_TIP = 0x4;

// Icons, layered windows and drawing.
constexpr WPARAM ICON_SMALL = 0;
// Values for the wParam of WM_SETICON.
constexpr WPARAM ICON_BIG = 1;
constexpr DWORD ULW_ALPHA = 0x2;
constexpr BYTE AC_SRC_OVER = 0x0;
constexpr BYTE AC_SRC_ALPHA = 0x1;
// Background modes; CButton paints with TRANSPARENT so its text does not cover the fill beneath.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
constexpr int WHITE_BRUSH = 0;
constexpr int BLACK_BRUSH = 4;
// Each kind is the offset of its WM_CTLCOLOR message from WM_CTLCOLORMSGBOX: 0x0132 + 6 = 0x0138
// for static controls.
constexpr UINT CTLCOLOR_MSGBOX = 0;
constexpr UINT CTLCOLOR_EDIT = 1;
constexpr UINT CTLCOLOR_BTN = 3;
constexpr UINT CTLCOLOR_DLG = 4;
constexpr UINT CTLCOLOR_STATIC = 6;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE DEFAULT_PITCH = 0;
