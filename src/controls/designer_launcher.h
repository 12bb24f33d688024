// Starting the layout designer on a control's properties, and taking back what it saves.
#pragma once

#include <string>

#include "framework/control.h"

namespace lattix {

// One run of the Properties verb, and the hidden window that owns its message boxes. A process has one transfer at a
// time.
class CQVPropPageXferWnd final : public Window {
public:
    // Unless it is `direct`, the transfer opens the property sheet, and the control's page starts the designer.
    CQVPropPageXferWnd(Control& control, WindowRef launcher, bool direct);
    ~CQVPropPageXferWnd() override;

    // Returns when the designer has ended; the thread's messages are dispatched meanwhile. The letter tells the
    // designer which control to host.
    void Transfer(char controlLetter);

    // For a page that has just been made: when a transfer of this thread waits for it, runs the designer in place of
    // the sheet, closes the sheet afterwards and answers true.
    static bool QVPropPageStartDesigner(WindowRef page);
    // For a page that is being destroyed.
    static void QVPropPageDesignerDone();

private:
    bool WriteTransferFile();
    bool ComposeCommandLine(char controlLetter);
    void QVRunDesignerAndWait();
    WindowRef AwaitDesigner() const;
    void FollowDesigner(WindowRef designer);
    LRESULT DeliverWithFile(const char* message);
    void Complain(const std::string& text) const;

    Control& control_;
    WindowRef launcher_;
    bool direct_;
    bool holdsBusyFlag_ = false;
    bool designerRunning_ = false;
    std::string path_;
    std::string commandLine_;
};

}  // namespace lattix
