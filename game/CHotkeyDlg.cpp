/*
 * Runs the boss key's setting dialog. When m_bReachNote is set, DoModal loads the dialog's
 * template, adds a static note under the existing controls and runs the dialog from that copy;
 * otherwise the stored template runs unchanged. OnInitDialog fills the hot-key field from the low
 * 16 bits of m_dwValue, and OnOK reads the field back into the value and its two halves before
 * closing.
 */
#include "game/CHotkeyDlg.h"

#include <algorithm>

#include "ui/dialogs/CDataExchange.h"

namespace {

// Dialog units: the note spans the field and the button, two lines high, with the template's
// own margin below it.
constexpr int kNoteGap = 8;
constexpr int kNoteHeight = 18;

}  // namespace

// The note takes the leftmost control's x and spans to the rightmost control's edge, and the
// template keeps its bottom margin. For example, with the lowest control ending at y 60 in a
// 75-high template, the margin is 15, the note sits at y 68 and is 18 high, and the template grows
// to 68 + 18 + 15 = 101.
DialogTemplate CHotkeyDlg::WithReachNote(DialogTemplate dialog_template) {
    int left = dialog_template.cx;
    int right = 0;
    int bottom = 0;
    for (const DialogItem& item : dialog_template.items) {
        left = std::min(left, item.x);
        right = std::max(right, item.x + item.cx);
        bottom = std::max(bottom, item.y + item.cy);
    }
    const int margin = dialog_template.cy - bottom;
    DialogItem note;
    note.id = kReachNoteId;
    note.class_name = u"Static";
    note.text = kReachNote;
    note.style = WS_CHILD | WS_VISIBLE | SS_LEFT;
    note.x = left;
    note.y = bottom + kNoteGap;
    note.cx = right - left;
    note.cy = kNoteHeight;
    dialog_template.items.push_back(note);
    dialog_template.cy = note.y + note.cy + margin;
    return dialog_template;
}

INT_PTR CHotkeyDlg::DoModal() {
    if (m_bReachNote) {
        // If the template cannot be loaded, the dialog runs without the note.
        if (const auto loaded = DialogTemplate::Load(IDD)) {
            InitFromTemplate(WithReachNote(*loaded), m_pParentWnd);
        }
    }
    return CDialogEx::DoModal();
}

void CHotkeyDlg::DoDataExchange(CDataExchange* dx) {
    CDialogEx::DoDataExchange(dx);
    DDX_Control(dx, kHotKeyId, m_HotKey);
}

BOOL CHotkeyDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    // No rules: any combination is accepted, a key without modifiers too.
    m_HotKey.SendMessage(HKM_SETHOTKEY, m_dwValue & 0xFFFF, 0);
    return TRUE;
}

void CHotkeyDlg::OnOK() {
    m_dwValue = static_cast<std::uint32_t>(m_HotKey.SendMessage(HKM_GETHOTKEY));
    m_HotKey.GetHotKey(m_wVirtualKey, m_wModifiers);
    CDialogEx::OnOK();
}
