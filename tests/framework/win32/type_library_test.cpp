/*
 * Compares the registered type library with the dispatch tables and descriptions that the code
 * itself works from. The library is loaded through the registry before each test, so it must be
 * registered on the machine that runs them. The tests look types up by their position or by GUID,
 * and small helpers copy or visit the structures that ITypeInfo lends out and give them back.
 */
#include "controls/type_library.h"

#include <gtest/gtest.h>

#include <set>

#include "framework/automation.h"
#include "resources/library_description.h"

namespace lattix::test {
namespace {

// MEMBERID_NIL asks GetDocumentation for the name of the type itself.
std::string NameOf(ITypeInfo& type, MEMBERID member = MEMBERID_NIL) {
    Bstr name;
    type.GetDocumentation(member, name.Put(), nullptr, nullptr, nullptr);
    return name.Text();
}

TYPEATTR AttributesOf(ITypeInfo& type) {
    TYPEATTR* attributes = nullptr;
    type.GetTypeAttr(&attributes);
    // The structure belongs to the type and is gone after the release. Plain fields of the copy
    // stay usable, but pointers inside it, such as the one in tdescAlias, must not be followed.
    const TYPEATTR copy = *attributes;
    type.ReleaseTypeAttr(attributes);
    return copy;
}

// Follows pointers down to the type they lead to. A reference to a user-defined type has meaning
// only within the ITypeInfo it came from, hence `owner`. Built-in types give an empty string.
std::string NameOf(ITypeInfo& owner, const TYPEDESC& type) {
    if (type.vt == VT_PTR) return NameOf(owner, *type.lptdesc);
    ComPtr<ITypeInfo> named;
    return type.vt == VT_USERDEFINED && SUCCEEDED(owner.GetRefTypeInfo(type.hreftype, named.Put())) ? NameOf(*named)
                                                                                                    : "";
}

// Calls `visit` with each function's description.
template <class Visit>
void ForEachFunction(ITypeInfo& type, Visit visit) {
    for (UINT index = 0; index < AttributesOf(type).cFuncs; ++index) {
        FUNCDESC* function = nullptr;
        ASSERT_EQ(type.GetFuncDesc(index, &function), S_OK);
        // The description is valid only during this call. An ASSERT or return in the visitor
        // leaves just the visitor, so the release below still runs.
        visit(*function);
        type.ReleaseFuncDesc(function);
    }
}

class TypeLibraryTest : public testing::Test {
protected:
    // A failure here is fatal, and googletest then skips the test body, which would use a null
    // library.
    void SetUp() override { ASSERT_EQ(LoadRegTypeLib(kLibraryId, 3, 0, kLibraryLocale, library_.Put()), S_OK); }

    ComPtr<ITypeInfo> TypeAt(UINT index) {
        ComPtr<ITypeInfo> type;
        library_->GetTypeInfo(index, type.Put());
        return type;
    }

    static ComPtr<ITypeInfo> TypeOf(const GUID& id) {
        constexpr LCID kGerman = 1031;
        ComPtr<ITypeInfo> type;
        EXPECT_EQ(LoadTypeInfo(id, kGerman, type.Put()), S_OK);
        return type;
    }

    // Takes two steps: the index gives a reference, which is then resolved by the same type.
    static ComPtr<ITypeInfo> Implemented(ITypeInfo& type, UINT index) {
        HREFTYPE reference = 0;
        ComPtr<ITypeInfo> implemented;
        EXPECT_EQ(type.GetRefTypeOfImplType(index, &reference), S_OK);
        EXPECT_EQ(type.GetRefTypeInfo(reference, implemented.Put()), S_OK);
        return implemented;
    }

