#include "platform/gtk/GtkWebView.h"

#include <algorithm>
#include <utility>

#include "base/TextEncoding.h"
#include "platform/gtk/RendererChoice.h"
#include "platform/gtk/WebContext.h"

namespace platform::gtk {
namespace {

constexpr guint kLeftButton = 1;
constexpr guint kRightButton = 3;
// Long enough that a site that answers at once never shows it.
constexpr guint kWaitingTextDelayMs = 1000;
// How long a stopped load has to report its end before the view reports it.
constexpr guint kStopReportDelayMs = 1000;

// The document's own scroll bars (of every frame) take no room and never show; the page
// still scrolls. A user sheet's !important rules win over the page's.
constexpr const char* kHideScrollBars =
    "html { scrollbar-width: none !important; }\n"
    "html::-webkit-scrollbar, body::-webkit-scrollbar {"
    " display: none !important; width: 0 !important; height: 0 !important; }\n";

guint RightMaskAsLeft(guint state) {
    if ((state & GDK_BUTTON3_MASK) == 0) {
        return state;
    }
    return (state & ~static_cast<guint>(GDK_BUTTON3_MASK)) | GDK_BUTTON1_MASK;
}

UserContentManagerPtr MakeUserContent(const WebViewSettings& settings) {
    UserContentManagerPtr content(webkit_user_content_manager_new());
    if (!settings.scroll_bars) {
        const UserStyleSheetPtr sheet(
            webkit_user_style_sheet_new(kHideScrollBars, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                        WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr));
        webkit_user_content_manager_add_style_sheet(content.get(), sheet.get());
    }
    if (!settings.document_start_script.empty()) {
        const UserScriptPtr script(webkit_user_script_new(
            settings.document_start_script.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
            WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr));
        webkit_user_content_manager_add_script(content.get(), script.get());
    }
    return content;
}

WebSettingsPtr MakeSettings() {
    WebSettingsPtr settings(webkit_settings_new());
    webkit_settings_set_enable_developer_extras(settings.get(), FALSE);
    // Where GL runs on the processor, compositing costs far more than drawing directly.
    if (RendererChoice::ForThisProcess().renderer == RendererChoice::Renderer::kSoftware) {
        webkit_settings_set_hardware_acceleration_policy(settings.get(),
                                                         WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    }
    return settings;
}

OwnedWidgetPtr MakeView(WebContext& context, const WebViewSettings& settings) {
    const UserContentManagerPtr content = MakeUserContent(settings);
    const WebSettingsPtr web_settings = MakeSettings();
    // The player started the program to play: its pages may sound at once. A game that waits
    // for its start music to end would otherwise never begin, as the engine refuses play()
    // before a click by default.
    const WebsitePoliciesPtr policies(
        webkit_website_policies_new_with_policies("autoplay", WEBKIT_AUTOPLAY_ALLOW, nullptr));
    // A related view shares the live view's web process and takes its context, which is this
    // one too; the engine refuses both properties at once.
    auto* related = context.AnyView();
    auto* view =
        related != nullptr
            ? g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", related, "user-content-manager",
                           content.get(), "settings", web_settings.get(), "website-policies",
                           policies.get(), nullptr)
            : g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context.Get(),
                           "user-content-manager", content.get(), "settings", web_settings.get(),
                           "website-policies", policies.get(), nullptr);
    return OwnedWidgetPtr(GTK_WIDGET(g_object_ref_sink(view)));
}

OwnedWidgetPtr MakeWaitingLabel(const std::u16string& text, const base::Color& ground) {
    if (text.empty()) {
        return nullptr;
    }
    // Light on the dark ground the loading colour gives, dark on the engine's white.
    const bool dark = ground.R() + ground.G() + ground.B() < 3 * 128;
    CharsPtr escaped(g_markup_escape_text(base::ToUtf8(text).c_str(), -1));
    const std::string markup = std::string("<span foreground=\"") + (dark ? "#b0b0b0" : "#505050") +
                               "\" font=\"14px\">" + escaped.get() + "</span>";
    GtkWidget* label = gtk_label_new(nullptr);
    gtk_label_set_markup(GTK_LABEL(label), markup.c_str());
    return OwnedWidgetPtr(GTK_WIDGET(g_object_ref_sink(label)));
}

std::string RequestedUri(WebKitNavigationAction* action) {
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    return uri != nullptr ? uri : "";
}

}  // namespace

