// The designer's window: the live control, its columns, groups and style sets, and the properties of the chosen one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "control_host.h"
#include "property_list.h"

namespace lattix::designer {

class DesignerDialog {
public:
    DesignerDialog(const CLSID& classId, std::string path) : classId_(classId), path_(std::move(path)) {}

    // Returns when the user has closed the window.
    void Run();

private:
    // The control itself has no collection.
    struct Subject {
        std::string collection;
        int index = 0;

        bool operator==(const Subject&) const = default;
    };

    static INT_PTR CALLBACK Procedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam);
    void Start();
    void OnCommand(int item, int code);
    void ArrangePropertyList();

    ComPtr<IDispatch> Collection(const std::string& name) const;
    ComPtr<IDispatch> ObjectOf(const Subject& subject) const;
    Subject ChosenSubject() const;
    const ListedProperty* ChosenProperty() const;

    void ShowSubjects(const Subject& chosen);
    void ShowProperties();
    void ShowValue();
    std::vector<std::string> FieldNames() const;

    void Add(const std::string& collection);
    void Remove();
    void SetTypedValue();

    CLSID classId_;
    std::string path_;
    WindowRef window_;
    std::optional<ControlHost> host_;
    std::vector<Subject> subjects_;
    std::vector<ListedProperty> properties_;
    std::vector<std::string> values_;  // of those properties, as listed
    int valueColumn_ = 0;              // in pixels, where the values of the property list start
};

}  // namespace lattix::designer
