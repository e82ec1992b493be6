/*
 * A web view without an engine that records what the host asks of it and passes test-played page
 * events to the sink. RequestNavigation lets the sink refuse first, and the load calls keep the
 * loading flag that StopLoading checks.
 */
#include "platform/headless/HeadlessWebView.h"

#include "platform/headless/HeadlessBackend.h"

namespace platform::headless {

HeadlessWebView::HeadlessWebView(HeadlessBackend& backend, NativeWindow& parent_window,
                                 WebViewSink& view_sink, WebViewSettings view_settings)
    : parent(parent_window),
      sink(view_sink),
      settings(std::move(view_settings)),
      backend_(backend) {}

// Tells the backend to forget this view as it goes.
HeadlessWebView::~HeadlessWebView() {
    backend_.ForgetWebView(this);
}

void HeadlessWebView::Focus() {
    backend_.focused_web_view = this;
}

// A navigation the host starts goes through the same hook as one the page starts.
void HeadlessWebView::Navigate(std::u16string_view address) {
    RequestNavigation(address);
}

// A true from OnBeforeNavigate is a refusal: the address joins cancelled and current stays, so
// refusing "b" after "a" leaves current at "a".
bool HeadlessWebView::RequestNavigation(std::u16string_view address) {
    if (sink.OnBeforeNavigate(address)) {
        cancelled.emplace_back(address);
        return false;
    }
    current = address;
    loaded.emplace_back(address);
    return true;
}

// Only a load under way is reported, as cancelled; a second call finds loading false and says
// nothing.
void HeadlessWebView::StopLoading() {
    if (loading) {
        loading = false;
        sink.OnLoadFailed(current, true);
    }
}

// The host's page becomes current without joining loaded and without asking the sink.
void HeadlessWebView::ShowHtml(std::string_view page, std::u16string_view address) {
    loading = false;
    html = page;
    html_address = address;
    current = address;
}

void HeadlessWebView::StartLoad() {
    loading = true;
    sink.OnLoadStarted();
}

void HeadlessWebView::FinishLoad() {
    loading = false;
    sink.OnLoadFinished();
}

// Statuses below 400 always show; for 404 the sink decides, and its true ends the load through
// FailLoad as cancelled.
bool HeadlessWebView::Answer(std::u16string_view address, int status) {
    if (status < 400 || !sink.OnErrorStatus(address, status)) {
        return true;
    }
    FailLoad(address, true);
    return false;
}

bool HeadlessWebView::FailLoad(std::u16string_view address, bool was_cancelled) {
    loading = false;
    return sink.OnLoadFailed(address, was_cancelled);
}

}  // namespace platform::headless
