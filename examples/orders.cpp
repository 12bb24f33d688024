/*
 * Lays out a grid and its customer lists through automation and fills them with made-up rows.
 * ShowOrders turns kGroups into groups and columns, links the customer column to a drop-down by
 * window handle, applies colours and adds the rows; ListCustomers does the simpler job for a combo
 * or drop-down. Rows are passed as tab-separated text with fields in column order, so kGroups,
 * kCustomerColumn and Order have to change together.
 */
#include "orders.h"

#include <cstdio>
#include <iterator>

namespace sample {
namespace {

constexpr int kAddItemMode = 2;
// The numbers are what the grid's Style property receives, so the order matters: kEdit is 0 and
// kButton is 4. Being unscoped, the enumerators promote to int and pick Value(int) rather than
// Value(bool).
enum Style { kEdit, kEditButton, kCheckBox, kComboBox, kButton };
enum Alignment { kLeft, kRight, kCenter };

struct Column {
    const char* caption;
    int width;
    Alignment alignment = kLeft;
    Style style = kEdit;
};

struct Group {
    const char* caption;
    std::vector<Column> columns;
};

// Read across the groups, the columns count from 0 (Number) to 8 (Invoice), the same sequence as
// the fields of Order.
const Group kGroups[] = {
    {"Order", {{"Number", 60, kRight}, {"Date", 76, kCenter}}},
    {"Customer", {{"Name", 156}, {"City", 92, kLeft, kEditButton}}},
    {"Shipping", {{"Carrier", 80, kLeft, kComboBox}, {"Parcels", 56, kRight}}},
    {"Payment", {{"Amount", 84, kRight}, {"Paid", 44, kCenter, kCheckBox}, {"Invoice", 88, kCenter, kButton}}},
};

struct Customer {
    const char* key;
    const char* name;
    const char* city;
};

constexpr Customer kCustomers[] = {
    {"C17", "Alder & Finch Bakery", "Bristol"}, {"C42", "Blue Heron Pottery", "Ghent"},
    {"C08", "Casa do Farol", "Porto"},          {"C31", "Harbour Light Tea", "Cork"},
    {"C26", "Kestrel Cycles", "Utrecht"},       {"C35", "Linden Instruments", "Leipzig"},
    {"C11", "Nordlys Outfitters", "Bergen"},    {"C23", "Officina Verde", "Turin"},
    {"C14", "Papeterie Lumen", "Lyon"},         {"C39", "Sierra Alta Coffee", "Bilbao"},
    {"C20", "Tidewater Books", "Halifax"},
};
// Counted over the whole grid, not within a group: Number is 0, Date is 1 and the customer's Name
// is 2.
constexpr int kCustomerColumn = 2;
constexpr const char* kCarriers[] = {"Road", "Rail", "Sea", "Air"};
constexpr int kOrders = 500;

// This container has no units of its own, so sizes are in hundredths of a millimetre.
int Himetric(int pixels) {
    // An inch is 2540 units and is taken as 96 pixels, whatever the screen's real resolution.
    // MulDiv rounds to the nearest unit: 19 pixels give 503.
    return MulDiv(pixels, 2540, 96);
}

int Color(int red, int green, int blue) {
    // Red sits in the lowest byte: (24, 48, 88) gives 0x583018. The int return type makes the
    // result fit Value(int).
    return RGB(red, green, blue);
}

void AddGroup(const Value& grid, int index, const Group& design) {
    grid.Get("Groups").Call("Add", {index});
    const Value group = grid.Get("Groups", {index});
    const Value columns = group.Get("Columns");
    group.Put("Caption", design.caption);

    int count = 0;
    int width = 0;
    for (const Column& column : design.columns) {
        columns.Call("Add", {count++});
        // The group is as wide as its columns together: Order gets 60 + 76 = 136 pixels, converted
        // once as a sum.
        width += column.width;
    }
    group.Put("Width", Himetric(width));

    int position = 0;
    for (const auto& [caption, columnWidth, alignment, style] : design.columns) {
        // Positions here start again at 0 in each group.
        const Value column = columns.Get("Item", {position++});
        column.Put("Caption", caption);
        column.Put("Width", Himetric(columnWidth));
        column.Put("Alignment", alignment);
        column.Put("Style", style);
        if (style == kComboBox) {
            for (const char* carrier : kCarriers) column.Call("AddItem", {carrier});
        }
    }
}

void ApplyLook(const Value& grid) {
    const Value headings = grid.Get("StyleSets", {"Headings"});
    headings.Put("ForeColor", Color(24, 48, 88));
    headings.Put("BackColor", Color(214, 224, 238));
    headings.Get("Font").Put("Bold", true);
    const Value current = grid.Get("StyleSets", {"Current"});
    current.Put("ForeColor", Color(0, 0, 0));
    current.Put("BackColor", Color(255, 244, 204));

    // Style sets are assigned by name, so these strings must match the ones fetched above.
    grid.Put("HeadStyleSet", "Headings");
    grid.Put("ActiveRowStyleSet", "Current");
    grid.Put("Caption", "Orders");
    grid.Put("BevelColorFrame", Color(112, 128, 152));
    grid.Put("BevelColorShadow", Color(184, 196, 214));
    grid.Put("ForeColorEven", Color(0, 0, 0));
    grid.Put("BackColorOdd", Color(240, 245, 251));
    grid.Put("RowHeight", Himetric(19));
}

std::string Order(int index) {
    // Spreads the amounts from 42.50 to at most 1842.49. Order 1 gets 4250 + 7919 = 12169 cents,
    // shown as 121.69.
    const int cents = 4250 + index * 7919 % 180000;
    // There are 11 customers and 7 shares no factor with 11, so any 11 orders in a row cover each
    // customer once.
    const Customer& customer = kCustomers[index * 7 % std::size(kCustomers)];
    char text[160];
    // Two orders fall on a day and 56 in a month. Days stay within 1 to 28, valid in every month:
    // the last index, 499, gives month 9 and day 26. Every third order is unpaid, with 0 in the
    // check box field instead of -1.
    std::snprintf(text, sizeof text, "%d\t2025-%02d-%02d\t%s\t%s\t%s\t%d\t%d.%02d\t%d\tView", 10401 + index,
                  1 + index / 56, 1 + index / 2 % 28, customer.key, customer.city,
                  kCarriers[index * index % 7 % std::size(kCarriers)], 1 + index * 5 % 9, cents / 100, cents % 100,
                  index % 3 == 1 ? 0 : -1);
    return text;
}

}  // namespace

void ListCustomers(const Value& list) {
    list.Put("DataMode", kAddItemMode);
    int index = 0;
    for (const Column& design : {Column{"Key", 40}, Column{"Name", 140}, Column{"City", 70}}) {
        list.Get("Columns").Call("Add", {index});
        const Value column = list.Get("Columns", {index++});
        column.Put("Caption", design.caption);
        column.Put("Width", Himetric(design.width));
    }
    // The names count the columns added above: Column 0 holds the key, Column 1 the customer's
    // name.
    list.Put("DataFieldList", "Column 0");
    list.Put("DataFieldToDisplay", "Column 1");
    list.Put("ForeColorEven", Color(0, 0, 0));
    list.Put("BackColorOdd", Color(240, 245, 251));
    for (const auto& [key, name, city] : kCustomers)
        list.Call("AddItem", {std::string(key) + '\t' + name + '\t' + city});
}

void ShowOrders(const Value& grid, const Value& customers) {
    grid.Put("DataMode", kAddItemMode);
    int index = 0;
    for (const Group& group : kGroups) AddGroup(grid, index++, group);
    // The orders carry only the customer's key in this column, so the link is what lets the grid
    // find the name.
    grid.Get("Columns", {kCustomerColumn}).Put("DropDownHwnd", customers.Get("hWnd"));
    ApplyLook(grid);
    grid.Put("SplitterPos", 1);

    // Redrawing is off while the 500 rows go in, so the grid need not repaint for each one.
    grid.Put("Redraw", false);
    for (int order = 0; order < kOrders; ++order) grid.Call("AddItem", {Order(order)});
    grid.Put("Redraw", true);
}

}  // namespace sample
