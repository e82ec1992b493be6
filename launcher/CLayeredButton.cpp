#include "launcher/CLayeredButton.h"

#include "base/Graphics.h"
#include "base/Image.h"
#include "launcher/IRenderListener.h"
#include "skin/LoadSkinImage.h"

CLayeredButton::CLayeredButton() = default;

CLayeredButton::~CLayeredButton() = default;

bool CLayeredButton::SetImages(const ImageSet& set) {
    for (auto& image : images_) {
        image.reset();
    }
    current_ = nullptr;
    if (set.normal == 0) {
        return false;
    }
    // A picture that did not decode reads 0 × 0: as good as none.
    images_[kNormal] = LoadSkinImage(set.normal);
    if (images_[kNormal] == nullptr || images_[kNormal]->GetWidth() == 0) {
        images_[kNormal].reset();
        return false;
    }
    const std::pair<Slot, std::uint16_t> optional[] = {{kHover, set.hover},
                                                       {kPressed, set.pressed},
                                                       {kDisabled, set.disabled},
                                                       {kChecked, set.checked}};
    for (const auto& [slot, number] : optional) {
        if (number != 0) {
            images_[slot] = LoadSkinImage(number);
        }
    }
    current_ = images_[kNormal].get();
    SetWindowPos(nullptr, -1, -1, static_cast<int>(current_->GetWidth()),
                 static_cast<int>(current_->GetHeight()),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
    return true;
}

void CLayeredButton::UpdateImage() {
    Slot slot = kNormal;
    if (IsHovered()) {
        slot = IsPushed() ? kPressed : kHover;
    } else if (!IsWindowEnabled()) {
        slot = kDisabled;
    } else if (IsChecked()) {
        slot = kChecked;
    }
    const base::Image* chosen =
        images_[slot] != nullptr ? images_[slot].get() : images_[kNormal].get();
    const base::Image* previous = current_;
    current_ = chosen;
    if (chosen != previous && listener_ != nullptr) {
        listener_->OnRender(this);
    }
}

void CLayeredButton::Draw(base::Graphics& graphics) {
    if (current_ == nullptr) {
        return;
    }
    CRect rect;
    GetWindowRect(&rect);
    GetParent()->ScreenToClient(&rect);
    const base::RectF area{static_cast<float>(rect.left), static_cast<float>(rect.top),
                           static_cast<float>(rect.Width()), static_cast<float>(rect.Height())};
    graphics.DrawImage(*current_, area);
    const std::u16string caption = GetWindowText();
    if (!caption.empty()) {
        graphics.DrawString(caption, font_, area, format_, text_color_);
    }
}

void CLayeredButton::OnStateChanged() {
    UpdateImage();
}

// Only the mouse presses a layered button.
void CLayeredButton::OnKeyDown(UINT, UINT, UINT) {}
