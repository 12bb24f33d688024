#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "platform/window.h"
#include "support/user.h"

namespace lattix::test {

// Writes the messages that matter into a log that several windows share, each as "name:message ".
class ProbeWindow : public Window {
public:
    static constexpr char kClass[] = "LattixProbe";

    ProbeWindow(std::string name, std::string& log) : name_(std::move(name)), log_(log) {}

    bool Open(const RECT& rect, WindowRef parent = {}) {
        RegisterWindowClass(kClass, CS_DBLCLKS);
        const DWORD kind = parent.Exists() ? WS_CHILD : WS_POPUP;
        return Create({.className = kClass, .style = kind | WS_VISIBLE, .rect = rect, .parent = parent});
    }

    // Runs before the default processing.
    std::function<void(const Message&)> onMessage;

protected:
    LRESULT HandleMessage(const Message& message) override {
        static const std::map<UINT, const char*> kNames{{WM_CREATE, "create"},
                                                        {WM_SIZE, "size"},
                                                        {WM_DESTROY, "destroy"},
                                                        {WM_NCDESTROY, "gone"},
                                                        {WM_SETFOCUS, "focus"},
                                                        {WM_KILLFOCUS, "blur"},
                                                        {WM_CAPTURECHANGED, "uncapture"},
                                                        {WM_TIMER, "timer"},
                                                        {WM_LBUTTONDOWN, "down"},
                                                        {WM_LBUTTONUP, "up"},
                                                        {WM_LBUTTONDBLCLK, "double"},
                                                        {WM_MOUSEMOVE, "move"},
                                                        {WM_KEYDOWN, "key"},
                                                        {WM_SYSKEYDOWN, "syskey"},
                                                        {WM_CHAR, "char"},
                                                        {WM_MOUSEWHEEL, "wheel"}};
        if (kNames.contains(message.id)) log_ += name_ + ":" + kNames.at(message.id) + " ";
        if (const auto observer = onMessage) observer(message);
        return Default();
    }

private:
    std::string name_;
    std::string& log_;
};

// An active form with two windows side by side.
class ProbeForm : public testing::Test {
protected:
    ProbeForm() {
        user::Reset();
        form_.Open({100, 100, 500, 400});
        left_.Open({0, 0, 100, 100}, form_);
        right_.Open({100, 0, 200, 100}, form_);
        user::Pump();
        log_.clear();
    }

    std::string TakeLog() { return std::exchange(log_, {}); }

    std::string log_;
    ProbeWindow form_{"form", log_};
    ProbeWindow left_{"left", log_};
    ProbeWindow right_{"right", log_};
};

}  // namespace lattix::test
