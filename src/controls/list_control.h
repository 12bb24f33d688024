// What the combo and the drop-down have in common: their grid is a list that drops. Its operations lie in the files
// named here.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/messages.h"
#include "controls/base.h"
#include "controls/list_windows.h"
#include "controls/property_browser.h"
#include "data/value_search.h"

namespace lattix {

// ListAutoPosition and MaxDropDownItems are among the engine's options, and the field names in its `ListRole`.
struct ListProperties {
    bool autoValidate = true;
    bool widthAutoSize = true;
    int minDropDownItems = 1;
    int width = 0;  // in HIMETRIC; 0 stands for the control's own
};

// At run time the engine's grid window is the list window, and the control's own window knows nothing of the engine.
class CQVListControl : public CQVDBBase {
    // list_control.cpp: the list window's life and messages, and dropping the list.
public:
    // What the list window leaves to its owner. An override calls this for the rest.
    virtual LRESULT ListWindowProc(const Message& message);
    virtual void PaintList(Canvas& canvas, const RECT& bounds, const RECT& invalid);

protected:
    // Sets the engine up as a list.
    CQVListControl(const IID& eventsId, ControlKind kind);

    IUnknown* GetInterfaceHook(REFIID iid) override;
    // Takes an open list down without an event, and destroys the list window.
    void OnFinalRelease() override;
    // Builds the metadata.
    void OnDataSourceBound() override;
    void AfterRemoveItem() override;
    // Handles WM_CREATE, WM_DESTROY (which unbinds an OLE DB data source, and closes nothing) and QVM_ListClick.
    LRESULT WindowProc(const Message& message) override;

    // EN_CHANGE from the engine's editor.
    static bool IsEditorChange(const Message& command);
    bool IsDropped() const { return layout_.listShown; }
    // A cursor, a DataFieldList and a group.
    bool HasListToShow() const;
    void DestroyScrollBars();
    // In pixels. `ownWidth` serves when the width is neither automatic nor given. Can run host code.
    SIZE ComputeListSize(int ownWidth);
    // Whether a list that is too narrow for its groups, and has that many rows in view, grows by a scroll bar.
    virtual bool MakesRoomForScrollBar(int /*rowsInView*/) const { return true; }
    // Creates the frame, still hidden, places the list in it and installs the hook. False, with nothing moved, when
    // there can be no frame. Can run host code.
    bool MountList(const QV_DROPDOWN_REQUEST& request, SIZE size);
    // Shows a mounted list on top of everything, without activating it.
    void ShowList();
    // Hides and parks the list window and removes the hook; the frame is left to the caller. Harmless when the list is
    // not mounted.
    void ParkList();

private:
    void OnListCreate();
    void OnListDestroy();
    LRESULT OnListCommand(const Message& command);
    void RelayPress(const Message& move);
    RECT LayOutList(SIZE size);
    int GroupsWidth() const;

    // list_search.cpp: finding rows by their text. All of these can run host code.
protected:
    enum class SearchMode { MoveList, TestOnly };

    // Moving the list takes it to the row found, and to its first row when there is none.
    Match FindRowByValue(const std::string& field, const std::string& text, SearchMode mode,
                         SearchStart start = SearchStart::Beginning);
    // The text in `otherField` of the row whose `field` is `text`. The list stays where it is.
    std::optional<std::string> LookUp(const std::string& field, const std::string& text, const std::string& otherField);
    // Find as you type, with ListAutoPosition: selects the row, and offers the owner the text of one that was found.
    void OnPositionToText(const std::string& text, SearchStart start) override;
    void FirePositionList(const std::string& text);
    // Searches the display field or, without ListAutoValidate, asks the host. 0 for a text that is not in the list.
    int ValidateListText(const std::string& text);
    // Fires TextError, and shows the message when the host asks for that. Answers what the host left of `restore`.
    bool ReportTextError(MessageId error, std::string text, std::string restoreText, bool restore);

private:
    struct FoundTexts {
        std::string searched;
        std::string other;
    };

    ComPtr<ICursorScroll> MakeSearchCursor();
    std::optional<ValueSearch> BeginSearch(const std::string& field, const std::string& text);
    Match FindInList(ValueSearch& search, SearchMode mode, SearchStart start);
    void MoveListTo(ICursorScroll& copy);
    void MoveListToFirstRow();
    std::optional<FoundTexts> ReadOtherColumnText(ICursorScroll& copy, const std::string& field,
                                                  const std::string& otherField);

    // list_members.cpp: the properties of a list.
public:
    // DataFieldList, DataFieldToDisplay, DroppedDown, ListAutoPosition, ListAutoValidate, ListWidth, ListWidthAutoSize,
    // MaxDropDownItems, MinDropDownItems and Refresh. Only the last comes with its id.
    static const MemberCatalog& ListMembers();
    // The choices for the field names and the field marks.
    std::optional<std::vector<PredefinedString>> OnGetPredefinedStrings(DISPID id) override;
    std::optional<Variant> OnGetPredefinedValue(DISPID id, DWORD cookie) override;

protected:
    // Copies, since host code may change them while they are in use.
    std::string GetDataFieldList() const { return engine_.List().dataFieldList; }
    std::string GetDataFieldToDisplay() const { return engine_.List().dataFieldToDisplay; }
    // DataFieldToDisplay where that is a field of its own, and otherwise DataFieldList.
    std::string DisplayField() const;

    // Both empty the value cache. Only the second marks the control modified, and does nothing for the same name.
    virtual void SetDataFieldList(const std::string& field);
    virtual void SetDataFieldToDisplay(const std::string& field);
    virtual void SetDroppedDown(bool dropped) = 0;
    // Reads the rows again and repaints a dropped list, unless an unbound event is being fired.
    virtual void Refresh();

    // From DataFieldList to MinDropDownItems, which both controls store in this order.
    void ExchangeListProperties(PropertyExchange& exchange);
    // The base's exchange with the designer's fonts, then DataFieldToDisplay. A load at run time creates the list
    // window.
    void ExchangeList(PropertyExchange& exchange);
    // Marks the control modified when the value is another.
    void SetOption(bool& option, bool value);

private:
    void SetMaxDropDownItems(int16_t count);
    void SetMinDropDownItems(int16_t count);
    void SetListWidth(float width);

protected:
    ListProperties list_;
    const std::shared_ptr<const Window> parkingWindow_ = QVAcquireParkingWindow();
    CQVDropDownFrame frame_;
    CQVChildDropDown listWindow_{*this};

private:
    // A drag that began on the button becomes a press when it reaches the rows.
    bool pressArmed_ = true;
    XCategorizeProperties categories_;
};

}  // namespace lattix
