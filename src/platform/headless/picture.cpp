// A headless picture is empty, a bitmap or an icon. It keeps its file, of which it understands only the size.
#include "platform/picture.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/desktop.h"
#include "platform/headless/device_context.h"
#include "platform/headless/standard_object.h"
#include "platform/stream.h"

namespace lattix {
namespace {

using headless::Answer;

constexpr int kHimetricPerInch = 2540;
constexpr int kLargestSide = 0x7FFF;

constexpr headless::StandardProperty kProperties[] = {
    {DISPID_PICT_HANDLE, "Handle", VT_I4}, {DISPID_PICT_HPAL, "hPal", VT_I4},     {DISPID_PICT_TYPE, "Type", VT_I2},
    {DISPID_PICT_WIDTH, "Width", VT_I4},   {DISPID_PICT_HEIGHT, "Height", VT_I4},
};

// Without packing, two bytes of padding after the signature would shift the other fields. Packed,
// the header is 54 bytes, and that is also where the pixels begin.
struct [[gnu::packed]] BitmapFileHeader {
    static constexpr uint16_t kSignature = 0x4D42;

    uint16_t signature = kSignature;
    uint32_t fileSize = 0;
    uint32_t reserved = 0;
    uint32_t pixelOffset = sizeof(BitmapFileHeader);
    uint32_t infoSize = 40;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t planes = 1;
    uint16_t bitsPerPixel = 32;
    uint32_t unused[6] = {};
};

// With the start of the entry of its first image.
struct [[gnu::packed]] IconFileHeader {
    static constexpr uint32_t kSignature = 0x10000;

    uint32_t signature;
    uint16_t count;
    uint8_t width;
    uint8_t height;
};

// The file must be longer than the header: 54 bytes are refused as a bitmap, 55 go on to the
// signature check. The bytes are copied because they need not be aligned for a Header.
template <class Header>
std::optional<Header> HeaderOf(std::span<const uint8_t> file) {
    Header header{};
    if (file.size() <= sizeof header) return std::nullopt;
    std::memcpy(&header, file.data(), sizeof header);
    if (header.signature != Header::kSignature) return std::nullopt;
    return header;
}

// A size of 2 by 3 gives 54 + 4 * 6 = 78 bytes. The vector starts zeroed, which makes the pixels
// black, and rows of 32-bit pixels need no padding.
std::vector<uint8_t> BlackBitmapFile(SIZE size) {
    std::vector<uint8_t> file(sizeof(BitmapFileHeader) + sizeof(uint32_t) * size.cx * size.cy);
    const BitmapFileHeader header{.fileSize = static_cast<uint32_t>(file.size()), .width = size.cx, .height = size.cy};
    std::memcpy(file.data(), &header, sizeof header);
    return file;
}

struct Image {
    SHORT type = PICTYPE_NONE;
    Bitmap pixels{};  // gives an icon its handle and size too
    std::vector<uint8_t> file{};
};

// The signature decides between bitmap and icon. A file that begins as a bitmap but is too large,
// or gets no pixels, is not tried as an icon.
std::optional<Image> ReadImage(std::span<const uint8_t> file) {
    if (const auto header = HeaderOf<BitmapFileHeader>(file)) {
        // The height is widened before abs, as the lowest 32-bit number has no positive
        // counterpart. It may be negative, which in a bitmap means rows from top to bottom.
        if (header->width > kLargestSide || std::abs(int64_t{header->height}) > kLargestSide) return std::nullopt;
        Bitmap pixels({header->width, std::abs(header->height)});
        if (pixels) return Image{PICTYPE_BITMAP, std::move(pixels), {file.begin(), file.end()}};
    } else if (const auto icon = HeaderOf<IconFileHeader>(file)) {
        return Image{PICTYPE_ICON, Bitmap({icon->width, icon->height}), {file.begin(), file.end()}};
    }
    return std::nullopt;
}

// One Image holds the whole state. Type, handle and size come from it, drawing only records a
// rectangle, and the file bytes are kept so that Save can write back what was read.
class StandardPicture : public headless::StandardObject<IPictureDisp, IPicture> {
public:
    explicit StandardPicture(Image image) : StandardObject(CLSID_StdPicture, kProperties), image_(std::move(image)) {}

