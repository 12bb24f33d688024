// A control's end of the link with the layout designer. The same code serves the control that starts the designer, at
// design time, and its copy inside the designer, at run time.
#include "controls/base.h"

#include <algorithm>
#include <cstring>

#include "common/messages.h"
#include "common/variants.h"
#include "controls/designer_launcher.h"
#include "framework/property_exchange.h"
#include "platform/compound_file.h"
#include "platform/desktop.h"
#include "platform/global_memory.h"
#include "platform/programs.h"
#include "platform/scoped_value.h"
#include "platform/stream.h"

namespace lattix {
namespace {

// Carries a control's properties to and from the layout designer as a compound file.
// OnDesignerMessage answers four registered window messages: two move the whole state through
// OnSaveToGlobal and OnLoadFromGlobal, in global memory or in a file with a header, and two read
// or write only specialProps_. The header packs the container's properties into one word, laid out
// by kSpecialProperties. designerTransfer_ is set for the length of a save or a load.
constexpr char kPropertiesStream[] = "Contents";
constexpr char kMetadataStream[] = "Lattix/MetaDataInfo";

// Where one of the container's properties lies in the header's word and in the record.
struct SpecialProperty {
    bool IsFlag() const { return mask == 1; }
    // A clear known bit gives no value, which is not the same as a known 0. In a word of 520,
    // BorderStyle finds its bit 8 set and reads 520 >> 9 & 7 = 1.
    std::optional<int16_t> In(const QV_DESIGNER_HEADER& header) const {
        if (!(header.specialProps & knownBit)) return std::nullopt;
        return static_cast<int16_t>(header.specialProps >> shift & mask);
    }

