// The entries that a ComboBox column offers.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace lattix {

class PropertyExchange;
class RowStore;

// Each entry has a text and a number of the host's own. Callers keep indexes among the entries.
class ValueList {
public:
    // Null makes an empty list.
    explicit ValueList(std::shared_ptr<RowStore> loadedRows = nullptr);

    // Exchanges the list of a column that may have none. A list without entries loads as none.
    static void DoPropExchange(std::unique_ptr<ValueList>& list, const std::string& prefix, PropertyExchange& exchange);

    int Count() const;
    bool Has(int index) const;

    // `index` may also be the count.
    void Insert(int index, std::string_view text);
    void Remove(int index);
    void Clear();

    std::string Text(int index) const;
    void SetText(int index, std::string_view text);
    int Data(int index) const;
    void SetData(int index, int data);

private:
    void SetField(int index, int column, std::string_view text);

    std::shared_ptr<RowStore> rows_;
};

}  // namespace lattix
