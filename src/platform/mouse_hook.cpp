#include "platform/mouse_hook.h"

#include <utility>
#include <vector>

namespace lattix {

bool MouseHook::Install(Handler handler) {
    Remove();
    auto shared = std::make_shared<Handler>(std::move(handler));
    thread_ = std::this_thread::get_id();
    const MouseHook* sibling = installed_.Find([&](const MouseHook& other) { return other.thread_ == thread_; });
    hook_ = sibling ? sibling->hook_ : HookThread();
    if (!hook_) return false;
    handler_ = std::move(shared);
    installed_.Add(*this);
    return true;
}

void MouseHook::Remove() {
    if (!handler_) return;
    installed_.Remove(*this);
    handler_.reset();
    if (!installed_.Find([&](const MouseHook& other) { return other.thread_ == thread_; })) UnhookThread(hook_);
}

MouseHook::Verdict MouseHook::Offer(const MouseEvent& event) {
    try {
        std::vector<std::weak_ptr<Handler>> handlers;
        installed_.Find([&](const MouseHook& hook) {
            if (hook.thread_ == std::this_thread::get_id()) handlers.push_back(hook.handler_);
            return false;
        });
        for (const auto& candidate : handlers) {
            const auto handler = candidate.lock();
            if (handler && (*handler)(event) == Verdict::Swallow) return Verdict::Swallow;
        }
    } catch (...) {
        // The system called us, and the message is still due to its window.
    }
    return Verdict::Pass;
}

}  // namespace lattix
