/*
 * Drives an automation object through its IDispatch functions and checks how names, arguments,
 * results and errors cross that boundary. Sample declares its members in a static dispatch table,
 * made of member functions, lambdas and an entry picked from a shared catalogue. The fixture's
 * Invoke packs the arguments, calls the object and stores the outcome in fields, and Put and Call
 * build on it. The error fields therefore describe the latest call made through these helpers, and
 * have to be read before the next one.
 */
#include "framework/automation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "resources/enumerations.h"

namespace lattix::test {
namespace {

// As the second polymorphic base of Sample it does not lie at the start of the object.
// &Sample::GetColor is in fact a pointer to a member of SecondBase, so a call through the table
// must adjust the object pointer or it would read the wrong memory.
struct SecondBase {
    virtual ~SecondBase() = default;
    OLE_COLOR GetColor() const { return color; }
    void SetColor(OLE_COLOR value) { color = value; }
    OLE_COLOR color = 0;
};

class Sample final : public AutomationObject, public SecondBase {
public:
    // The ids start at 1 because 0 is DISPID_VALUE, which Item takes as the default member.
    enum : DISPID { kMode = 1, kColor, kJoin, kSwap, kChildren, kNamed, kChild, kFail, kTag, kFont, kOldMode, kRun };

    // The tables are built on the first call and shared by all instances, so no entry may capture
    // a particular object. Each accessor is handed its object instead.
    static const DispatchTable& Members() {
        static const MemberCatalog shared{Property("Color", &Sample::GetColor, &Sample::SetColor, "")};
        // Two entries are called Mode. The unpublished one stands first, so a lookup that merely
        // took the first match would give kOldMode, where the tests expect kMode. Color comes from
        // the catalogue without an id and gets kColor through Pick.
        static const DispatchTable table(
            kIidColumn,
            {
                ReadOnly(
                    kOldMode, "Mode", [](Sample&) { return 0; }, "")
                    .Unpublished(),
                Property(kMode, "Mode", &Sample::GetMode, &Sample::SetMode, "").Alias("DataMode"),
                Property(DISPID_VALUE, "Item", &Sample::GetItem, &Sample::SetItem, {"Index"}, ""),
                Method(kJoin, "Join", &Sample::Join, {"First", Optional("Second"), Optional("Third")}, ""),
                Method(kSwap, "Swap", &Sample::Swap, {"Number", "Text"}, ""),
                ReadOnly(kChildren, "Children", &Sample::Self, "").IndexedBy("_Children"),
                Method(
                    kNamed, "_Children", [](Sample&, int index) { return index * 2; }, {"Index"}, ""),
                ReadOnly(kChild, "Child", &Sample::Self, ""),
                Method(
                    kFail, "Fail", [](Sample&) { throw AutomationError(CTL_E_OVERFLOW, "Too much", 6); }, ""),
                Property(
                    kTag, "Tag", [](Sample& s) { return s.tag; }, [](Sample& s, const VARIANT& v) { s.tag = v; }, ""),
                Method(
                    kFont, "UseFont", [](Sample&, const ComPtr<IFontDisp>& font) { return !font; }, {"Font"}, ""),
                Method(kRun, "Run", &Sample::Run, ""),
            },
            {shared.Pick({{"Color", kColor}})});
        return table;
    }
    const DispatchTable& Table() const override { return Members(); }

