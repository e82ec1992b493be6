/*
 * Builds dialog windows from templates. CreateFromTemplate loads the template, makes its font and
 * base units, creates the hidden window centred on its owner, creates the child controls through
 * ControlFactory and then sends WM_INITDIALOG. Create makes the dialog modeless; DoModal disables
 * the owner, runs a nested loop until EndDialog clears continue_modal_, then re-enables the owner,
 * hands the focus back and destroys the window. PreTranslateMessage gives Escape, Enter and Tab
 * their dialog meaning. modal_ must be set before CreateFromTemplate, because it decides the
 * window's modal flag.
 */
#include "ui/dialogs/CDialog.h"

#include <algorithm>

#include "base/Bitmap.h"
#include "base/Graphics.h"
#include "platform/Backend.h"
#include "ui/WinApi.h"
#include "ui/controls/CButton.h"
#include "ui/dialogs/CDataExchange.h"
#include "ui/dialogs/ControlFactory.h"
#include "ui/drawing/CBrush.h"
#include "ui/window/Framework.h"
#include "ui/window/WindowState.h"
#include "ui/window/WindowTree.h"

namespace {

constexpr std::u16string_view kBaseUnitSample =
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// The average character width and the height of the dialog font, as GDI measures them.
DialogUnits BaseUnitsOf(const base::Font& font) {
    // A 1×1 bitmap exists only to get a graphics object that can measure text.
    auto scratch = base::Bitmap::Create(1, 1);
    auto g = base::Graphics::FromBitmap(*scratch);
    const base::SizeF sample = g->MeasureString(kBaseUnitSample, font);
    const int width = static_cast<int>(sample.width + 0.5f);
    // The sample has 52 letters, and (width / 26 + 1) / 2 rounds width / 52; a sample 364 pixels
    // wide gives (14 + 1) / 2 = 7.
    return {(width / 26 + 1) / 2, static_cast<int>(sample.height + 0.5f)};
}

bool IsKeyMessage(UINT message) {
    return message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

CDialog::CDialog(UINT template_id, CWnd* parent)
    : m_pParentWnd(parent), template_id_(template_id) {}

void CDialog::InitFromTemplate(const DialogTemplate& dialog_template, CWnd* parent) {
    template_ = dialog_template;
    m_pParentWnd = parent;
}

BOOL CDialog::Create(UINT template_id, CWnd* parent) {
    template_id_ = template_id;
    return Create(parent);
}

BOOL CDialog::Create(CWnd* parent) {
    modal_ = false;
    return CreateFromTemplate(parent != nullptr ? parent : m_pParentWnd);
}

BOOL CDialog::CreateFromTemplate(CWnd* parent) {
    if (!template_) {
        template_ = DialogTemplate::Load(template_id_);
    }
    if (!template_) {
        return FALSE;
    }
    const DialogTemplate& t = *template_;
    LOGFONTW lf;
    // Points to pixels at 96 dpi, negated so the font matches on character height: 9 points gives
    // (864 + 36) / 72 = 12, so the height is -12.
    lf.lfHeight = -(t.font_points * 96 + 36) / 72;
    lf.lfWeight = FW_NORMAL;
    std::copy_n(t.font_face.begin(), std::min<std::size_t>(t.font_face.size(), 31), lf.lfFaceName);
    font_.CreateFontIndirect(&lf);
    units_ = BaseUnitsOf(font_.GetSafeHandle()->font);
    // A modal frame is the window's, as the system's dialog manager makes it.
    const DWORD ex_style = t.ex_style | ((t.style & DS_MODALFRAME) != 0 ? WS_EX_DLGMODALFRAME : 0);
    // Created hidden; the window shows only after its items exist and WM_INITDIALOG has run.
    if (!CreateEx(ex_style, t.caption, t.style & ~WS_VISIBLE, PlaceOnScreen(parent), parent, 0)) {
        return FALSE;
    }
    // Modal to its owner: a dialog without one (the launcher) keeps no other window from input.
    m_hWnd->modal = modal_ && m_hWnd->owner != nullptr;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font_.GetSafeHandle()), FALSE);
    CreateItems();
    // Sent after the items exist, so OnInitDialog and DDX_Control can find the controls.
    SendMessage(WM_INITDIALOG);
    // m_hWnd is checked again because the initialisation may have destroyed the window.
    if (m_hWnd != nullptr && (t.style & WS_VISIBLE) != 0) {
        ShowWindow(SW_SHOW);
    }
    return m_hWnd != nullptr ? TRUE : FALSE;
}

