// The class that the print library serves.

#include "framework/win32/com_server.h"
#include "print/print_job.h"

namespace lattix {

const ComServer& ThisServer() {
    static const ComClass served{
        .id = kClsidPrintJob,
        .name = "Lattix Print Job",
        .progId = {},
        .control = {},
        .create = [](IUnknown*) { return MakeCom<CQVPrintJob>(); },
    };
    static const ComServer server{.classes = {&served, 1}};
    return server;
}

}  // namespace lattix
