/*
 * Keeps a stream in a byte vector with one position that reading, writing and seeking share. The
 * position may lie past the end: reading there gives nothing, and writing fills the gap with
 * zeros.
 */
#include "platform/stream.h"

#include <algorithm>

namespace lattix {
namespace {

class MemoryStream : public ComObject<IStream> {
public:
    explicit MemoryStream(std::span<const uint8_t> bytes) : bytes_(bytes.begin(), bytes.end()) {}

    // Reaching the end is no error: with 10 bytes and the position at 8, a request for 5 copies 2
    // and returns S_OK. Callers have to look at the count.
    HRESULT Read(void* bytes, ULONG count, ULONG* read) override {
        const size_t start = std::min(position_, bytes_.size());
        count = std::min<size_t>(count, bytes_.size() - start);
        std::copy_n(bytes_.data() + start, count, static_cast<uint8_t*>(bytes));
        position_ += count;
        if (read) *read = count;
        return S_OK;
    }

    HRESULT Write(const void* bytes, ULONG count, ULONG* written) override {
        // Grows only if the write passes the end. With 10 bytes and the position at 12, writing 3
        // gives 15 bytes, of which those at 10 and 11 are zero.
        bytes_.resize(std::max(bytes_.size(), position_ + count));
        std::copy_n(static_cast<const uint8_t*>(bytes), count, bytes_.data() + position_);
        position_ += count;
        if (written) *written = count;
        return S_OK;
    }

    HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override {
        const size_t from = origin == STREAM_SEEK_SET ? 0 : origin == STREAM_SEEK_CUR ? position_ : bytes_.size();
        // The sum is unsigned, so going back 5 from position 3 wraps to a huge number. The next
        // line refuses that, and the position stays as it was.
        const size_t target = from + move.QuadPart;
        if (target > UINT32_MAX) return STG_E_SEEKERROR;
        position_ = target;
        if (position) position->QuadPart = target;
        return S_OK;
    }

    HRESULT SetSize(ULARGE_INTEGER size) override {
        // The position is not moved, so after shrinking it may lie past the end.
        bytes_.resize(size.QuadPart);
        return S_OK;
    }

    HRESULT Stat(STATSTG* status, DWORD) override {
        *status = {.type = STGTY_STREAM, .cbSize = {bytes_.size()}};
        return S_OK;
    }

    HRESULT Commit(DWORD) override { return S_OK; }
    HRESULT Revert() override { return S_OK; }
    HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
    HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
    HRESULT CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    HRESULT Clone(IStream**) override { return E_NOTIMPL; }

private:
    std::vector<uint8_t> bytes_;
    size_t position_ = 0;
};

}  // namespace

ComPtr<IStream> CreateMemoryStream(std::span<const uint8_t> bytes) {
    return MakeCom<MemoryStream>(bytes);
}

}  // namespace lattix
