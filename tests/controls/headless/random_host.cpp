#include "controls/headless/random_host.h"

#include <cxxabi.h>
#include <climits>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <typeinfo>

#include "framework/automation.h"
#include "platform/headless/input.h"
#include "platform/picture.h"
#include "platform/scoped_value.h"
#include "support/grid_fixture.h"

namespace lattix::test {
namespace {

constexpr int kDeepestHandler = 3;
constexpr int kActionsPerStep = 12;
constexpr size_t kRemembered = 16;
// Longer than anything that the controls or the system time, such as a double click or a drag's scrolling.
constexpr UINT kPauseBeforeHost = 60'000;

// The class of an automation object without its namespace, for the trace.
std::string KindOf(const AutomationObject& object) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status), &std::free);
    const std::string_view kind = name ? name.get() : typeid(object).name();
    return std::string(kind.substr(kind.rfind(':') == std::string_view::npos ? 0 : kind.rfind(':') + 1));
}

// What is done in a way that a control refuses is part of the game.
void IgnoreRefusals(const std::function<void()>& calls) {
    ErrorOf(calls);
}

}  // namespace

RandomHost::RandomHost(unsigned seed, bool trace)
    : random_(seed),
      trace_(trace),
      meddling_(AnyOf(std::array{2, 5, 20, 1000})),
      form_({.units = OneIn(4) ? FormOptions::Units::Twips : FormOptions::Units::Pixels, .formatting = OneIn(2)}),
      seats_{{{ControlType::Grid, {10, 10, 410, 210}},
              {ControlType::Grid, {10, 300, 410, 500}},
              {ControlType::Combo, {450, 10, 600, 34}},
              {ControlType::DropDown, {450, 300, 650, 400}}}},
      values_{Value::Missing(), Value(), Variant::Null(), Value::Nothing()} {
    user::Reset();
    // The clock goes on from the seeds run before: after a pause a seed takes the same course wherever it runs.
    headless::AdvanceClock(kPauseBeforeHost);
}

RandomHost::~RandomHost() {
    actionsLeft_ = 0;
    for (const Seat& seat : seats_) {
        if (seat.control) seat.control->Release();
    }
    user::Pump();
}

void RandomHost::Trace(const std::string& action) const {
    if (trace_) std::cerr << std::string(2 * depth_, ' ') << action << '\n';
}

void RandomHost::Step() {
    Trace("step " + std::to_string(steps_++));
    actionsLeft_ = kActionsPerStep;
    for (Seat& seat : seats_) {
        if (!seat.IsTaken()) IgnoreRefusals([&] { Fill(seat); });
        seat.control->Events().Clear();
        seat.update.reset();
    }
    Act(seats_[AnyOf(std::array{0, 0, 0, 0, 1, 2, 2, 3})]);
    user::Pump();
}

void RandomHost::Fill(Seat& seat) {
    const auto mode = static_cast<DataMode>(Below(3));
    const TextRows rows = NumberedRows(AnyOf(std::array{0, 1, 5, 30, 30, 120}), 4);
    Trace("new control " + std::to_string(&seat - seats_.data()) + " in mode " +
          std::to_string(static_cast<int>(mode)));

    HostedControl& control = form_.Create(seat.type);
    seat.control = &control;
    seat.unbound = seat.bound = seat.writtenUnannounced = nullptr;
    seat.checked = {};
    seat.textPutAt.reset();
    seat.textPutWhileLoading.clear();
    control.Host().Place(seat.place);
    control.Host().Load(DesignControl(seat.type, mode));
    // Rows put at design time is saved with the control, and an unbound one starts with that count.
    seat.rowsPut = rowsPutInDesign_;
    control.Connect();
    control.Events().OnEvery([this, &seat](const FiredEvent& event) {
        const bool loading = event.Declaration().name == std::string_view("RowLoaded");
        const ScopedValue nested(seat.loading, seat.loading + (loading ? 1 : 0));
        if (loading) {
            // The row is read again: it shows a text put into it only if one is put while this event runs.
            seat.loadingRows.push_back(BookmarkKey(event["Bookmark"]));
            seat.textPutWhileLoading.erase(seat.loadingRows.back());
        }
        Witness(seat, event);
        HandleEvent(seat, event);
        if (loading) seat.loadingRows.pop_back();
    });

    if (mode != DataMode::AddItem) tables_.emplace_back(rows, 4, TableOptions{.byBookmark = OneIn(2)});
    if (mode == DataMode::Unbound) {
        seat.unbound = &tables_.back();
        ServeUnbound(control, tables_.back().Data());
    }
    control.Show();
    if (mode == DataMode::Bound && seat.IsTaken()) {
        seat.bound = &tables_.back();
        tables_.back().Bind(control);
    }
    if (mode != DataMode::AddItem) return;
    for (const Texts& row : rows) control.Call("AddItem", row[0] + "\t" + row[1] + "\t" + row[2] + "\t" + row[3]);
}

