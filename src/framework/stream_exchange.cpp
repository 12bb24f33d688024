// Properties in a stream. Numbers are little-endian, a Boolean takes two bytes, and a text follows its length: one
// byte, or 255 and then four bytes. By name, each value is two texts (the name and the value's bytes) and an empty name
// ends the list.
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "framework/automation_error.h"
#include "framework/property_exchange.h"
#include "platform/stream.h"

namespace lattix {
namespace {

constexpr size_t kChunkSize = size_t{64} * 1024;
constexpr uint8_t kLongText = 255;

void Check(HRESULT result) {
    if (FAILED(result)) throw AutomationError(result);
}

std::span<char> BytesOf(Variant& number) {
    const bool isShort = number.vt == VT_I2 || number.vt == VT_BOOL;
    return {reinterpret_cast<char*>(&number.llVal), isShort ? sizeof(int16_t) : sizeof(int32_t)};
}

class StreamWriter {
public:
    explicit StreamWriter(IStream& stream) : stream_(stream) {}

    void Write(const void* bytes, size_t count) {
        buffer_.append(static_cast<const char*>(bytes), count);
        // A stream in memory copies itself whenever it grows, so each write doubles it.
        if (buffer_.size() >= std::max<size_t>(kChunkSize, written_)) Flush();
    }

    void WriteText(std::string_view text) {
        const auto length = static_cast<uint32_t>(text.size());
        buffer_ += static_cast<char>(std::min<uint32_t>(length, kLongText));
        if (length >= kLongText) Write(&length, sizeof length);
        Write(text.data(), text.size());
    }

    void Flush() {
        if (!buffer_.empty()) Check(WriteExactly(stream_, buffer_.data(), buffer_.size()));
        written_ += buffer_.size();
        buffer_.clear();
    }

private:
    IStream& stream_;
    std::string buffer_;
    size_t written_ = 0;
};

// Reads ahead only in a stream that can take back what was not used. One that keeps what it reads can go back to the
// start of what it has read.
class StreamReader {
public:
    enum class Keeping { Unread, All };

    StreamReader(IStream& stream, Keeping keeping)
        : stream_(stream), readsAhead_(BytesLeft(stream).has_value()), keepsAll_(keeping == Keeping::All) {}

    // The buffer grows a chunk at a time, so only data that is really there takes memory.
    void Require(uint64_t count) {
        if (Available() >= count) return;
        if (!keepsAll_) buffer_.erase(0, std::exchange(used_, 0));
        while (Available() < count) {
            const size_t filled = buffer_.size();
            const uint64_t missing = count - Available();
            const auto wanted = static_cast<ULONG>(readsAhead_ ? kChunkSize : std::min<uint64_t>(kChunkSize, missing));
            buffer_.resize(filled + wanted);
            ULONG read = 0;
            const HRESULT result = stream_.Read(&buffer_[filled], wanted, &read);
            buffer_.resize(filled + std::min(read, wanted));
            Check(result);
            if (read == 0) throw AutomationError(STG_E_READFAULT, "The stored properties are cut short");
        }
    }

    void Read(void* bytes, size_t count) { std::memcpy(bytes, Take(count).data(), count); }

    // The view lasts until the next read.
    std::string_view ReadText() {
        uint32_t length = static_cast<uint8_t>(Take(1).front());
        if (length == kLongText) Read(&length, sizeof length);
        return Take(length);
    }

    void Rewind() {
        if (keepsAll_) used_ = 0;
    }

    void GiveBackTheRest() {
        if (Available() == 0) return;
        LARGE_INTEGER move;
        move.QuadPart = -static_cast<int64_t>(Available());
        Check(stream_.Seek(move, STREAM_SEEK_CUR, nullptr));
    }

private:
    size_t Available() const { return buffer_.size() - used_; }

    std::string_view Take(size_t count) {
        Require(count);
        used_ += count;
        return std::string_view(buffer_).substr(used_ - count, count);
    }

