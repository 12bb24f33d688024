// The state that the combo keeps beside its list, in one small record for each concern.
#pragma once

#include <string>

#include "engine/edit_window.h"
#include "framework/picture_holder.h"

namespace lattix {

struct ComboProperties {
    static constexpr int kMaxBevelWidth = 10;

    BevelType bevelType = BevelType::Inset;
    int bevelWidth = 1;
    bool allowInput = true;
    bool allowNull = true;
    bool autoRestore = true;
    bool multiLine = false;
    std::string textFormat;
    EditMask mask;
    MousePointer mousePointer = MousePointer::Default;
    PictureHolder mouseIcon;
    PictureHolder pictureDropDown;
};

// A text, and the value of the DataFieldList column that it stands for where the list shows another column.
struct ComboEntry {
    std::string text;
    std::string value;
    bool dirty = false;  // the value is still that of an earlier text
};

// Why the text of the edit part changes, which decides what follows from it.
struct TextCause {
    bool firesChange = true;
    bool keepsValue = false;  // the entry already has the value that goes with the text
    bool formatted = false;   // it is only for show, and the entry keeps its text
};

struct ComboText {
    ComboEntry current;
    ComboEntry restore;        // for Esc and for an invalid text
    ComboEntry atDrop;         // for Esc in the dropped list
    ComboEntry restoreAtDrop;  // `restore` as it was before a row was chosen in the dropped list
    VARTYPE valueType = VT_BSTR;

    TextCause cause;  // the user's edit, except while the combo puts a text in
    bool settingStockText = false;
    bool announcingValue = false;
    bool firingChange = false;
    bool firingTextError = false;
};

// In the client coordinates of the control.
struct ComboFace {
    RECT bounds{};
    RECT inner{};  // inside the bevel
    RECT editArea{};
    RECT button{};
    bool stale = true;
    bool buttonPressed = false;
    bool drawingMetafile = false;
};

struct ComboInput {
    // Where the last key went down. A typed character counts as a key for the edit part.
    bool keyToEdit = false;
    bool keyToList = false;
    bool focusLost = false;
    bool positioningList = false;  // the host is positioning a list that is not shown yet
    bool replacingEditPart = false;
};

}  // namespace lattix