struct GtkWebView::Signals {
    static gboolean DecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer self) {
        if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
            // WebKit's own choice of showing or refusing the content, unless the host refuses
            // an error answer.
            return static_cast<GtkWebView*>(self)->OnResponse(
                       WEBKIT_RESPONSE_POLICY_DECISION(decision))
                       ? TRUE
                       : FALSE;
        }
        static_cast<GtkWebView*>(self)->OnPolicy(decision, type);
        return TRUE;
    }
    static GtkWidget* Create(WebKitWebView*, WebKitNavigationAction* action, gpointer self) {
        static_cast<GtkWebView*>(self)->OnCreate(action);
        return nullptr;
    }
    static gboolean LoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error,
                               gpointer self) {
        return static_cast<GtkWebView*>(self)->OnLoadFailed(uri, error) ? TRUE : FALSE;
    }
    static void LoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
        static_cast<GtkWebView*>(self)->OnLoadChanged(event);
    }
    static void ProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason,
                                  gpointer self) {
        static_cast<GtkWebView*>(self)->OnProcessTerminated();
    }
    static void ResponsiveChanged(GObject*, GParamSpec*, gpointer self) {
        auto* view = static_cast<GtkWebView*>(self);
        view->sink_.OnPageResponsive(webkit_web_view_get_is_web_process_responsive(view->View()) !=
                                     FALSE);
    }
    static gboolean ContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*,
                                gpointer self) {
        return static_cast<GtkWebView*>(self)->context_menu_ ? FALSE : TRUE;
    }
    // The event is changed before WebKit's own handler, which runs after these, reads it.
    static gboolean Button(GtkWidget*, GdkEventButton* event, gpointer self) {
        auto* view = static_cast<GtkWebView*>(self);
        if (event->type == GDK_BUTTON_PRESS) {
            view->context_->NoteInput();
            view->sink_.OnPlayerInput();
        }
        view->RewriteButton(*event);
        return FALSE;
    }
    static gboolean Key(GtkWidget*, GdkEventKey*, gpointer self) {
        auto* view = static_cast<GtkWebView*>(self);
        view->context_->NoteInput();
        view->sink_.OnPlayerInput();
        return FALSE;
    }
    static gboolean Motion(GtkWidget*, GdkEventMotion* event, gpointer self) {
        static_cast<GtkWebView*>(self)->RewriteMotion(*event);
        return FALSE;
    }
    static gboolean FocusIn(GtkWidget*, GdkEventFocus*, gpointer self) {
        auto* view = static_cast<GtkWebView*>(self);
        view->context_->NoteInput();
        view->sink_.OnWebViewFocus();
        return FALSE;
    }
    static gboolean ChildPosition(GtkOverlay*, GtkWidget* widget, GdkRectangle* allocation,
                                  gpointer self) {
        const auto* view = static_cast<GtkWebView*>(self);
        if (widget != view->view_.get() && widget != view->waiting_.get()) {
            return FALSE;  // another view's
        }
        const base::Rect& r = view->geometry_;
        *allocation = {r.left, r.top, std::max(r.Width(), 0), std::max(r.Height(), 0)};
        return TRUE;
    }

    static void HostAllocated(GtkWidget*, GdkRectangle* allocation, gpointer self) {
        static_cast<GtkWebView*>(self)->OnHostAllocated(*allocation);
    }

    static void Connect(GtkWebView& view) {
        const struct {
            const char* signal;
            GCallback handler;
        } kHandlers[] = {
            {"decide-policy", G_CALLBACK(DecidePolicy)},
            {"create", G_CALLBACK(Create)},
            {"context-menu", G_CALLBACK(ContextMenu)},
            {"web-process-terminated", G_CALLBACK(ProcessTerminated)},
            {"notify::is-web-process-responsive", G_CALLBACK(ResponsiveChanged)},
            {"load-failed", G_CALLBACK(LoadFailed)},
            {"load-changed", G_CALLBACK(LoadChanged)},
            {"button-press-event", G_CALLBACK(Button)},
            {"button-release-event", G_CALLBACK(Button)},
            {"motion-notify-event", G_CALLBACK(Motion)},
            {"key-press-event", G_CALLBACK(Key)},
            {"focus-in-event", G_CALLBACK(FocusIn)},
        };
        for (const auto& h : kHandlers) {
            g_signal_connect(view.view_.get(), h.signal, h.handler, &view);
        }
        g_signal_connect(view.host_.get(), "get-child-position", G_CALLBACK(ChildPosition), &view);
        g_signal_connect_after(view.host_.get(), "size-allocate", G_CALLBACK(HostAllocated), &view);
    }
};

