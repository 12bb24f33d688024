/*
 * Runs the designer's modal dialog around one live control, held in host_. Its lists form a chain:
 * ShowSubjects fills the object list and calls ShowProperties, which fills the property list and
 * calls ShowValue, which fills the value box. Line n of the object list is subjects_[n], and line
 * n of the property list is properties_[n] and values_[n], so these have to change together. Add,
 * Remove and SetTypedValue change the live control and then rebuild the chain from it. The
 * properties leave the dialog when Apply or OK calls Save.
 */
#include "designer_dialog.h"

#include <algorithm>

#include "common/messages.h"
#include "dialog_items.h"
#include "framework/automation_error.h"
#include "platform/canvas.h"
#include "platform/desktop.h"
#include "platform/library.h"

namespace lattix::designer {
namespace {

constexpr char kTitle[] = "Properties Editor";
constexpr char kColumns[] = "Columns";
constexpr char kGroups[] = "Groups";
constexpr char kStyleSets[] = "StyleSets";
constexpr int kValueColumn = 110;  // in dialog units, from the list's left edge

struct CollectionKind {
    const char* name;
    const char* itemTitle;
    const char* describedBy;
};

// The order here is the order in the object list, below the line of the control itself.
constexpr CollectionKind kCollections[] = {
    {kGroups, "Group", "Caption"}, {kColumns, "Column", "Caption"}, {kStyleSets, "Style set", "Name"}};

ComPtr<IDispatch> ObjectIn(const Variant& value) {
    if (value.vt != VT_DISPATCH || !value.pdispVal) throw AutomationError(E_FAIL, "The object no longer exists.");
    return value.pdispVal;
}

// A count that does not convert to a number is taken as 0, so the collection is listed as empty.
int CountOf(const ComPtr<IDispatch>& collection) {
    return ToInt(Call(collection.Get(), "Count")).value_or(0);
}

int SelectionOf(WindowRef list) {
    return static_cast<int>(list.Send(LB_GETCURSEL));
}

// The list stays scrolled as it was.
void Fill(WindowRef list, const std::vector<std::string>& lines, int selection) {
    // The scroll position is read first because emptying the list loses it. The selection is set
    // after the scrolling, so that a selected line outside the view is still brought into it.
    const LRESULT top = list.Send(LB_GETTOPINDEX);
    list.Send(WM_SETREDRAW, FALSE);
    list.Send(LB_RESETCONTENT);
    for (const std::string& line : lines) list.Send(LB_ADDSTRING, 0, ToLParam(line.c_str()));
    list.Send(LB_SETTOPINDEX, top);
    list.Send(LB_SETCURSEL, selection);
    list.Send(WM_SETREDRAW, TRUE);
    list.Invalidate();
}

std::string LineOf(WindowRef list, UINT index) {
    // Both messages answer LB_ERR, which is -1, on failure; that becomes an empty line. The length
    // announced may be larger than the text, so the string is cut to the number of characters
    // copied.
    std::string line(static_cast<size_t>(std::max<LRESULT>(list.Send(LB_GETTEXTLEN, index), 0)), '\0');
    line.resize(static_cast<size_t>(std::max<LRESULT>(list.Send(LB_GETTEXT, index, ToLParam(line.data())), 0)));
    return line;
}

// A line of the property list is the name and the value, apart at the tab. We draw them ourselves, because with its own
// tab stops the system's list cut a longer name short well before the column of the values.
void DrawProperty(const DRAWITEMSTRUCT& item, int valueColumn) {
    Canvas canvas(item.hDC);
    const bool selected = item.itemState & ODS_SELECTED;
    const RECT& bounds = item.rcItem;
    canvas.Fill(bounds, Brush::Solid(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW)));
    // An empty list asks for drawing with the item -1, just to show the focus.
    if (item.itemID != static_cast<UINT>(-1)) {
        const std::string line = LineOf(item.hwndItem, item.itemID);
        // For "Caption\tName" the tab is at 7, so the name is the first 7 characters and the value
        // starts at 8. A line without a tab is all name, and the limits to its size keep substr
        // from throwing.
        const size_t tab = std::min(line.find('\t'), line.size());
        const int column = bounds.left + valueColumn;
        const bool opaque = canvas.SetOpaqueText(false);
        const COLORREF color = canvas.SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        // Without DT_NOPREFIX the "&" that color values start with would be taken for an underline
        // mark.
        constexpr UINT kFormat = DT_SINGLELINE | DT_NOPREFIX;
        canvas.Text(line.substr(0, tab), {bounds.left + 1, bounds.top, column, bounds.bottom}, kFormat);
        canvas.Text(line.substr(std::min(tab + 1, line.size())), {column, bounds.top, bounds.right, bounds.bottom},
                    kFormat);
        canvas.SetTextColor(color);
        canvas.SetOpaqueText(opaque);
    }
    if (item.itemState & ODS_FOCUS) canvas.FocusRect(bounds);
}

}  // namespace