    const char* name;
    int knownBit;
    int shift;
    int mask;
    int16_t QV_SPECIAL_PROPS::*field;
};

// Bits 0 to 3 tell which values are known, 4 and 5 hold the flags, 6 to 8 Align and 9 to 11
// BorderStyle. The ranges must not overlap, and both ends of the link must agree on them.
constexpr SpecialProperty kSpecialProperties[] = {
    {"BorderStyle", 8, 9, 7, &QV_SPECIAL_PROPS::borderStyle},
    {"Align", 1, 6, 7, &QV_SPECIAL_PROPS::align},
    {"Visible", 2, 4, 1, &QV_SPECIAL_PROPS::visible},
    {"Enabled", 4, 5, 1, &QV_SPECIAL_PROPS::enabled},
};

// The mask makes 1 and -1 the same flag, and the minus sign stores it as -1: -1 & 1 is 1, which is
// kept as -1. Wider values are kept as masked.
void Keep(QV_SPECIAL_PROPS& kept, const SpecialProperty& property, int value) {
    value &= property.mask;
    kept.*property.field = static_cast<int16_t>(property.IsFlag() ? -value : value);
}

// A container gets its Booleans as 0 and 1.
Variant AsContainerValue(const SpecialProperty& property, int16_t number) {
    Variant value(number);
    // Only the type tag changes. The number underneath stays 1, where the usual automation True is
    // -1.
    if (property.IsFlag()) value.vt = VT_BOOL;
    return value;
}

// The caller's header keeps its size, unless the file's is shorter.
void CopyBack(const QV_DESIGNER_HEADER& read, QV_DESIGNER_HEADER& callers) {
    const uint16_t size = std::min(callers.size, read.size);
    std::memcpy(static_cast<void*>(&callers), &read, std::min<size_t>(size, sizeof read));
    // The copied bytes can bring the file's size with them, so the smaller one is put back. With
    // 60 from the caller and 80 in the file, at most 60 bytes are copied and the size stays 60.
    callers.size = size;
}

template <class Write>
std::vector<uint8_t> BytesWrittenBy(Write write) {
    const ComPtr<IStream> stream = CreateMemoryStream();
    write(*stream);
    return StreamBytes(*stream);
}

char LetterOf(ControlKind kind) {
    switch (kind) {
        case ControlKind::Combo: return 'C';
        case ControlKind::DropDown: return 'D';
        default: return 'G';
    }
}

}  // namespace

bool CQVDBBase::OnProperties(const MSG* message, HWND parent) {
    const ControlKind kind = engine_.GetControlKind();
    if (kind == ControlKind::DropDown && AmbientUserMode()) return true;

    const ComPtr<Control> keepAlive = this;
    // The verb may come again while the designer is open, and must not end that session.
    const bool wasActive = engine_.IsDesignerSessionActive();
    // SaveMetadataInfo writes the fields only while this flag is set, so it goes on before the
    // transfer. CatchAsResult turns a failure into a result, so the old value comes back in that
    // case too.
    engine_.SetDesignerSessionActive(true);
    const HRESULT result = CatchAsResult([&] {
        CQVPropPageXferWnd(*this, parent, message == nullptr).Transfer(LetterOf(kind));
        return S_OK;
    });
    engine_.SetDesignerSessionActive(wasActive);
    return SUCCEEDED(result);
}

// An empty result means that the message is none of the four. Registered messages get their
// numbers at run time, so they are compared one by one and cannot be switch cases.
std::optional<LRESULT> CQVDBBase::OnDesignerMessage(const Message& message) {
    static const UINT save = desktop::RegisterMessage(QVM_SaveToGlobal);
    static const UINT load = desktop::RegisterMessage(QVM_LoadFromGlobal);
    static const UINT getSpecial = desktop::RegisterMessage(QVM_GetSpecialProps);
    static const UINT setSpecial = desktop::RegisterMessage(QVM_SetSpecialProps);

    if (message.id == save) return OnSaveToGlobal(message);
    if (message.id == load) return static_cast<LRESULT>(OnLoadFromGlobal(message));
    if (message.id != getSpecial && message.id != setSpecial) return std::nullopt;

    auto* record = FromLParam<QV_SPECIAL_PROPS>(message.lParam);
    if (!IsWritableMemory(record, sizeof *record)) return FALSE;
    if (message.id == getSpecial) {
        *record = specialProps_;
    } else {
        for (const auto& property : kSpecialProperties) Keep(specialProps_, property, record->*property.field);
    }
    return TRUE;
}

// The form of the answer follows the request: a handle to global memory for a wParam of 0, the
// same lParam for a named header, and otherwise the number of a new temporary file. Zero means
// that nothing was saved.
LRESULT CQVDBBase::OnSaveToGlobal(const Message& message) {
    TransferFile file{.data = QVSavePropsToGlobal()};
    if (file.data.empty()) return 0;
    if (message.wParam == 0) return reinterpret_cast<LRESULT>(MakeGlobalBytes(file.data));

    const auto* named = FromLParam<const QV_DESIGNER_HEADER>(message.lParam);
    const std::optional<TemporaryFile> target = named ? TemporaryFile{named->Path()} : QVMakeTempFileName();
    if (!target) return 0;
    file.header = QVBuildDesignerHeader();
    file.header.SetPath(target->path);
    if (WriteWholeFile(target->path, file.Bytes()) != ERROR_SUCCESS) {
        // Only a temporary file made here is removed; a file that the caller named stays.
        if (!named) RemoveFile(target->path);
        return 0;
    }
    MarkDesignerWindow(kUpdatedMark, 1);
    return named ? message.lParam : static_cast<LRESULT>(target->number);
}

LoadOutcome CQVDBBase::OnLoadFromGlobal(const Message& message) {
    if (message.wParam == 0) {
        return message.lParam ? QVLoadPropsFromGlobal(TakeGlobalBytes(FromLParam<void>(message.lParam)))
                              : LoadOutcome::NoData;
    }

    auto* named = FromLParam<QV_DESIGNER_HEADER>(message.lParam);
    // Without a named header, wParam is taken as the number of the temporary file, the counterpart
    // of what OnSaveToGlobal returns for one.
    const std::optional<TemporaryFile> source =
        named ? TemporaryFile{named->Path()} : QVMakeTempFileName(static_cast<UINT>(message.wParam));
    if (!source) return LoadOutcome::FileNotOpened;
    const FileContents contents = ReadWholeFile(source->path);
    if (contents.error != ERROR_SUCCESS) return LoadOutcome::FileNotOpened;
    MarkDesignerWindow(kFileSuffixMark, QVParseTempFileSuffix(source->path));

    const std::optional<TransferFile> file = TransferFile::Parse(contents.bytes);
    if (!file) return LoadOutcome::FileIncomplete;
    // An empty file tells the launcher that nothing has been saved since.
    static_cast<void>(WriteWholeFile(source->path, {}));
    // The caller gets the header even if the properties then fail to load, whereas the control
    // applies it only after they have loaded.
    if (named) CopyBack(file->header, *named);

    const LoadOutcome outcome = QVLoadPropsFromGlobal(file->data);
    if (outcome == LoadOutcome::Loaded) QVApplyDesignerHeader(file->header);
    return outcome;
}

// A running control can start the designer too, and its form must not pass for the designer's window.
void CQVDBBase::MarkDesignerWindow(const char* mark, UINT value) {
    if (AmbientUserMode() && !engine_.IsDesignerSessionActive()) desktop::SetWindowMark(Handle(), mark, value);
}

std::vector<uint8_t> CQVDBBase::QVSavePropsToGlobal() {
    const ScopedValue transferring(designerTransfer_, true);
    NamedStreams streams;
    const HRESULT result = CatchAsResult([&] {
        streams[kPropertiesStream] = BytesWrittenBy([this](IStream& stream) {
            SaveByName(stream, [this](PropertyExchange& exchange) { Save(exchange, false); });
        });
        return S_OK;
    });
    // OnSaveToGlobal takes the empty result as the sign of failure.
    if (FAILED(result)) return {};
    SaveMetadataInfo(streams);
    return PackCompoundFile(streams);
}

LoadOutcome CQVDBBase::QVLoadPropsFromGlobal(std::span<const uint8_t> data) {
    if (data.empty()) return LoadOutcome::EmptyData;
    std::optional<NamedStreams> streams = UnpackCompoundFile(data, {kPropertiesStream, kMetadataStream});
    if (!streams) return LoadOutcome::NoCompoundFile;

    const ScopedValue transferring(designerTransfer_, true);
    // This goes before the properties, so the fields are already described when Load runs.
    LoadMetadataInfo(*streams);
    const HRESULT result = CatchAsResult([&] {
        LoadByName(*CreateMemoryStream((*streams)[kPropertiesStream]),
                   [this](PropertyExchange& exchange) { Load(exchange); });
        return S_OK;
    });
    if (FAILED(result)) return LoadOutcome::PropertiesNotRead;
    // These are not the properties that the container has stored.
    SetModifiedFlag();
    return LoadOutcome::Loaded;
}

// The designer's copy has no data source, so it learns of the fields from here.
void CQVDBBase::SaveMetadataInfo(NamedStreams& streams) {
    // Only a design-time control with an open session writes this stream. A save from the
    // designer's copy has none, which LoadMetadataInfo accepts.
    if (AmbientUserMode() || !engine_.IsDesignerSessionActive()) return;
    streams[kMetadataStream] = BytesWrittenBy([this](IStream& stream) { WriteMetadataStream(stream); });
}

void CQVDBBase::LoadMetadataInfo(const NamedStreams& streams) {
    const auto stored = streams.find(kMetadataStream);
    if (AmbientUserMode() && stored != streams.end()) ReadMetadataStream(*CreateMemoryStream(stored->second));
}

QV_DESIGNER_HEADER CQVDBBase::QVBuildDesignerHeader() const {
    QV_DESIGNER_HEADER header;
    const bool designTime = !AmbientUserMode();
    for (const SpecialProperty& property : kSpecialProperties) {
        const std::optional<Variant> value =
            designTime ? GetExtendedProperty(property.name) : Variant(specialProps_.*property.field);
        // A property that cannot be had as a number leaves its known bit clear. A Visible of -1
        // gives 2 | (-1 & 1) << 4 = 18.
        if (const std::optional<int> number = value ? ToInt(*value) : std::nullopt) {
            header.specialProps |= property.knownBit | (*number & property.mask) << property.shift;
        }
    }
    if (designTime) header.SetControlName(AmbientDisplayName());
    return header;
}

void CQVDBBase::QVApplyDesignerHeader(const QV_DESIGNER_HEADER& header) {
    if (!header.HasSpecialProps()) return;
    // In masks both words alike, so the present and the wanted value can be compared directly. A
    // property is written only if it is known on both sides and differs, which spares the
    // container needless puts.
    const QV_DESIGNER_HEADER current = QVBuildDesignerHeader();
    for (const SpecialProperty& property : kSpecialProperties) {
        const std::optional<int16_t> wanted = property.In(header);
        const std::optional<int16_t> present = property.In(current);
        if (!wanted || !present || wanted == present) continue;
        if (AmbientUserMode()) {
            Keep(specialProps_, property, *wanted);
        } else {
            QVPutPropertyByName(GetExtendedControl().Get(), property.name, AsContainerValue(property, *wanted));
        }
    }
}

}  // namespace lattix
