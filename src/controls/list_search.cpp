// Finding the rows of a list by their text: to position the list, to validate a text, and to translate one.
#include "common/errors.h"
#include "controls/list_control.h"
#include "data/cursor_proxy.h"
#include "data/unbound_cursor.h"
#include "model/groups.h"
#include "platform/text.h"

namespace lattix {
namespace {

constexpr int kUnshownFieldLength = 255;

}  // namespace

Match CQVListControl::FindRowByValue(const std::string& field, const std::string& text, SearchMode mode,
                                     SearchStart start) {
    if (binding_.metadata.Columns().empty() && mode == SearchMode::MoveList) MoveListToFirstRow();
    if (engine_.Rows().GetRowCount() <= 0) return Match::None;
    std::optional<ValueSearch> search = BeginSearch(field, text);
    return search ? FindInList(*search, mode, start) : Match::None;
}

std::optional<std::string> CQVListControl::LookUp(const std::string& field, const std::string& text,
                                                  const std::string& otherField) {
    const auto goesFromTo = [&](const std::string& from, const std::string& to) {
        return EqualsIgnoringCase(field, from) && EqualsIgnoringCase(otherField, to);
    };
    const bool toDisplayText = goesFromTo(GetDataFieldList(), GetDataFieldToDisplay());
    const bool toValue = goesFromTo(GetDataFieldToDisplay(), GetDataFieldList());
    ValueCache& cache = binding_.valueCache;
    if ((toDisplayText || toValue) && binding_.metadata.Find(field) && !engine_.UsesPositionedFetch()) {
        if (auto known = toValue ? cache.ValueOf(text) : cache.DisplayTextOf(text)) return known;
    }

    std::optional<ValueSearch> search = BeginSearch(field, text);
    if (!search || FindInList(*search, SearchMode::TestOnly, SearchStart::Beginning) != Match::Whole) return {};
    const std::optional<FoundTexts> row = ReadOtherColumnText(search->Cursor(), field, otherField);
    if (!row) return std::nullopt;

    // The cache answers in both directions, so it gets the row's own spelling of a text that was typed in another case.
    const std::string& spelt = EqualsIgnoringCase(row->searched, text) ? row->searched : text;
    if (toValue) cache.Store(row->other, spelt);
    if (toDisplayText) cache.Store(spelt, row->other);
    return row->other;
}

// A search moves a cursor of its own, so that the engine's stay where they are.
ComPtr<ICursorScroll> CQVListControl::MakeSearchCursor() {
    const ComPtr<ICursorScroll> cursor = engine_.GetCursor();
    if (!cursor) return nullptr;
    if (GetDataMode() == DataMode::Bound) return QVCreateCursorProxy(*engine_.GetSourceCursor());
    return CloneCursor(*cursor, CloneSource::KeepsAnnouncing);
}

std::optional<ValueSearch> CQVListControl::BeginSearch(const std::string& field, const std::string& text) {
    const QV_META_COLUMN* column = binding_.metadata.Find(field);
    if (!column) return std::nullopt;
    const bool bound = GetDataMode() == DataMode::Bound;
    const bool inBrowser = bound && engine_.IsInBrowserPage();
    ValueSearch::Target target{.column = column->id, .text = text, .scan = inBrowser || engine_.UsesPositionedFetch()};
    const ComPtr<ICursorScroll> cursor = engine_.GetCursor();
    if (!bound && engine_.AsOwnCursor<CQVUnboundCursor>(cursor)) {
        const bool isValue = field == GetDataFieldList();
        target.readType = isValue ? ReadType::BookmarkAndBoundColumn : ReadType::BookmarkAndDisplayColumn;
    }

    const ComPtr<ICursorScroll> copy = MakeSearchCursor();
    if (!copy || !(Query<ICursorFind>(copy) || inBrowser || binding_.dataSource)) return std::nullopt;
    if (const auto current = bound ? CurrentBookmark(*cursor) : std::nullopt) MoveCursor(*copy, *current);
    return ValueSearch(copy, std::move(target));
}

Match CQVListControl::FindInList(ValueSearch& search, SearchMode mode, SearchStart start) {
    const bool moves = mode == SearchMode::MoveList;
    if (search.FindWhole(start)) {
        if (moves) MoveListTo(search.Cursor());
        return Match::Whole;
    }
    // A row that is found this way takes the list along even in a test.
    if (moves ? search.FindPrefix(start) : search.FindWholeAmongPrefixes()) {
        MoveListTo(search.Cursor());
        return Match::Prefix;
    }
    if (moves) {
        MoveCursor(search.Cursor(), StandardBookmark::Beginning, 1);
        MoveListTo(search.Cursor());
    }
    return Match::None;
}

void CQVListControl::MoveListTo(ICursorScroll& copy) {
    const Bookmark row = CurrentBookmark(copy).value_or(Bookmark());
    if (!row.IsEmpty() && engine_.GetCursor()) engine_.SelectRowByBookmark(row);
}

void CQVListControl::MoveListToFirstRow() {
    const ComPtr<ICursorScroll> copy = MakeSearchCursor();
    if (!copy) return;
    // The clone of an unbound cursor moves only once it has fetched.
    if (GetDataMode() == DataMode::Unbound) RowReader().Next(*copy, 0);
    if (engine_.UsesPositionedFetch()) {
        copy->Scroll(0, engine_.Rows().GetRowCount(), nullptr);
    } else {
        MoveCursor(*copy, StandardBookmark::Beginning, 1);
    }
    MoveListTo(*copy);
}

// Of the row that the copy stands on. An unbound host supplies whole rows only, so a field that the list shows is read
// as the engine reads it.
std::optional<CQVListControl::FoundTexts> CQVListControl::ReadOtherColumnText(ICursorScroll& copy,
                                                                              const std::string& field,
                                                                              const std::string& otherField) {
    if (!binding_.metadata.Find(otherField)) return std::nullopt;
    const CQVGroups& groups = engine_.Groups();
    const auto columnOf = [&](const std::string& name) {
        return groups.GetColumnAt(groups.FindColumnByDataField(name));
    };
    RowReader reader = columnOf(otherField) ? engine_.GetRowReader() : RowReader();
    const auto bindingOf = [&](const std::string& name) {
        const CQVColumn* column = columnOf(name);
        const QV_META_COLUMN* described = binding_.metadata.Find(name);
        const int bound = column ? reader.BindingOf(column->GetColumnID()) : -1;
        const bool canBind = bound < 0 && described && GetDataMode() == DataMode::Bound;
        return canBind ? reader.BindText(described->id, kUnshownFieldLength) : bound;
    };
    const int other = bindingOf(otherField);
    const int searched = bindingOf(field);
    if (other < 0 || FAILED(reader.ApplyTo(copy)) || FAILED(MoveCursor(copy, StandardBookmark::Current, -1))) {
        return std::nullopt;
    }
    const FetchedRows row = reader.Next(copy, 1);
    if (FAILED(row.Result()) || row.Count() == 0) return std::nullopt;
    return FoundTexts{std::string(row.Text(0, searched)), std::string(row.Text(0, other))};
}

void CQVListControl::OnPositionToText(const std::string& text, SearchStart start) {
    if (!engine_.Options().listAutoPosition || DisplayField().empty()) return;
    const Match match = FindRowByValue(DisplayField(), text, SearchMode::MoveList, start);
    engine_.SelectCurrentRow(0);
    engine_.AddCurrentRowToSelection();
    if (match != Match::None) engine_.SendRowTextToOwner(true);
}

void CQVListControl::FirePositionList(const std::string& text) {
    FireNamedEvent("PositionList", text);
}

int CQVListControl::ValidateListText(const std::string& text) {
    if (list_.autoValidate) {
        return DisplayField().empty() ? 1
                                      : static_cast<int>(FindRowByValue(DisplayField(), text, SearchMode::TestOnly));
    }
    std::string offered = text;
    int16_t passed = VARIANT_TRUE;
    FireNamedEvent("ValidateList", &offered, &passed);
    return passed != 0;
}

// Of what the host writes into the arguments only the two flags count.
bool CQVListControl::ReportTextError(MessageId error, std::string text, std::string restoreText, bool restore) {
    int code = static_cast<int>(error);
    std::string description = QVLoadString(error);
    int16_t showMessage = VARIANT_FALSE;
    int16_t restores = restore ? VARIANT_TRUE : VARIANT_FALSE;
    FireNamedEvent("TextError", &code, &description, &restoreText, &text, &showMessage, &restores);
    if (showMessage) ShowMessageBox(QVLoadString(error), QVLoadString(MessageId::InvalidTextTitle), MB_ICONEXCLAMATION);
    return restores != 0;
}

}  // namespace lattix
