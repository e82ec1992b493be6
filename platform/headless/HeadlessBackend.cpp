/*
 * Implements the Backend interface in memory for tests. Windows sit in windows_ from bottom to
 * top, and pointer hits are found by walking it from the top. Injected pointer and key input
 * becomes MouseEvent and KeyEvent records sent straight to window sinks, with pointer grabs and
 * move drags honoured. Time is a counter that only AdvanceTime moves, firing due timers in order,
 * while scripted steps, message-box answers and hot keys come from what a test supplies. Forget
 * and ForgetWebView clear every pointer the backend holds to a window or web view that goes away.
 */
#include "platform/headless/HeadlessBackend.h"

#include <algorithm>
#include <stdexcept>

namespace platform::headless {

// The Tray record stays owned by trays_ so a test can inspect it. Destroying this handle erases
// the record, so Trays lists only live icons.
class HeadlessBackend::TrayIconImpl final : public TrayIcon {
  public:
    TrayIconImpl(HeadlessBackend& backend, Tray* tray) : backend_(backend), tray_(tray) {}
    ~TrayIconImpl() override {
        auto& trays = backend_.trays_;
        // The record is found by address.
        trays.erase(
            std::remove_if(trays.begin(), trays.end(),
                           [this](const std::unique_ptr<Tray>& t) { return t.get() == tray_; }),
            trays.end());
    }
    void SetTip(std::u16string_view tip) override { tray_->tip = tip; }
    bool IsShown() const override { return tray_->shown; }