    DataMode GetMode() const { return mode; }
    void SetMode(DataMode value) { mode = value; }
    // An index outside the two items makes at() throw std::out_of_range, which is not an
    // AutomationError. The test with index 9 depends on this.
    const std::string& GetItem(int16_t index) const { return items.at(index); }
    void SetItem(int16_t index, std::string_view text) { items.at(index) = text; }
    // The object is its own child, so an index applied to Child ends up in the `items` of the same
    // object.
    ComPtr<Sample> Self() { return this; }
    // `second` stays a VARIANT so that an argument left out can be told from one given, while a
    // `third` left out arrives as 0. "a" alone gives "a-0".
    std::string Join(const std::string& first, const VARIANT& second, int third) {
        return first + (IsMissing(second) ? "-" : *ToText(second)) + std::to_string(third);
    }
    // std::exchange stores the length of the old text and returns the old number, all before the
    // assignment replaces the text. 42 and "abc" become 3 and "42".
    void Swap(int16_t* number, std::string* text) { *text = std::to_string(std::exchange(*number, text->size())); }
    // Reads `mode` after the action, which may drop the fixture's reference. That is valid only
    // while the caller holds a reference of its own.
    DataMode Run() {
        action();
        return mode;
    }

    DataMode mode = DataMode::Bound;
    std::vector<std::string> items{"a", "b"};
    Variant tag;
    std::function<void()> action;
};

// The reference neither copies nor owns the variable, which must outlive it.
Variant ReferenceTo(VARTYPE type, void* variable) {
    Variant reference;
    reference.vt = type | VT_BYREF;
    reference.byref = variable;
    return reference;
}

class AutomationTest : public testing::Test {
protected:
    // `names` name the last arguments, last first.
    HRESULT Invoke(DISPID id, WORD flags, std::vector<Variant> arguments, std::vector<DISPID> names = {}) {
        // DISPPARAMS holds the arguments last first, so the order written in the tests is turned
        // round here. `names` is passed on as it is.
        std::ranges::reverse(arguments);
        DISPPARAMS given{arguments.data(), names.data(), static_cast<UINT>(arguments.size()),
                         static_cast<UINT>(names.size())};
        EXCEPINFO exception{};
        const HRESULT outcome = sample_->Invoke(id, IID_NULL, 0, flags, &given, result_.Put(), &exception, &bad_);
        error_ = exception.scode;
        // The caller of Invoke owns the strings in EXCEPINFO, so they are adopted here to be
        // freed.
        source_ = Bstr::Adopt(exception.bstrSource).Text();
        description_ = Bstr::Adopt(exception.bstrDescription).Text();
        return outcome;
    }
    // COM requires the new value of a property to be named DISPID_PROPERTYPUT. It is the last
    // argument, after any index.
    HRESULT Put(DISPID id, std::vector<Variant> arguments) {
        return Invoke(id, DISPATCH_PROPERTYPUT, std::move(arguments), {DISPID_PROPERTYPUT});
    }
    // Sets both the method and the read flag, so it serves either kind of member. A result that
    // has no text becomes "?".
    std::string Call(DISPID id, std::vector<Variant> arguments = {}, std::vector<DISPID> names = {}) {
        EXPECT_EQ(Invoke(id, DISPATCH_METHOD | DISPATCH_PROPERTYGET, std::move(arguments), std::move(names)), S_OK);
        return ToText(result_).value_or("?");
    }
    std::vector<DISPID> Ids(const std::vector<std::string>& names, HRESULT expected = S_OK) {
        std::vector<WideString> wide;
        std::vector<LPOLESTR> pointers;
        // `pointers` refers to the characters of the strings in `wide`. Without the reserve,
        // growth would move the strings, and pointers to characters kept inside a string object
        // would dangle.
        wide.reserve(names.size());
        for (const std::string& name : names) pointers.push_back(wide.emplace_back(ToWide(name)).data());
        std::vector<DISPID> ids(names.size());
        EXPECT_EQ(sample_->GetIDsOfNames(IID_NULL, pointers.data(), static_cast<UINT>(ids.size()), 0, ids.data()),
                  expected);
        return ids;
    }

