#include "controls/events.h"

namespace lattix {

const MemberCatalog& ControlEvents() {
    using Object = ComPtr<IDispatch>;
    constexpr DISPID kNoId = DISPID_UNKNOWN;
    static const Parameter rowBuffer = Parameter("RowBuf").As("qvRowBuffer");
    static const Parameter printInfo = Parameter("qvPrintInfo").As("qvPrintInfo");
    static const MemberCatalog catalog{
        Event(kNoId, "InitColumnProps", "The columns have been set up and can be adjusted."),
        Event(kNoId, "BtnClick", "The button of a cell has been clicked."),
        Event<int16_t>(kNoId, "AfterColUpdate", {"ColIndex"}, "The edited text of a cell has been stored."),
        Event<int16_t, Variant, int16_t*>(kNoId, "BeforeColUpdate", {"ColIndex", "OldValue", "Cancel"},
                                          "The edited text of a cell is about to be stored."),
        Event<int16_t*>(kNoId, "BeforeInsert", {"Cancel"}, "A row is about to be added."),
        Event<int16_t*>(kNoId, "BeforeUpdate", {"Cancel"}, "The current row is about to be written."),
        Event<int16_t, int16_t*>(kNoId, "ColResize", {"ColIndex", "Cancel"}, "The user has resized a column."),
        Event<int16_t*>(kNoId, "RowResize", {"Cancel"}, "The user has resized the rows."),
        Event<int16_t>(kNoId, "HeadClick", {"ColIndex"}, "A column heading has been clicked."),
        Event<Variant, int16_t>(kNoId, "RowColChange", {"LastRow", "LastCol"},
                                "Another cell has become the current one."),
        Event<int16_t*>(kNoId, "Scroll", {"Cancel"}, "The rows or columns are about to scroll."),
        Event(kNoId, "Change", "The user has changed the text."),
        Event<int16_t>(kNoId, "GrpHeadClick", {"GrpIndex"}, "A group heading has been clicked."),
        Event(kNoId, "ComboDropDown", "The list of a combo box cell is opening."),
        Event<int16_t*>(kNoId, "SplitterMove", {"Cancel"}, "The user has moved the splitter."),
        Event<int16_t, int16_t*>(kNoId, "GrpResize", {"GrpIndex", "Cancel"}, "The user has resized a group."),
        Event(kNoId, "ComboCloseUp", "The list of a combo box cell has closed."),
        Event<Variant>(kNoId, "RowLoaded", {"Bookmark"}, "A row has been read."),
        Event<int16_t*>(kNoId, "AfterDelete", {"RtnDispErrMsg"}, "Rows have been deleted."),
        Event<int16_t*, int16_t*>(kNoId, "BeforeDelete", {"Cancel", "DispPromptMsg"}, "Rows are about to be deleted."),
        Event<int16_t*>(kNoId, "AfterUpdate", {"RtnDispErrMsg"}, "The current row has been written."),
        Event<int16_t*>(kNoId, "AfterInsert", {"RtnDispErrMsg"}, "A row has been added."),
        Event<Object, Variant*, bool>(kNoId, "UnboundReadData", {rowBuffer, "StartLocation", "ReadPriorRows"},
                                      "Asks for rows in unbound mode."),
        Event<Object, Variant*>(kNoId, "UnboundAddData", {rowBuffer, "NewRowBookmark"},
                                "Hands over a new row in unbound mode."),
        Event<Object, Variant*>(kNoId, "UnboundWriteData", {rowBuffer, "WriteLocation"},
                                "Hands over a changed row in unbound mode."),
        Event<Variant*>(kNoId, "UnboundDeleteRow", {"Bookmark"}, "Asks for a row to be deleted in unbound mode."),
        Event<Variant*, int, Variant*>(kNoId, "UnboundPositionData",
                                       {"StartLocation", "NumberOfRowsToMove", "NewLocation"},
                                       "Asks for the bookmark of a row at a distance from another in unbound mode."),
        Event<int16_t, int16_t, int16_t*>(kNoId, "ColMove", {"ColIndex", "NewPos", "Cancel"},
                                          "A column is about to be moved."),
        Event<int16_t, int16_t, int16_t*>(kNoId, "ColSwap", {"ColIndex", "NewPos", "Cancel"},
                                          "Two columns are about to be swapped."),
        Event<int16_t, int16_t, int16_t*>(kNoId, "GrpMove", {"GrpIndex", "NewPos", "Cancel"},
                                          "A group is about to be moved."),
        Event<int16_t, int16_t, int16_t*>(kNoId, "GrpSwap", {"GrpIndex", "NewPos", "Cancel"},
                                          "Two groups are about to be swapped."),
        Event<int16_t, int16_t*, int16_t*>(kNoId, "SelChange", {"SelType", "Cancel", "DispSelRowOverflow"},
                                           "The selection is changing."),
        Event<int16_t, std::string*, int16_t*, std::string*, int16_t*>(
            kNoId, "UpdateError", {"ColIndex", "Text", "ErrCode", "ErrString", "Cancel"},
            "A value could not be written."),
        Event<int16_t*>(kNoId, "BeforeRowColChange", {"Cancel"}, "Another cell is about to become the current one."),
        Event(kNoId, "ScrollAfter", "The rows or columns have scrolled."),
        Event<int16_t, int16_t*>(kNoId, "Error", {"DataError", "Response"},
                                 "A data error has occurred outside any call from the program."),
        Event<int16_t, int16_t>(kNoId, "AfterPosChanged", {"WhatChanged", "NewIndex"},
                                "A column or group has been moved or swapped."),
        Event<Variant, int16_t*>(kNoId, "RowExport", {"Bookmark", "Cancel"}, "A row is about to be exported."),
        Event<Variant, int, int16_t*>(kNoId, "RowPrint", {"Bookmark", "PageNumber", "Cancel"},
                                      "A row is about to be printed."),
        Event<Object>(kNoId, "PrintInitialize", {printInfo}, "A print job is being set up."),
        Event<int, int16_t*>(kNoId, "PrintError", {"PrintError", "Response"}, "Printing has failed."),
        Event<Object>(kNoId, "PrintBegin", {printInfo}, "A print job is about to go to the printer."),
        Event<std::string*, int16_t>(kNoId, "ValidationError", {"InvalidText", "StartPosition"},
                                     "The mask has rejected the input."),
        Event(kNoId, "DropDown", "The list is opening."),
        Event(kNoId, "CloseUp", "The list has closed."),
        Event<std::string>(kNoId, "PositionList", {"Text"}, "Asks for the list to be positioned on a text."),
        Event<int*, std::string*, std::string*, std::string*, int16_t*, int16_t*>(
            kNoId, "TextError", {"ErrCode", "ErrString", "RestoreString", "Text", "RtnDispErrMsg", "RtnRestore"},
            "The text has failed validation."),
        Event<std::string*, int16_t*>(kNoId, "ValidateList", {"Text", "RtnPassed"},
                                      "Asks whether a text is in the list."),
    };
    return catalog;
}

}  // namespace lattix
