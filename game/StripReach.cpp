#include "game/StripReach.h"

#include <algorithm>

namespace game {
namespace {

// The start of a span of the given length moved as little as it can be to lie within
// [low, high); a span longer than that starts at low.
int Within(int start, int length, int low, int high) {
    return std::max(low, std::min(start, high - length));
}

}  // namespace

CRect FitInside(const CRect& window, const CRect& work) {
    const int width = std::min(window.Width(), work.Width());
    const int height = std::min(window.Height(), work.Height());
    return CRect::FromXywh(Within(window.left, width, work.left, work.right),
                           Within(window.top, height, work.top, work.bottom), width, height);
}

CRect KeepStripOn(const CRect& window, const CRect& work, int strip_height) {
    const int width = std::min(window.Width(), work.Width());
    const int strip = std::min(strip_height, work.Height());
    return CRect::FromXywh(Within(window.left, width, work.left, work.right),
                           Within(window.top, strip, work.top, work.bottom), width,
                           window.Height());
}

CRect StopStripEdges(const CRect& window, const CRect& work, int strip_height) {
    CRect stopped = window;
    stopped.left = std::max(stopped.left, work.left);
    stopped.right = std::min(stopped.right, work.right);
    stopped.top = std::clamp(stopped.top, work.top, std::max(work.top, work.bottom - strip_height));
    return stopped;
}

}  // namespace game
