#include "controls/win32/served_classes.h"

#include <string>
#include <vector>

#include "controls/combo.h"
#include "controls/drop_down.h"
#include "controls/grid.h"
#include "controls/identities.h"
#include "controls/win32/property_page.h"
#include "framework/library_ids.h"
#include "framework/win32/ole_control.h"
#include "resources/product.h"
#include "resources/strings.h"

namespace lattix {
namespace {

// A control is served under two class ids, since containers differ in the threading model that they accept.
template <class ControlType>
void AddControl(std::vector<ComClass>& classes, const ControlIdentity& identity) {
    const ControlRegistration registration{
        .toolboxBitmap = identity.toolboxBitmap,
        .miscStatus = identity.miscStatus,
        .typeLibrary = kLibraryId,
        .typeLibraryVersion = std::to_string(kMajorVersion) + "." + std::to_string(kMinorVersion),
        .category = kCategorySafeForInitializing,
    };
    const auto add = [&](const ClassIdentity& served, ThreadingModel threading) {
        classes.push_back({
            .id = served.classId,
            .name = std::string(BuiltInString(served.userTypeNameId)),
            .progId = served.progId,
            .threading = threading,
            .control = registration,
            .create = [](IUnknown* outer) { return MakeOleControl(MakeCom<ControlType>(), outer); },
            .aggregatable = true,
        });
    };
    add(identity.apartment, ThreadingModel::Apartment);
    add(identity.singleThreaded, ThreadingModel::None);
}

std::vector<ComClass> ListClasses() {
    std::vector<ComClass> classes;
    AddControl<CQVDBGrid>(classes, kGridIdentity);
    AddControl<CQVDBCombo>(classes, kComboIdentity);
    AddControl<CQVDBDropDown>(classes, kDropDownIdentity);
    for (const PageIdentity& page : kPageIdentities) {
        classes.push_back({
            .id = page.served.classId,
            .name = std::string(BuiltInString(page.served.userTypeNameId)),
            .progId = page.served.progId,
            .create = [&page](IUnknown*) { return MakePropertyPage(page); },
        });
    }
    return classes;
}

}  // namespace

std::span<const ComClass> ServedClasses() {
    static const std::vector<ComClass> classes = ListClasses();
    return classes;
}

}  // namespace lattix
