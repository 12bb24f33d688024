/*
 * Fills a caller's fetch buffers in two stages. The `Put` methods write fixed data straight into
 * the row slots, while variable data gathers in a string and `links_` notes which slots are to
 * point at it. `Finish` then secures the room, copies the data and sets the pointers, so it has to
 * come once, after the last `Put`.
 */
#include "data/fetch_writer.h"

#include <algorithm>
#include <cstdint>

#include "platform/task_memory.h"

namespace lattix {

FetchWriter::FetchWriter(DBFETCHROWS& fetch, ULONG rowLength)
    : fetch_(static_cast<QV_FETCH_ROWS&>(fetch)), rowLength_(rowLength) {
    fetch_.cRowsReturned = 0;
}

int FetchWriter::RowsRequested() const {
    // A request for 0xFFFFFFFF rows would turn into -1 as an `int`; it is capped at 2147483647.
    return static_cast<int>(std::min<ULONG>(fetch_.cRowsRequested, INT32_MAX));
}

char* FetchWriter::Slot(int row, const DBCOLUMNBINDING& binding) const {
    // With rows of 40 bytes, row 2 and `obData` 8 give byte 88.
    return static_cast<char*>(fetch_.pData) + row * rowLength_ + binding.obData;
}

void FetchWriter::PutChars(int row, const DBCOLUMNBINDING& binding, const std::string& text) {
    std::memcpy(Slot(row, binding), text.c_str(), text.size() + 1);
}

void FetchWriter::PutText(int row, const DBCOLUMNBINDING& binding, std::string_view text, size_t fixedRoom) {
    const size_t start = variableData_.size();
    // For "hello" a growing buffer takes 6 bytes. A fixed room of 4 keeps "hel" and a zero, and
    // one of 10 pads with zeros. At least 1 keeps `room - 1` from wrapping.
    const size_t room = fetch_.grow ? text.size() + 1 : std::max<size_t>(fixedRoom, 1);
    links_.push_back({Slot(row, binding), start});
    variableData_ += text.substr(0, room - 1);
    variableData_.resize(start + room);
}

void FetchWriter::PutBookmark(int row, const DBCOLUMNBINDING& binding, const Bookmark& bookmark) {
    PutValue(row, binding, CursorBlob{static_cast<ULONG>(bookmark.Size())});
    // Its size of 0 is already written, and there are no bytes to link to.
    if (bookmark.IsEmpty()) return;
    links_.push_back({Slot(row, binding) + offsetof(CursorBlob, bytes), variableData_.size()});
    variableData_.append(reinterpret_cast<const char*>(bookmark.Data()), bookmark.Size());
}

// A caller that does not let the buffer grow has left room for every value.
char* FetchWriter::ReserveVariableData() {
    char* const place = static_cast<char*>(fetch_.pVarData);
    if (!fetch_.grow) return place;

    char* const start = static_cast<char*>(*fetch_.varDataStart);
    const size_t used = place - start;
    const size_t unit = std::max<ULONG>(fetch_.unitSize, 1);
    const size_t needed = used + variableData_.size();
    if (needed <= unit * *fetch_.unitCount) return place;

    // With units of 100, 130 bytes take 2 units and 200 bytes take 3.
    const size_t units = needed / unit + 1;
    TaskMemory<void> larger = AllocateTaskMemory(units * unit);
    std::copy_n(start, used, static_cast<char*>(larger.get()));
    const TaskMemory<void> old(start);
    *fetch_.unitCount = static_cast<ULONG>(units);
    *fetch_.varDataStart = larger.release();
    return static_cast<char*>(*fetch_.varDataStart) + used;
}

void FetchWriter::Finish(int rowsReturned) {
    char* const place = ReserveVariableData();
    std::ranges::copy(variableData_, place);
    for (const Link& link : links_) {
        const char* const target = place + link.offset;
        // Copied bytewise, since a slot may lie at any alignment.
        std::memcpy(link.slot, &target, sizeof target);
    }
    fetch_.cRowsReturned = rowsReturned;
}

}  // namespace lattix
