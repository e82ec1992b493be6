#include "launcher/CMicroGameClientDlg.h"

#include <algorithm>
#include <future>
#include <utility>

#include "base/Bitmap.h"
#include "base/Graphics.h"
#include "game/GameVisibility.h"
#include "skin/LoadSkinImage.h"
#include "ui/drawing/CPaintDC.h"
#include "ui/window/CWinApp.h"

namespace {

constexpr UINT kOfficialSite = 2001;
constexpr UINT kPayPage = 2002;
constexpr UINT kServicePage = 2003;
constexpr UINT kOfficialSiteToo = 2004;
constexpr UINT kMinimize = 2005;
constexpr UINT kExit = 2006;
constexpr std::uint16_t kBackground = 153;

struct ButtonRow {
    UINT id;
    CRect rect;
    CLayeredButton::ImageSet images;
};

constexpr ButtonRow kMinimizeRow{kMinimize, {1169, 189, 1194, 214}, {145, 144, 146, 144, 0}};
constexpr ButtonRow kExitRow{kExit, {1191, 210, 1230, 249}, {148, 147, 149, 147, 0}};

std::future<std::unique_ptr<base::Image>>& PictureInPreparation() {
    static std::future<std::unique_ptr<base::Image>> picture;
    return picture;
}

std::unique_ptr<base::Image> TakePicture() {
    auto& prepared = PictureInPreparation();
    return prepared.valid() ? prepared.get() : LoadSkinImage(kBackground);
}

}  // namespace

BEGIN_MESSAGE_MAP(CMicroGameClientDlg, CDialogEx)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_MOVE()
ON_MESSAGE(WM_SETFOCUS, OnSetFocusMessage)
ON_COMMAND(kOfficialSite, OnOfficialSite)
ON_COMMAND(kPayPage, OnPayPage)
ON_COMMAND(kServicePage, OnServicePage)
ON_COMMAND(kOfficialSiteToo, OnOfficialSite)
ON_COMMAND(kMinimize, OnMinimize)
ON_COMMAND(kExit, OnExit)
END_MESSAGE_MAP()

CMicroGameClientDlg::CMicroGameClientDlg(SiteAddresses sites, std::u16string tray_tip,
                                         IBossKeyStore* boss_key_store,
                                         std::function<void()> install_check)
    : CDialogEx(IDD),
      m_BrowserDlg(sites, boss_key_store),
      sites_(std::move(sites)),
      tray_tip_(std::move(tray_tip)),
      install_check_(std::move(install_check)) {
    m_hIcon = LoadIconW(128);
}

CMicroGameClientDlg::~CMicroGameClientDlg() = default;

void CMicroGameClientDlg::PrefetchPicture() {
    auto& prepared = PictureInPreparation();
    if (!prepared.valid()) {
        prepared = std::async(std::launch::async, [] { return LoadSkinImage(kBackground); });
    }
}

BOOL CMicroGameClientDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    // The desktop's task switchers and taskbar name the window by its text; no caption shows it.
    SetWindowText(AfxAppName());

    m_pBkImage = TakePicture();
    const int w = static_cast<int>(m_pBkImage->GetWidth());
    const int h = static_cast<int>(m_pBkImage->GetHeight());
    const CPoint at = CentreOnWorkArea(w, h);
    MoveWindow(at.x, at.y, w, h, TRUE);
    if ((GetExStyle() & WS_EX_LAYERED) == 0) {
        ModifyStyleEx(0, WS_EX_LAYERED);
    }
    CreateButtons();
    Render();
    // The picture needs nothing of what follows (the web engine, fonts, the session bus): it
    // goes on the screen first, and the rest comes once it is there.
    ShowWindow(SW_SHOW);
    PostMessage(kFinishStart);
    return TRUE;
}

void CMicroGameClientDlg::FinishStart() {
    CRect at;
    GetWindowRect(&at);
    // Linked before the page's first navigation, which may already be a game address: the
    // hand-off then records its game window here and puts the launcher away, and the page's
    // dialog stays where the hand-off left it.
    m_BrowserDlg.m_pLauncher = this;
    m_BrowserDlg.Create(CBrowserDlg::IDD, this);
    if (GameWindow() == nullptr) {
        m_BrowserDlg.MoveWindow(at.left + kPageOffset.x, at.top + kPageOffset.y, kPageSize.cx,
                                kPageSize.cy, TRUE);
        m_BrowserDlg.ShowWindow(SW_SHOW);
        m_BrowserDlg.SetFocus();
    }

    if (install_check_) {
        install_check_();
    }

    AddTrayIcon();
}

// The work area's own origin is not added back: the launcher is centred on the work area's
// size, measured from the screen's corner.
CPoint CMicroGameClientDlg::CentreOnWorkArea(int width, int height) const {
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return {(work.right - work.left - width) / 2, (work.bottom - work.top - height) / 2};
}

void CMicroGameClientDlg::AddTrayIcon() {
    m_nid = NOTIFYICONDATAW{};
    m_nid.cbSize = 956;
    m_nid.hWnd = m_hWnd;
    m_nid.uID = kTrayIconId;
    m_nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    m_nid.uCallbackMessage = kTrayCallback;
    m_nid.hIcon = m_hIcon;
    std::copy_n(tray_tip_.begin(),
                std::min<std::size_t>(tray_tip_.size(), std::size(m_nid.szTip) - 1), m_nid.szTip);
    // Without a notification area the game window must not hide where only the icon could
    // bring it back; it asks whether one shows the icon when it would hide.
    m_bTrayIconAdded = Shell_NotifyIconW(NIM_ADD, &m_nid) != FALSE;
    if (m_bTrayIconAdded) {
        game::SetTrayIconPresence(
            [hwnd = m_hWnd] { return IsTrayIconShown(hwnd, kTrayIconId) != FALSE; });
    }
}

