// Takes the text that is dragged onto a grid.
#pragma once

#include "platform/drag_drop.h"

namespace lattix {

class CQVGridEngine;

class CQVDropTarget final : public TextDropTarget {
public:
    bool Register(WindowRef window, CQVGridEngine& engine);

private:
    DWORD OnDragOver(DWORD keys, POINT point) override;
    void OnDragLeave() override;
    bool OnDrop(const std::string& text, DWORD effect, POINT point) override;

    CQVGridEngine* engine_ = nullptr;
};

}  // namespace lattix
