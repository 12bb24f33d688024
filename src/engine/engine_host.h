// The control as its grid engine sees it.
#pragma once

#include <string>
#include <string_view>

#include "common/bookmark.h"
#include "framework/control.h"
#include "resources/enumerations.h"

namespace lattix {

// What the host left in an event's Cancel argument.
enum class Answer { Proceed, Cancel };

// Every event can run any host code. One that this kind of control lacks, or that the version of its loaded data holds
// back, is not fired and leaves its arguments as they were. A `bool&` is a flag that the host may change.
class EngineHost : public Control {
public:
    virtual DataMode GetDataMode() const = 0;
    // Repaints the control and, in the combo and the drop-down, the list; all of it for null.
    virtual void InvalidateDisplay(const RECT* rect = nullptr) = 0;
    // Ends every mouse mode first, and takes the focus back afterwards.
    virtual int ShowMessageBox(const std::string& text, const std::string& caption, UINT type) = 0;
    virtual void OnCancelMode() = 0;
    // At most once for a binding.
    virtual void FireInitColumnProps() = 0;

    void FireRowLoaded(const VARIANT& bookmark);
    Answer FireRowExport(const VARIANT& bookmark);
    Answer FireRowPrint(const VARIANT& bookmark, int pageNumber);

    Answer FireBeforeRowColChange();
    void FireRowColChange(const VARIANT& lastRow, int lastColumn);
    Answer FireScroll();
    void FireScrollAfter();
    Answer FireSelChange(SelType type, bool& showOverflowMessage);
    Answer FireSelChange(SelType type);

    void FireChange();
    Answer FireBeforeColUpdate(int column, const VARIANT& oldValue);
    void FireAfterColUpdate(int column);
    Answer FireBeforeInsert();
    void FireAfterInsert(bool& showError);
    Answer FireBeforeUpdate();
    void FireAfterUpdate(bool& showError);
    Answer FireBeforeDelete(bool& prompt);
    void FireAfterDelete(bool& showError);
    Answer FireUpdateError(int column, std::string& text, int code, std::string description);
    // Answers whether the host wants the error shown.
    bool FireError(int dataError);

    void FireBtnClick();
    void FireComboDropDown();
    void FireComboCloseUp();
    void FireDropDown();
    void FireCloseUp();

    void FireHeadClick(int column);
    void FireGrpHeadClick(int group);
    Answer FireColResize(int column);
    Answer FireGrpResize(int group);
    Answer FireRowResize();
    Answer FireSplitterMove();
    Answer FireColMove(int column, int newPosition);
    Answer FireColSwap(int column, int newPosition);
    Answer FireGrpMove(int group, int newPosition);
    Answer FireGrpSwap(int group, int newPosition);
    void FireAfterPosChanged(WhatChanged what, int newIndex);

protected:
    using Control::Control;

    // Fires the event by the id that this control's table gives it; nothing when the table lacks it.
    template <class... Arguments>
    void FireNamedEvent(std::string_view name, const Arguments&... arguments) {
        if (!HasEventSinks()) return;
        if (const Member* event = GetEventMap().FindByName(name)) FireEvent(event->id, arguments...);
    }

private:
    template <class... Arguments>
    Answer FireCancelable(std::string_view name, const Arguments&... arguments);
    void FireWithFlag(std::string_view name, bool& flag);
    bool HasLaterEvents() const;
};

}  // namespace lattix
