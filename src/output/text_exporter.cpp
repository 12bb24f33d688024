#include "output/text_exporter.h"

#include "model/column.h"
#include "platform/text.h"

namespace lattix {

bool CQVTextExporter::WriteField(int index, std::string_view text) {
    if (index > 0) Write(separator_);
    Write(delimiter_);
    size_t written = 0;
    if (!delimiter_.empty() && text.find(delimiter_) != std::string_view::npos) {
        for (size_t position = 0; position < text.size(); position = NextCharacter(text, position)) {
            if (text[position] != delimiter_.front()) continue;
            Write(text.substr(written, position - written), delimiter_);
            written = position;
        }
    }
    Write(text.substr(written), delimiter_);
    return IsGood();
}

bool CQVTextExporter::SetColumnValue(int index, CQVColumn& column) {
    return WriteField(index, column.GetOutputText());
}

bool CQVTextExporter::EndRow() {
    Write(kEndOfRow);
    return IsGood();
}

}  // namespace lattix