SavedControl RandomHost::DesignControl(ControlType type, DataMode mode) {
    rowsPutInDesign_ = false;
    return Design(type, [&](HostedControl& control) {
        const ScopedValue designing(designing_, true);
        control.Put("DataMode", mode == DataMode::Bound ? DataMode::AddItem : mode);
        if (OneIn(3)) {
            for (int group = 0; group < 2; ++group) {
                control.Get("Groups").Call("Add", group);
                for (int column = 0; column < 2; ++column)
                    control.Get("Groups", group).Get("Columns").Call("Add", column);
            }
            control.Put("LevelCount", 1 + Below(2));
        } else {
            control.Put("Cols", 4);
        }
        for (int column = 0; column < 4; ++column) control.Get("Columns", column).Put("Style", OneIn(2) ? 0 : Below(5));
        if (type == ControlType::Grid) {
            for (const char* name : {"AllowAddNew", "AllowDelete"}) control.Put(name, !OneIn(3));
        } else {
            IgnoreRefusals([&] { control.Put("DataFieldList", "Column 0"); });
        }
        for (int count = Below(10); count > 0; --count) CallMember(control);
    });
}

void RandomHost::HandleEvent(Seat& seat, const FiredEvent& event) {
    if (checking_ || actionsLeft_ <= 0 || depth_ >= kDeepestHandler || !OneIn(meddling_)) return;
    ++acts_;
    // What the handler does to the row buffer is the rows that the control gets, whatever the table holds.
    if (std::string_view(event.Declaration().name).starts_with("Unbound") && seat.unbound)
        changedBehind_.insert(seat.unbound);
    const ScopedValue deeper(depth_, depth_ + 1);
    Trace("in " + event.Describe());
    for (const Parameter& parameter : event.Declaration().parameters) {
        Remember(event[parameter.name]);
        if (!parameter.type.byReference || !OneIn(4)) continue;
        const Value answer = Argument(parameter.name, parameter.type);
        Trace(parameter.name + (" = " + answer.Describe()));
        IgnoreRefusals([&] { event.Set(parameter.name, answer); });
    }
    for (int count = 1 + Below(2); count > 0; --count) Act(seats_[OneIn(2) ? 0 : Below(seats_.size())]);
}

void RandomHost::Act(Seat& seat) {
    if (!seat.IsTaken()) return;
    NoteComboTexts();
    --actionsLeft_;
    ++acts_;
    Trace("[" + std::to_string(&seat - seats_.data()) + "]");
    // The user gets a turn inside a handler only where that runs the message loop.
    const int choice = Below(depth_ == 0 || OneIn(4) ? 100 : 60);
    IgnoreRefusals([&] {
        const Value control = *seat.control;
        if (choice < 28) return CallMember(control);
        if (choice < 38) return CallMember(control.Get("Columns", Below(5)));
        if (choice < 40) return CallMember(control.Get("Groups", Below(3)));
        if (choice < 42) return CallMember(control.Get(AnyOf(std::array{"Columns", "Groups", "SelBookmarks"})));
        if (choice < 50) return CallMember(objects_.empty() ? control : AnyOf(objects_));
        if (choice < 56) return ActAsContainer(seat);
        if (choice < 60) return ChangeTable();
        if (choice < 80) return PressKey(seat);
        UseMouse(seat);
    });
}

