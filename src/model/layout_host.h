// How the layout model reaches the rest of its control.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace lattix {

class Control;
class CQVColumn;
class CQVGridSettings;
class CQVGroup;
class CQVRowList;

// The style of the in-cell editor that a change concerns.
enum class EditorStyle { MultiLine, Left, Right, Center };

// What columns and groups ask of the grid engine. Any of these may run host code.
class LayoutHost {
public:
    virtual void RepositionEditor() = 0;
    virtual void ScrollFullyLeft() = 0;
    virtual bool IsColumnNameFree(std::string_view name) = 0;

    virtual void SetCellText(CQVColumn& column, const std::string& text) = 0;
    virtual std::string GetCellTextAt(CQVColumn& column, const VARIANT& bookmark) = 0;
    virtual void ChangeColumnLevel(CQVColumn& column, int level) = 0;
    virtual int GetColumnGroup(CQVColumn& column) = 0;
    virtual void SetColumnGroup(CQVColumn& column, int groupIndex) = 0;
    virtual void OnColumnEditStyleChanged(CQVColumn& column, EditorStyle style) = 0;

    virtual int GetColumnPosition(CQVColumn& column) = 0;
    virtual void SetColumnPosition(CQVColumn& column, int position) = 0;
    virtual void SetColumnSelected(CQVColumn& column, bool selected) = 0;
    virtual void SetColumnVisible(CQVColumn& column, bool visible) = 0;
    virtual void OnColumnWidthChanged(CQVColumn& column) = 0;

    virtual int GetGroupPosition(CQVGroup& group) = 0;
    virtual void SetGroupPosition(CQVGroup& group, int position) = 0;
    virtual void SetGroupSelected(CQVGroup& group, bool selected) = 0;
    virtual void SetGroupVisible(CQVGroup& group, bool visible) = 0;
    virtual void OnGroupWidthChanged(CQVGroup& group) = 0;

protected:
    ~LayoutHost() = default;
};

// The settings record and the row list of one control, shared by every object of its layout. A host may keep such an
// object for longer than the control: the two records then live on, without slots, window, control or engine.
class LayoutLink {
public:
    // Makes new records; copies share them.
    LayoutLink();

    CQVGridSettings& Settings() const;
    CQVRowList& Rows() const;

    // Null once the link is cut.
    Control* GetControl() const;
    LayoutHost* GetEngine() const;
    bool IsGone() const { return !GetControl(); }

    // Marks the layout as changed and has the control bind and lay out its columns anew, which can run host code.
    void AnnounceChange() const;
    // The control is going.
    void Cut() const;

private:
    struct Records;
    std::shared_ptr<Records> records_;
};

}  // namespace lattix