  private:
    HeadlessBackend& backend_;
    Tray* tray_;
};

HeadlessBackend::HeadlessBackend() = default;

HeadlessBackend::~HeadlessBackend() = default;

std::unique_ptr<NativeWindow> HeadlessBackend::CreateNativeWindow(
    NativeWindowSink& sink, const NativeWindowOptions& options) {
    auto window = std::make_unique<HeadlessWindow>(*this, sink, options);
    // The pointer is not owning; the window takes it out again through Forget.
    windows_.push_back(window.get());
    return window;
}

void HeadlessBackend::WaitForEvents() {
    if (script_.empty()) {
        throw std::logic_error(
            "headless backend: the program waits, but the test scripted "
            "nothing more");
    }
    // The step is taken off before it runs, so a step that itself waits runs the following step
    // rather than itself.
    auto step = std::move(script_.front());
    script_.pop_front();
    step();
}

std::uint64_t HeadlessBackend::StartTimer(int milliseconds, std::function<void()> fire) {
    const std::uint64_t id = next_timer_++;
    // A negative delay is clamped to 0. With now_ at 1000, a 250 ms timer is due at 1250 and fires
    // during the next AdvanceTime that reaches 1250.
    timers_[id] = {now_ + static_cast<std::uint32_t>(std::max(milliseconds, 0)), std::move(fire)};
    return id;
}

void HeadlessBackend::StopTimer(std::uint64_t id) {
    timers_.erase(id);
}

void HeadlessBackend::AdvanceTime(int milliseconds) {
    // end is fixed up front, so timers started by callbacks during the advance also fire if they
    // fall due before end.
    const std::uint32_t end = now_ + static_cast<std::uint32_t>(std::max(milliseconds, 0));
    for (;;) {
        // The search is repeated each round because callbacks may start or stop timers. Ties on
        // due go to the lower id, which is start order.
        auto due =
            std::min_element(timers_.begin(), timers_.end(), [](const auto& a, const auto& b) {
                return a.second.due < b.second.due ||
                       (a.second.due == b.second.due && a.first < b.first);
            });
        if (due == timers_.end() || due->second.due > end) {
            break;
        }
        // A callback sees the time its timer fell due, and any timer it starts counts from there.
        now_ = std::max(now_, due->second.due);
        // The callback is moved out and its entry erased before the call, so it may stop or
        // restart timers freely.
        auto fire = std::move(due->second.fire);
        timers_.erase(due);
        fire();
    }
    // Example: with now_ at 1000, timers 1 and 2 due at 1100 and timer 3 at 1600, AdvanceTime(500)
    // fires 1 then 2 at 1100, stops at 1600, and leaves now_ at 1500.
    now_ = end;
}

MessageBoxAnswer HeadlessBackend::ShowMessageBox(NativeWindow* owner, std::u16string_view text,
                                                 std::u16string_view caption,
                                                 MessageBoxButtons buttons) {
    // The call is recorded before the answer is taken, so even an unscripted box shows up in
    // MessageBoxes.
    message_boxes_.push_back(
        {owner != nullptr, std::u16string(text), std::u16string(caption), buttons});
    if (answers_.empty()) {
        throw std::logic_error("headless backend: a message box nobody scripted an answer for");
    }
    const MessageBoxAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void HeadlessBackend::AnswerMessageBoxes(std::vector<MessageBoxAnswer> answers) {
    answers_.insert(answers_.end(), answers.begin(), answers.end());
}

bool HeadlessBackend::OpenUri(std::string_view uri) {
    opened_uris_.emplace_back(uri);
    return true;
}

int HeadlessBackend::GrabHotKey(unsigned modifiers, std::uint8_t virtual_key,
                                const HotKeyLabel& label, std::function<void()> pressed) {
    const auto key = std::make_pair(modifiers, virtual_key);
    const bool held = std::any_of(hot_keys_.begin(), hot_keys_.end(), [&](const auto& h) {
        return h.second.modifiers == modifiers && h.second.virtual_key == virtual_key;
    });
    // A combination already held here, or marked taken by the test, fails with 0.
    if (held || std::find(taken_.begin(), taken_.end(), key) != taken_.end()) {
        return 0;
    }
    const int handle = next_hot_key_++;
    // hot_keys_ is ordered by handle, which is what HotKeyLabels relies on.
    hot_keys_[handle] = {modifiers, virtual_key, label, std::move(pressed)};
    return handle;
}

std::vector<HotKeyLabel> HeadlessBackend::HotKeyLabels() const {
    std::vector<HotKeyLabel> labels;
    for (const auto& [handle, hot_key] : hot_keys_) {
        labels.push_back(hot_key.label);
    }
    return labels;
}

void HeadlessBackend::UngrabHotKey(int handle) {
    hot_keys_.erase(handle);
}

void HeadlessBackend::MarkHotKeyTaken(unsigned modifiers, std::uint8_t virtual_key) {
    taken_.emplace_back(modifiers, virtual_key);
}

bool HeadlessBackend::PressHotKey(unsigned modifiers, std::uint8_t virtual_key) {
    for (auto& [handle, hot_key] : hot_keys_) {
        if (hot_key.modifiers == modifiers && hot_key.virtual_key == virtual_key) {
            // The callback runs at once rather than queued. Only the first match runs, and
            // GrabHotKey refuses duplicates.
            hot_key.pressed();
            return true;
        }
    }
    return false;
}

std::unique_ptr<TrayIcon> HeadlessBackend::CreateTrayIcon(TrayIconSink& sink,
                                                          std::span<const std::uint8_t> icon_png,
                                                          std::u16string_view tip) {
    // Each Tray is on the heap, so the pointer given to TrayIconImpl stays valid as trays_ grows.
    trays_.push_back(std::make_unique<Tray>(Tray{&sink, std::u16string(tip), !icon_png.empty()}));
    return std::make_unique<TrayIconImpl>(*this, trays_.back().get());
}

std::unique_ptr<WebView> HeadlessBackend::CreateWebView(NativeWindow& parent, WebViewSink& sink,
                                                        const WebViewSettings& settings) {
    auto view = std::make_unique<HeadlessWebView>(*this, parent, sink, settings);
    web_views_.push_back(view.get());
    return view;
}

void HeadlessBackend::ForgetWebView(HeadlessWebView* view) {
    web_views_.erase(std::remove(web_views_.begin(), web_views_.end(), view), web_views_.end());
    if (focused_web_view == view) {
        focused_web_view = nullptr;
    }
}

std::vector<const HeadlessBackend::Tray*> HeadlessBackend::Trays() const {
    std::vector<const Tray*> trays;
    for (const auto& t : trays_) {
        trays.push_back(t.get());
    }
    return trays;
}

void HeadlessBackend::ClickTray(std::size_t index, MouseEvent::Kind kind, MouseButton button) {
    // at throws std::out_of_range for an index with no tray.
    trays_.at(index)->sink->OnTrayMouse(kind, button);
}

void HeadlessBackend::Forget(HeadlessWindow* window) {
    windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
    if (under_pointer_ == window) {
        under_pointer_ = nullptr;
    }
    if (grab_ == window) {
        grab_ = nullptr;
    }
    if (focused == window) {
        focused = nullptr;
    }
    if (drag_.window == window) {
        drag_ = {};
    }
}

void HeadlessBackend::RaiseWindow(HeadlessWindow* window) {
    windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
    // Moving the window to the end of the vector puts it at the top of the stacking order.
    windows_.push_back(window);
}

void HeadlessBackend::StartMoveDrag(HeadlessWindow* window) {
    // A move drag starts only while the left button is held; otherwise the call does nothing.
    if ((buttons_ & modifier::kLeftButton) != 0) {
        drag_ = {window, pointer_, window->geometry};
    }
}

HeadlessWindow* HeadlessBackend::WindowAt(base::Point screen) const {
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
        if ((*it)->TakesPointerAt(screen)) {
            return *it;
        }
    }
    return nullptr;
}

HeadlessWindow* HeadlessBackend::PointerWindow() const {
    // While a grab is set, the grab window gets all pointer input wherever the pointer is.
    return grab_ != nullptr ? grab_ : WindowAt(pointer_);
}

MouseEvent HeadlessBackend::EventFor(HeadlessWindow* window, MouseEvent::Kind kind,
                                     MouseButton button) const {
    MouseEvent event;
    event.kind = kind;
    event.button = button;
    event.screen = pointer_;
    // With the pointer at (300, 200) and the window at left 100, top 50, the position is (200,
    // 150).
    event.position = {pointer_.x - window->geometry.left, pointer_.y - window->geometry.top};
    event.modifiers = buttons_ | modifiers_;
    event.time = now_;
    return event;
}

void HeadlessBackend::MoveMouse(base::Point screen) {
    pointer_ = screen;
    if (drag_.window != nullptr) {
        HeadlessWindow* window = drag_.window;
        // During a drag the window follows the pointer and gets only a geometry report. A drag
        // started at pointer (10, 10) with the pointer now at (40, 25) offsets the start geometry
        // by (30, 15).
        window->geometry = drag_.start_geometry.Offset(screen.x - drag_.start_pointer.x,
                                                       screen.y - drag_.start_pointer.y);
        window->sink.OnNativeGeometry(window->geometry);
        return;
    }
    DeliverMove();
}

void HeadlessBackend::DeliverMove() {
    HeadlessWindow* target = PointerWindow();
    // Leave goes only to a window the pointer has left, and never during a grab.
    if (under_pointer_ != nullptr && under_pointer_ != target && grab_ == nullptr) {
        under_pointer_->sink.OnNativeMouse(
            EventFor(under_pointer_, MouseEvent::Kind::Leave, MouseButton::None));
    }
    under_pointer_ = target;
    if (target != nullptr) {
        target->sink.OnNativeMouse(EventFor(target, MouseEvent::Kind::Move, MouseButton::None));
    }
}

void HeadlessBackend::PressButton(MouseButton button) {
    // The button bit is set first, so the press event's modifiers already include it.
    buttons_ |= ButtonModifier(button);
    if (HeadlessWindow* target = PointerWindow()) {
        target->sink.OnNativeMouse(EventFor(target, MouseEvent::Kind::Press, button));
    }
}

void HeadlessBackend::ReleaseButton(MouseButton button) {
    // The bit is cleared first, so the release event no longer carries it.
    buttons_ &= ~ButtonModifier(button);
    if (drag_.window != nullptr && button == MouseButton::Left) {
        // The window manager's move ends with the release; the window never sees it.
        drag_ = {};
        return;
    }
    if (HeadlessWindow* target = PointerWindow()) {
        target->sink.OnNativeMouse(EventFor(target, MouseEvent::Kind::Release, button));
    }
}

void HeadlessBackend::Click(base::Point screen, MouseButton button) {
    MoveMouse(screen);
    PressButton(button);
    ReleaseButton(button);
}

void HeadlessBackend::Key(std::uint8_t virtual_key, bool down, unsigned modifiers,
                          char32_t character) {
    // Modifiers are kept even when no window gets the key, so later mouse events carry them.
    modifiers_ = modifiers;
    HeadlessWindow* target = focused;
    // Keys are dropped when there is no focused window or it is hidden.
    if (target == nullptr || !target->visible) {
        return;
    }
    KeyEvent event;
    event.down = down;
    event.virtual_key = virtual_key;
    event.modifiers = modifiers | buttons_;
    event.character = character;
    target->sink.OnNativeKey(event);
}

}  // namespace platform::headless