void RandomHost::CallMember(const Value& object) {
    const ComPtr<IDispatch> dispatch = object.Object();
    const auto* automation = dynamic_cast<AutomationObject*>(dispatch.Get());
    if (!automation) return;
    const std::span<const Member> members = automation->Table().Members();
    const Member& member = members[Below(members.size())];
    const bool puts = member.kind == Member::Kind::Property && !OneIn(member.put ? 4 : 1);

    std::vector<Variant> arguments;  // the last comes first
    std::string listed;
    const auto add = [&](const Value& value) {
        arguments.insert(arguments.begin(), value.Raw());
        listed += " " + value.Describe();
    };
    for (const Parameter& parameter : member.parameters) {
        add(parameter.optional && OneIn(2) ? Value::Missing() : Argument(parameter.name, parameter.type));
    }
    if (puts) add(Argument(member.name, member.type));
    if (member.name == std::string_view("Add") && !arguments.empty() && IsSelection(*automation))
        selectedByHost_.insert(BookmarkKey(arguments.back()));
    if (puts && (member.name == std::string_view("Text") || member.name == std::string_view("Value"))) NoteTextPut();
    if (puts && member.name == std::string_view("DropDownHwnd")) NoteRelinked(object);
    if (puts && member.name == std::string_view("Rows")) NoteRowsPut(dispatch.Get());
    Trace((puts ? "put " : "call ") + KindOf(*automation) + "." + (member.name + listed));

    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{arguments.data(), &named, static_cast<UINT>(arguments.size()), puts ? 1u : 0u};
    const WORD flags = puts ? DISPATCH_PROPERTYPUT : DISPATCH_METHOD | DISPATCH_PROPERTYGET;
    Variant result;
    dispatch->Invoke(member.id, IID_NULL, 0, flags, &parameters, result.Put(), nullptr, nullptr);
    if (!puts) Remember(result);
    // A combo's own DataField is its bound field, not a column's.
    if (puts && member.name == std::string_view("DataField") && !object.IdOf("Columns")) NoteRenamed(object);
    if (member.name == std::string_view("LoadLayout")) NoteLayoutLoaded(object);
}

Value RandomHost::Argument(std::string_view name, const ValueType& type) {
    if (type.name && type.name == std::string_view("Picture") && OneIn(2)) return PictureFromBitmap(Bitmap(SIZE{8, 8}));
    if (type.name && std::string_view(type.name).starts_with("Constants_") && name != "Flags") return Below(4);
    if (name == "DropDownHwnd" && !OneIn(4)) return seats_.back().IsTaken() ? seats_.back().control->Get("hWnd") : 0;
    switch (type.code) {
        case VT_BOOL: return name == "Enabled" || name == "Redraw" ? !OneIn(4) : OneIn(2);
        case VT_BSTR: return Text(name);
        case VT_R4:
        case VT_R8: return OneIn(4) ? Number(name) : Below(400);
        case VT_DISPATCH:
        case VT_UNKNOWN: return objects_.empty() ? Value::Nothing() : AnyOf(objects_);
        case VT_VARIANT:
            if (name == "HTMLTemplate") return files_.Template("{QVREPLACE TABLE COLHEAD DATA LEVELS WIDTH BGCOLOR B}");
            if (OneIn(2)) return AnyOf(values_);
            return OneIn(3) ? Value(Text(name)) : Value(Number(name));
        default: return Number(name);
    }
}

int RandomHost::Number(std::string_view name) {
    if (name == "Flags") return Below(256);
    if (!OneIn(5)) return Below(5);
    // So many columns are no fault, but take their time.
    if (name == "Cols" || name == "Rows" || !OneIn(3)) return Below(40) - 8;
    return AnyOf(std::array{-1, 255, 1000, SHRT_MAX, SHRT_MIN, INT_MAX, INT_MIN});
}

