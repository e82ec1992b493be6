/*
 * DECLARE_MESSAGE_MAP declares the two lookup functions, and BEGIN_MESSAGE_MAP opens their
 * definitions and the entry array. END_MESSAGE_MAP closes the array with the zero entry and builds
 * the map that links to the base class. Entries therefore belong between BEGIN and END, and each
 * one names a member of the class through an adaptor template.
 */
#pragma once

// Static message maps: each window class lists the messages it handles and the member that
// handles each, and the framework searches the maps from the most derived class to its own
// (CCmdTarget). Handlers are typed; the adaptors below unpack wParam and lParam the Windows way.

#include <string_view>
#include <type_traits>

#include "ui/WinDef.h"

class CCmdTarget;
class CWnd;
class CDC;
struct GdiBrush;
using HBRUSH = const GdiBrush*;

// message 0 is the terminator; code and the id range matter only for WM_COMMAND entries, and the
// other macros set them to 0.
struct AFX_MSGMAP_ENTRY {
    UINT message;   // 0 ends the map
    UINT code;      // WM_COMMAND notification code
    UINT id_first;  // WM_COMMAND ids, inclusive
    UINT id_last;
    LRESULT (*handler)(CCmdTarget& target, WPARAM wParam, LPARAM lParam);
};

// What a colour request carries: the device context, the window that asks, CTLCOLOR_* kind.
struct CtlColorArgs {
    CDC* dc;
    CWnd* wnd;
    UINT kind;
};

// base is the base class's GetThisMessageMap function, so the search reaches the base map by
// calling it.
struct AFX_MSGMAP {
    const AFX_MSGMAP* (*base)();
    const AFX_MSGMAP_ENTRY* entries;
};