    ComPtr<Sample> sample_ = MakeCom<Sample>();
    Variant result_;
    UINT bad_ = 99;
    HRESULT error_ = S_OK;
    std::string source_;
    std::string description_;
};

TEST_F(AutomationTest, NamesResolveInAnyCaseWithAliasesAndArguments) {
    using Found = std::vector<DISPID>;
    EXPECT_EQ(Ids({"mODE"}), Found{Sample::kMode});
    EXPECT_EQ(Ids({"datamode"}), Found{Sample::kMode});
    // The first name is the member's, the rest are its parameters and resolve to positions from 0:
    // "third" gives 2 and "First" gives 0.
    EXPECT_EQ(Ids({"Join", "third", "First"}), (Found{Sample::kJoin, 2, 0}));
    EXPECT_EQ(Ids({"Join", "Fourth"}, DISP_E_UNKNOWNNAME), (Found{Sample::kJoin, DISPID_UNKNOWN}));
    EXPECT_EQ(Ids({"Nothing"}, DISP_E_UNKNOWNNAME), Found{DISPID_UNKNOWN});
}

TEST_F(AutomationTest, ValuesAreCoercedToTheFunctionsTypes) {
    ASSERT_EQ(Put(Sample::kMode, {"2"}), S_OK);
    EXPECT_EQ(Call(Sample::kMode), "2");
    EXPECT_EQ(result_.vt, VT_I2);

    // One system colour in three forms: 0x80000005 is 2147483653 when read as unsigned and
    // -2147483643 when read as signed.
    for (const Variant& systemColor :
         {Variant(static_cast<int>(0x80000005)), Variant(2147483653.0), Variant(-2147483643.0)}) {
        // Cleared each time, or the colour of the previous round could pass for the result of this
        // one.
        sample_->color = 0;
        EXPECT_EQ(Put(Sample::kColor, {systemColor}), S_OK);
        EXPECT_EQ(sample_->color, 0x80000005);
    }
}

TEST_F(AutomationTest, OptionalArgumentsMayBeLeftOutSkippedOrNamed) {
    EXPECT_EQ(Call(Sample::kJoin, {"a"}), "a-0");
    EXPECT_EQ(Call(Sample::kJoin, {"a", Variant::Missing(), 3}), "a-3");
    // The names belong to the last arguments, last first: "b" goes to parameter 1 and 3 to
    // parameter 2, while "a" keeps its position.
    EXPECT_EQ(Call(Sample::kJoin, {"a", 3, "b"}, {1, 2}), "ab3");
}

TEST_F(AutomationTest, ParametersByReferenceReachTheHostsVariables) {
    LONG number = 42;
    Variant text = "abc";
    // The function takes an int16_t and a string, but the host passes a LONG and a VARIANT. The
    // new values have to be converted back into those.
    Call(Sample::kSwap, {ReferenceTo(VT_I4, &number), ReferenceTo(VT_VARIANT, &text)});
    EXPECT_EQ(number, 3);
    EXPECT_EQ(ToText(text), "42");
}

TEST_F(AutomationTest, AStoredVariantDoesNotPointIntoTheHost) {
    LONG number = 7;
    Variant inner = ReferenceTo(VT_I4, &number);
    // Two references have to be followed here, from the argument to `inner` and from there to
    // `number`. The later change to 8 would show through if either were stored.
    ASSERT_EQ(Put(Sample::kTag, {ReferenceTo(VT_VARIANT, &inner)}), S_OK);
    number = 8;
    EXPECT_EQ(Call(Sample::kTag), "7");
}

TEST_F(AutomationTest, AnIndexOnAnObjectPropertyReachesItsItems) {
    // Children names _Children as its indexer, which doubles 21.
    EXPECT_EQ(Call(Sample::kChildren, {21}), "42");
    // Child has neither an index nor a setter, so both arguments go on to the default member of
    // the object it returns, and items[1] becomes "z".
    EXPECT_EQ(Put(Sample::kChild, {1, "z"}), S_OK);
    EXPECT_EQ(Call(Sample::kChild, {1}), "z");
    EXPECT_EQ(Call(DISPID_VALUE, {0}), "a");
}

TEST_F(AutomationTest, WrongCallsGiveTheStandardErrors) {
    EXPECT_EQ(Invoke(500, DISPATCH_METHOD, {}), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(Put(Sample::kJoin, {1}), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(Invoke(Sample::kJoin, DISPATCH_METHOD, {}), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(Invoke(Sample::kJoin, DISPATCH_METHOD, std::vector<Variant>(20)), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(Invoke(Sample::kJoin, DISPATCH_METHOD, {Variant::Missing()}), DISP_E_PARAMNOTOPTIONAL);
    // Parameter 0 is named for the last argument, although "a" already fills it by position.
    EXPECT_EQ(Invoke(Sample::kJoin, DISPATCH_METHOD, {"a", 1}, {0}), DISP_E_PARAMNOTFOUND);
    EXPECT_EQ(Invoke(Sample::kJoin, DISPATCH_METHOD, {"a", 1}, {-7}), DISP_E_PARAMNOTFOUND);
    EXPECT_EQ(Invoke(Sample::kMode, DISPATCH_PROPERTYPUT, {1}), DISP_E_PARAMNOTFOUND);
    EXPECT_EQ(Put(Sample::kMode, {70000}), DISP_E_OVERFLOW);
    EXPECT_EQ(Put(Sample::kMode, {ReferenceTo(VT_I2, nullptr)}), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(Invoke(Sample::kFont, DISPATCH_METHOD, {sample_->Dispatch()}), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(Put(DISPID_VALUE, {"many", "x"}), DISP_E_TYPEMISMATCH);
    // The index counts in the reversed array, where "many" stands after "x" at 1.
    EXPECT_EQ(bad_, 1U);

    EXPECT_EQ(sample_->Invoke(Sample::kMode, IID_NULL, 0, DISPATCH_PROPERTYGET, nullptr, nullptr, nullptr, nullptr),
              E_INVALIDARG);
    EXPECT_EQ(sample_->GetIDsOfNames(IID_NULL, nullptr, 1, 0, nullptr), E_POINTER);
    EXPECT_EQ(sample_->GetTypeInfo(0, 0, nullptr), E_POINTER);
}

TEST_F(AutomationTest, WhatAMemberThrowsBecomesAnException) {
    EXPECT_EQ(Invoke(Sample::kFail, DISPATCH_METHOD, {}), DISP_E_EXCEPTION);
    EXPECT_EQ(error_, CTL_E_OVERFLOW);
    EXPECT_EQ(source_ + ": " + description_, "Lattix: Too much");

    // Writing a read-only property raises an exception with a code of its own, whereas the put to
    // the method Join above finds no member at all.
    EXPECT_EQ(Put(Sample::kOldMode, {1}), DISP_E_EXCEPTION);
    EXPECT_EQ(error_, CTL_E_SETNOTSUPPORTED);
    EXPECT_EQ(Invoke(DISPID_VALUE, DISPATCH_PROPERTYGET, {9}), DISP_E_EXCEPTION);
    EXPECT_EQ(error_, E_UNEXPECTED);

    DISPPARAMS none{};
    // Without an EXCEPINFO to fill, the error code itself is returned in place of
    // DISP_E_EXCEPTION.
    EXPECT_EQ(sample_->Invoke(Sample::kFail, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
              CTL_E_OVERFLOW);
}

TEST_F(AutomationTest, TheObjectOutlivesACallThatReleasesIt) {
    // Drops the fixture's only reference in the middle of the call, so Invoke must hold one until
    // Run has returned.
    sample_->action = [this] { sample_.Reset(); };
    EXPECT_EQ(Call(Sample::kRun), "0");
}

TEST_F(AutomationTest, TheObjectAnswersItsOwnInterfaceId) {
    ComPtr<IDispatch> own;
    EXPECT_EQ(sample_->QueryInterface(kIidColumn, own.PutVoid()), S_OK);
    EXPECT_EQ(own.Get(), sample_->Dispatch());
    EXPECT_EQ(sample_->QueryInterface(kIidGroup, own.PutVoid()), E_NOINTERFACE);
}

}  // namespace
}  // namespace lattix::test