std::string RandomHost::Text(std::string_view name) {
    if (name == "FileName") return files_.Path("layout");
    if (name == "ExportToFile") return files_.Path("export");
    if (name.starts_with("DataField")) return "Column " + std::to_string(Below(5));
    if (name.ends_with("StyleSet")) return AnyOf(std::array{"", "a", "b"});
    if (OneIn(20)) return std::string(Below(3000), 'x');
    return AnyOf(std::array{"", "a", "b", "1", "-1", "12.5", "r3c0", "r1", "Column 1", "a\tb\tc", "two\r\nlines", "&Go",
                            "##-##", "Currency", ",", "'"});
}

void RandomHost::Remember(const Value& value) {
    // An enumerator put into the Tag of a column that it lists would make a cycle that only the host could break.
    if (value.Type() == VT_UNKNOWN) return;
    std::vector<Value>& kept = value.Object() ? objects_ : values_;
    if (kept.size() < kRemembered) return kept.push_back(value);
    // Letting go of an object can fire events, so the list is in order by then.
    const Value forgotten = std::exchange(kept[Below(kRemembered)], value);
}

void RandomHost::PressKey(const Seat& seat) {
    if (!seat.control->Host().uiActive) seat.control->Focus();
    if (OneIn(4)) {
        const char* text = AnyOf(std::array{"r", "r1", "5", " ", "x"});
        Trace(std::string("type ") + text);
        return user::Type(text);
    }
    const int key = AnyOf(std::array{VK_UP, VK_DOWN, VK_DOWN, VK_LEFT, VK_RIGHT, VK_PRIOR, VK_NEXT, VK_HOME, VK_END,
                                     VK_TAB, VK_RETURN, VK_ESCAPE, VK_SPACE, VK_DELETE, VK_BACK, VK_F2, VK_F4});
    const int modifiers = OneIn(3) ? 1 << Below(3) : 0;
    Trace("key " + std::to_string(key) + " with " + std::to_string(modifiers));
    user::Press(key, modifiers);
}

void RandomHost::UseMouse(const Seat& seat) {
    constexpr int kRoomForAList = 120;
    const auto anySpot = [&] {
        const RECT& place = seat.place;
        const int x = Below(OneIn(5) ? 20 : place.right - place.left + 10);
        const int y = Below(OneIn(2) ? 40 : place.bottom - place.top + kRoomForAList);
        Trace("at " + std::to_string(x) + ", " + std::to_string(y));
        return Spot{form_.Window(), {place.left + x, place.top + y}};
    };
    const Button button = OneIn(8) ? static_cast<Button>(Below(3)) : Button::Left;
    const int modifiers = OneIn(4) ? 1 << Below(2) : 0;
    const int gesture = Below(12);
    Trace("gesture " + std::to_string(gesture) + " with " + std::to_string(modifiers));
    switch (gesture) {
        case 0: return user::DoubleClick(anySpot(), button, modifiers);
        case 1: return user::MouseDown(anySpot(), button, modifiers);
        case 2: return user::MouseUp(anySpot(), button, modifiers);
        case 3: return user::MoveTo(anySpot(), modifiers);
        case 4: return user::Wheel(WHEEL_DELTA * (Below(5) - 2), modifiers);
        case 5: return user::Wait(Below(1500));
        case 6: {
            const WindowRef bar = OneIn(2) ? VerticalBarOf(*seat.control) : HorizontalBarOf(*seat.control);
            const int code = Below(SB_ENDSCROLL + 1);
            if (bar.Exists()) user::Scroll(bar, code, Below(100));
            return;
        }
        case 7:
        case 8: return user::DragAlong({anySpot(), anySpot(), anySpot()}, Below(200), modifiers);
        default: return user::Click(anySpot(), button, modifiers);
    }
}

