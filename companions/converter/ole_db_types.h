// The system's OLE DB declarations, made fit for `Query` and `ComObject`.
#pragma once

#include "platform/com.h"

// These two rely on the COM headers.
#include <oledb.h>
#include <oledberr.h>

namespace lattix {

// clang-format off
template <> inline const IID& SystemIid<IAccessor>() { return IID_IAccessor; }
template <> inline const IID& SystemIid<IChapteredRowset>() { return IID_IChapteredRowset; }
template <> inline const IID& SystemIid<IColumnsInfo>() { return IID_IColumnsInfo; }
template <> inline const IID& SystemIid<IRowPosition>() { return IID_IRowPosition; }
template <> inline const IID& SystemIid<IRowPositionChange>() { return IID_IRowPositionChange; }
template <> inline const IID& SystemIid<IRowset>() { return IID_IRowset; }
template <> inline const IID& SystemIid<IRowsetChange>() { return IID_IRowsetChange; }
template <> inline const IID& SystemIid<IRowsetIdentity>() { return IID_IRowsetIdentity; }
template <> inline const IID& SystemIid<IRowsetLocate>() { return IID_IRowsetLocate; }
template <> inline const IID& SystemIid<IRowsetNotify>() { return IID_IRowsetNotify; }
template <> inline const IID& SystemIid<IRowsetScroll>() { return IID_IRowsetScroll; }
template <> inline const IID& SystemIid<IRowsetUpdate>() { return IID_IRowsetUpdate; }
// clang-format on

}  // namespace lattix