GtkWebView::GtkWebView(GtkOverlay* host, WebViewSink& sink, const WebViewSettings& settings,
                       std::shared_ptr<WebContext> context)
    : sink_(sink),
      context_(std::move(context)),
      host_(G_OBJECT(g_object_ref(host))),
      view_(MakeView(*context_, settings)),
      context_menu_(settings.context_menu),
      loading_colour_(settings.loading_colour),
      waiting_(MakeWaitingLabel(
          settings.waiting_text,
          settings.loading_colour.value_or(base::Color::FromArgb(255, 255, 255, 255)))) {
    Signals::Connect(*this);
    ShowLoadingColour(true);
    context_->AddView(View());
    gtk_overlay_add_overlay(GTK_OVERLAY(host_.get()), view_.get());
    gtk_widget_show(view_.get());
    if (waiting_) {
        // Above the view, and the clicks go through it to the view.
        gtk_overlay_add_overlay(GTK_OVERLAY(host_.get()), waiting_.get());
        gtk_overlay_set_overlay_pass_through(GTK_OVERLAY(host_.get()), waiting_.get(), TRUE);
    }
}

GtkWebView::~GtkWebView() {
    if (visibility_source_ != 0) {
        g_source_remove(visibility_source_);
    }
    if (waiting_source_ != 0) {
        g_source_remove(waiting_source_);
    }
    EndLoad();
    context_->Forget(this);
    context_->RemoveView(View());
    // Destroying the view emits focus and load signals; nothing of this object may answer.
    g_signal_handlers_disconnect_by_data(host_.get(), this);
    g_signal_handlers_disconnect_by_data(view_.get(), this);
}

void GtkWebView::SetGeometry(const base::Rect& client_rect) {
    geometry_ = client_rect;
    gtk_widget_queue_resize(view_.get());
}

void GtkWebView::Show(bool visible) {
    shown_ = visible;
    UpdateVisibility();
}

void GtkWebView::OnHostAllocated(const GdkRectangle& host) {
    // A window the program made 0x0 is one pixel on the screen: a page in it shows nothing,
    // yet to the engine a mapped view is a visible one, whose page keeps painting.
    const int width = std::min(geometry_.right, host.width) - std::max(geometry_.left, 0);
    const int height = std::min(geometry_.bottom, host.height) - std::max(geometry_.top, 0);
    const bool has_room = width > 1 && height > 1;
    if (has_room == has_room_) {
        return;
    }
    has_room_ = has_room;
    // Showing or hiding a child now would change the layout GTK is in the middle of.
    if (visibility_source_ == 0) {
        visibility_source_ = g_idle_add(
            [](gpointer self) {
                auto* view = static_cast<GtkWebView*>(self);
                view->visibility_source_ = 0;  // this source ends by returning REMOVE
                view->UpdateVisibility();
                return G_SOURCE_REMOVE;
            },
            this);
    }
}

void GtkWebView::UpdateVisibility() {
    gtk_widget_set_visible(view_.get(), shown_ && has_room_);
    if (waiting_) {
        gtk_widget_set_visible(waiting_.get(), shown_ && has_room_ && waiting_shown_);
    }
}

void GtkWebView::StartWaiting() {
    // A page already shown stays in place while the next one loads.
    if (!waiting_ || showed_page_ || waiting_source_ != 0 || waiting_shown_) {
        return;
    }
    waiting_source_ = g_timeout_add(
        kWaitingTextDelayMs,
        [](gpointer self) {
            auto* view = static_cast<GtkWebView*>(self);
            view->waiting_source_ = 0;  // this source ends by returning REMOVE
            view->waiting_shown_ = true;
            view->UpdateVisibility();
            return G_SOURCE_REMOVE;
        },
        this);
}