void RandomHost::ActAsContainer(Seat& seat) {
    HostedControl& control = *seat.control;
    const ComPtr<Site> site = &control.Host();
    const int action = Below(14);
    Trace("container " + std::to_string(action));
    switch (action) {
        case 0: return control.Release();
        case 1: return site->Hide();
        case 2: return form_.TakeFocus();
        case 3: return control.Focus();
        case 4: {
            const POINT corner{seat.place.left, seat.place.top};
            return site->Place(OneIn(2) ? seat.place
                                        : RECT{corner.x, corner.y, corner.x + Below(420), corner.y + Below(220)});
        }
        case 5: {
            const SavedControl saved = site->Save(OneIn(2) ? Medium::Bag : Medium::Stream);
            return seat.IsTaken() ? site->Load(saved) : void();
        }
        case 6: {
            const bool freeze = OneIn(4);
            // Rows read meanwhile are not the table's, and an unbound control keeps them.
            if (freeze && seat.unbound) changedBehind_.insert(seat.unbound);
            return site->FreezeEvents(freeze);
        }
        case 7: return site->AnnounceAmbient(DISPID_UNKNOWN);
        case 8:
            if (tables_.empty()) return;
            // The table may answer an unbound control too, which hears nothing of what this one writes.
            seat.bound = &tables_.back();
            seat.writtenUnannounced = nullptr;
            changedBehind_.insert(seat.bound);
            return tables_.back().Bind(control);
        case 9: return control.Put("DroppedDown", true);
        case 10:
        case 11: {
            const Value column = control.Get("Columns", Below(4));
            NoteRelinked(column);
            return column.Put("DropDownHwnd", Argument("DropDownHwnd", {VT_I4}));
        }
        default: return control.Show();
    }
}

void RandomHost::ChangeTable() {
    constexpr int kTablesInUse = 3;
    if (tables_.empty()) return;
    const DataTable& table = *std::prev(tables_.end(), 1 + Below(std::min<int>(kTablesInUse, tables_.size())));
    const int rows = static_cast<int>(table.Data().rows.size());
    const int action = rows == 0 ? 0 : Below(7);
    const int row = Below(std::max(rows, 1));
    Trace("table " + std::to_string(action) + " at " + std::to_string(row));
    // Only a bound control hears of it.
    changedBehind_.insert(&table);
    switch (action) {
        case 0: table.Append({"new", "", "", ""}); break;
        case 1: table.Change(row, 0, "changed"); break;
        case 2: table.Delete(row); break;
        case 3: {
            // A requery that begins while calls fail reads its rows from wherever a failed call left the cursors, also
            // where a handler lets the calls succeed again on the way, so only one begun without failures reads anew.
            const bool failing = !table.Data().failures.empty();
            table.Requery();
            if (!failing && table.Data().failures.empty()) {
                failedSince_.erase(&table);
                for (Seat& seat : seats_) {
                    if (seat.writtenUnannounced == &table) seat.writtenUnannounced = nullptr;
                }
            }
            break;
        }
        case 4:
            table.Data().failures = {{AnyOf(std::array{"Move", "Update", "Clone.Move", "Clone.GetNextRows"}), E_FAIL}};
            failedSince_.insert(&table);
            break;
        case 5: table.Data().failures.clear(); break;
        default: table.MoveTo(row);
    }
    // A table tells its controls of a change before it makes it, so that an update that the news set going is
    // overtaken by the change itself.
    ++acts_;
}

// A text put into a cell of the current row stands there, unwritten, until the row changes; in a list it is never
// written at all. One put while a row is loaded is what that row shows, until it is read again.
void RandomHost::NoteTextPut() {
    const ScopedValue quiet(checking_, true);
    for (Seat& seat : seats_) {
        if (!seat.loadingRows.empty()) seat.textPutWhileLoading.insert(seat.loadingRows.back());
        if (seat.IsTaken()) IgnoreRefusals([&] { seat.textPutAt = BookmarkKey(seat.control->Get("Bookmark")); });
    }
}

// A combo's text can change in the middle of a step, and the rows that its handlers or another control change after it
// do not change its Value: what the rows held when the text changed is noted before each action.
void RandomHost::NoteComboTexts() {
    const ScopedValue quiet(checking_, true);
    for (Seat& seat : seats_) {
        if (!seat.IsTaken() || seat.type != ControlType::Combo) continue;
        IgnoreRefusals([&] { NoteComboText(*seat.control, KnownContents(seat).second, seat.checked.comboRows); });
    }
}

void RandomHost::NoteRelinked(const Value& column) {
    relinked_.try_emplace(column.Object().Get(), column);
}

