/*
 * Builds the layout that the model tests share and calls its objects through IDispatch as a host
 * would. The constructor makes a window, loads defaults, sets the geometry and then creates the
 * groups and columns, all joined by one link. The Get, Put and Try helpers pass through one Invoke
 * function, which reduces each outcome to a number.
 */
#include "model/layout_fixture.h"

#include <algorithm>

#include "framework/property_exchange.h"

namespace lattix::test {
namespace {

// Answers 0 for success, -1 for a name that the table lacks, and otherwise the low 16 bits of the
// error: 0x800A017D gives 381.
int Invoke(AutomationObject& object, const char* name, WORD flags, std::vector<Variant> arguments, Variant& result) {
    const Member* member = object.Table().FindByName(name);
    if (!member) return -1;
    // DISPPARAMS holds its arguments last to first. For a put this also brings the new value to
    // the front, where the named argument DISPID_PROPERTYPUT refers to it.
    std::ranges::reverse(arguments);
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS given{arguments.data(), &put, static_cast<UINT>(arguments.size()), flags == DISPATCH_PROPERTYPUT};
    EXCEPINFO exception{};
    const HRESULT outcome = object.Invoke(member->id, IID_NULL, 0, flags, &given, result.Put(), &exception, nullptr);
    // The strings in EXCEPINFO belong to the caller, so each is adopted in order to be freed.
    for (BSTR text : {exception.bstrSource, exception.bstrDescription, exception.bstrHelpFile}) Bstr::Adopt(text);
    return (outcome == DISP_E_EXCEPTION ? exception.scode : outcome) & 0xFFFF;
}

}  // namespace

LayoutControl::LayoutControl(LayoutLink link) : Control(kIidGridEvents), link_(std::move(link)) {
    // The parameter has been moved from, so the member has to be used here.
    link_.Settings().SetControl(this);
}

const DispatchTable& LayoutControl::Table() const {
    static const DispatchTable table(kIidGrid, {});
    return table;
}

const ControlClass& LayoutControl::Class() const {
    static const ControlClass description{kClsidGrid, 0, 0, {}};
    return description;
}

const EventTable& LayoutControl::GetEventMap() const {
    static const EventTable table(kIidGridEvents, {});
    return table;
}

LRESULT LayoutControl::WindowProc(const Message& message) {
    // Messages from WM_USER up are noted and go no further, so whatever they would trigger does
    // not run in these tests.
    if (message.id < WM_USER) return Control::WindowProc(message);
    messages.push_back(message.id);
    return 0;
}

LayoutFixture::LayoutFixture() {
    control_->RecreateControlWindow();
    Settings().SetEngine(&engine_);
    Settings().SetGridWindow(*control_);
    Settings().SetStyleSets(CQVStyleSets::CreateInstance(link_));
    // Defaults come before the sizes below, which would otherwise be overwritten by them.
    LoadDefaults([this](PropertyExchange& exchange) {
        Settings().DoPropExchange(exchange);
        Rows().DoPropExchange(exchange);
    });
    Settings().SetControlRect(kGridRect);
    Settings().SetGridRect(kGridRect);
    Rows().SetHeadingLineHeight(kRowHeight);
    Rows().SetRowHeight(kRowHeight);
    Rows().RebuildSlots(kSlotCount, kSlotCount, 0, kRowHeight, kGridRect.bottom);
    // One row fewer than there are slots leaves the last slot empty.
    Rows().SetRowCount(kSlotCount - 1, false);

    groups_ = MakeCom<CQVGroups>(link_);
    columns_ = MakeCom<CQVColumns>(link_, groups_);
    // The host answers positions and name checks from this list, and its pointer is null until
    // now.
    engine_.groups = groups_.Get();
}

LayoutFixture::~LayoutFixture() {
    // The control cuts the link too when it is destroyed, so a second cut has to do no harm.
    link_.Cut();
    groups_->DestroyGroups();
}

ComPtr<CQVColumn> LayoutFixture::AddColumn() {
    groups_->AddGroup(groups_->GetGroupCount(), 100);
    // Forgets the messages that adding caused, so a test sees just those of its own steps.
    control_->messages.clear();
    return columns_->GetColumnAt(columns_->GetCount() - 1);
}

CQVStyleSetData& LayoutFixture::StyleSet(const char* name) {
    // The lookup by item creates a missing set; the search in the next line then finds it.
    Settings().GetStyleSets()->GetItem(Variant(name));
    return *Settings().GetStyleSets()->FindStyleSet(name);
}

Variant LayoutFixture::Get(AutomationObject& object, const char* name, std::vector<Variant> arguments) {
    Variant result;
    // Both flags are given, so the same helper serves methods and property reads.
    EXPECT_EQ(Invoke(object, name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, std::move(arguments), result), 0) << name;
    return result;
}

std::string LayoutFixture::GetText(AutomationObject& object, const char* name, std::vector<Variant> arguments) {
    return ToText(Get(object, name, std::move(arguments))).value_or("?");
}

void LayoutFixture::Put(AutomationObject& object, const char* name, Variant value) {
    EXPECT_EQ(TryPut(object, name, std::move(value)), 0) << name;
}

int LayoutFixture::TryGet(AutomationObject& object, const char* name, std::vector<Variant> arguments) {
    Variant result;
    return Invoke(object, name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, std::move(arguments), result);
}

int LayoutFixture::TryPut(AutomationObject& object, const char* name, Variant value, std::vector<Variant> indexes) {
    // The value goes behind the indexes, because Invoke reverses the whole list.
    indexes.push_back(std::move(value));
    Variant result;
    return Invoke(object, name, DISPATCH_PROPERTYPUT, std::move(indexes), result);
}

}  // namespace lattix::test
