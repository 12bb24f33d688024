// The data drop-down control: a list of values that a grid column links to.
#pragma once

#include "controls/list_control.h"

namespace lattix {

// At design time it is a grid on the form. At run time its own window has no size, and only takes the grid's messages.
class CQVDBDropDown final : public CQVListControl {
public:
    CQVDBDropDown();

    static const DispatchTable& Members();
    static const EventTable& EventMembers();

    const DispatchTable& Table() const override { return Members(); }
    const EventTable& GetEventMap() const override { return EventMembers(); }
    const ControlClass& Class() const override;

    void OnDraw(Canvas& canvas, const RECT& bounds, const RECT& invalid) override;
    void OnDrawMetafile(Canvas& canvas, const RECT& bounds) override;
    void InvalidateDisplay(const RECT* rect = nullptr) override;
    int ShowMessageBox(const std::string& text, const std::string& caption, UINT type) override;
    LRESULT ListWindowProc(const Message& message) override;

private:
    ComPtr<CQVDBBase> CreateBlank() const override;
    void OnResetState() override;
    void DoPropExchange(PropertyExchange& exchange) override;
    LRESULT WindowProc(const Message& message) override;
    void OnSize(int width);

    void SetDroppedDown(bool dropped) override;
    bool MakesRoomForScrollBar(int rowsInView) const override;
    LRESULT OnShowDropDown(bool open, QV_DROPDOWN_REQUEST* request);
    bool OpenList(QV_DROPDOWN_REQUEST& request);
    void PositionList(QV_DROPDOWN_REQUEST& request);
    void CloseList();

    // drop_down_link.cpp: what a linked column asks.
    std::optional<LRESULT> OnLinkMessage(const Message& message);
    int OnValidateText(TextValidation& validation);
    const CQVColumn* SeparateDisplayColumn() const;
    void Translate(TextLookup& lookup, const std::string& field, const std::string& otherField);

    int designWidth_ = 0;      // in pixels: the last that the container gave it
    bool announcing_ = false;  // DropDown is being fired
    bool cloneProbed_ = false;
};

}  // namespace lattix