void RandomHost::NoteRenamed(const Value& column) {
    renamed_.try_emplace(column.Object().Get(), column);
}

// A layout file puts the DataField of every column that it makes, and those are known only once it is loaded.
void RandomHost::NoteLayoutLoaded(const Value& control) {
    const ScopedValue quiet(checking_, true);
    IgnoreRefusals([&] {
        const Value columns = control.Get("Columns");
        for (int index = 0, count = columns.Get("Count").Int(); index < count; ++index)
            NoteRenamed(columns.Item(index));
    });
}

// Only an unbound control takes Rows at run time; a control being designed keeps it for when it runs.
void RandomHost::NoteRowsPut(const IDispatch* control) {
    if (designing_) rowsPutInDesign_ = true;
    for (Seat& seat : seats_) {
        if (!seat.IsTaken() || Value(*seat.control).Object().Get() != control) continue;
        seat.rowsPut = seat.rowsPut || Read(*seat.control, "DataMode").Int() == static_cast<int>(DataMode::Unbound);
    }
}

// Notes what an update is to write as it begins, and the row that it wrote as it ends.
void RandomHost::Witness(Seat& seat, const FiredEvent& event) {
    const std::string_view name = event.Declaration().name;
    // A column that could not be written leaves the row as it was, and AfterUpdate comes all the same; one that the
    // host's answer mended holds that answer. Either way the columns' texts are not what the row holds.
    if (!checking_ && name == "UpdateError" && seat.update && !seat.update->finished) return seat.update.reset();
    if (checking_ || (name != "BeforeUpdate" && name != "AfterUpdate")) return;
    const ScopedValue quiet(checking_, true);
    const Value control = *seat.control;
    IgnoreRefusals([&] {
        if (name == "BeforeUpdate") {
            seat.update = Update{.actsBefore = acts_};
            seat.update->row.bookmark = control.Get("Bookmark");
            // A row being added has no bookmark yet: Bookmark still names the row that the source stands on.
            seat.update->adding = seat.type == ControlType::Grid && control.Call("IsAddRow").Bool();
            return;
        }
        if (!seat.update || seat.update->finished) return;
        // While a row is being loaded, the columns answer for that row, not for the one that was written.
        if (seat.loading > 0) return seat.update.reset();
        // Only an update that failed leaves an error to show.
        if (event["RtnDispErrMsg"].Int() != 0) return seat.update.reset();
        // The current row's cells hold what was written; a new row has its bookmark only now, if Bookmark has
        // moved to it by then; where it has not, which row the new one is cannot be told.
        Update& update = *seat.update;
        if (update.adding || update.row.bookmark.Type() == VT_EMPTY || update.row.bookmark.Type() == VT_NULL) {
            const Value now = control.Get("Bookmark");
            if (update.adding && BookmarkKey(now) == BookmarkKey(update.row.bookmark)) return seat.update.reset();
            update.row.bookmark = now;
        }
        const bool bound = control.Get("DataMode").Int() == static_cast<int>(DataMode::Bound);
        const Value columns = control.Get("Columns");
        for (int index = 0, count = columns.Get("Count").Int(); index < count; ++index) {
            const Value column = columns.Item(index);
            const std::string text = column.Get("Text").Text();
            // A bound column writes only to its field, which holds no more than 255 characters; one that shows
            // another field of its drop-down writes the value of the text shown, not the text. A column whose link
            // the host has put shows what the drop-down's fields were when it was linked or the grid last refreshed,
            // which they may no longer tell: its text is then the drop-down's for the value, or none where the
            // drop-down has stopped showing another field.
            const bool written =
                (!bound || (column.Get("DataField").Text().starts_with("Column ") && text.size() < 256)) &&
                !ShowsDisplayText(column) && !relinked_.contains(column.Object().Get());
            update.row.texts.push_back(written ? std::optional(text) : std::nullopt);
        }
        update.finished = true;
    });
}