    IStream& stream_;
    bool readsAhead_;
    bool keepsAll_;
    std::string buffer_;
    size_t used_ = 0;
};

class OrderedSaver : public PropertyExchange {
public:
    explicit OrderedSaver(StreamWriter& writer) : writer_(writer) {}

    bool IsLoading() const override { return false; }
    void RequireRoomFor(int64_t) override {}

protected:
    bool TransferNumber(std::string_view, Variant& number) override {
        const std::span<char> bytes = BytesOf(number);
        writer_.Write(bytes.data(), bytes.size());
        return true;
    }

    bool TransferText(std::string_view, std::string& text) override {
        writer_.WriteText(text);
        return true;
    }

    StreamWriter& writer_;
};

class OrderedLoader final : public PropertyExchange {
public:
    explicit OrderedLoader(StreamReader& reader) : reader_(reader) {}

    bool IsLoading() const override { return true; }

    // Every item takes at least a byte.
    void RequireRoomFor(int64_t items) override {
        if (items < 0) ThrowDamagedData();
        reader_.Require(items);
    }

    void ReadAgain() override { reader_.Rewind(); }

private:
    bool TransferNumber(std::string_view, Variant& number) override {
        const std::span<char> bytes = BytesOf(number);
        reader_.Read(bytes.data(), bytes.size());
        return true;
    }

    bool TransferText(std::string_view, std::string& text) override {
        text = reader_.ReadText();
        return true;
    }

    StreamReader& reader_;
};

class NamedSaver final : public OrderedSaver {
public:
    using OrderedSaver::OrderedSaver;

private:
    bool TransferNumber(std::string_view name, Variant& number) override {
        const std::span<char> bytes = BytesOf(number);
        return Write(name, {bytes.data(), bytes.size()});
    }

    bool TransferText(std::string_view name, std::string& text) override { return Write(name, text); }

    bool Write(std::string_view name, std::string_view value) {
        writer_.WriteText(name);
        writer_.WriteText(value);
        return true;
    }
};

class NamedLoader final : public PropertyExchange {
public:
    explicit NamedLoader(StreamReader& reader) {
        for (std::string name(reader.ReadText()); !name.empty(); name = reader.ReadText()) {
            values_[name] = reader.ReadText();
        }
    }

    bool IsLoading() const override { return true; }

    // An absent count has a default of at most one.
    void RequireRoomFor(int64_t items) override {
        if (items < 0 || items > std::ssize(values_) + 1) ThrowDamagedData();
    }

private:
    bool TransferNumber(std::string_view name, Variant& number) override {
        std::string stored;
        if (!TransferText(name, stored)) return false;
        const std::span<char> bytes = BytesOf(number);
        if (stored.size() != bytes.size()) ThrowDamagedData();
        std::ranges::copy(stored, bytes.begin());
        return true;
    }

    bool TransferText(std::string_view name, std::string& text) override {
        const auto found = values_.find(std::string(name));
        if (found == values_.end()) return false;
        text = found->second;
        return true;
    }

    std::unordered_map<std::string, std::string> values_;
};

}  // namespace

void SaveToStream(IStream& stream, const ExchangeFunction& exchange) {
    StreamWriter writer(stream);
    OrderedSaver saver(writer);
    exchange(saver);
    writer.Flush();
}

void LoadFromStream(IStream& stream, const ExchangeFunction& exchange) {
    StreamReader reader(stream, StreamReader::Keeping::All);
    OrderedLoader loader(reader);
    exchange(loader);
    reader.GiveBackTheRest();
}

void SaveByName(IStream& stream, const ExchangeFunction& exchange) {
    StreamWriter writer(stream);
    NamedSaver saver(writer);
    exchange(saver);
    writer.WriteText("");
    writer.Flush();
}

void LoadByName(IStream& stream, const ExchangeFunction& exchange) {
    StreamReader reader(stream, StreamReader::Keeping::Unread);
    NamedLoader loader(reader);
    reader.GiveBackTheRest();
    exchange(loader);
}

}  // namespace lattix