void CMicroGameClientDlg::CreateButtons() {
    for (const ButtonRow* row : {&kMinimizeRow, &kExitRow}) {
        auto& member = row->id == kMinimize ? m_pMinBtn : m_pExitBtn;
        member = std::make_unique<CLayeredButton>();
        member->Create(u"", WS_CHILD | WS_VISIBLE, row->rect, this, row->id);
        member->SetImages(row->images);
        AddButton(member.get());
    }
}

void CMicroGameClientDlg::AddButton(CLayeredButton* button) {
    button->SetListener(this);
    m_ButtonList.push_back(button);
}

bool CMicroGameClientDlg::Render() {
    if (m_pBkImage == nullptr) {
        return false;
    }
    const int w = static_cast<int>(m_pBkImage->GetWidth());
    const int h = static_cast<int>(m_pBkImage->GetHeight());
    // Nothing is kept between passes: each composes a fresh, fully transparent picture.
    auto picture = base::Bitmap::Create(w, h);
    auto graphics = base::Graphics::FromBitmap(*picture);
    graphics->DrawImage(*m_pBkImage, 0, 0, w, h);
    for (CLayeredButton* button : m_ButtonList) {
        button->Draw(*graphics);
    }
    CRect window;
    GetWindowRect(&window);
    return UpdateLayeredWindow(*picture, {window.left, window.top}) != FALSE;
}

void CMicroGameClientDlg::OnRender(CLayeredButton*) {
    Render();
}

BOOL CMicroGameClientDlg::DestroyWindow() {
    for (CLayeredButton* button : m_ButtonList) {
        button->SetListener(nullptr);
    }
    m_ButtonList.clear();
    m_pMinBtn.reset();
    m_pExitBtn.reset();
    m_pBkImage.reset();
    if (m_bTrayIconAdded) {
        Shell_NotifyIconW(NIM_DELETE, &m_nid);
        m_bTrayIconAdded = false;
        game::SetTrayIconPresence(nullptr);
    }
    return CDialogEx::DestroyWindow();
}

LRESULT CMicroGameClientDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kFinishStart) {
        FinishStart();
        return 0;
    }
    if (message != kTrayCallback) {
        return CDialogEx::WindowProc(message, wParam, lParam);
    }
    if (lParam != WM_LBUTTONDOWN) {
        return 0;
    }
    if (CWnd* game = GameWindow(); game != nullptr) {
        game::ToggleGameVisibility(*game);
    } else if (IsIconic()) {
        // Before the game, the icon brings back a minimised launcher: without a window manager
        // nothing else can.
        ShowWindow(SW_RESTORE);
    }
    return 0;
}

CWnd* CMicroGameClientDlg::GameWindow() const {
    return CWnd::FromHandle(m_pGameDlg);
}

void CMicroGameClientDlg::AdoptGameWindow(CWnd& game) {
    m_pGameDlg = game.GetSafeHwnd();
    SetWindowPos(nullptr, -1000, 0, 0, 0, SWP_NOZORDER);
    ShowWindow(SW_HIDE);
}

void CMicroGameClientDlg::OnPaint() {
    if (!IsIconic()) {
        CDialogEx::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(static_cast<CDC*>(&dc)));
    CRect client;
    GetClientRect(&client);
    const int x = (client.Width() - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.Height() - GetSystemMetrics(SM_CYICON) + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

BOOL CMicroGameClientDlg::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CMicroGameClientDlg::OnLButtonDown(UINT, CPoint) {
    SendMessage(WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
    Default();
}

void CMicroGameClientDlg::OnMove(int x, int y) {
    Default();
    if (IsWindow(m_BrowserDlg.GetSafeHwnd())) {
        m_BrowserDlg.SetWindowPos(nullptr, x + kPageOffset.x, y + kPageOffset.y, 0, 0,
                                  SWP_NOSIZE | SWP_NOZORDER);
    }
}

LRESULT CMicroGameClientDlg::OnSetFocusMessage(WPARAM, LPARAM) {
    // The launcher takes no keys of its own: a window manager that gives it the keyboard (on a
    // click, or a drag by its picture) hands it on to the page's dialog, whose field keeps it.
    if (IsWindow(m_BrowserDlg.GetSafeHwnd()) && m_BrowserDlg.IsWindowVisible()) {
        m_BrowserDlg.SetFocus();
        return 0;
    }
    return Default();
}

void CMicroGameClientDlg::OnOfficialSite() {
    ShellExecuteOpen(sites_.OfficialSite());
}

void CMicroGameClientDlg::OnPayPage() {
    ShellExecuteOpen(sites_.PayPage());
}

void CMicroGameClientDlg::OnServicePage() {
    ShellExecuteOpen(sites_.ServicePage());
}

void CMicroGameClientDlg::OnMinimize() {
    // Minimised where no window manager holds it, the launcher leaves the screen and only its
    // tray icon brings it back; with neither it stays as it is rather than leave the player
    // an empty frame or nothing.
    if (CanMinimizeWindow(m_hWnd) == FALSE && !IsTrayIconVisible()) {
        return;
    }
    ShowWindow(SW_MINIMIZE);
}

bool CMicroGameClientDlg::IsTrayIconVisible() const {
    return m_bTrayIconAdded && IsTrayIconShown(m_hWnd, kTrayIconId) != FALSE;
}

void CMicroGameClientDlg::OnExit() {
    if (MessageBox(u"你确定要退出微端？", u"登录器", MB_YESNO) == IDYES) {
        ::PostMessage(m_hWnd, WM_QUIT, 0, 0);
    }
}