std::optional<std::vector<Value>> RandomHost::KnownRows(const Seat& seat) const {
    const HostedControl& control = *seat.control;
    std::vector<Value> rows;
    switch (static_cast<DataMode>(Read(control, "DataMode").Int())) {
        case DataMode::AddItem:
            // The store answers by its own order, whatever the slots show.
            for (Value bookmark;
                 (bookmark = Read(control, "AddItemBookmark", static_cast<int>(rows.size()))).Type() != VT_EMPTY;)
                rows.push_back(bookmark);
            return rows;
        case DataMode::Unbound:
            if (!seat.unbound || changedBehind_.contains(seat.unbound)) return std::nullopt;
            for (const TableData::Row& row : seat.unbound->Data().rows) rows.push_back(row.id);
            return rows;
        case DataMode::Bound:
            // A failing call leaves the control with what it had; a table that an unbound control writes to
            // announces nothing of it.
            if (!seat.bound || !seat.bound->Data().failures.empty() || seat.writtenUnannounced == seat.bound)
                return std::nullopt;
            for (const TableData::Row& row : seat.bound->Data().rows) {
                rows.push_back(Variant::Bytes({reinterpret_cast<const uint8_t*>(&row.id), sizeof row.id}));
            }
            return rows;
    }
    return std::nullopt;
}

// Whether the object is a control's SelBookmarks, whose Add selects a row, unlike the Add of the other collections.
bool RandomHost::IsSelection(const AutomationObject& object) const {
    for (const Seat& seat : seats_) {
        if (!seat.IsTaken()) continue;
        const ComPtr<IDispatch> selection = Read(*seat.control, "SelBookmarks").Object();
        const auto* automation = dynamic_cast<const AutomationObject*>(selection.Get());
        if (automation && &automation->Table() == &object.Table()) return true;
    }
    return false;
}

// The keys of the rows that the seat's bound table held and has deleted: its rows are numbered from 1 as they come.
std::set<std::string> RandomHost::RemovedRows(const Seat& seat) const {
    std::set<std::string> removed;
    if (Read(*seat.control, "DataMode").Int() != static_cast<int>(DataMode::Bound) || !seat.bound) return removed;
    const TableData& table = seat.bound->Data();
    for (int id = 1; id <= table.lastId; ++id) {
        if (!table.Has(id))
            removed.insert(BookmarkKey(Variant::Bytes({reinterpret_cast<const uint8_t*>(&id), sizeof id})));
    }
    return removed;
}

// Which table serves the seat, and the texts of each of its rows by key; nothing for the rows of its own store.
std::pair<std::string, std::map<std::string, std::string>> RandomHost::KnownContents(const Seat& seat) const {
    const bool bound = Read(*seat.control, "DataMode").Int() == static_cast<int>(DataMode::Bound);
    const DataTable* table = bound ? seat.bound : seat.unbound;
    if (!table) return {};
    std::map<std::string, std::string> contents;
    for (const TableData::Row& row : table->Data().rows) {
        std::string& texts = contents[BookmarkKey(
            bound ? Value(Variant::Bytes({reinterpret_cast<const uint8_t*>(&row.id), sizeof row.id})) : Value(row.id))];
        for (const std::string& text : row.texts) texts += '\t' + text;
    }
    return {std::to_string(reinterpret_cast<uintptr_t>(table)), std::move(contents)};
}

// A control that is hidden, drawn without Redraw or has no columns has not read the rows that it stands on; one that
// holds the mouse is in the middle of a gesture.
bool RandomHost::CanBeChecked(const Seat& seat) const {
    if (!seat.IsTaken()) return false;
    const HostedControl& control = *seat.control;
    // A cursor call that fails leaves the grid with whatever it had read before, and it keeps that once the calls
    // succeed again, until it reads all rows anew.
    if (Read(control, "DataMode").Int() == static_cast<int>(DataMode::Bound) &&
        (!seat.bound || failedSince_.contains(seat.bound)))
        return false;
    if (!control.Window().IsVisible() || WindowRef::Capturing().Exists()) return false;
    return Read(control, "Redraw").Bool() && Read(Read(control, "Columns"), "Count").Int() > 0;
}

