#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "base/Color.h"
#include "base/Font.h"
#include "base/StringFormat.h"
#include "ui/controls/CButton.h"

namespace base {
class Graphics;
class Image;
}  // namespace base
struct IRenderListener;

// A button of a layered window. It takes the mouse like any button, but not the keyboard, and
// shows nothing by itself: it draws its current state's picture, and its caption, into its
// owner's composition, and asks the owner for a new pass whenever that picture changes.
class CLayeredButton : public CButton {
  public:
    // PNG resource numbers for each state; 0 for none. The normal one is required.
    struct ImageSet {
        std::uint16_t normal = 0;
        std::uint16_t disabled = 0;
        std::uint16_t hover = 0;
        std::uint16_t pressed = 0;
        std::uint16_t checked = 0;
    };

    CLayeredButton();
    ~CLayeredButton() override;

    // Loads the state pictures and sizes the button to the normal one; false without a
    // normal picture, and the button then holds none.
    bool SetImages(const ImageSet& images);
    // Chooses the picture for the current state; asks for a pass when it changed.
    virtual void UpdateImage();
    // Draws into a composition whose origin is the parent's client origin.
    virtual void Draw(base::Graphics& graphics);

    void SetListener(IRenderListener* listener) { m_pListener = listener; }
    // Null when the button has no pictures.
    const base::Image* GetCurrentImage() const { return m_pCurrentImage; }

  protected:
    void OnStateChanged() override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;

  private:
    enum Slot { kNormal, kDisabled, kHover, kPressed, kChecked, kSlots };

    const base::Image* m_pCurrentImage = nullptr;
    base::StringFormat m_Format = base::StringFormat::Centered();
    base::Font m_Font{u"Arial", 12};
    base::Color m_TextColor = base::Color{0xFF000000};
    std::array<std::unique_ptr<base::Image>, kSlots> m_Images;
    IRenderListener* m_pListener = nullptr;
};
