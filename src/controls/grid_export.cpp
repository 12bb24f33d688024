// The grid's Export method.
#include "common/errors.h"
#include "common/variants.h"
#include "controls/grid.h"
#include "data/row_store.h"
#include "model/columns.h"
#include "output/export.h"

namespace lattix {
namespace {

// Null means that no column names the files, either because the argument was left out or because
// it is an empty variant. A field that is given but not found is an error.
ComPtr<CQVColumn> FileNameColumn(const CQVColumns& columns, const VARIANT& field) {
    if (IsMissing(field) || QVDerefVariant(field).vt == VT_EMPTY) return nullptr;
    CQVColumn* column = columns.Find(field);
    // The 5 is the position of OutputFileField among the parameters of Export, counted from one.
    if (!column) QVRaiseError(MessageId::ParameterIsInvalid, {"5"});
    return column;
}

}  // namespace

void CQVDBGrid::Export(ExportType type, ExportFlags flags, const std::string& path, const VARIANT& htmlTemplate,
                       const VARIANT& outputFileField) {
    // Tested before anything else, so that nothing is written for a grid inside a browser.
    if (IsHostedInBrowser()) QVRaiseError(MessageId::NotSupportedInBrowser);
    // Text needs neither a template nor a file name column, so those two arguments are not
    // examined here.
    if (type == ExportType::Text) {
        const FieldMarks marks = MarksOf(properties_);
        RaiseOnFileError(ExportText(engine_, flags, path, marks.delimiter, marks.separator), MessageId::MethodFailed);
        return;
    }
    // The type arrives from scripts as a number, so values outside the enumeration are possible.
    if (type != ExportType::HTMLTable && type != ExportType::HTMLRowFiles) QVRaiseError(MessageId::InvalidParameter);

    // Scripts often pass variables by reference. Once dereferenced, a string passed that way also
    // shows as VT_BSTR in the next test.
    const VARIANT templatePath = QVDerefVariant(htmlTemplate);
    // The dispatch table lists the template as optional because text does without it. For HTML an
    // omitted one ends here, since its variant is no string.
    if (templatePath.vt != VT_BSTR) QVRaiseError(MessageId::TemplateRequired);
    const HtmlExportRequest request{type, flags, path, FileNameColumn(engine_.Columns(), outputFileField)};
    // A BSTR variant may hold a null pointer and still pass the type test, but the conversion
    // below needs a string to read.
    if (!templatePath.bstrVal) QVRaiseError(MessageId::MethodFailed);
    RaiseOnFileError(ExportHtml(engine_, request, ToNarrow(templatePath.bstrVal), properties_.tagVariant),
                     MessageId::MethodFailed);
}

}  // namespace lattix