    ComPtr<ITypeLib> library_;
};

TEST_F(TypeLibraryTest, TheCatalogueStandsInItsOrder) {
    // The sum is 93, so DataSource at index 92 is the last type.
    ASSERT_EQ(library_->GetTypeInfoCount(), 38U + 22U + 32U + 1U);
    const std::pair<UINT, const char*> places[] = {
        {0, "Constants_DataMode"},  {1, "Old_DataModeConstants"},     {56, "IQVColumns"}, {87, "StyleSets"},
        {88, "Constants_ReadType"}, {91, "Old_WhatChangedConstants"}, {92, "DataSource"}};
    for (const auto& [index, name] : places) EXPECT_EQ(NameOf(*TypeAt(index)), name);
}

TEST_F(TypeLibraryTest, ConstantsHaveValuesDisplayTextsAndHiddenAliases) {
    // Types 0 and 1 hold the same constants under different names, and only the second is hidden.
    // In both, the constant at index 2 has the value 2 and the text "AddItem".
    for (const auto& [index, name] : {std::pair{0U, "qvDataModeAddItem"}, {1U, "qvxAddItem"}}) {
        const ComPtr<ITypeInfo> type = TypeAt(index);
        EXPECT_EQ(AttributesOf(*type).wTypeFlags, index == 0 ? 0 : TYPEFLAG_FHIDDEN);
        VARDESC* constant = nullptr;
        ASSERT_EQ(type->GetVarDesc(2, &constant), S_OK);
        Bstr text;
        type->GetDocumentation(constant->memid, nullptr, text.Put(), nullptr, nullptr);
        EXPECT_EQ(NameOf(*type, constant->memid), name);
        EXPECT_EQ(text.Text(), "AddItem");
        // The value lies in memory that ReleaseVarDesc frees, so it has to be read first.
        EXPECT_EQ(ToInt(*constant->lpvarValue), 2);
        type->ReleaseVarDesc(constant);
    }
}

TEST_F(TypeLibraryTest, AControlNamesItsInterfaceAndItsEvents) {
    const ComPtr<ITypeInfo> grid = TypeOf(kClsidGrid);
    EXPECT_EQ(AttributesOf(*grid).wTypeFlags, TYPEFLAG_FCANCREATE | TYPEFLAG_FCONTROL);
    EXPECT_EQ(NameOf(*Implemented(*grid, 0)), "_DQVDBGrid");
    EXPECT_EQ(NameOf(*Implemented(*grid, 1)), "_DQVDBGridEvents");
    INT flags = 0;
    grid->GetImplTypeFlags(1, &flags);
    // Implemented type 1 is marked as the default source, which tells a host where to find the
    // control's events.
    EXPECT_EQ(flags, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE);
}

TEST_F(TypeLibraryTest, EveryPublishedMemberIsThereAsItsTableDeclaresIt) {
    for (const LibraryType& entry : LibraryTypes()) {
        // Entries without a dispatch table have nothing to compare with. The dual interface has a
        // test of its own below.
        if (!entry.members || entry.kind == LibraryType::Kind::DualInterface) continue;
        SCOPED_TRACE(entry.name);
        const DispatchTable& table = entry.members();
        EXPECT_EQ(table.InterfaceId(), entry.id);
        const ComPtr<ITypeInfo> type = TypeOf(entry.id);

        EXPECT_EQ(AttributesOf(*type).cImplTypes, 1);

        std::set<DISPID> described;
        ForEachFunction(*type, [&](const FUNCDESC& function) {
            const std::string name = NameOf(*type, function.memid);
            const Member* member = table.FindByName(name);
            ASSERT_TRUE(member) << name;
            EXPECT_EQ(member->id, function.memid) << name;
            // A writable property has one function for reading and one for writing under the same
            // id. Only the first is compared further, since a put counts the new value as a
            // parameter and has no such return type. The reading function must therefore come
            // first.
            if (!described.insert(function.memid).second) return;
            EXPECT_EQ(function.cParams, std::ssize(member->parameters)) << name;
            EXPECT_EQ(NameOf(*type, function.elemdescFunc.tdesc), member->type.name ? member->type.name : "") << name;
        });
        // The opposite direction: a published member missing from the library fails here, and so
        // does an unpublished one that appears in it.
        for (const Member& member : table.Members())
            EXPECT_EQ(described.contains(member.id), member.published) << member.name;
    }
}

TEST_F(TypeLibraryTest, TheRowBuffersSlotsAreThoseOfItsDualInterface) {
    // Index -1 asks a dual dispinterface for the vtable interface that belongs to it.
    const ComPtr<ITypeInfo> dual = Implemented(*TypeOf(kIidRowBuffer), static_cast<UINT>(-1));
    const char* const properties[] = {"RowCount", "ColumnCount", "Bookmark", "ColumnName", "Value", "ReadType"};
    int slot = 0;
    // Each property takes two slots, the getter before the setter. Slot 5 is thus the setter of
    // Bookmark, with id 0x60020004.
    ForEachFunction(*dual, [&](const FUNCDESC& function) {
        EXPECT_EQ(NameOf(*dual, function.memid), properties[slot / 2]);
        EXPECT_EQ(function.memid, 0x60020000 + slot / 2 * 2);
        EXPECT_EQ(function.invkind, slot % 2 == 0 ? INVOKE_PROPERTYGET : INVOKE_PROPERTYPUT);
        // The table starts with the three functions of IUnknown and the four of IDispatch, so slot
        // 5 lies 12 pointers in. The increment must stay in the last check, as those above use the
        // same slot.
        EXPECT_EQ(function.oVft, static_cast<SHORT>((7 + slot++) * sizeof(void*)));
    });
    // Six properties with two functions each. Without this check, an interface with too few
    // functions would pass.
    EXPECT_EQ(slot, 12);
}

}  // namespace
}  // namespace lattix::test
