#include "platform/font.h"

#include "platform/desktop.h"
#include "platform/variant.h"

namespace lattix {
namespace {

int HeightOnScreen(int64_t size) {
    constexpr int kPointsPerInch = 72;
    return -MulDiv(static_cast<int>(size), desktop::PixelsPerInch().cy,
                   kPointsPerInch * FontDescription::kSizeUnitsPerPoint);
}

}  // namespace

FontDescription Describe(IFont& font, FontDescription fallback) {
    FontDescription result = std::move(fallback);
    if (Bstr name; SUCCEEDED(font.get_Name(name.Put()))) result.name = name.Text();
    if (CY size{}; SUCCEEDED(font.get_Size(&size))) result.size = size.int64;
    if (SHORT weight = 0; SUCCEEDED(font.get_Weight(&weight))) result.weight = weight;
    if (SHORT charset = 0; SUCCEEDED(font.get_Charset(&charset))) result.charset = charset;
    if (BOOL on = FALSE; SUCCEEDED(font.get_Italic(&on))) result.italic = on;
    if (BOOL on = FALSE; SUCCEEDED(font.get_Underline(&on))) result.underline = on;
    if (BOOL on = FALSE; SUCCEEDED(font.get_Strikethrough(&on))) result.strikethrough = on;
    return result;
}

HFONT HandleOf(IFont* font) {
    HFONT handle = nullptr;
    return font && SUCCEEDED(font->get_hFont(&handle)) ? handle : nullptr;
}

Font::Font(const FontDescription& description) : Font(description, HeightOnScreen(description.size)) {}

}  // namespace lattix
