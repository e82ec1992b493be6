#include "game/CGameDialog.h"

#include <algorithm>
#include <iterator>

#include "base/TextEncoding.h"
#include "game/BossKey.h"
#include "game/CHotkeyDlg.h"
#include "game/GameCommand.h"
#include "game/GameVisibility.h"
#include "game/PayAddress.h"
#include "game/ResizeZones.h"
#include "game/StripReach.h"
#include "platform/Backend.h"
#include "ui/WinApi.h"
#include "ui/dialogs/CDataExchange.h"
#include "ui/window/Framework.h"

// The commands are the game window's own vocabulary.
using game::CommandId;
using game::GameCommand;

BEGIN_MESSAGE_MAP(CGameDialog, CDialogEx)
ON_WM_SIZE()
ON_WM_MOVE()
ON_WM_CTLCOLOR()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_COMMAND(GameCommand::Refresh, OnRefresh)
ON_COMMAND(GameCommand::PayPage, OnPayPage)
ON_COMMAND(GameCommand::OfficialSite, OnOfficialSite)
ON_COMMAND(GameCommand::Minimize, OnMinimize)
ON_COMMAND(GameCommand::Maximize, OnMaximize)
ON_COMMAND(GameCommand::Exit, OnExit)
ON_COMMAND(GameCommand::Hide, OnHide)
ON_COMMAND(GameCommand::BossKey, OnBossKeySettings)
ON_COMMAND(GameCommand::ClearCache, OnClearCache)
ON_WM_HOTKEY()
ON_MESSAGE(WM_SHOWWINDOW, OnShowWindowMessage)
END_MESSAGE_MAP()

