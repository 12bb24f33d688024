// The OLE interfaces of the controls, and clients that we did not write.
#include <gtest/gtest.h>
#include <shlwapi.h>

#include <set>
#include <string>
#include <vector>

#include "framework/library_ids.h"
#include "platform/file.h"
#include "platform/font.h"
#include "platform/task_memory.h"
#include "platform/variant.h"
#include "support/form.h"
#include "support/grid_fixture.h"
#include "support/win32/library_file.h"
#include "support/win32/ole.h"
#include "support/win32/pixels.h"
#include "support/win32/script.h"

namespace lattix::test {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

// The library stays loaded, so the pointer remains valid. A name that it does not export gives
// null, which the tests assert before they call. The step through void* allows the cast between
// unrelated function types.
template <class Function>
Function* AtlFunction(const char* name) {
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(LoadLibraryA("atl.dll"), name)));
}

TEST(Embedding, EachControlActivatesInTheSystemsOwnContainer) {
    const auto attach = AtlFunction<HRESULT WINAPI(IUnknown*, HWND, IUnknown**)>("AtlAxAttachControl");
    ASSERT_TRUE(attach);
    for (const ControlType type : {ControlType::Grid, ControlType::Combo, ControlType::DropDown}) {
        Form form;
        const Value control = CreateRegisteredControl(type);
        // A new control must be told to start with default values before a container activates it;
        // there is no saved state to load.
        Check(control.As<IPersistStreamInit>()->InitNew(), "InitNew");
        ComPtr<IUnknown> container;
        ASSERT_EQ(attach(control.As<IUnknown>().Get(), form.Window().Handle(), container.Put()), S_OK);
        user::Pump();

        HWND window = nullptr;
        ASSERT_EQ(control.As<IOleInPlaceObject>()->GetWindow(&window), S_OK);
        EXPECT_EQ(WindowRef(window).Parent(), form.Window());
        EXPECT_TRUE(WindowRef(window).IsVisible());
        // Closing must destroy the window as well, which the next line checks while the form still
        // exists.
        EXPECT_EQ(control.As<IOleObject>()->Close(OLECLOSE_NOSAVE), S_OK);
        EXPECT_FALSE(WindowRef(window).Exists());
    }
}

// This container cannot convert coordinates, so the widths that it hands the control pass through as HIMETRIC.
TEST(Embedding, ALayoutFileKeepsEveryWidthInTheSystemsOwnContainer) {
    const auto attach = AtlFunction<HRESULT WINAPI(IUnknown*, HWND, IUnknown**)>("AtlAxAttachControl");
    ASSERT_TRUE(attach);
    // Each grid needs a form of its own that outlives it, because the container is tied to the
    // form's window. The pointer to the container is dropped on return.
    const auto embed = [&](const Form& form) {
        const Value grid = CreateRegisteredControl(ControlType::Grid);
        Check(grid.As<IPersistStreamInit>()->InitNew(), "InitNew");
        ComPtr<IUnknown> container;
        Check(attach(grid.As<IUnknown>().Get(), form.Window().Handle(), container.Put()), "AtlAxAttachControl");
        grid.Put("DataMode", 2);
        user::Pump();
        return grid;
    };
    const std::string path = MakeTemporaryFile("ltx").value().path;

    Form first;
    const Value original = embed(first);
    // The count before adding serves as the position of the new group, so the groups land at 0 and
    // 1. Their two columns are there before the width is set, so the width applies to a group that
    // is already divided.
    for (const int width : {2990, 1508}) {
        const int index = original.Get("Groups").Get("Count").Int();
        original.Get("Groups").Call("Add", index);
        const Value group = original.Get("Groups", index);
        for (int place = 0; place < 2; ++place) group.Get("Columns").Call("Add", place);
        group.Put("Width", width);
    }
    original.Call("SaveLayout", path, 2);

    Form second;
    const Value loaded = embed(second);
    loaded.Call("LoadLayout", path);
    EXPECT_EQ(GroupAndColumnWidths(loaded), GroupAndColumnWidths(original));
    // Comparing the two grids alone would not notice if both had changed in the same way.
    EXPECT_EQ(loaded.Get("Groups", 0).Get("Width").Int(), 2990);
    // Both controls are closed while their forms still exist.
    for (const Value* grid : {&original, &loaded}) EXPECT_EQ(grid->As<IOleObject>()->Close(OLECLOSE_NOSAVE), S_OK);
    RemoveFile(path);
}

