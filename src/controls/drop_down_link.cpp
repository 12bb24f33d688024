// What a grid asks of the drop-down that one of its columns is linked to.
#include <algorithm>

#include "controls/drop_down.h"
#include "model/groups.h"

namespace lattix {

std::optional<LRESULT> CQVDBDropDown::OnLinkMessage(const Message& message) {
    const LPARAM record = message.lParam;
    switch (message.id) {
        case QVM_ValidateText: return OnValidateText(*FromLParam<TextValidation>(record));
        case QVM_IsTextInList: return ValidateListText(FromLParam<const char>(record));
        case QVM_CaptureList:
            // A closed list keeps its window, hidden, where the mouse would be held with nothing to show for it.
            if (IsDropped()) listWindow_.CaptureMouse();
            return TRUE;
        case QVM_GetListAutoPosition: return engine_.Options().listAutoPosition;
        case QVM_HasDisplayField: return engine_.HasSeparateDisplayField();
        case QVM_GetListFieldLength: {
            const CQVColumn* column = SeparateDisplayColumn();
            return column ? std::max(column->GetCellFieldLen(), 1) : 0;
        }
        case QVM_GetListFieldType: {
            const CQVColumn* column = SeparateDisplayColumn();
            return column ? column->GetCellDataType() : 0;
        }

        case QVM_SetListOwner: engine_.List().owner = record ? FromLParam<Window>(record)->Handle() : nullptr; break;
        case QVM_FirePositionList: FirePositionList(FromLParam<const char>(record)); break;
        case QVM_ValueToDisplayText:
            Translate(*FromLParam<TextLookup>(record), GetDataFieldList(), GetDataFieldToDisplay());
            break;
        case QVM_DisplayTextToValue:
            Translate(*FromLParam<TextLookup>(record), GetDataFieldToDisplay(), GetDataFieldList());
            break;
        default: return std::nullopt;
    }
    return 0;
}

int CQVDBDropDown::OnValidateText(TextValidation& validation) {
    const int valid = AmbientUserMode() ? ValidateListText(validation.text) : TRUE;
    if (!valid) {
        validation.restore = ReportTextError(MessageId::ItemNotInList, validation.text, validation.restoreText, true);
    }
    return valid;
}

// Null unless the list shows another field than it hands back, in a column of its own.
const CQVColumn* CQVDBDropDown::SeparateDisplayColumn() const {
    if (!engine_.HasSeparateDisplayField()) return nullptr;
    return engine_.Groups().GetColumnAt(engine_.Groups().FindColumnByDataField(GetDataFieldToDisplay()));
}

void CQVDBDropDown::Translate(TextLookup& lookup, const std::string& field, const std::string& otherField) {
    if (!engine_.HasSeparateDisplayField()) return;
    if (auto text = LookUp(field, lookup.input, otherField)) lookup.output = std::move(text);
}

}  // namespace lattix