void DesignerDialog::Run() {
    DialogBoxParamA(ModuleInstance(), MAKEINTRESOURCEA(kDesignerDialog), nullptr, &Procedure, ToLParam(this));
}

// The dialog object arrives with WM_INITDIALOG and is kept in the window. Messages that come
// earlier find null there and are left to the system.
INT_PTR DesignerDialog::Procedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam) {
    if (id == WM_INITDIALOG) SetWindowLongPtrA(window, DWLP_USER, lParam);
    auto* dialog = FromLParam<DesignerDialog>(GetWindowLongPtrA(window, DWLP_USER));
    if (!dialog) return FALSE;
    // No exception may pass through the system's code that calls this procedure. An error while
    // the control is being created leaves host_ empty and closes the dialog; after a later one it
    // stays open.
    try {
        dialog->window_ = window;
        if (id == WM_INITDIALOG) dialog->Start();
        // Child windows can send notifications while Start is still setting them up, before there
        // is a host to work on.
        if (id == WM_COMMAND && dialog->host_) dialog->OnCommand(LOWORD(wParam), HIWORD(wParam));
        if (id == WM_DRAWITEM && wParam == kPropertyList) {
            DrawProperty(*FromLParam<DRAWITEMSTRUCT>(lParam), dialog->valueColumn_);
        }
        // The control goes now because its pane still exists: child windows are destroyed after
        // their parent gets WM_DESTROY.
        if (id == WM_DESTROY) dialog->host_.reset();
    } catch (const std::exception& error) {
        desktop::ShowMessageBox(window, error.what(), kTitle, MB_ICONEXCLAMATION);
        if (!dialog->host_) EndDialog(window, IDCANCEL);
    }
    return id == WM_INITDIALOG || id == WM_COMMAND || id == WM_DRAWITEM;
}

void DesignerDialog::Start() {
    window_.Send(WM_SETICON, ICON_BIG, ToLParam(LoadIconA(ModuleInstance(), MAKEINTRESOURCEA(kDesignerIcon))));
    ArrangePropertyList();
    window_.Child(kStyleSetNameBox).SetText("Style1");
    host_.emplace(classId_, window_.Child(kPreviewPane), path_);
    // An empty subject stands for the control itself, which is the first line.
    ShowSubjects({});
}

void DesignerDialog::OnCommand(int item, int code) {
    // The list reports only the user's own choices this way. LB_SETCURSEL in Fill sends no
    // LBN_SELCHANGE, which is why the Show methods call each other.
    if (code == LBN_SELCHANGE && item == kObjectList) ShowProperties();
    if (code == LBN_SELCHANGE && item == kPropertyList) ShowValue();
    if (code != BN_CLICKED) return;
    switch (item) {
        case kAddColumnButton: return Add(kColumns);
        case kAddGroupButton: return Add(kGroups);
        case kAddStyleSetButton: return Add(kStyleSets);
        case kRemoveButton: return Remove();
        case kSetButton: return SetTypedValue();
        case kApplyButton:
        case IDOK:
            // Text that was typed but not yet set is saved as well. If the control refuses it, the
            // exception skips both Save and EndDialog, so the user can correct the value.
            SetTypedValue();
            host_->Save();
            break;
    }
    if (item == IDOK || item == IDCANCEL) EndDialog(window_.Handle(), item);
}

// Lines as high as the font's, as the list makes them where it draws them itself.
void DesignerDialog::ArrangePropertyList() {
    const WindowRef list = window_.Child(kPropertyList);
    RECT column{0, 0, kValueColumn, 0};
    // The width in pixels depends on the dialog's font, so it can only be worked out once the
    // window exists.
    MapDialogRect(window_.Handle(), &column);
    valueColumn_ = column.right;

    WindowCanvas canvas(list.Handle());
    const FontScope font(canvas, reinterpret_cast<HFONT>(list.Send(WM_GETFONT)));
    list.Send(LB_SETITEMHEIGHT, 0, canvas.Metrics().height);
}

ComPtr<IDispatch> DesignerDialog::Collection(const std::string& name) const {
    return ObjectIn(Call(host_->Object().Get(), name));
}

// Fetches the object anew from the running control at each call, because an index may mean another
// object after Add or Remove.
ComPtr<IDispatch> DesignerDialog::ObjectOf(const Subject& subject) const {
    if (subject.collection.empty()) return host_->Object();
    return ObjectIn(Call(Collection(subject.collection).Get(), "Item", {subject.index}));
}

DesignerDialog::Subject DesignerDialog::ChosenSubject() const {
    const int line = SelectionOf(window_.Child(kObjectList));
    return line < 0 ? Subject{} : subjects_.at(line);
}

// The pointer leads into properties_ and is good only until ShowProperties fills that again.
const ListedProperty* DesignerDialog::ChosenProperty() const {
    const int line = SelectionOf(window_.Child(kPropertyList));
    return line < 0 ? nullptr : &properties_.at(line);
}

