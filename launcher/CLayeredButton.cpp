/*
 * Keeps one picture per button state and draws the current one into the owner's composition.
 * SetImages clears the slots and then loads them. UpdateImage runs on every state change, picks a
 * slot and tells the listener only when the picture changes, so the owner recomposes. Draw paints
 * that picture and the caption at the button's place in the parent's client coordinates.
 */
#include "launcher/CLayeredButton.h"

#include "base/Graphics.h"
#include "base/Image.h"
#include "launcher/IRenderListener.h"
#include "skin/LoadSkinImage.h"

CLayeredButton::CLayeredButton() = default;

CLayeredButton::~CLayeredButton() = default;

// Every slot is cleared first, so a failed call leaves the button with no pictures and a null
// current picture.
bool CLayeredButton::SetImages(const ImageSet& set) {
    for (auto& image : m_Images) {
        image.reset();
    }
    m_pCurrentImage = nullptr;
    if (set.normal == 0) {
        return false;
    }
    // A picture that did not decode reads 0 × 0: as good as none.
    m_Images[kNormal] = LoadSkinImage(set.normal);
    if (m_Images[kNormal] == nullptr || m_Images[kNormal]->GetWidth() == 0) {
        m_Images[kNormal].reset();
        return false;
    }
    // A state without a number keeps an empty slot, and UpdateImage then shows the normal picture
    // for it.
    const std::pair<Slot, std::uint16_t> optional[] = {{kHover, set.hover},
                                                       {kPressed, set.pressed},
                                                       {kDisabled, set.disabled},
                                                       {kChecked, set.checked}};
    for (const auto& [slot, number] : optional) {
        if (number != 0) {
            m_Images[slot] = LoadSkinImage(number);
        }
    }
    m_pCurrentImage = m_Images[kNormal].get();
    // The -1 coordinates are ignored under SWP_NOMOVE; only the button's size changes.
    SetWindowPos(nullptr, -1, -1, static_cast<int>(m_pCurrentImage->GetWidth()),
                 static_cast<int>(m_pCurrentImage->GetHeight()),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
    return true;
}

void CLayeredButton::UpdateImage() {
    Slot slot = kNormal;
    // Hover is checked before disabled and checked, so a hovered button always shows its pressed
    // or hover picture.
    if (IsHovered()) {
        slot = IsPushed() ? kPressed : kHover;
    } else if (!IsWindowEnabled()) {
        slot = kDisabled;
    } else if (IsChecked()) {
        slot = kChecked;
    }
    const base::Image* chosen =
        m_Images[slot] != nullptr ? m_Images[slot].get() : m_Images[kNormal].get();
    const base::Image* previous = m_pCurrentImage;
    m_pCurrentImage = chosen;
    // A state change that keeps the same picture asks for no new pass.
    if (chosen != previous && m_pListener != nullptr) {
        m_pListener->OnRender(this);
    }
}

void CLayeredButton::Draw(base::Graphics& graphics) {
    if (m_pCurrentImage == nullptr) {
        return;
    }
    CRect rect;
    GetWindowRect(&rect);
    // The button's screen rectangle is turned into parent client coordinates to match the
    // composition's origin.
    GetParent()->ScreenToClient(&rect);
    const base::RectF area{static_cast<float>(rect.left), static_cast<float>(rect.top),
                           static_cast<float>(rect.Width()), static_cast<float>(rect.Height())};
    graphics.DrawImage(*m_pCurrentImage, area);
    const std::u16string caption = GetWindowText();
    if (!caption.empty()) {
        graphics.DrawString(caption, m_Font, area, m_Format, m_TextColor);
    }
}

void CLayeredButton::OnStateChanged() {
    UpdateImage();
}

// Only the mouse presses a layered button.
void CLayeredButton::OnKeyDown(UINT, UINT, UINT) {}
