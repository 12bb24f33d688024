// The host's view of a print job's settings, in the events PrintInitialize and PrintBegin.
#pragma once

#include <string>

#include "framework/automation.h"
#include "output/print_settings.h"

namespace lattix {

class Control;

class CQVPrintInfo final : public AutomationObject {
public:
    // Either may be null. Without a record it has one of its own, and without a control it raises no errors.
    CQVPrintInfo(QV_PRINT_SETTINGS* settings, const Control* control);

    static const DispatchTable& Members();
    const DispatchTable& Table() const override { return Members(); }

    // The event is over, but the host may keep the object.
    void Detach();

    const std::string& GetPageHeaderText() const { return pageHeader_; }
    void SetPageHeaderText(std::string text) { pageHeader_ = std::move(text); }
    const std::string& GetPageFooterText() const { return pageFooter_; }
    void SetPageFooterText(std::string text) { pageFooter_ = std::move(text); }
    // Whether the host has tried to set PageStart or PageEnd to 0.
    bool IsPageRangeRejected() const { return pageRangeRejected_; }

private:
    ~CQVPrintInfo() override = default;

    // The kinds of property that stand for a field of the record.
    template <auto field>
    static Member PageBound(DISPID id, const char* name, const char* help);
    template <auto field>
    static Member Number(DISPID id, const char* name, const char* help);
    template <auto field>
    static Member Margin(DISPID id, const char* name, const char* help);
    template <auto field, auto highest>
    static Member Choice(DISPID id, const char* name, const char* help);
    template <PrintOption option>
    static Member Switch(DISPID id, const char* name, const char* help);

    std::string GetPrinterDeviceName() const;
    float ToHostUnits(int margin) const;
    int FromHostUnits(float margin) const;

    QV_PRINT_SETTINGS ownSettings_;
    QV_PRINT_SETTINGS* settings_;
    const Control* control_;
    std::string pageHeader_;
    std::string pageFooter_;
    bool pageRangeRejected_ = false;
    bool metric_;
};

}  // namespace lattix