namespace {

// A button's place in the title strip: the row it sits in, at a distance from the client
// area's right edge, or fixed where it was created.
enum class Row { Fixed, Icons, Text };

constexpr int kIconRowTop = 2;
constexpr int kTextRowTop = 20;

int RowTop(Row row) {
    return row == Row::Icons ? kIconRowTop : kTextRowTop;
}

// Normal, hover and disabled PNG resource numbers; 0 for none.
struct Pictures {
    UINT normal;
    UINT hover;
    UINT disabled;
};

// A title strip button: its control id, caption, pictures, place, and the rectangle it is
// created in, whose size its pictures replace (and whose origin its place replaces).
struct StripButton {
    UINT id;
    const char16_t* caption;
    Pictures pictures;
    Row row;
    int from_right;
    CRect created;
};

constexpr CRect kTextRowRect{400, 10, 500, 30};
constexpr CRect kIconRowRect{200, 0, 300, 30};
constexpr CRect kOtherRect{0, 0, 100, 100};

// In the order the buttons are made. The text row runs leftwards from 180 in steps of 70.
constexpr StripButton kStrip[CGameDialog::kButtonCount] = {
    {CommandId(GameCommand::Refresh), u"刷新", {159, 161, 160}, Row::Text, 460, kTextRowRect},
    {CommandId(GameCommand::PayPage), u"充值", {156, 158, 157}, Row::Text, 390, kTextRowRect},
    {CommandId(GameCommand::OfficialSite), u"官网", {162, 164, 163}, Row::Text, 320, kTextRowRect},
    {CommandId(GameCommand::Minimize), nullptr, {165, 167, 166}, Row::Icons, 90, kIconRowRect},
    {CommandId(GameCommand::Maximize), nullptr, {168, 170, 169}, Row::Icons, 60, kIconRowRect},
    {CommandId(GameCommand::Exit), nullptr, {171, 173, 172}, Row::Icons, 30, kIconRowRect},
    {CGameDialog::kLogoId, nullptr, {150, 0, 0}, Row::Fixed, 0, kOtherRect},
    {CommandId(GameCommand::Hide), nullptr, {179, 180, 0}, Row::Icons, 120, kOtherRect},
    {CommandId(GameCommand::BossKey), u"老板键", {177, 178, 0}, Row::Text, 250, kOtherRect},
    {CommandId(GameCommand::ClearCache), u"清缓存", {184, 185, 0}, Row::Text, 180, kOtherRect},
};

// How long a moved window's place must stay put before it is brought back within reach: a
// drag the window manager or the toolkit carries out tells the program of no end.
constexpr int kSettleMs = 300;

CRect WorkArea() {
    CRect work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

constexpr std::u16string_view kTitleFormatStart = u"双线";
constexpr std::u16string_view kTitleFormatEnd = u"区";
constexpr std::size_t kTitleUnits = 100;

constexpr const char16_t* kMinimizeInsteadText =
    u"未找到系统托盘，老板键也未设置或已被其他程序占用，隐藏后将无法找回游戏窗口。\n"
    u"游戏窗口将最小化到任务栏，点击任务栏按钮即可恢复。设置可用的老板键后即可隐藏。";

bool IsKeyboardMessage(UINT message) {
    return message >= WM_KEYDOWN && message <= WM_UNICHAR;
}

}  // namespace

CGameDialog::CGameDialog(SiteAddresses sites, IBossKeyStore* boss_key_store)
    : CDialogEx(IDD), sites_(std::move(sites)), boss_key_store_(boss_key_store) {}

CGameDialog::~CGameDialog() {
    StopSettleTimer();
}

CGameDialog* CGameDialog::Open(SiteAddresses sites, IBossKeyStore* boss_key_store,
                               std::u16string_view address, std::u16string_view server_id,
                               std::u16string_view account, CWnd* parent) {
    auto game = std::make_unique<CGameDialog>(std::move(sites), boss_key_store);
    const auto copy = [](std::u16string_view value, char16_t(&field)[100]) {
        value = base::CutToUnits(value, std::size(field) - 1);
        std::copy(value.begin(), value.end(), field);
        field[value.size()] = u'\0';
    };
    copy(server_id, game->m_szServerId);
    copy(account, game->m_szAccount);
    if (!game->Create(IDD, parent)) {
        return nullptr;
    }
    game->ShowWindow(SW_SHOW);
    game->m_Browser.Navigate(address);
    game->m_Browser.SetFocus();
    return game.release();
}

void CGameDialog::DoDataExchange(CDataExchange* dx) {
    CDialogEx::DoDataExchange(dx);
    DDX_Control(dx, kBrowserId, m_Browser);
    DDX_Control(dx, kTitleId, m_Title);
}

BOOL CGameDialog::OnInitDialog() {
    CDialogEx::OnInitDialog();
    m_hBackground = GetStockBrush(BLACK_BRUSH);
    SetIcon(LoadIconW(kIconId), TRUE);
    SetIcon(LoadIconW(kIconId), FALSE);
    ModifyStyleEx(0, WS_EX_APPWINDOW, 0);
    SetParent(nullptr);
    ShowWindow(SW_SHOWMAXIMIZED);
    m_bMaximized = true;
    ReadClientRect();
    m_bDragging = false;
    m_nResizeZone = game::ResizeZone::None;
    CreateTitleStrip();
    Layout(m_ClientRect.Width(), m_ClientRect.Height());
    if (boss_key_store_ != nullptr) {
        // A key another program holds fails in silence; the stored value tries again next time.
        m_bHotKeyRegistered = game::RegisterBossKey(*this, boss_key_store_->ReadHotkey());
    }
    m_Browser.SetFocus();
    m_Browser.SetRightButtonAsLeft(true);
    SetUpTitle();
    return TRUE;
}

void CGameDialog::SetUpTitle() {
    m_Title.SetBackColor(RGB(0, 0, 0));
    m_Title.SetForeColor(RGB(0xFF, 0xFF, 0xFF));
    m_Title.SetFontParams(16, 0, FW_NORMAL, 0, 0, 0, u"宋体");
    // The title and its terminator fit in 100 units: an id too long for that is shortened so
    // the server's name still reads as one.
    const std::size_t room = kTitleUnits - 1 - kTitleFormatStart.size() - kTitleFormatEnd.size();
    std::u16string title(kTitleFormatStart);
    title += base::CutToUnits(m_szServerId, room);
    title += kTitleFormatEnd;
    m_Title.SetWindowText(title);
    // The desktop's task switchers and taskbar name the window by its own text; the window has
    // no caption to show it.
    SetWindowText(title);
}

void CGameDialog::CreateTitleStrip() {
    for (std::size_t i = 0; i < kButtonCount; ++i) {
        const StripButton& spec = kStrip[i];
        auto button = std::make_unique<CImageButton>();
        button->Create(spec.caption, WS_CHILD | WS_VISIBLE, spec.created, this, spec.id);
        button->SetImages(spec.pictures.normal, spec.pictures.hover, spec.pictures.disabled);
        if (spec.id == kLogoId) {
            // The logo only shows; the pointer over it is the window's own surface.
            button->EnableWindow(FALSE);
        }
        m_Buttons[i] = std::move(button);
    }
    if (m_Browser.GetSafeHwnd() != nullptr) {
        m_Browser.BringWindowToTop();
    }
}

CImageButton* CGameDialog::Button(UINT id) const {
    for (std::size_t i = 0; i < kButtonCount; ++i) {
        if (kStrip[i].id == id) {
            return m_Buttons[i].get();
        }
    }
    return nullptr;
}

void CGameDialog::Layout(int width, int height) {
    if (m_Browser.GetSafeHwnd() != nullptr) {
        m_Browser.MoveWindow(kBorder, kTitleStripHeight, width - 2 * kBorder,
                             height - kTitleStripHeight - kBorder, TRUE);
    }
    PlaceTitleStrip(width);
}

void CGameDialog::PlaceTitleStrip(int width) {
    for (std::size_t i = 0; i < kButtonCount; ++i) {
        const StripButton& spec = kStrip[i];
        if (spec.row != Row::Fixed && m_Buttons[i] != nullptr) {
            m_Buttons[i]->SetWindowPos(nullptr, width - spec.from_right, RowTop(spec.row), 0, 0,
                                       SWP_NOSIZE);
        }
    }
}

void CGameDialog::ToggleMaximize() {
    if (m_bMaximized) {
        ShowWindow(SW_SHOWNORMAL);
        m_bMaximized = false;
        // The normal place was worked out around the launcher's page, on whatever screen there
        // was then; restored, the window is placed again, within the work area it has now.
        PlaceWithinReach(game::FitInside(WindowRect(), WorkArea()));
    } else {
        ShowWindow(SW_SHOWMAXIMIZED);
        m_bMaximized = true;
    }
}

CRect CGameDialog::WindowRect() const {
    CRect window;
    GetWindowRect(&window);
    return window;
}

void CGameDialog::PlaceWithinReach(const CRect& place) {
    if (place != WindowRect()) {
        MoveWindow(place, TRUE);
    }
}

void CGameDialog::OnMove(int, int) {
    Default();
    if (m_bDragging || IsIconic() ||
        game::KeepStripOn(WindowRect(), WorkArea(), kTitleStripHeight) == WindowRect()) {
        return;
    }
    // The player may still be dragging: the window comes back once it has stayed put.
    StopSettleTimer();
    platform::Backend& backend = ui::Framework::Get().Backend();
    m_nSettleTimer = backend.StartTimer(kSettleMs, [this] {
        m_nSettleTimer = 0;
        const CRect settled = WindowRect();
        // Asked once from a place: a window manager that puts the window back there is not
        // fought.
        if (!IsIconic() && settled != m_SettledOffPlace) {
            m_SettledOffPlace = settled;
            PlaceWithinReach(game::KeepStripOn(settled, WorkArea(), kTitleStripHeight));
        }
    });
}

void CGameDialog::StopSettleTimer() {
    if (m_nSettleTimer != 0) {
        ui::Framework::Get().Backend().StopTimer(m_nSettleTimer);
        m_nSettleTimer = 0;
    }
}

void CGameDialog::ReadClientRect() {
    GetClientRect(&m_ClientRect);
}

void CGameDialog::OnSize(UINT type, int cx, int cy) {
    if (type == SIZE_MINIMIZED) {
        Default();
        return;
    }
    if (type == SIZE_MAXIMIZED) {
        CRect work;
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        MoveWindow(work, TRUE);
        Layout(work.Width(), work.Height());
    } else {
        Layout(cx, cy);
    }
    ReadClientRect();
    Default();
}

HBRUSH CGameDialog::OnCtlColor(CDC* dc, CWnd* wnd, UINT kind) {
    if (wnd == this) {
        return m_hBackground;
    }
    return CDialogEx::OnCtlColor(dc, wnd, kind);
}

BOOL CGameDialog::PreTranslateMessage(MSG* msg) {
    if (IsKeyboardMessage(msg->message)) {
        // Keys go to the page as they are: no tabbing, default button or Escape here.
        return FALSE;
    }
    if (msg->message == WM_RBUTTONDOWN) {
        msg->message = WM_LBUTTONDOWN;
    } else if (msg->message == WM_RBUTTONUP) {
        msg->message = WM_LBUTTONUP;
    }
    return CDialogEx::PreTranslateMessage(msg);
}

void CGameDialog::OnMouseMove(UINT, CPoint point) {
    Default();
    if (m_bDragging) {
        DragBorder(point);
        return;
    }
    m_nResizeZone = game::ResizeZoneAt(point, m_ClientRect.right, m_ClientRect.bottom);
    SetCursor(LoadCursorW(nullptr, game::ResizeCursorFor(m_nResizeZone)));
}

void CGameDialog::DragBorder(CPoint point) {
    CRect window;
    GetWindowRect(&window);
    if (game::ResizeStep(m_nResizeZone, point, m_DragPoint, window)) {
        window = game::StopStripEdges(window, WorkArea(), kTitleStripHeight);
        MoveWindow(window.left, window.top, window.Width(), window.Height(), TRUE);
    }
}

void CGameDialog::OnLButtonDown(UINT, CPoint point) {
    if (m_nResizeZone != game::ResizeZone::None && !m_bDragging) {
        m_DragPoint = point;
        m_bDragging = true;
        SetCapture();
        return;
    }
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION,
                static_cast<LPARAM>((static_cast<DWORD>(point.y) & 0xFFFF) << 16 |
                                    (static_cast<DWORD>(point.x) & 0xFFFF)));
    Default();
}