void GtkWebView::StopWaiting() {
    if (waiting_source_ != 0) {
        g_source_remove(std::exchange(waiting_source_, 0));
    }
    if (std::exchange(waiting_shown_, false)) {
        UpdateVisibility();
    }
}

void GtkWebView::Focus() {
    gtk_widget_grab_focus(view_.get());
}

void GtkWebView::Navigate(std::u16string_view address) {
    ForgetOwnPage();
    context_->AfterCookiesCleared(this, [this, uri = base::ToUtf8(address)] {
        webkit_web_view_load_uri(View(), uri.c_str());
    });
}

void GtkWebView::Reload() {
    ForgetOwnPage();
    if (std::exchange(page_lost_, false)) {
        Relaunch();
        return;
    }
    context_->AfterCookiesCleared(this, [this] { webkit_web_view_reload(View()); });
}

void GtkWebView::StopLoading() {
    // The engine reports the stopped load as a cancelled failure, soon after; but a load the
    // site sent to a local file hangs without a word, and stopping it says nothing either.
    webkit_web_view_stop_loading(View());
    if (!loading_ || stop_source_ != 0) {
        return;
    }
    stop_source_ = g_timeout_add(
        kStopReportDelayMs,
        [](gpointer self) {
            auto* view = static_cast<GtkWebView*>(self);
            view->stop_source_ = 0;  // this source ends by returning REMOVE
            if (std::exchange(view->loading_, false)) {
                view->StopWaiting();
                view->sink_.OnLoadFailed(base::FromUtf8(view->load_address_), true);
            }
            return G_SOURCE_REMOVE;
        },
        this);
}

void GtkWebView::EndLoad() {
    loading_ = false;
    if (stop_source_ != 0) {
        g_source_remove(std::exchange(stop_source_, 0));
    }
}

void GtkWebView::EndPage() {
    // The engine reports the end as a termination of the process (by the API), which comes to
    // every view of it like a death: the page is reported lost.
    webkit_web_view_terminate_web_process(View());
}

void GtkWebView::ShowHtml(std::string_view html, std::u16string_view address) {
    page_lost_ = false;
    own_page_ = true;
    own_page_started_ = false;
    showed_page_ = true;
    EndLoad();
    StopWaiting();
    const std::string page(html);
    const std::string uri = base::ToUtf8(address);
    webkit_web_view_load_alternate_html(View(), page.c_str(), uri.c_str(), nullptr);
}

void GtkWebView::ForgetOwnPage() {
    own_page_ = false;
    own_page_started_ = false;
}

void GtkWebView::SetRightButtonAsLeft(bool enabled) {
    right_button_.SetEnabled(enabled);
}

void GtkWebView::SetMuted(bool muted) {
    webkit_web_view_set_is_muted(View(), muted ? TRUE : FALSE);
}

std::u16string GtkWebView::CurrentAddress() const {
    const char* uri = webkit_web_view_get_uri(View());
    return uri != nullptr ? base::FromUtf8(uri) : std::u16string();
}

void GtkWebView::OnPolicy(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const std::string uri = RequestedUri(action);
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
        // The host may destroy this view while it answers; the decision outlives it.
        if (sink_.OnBeforeNavigate(base::FromUtf8(uri))) {
            webkit_policy_decision_ignore(decision);
        } else {
            webkit_policy_decision_use(decision);
        }
        return;
    }
    // A new window: never one of its own; the host decides where the address goes.
    webkit_policy_decision_ignore(decision);
    sink_.OnNewWindow(base::FromUtf8(uri), webkit_navigation_action_is_user_gesture(action));
}

bool GtkWebView::OnResponse(WebKitResponsePolicyDecision* decision) {
    constexpr guint kFirstErrorStatus = 400;
    if (!webkit_response_policy_decision_is_main_frame_main_resource(decision)) {
        return false;
    }
    WebKitURIResponse* response = webkit_response_policy_decision_get_response(decision);
    const guint status = webkit_uri_response_get_status_code(response);
    const char* uri = webkit_uri_response_get_uri(response);
    if (status < kFirstErrorStatus ||
        !sink_.OnErrorStatus(base::FromUtf8(uri != nullptr ? uri : ""), static_cast<int>(status))) {
        return false;
    }
    webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(decision));
    return true;
}

