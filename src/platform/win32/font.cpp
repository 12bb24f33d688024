#include "platform/font.h"

#include "platform/variant.h"

namespace lattix {

ComPtr<IFont> CreateStandardFont(const FontDescription& description) {
    WideString name = ToWide(description.name);
    FONTDESC record{sizeof record,
                    name.data(),
                    {},
                    description.weight,
                    description.charset,
                    description.italic,
                    description.underline,
                    description.strikethrough};
    record.cySize.int64 = description.size;
    ComPtr<IFont> font;
    OleCreateFontIndirect(&record, IID_IFont, font.PutVoid());
    return font;
}

Font::Font(const FontDescription& description, int height) {
    LOGFONTA record{};
    record.lfHeight = height;
    record.lfWeight = description.weight;
    record.lfItalic = description.italic;
    record.lfUnderline = description.underline;
    record.lfStrikeOut = description.strikethrough;
    record.lfCharSet = static_cast<BYTE>(description.charset);
    description.name.copy(record.lfFaceName, LF_FACESIZE - 1);
    handle_ = CreateFontIndirectA(&record);
}

Font::~Font() {
    if (handle_) DeleteObject(handle_);
}

}  // namespace lattix