void CGameDialog::OnLButtonDblClk(UINT, CPoint) {
    ToggleMaximize();
    Default();
}

void CGameDialog::OnLButtonUp(UINT, CPoint) {
    Default();
    if (m_bDragging) {
        m_bDragging = false;
        m_nResizeZone = game::ResizeZone::None;
        ReleaseCapture();
    }
}

BOOL CGameDialog::DestroyWindow() {
    StopSettleTimer();
    for (auto& button : m_Buttons) {
        if (button != nullptr) {
            button->DestroyWindow();
            button.reset();
        }
    }
    if (m_bHotKeyRegistered) {
        UnregisterHotKey(m_hWnd, game::kBossKeyId);
        m_bHotKeyRegistered = false;
    }
    return CDialogEx::DestroyWindow();
}

void CGameDialog::OnRefresh() {
    m_Browser.Refresh();
}

void CGameDialog::OnPayPage() {
    ShellExecuteOpen(game::PayAddress(sites_.PayPage(), m_szServerId, m_szAccount));
}

void CGameDialog::OnOfficialSite() {
    ShellExecuteOpen(sites_.OfficialSite());
}

void CGameDialog::OnMinimize() {
    if (CanMinimizeWindow(m_hWnd) == FALSE) {
        // Nothing would hold the window or give it back: hiding takes it off the screen as
        // well, with the tray icon or the boss key to bring it back, and without those it stays.
        if (HasWayBack()) {
            game::ToggleGameVisibility(*this);
        }
        return;
    }
    ShowWindow(SW_MINIMIZE);
}

