/*
 * Keeps one settings record and one row list behind all copies of a link, so cutting one copy cuts
 * them all.
 */
#include "model/layout_host.h"

#include "common/messages.h"
#include "framework/control.h"
#include "model/grid_settings.h"
#include "model/row_list.h"

namespace lattix {

struct LayoutLink::Records {
    CQVGridSettings settings;
    // Refers to the settings, so it must be declared after them.
    CQVRowList rows{settings};
};

LayoutLink::LayoutLink() : records_(std::make_shared<Records>()) {}

CQVGridSettings& LayoutLink::Settings() const {
    return records_->settings;
}

CQVRowList& LayoutLink::Rows() const {
    return records_->rows;
}

Control* LayoutLink::GetControl() const {
    return Settings().GetControl();
}

LayoutHost* LayoutLink::GetEngine() const {
    return Settings().GetEngine();
}

void LayoutLink::AnnounceChange() const {
    Settings().SetLayoutDirty(true);
    // The local reference keeps the control alive while the message runs.
    if (const ComPtr<Control> control = GetControl()) control->Send(QVM_LayoutChanged);
}

void LayoutLink::Cut() const {
    Rows().ClearSlots();
    Rows().ReleaseActiveRowStyleSet();
    Settings().Detach();
}

}  // namespace lattix