// What a form designer wraps around a control.
class Extender final : public ComObject<IUnknown> {
public:
    // The flag is held by reference and written in the destructor, so it must outlive the object.
    explicit Extender(bool& destroyed) : destroyed_(destroyed) {}
    ~Extender() override { destroyed_ = true; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        // Requests for IUnknown must stay here, or the aggregate would have two identities. The
        // inner pointer is the control's own IUnknown, so the question does not come back to this
        // method.
        return iid == IID_IUnknown ? ComObject::QueryInterface(iid, object) : inner_->QueryInterface(iid, object);
    }

private:
    bool& destroyed_;
    // Passing this object as the outer one makes the control part of it. The destructor sets the
    // flag first, and only then is this pointer released.
    ComPtr<IUnknown> inner_ = CreateRegisteredControl(ControlType::Grid, this);
};

// Wine keeps no count, but answers for each handle that is open.
int HandleCount() {
    // A count of 0 is treated as no answer, since a running process has handles open.
    if (DWORD count = 0; GetProcessHandleCount(GetCurrentProcess(), &count) && count) return static_cast<int>(count);
    int count = 0;
    // Handle values are multiples of 4, so the loop asks for 4, 8 and so on up to 65532, which is
    // 16383 values. A handle beyond that would not be counted.
    for (uintptr_t value = 4; value <= 0xFFFF; value += 4) {
        DWORD flags = 0;
        count += GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) != 0;
    }
    return count;
}

// As a script does it: each change looks the property up by its name.
void ChangeTheFontInTheSystemsOwnContainer(int lives) {
    const auto attach = AtlFunction<HRESULT WINAPI(IUnknown*, HWND, IUnknown**)>("AtlAxAttachControl");
    for (int life = 0; life < lives; ++life) {
        // Form, control and container are new in each life, so whatever a life fails to give back
        // adds up.
        Form form;
        const Value grid = CreateRegisteredControl(ControlType::Grid);
        Check(grid.As<IPersistStreamInit>()->InitNew(), "InitNew");
        ComPtr<IUnknown> container;
        Check(attach(grid.As<IUnknown>().Get(), form.Window().Handle(), container.Put()), "AtlAxAttachControl");
        const Value font = grid.Get("Font");
        font.Put("Bold", true);
        font.Put("Size", 12);
        font.Put("Name", "Arial");
        user::Pump();
        grid.As<IOleObject>()->Close(OLECLOSE_NOSAVE);
    }
}

TEST(Embedding, FontChangesByNameLeaveNoHandleOpen) {
    ChangeTheFontInTheSystemsOwnContainer(1);  // fills the system's caches
    const int handles = HandleCount();
    ChangeTheFontInTheSystemsOwnContainer(sizeof(void*) == 8 ? 200 : 20);  // 32-bit programs may be emulated
    // Equality is exact: a single handle left open in the whole run is enough to fail.
    EXPECT_EQ(HandleCount(), handles);
}

// Each asks the font for its type information or a name, as a script host does, by every way to the font.
void LookUpTheFontsNames(const Value& font, int times) {
    // The three pointers need not be the same: one comes from the object as handed out, one by way
    // of its identity and one by way of its IFont interface.
    const ComPtr<IDispatch> direct = Query<IDispatch>(font.Object());
    const ComPtr<IDispatch> throughIdentity = Query<IDispatch>(Query<IUnknown>(font.Object()));
    const ComPtr<IDispatch> throughFont = Query<IDispatch>(Query<IFont>(font.Object()));
    for (int time = 0; time < times; ++time) {
        for (IDispatch* dispatch : {direct.Get(), throughIdentity.Get(), throughFont.Get()}) {
            ComPtr<ITypeInfo> info;
            dispatch->GetTypeInfo(0, LOCALE_USER_DEFAULT, info.Put());
            // A member, a name that does not exist, and a member followed by the name of an
            // argument. The list is copied in each round because the call wants pointers to
            // writable text.
            for (std::vector<std::wstring> names :
                 {std::vector<std::wstring>{L"Bold"}, {L"NoSuchMember"}, {L"Size", L"Value"}}) {
                std::vector<LPOLESTR> pointers;
                for (std::wstring& name : names) pointers.push_back(name.data());
                std::vector<DISPID> ids(names.size());
                dispatch->GetIDsOfNames(IID_NULL, pointers.data(), static_cast<UINT>(pointers.size()),
                                        LOCALE_USER_DEFAULT, ids.data());
            }
        }
    }
}