void DesignerDialog::ShowSubjects(const Subject& chosen) {
    // Both lists are completed before subjects_ is replaced. If a call to the control throws, the
    // old lines and subjects still match.
    std::vector<Subject> subjects{{}};
    std::vector<std::string> lines{host_->Name()};
    for (const CollectionKind& kind : kCollections) {
        const int count = CountOf(Collection(kind.name));
        for (int index = 0; index < count; ++index) {
            subjects.push_back({kind.name, index});
            const std::string text = ToText(Call(ObjectOf(subjects.back()).Get(), kind.describedBy)).value_or("");
            lines.push_back(std::string(kind.itemTitle) + " " + std::to_string(index) +
                            (text.empty() ? "" : ": " + text));
        }
    }
    subjects_ = std::move(subjects);
    const auto found = std::ranges::find(subjects_, chosen);
    Fill(window_.Child(kObjectList), lines, found == subjects_.end() ? 0 : static_cast<int>(found - subjects_.begin()));
    ShowProperties();
}

void DesignerDialog::ShowProperties() {
    const Subject subject = ChosenSubject();
    // Remembered by label before the list is cleared, so the same property stays chosen when the
    // user moves from one column to the next.
    const std::string chosen = ChosenProperty() ? ChosenProperty()->Label() : "";
    ComPtr<IDispatch> object = ObjectOf(subject);
    // Reading a style set's font would give it one of its own.
    if (subject.collection == kStyleSets) object = ObjectIn(Call(object.Get(), "Clone"));

    properties_.clear();
    values_.clear();
    std::vector<std::string> lines;
    int selection = 0;
    for (ListedProperty& property : ListProperties(*object)) {
        const std::optional<std::string> value = property.Read(object.Get());
        // What is skipped here is skipped in lines, values_ and properties_ alike, which keeps
        // their indexes equal.
        if (!value || (subject.collection == kColumns && property.name == "Text")) continue;
        if (property.Label() == chosen) selection = static_cast<int>(lines.size());
        lines.push_back(property.Label() + "\t" + *value);
        values_.push_back(*value);
        properties_.push_back(std::move(property));
    }
    Fill(window_.Child(kPropertyList), lines, selection);
    window_.Child(kRemoveButton).Enable(!subject.collection.empty());
    ShowValue();
}

void DesignerDialog::ShowValue() {
    const WindowRef box = window_.Child(kValueBox);
    box.Send(CB_RESETCONTENT);
    const ListedProperty* property = ChosenProperty();
    if (!property) return;
    // The conditional makes a list of its own in either case, and it lives until the loop ends.
    for (const std::string& choice : property->name.starts_with("DataField") ? FieldNames() : property->choices) {
        box.Send(CB_ADDSTRING, 0, ToLParam(choice.c_str()));
    }
    // Set after the choices, since CB_RESETCONTENT also clears the text. The pointer's distance
    // from the start of properties_ is the index of its value.
    box.SetText(values_[property - properties_.data()]);
    window_.Child(kHelpLabel).SetText(property->help);
}

// Those of the data source on the developer's form.
std::vector<std::string> DesignerDialog::FieldNames() const {
    const ComPtr<IDispatch> control = host_->Object();
    std::vector<std::string> names;
    // An empty optional is less than any number, so a count that cannot be converted ends the loop
    // at once.
    for (int index = 0; index < ToInt(Call(control.Get(), "MetaDataCount")); ++index) {
        names.push_back(ToText(Call(control.Get(), "MetaDataName", {index})).value_or(""));
    }
    return names;
}

void DesignerDialog::Add(const std::string& collection) {
    const ComPtr<IDispatch> items = Collection(collection);
    // The count before adding is the index of the new item: with three columns, it is column 3.
    const Subject added{collection, CountOf(items)};
    if (collection == kStyleSets) {
        Call(items.Get(), "Add", {window_.Child(kStyleSetNameBox).Text()});
    } else {
        Call(items.Get(), "Add", {added.index});
        // Columns without captions do not count as a layout, and a running control would drop them.
        Put(ObjectOf(added).Get(), "Caption",
            (collection == kGroups ? "Group " : "Column ") + std::to_string(added.index));
    }
    ShowSubjects(added);
}

void DesignerDialog::Remove() {
    const Subject subject = ChosenSubject();
    if (subject.collection.empty()) return;
    Call(Collection(subject.collection).Get(), "Remove", {subject.index});
    // Chooses the item before the removed one, or for index 0 the one that has moved up into its
    // place.
    ShowSubjects({subject.collection, std::max(subject.index - 1, 0)});
}

void DesignerDialog::SetTypedValue() {
    const ListedProperty* property = ChosenProperty();
    const std::string text = window_.Child(kValueBox).Text();
    // Text equal to what was listed is not written, so Apply and OK leave an untouched property
    // alone.
    if (!property || text == values_[property - properties_.data()]) return;
    // This writes to the object itself, also for a style set, whose properties were read from a
    // clone.
    property->Write(ObjectOf(ChosenSubject()).Get(), text);
    // Everything is listed again, since a new caption or name shows in the object list too.
    ShowSubjects(ChosenSubject());
}

}  // namespace lattix::designer