CRect CDialog::PlaceOnScreen(CWnd* parent) const {
    const DialogTemplate& t = *template_;
    const CRect size = units_.ToPixels(t.x, t.y, t.cx, t.cy);
    // Dialogs open centred on their owner, or on the work area when they have none.
    CRect around;
    if (parent != nullptr && parent->GetSafeHwnd() != nullptr) {
        parent->GetTopLevelParent()->GetWindowRect(&around);
    } else {
        around = ui::Framework::Get().Backend().WorkArea();
    }
    // Centring example: an owner 1920 wide starting at 0 and a dialog 400 wide give a left edge of
    // 760.
    return CRect::FromXywh(around.left + (around.Width() - size.Width()) / 2,
                           around.top + (around.Height() - size.Height()) / 2, size.Width(),
                           size.Height());
}

void CDialog::CreateItems() {
    for (const DialogItem& item : template_->items) {
        // An unknown class name gives a plain CWnd, so the item still gets a window.
        std::unique_ptr<CWnd> control = ControlFactory::Make(item.class_name);
        const CRect rect = units_.ToPixels(item.x, item.y, item.cx, item.cy);
        // An item whose window fails to create is dropped; items_ keeps only those that were
        // created.
        if (control->CreateEx(item.ex_style, item.text, item.style | WS_CHILD, rect, this,
                              item.id)) {
            control->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font_.GetSafeHandle()),
                                 FALSE);
            items_.push_back(std::move(control));
        }
    }
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
    // A TRUE result asks for the default focus and is also the message's return value.
    const BOOL focus_default = OnInitDialog();
    // The first control takes the keyboard, from whichever window had it, unless the
    // initialisation gave it to a control of this dialog itself.
    if (focus_default && m_hWnd != nullptr && !FocusIsInside()) {
        if (HWND first = FirstTabStop(); first != nullptr) {
            first->wnd->SetFocus();
        }
    }
    return focus_default;
}

bool CDialog::FocusIsInside() const {
    const CWnd* focus = CWnd::GetFocus();
    return focus != nullptr && ui::tree::IsDescendant(focus->m_hWnd, m_hWnd);
}

HWND CDialog::FirstTabStop() const {
    for (HWND child : m_hWnd->children) {
        if ((child->style & WS_TABSTOP) != 0 && child->IsVisible() && child->IsEnabled()) {
            return child;
        }
    }
    return nullptr;
}

INT_PTR CDialog::DoModal() {
    CWnd* owner = m_pParentWnd != nullptr ? m_pParentWnd->GetTopLevelParent() : nullptr;
    // Only an owner that was enabled is disabled, so only that owner is re-enabled afterwards.
    const bool disable_owner = owner != nullptr && owner->IsWindowEnabled();
    if (disable_owner) {
        owner->EnableWindow(FALSE);
    }
    modal_ = true;
    continue_modal_ = true;
    m_nModalResult = -1;
    if (CreateFromTemplate(m_pParentWnd)) {
        // continue_modal_ is checked again because EndDialog may already have run during
        // OnInitDialog; the dialog then closes without ever showing.
        if (m_hWnd != nullptr && continue_modal_) {
            ShowWindow(SW_SHOW);
            ui::Framework::Get().Queue().RunModalLoop(
                [this] { return continue_modal_ && m_hWnd != nullptr; });
        }
    }
    // The owner may have been destroyed while the loop ran.
    if (disable_owner && owner->GetSafeHwnd() != nullptr) {
        owner->EnableWindow(TRUE);
    }
    // The keyboard goes back to the owner, as the system activates it when its modal dialog
    // goes away.
    if (m_hWnd != nullptr && FocusIsInside() && owner != nullptr && owner->IsWindowVisible() &&
        owner->IsWindowEnabled()) {
        owner->SetFocus();
    }
    if (m_hWnd != nullptr) {
        ShowWindow(SW_HIDE);
        DestroyWindow();
    }
    modal_ = false;
    return m_nModalResult;
}