    HRESULT get_Handle(OLE_HANDLE* handle) override { return Answer(handle, HandleNumber()); }
    HRESULT get_hPal(OLE_HANDLE* palette) override { return Answer(palette, 0); }
    HRESULT get_Type(SHORT* type) override { return Answer(type, image_.type); }
    HRESULT get_Width(LONG* width) override { return Answer(width, ToHimetric(image_.pixels.Size().cx)); }
    HRESULT get_Height(LONG* height) override { return Answer(height, ToHimetric(image_.pixels.Size().cy)); }

    HRESULT Render(HDC dc, LONG x, LONG y, LONG width, LONG height, LONG, LONG, LONG, LONG, const RECT*) override {
        // An empty picture records nothing and still succeeds. The rectangle takes edges, not
        // sizes: x = 10 with width 30 gives 10 to 40.
        if (image_.pixels) headless::Record(dc, headless::Drawing::Kind::Picture, {x, y, x + width, y + height});
        return S_OK;
    }

    HRESULT get_KeepOriginalFormat(BOOL* keep) override { return Answer(keep, TRUE); }
    HRESULT put_KeepOriginalFormat(BOOL) override { return S_OK; }
    HRESULT get_Attributes(DWORD* attributes) override { return Answer(attributes, 0); }
    HRESULT PictureChanged() override { return S_OK; }
    HRESULT set_hPal(OLE_HANDLE) override { return E_NOTIMPL; }
    HRESULT get_CurDC(HDC*) override { return E_NOTIMPL; }
    HRESULT SelectPicture(HDC, HDC*, OLE_HANDLE*) override { return E_NOTIMPL; }
    HRESULT SaveAsFile(IStream*, BOOL, LONG*) override { return E_NOTIMPL; }

    // The stream is read into a second picture whose image is then moved here, so a failed load
    // leaves this picture as it was. The cast relies on PictureFromStream making its pictures of
    // this class.
    HRESULT Load(IStream* stream) override {
        const auto loaded = PictureFromStream(*stream);
        if (!loaded) return E_FAIL;
        image_ = std::move(static_cast<StandardPicture&>(*loaded).image_);
        return S_OK;
    }

    // The header announces the number of bytes that follow, so both must come from the same file.
    // An empty picture writes a header with size 0 and no bytes.
    HRESULT Save(IStream* stream, BOOL) override {
        const StoredPictureHeader header{.size = static_cast<uint32_t>(image_.file.size())};
        const HRESULT result = WriteExactly(*stream, &header, sizeof header);
        return FAILED(result) ? result : WriteExactly(*stream, image_.file.data(), image_.file.size());
    }

private:
    // At 96 pixels per inch, 48 pixels are 48 * 2540 / 96 = 1270 units. MulDiv rounds to the
    // nearest.
    static int ToHimetric(int pixels) { return MulDiv(pixels, kHimetricPerInch, desktop::PixelsPerInch().cx); }

    int HandleNumber() const { return static_cast<int>(reinterpret_cast<intptr_t>(image_.pixels.Handle())); }

    // Invoke lets through only ids from kProperties, so through it the default case answers for
    // the palette alone.
    Variant GetProperty(DISPID id) override {
        switch (id) {
            case DISPID_PICT_HANDLE: return HandleNumber();
            case DISPID_PICT_TYPE: return image_.type;
            case DISPID_PICT_WIDTH: return PictureSize(this).cx;
            case DISPID_PICT_HEIGHT: return PictureSize(this).cy;
            default: return 0;
        }
    }

    Image image_;
};

}  // namespace

ComPtr<IPicture> CreateEmptyPicture() {
    return MakeCom<StandardPicture>(Image{});
}

// The file must be made before the bitmap is moved, as it needs the size. Only the size goes into
// it, so a saved picture is black. A null bitmap gives a null picture.
ComPtr<IPicture> PictureFromBitmap(Bitmap bitmap) {
    if (!bitmap) return nullptr;
    auto file = BlackBitmapFile(bitmap.Size());
    return MakeCom<StandardPicture>(Image{PICTYPE_BITMAP, std::move(bitmap), std::move(file)});
}

// The picture gets a new bitmap of the same size and does not take over the one behind the handle.
ComPtr<IPicture> PictureFromHandle(OLE_HANDLE handle) {
    return PictureFromBitmap(Bitmap(Bitmap::SizeOf(FromOleHandle<HBITMAP>(handle))));
}

// Null when the bytes are neither a bitmap nor an icon that ReadImage accepts.
ComPtr<IPicture> PictureFromBytes(std::span<const uint8_t> bytes) {
    auto image = ReadImage(bytes);
    return image ? MakeCom<StandardPicture>(std::move(*image)) : nullptr;
}

}  // namespace lattix
