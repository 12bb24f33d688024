#include "controls/events.h"

namespace lattix {

const MemberCatalog& ControlEvents() {
    using Object = ComPtr<IDispatch>;
    constexpr DISPID kNoId = DISPID_UNKNOWN;
    static const Parameter printInfo =
        Parameter("qvPrintInfo", "The job's settings, which the handler can change.").As("qvPrintInfo");
    static const MemberCatalog catalog{
        Event(kNoId, "InitColumnProps", "The columns have been set up and can be adjusted."),
        Event(kNoId, "BtnClick", "The button of a cell has been clicked."),
        Event<int16_t>(kNoId, "AfterColUpdate", {{"ColIndex", "Index of the column, counted over all groups."}},
                       "The edited text of a cell has been stored."),
        Event<int16_t, Variant, int16_t*>(
            kNoId, "BeforeColUpdate",
            {{"ColIndex", "Index of the column, counted over all groups."},
             {"OldValue", "The value before the edit; the column already holds the new text."},
             {"Cancel", "True puts the old text back in the editor and keeps the cell current."}},
            "The edited text of a cell is about to be stored."),
        Event<int16_t*>(kNoId, "BeforeInsert", {{"Cancel", "True adds no row."}}, "A row is about to be added."),
        Event<int16_t*>(kNoId, "BeforeUpdate", {{"Cancel", "True writes nothing; the row stays in edit."}},
                        "The current row is about to be written."),
        Event<int16_t, int16_t*>(
            kNoId, "ColResize",
            {{"ColIndex", "Index of the column, counted over all groups."}, {"Cancel", "True keeps the old width."}},
            "The user has resized a column."),
        Event<int16_t*>(kNoId, "RowResize", {{"Cancel", "True keeps the old height."}},
                        "The user has resized the rows."),
        Event<int16_t>(kNoId, "HeadClick", {{"ColIndex", "Index of the column, counted over all groups."}},
                       "A column heading has been clicked."),
        Event<Variant, int16_t>(
            kNoId, "RowColChange",
            {{"LastRow", "Bookmark of the row that was current."}, {"LastCol", "Column that was current."}},
            "Another cell has become the current one."),
        Event<int16_t*>(kNoId, "Scroll", {{"Cancel", "True does not scroll."}},
                        "The rows or columns are about to scroll."),
        Event(kNoId, "Change", "The user has changed the text."),
        Event<int16_t>(kNoId, "GrpHeadClick", {{"GrpIndex", "Index of the group."}},
                       "A group heading has been clicked."),
        Event(kNoId, "ComboDropDown", "The list of a combo box cell is opening."),
        Event<int16_t*>(kNoId, "SplitterMove", {{"Cancel", "True keeps the splitter where it was."}},
                        "The user has moved the splitter."),
        Event<int16_t, int16_t*>(kNoId, "GrpResize",
                                 {{"GrpIndex", "Index of the group."}, {"Cancel", "True keeps the old width."}},
                                 "The user has resized a group."),
        Event(kNoId, "ComboCloseUp", "The list of a combo box cell has closed."),
        Event<Variant>(kNoId, "RowLoaded", {{"Bookmark", "Bookmark of the row."}}, "A row has been read."),
        Event<int16_t*>(kNoId, "AfterDelete",
                        {{"RtnDispErrMsg", "True on entry; left True, a failed deletion is shown in a message box."}},
                        "Rows have been deleted."),
        Event<int16_t*, int16_t*>(
            kNoId, "BeforeDelete",
            {{"Cancel", "True deletes nothing."},
             {"DispPromptMsg", "True on entry, which asks the user first; False deletes without asking."}},
            "Rows are about to be deleted."),
        Event<int16_t*>(
            kNoId, "AfterUpdate",
            {{"RtnDispErrMsg", "True when the write failed; left True, the source's error is shown in a message box."}},
            "The current row has been written."),
        Event<int16_t*>(
            kNoId, "AfterInsert",
            {{"RtnDispErrMsg",
              "True when the row could not be added; left True, the error is shown, and AddItem raises 30434."}},
            "A row has been added."),
        Event<Object, Variant*, bool>(
            kNoId, "UnboundReadData",
            {Parameter("RowBuf", "Takes the rows' values and bookmarks; set its RowCount to the number of rows given.")
                 .As("qvRowBuffer"),
             {"StartLocation",
              "Bookmark of the row next to the first one wanted; Null reads from the first row, or backward from the "
              "last."},
             {"ReadPriorRows", "True reads the rows before StartLocation, nearest first."}},
            "Asks for rows in unbound mode."),
        Event<Object, Variant*>(
            kNoId, "UnboundAddData",
            {Parameter("RowBuf", "Holds the new row's values in its first row; a RowCount set to 0 refuses the row.")
                 .As("qvRowBuffer"),
             {"NewRowBookmark", "Set it to the new row's bookmark."}},
            "Hands over a new row in unbound mode."),
        Event<Object, Variant*>(
            kNoId, "UnboundWriteData",
            {Parameter("RowBuf", "Holds the new values in its first row; a RowCount set to 0 refuses the write.")
                 .As("qvRowBuffer"),
             {"WriteLocation", "Bookmark of the row to write."}},
            "Hands over a changed row in unbound mode."),
        Event<Variant*>(
            kNoId, "UnboundDeleteRow",
            {{"Bookmark", "Bookmark of the row to delete; the grid counts it deleted whatever the handler does."}},
            "Asks for a row to be deleted in unbound mode."),
        Event<Variant*, int, Variant*>(
            kNoId, "UnboundPositionData",
            {{"StartLocation", "Bookmark to count from; Null counts from the first row, or backward from the last."},
             {"NumberOfRowsToMove", "Rows to move, negative backward."},
             {"NewLocation", "Set it to the bookmark of the row reached; left Empty, there is none."}},
            "Asks for the bookmark of a row at a distance from another in unbound mode."),
        Event<int16_t, int16_t, int16_t*>(kNoId, "ColMove",
                                          {{"ColIndex", "Index of the column, counted over all groups."},
                                           {"NewPos", "Place it goes to, counted from the left over all groups."},
                                           {"Cancel", "True leaves the column where it was."}},
                                          "A column is about to be moved."),
        Event<int16_t, int16_t, int16_t*>(
            kNoId, "ColSwap",
            {{"ColIndex", "Index of the column, counted over all groups."},
             {"NewPos", "Place of the other column, counted from the left over all groups."},
             {"Cancel", "True swaps nothing."}},
            "Two columns are about to be swapped."),
        Event<int16_t, int16_t, int16_t*>(kNoId, "GrpMove",
                                          {{"GrpIndex", "Index of the group."},
                                           {"NewPos", "Place it goes to, from the left."},
                                           {"Cancel", "True leaves the group where it was."}},
                                          "A group is about to be moved."),
        Event<int16_t, int16_t, int16_t*>(kNoId, "GrpSwap",
                                          {{"GrpIndex", "Index of the group."},
                                           {"NewPos", "Place of the other group, from the left."},
                                           {"Cancel", "True swaps nothing."}},
                                          "Two groups are about to be swapped."),
        Event<int16_t, int16_t*, int16_t*>(kNoId, "SelChange",
                                           {{"SelType", "What is being selected, a Constants_SelType."},
                                            {"Cancel", "True brings back the selection as it was."},
                                            {"DispSelRowOverflow",
                                             "True when more rows than MaxSelectedRows would be selected; left True, a "
                                             "message box says so. The selection comes back in either case."}},
                                           "The selection is changing."),
        Event<int16_t, std::string*, int16_t*, std::string*, int16_t*>(
            kNoId, "UpdateError",
            {{"ColIndex", "Index of the column, counted over all groups."},
             {"Text", "The text that failed; another text written here is tried in its place."},
             {"ErrCode", "The source's code, the low 16 bits of its result."},
             {"ErrString", "The source's description of the error."},
             {"Cancel", "True ends the update with no further event; the row stays in edit."}},
            "A value could not be written."),
        Event<int16_t*>(kNoId, "BeforeRowColChange", {{"Cancel", "True keeps the current cell."}},
                        "Another cell is about to become the current one."),
        Event(kNoId, "ScrollAfter", "The rows or columns have scrolled."),
        Event<int16_t, int16_t*>(kNoId, "Error",
                                 {{"DataError", "The error: the low 16 bits of the result that failed."},
                                  {"Response", "True on entry; False shows no message box."}},
                                 "A data error has occurred outside any call from the program."),
        Event<int16_t, int16_t>(kNoId, "AfterPosChanged",
                                {{"WhatChanged", "What was done, a Constants_WhatChanged."},
                                 {"NewIndex", "Where the column or group now is."}},
                                "A column or group has been moved or swapped."),
        Event<Variant, int16_t*>(
            kNoId, "RowExport",
            {{"Bookmark", "Bookmark of the row."}, {"Cancel", "True ends the export before this row."}},
            "A row is about to be exported."),
        Event<Variant, int, int16_t*>(kNoId, "RowPrint",
                                      {{"Bookmark", "Bookmark of the row."},
                                       {"PageNumber", "Page the row is printed on, from 1."},
                                       {"Cancel", "True ends the printing before this row."}},
                                      "A row is about to be printed."),
        Event<Object>(kNoId, "PrintInitialize", {printInfo}, "A print job is being set up."),
        Event<int, int16_t*>(
            kNoId, "PrintError",
            {{"PrintError", "The error, a Constants_PrintError."},
             {"Response",
              "True on entry; left True, a message box shows the error and waits. In a browser it starts False."}},
            "Printing has failed."),
        Event<Object>(kNoId, "PrintBegin", {printInfo}, "A print job is about to go to the printer."),
        Event<std::string*, int16_t>(
            kNoId, "ValidationError",
            {{"InvalidText", "The text that the mask refused; another text written here goes back to the mask."},
             {"StartPosition", "Where the refused text begins."}},
            "The mask has rejected the input."),
        Event(kNoId, "DropDown", "The list is opening."),
        Event(kNoId, "CloseUp", "The list has closed."),
        Event<std::string>(kNoId, "PositionList", {{"Text", "The text typed."}},
                           "Asks for the list to be positioned on a text."),
        Event<int*, std::string*, std::string*, std::string*, int16_t*, int16_t*>(
            kNoId, "TextError",
            {{"ErrCode", "The error's number, such as 30422."},
             {"ErrString", "The error's text; what the handler writes here is not used."},
             {"RestoreString", "The last valid text; what the handler writes here is not used."},
             {"Text", "The text that failed; what the handler writes here is not used."},
             {"RtnDispErrMsg", "False on entry; True shows ErrString in a message box."},
             {"RtnRestore", "AutoRestore on entry; True brings back RestoreString, False keeps the text."}},
            "The text has failed validation."),
        Event<std::string*, int16_t*>(
            kNoId, "ValidateList",
            {{"Text", "The text to look for."}, {"RtnPassed", "True on entry; False says the list lacks it."}},
            "Asks whether a text is in the list."),
    };
    return catalog;
}

}  // namespace lattix