void CDialog::EndDialog(int result) {
    m_nModalResult = result;
    if (modal_) {
        continue_modal_ = false;
        // Wakes the modal loop if it is waiting, so it sees that it is done.
        PostMessage(WM_NULL);
    } else {
        ShowWindow(SW_HIDE);
    }
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // The base UpdateData always returns TRUE, so OK always ends the dialog here.
    if (UpdateData(TRUE)) {
        EndDialog(IDOK);
    }
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

BOOL CDialog::UpdateData(BOOL save) {
    CDataExchange dx(this, save);
    DoDataExchange(&dx);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
    // Only key-down messages aimed at this dialog or one of its descendants are handled.
    if (msg == nullptr || m_hWnd == nullptr || !IsKeyMessage(msg->message) ||
        !ui::tree::IsDescendant(msg->hwnd, m_hWnd)) {
        return FALSE;
    }
    return HandleDialogKey(*msg);
}

BOOL CDialog::HandleDialogKey(const MSG& msg) {
    switch (msg.wParam) {
        case VK_ESCAPE:
            // Escape acts as a click on IDCANCEL, which reaches OnCancel through the message map.
            SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
            return TRUE;
        case VK_RETURN: {
            // Enter clicks the focused push button, or else the default one.
            CWnd* focus = CWnd::GetFocus();
            // Button types at or below BS_DEFPUSHBUTTON are the push and default push buttons;
            // check boxes and radio buttons fall back to the default button.
            const bool focus_is_button = focus != nullptr && dynamic_cast<CButton*>(focus) &&
                                         ui::tree::IsDescendant(focus->m_hWnd, m_hWnd) &&
                                         (focus->GetStyle() & BS_TYPEMASK) <= BS_DEFPUSHBUTTON;
            int id = IDOK;
            if (focus_is_button) {
                id = focus->GetDlgCtrlID();
            } else {
                // The first default push button among the direct children; IDOK stays when there
                // is none.
                for (HWND child : m_hWnd->children) {
                    if (dynamic_cast<CButton*>(child->wnd) != nullptr &&
                        (child->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
                        id = static_cast<int>(child->id);
                        break;
                    }
                }
            }
            SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED));
            return TRUE;
        }
        case VK_TAB:
            // With Shift held, Tab moves backwards.
            MoveFocus((GetKeyState(VK_SHIFT) & 0x8000) == 0);
            return TRUE;
        default:
            return FALSE;
    }
}

void CDialog::MoveFocus(bool forward) {
    std::vector<HWND> stops;
    for (HWND child : m_hWnd->children) {
        if ((child->style & WS_TABSTOP) != 0 && child->IsVisible() && child->IsEnabled()) {
            stops.push_back(child);
        }
    }
    if (stops.empty()) {
        return;
    }
    CWnd* focus = CWnd::GetFocus();
    // If the focus is not on a stop, index stays 0 and the first stop takes it in either
    // direction.
    auto it = std::find(stops.begin(), stops.end(), focus != nullptr ? focus->m_hWnd : nullptr);
    std::size_t index = 0;
    if (it != stops.end()) {
        const auto at = static_cast<std::size_t>(it - stops.begin());
        // Wraps at both ends: with 3 stops and the focus at 0, going backwards gives (0 + 3 - 1) %
        // 3 = 2.
        index = forward ? (at + 1) % stops.size() : (at + stops.size() - 1) % stops.size();
    }
    stops[index]->wnd->SetFocus();
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND: {
            // wParam carries the CDC pointer, and it is passed on unchanged with WM_CTLCOLORDLG.
            auto* dc = reinterpret_cast<CDC*>(wParam);
            auto brush = reinterpret_cast<HBRUSH>(
                SendMessage(WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(m_hWnd)));
            CRect client;
            GetClientRect(&client);
            if (dc != nullptr) {
                dc->FillRect(&client, brush != nullptr ? brush : GetDialogFaceBrush());
            }
            return TRUE;
        }
        case WM_CLOSE:
            // Closing acts as Cancel, so OnCancel decides how the dialog ends.
            SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
            return 0;
        case WM_SETFOCUS:
            // A dialog keeps no keyboard of its own: its first control takes it, as a page in
            // a dialog that is given the focus must.
            if (HWND first = FirstTabStop(); first != nullptr) {
                first->wnd->SetFocus();
            }
            return 0;
        default:
            return CWnd::DefWindowProc(message, wParam, lParam);
    }
}