namespace ui::msgmap {

// Only a pointer to a non-const member function without noexcept matches the specialisation, so
// any other handler form fails to compile.
template <class>
struct ClassOf;
template <class C, class R, class... A>
struct ClassOf<R (C::*)(A...)> {
    using type = C;
};

// The cast is unchecked and is only right because the entry comes from the map of the object's
// class or of one of its bases.
template <auto F>
auto& Self(CCmdTarget& target) {
    return static_cast<typename ClassOf<decltype(F)>::type&>(target);
}

// The GET_ macros sign-extend each half, so a low word of 0xFFF6 gives x = -10, for points left of
// or above the window while it holds the capture.
inline CPoint PointOf(LPARAM lp) {
    return {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
}

template <auto F>
LRESULT Void(CCmdTarget& w, WPARAM, LPARAM) {
    (Self<F>(w).*F)();
    return 0;
}
template <auto F>
LRESULT Bool(CCmdTarget& w, WPARAM, LPARAM) {
    // The handler's bool becomes 1 or 0 as the procedure's result.
    return (Self<F>(w).*F)();
}
template <auto F>
LRESULT Mouse(CCmdTarget& w, WPARAM wp, LPARAM lp) {
    (Self<F>(w).*F)(static_cast<UINT>(wp), PointOf(lp));
    return 0;
}
template <auto F>
LRESULT Move(CCmdTarget& w, WPARAM, LPARAM lp) {
    (Self<F>(w).*F)(GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
    return 0;
}
template <auto F>
LRESULT Size(CCmdTarget& w, WPARAM wp, LPARAM lp) {
    (Self<F>(w).*F)(static_cast<UINT>(wp), LOWORD(lp), HIWORD(lp));
    return 0;
}
template <auto F>
LRESULT Key(CCmdTarget& w, WPARAM wp, LPARAM lp) {
    (Self<F>(w).*F)(static_cast<UINT>(wp), LOWORD(lp), HIWORD(lp));
    return 0;
}
template <auto F>
LRESULT Enable(CCmdTarget& w, WPARAM wp, LPARAM) {
    (Self<F>(w).*F)(static_cast<BOOL>(wp));
    return 0;
}
template <auto F>
LRESULT EraseBkgnd(CCmdTarget& w, WPARAM wp, LPARAM) {
    // wParam carries the device context pointer itself.
    return (Self<F>(w).*F)(reinterpret_cast<CDC*>(wp));
}
template <auto F>
LRESULT HotKey(CCmdTarget& w, WPARAM wp, LPARAM lp) {
    (Self<F>(w).*F)(static_cast<UINT>(wp), LOWORD(lp), HIWORD(lp));
    return 0;
}
template <auto F>
LRESULT QueryDragIcon(CCmdTarget& w, WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>((Self<F>(w).*F)());
}
// The framework hands colour requests to the WM_CTLCOLOR entry as a CtlColorArgs in wParam.
template <auto F>
LRESULT CtlColor(CCmdTarget& w, WPARAM wp, LPARAM) {
    // wParam points at the sender's CtlColorArgs, which the handler may read only during the send.
    const auto& a = *reinterpret_cast<const CtlColorArgs*>(wp);
    return reinterpret_cast<LRESULT>((Self<F>(w).*F)(a.dc, a.wnd, a.kind));
}
template <auto F>
LRESULT CtlColorReflect(CCmdTarget& w, WPARAM wp, LPARAM) {
    const auto& a = *reinterpret_cast<const CtlColorArgs*>(wp);
    return reinterpret_cast<LRESULT>((Self<F>(w).*F)(a.dc, a.kind));
}
template <auto F>
LRESULT Command(CCmdTarget& w, WPARAM, LPARAM) {
    (Self<F>(w).*F)();
    return 0;
}
template <auto F>
LRESULT CommandRange(CCmdTarget& w, WPARAM wp, LPARAM) {
    (Self<F>(w).*F)(static_cast<UINT>(LOWORD(wp)));
    return 0;
}
template <auto F>
LRESULT Message(CCmdTarget& w, WPARAM wp, LPARAM lp) {
    return (Self<F>(w).*F)(wp, lp);
}

}  // namespace ui::msgmap

#define DECLARE_MESSAGE_MAP()                     \
  protected:                                      \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)          \
    const AFX_MSGMAP* theClass::GetMessageMap() const { \
        return GetThisMessageMap();                     \
    }                                                   \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {   \
        using ThisClass = theClass;                     \
        using TheBaseClass = baseClass;                 \
        static const AFX_MSGMAP_ENTRY entries[] = {
#define END_MESSAGE_MAP()                                                   \
    { 0, 0, 0, 0, nullptr }                                                 \
    }                                                                       \
    ;                                                                       \
    static const AFX_MSGMAP map{&TheBaseClass::GetThisMessageMap, entries}; \
    return &map;                                                            \
    }

// ThisClass is the alias BEGIN_MESSAGE_MAP declares, so these entries compile only inside a map.
#define AFX_MSG_ENTRY(msg, adaptor, fn) {msg, 0, 0, 0, &ui::msgmap::adaptor<&ThisClass::fn>},

#define ON_WM_PAINT() AFX_MSG_ENTRY(WM_PAINT, Void, OnPaint)
#define ON_WM_QUERYDRAGICON() AFX_MSG_ENTRY(WM_QUERYDRAGICON, QueryDragIcon, OnQueryDragIcon)
#define ON_WM_ERASEBKGND() AFX_MSG_ENTRY(WM_ERASEBKGND, EraseBkgnd, OnEraseBkgnd)
#define ON_WM_MOVE() AFX_MSG_ENTRY(WM_MOVE, Move, OnMove)
#define ON_WM_SIZE() AFX_MSG_ENTRY(WM_SIZE, Size, OnSize)
#define ON_WM_ENABLE() AFX_MSG_ENTRY(WM_ENABLE, Enable, OnEnable)
#define ON_WM_MOUSEMOVE() AFX_MSG_ENTRY(WM_MOUSEMOVE, Mouse, OnMouseMove)
#define ON_WM_MOUSEHOVER() AFX_MSG_ENTRY(WM_MOUSEHOVER, Mouse, OnMouseHover)
#define ON_WM_MOUSELEAVE() AFX_MSG_ENTRY(WM_MOUSELEAVE, Void, OnMouseLeave)
#define ON_WM_LBUTTONDOWN() AFX_MSG_ENTRY(WM_LBUTTONDOWN, Mouse, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MSG_ENTRY(WM_LBUTTONUP, Mouse, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_MSG_ENTRY(WM_LBUTTONDBLCLK, Mouse, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MSG_ENTRY(WM_RBUTTONDOWN, Mouse, OnRButtonDown)
#define ON_WM_KEYDOWN() AFX_MSG_ENTRY(WM_KEYDOWN, Key, OnKeyDown)
#define ON_WM_HOTKEY() AFX_MSG_ENTRY(WM_HOTKEY, HotKey, OnHotKey)
// Every WM_CTLCOLOR* message reaches the one WM_CTLCOLOR entry.
#define ON_WM_CTLCOLOR() AFX_MSG_ENTRY(WM_CTLCOLOR, CtlColor, OnCtlColor)
// The reflected entry has its own message number, WM_REFLECT_BASE + WM_CTLCOLOR, and calls a
// member named CtlColor that gets no window.
#define ON_WM_CTLCOLOR_REFLECT() \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR, CtlColorReflect, CtlColor)
#define ON_MESSAGE(msg, fn) AFX_MSG_ENTRY(msg, Message, fn)
// An ON_COMMAND entry is a range of one id and matches only the BN_CLICKED code.
#define ON_COMMAND(id, fn) \
    {WM_COMMAND, BN_CLICKED, UINT(id), UINT(id), &ui::msgmap::Command<&ThisClass::fn>},
#define ON_BN_CLICKED(id, fn) ON_COMMAND(id, fn)
#define ON_COMMAND_RANGE(first, last, fn) \
    {WM_COMMAND, BN_CLICKED, UINT(first), UINT(last), &ui::msgmap::CommandRange<&ThisClass::fn>},