void CGameDialog::OnMaximize() {
    ToggleMaximize();
}

void CGameDialog::OnExit() {
    if (MessageBox(u"此操作将退出游戏，确定此次操作？", u"提示", MB_YESNO) != IDYES) {
        return;
    }
    // Nobody owns the game window: ending it ends the program.
    DestroyWindow();
    delete this;
    PostQuitMessage(0);
}

void CGameDialog::OnHide() {
    if (game::IsGameVisible() && !HasWayBack()) {
        MinimizeInsteadOfHiding();
        return;
    }
    game::ToggleGameVisibility(*this);
}

bool CGameDialog::HasWayBack() const {
    return m_bHotKeyRegistered || game::IsTrayIconPresent();
}

// Hidden, the window would be out of reach until the program ends; minimised, its taskbar
// button brings it back. The player learns why once, before it happens.
void CGameDialog::MinimizeInsteadOfHiding() {
    if (CanMinimizeWindow(m_hWnd) == FALSE) {
        return;  // nothing would hold it either: the window stays
    }
    if (!m_bToldOfMinimizing) {
        m_bToldOfMinimizing = true;
        MessageBox(kMinimizeInsteadText, u"提示", MB_OK);
    }
    ShowWindow(SW_MINIMIZE);
}

void CGameDialog::OnClearCache() {
    ClearWebCookies();
    // The player hears of it even when nothing could be cleared.
    MessageBox(u"已清空缓存", nullptr, MB_OK);  // captioned with the application's name
}

void CGameDialog::OnBossKeySettings() {
    CHotkeyDlg dialog(this);
    dialog.m_dwValue = boss_key_store_ != nullptr ? boss_key_store_->ReadHotkey() : 0;
    dialog.m_bReachNote = ShouldTellBossKeyReach();
    if (dialog.m_bReachNote && boss_key_store_ != nullptr) {
        boss_key_store_->WriteReachNoteShown();
    }
    if (dialog.DoModal() != IDOK) {
        return;
    }
    if (boss_key_store_ != nullptr) {
        boss_key_store_->WriteHotkey(dialog.m_dwValue);
    }
    if (m_bHotKeyRegistered) {
        UnregisterHotKey(m_hWnd, game::kBossKeyId);
        m_bHotKeyRegistered = false;
    }
    const std::uint32_t value =
        static_cast<std::uint32_t>(dialog.m_wModifiers) << 8 | (dialog.m_wVirtualKey & 0xFF);
    m_bHotKeyRegistered = game::RegisterBossKey(*this, value);
}

// Where the desktop cannot give the key to the program whatever has the keyboard, the player
// reads so once, the first time the key's dialog opens there; after that it would only nag.
bool CGameDialog::ShouldTellBossKeyReach() const {
    if (HotKeysReachAllPrograms() != FALSE) {
        return false;
    }
    return boss_key_store_ == nullptr || !boss_key_store_->ReadReachNoteShown();
}

void CGameDialog::OnHotKey(UINT id, UINT, UINT) {
    if (id == game::kBossKeyId) {
        game::ToggleGameVisibility(*this);
    }
}

LRESULT CGameDialog::OnShowWindowMessage(WPARAM shown, LPARAM) {
    // A hidden game makes no sound: the boss key hides it from ears too.
    m_Browser.SetMuted(shown == FALSE);
    return Default();
}