void GtkWebView::OnCreate(WebKitNavigationAction* action) {
    sink_.OnNewWindow(base::FromUtf8(RequestedUri(action)),
                      webkit_navigation_action_is_user_gesture(action));
}

void GtkWebView::OnProcessTerminated() {
    // Every view of the dead process hears of it before any of them is told to load again.
    context_->AfterProcessDeath(View(), [this] {
        page_lost_ = true;
        sink_.OnPageLost();
    });
}

void GtkWebView::Relaunch() {
    // A reload after a death starts a web process of its own for the page; going to the page's
    // current entry starts it as a new view's first page, in the process of the view it was
    // made related to.
    WebKitBackForwardListItem* current =
        webkit_back_forward_list_get_current_item(webkit_web_view_get_back_forward_list(View()));
    if (current != nullptr) {
        webkit_web_view_go_to_back_forward_list_item(View(), current);
    } else {
        webkit_web_view_reload(View());
    }
}

void GtkWebView::ShowLoadingColour(bool loading) {
    if (!loading_colour_) {
        return;
    }
    const base::Color colour =
        loading ? *loading_colour_ : base::Color::FromArgb(255, 255, 255, 255);
    const GdkRGBA rgba{colour.R() / 255.0, colour.G() / 255.0, colour.B() / 255.0,
                       colour.A() / 255.0};
    webkit_web_view_set_background_color(View(), &rgba);
}

void GtkWebView::OnLoadChanged(WebKitLoadEvent event) {
    if (event == WEBKIT_LOAD_STARTED) {
        ShowLoadingColour(true);
        if (own_page_) {
            own_page_started_ = true;
            return;
        }
        load_failed_ = false;
        EndLoad();  // a stop's report is the previous load's
        loading_ = true;
        const char* uri = webkit_web_view_get_uri(View());
        load_address_ = uri != nullptr ? uri : "";
        StartWaiting();
        sink_.OnLoadStarted();
        return;
    }
    if (event == WEBKIT_LOAD_COMMITTED) {
        showed_page_ = true;
        StopWaiting();  // the site answered: what shows now is its page
        return;
    }
    if (event != WEBKIT_LOAD_FINISHED) {
        return;
    }
    EndLoad();
    StopWaiting();
    ShowLoadingColour(false);
    context_->NoteInput();  // a page may give a field the keyboard as it loads
    // A failed load finishes too, before or after the host's page that replaces it starts;
    // neither finish is the page's.
    if (std::exchange(load_failed_, false)) {
        return;
    }
    if (own_page_started_) {
        ForgetOwnPage();
        return;
    }
    sink_.OnLoadFinished();
}

bool GtkWebView::OnLoadFailed(const char* uri, const GError* error) {
    if (own_page_) {
        return false;  // the host's own page, replaced before it showed
    }
    load_failed_ = true;
    EndLoad();
    StopWaiting();
    const std::string failed = uri != nullptr ? uri : "";
    // Loads the host cancelled, replaced by another or stopped are cancelled ones, as is
    // content the engine will not show in place of the page (a download). An address the
    // engine refuses to go to (a redirect to data:) is a load that failed.
    const bool cancelled =
        g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
        g_error_matches(error, WEBKIT_POLICY_ERROR,
                        WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE) ||
        g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_CANNOT_SHOW_MIME_TYPE);
    const std::string& page = !load_address_.empty() ? load_address_ : failed;
    return sink_.OnLoadFailed(base::FromUtf8(page), cancelled);
}

void GtkWebView::RewriteButton(GdkEventButton& event) {
    bool rewrite = right_button_.Latched();
    if (event.button == kRightButton) {
        if (event.type == GDK_BUTTON_PRESS) {
            rewrite = right_button_.Press();
        } else if (event.type == GDK_BUTTON_RELEASE) {
            rewrite = right_button_.Release();
        }
        if (rewrite) {
            event.button = kLeftButton;
        }
    }
    if (rewrite) {
        event.state = RightMaskAsLeft(event.state);
    }
}

void GtkWebView::RewriteMotion(GdkEventMotion& event) const {
    if (right_button_.Latched()) {
        event.state = RightMaskAsLeft(event.state);
    }
}

}  // namespace platform::gtk
