// The private window messages with which the library's windows talk to each other. They are sent unless they are said
// to be posted, and a parameter that is not mentioned is 0.
#pragma once

#include <optional>
#include <string>

#include "platform/window.h"

namespace lattix {

// To any of the three controls.
inline constexpr UINT QVM_HoverTick = 0x465;           // lParam: the pointer on the screen
inline constexpr UINT QVM_AutoRepeat = 0x466;          // posted while a mouse button is held
inline constexpr UINT QVM_CloseInCellCombo = 0x467;    // lParam: the click on the screen
inline constexpr UINT QVM_ScrollRangeChanged = 0x468;  // wParam: horizontal; lParam: the range is no longer empty
inline constexpr UINT QVM_GetColumnCaption = 0x469;    // wParam: column number; lParam: char[kColumnCaptionSize]
inline constexpr UINT QVM_SetEditText = 0x46A;         // wParam: sent at a mouse release; lParam: ListChoice*
inline constexpr UINT QVM_SetDropDownOpen = 0x46B;     // wParam: the linked drop-down is open
inline constexpr UINT QVM_LayoutChanged = 0x46E;       // wParam: sent by a rebind
inline constexpr UINT QVM_DataFieldChanged = 0x46F;    // lParam: CQVColumn*
inline constexpr UINT QVM_DropDownModal = 0x472;       // wParam: 1 before the drop-down's message box, 0 after it
inline constexpr UINT QVM_SetBookmarkType = 0x473;     // lParam: the VARTYPE of the host's bookmarks
inline constexpr UINT QVM_ListClick = 0x477;           // a row of the control's list was chosen
inline constexpr UINT QVM_EditSetFocus = 0x478;        // the edit window got the focus
inline constexpr UINT QVM_IsTextEditable = 0x479;      // answers whether typed input is taken
inline constexpr UINT QVM_FireRowColChange = 0x47A;    // posted
inline constexpr UINT QVM_EditMButtonDown = 0x483;     // wParam: key state; lParam: the point in the control
inline constexpr UINT QVM_EditMButtonUp = 0x484;       // likewise
inline constexpr UINT QVM_RepositionEditor = 0x485;
inline constexpr UINT QVM_EditorUpdating = 0x486;       // wParam: 1 before changes that are not the user's, 0 after
inline constexpr UINT QVM_ColumnMaskChanged = 0x487;    // lParam: CQVColumn*
inline constexpr UINT QVM_GetEditWindow = 0x488;        // answers CQVEditWnd*
inline constexpr UINT QVM_FireInitColumnProps = 0x489;  // posted

// From a grid to the drop-down control that is linked to a column.
inline constexpr UINT QVM_IsTextInList = 0x46C;         // lParam: const char*
inline constexpr UINT QVM_ValidateText = 0x46D;         // lParam: TextValidation*; answers whether it is valid
inline constexpr UINT QVM_CaptureList = 0x470;          // the list takes the mouse
inline constexpr UINT QVM_PositionToText = 0x471;       // wParam: suspend the find flag; lParam: const char*
inline constexpr UINT QVM_SetListOwner = 0x47B;         // lParam: the grid's Window*
inline constexpr UINT QVM_FirePositionList = 0x47C;     // lParam: const char*
inline constexpr UINT QVM_GetListAutoPosition = 0x47D;  // answers ListAutoPosition
inline constexpr UINT QVM_HasDisplayField = 0x47E;      // answers whether it shows another field than it hands back
inline constexpr UINT QVM_GetListFieldLength = 0x47F;   // answers for the displayed column
inline constexpr UINT QVM_GetListFieldType = 0x480;     // likewise
inline constexpr UINT QVM_ValueToDisplayText = 0x481;   // lParam: TextLookup*
inline constexpr UINT QVM_DisplayTextToValue = 0x482;   // lParam: TextLookup*

// The edit window passes the first three to the masked-edit component, which sends the last to the edit window.
inline constexpr UINT QVM_MaskRefresh = 0x7C1;
inline constexpr UINT QVM_MaskSetFocus = 0x7C2;
inline constexpr UINT QVM_MaskKillFocus = 0x7C3;
inline constexpr UINT QVM_MaskedTextChange = 0x7C4;

// The names under which the messages of the layout designer's link are registered.
inline constexpr char QVM_LoadFromGlobal[] = "QVM_LoadFromGlobal";
inline constexpr char QVM_SaveToGlobal[] = "QVM_SaveToGlobal";
inline constexpr char QVM_GetSpecialProps[] = "QVM_GetSpecialProps";
inline constexpr char QVM_SetSpecialProps[] = "QVM_SetSpecialProps";

inline constexpr int kColumnCaptionSize = 256;

// The row that was chosen in the list of a combo or drop-down.
struct ListChoice {
    std::string displayText{};
    std::optional<std::string> value{};  // of the DataFieldList column
};

struct TextValidation {
    std::string text{};
    std::string restoreText{};  // the cell's text before the edit
    bool restore = false;       // set by the handler when an invalid text is to give way to `restoreText`
};

struct TextLookup {
    std::string input{};
    std::optional<std::string> output{};  // written only when a row was found
};

// The lParam of CB_SHOWDROPDOWN when it opens the list of a combo or drop-down. Rectangles are on the screen.
struct QV_DROPDOWN_REQUEST {
    RECT rcOwner{};              // the list is placed against it
    RECT rcButton{};             // a press here does not close the list
    std::string strText{};       // what the list positions itself to
    Window* pGridWnd = nullptr;  // the grid that asks; the combo leaves it out
    int16_t nFound = 0;          // set by the handler: the result of its search for `strText`
};

// The answer to a CB_SHOWDROPDOWN that was carried out.
inline constexpr LRESULT kDropDownHandled = 12345;

// Records, texts and objects travel by address.
template <class T>
LPARAM ToLParam(T* pointer) {
    return reinterpret_cast<LPARAM>(pointer);
}

template <class T>
T* FromLParam(LPARAM lParam) {
    return reinterpret_cast<T*>(lParam);
}

}  // namespace lattix
