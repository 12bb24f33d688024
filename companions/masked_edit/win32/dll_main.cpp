// The class that the masked-edit component serves.

#include "framework/win32/com_server.h"
#include "masked_edit/masked_edit.h"

namespace lattix {

const ComServer& ThisServer() {
    static const ComClass served{
        .id = kClsidMaskedEdit,
        .name = "Lattix Masked Edit",
        .progId = {},
        .control = {},
        .create = [](IUnknown*) { return MakeCom<CQVMaskedEdit>(); },
    };
    static const ComServer server{.classes = {&served, 1}};
    return server;
}

}  // namespace lattix
