/*
 * Starts GDI+ once per process, in a function-local static built on the first Ensure() call, and
 * shuts it down when statics are destroyed, but only if startup succeeded.
 */
#include "platform/gdiplus/GdiplusSession.h"

#include "platform/gdiplus/GdiplusApi.h"

namespace platform::gdiplus {

GdiplusSession::GdiplusSession() {
    const Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    started_ = Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    token_ = token;
}

GdiplusSession::~GdiplusSession() {
    if (started_) {
        Gdiplus::GdiplusShutdown(static_cast<ULONG_PTR>(token_));
    }
}

bool GdiplusSession::Ensure() {
    static const GdiplusSession session;
    return session.started_;
}

}  // namespace platform::gdiplus
