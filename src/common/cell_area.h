// The drawable area of one data cell, which shows its value as text or as a check box.
#pragma once

#include <string_view>

#include "common/text_area.h"

namespace lattix {

// A box is grey while the user holds it pressed.
struct CheckBoxState {
    // "-1", "1", "True", "Yes" and "On" are checked; "0-1" is grey, and "-10" is both.
    static CheckBoxState FromText(std::string_view text);
    // "0", "-1", or one of the two grey texts.
    std::string Text() const;

    bool checked = false;
    bool gray = false;
};

// Right and bottom of `box` are inclusive. Draws nothing when one of the pens is unset.
void QVDraw3DCheckBox(Canvas& canvas, const RECT& box, CheckBoxState state, const Pen& check, const Pen& light,
                      const Pen& dark);

class CQVCellArea : public CQVTextArea {
public:
    void SetCheckBox(bool checkBox) { checkBox_ = checkBox; }
    // A 3-D box needs the fore, highlight and shadow pens.
    void SetCheckBox3D(bool checkBox3D) { checkBox3D_ = checkBox3D; }

    bool Paint(Canvas& canvas, const RECT& clip) override;

private:
    void DrawFlatCheckBox(Canvas& canvas) const;
    void Draw3DCheckBox(Canvas& canvas) const;

    bool checkBox_ = false;
    bool checkBox3D_ = true;
};

}  // namespace lattix
