#include "controls/property_browser.h"

#include <algorithm>

#include "controls/base_state.h"
#include "platform/font.h"

namespace lattix {
namespace {

// The negative ones are the standard categories, whose names the browser knows.
enum Category : int { kFont = -3, kAppearance = -5, kBehavior = -6, kData = -7, kText = -9, kPicture = 101 };

std::optional<Category> CategoryOf(std::string_view property) {
    // clang-format off
    static const std::pair<Category, std::vector<std::string_view>> kCategories[] = {
        {kFont, {"Font", "Font3D", "HeadFont", "HeadFont3D", "PageFooterFont", "PageHeaderFont"}},
        {kAppearance, {"BackColor", "BackColorEven", "BackColorOdd", "BevelColorFace", "BevelColorFrame",
                       "BevelColorHighlight", "BevelColorScheme", "BevelColorShadow", "BevelType", "BevelWidth",
                       "BorderStyle", "CheckBox3D", "ColumnHeaders", "DefColWidth", "DividerStyle", "DividerType",
                       "ForeColor", "ForeColorEven", "ForeColorOdd", "GroupHeaders", "GroupHeadLines", "HeadLines",
                       "LevelCount", "ListWidth", "ListWidthAutoSize", "MaxDropDownItems", "MinDropDownItems",
                       "RecordSelectors", "RowHeight", "RowSelectionStyle", "ScrollBars", "SplitterPos",
                       "SplitterVisible"}},
        {kBehavior, {"AllowAddNew", "AllowColumnMoving", "AllowColumnShrinking", "AllowColumnSizing",
                     "AllowColumnSwapping", "AllowDelete", "AllowDragDrop", "AllowGroupMoving", "AllowGroupShrinking",
                     "AllowGroupSizing", "AllowGroupSwapping", "AllowInput", "AllowNull", "AllowRowSizing",
                     "AllowUpdate", "AutoRestore", "BalloonHelp", "CellNavigation", "ListAutoPosition",
                     "ListAutoValidate", "MaxSelectedRows", "RowNavigation", "SelectByCell", "SelectTypeCol",
                     "SelectTypeRow", "TabNavigation", "UseDefaults", "UseExactRowCount"}},
        {kData, {"Cols", "DataFieldList", "DataFieldToDisplay", "DataMember", "DataMemberList", "DataMode",
                 "DataSource", "DataSourceList", "FieldDelimiter", "FieldSeparator", "Rows"}},
        {kText, {"Caption", "CaptionAlignment", "MultiLine", "Text", "TextFormat"}},
        {kPicture, {"PictureButton", "PictureComboButton", "PictureDropDown", "PictureRecordSelectors"}},
    };
    // clang-format on
    for (const auto& [category, names] : kCategories) {
        if (std::ranges::find(names, property) != names.end()) return category;
    }
    return std::nullopt;
}

std::vector<PredefinedString> Numbered(std::initializer_list<std::string_view> texts) {
    constexpr DWORD kFirstCookie = 101;
    std::vector<PredefinedString> choices;
    for (const std::string_view text : texts) {
        choices.push_back({std::string(text), kFirstCookie + static_cast<DWORD>(choices.size())});
    }
    return choices;
}

// Without trailing zeros.
std::string PointsText(int64_t size) {
    constexpr int64_t kPoint = FontDescription::kSizeUnitsPerPoint;
    std::string fraction = std::to_string(kPoint + size % kPoint).substr(1);
    fraction.erase(fraction.find_last_not_of('0') + 1);
    return std::to_string(size / kPoint) + (fraction.empty() ? "" : ".") + fraction;
}

}  // namespace

HRESULT XCategorizeProperties::MapPropertyToCategory(DISPID id, int* category) {
    if (!category) return E_INVALIDARG;
    return CatchAsResult([&] {
        const Member* property = control_.Table().Find(id);
        const std::optional<Category> found = property ? CategoryOf(property->name) : std::nullopt;
        if (!found) return E_FAIL;
        *category = *found;
        return S_OK;
    });
}

HRESULT XCategorizeProperties::GetCategoryName(int category, LCID, BSTR* name) {
    if (own_ == OwnCategories::None) return E_NOTIMPL;
    if (!name) return E_INVALIDARG;
    *name = nullptr;
    if (category != kPicture) return E_FAIL;
    return CatchAsResult([&] {
        *name = Bstr("Picture").Detach();
        return S_OK;
    });
}

std::optional<std::vector<PredefinedString>> FieldMarkChoices(const Member* property) {
    const std::string_view name = property ? property->name : "";
    if (name == "FieldDelimiter") return Numbered({kNoDelimiter, "'", "\""});
    if (name == "FieldSeparator") return Numbered({kTabSeparator, kSpaceSeparator, ",", ";", ":"});
    return std::nullopt;
}

std::optional<Variant> ChosenText(const std::optional<std::vector<PredefinedString>>& choices, DWORD cookie) {
    if (!choices) return std::nullopt;
    const auto found = std::ranges::find(*choices, cookie, &PredefinedString::cookie);
    return Variant(found == choices->end() ? std::string() : found->text);
}

std::string QVFormatFontDescription(IFont* font) {
    const FontDescription description = font ? Describe(*font) : FontDescription{.name = ""};
    if (description.name.empty()) return "(Font)";

    std::string text = description.name;
    if (description.size >= FontDescription::kSizeUnitsPerPoint) text += ", " + PointsText(description.size);
    if (description.weight > (FW_NORMAL + FW_BOLD) / 2) {
        text += description.italic ? ", Bold Italic" : ", Bold";
    } else {
        text += description.italic ? ", Italic" : ", Regular";
    }
    if (description.underline) text += ", Underline";
    if (description.strikethrough) text += ", Strikeout";
    return text;
}

}  // namespace lattix