// What the checks see of a control, for the trace; a member that the control lacks or refuses shows as "?".
void RandomHost::TraceState(const Seat& seat) const {
    const HostedControl& control = *seat.control;
    const auto shown = [](const std::function<std::string()>& read) {
        try {
            return read();
        } catch (const CallFailed&) {
            return std::string("?");
        }
    };
    std::string line = "  = " + std::to_string(&seat - seats_.data()) + (CanBeChecked(seat) ? "" : " (not checked)");
    line += ": Row " + shown([&] { return Read(control, "Row").Text(); });
    line += ", Bookmark " + shown([&] { return BookmarkKey(Read(control, "Bookmark")); });
    if (EditorOf(control).IsVisible()) line += ", editing";
    for (const char* flag : {"DataChanged", "RowChanged"}) {
        if (shown([&] { return Read(control, flag).Text(); }) == "-1") line += std::string(", ") + flag;
    }
    line += ", Text " + shown([&] { return Read(control, "Text").Text(); });
    line += ", texts" + shown([&] {
                std::string texts;
                const Value columns = Read(control, "Columns");
                for (int index = 0, count = Read(columns, "Count").Int(); index < count; ++index)
                    texts += " [" + Read(Read(columns, "Item", index), "Text").Text() + "]";
                return texts;
            });
    line += ", slots" + shown([&] {
                std::string slots;
                for (int slot = 0, count = Read(control, "VisibleRows").Int() + 2; slot < count; ++slot) {
                    const Value bookmark = Read(control, "RowBookmark", slot);
                    slots += " " + (bookmark.Type() == VT_EMPTY ? std::string("-") : BookmarkKey(bookmark));
                }
                return slots;
            });
    line += ", selected" + shown([&] {
                std::string keys;
                const Value selected = Read(control, "SelBookmarks");
                for (int index = 0, count = Read(selected, "Count").Int(); index < count; ++index)
                    keys += " " + BookmarkKey(Read(selected, "Item", index));
                return keys;
            });
    std::cerr << line << '\n';
}

std::optional<std::string> RandomHost::BrokenInvariant() {
    const ScopedValue quiet(checking_, true);
    // A control that was released this step is still the one that its seat's table served.
    for (Seat& seat : seats_) {
        for (const Seat& other : seats_) {
            if (seat.bound && other.unbound == seat.bound) seat.writtenUnannounced = seat.bound;
        }
    }
    for (Seat& seat : seats_) {
        std::optional<std::string> broken;
        if (trace_ && seat.IsTaken()) TraceState(seat);
        try {
            if (!CanBeChecked(seat)) {
                if (seat.IsTaken() && seat.type == ControlType::Combo)
                    NoteComboText(*seat.control, KnownContents(seat).second, seat.checked.comboRows);
                continue;
            }
            const HostedControl& control = *seat.control;
            const std::optional<Update>& update = seat.update;
            const std::optional<std::vector<Value>> rows = KnownRows(seat);
            auto contents = seat.type == ControlType::Combo
                                ? KnownContents(seat)
                                : std::pair<std::string, std::map<std::string, std::string>>();
            if (update && update->finished && update->actsBefore == acts_)
                broken = BrokenWrite(control, update->row, rows);
            const std::string current = BookmarkKey(Read(control, "Bookmark"));
            const bool textPut =
                (seat.textPutAt && *seat.textPutAt == current) || seat.textPutWhileLoading.contains(current);
            std::set<const IDispatch*> relinked;
            for (const auto& [column, kept] : relinked_) relinked.insert(column);
            std::set<const IDispatch*> renamed;
            for (const auto& [column, kept] : renamed_) renamed.insert(column);
            if (!broken)
                broken = lattix::test::BrokenInvariant(
                    control,
                    {seat.type, rows, RemovedRows(seat),
                     seat.bound && seat.bound->Data().options.byBookmark && seat.bound->Data().options.dispatch,
                     selectedByHost_, textPut, contents.first, std::move(contents.second), relinked, renamed,
                     seat.rowsPut},
                    seat.checked);
        } catch (const CallFailed& failure) {
            broken = std::string("a member that the checks read failed: ") + failure.what();
        }
        if (broken) return "control " + std::to_string(&seat - seats_.data()) + ", " + *broken;
    }
    return std::nullopt;
}

}  // namespace lattix::test