TEST(Embedding, TheFontsTypeInformationAndNamesLeaveNoHandleOpen) {
    const Value grid = CreateRegisteredControl(ControlType::Grid);
    Check(grid.As<IPersistStreamInit>()->InitNew(), "InitNew");
    const Value font = grid.Get("Font");
    LookUpTheFontsNames(font, 1);  // fills the system's caches
    const int handles = HandleCount();
    LookUpTheFontsNames(font, sizeof(void*) == 8 ? 100 : 20);
    EXPECT_EQ(HandleCount(), handles);

    // Counting handles would also succeed with no type information at all, so this makes sure that
    // there is some and that it describes the font.
    ComPtr<ITypeInfo> info;
    ASSERT_EQ(font.As<IDispatch>()->GetTypeInfo(0, LOCALE_USER_DEFAULT, info.Put()), S_OK);
    Bstr name;
    ASSERT_EQ(info->GetDocumentation(MEMBERID_NIL, name.Put(), nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(name.Text(), "Font");
}

// As the system's font compares names: without regard to case, but not to other look-alikes.
TEST(Embedding, TheFontKnowsItsMembersByTheirNamesAlone) {
    const Value grid = CreateRegisteredControl(ControlType::Grid);
    Check(grid.As<IPersistStreamInit>()->InitNew(), "InitNew");
    const Value font = grid.Get("Font");
    EXPECT_EQ(font.IdOf("italic"), DISPID_FONT_ITALIC);
    EXPECT_EQ(font.IdOf("BOLD"), DISPID_FONT_BOLD);
    for (std::wstring name : {std::wstring(L"\u0130talic"), std::wstring(L"\uFF22old"), std::wstring(L"Bold ")}) {
        LPOLESTR pointer = name.data();
        DISPID id = 0;
        EXPECT_EQ(font.As<IDispatch>()->GetIDsOfNames(IID_NULL, &pointer, 1, LOCALE_USER_DEFAULT, &id),
                  DISP_E_UNKNOWNNAME);
    }
    const auto other = CreateStandardFont({.size = 20 * FontDescription::kSizeUnitsPerPoint});
    EXPECT_EQ(Query<IFont>(font.Object())->IsEqual(Query<IFont>(grid.Get("Font").Object()).Get()), S_OK);
    // S_FALSE is a success code too, so the result is compared with the exact value and not merely
    // tested for failure.
    EXPECT_EQ(Query<IFont>(font.Object())->IsEqual(other.Get()), S_FALSE);
}

TEST(Embedding, AHostIsHandedOneObjectForTheFontThatAnswersAsTheFont) {
    const Value grid = CreateRegisteredControl(ControlType::Grid);
    Check(grid.As<IPersistStreamInit>()->InitNew(), "InitNew");
    const Value font = grid.Get("Font");
    BOOL bold = FALSE;
    // COM tells objects apart by their IUnknown pointer, so it must be the same for a second Get
    // and for every interface asked here.
    EXPECT_EQ(Query<IUnknown>(font.Object()), Query<IUnknown>(grid.Get("Font").Object()));
    EXPECT_EQ(Query<IUnknown>(font.Object()), Query<IUnknown>(Query<IFont>(font.Object())));
    EXPECT_EQ(Query<IUnknown>(font.Object()), Query<IUnknown>(Query<IConnectionPointContainer>(font.Object())));
    // Italic is set through IFont and read by name, Bold the other way round, so both ways must
    // reach the same font.
    ASSERT_EQ(Query<IFont>(font.Object())->put_Italic(TRUE), S_OK);
    font.Put("Bold", true);
    EXPECT_EQ(grid.Get("Font").Get("Italic"), true);
    EXPECT_EQ(Query<IFont>(font.Object())->get_Bold(&bold), S_OK);
    EXPECT_TRUE(bold);
    EXPECT_FALSE(font.IdOf("Shadow"));
}

TEST(Embedding, AnAggregatedControlLivesAndDiesWithItsOuterObject) {
    bool destroyed = false;
    ComPtr<IUnknown> outer = MakeCom<Extender>(destroyed);
    // Each interface is asked of the outer object and must lead back to it. One that answered with
    // the control's own identity would break the aggregate; the first field of its identifier is
    // printed to tell which.
    for (const IID& iid : {IID_IDispatch,
                           kIidGrid,
                           IID_IOleObject,
                           IID_IOleControl,
                           IID_IOleWindow,
                           IID_IOleInPlaceObject,
                           IID_IOleInPlaceActiveObject,
                           IID_IViewObject,
                           IID_IViewObject2,
                           IID_IDataObject,
                           IID_IProvideClassInfo,
                           IID_IProvideClassInfo2,
                           IID_IConnectionPointContainer,
                           IID_IPersist,
                           IID_IPersistStream,
                           IID_IPersistStreamInit,
                           IID_IPersistStorage,
                           IID_IPersistPropertyBag,
                           IID_IPersistMemory,
                           IID_ISpecifyPropertyPages,
                           IID_IPerPropertyBrowsing}) {
        ComPtr<IUnknown> part;
        ASSERT_EQ(outer->QueryInterface(iid, part.PutVoid()), S_OK) << std::hex << iid.Data1;
        EXPECT_EQ(Query<IUnknown>(part), outer) << std::hex << iid.Data1;
    }

    // This interface belongs to the control inside, but its reference counts on the outer object.
    // It alone must keep both alive after outer is reset, and letting it go must destroy both
    // together with the window.
    auto persist = Query<IPersistStreamInit>(outer);
    persist->InitNew();
    const WindowRef window = reinterpret_cast<HWND>(static_cast<intptr_t>(Value(outer).Get("hWnd").Int()));
    outer.Reset();
    EXPECT_TRUE(window.Exists());
    persist.Reset();
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(window.Exists());
}

TEST(Embedding, NullPointersAndAMissingSiteAreErrors) {
    const Value grid = CreateRegisteredControl(ControlType::Grid);
    const auto object = grid.As<IOleObject>();
    // A braced list is evaluated from left to right, so the calls run in the order shown, all on
    // the same control.
    const HRESULT results[] = {
        object->QueryInterface(IID_IDispatch, nullptr),
        object->GetClientSite(nullptr),
        object->GetExtent(DVASPECT_CONTENT, nullptr),
        object->SetExtent(DVASPECT_CONTENT, nullptr),
        object->GetUserType(USERCLASSTYPE_FULL, nullptr),
        object->GetMiscStatus(DVASPECT_CONTENT, nullptr),
        object->EnumVerbs(nullptr),
        grid.As<IOleControl>()->GetControlInfo(nullptr),
        grid.As<IOleInPlaceObject>()->GetWindow(nullptr),
        grid.As<IOleInPlaceObject>()->SetObjectRects(nullptr, nullptr),
        grid.As<IOleInPlaceActiveObject>()->TranslateAccelerator(nullptr),
        grid.As<IDataObject>()->GetData(nullptr, nullptr),
        grid.As<IProvideClassInfo>()->GetClassInfo(nullptr),
        grid.As<IConnectionPointContainer>()->FindConnectionPoint(kIidGridEvents, nullptr),
        grid.As<IPersistStreamInit>()->Load(nullptr),
        grid.As<IPersistStorage>()->Save(nullptr, TRUE),
        grid.As<IPersistPropertyBag>()->Load(nullptr, nullptr),
        grid.As<IPersistMemory>()->GetSizeMax(nullptr),
        grid.As<ISpecifyPropertyPages>()->GetPages(nullptr),
        grid.As<IPerPropertyBrowsing>()->GetPredefinedStrings(0, nullptr, nullptr),
    };
    // Iterating by reference lets the address difference give the position in the list: the first
    // call is 0, the second 1.
    for (const HRESULT& result : results) EXPECT_EQ(result, E_POINTER) << "call " << &result - results;
    // The control was never given a client site, so it has nowhere to show itself.
    EXPECT_EQ(object->DoVerb(OLEIVERB_SHOW, nullptr, nullptr, 0, nullptr, nullptr), E_UNEXPECTED);
}

TEST(Embedding, ADesignerLearnsTheNameThePagesTheVerbAndTheEvents) {
    const Value combo = CreateRegisteredControl(ControlType::Combo);
    LPOLESTR name = nullptr;
    ASSERT_EQ(combo.As<IOleObject>()->GetUserType(USERCLASSTYPE_FULL, &name), S_OK);
    // The callee allocates the text and the caller must free it; TaskMemory does that at the end
    // of the expression.
    EXPECT_EQ(ToNarrow(TaskMemory<OLECHAR>(name).get()), "QVOleDBCombo Control 3.1 - A");

    CAUUID pages{};
    ASSERT_EQ(combo.As<ISpecifyPropertyPages>()->GetPages(&pages), S_OK);
    // Takes over the array before the count is asserted, so it is freed even when the test stops
    // there.
    const TaskMemory<GUID[]> ids(pages.pElems);
    ASSERT_EQ(pages.cElems, 2U);
    EXPECT_EQ(ids[0].Data1, 0x3D57A0C2U);
    EXPECT_EQ(ids[1].Data1, 0x0BE35200U);

    ComPtr<IEnumOLEVERB> verbs;
    OLEVERB verb{};
    ASSERT_EQ(combo.As<IOleObject>()->EnumVerbs(verbs.Put()), S_OK);
    ASSERT_EQ(verbs->Next(1, &verb, nullptr), S_OK);
    EXPECT_EQ(ToNarrow(TaskMemory<OLECHAR>(verb.lpszVerbName).get()), "&Properties...");

    GUID events{};
    ComPtr<ITypeInfo> info;
    EXPECT_EQ(combo.As<IProvideClassInfo2>()->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &events), S_OK);
    EXPECT_EQ(events, kIidComboEvents);
    EXPECT_EQ(combo.As<IProvideClassInfo>()->GetClassInfo(info.Put()), S_OK);
}

TEST(Embedding, ThePictureIsTheSameInAWindowWithoutOneAndInAMetafile) {
    Form form({.designMode = true});
    // Create, unlike Add in the other tests, leaves the control without a window until Show, so it
    // needs InitNew by hand and can be drawn without one first.
    HostedControl& grid = form.Create(ControlType::Grid);
    grid.Host().InitNew();
    grid.Put("BackColor", kRed);
    const SIZE size{400, 200};

    const Pixels drawn(size, [&](HDC dc) {
        const RECT bounds{0, 0, size.cx, size.cy};
        EXPECT_EQ(OleDraw(grid.Object().Get(), DVASPECT_CONTENT, dc, &bounds), S_OK);
    });
    EXPECT_FALSE(grid.Window().Exists());
    EXPECT_GT(drawn.Count(kRed), 0);

    // Asks for the whole picture, index -1, as a metafile; the medium then belongs to the caller
    // and is released after it has been played.
    FORMATETC format{CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
    STGMEDIUM medium{};
    ASSERT_EQ(grid.As<IDataObject>()->GetData(&format, &medium), S_OK);
    const Pixels played(size, [&](HDC dc) {
        PlayMetaFile(dc, static_cast<METAFILEPICT*>(GlobalLock(medium.hMetaFilePict))->hMF);
        GlobalUnlock(medium.hMetaFilePict);
    });
    ReleaseStgMedium(&medium);
    // Only the number of red pixels is compared, not the place of each.
    EXPECT_EQ(played.Count(kRed), drawn.Count(kRed));

    grid.Show();
    EXPECT_EQ(Pixels(grid.Window()).Count(kRed), drawn.Count(kRed));
}

// One sink for all three kinds of notice. The names go into a set, so a change may be reported
// several times but counts once.
class AdviseLog final : public ComObject<IAdviseSink> {
public:
    void STDMETHODCALLTYPE OnDataChange(FORMATETC*, STGMEDIUM*) override { heard.insert("data"); }
    void STDMETHODCALLTYPE OnViewChange(DWORD, LONG) override { heard.insert("view"); }
    void STDMETHODCALLTYPE OnRename(IMoniker*) override {}
    void STDMETHODCALLTYPE OnSave() override {}
    void STDMETHODCALLTYPE OnClose() override { heard.insert("close"); }

    std::set<std::string> heard;
};

TEST(Embedding, ADesignerHearsWhenThePictureChangesAndWhenTheControlCloses) {
    Form form({.designMode = true});
    HostedControl& grid = form.Create(ControlType::Grid);
    grid.Host().InitNew();
    const auto log = MakeCom<AdviseLog>();
    FORMATETC format{CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
    DWORD cookie = 0;
    // The log is connected in three ways, for the view, for the data in one format and for the
    // object itself. The cookies are not needed, as nothing is disconnected by hand.
    ASSERT_EQ(grid.As<IViewObject>()->SetAdvise(DVASPECT_CONTENT, 0, log.Get()), S_OK);
    ASSERT_EQ(grid.As<IDataObject>()->DAdvise(&format, 0, log.Get(), &cookie), S_OK);
    ASSERT_EQ(grid.As<IOleObject>()->Advise(log.Get(), &cookie), S_OK);

    // A stock property, one of the control's own, and one of an object that it hands out.
    const std::function<void()> changes[] = {[&] { grid.Put("BackColor", kRed); }, [&] { grid.Put("HeadLines", 2); },
                                             [&] { grid.Get("Font").Put("Italic", true); }};
    for (const auto& change : changes) {
        change();
        // Empties the log as it compares, so each change must raise both notices by itself.
        EXPECT_EQ(std::exchange(log->heard, {}), (std::set<std::string>{"data", "view"})) << &change - changes;
    }
    grid.Release();
    EXPECT_TRUE(log->heard.contains("close"));
}

TEST(Embedding, TheWindowShowsOnlyInsideTheContainersClipRectangle) {
    Form form;
    HostedControl& grid = form.Add(ControlType::Grid);
    const RECT position{10, 20, 210, 120};
    const RECT narrow{0, 0, 100, 70};
    RECT shown{};
    grid.As<IOleInPlaceObject>()->SetObjectRects(&position, &narrow);
    GetWindowRgnBox(grid.Window().Handle(), &shown);
    // The control occupies 10, 20 to 210, 120 and the clip ends at 100, 70. What they share is 10,
    // 20 to 100, 70, which counted from the window's own corner is 0, 0 to 90, 50.
    EXPECT_EQ(shown, (RECT{0, 0, 90, 50}));

    grid.As<IOleInPlaceObject>()->SetObjectRects(&position, &position);
    // A clip that covers the whole control leaves no region set, and the system reports that as
    // ERROR.
    EXPECT_EQ(GetWindowRgnBox(grid.Window().Handle(), &shown), ERROR);
}

TEST(Embedding, ASaveThatFailsLeavesTheControlDirty) {
    Form form({.designMode = true});
    HostedControl& grid = form.Add(ControlType::Grid, {{"BackColor", kRed}});
    ComPtr<IStream> readOnly;
    // A stream on the library's own file, opened for reading only, so that every write to it
    // fails.
    ASSERT_EQ(SHCreateStreamOnFileA(LibraryPath().c_str(), STGM_READ | STGM_SHARE_DENY_NONE, readOnly.Put()), S_OK);
    // TRUE asks the control to count itself as saved afterwards. That may happen only if the save
    // succeeds, or the color would be lost without notice.
    EXPECT_TRUE(FAILED(grid.As<IPersistStreamInit>()->Save(readOnly.Get(), TRUE)));
    EXPECT_TRUE(grid.Host().IsDirty());
}

TEST(Embedding, AScriptDrivesAControl) {
    Form form;
    HostedControl& combo = form.Add(ControlType::Combo);
    Script script({{"Combo1", combo}});
    script.Run("Combo1.Text = \"Oslo\" : Combo1.Font.Bold = True : Combo1.DoClick");
    // Joining the object to a text makes the script engine use its default property, which must be
    // the text just set.
    EXPECT_EQ(script.Evaluate("Combo1 & \"!\""), "Oslo!");
    EXPECT_EQ(combo.Get("Font").Get("Bold"), true);
    EXPECT_EQ(combo.Events().Count("Click"), 1);
    // The property can be read but not written, and the script must see that as error 383.
    EXPECT_EQ(ErrorOf([&] { script.Run("Combo1.hWnd = 1"); }), 383);
}

}  // namespace
}  // namespace lattix::test
