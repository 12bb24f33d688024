/*
 * Sends the engine's events to the host by name and turns what the host writes back into plain C++
 * values. Indexes go as 16-bit integers and bookmarks as Variants, while an argument that the host
 * may change goes as a pointer to a variable that is read once `FireNamedEvent` returns.
 * `FireCancelable` serves the events that end in Cancel; SelChange and BeforeDelete have a flag
 * after it and make the call themselves. Events of later versions go out only when
 * `HasLaterEvents` allows it.
 */
#include "engine/engine_host.h"

namespace lattix {
namespace {

// Hosts that saved a control in this version or an earlier one know nothing of the events added since.
constexpr uint32_t kLastVersionWithoutLaterEvents = 0x00020000;

// Automation's True is -1, with all bits set.
constexpr int16_t ToFlag(bool value) {
    return value ? -1 : 0;
}

// Takes scoped enumerations as well as integers. A value outside the 16-bit range does not
// survive: 40000 would arrive as -25536.
template <class Number>
constexpr int16_t ToShort(Number value) {
    return static_cast<int16_t>(value);
}

// Anything but zero cancels, so a host may write 1 as well as -1.
constexpr Answer AnswerOf(int16_t cancel) {
    return cancel == 0 ? Answer::Proceed : Answer::Cancel;
}

}  // namespace

// For the events whose last argument is Cancel.
template <class... Arguments>
Answer EngineHost::FireCancelable(std::string_view name, const Arguments&... arguments) {
    // Starts at zero, so an event that no one handles proceeds.
    int16_t cancel = 0;
    FireNamedEvent(name, arguments..., &cancel);
    return AnswerOf(cancel);
}

// The flag goes both ways: true is sent as -1, a host that writes 0 turns it to false, and one
// that leaves it alone changes nothing.
void EngineHost::FireWithFlag(std::string_view name, bool& flag) {
    int16_t value = ToFlag(flag);
    FireNamedEvent(name, &value);
    flag = value != 0;
}

bool EngineHost::HasLaterEvents() const {
    // The bound itself is excluded: 0x00020000 gives false, and 0x00020001 gives true.
    return LoadedVersion() > kLastVersionWithoutLaterEvents;
}

void EngineHost::FireRowLoaded(const VARIANT& bookmark) {
    FireNamedEvent("RowLoaded", Variant(bookmark));
}

Answer EngineHost::FireRowExport(const VARIANT& bookmark) {
    return FireCancelable("RowExport", Variant(bookmark));
}

Answer EngineHost::FireRowPrint(const VARIANT& bookmark, int pageNumber) {
    // The page number keeps its full width, unlike the indexes.
    return FireCancelable("RowPrint", Variant(bookmark), pageNumber);
}

Answer EngineHost::FireBeforeRowColChange() {
    // A host that doesn't know the event can't object, so the change proceeds.
    return HasLaterEvents() ? FireCancelable("BeforeRowColChange") : Answer::Proceed;
}

void EngineHost::FireRowColChange(const VARIANT& lastRow, int lastColumn) {
    FireNamedEvent("RowColChange", Variant(lastRow), ToShort(lastColumn));
}

Answer EngineHost::FireScroll() {
    return FireCancelable("Scroll");
}

void EngineHost::FireScrollAfter() {
    if (HasLaterEvents()) FireNamedEvent("ScrollAfter");
}

// `showOverflowMessage` carries the caller's default in and the host's choice out, and is updated
// even when the answer is Cancel.
Answer EngineHost::FireSelChange(SelType type, bool& showOverflowMessage) {
    int16_t cancel = 0;
    int16_t show = ToFlag(showOverflowMessage);
    FireNamedEvent("SelChange", ToShort(type), &cancel, &show);
    showOverflowMessage = show != 0;
    return AnswerOf(cancel);
}

Answer EngineHost::FireSelChange(SelType type) {
    // For callers with no overflow message to show; the host's reply about it is dropped.
    bool showOverflowMessage = false;
    return FireSelChange(type, showOverflowMessage);
}

void EngineHost::FireChange() {
    FireNamedEvent("Change");
}

Answer EngineHost::FireBeforeColUpdate(int column, const VARIANT& oldValue) {
    return FireCancelable("BeforeColUpdate", ToShort(column), Variant(oldValue));
}

void EngineHost::FireAfterColUpdate(int column) {
    FireNamedEvent("AfterColUpdate", ToShort(column));
}

Answer EngineHost::FireBeforeInsert() {
    return FireCancelable("BeforeInsert");
}

void EngineHost::FireAfterInsert(bool& showError) {
    FireWithFlag("AfterInsert", showError);
}

Answer EngineHost::FireBeforeUpdate() {
    return FireCancelable("BeforeUpdate");
}

void EngineHost::FireAfterUpdate(bool& showError) {
    FireWithFlag("AfterUpdate", showError);
}

// The caller has to look at both results: the answer says whether to go on, and `prompt` whether
// to ask the user first.
Answer EngineHost::FireBeforeDelete(bool& prompt) {
    int16_t cancel = 0;
    int16_t showPrompt = ToFlag(prompt);
    FireNamedEvent("BeforeDelete", &cancel, &showPrompt);
    prompt = showPrompt != 0;
    return AnswerOf(cancel);
}

void EngineHost::FireAfterDelete(bool& showError) {
    FireWithFlag("AfterDelete", showError);
}

// Only `text` brings the host's changes back to the caller; the code and the description are
// copies that end with this call.
Answer EngineHost::FireUpdateError(int column, std::string& text, int code, std::string description) {
    int16_t errorCode = ToShort(code);
    return FireCancelable("UpdateError", ToShort(column), &text, &errorCode, &description);
}

bool EngineHost::FireError(int dataError) {
    // Starts as true, so the result is false only when the host writes 0. A host without the later
    // events gets no call, and the result is true.
    int16_t response = ToFlag(true);
    if (HasLaterEvents()) FireNamedEvent("Error", ToShort(dataError), &response);
    return response != 0;
}

void EngineHost::FireBtnClick() {
    FireNamedEvent("BtnClick");
}

void EngineHost::FireComboDropDown() {
    FireNamedEvent("ComboDropDown");
}

void EngineHost::FireComboCloseUp() {
    FireNamedEvent("ComboCloseUp");
}

void EngineHost::FireDropDown() {
    FireNamedEvent("DropDown");
}

void EngineHost::FireCloseUp() {
    FireNamedEvent("CloseUp");
}

void EngineHost::FireHeadClick(int column) {
    FireNamedEvent("HeadClick", ToShort(column));
}

void EngineHost::FireGrpHeadClick(int group) {
    FireNamedEvent("GrpHeadClick", ToShort(group));
}

Answer EngineHost::FireColResize(int column) {
    return FireCancelable("ColResize", ToShort(column));
}

Answer EngineHost::FireGrpResize(int group) {
    return FireCancelable("GrpResize", ToShort(group));
}

Answer EngineHost::FireRowResize() {
    return FireCancelable("RowResize");
}

Answer EngineHost::FireSplitterMove() {
    return FireCancelable("SplitterMove");
}

Answer EngineHost::FireColMove(int column, int newPosition) {
    return FireCancelable("ColMove", ToShort(column), ToShort(newPosition));
}

Answer EngineHost::FireColSwap(int column, int newPosition) {
    return FireCancelable("ColSwap", ToShort(column), ToShort(newPosition));
}

Answer EngineHost::FireGrpMove(int group, int newPosition) {
    return FireCancelable("GrpMove", ToShort(group), ToShort(newPosition));
}

Answer EngineHost::FireGrpSwap(int group, int newPosition) {
    return FireCancelable("GrpSwap", ToShort(group), ToShort(newPosition));
}

void EngineHost::FireAfterPosChanged(WhatChanged what, int newIndex) {
    // Nothing is returned, so a caller can't tell whether the event was left out for an older
    // host.
    if (HasLaterEvents()) FireNamedEvent("AfterPosChanged", ToShort(what), ToShort(newIndex));
}

}  // namespace lattix
