// libFuzzer's way into the readers of outside data. LATTIX_READER names the reader, and the last argument is the
// folder of the corpus, which gets a well-formed sample.
#include <cstdlib>

#include "controls/designer_messages.h"
#include "controls/dressed_grid.h"
#include "output/export_fixture.h"

namespace lattix::test {
namespace {

using Bytes = std::vector<uint8_t>;

const ExportFolder& Files() {
    static const ExportFolder files;
    return files;
}

std::string AsFile(const Bytes& bytes) {
    return Files().Template({bytes.begin(), bytes.end()});
}

Bytes SavedLayout(HostedControl& grid) {
    grid.Call("SaveLayout", Files().Path("layout"), SaveLayoutFlags::All);
    return ReadWholeFile(Files().Path("layout")).bytes;
}

void ReadLayout(Form& form, const Bytes& bytes) {
    form.Add(ControlType::Grid, {{"DataMode", DataMode::AddItem}}).Call("LoadLayout", AsFile(bytes));
}

// The first byte chooses the control.
Bytes SavedStream(HostedControl& grid) {
    Bytes bytes = grid.Host().Save(Medium::Stream).bytes;
    bytes.insert(bytes.begin(), static_cast<uint8_t>(ControlType::Grid));
    return bytes;
}

void ReadStream(Form& form, const Bytes& bytes) {
    if (bytes.empty()) return;
    form.Load(static_cast<ControlType>(bytes[0] % 3), {.bytes = {bytes.begin() + 1, bytes.end()}});
}

// After the byte that chooses the control, one property a line as "name=value", where the value is text, as the PARAM
// tags of a web page give them. The sample holds every name that loading a dressed grid asks for, in each kind of
// control, with the value that the grid saved, or none.
Bytes SavedBag(HostedControl& grid) {
    const ComPtr<PropertyBag> saved = grid.Host().Save(Medium::Bag).bag;
    std::vector<std::string> names = saved->written;
    for (const ControlType type : {ControlType::Grid, ControlType::Combo, ControlType::DropDown}) {
        Form form;
        ErrorOf([&] { form.Load(type, {.medium = Medium::Bag, .bag = saved}); });
        for (const std::string& name : std::exchange(saved->read, {})) {
            if (std::ranges::find(names, name) == names.end()) names.push_back(name);
        }
    }
    std::string text(1, static_cast<char>(ControlType::Grid));
    for (const std::string& name : names) text += name + "=" + saved->Text(name) + "\n";
    return {text.begin(), text.end()};
}

void ReadBag(Form& form, const Bytes& bytes) {
    if (bytes.empty()) return;
    const auto bag = MakeCom<PropertyBag>();
    std::string_view lines(reinterpret_cast<const char*>(bytes.data()) + 1, bytes.size() - 1);
    while (!lines.empty()) {
        const std::string_view line = lines.substr(0, lines.find('\n'));
        lines.remove_prefix(std::min(line.size() + 1, lines.size()));
        const size_t equals = std::min(line.find('='), line.size());
        bag->values[std::string(line.substr(0, equals))] = Variant(line.substr(std::min(equals + 1, line.size())));
    }
    form.Load(static_cast<ControlType>(bytes[0] % 3), {.medium = Medium::Bag, .bag = bag});
}

Bytes SavedTransfer(HostedControl& grid) {
    SendFile(grid, QVM_SaveToGlobal, Files().Path("transfer"));
    return ReadWholeFile(Files().Path("transfer")).bytes;
}

void ReadTransfer(Form& form, const Bytes& bytes) {
    SendFile(form.Add(ControlType::Grid), QVM_LoadFromGlobal, AsFile(bytes));
}

Bytes SampleTemplate(HostedControl&) {
    const std::string text =
        "<table bgcolor=#102030 align=right><caption>{QVREPLACE CAPTION TAGVAR}</caption><tr><th colspan=2>"
        "{QVREPLACE COLHEAD FLDNAME FIELD=* LEVELS}</th></tr><tr><td>{QVREPLACE DATA FIELD=[A0] LINKFIELD=1 "
        "LINKMASK=\"a.b\" LINKTARGET=t FACE SIZE COLOR B I U STRIKE}</td></tr></table><p>{QVREPLACE TABLE GRPHEAD DATA "
        "COLTAGVAR GRPTAGVAR LEVELS COLSPAN WIDTH BGCOLOR ALIGN LINKFIELD=0 LINKANCHOR=1}</p>";
    return {text.begin(), text.end()};
}

void ReadTemplate(Form&, const Bytes& bytes) {
    // Exporting leaves a grid as it was, so one serves for all.
    static Form& form = *new Form;
    static const Value& grid = AddDressedGrid(form);
    Files().Html(grid, {bytes.begin(), bytes.end()});
}

struct Reader {
    std::string_view name;
    Bytes (*sample)(HostedControl& grid);
    void (*read)(Form& form, const Bytes& bytes);
    bool firstByteChoosesControl = false;
};

constexpr Reader kReaders[] = {
    {"layout", SavedLayout, ReadLayout},       {"stream", SavedStream, ReadStream, true},
    {"transfer", SavedTransfer, ReadTransfer}, {"template", SampleTemplate, ReadTemplate},
    {"propertybag", SavedBag, ReadBag, true},
};

const Reader& ChosenReader() {
    const char* name = std::getenv("LATTIX_READER");
    const auto* reader = std::ranges::find(kReaders, name ? name : "", &Reader::name);
    if (reader == std::end(kReaders)) throw std::invalid_argument("LATTIX_READER names no reader.");
    return *reader;
}

void Read(const Bytes& bytes) {
    const MessageBoxes boxes;
    Form form;
    ErrorOf([&] { ChosenReader().read(form, bytes); });
    user::Pump();
}

// libFuzzer runs an input a second time, looking for a leak, when more was allocated than freed while it ran; so the
// first input, which fills the caches that last as long as the process (window classes, fonts, type information),
// would be read twice. Reading the sample first, in each kind of control, fills them.
void FillProcessCaches(Bytes sample) {
    const Reader& reader = ChosenReader();
    const int kinds = reader.firstByteChoosesControl ? 3 : 1;
    for (int kind = 0; kind < kinds; ++kind) {
        if (reader.firstByteChoosesControl) sample[0] = static_cast<uint8_t>(kind);
        Read(sample);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(const int* count, char*** arguments) {
    Bytes sample;
    {
        Form form;
        sample = ChosenReader().sample(AddDressedGrid(form));
    }
    FillProcessCaches(sample);
    const std::filesystem::path corpus = (*arguments)[*count - 1];
    return is_directory(corpus) ? static_cast<int>(WriteWholeFile(corpus / "sample", sample)) : 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Read({data, data + size});
    return 0;
}

}  // namespace lattix::test
