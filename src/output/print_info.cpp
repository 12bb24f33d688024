/*
 * Offers the fields of a print settings record to the host as automation properties. One dispatch
 * table describes the properties, and small templates build its entries from a pointer to a field
 * or from an option. Each access goes through `settings_` at the time of the call, so Detach can
 * switch an object that the host still holds from the job's record to its own. Page bounds and
 * enumerations are checked before they are stored, and margins are converted between the host's
 * measure and the record's units. The header and footer texts are kept in the object, not in the
 * record.
 */
#include "output/print_info.h"

#include <algorithm>
#include <cmath>

#include "common/errors.h"
#include "platform/locale.h"

namespace lattix {
namespace {

using Self = CQVPrintInfo;
using Settings = QV_PRINT_SETTINGS;

// Not 39.37: hosts count on round numbers.
constexpr float kMarginUnitsPerMillimetre = 40;

}  // namespace

// The measure is chosen once here, so a margin is read back in the unit in which it was set, even
// if the user's locale changes in between.
CQVPrintInfo::CQVPrintInfo(QV_PRINT_SETTINGS* settings, const Control* control)
    : settings_(settings ? settings : &ownSettings_), control_(control), metric_(UsesMetricMeasures()) {}

void CQVPrintInfo::Detach() {
    // The job's record may be gone once the event is over, so later calls must not reach it. Its
    // values are not copied: the host then reads what the object's own record holds.
    settings_ = &ownSettings_;
    control_ = nullptr;
}

// The field is a template argument, so the accessors need no captures and find the record through
// `self` at each call.
template <auto field>
Member CQVPrintInfo::PageBound(DISPID id, const char* name, const char* help) {
    const auto set = [](Self& self, int16_t page) {
        if (page != 0) {
            self.settings_->*field = page;
        } else {
            // Noted before the error is raised, so that the refusal is on record however that call
            // ends. The field keeps its earlier value.
            self.pageRangeRejected_ = true;
            QVRaiseError(self.control_, MessageId::InvalidPropertyValue);
        }
    };
    const auto get = [](Self& self) { return static_cast<int16_t>(self.settings_->*field); };
    return Property(id, name, get, set, help);
}

// Stores the number as it comes, negative or 0 included, so the code that uses the field has to
// deal with such values.
template <auto field>
Member CQVPrintInfo::Number(DISPID id, const char* name, const char* help) {
    const auto get = [](Self& self) { return static_cast<int16_t>(self.settings_->*field); };
    const auto set = [](Self& self, int16_t number) { self.settings_->*field = number; };
    return Property(id, name, get, set, help);
}

template <auto field>
Member CQVPrintInfo::Margin(DISPID id, const char* name, const char* help) {
    const auto get = [](Self& self) { return self.ToHostUnits(self.settings_->*field); };
    const auto set = [](Self& self, float margin) { self.settings_->*field = self.FromHostUnits(margin); };
    return Property(id, name, get, set, help);
}

// `highest` must be the largest value of the enumeration, and the values must run from 0 without
// gaps, because only the two ends are compared.
template <auto field, auto highest>
Member CQVPrintInfo::Choice(DISPID id, const char* name, const char* help) {
    using Enumeration = decltype(highest);
    const auto get = [](Self& self) { return self.settings_->*field; };
    const auto set = [](Self& self, Enumeration choice) {
        // The value comes from the host and may be any number. A refused one leaves the field
        // unchanged.
        if (choice < Enumeration{} || choice > highest)
            return QVRaiseError(self.control_, MessageId::InvalidPropertyValue);
        self.settings_->*field = choice;
    };
    return Property(id, name, get, set, help);
}

template <PrintOption option>
Member CQVPrintInfo::Switch(DISPID id, const char* name, const char* help) {
    const auto get = [](Self& self) { return self.settings_->Has(option); };
    const auto set = [](Self& self, bool on) { self.settings_->Set(option, on); };
    return Property(id, name, get, set, help);
}

// The table is built at the first call and shared by all objects, so the accessors get their
// object as an argument. Hosts may call a property by its number alone, so a number must stay with
// its property.
const DispatchTable& CQVPrintInfo::Members() {
    // clang-format off
    static const DispatchTable table(kIidPrintInfo, {
        Property(1, "PageHeader", &Self::GetPageHeaderText, &Self::SetPageHeaderText, "Text at the top of every page."),
        Property(2, "PageFooter", &Self::GetPageFooterText, &Self::SetPageFooterText, "Text at the foot of every page."),
        PageBound<&Settings::pageStart>(3, "PageStart", "First page to print."),
        PageBound<&Settings::pageEnd>(4, "PageEnd", "Last page to print, when PageStart is set."),
        Number<&Settings::copies>(5, "Copies", "Number of copies."),
        Choice<&Settings::printGridLines, PrintGridLines::All>(
            6, "PrintGridLines", "Which cells get a frame.").As("Constants_PrintGridLines"),
        Margin<&Settings::marginTop>(7, "MarginTop", "Top margin, in inches or millimetres."),
        Margin<&Settings::marginBottom>(8, "MarginBottom", "Bottom margin, in inches or millimetres."),
        Margin<&Settings::marginLeft>(9, "MarginLeft", "Left margin, in inches or millimetres."),
        Margin<&Settings::marginRight>(10, "MarginRight", "Right margin, in inches or millimetres."),
        Switch<PrintOption::Collate>(11, "Collate", "Whether each copy is printed whole before the next."),
        Switch<PrintOption::Portrait>(12, "Portrait", "Whether the pages stand upright."),
        Choice<&Settings::printColumnHeaders, PrintColHeaders::UseFieldName>(
            13, "PrintColumnHeaders", "What the column headings show.").As("Constants_PrintColHeaders"),
        Switch<PrintOption::PrintGroupHeaders>(14, "PrintGroupHeaders", "Whether the group headings are printed."),
        Choice<&Settings::printHeaders, PrintHeaders::TopOfReport>(
            15, "PrintHeaders", "Which pages get the headings.").As("Constants_PrintHeaders"),
        Choice<&Settings::pageBreakOnGroups, PrintPageBreakGroups::CenterGroups>(
            16, "PageBreakOnGroups", "Where a wide grid is divided.").As("Constants_PrintPageBreakGroups"),
        Switch<PrintOption::RowAutoSize>(17, "RowAutoSize", "Whether each row grows to hold its text."),
        Number<&Settings::maxLinesPerRow>(18, "MaxLinesPerRow", "Most text lines that a row grows to; 0 is no limit."),
        Switch<PrintOption::PrintColors>(19, "PrintColors", "Whether the cells are printed in their colours."),
        ReadOnly(20, "PrinterDeviceName", &Self::GetPrinterDeviceName, "Name of the printer."),
        ReadOnly(21, "PrinterDriverVer", [](Self& self) { return self.settings_->printerDriverVer; },
                 "Version of the printer's driver."),
        Choice<&Settings::driverOverride, DriverOverride::No>(
            22, "DriverOverride", "Whether the print library works around the driver.").As("Constants_DriverOverride"),
        Choice<&Settings::clippingOverride, ClippingOverride::No>(
            23, "ClippingOverride", "Whether the grid cuts long texts itself.").As("Constants_ClippingOverride"),
    });
    // clang-format on
    return table;
}

std::string CQVPrintInfo::GetPrinterDeviceName() const {
    // The reference keeps the array type, and with it the length that bounds the search. A name
    // that fills the array without a closing zero is returned whole.
    const auto& name = settings_->printerDeviceName;
    return {name, std::ranges::find(name, '\0')};
}

float CQVPrintInfo::ToHostUnits(int margin) const {
    // These are the inverses of the factors in FromHostUnits: 400 units are 10 millimetres, and
    // 700 units are 0.7 inches.
    const float unit = metric_ ? 0.025F : 0.001F;
    return static_cast<float>(margin) * unit;
}

int CQVPrintInfo::FromHostUnits(float margin) const {
    // Storing the product rounds it to single precision on every processor, so that 0.7 inches are 700 and not 699.
    const volatile float product = margin * (metric_ ? kMarginUnitsPerMillimetre : Settings::kMarginUnitsPerInch);
    const double units = product;
    // Converting a NaN or a number outside the int range would be undefined, so both are dealt
    // with before the cast. The limits are applied in double, which holds INT32_MAX exactly, while
    // float would round it up beyond the range. Fractions are cut off: 10.01 millimetres give
    // 400.4 and are stored as 400.
    return std::isnan(units) ? 0 : static_cast<int>(std::clamp<double>(units, INT32_MIN, INT32_MAX));
}

}  // namespace lattix
