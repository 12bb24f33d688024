#include "platform/com.h"

namespace lattix {

HRESULT CreateComObject(const CLSID& classId, const IID& iid, void** object) {
    return CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, iid, object);
}

}  // namespace lattix
