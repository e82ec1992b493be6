/*
 * Tests ExternalDispatch, the IDispatch built from the external_member and external_invoke
 * callbacks in WebViewSettings. GetIDsOfNames looks up each name through external_member. Invoke
 * passes the id and whether the call is a read to external_invoke, and places any string it
 * returns into the result as a BSTR. The Host fixture supplies both callbacks and records every
 * call, so the tests can check which invocations reach the host at all, and that settings without
 * callbacks make every name unknown.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/win32/Bstr.h"
#include "platform/win32/ExternalDispatch.h"

namespace {

using platform::win32::ExternalDispatch;
using platform::win32::FromBstr;
using platform::win32::MakeComObject;

// The single id the host gives for every name that starts with "ab".
constexpr long kMember = 4321;

// A host whose object has members named "ab..." with one id: reading gives "value", calling
// gives nothing. Calls are recorded.
struct Host {
    // Each entry is an (id, read) pair, in the order the host was called.
    std::vector<std::pair<long, bool>> calls;

    platform::WebViewSettings Settings() {
        platform::WebViewSettings settings;
        // starts_with is case-sensitive, so "Abc" and "" are unknown, while "ab" itself matches.
        settings.external_member = [](std::u16string_view name) -> std::optional<long> {
            if (name.starts_with(u"ab")) {
                return kMember;
            }
            return std::nullopt;
        };
        // The lambda captures this, so the Host must outlive any ExternalDispatch built from these
        // settings; each test declares the host first for that reason.
        settings.external_invoke = [this](long id, bool read) -> std::optional<std::u16string> {
            calls.emplace_back(id, read);
            // Only a read of kMember returns a value; a call on kMember or a read of any other id
            // returns nothing.
            if (id == kMember && read) {
                return u"value";
            }
            return std::nullopt;
        };
        return settings;
    }
};

TEST(Win32ExternalDispatchTest, NamesResolveToTheHostsIdsAndUnknownNamesFailTheLookup) {
    struct Case {
        std::vector<std::wstring> names;
        std::vector<DISPID> ids;
        HRESULT result;
    };
    // With mixed names every slot is still filled and the result is DISP_E_UNKNOWNNAME; an empty
    // list succeeds and writes nothing.
    const Case cases[] = {
        {{L"abc"}, {kMember}, S_OK},
        {{L"ab"}, {kMember}, S_OK},
        {{L"Abc"}, {DISPID_UNKNOWN}, DISP_E_UNKNOWNNAME},
        {{L""}, {DISPID_UNKNOWN}, DISP_E_UNKNOWNNAME},
        // Every name is resolved, even after an unknown one.
        {{L"zz", L"abq"}, {DISPID_UNKNOWN, kMember}, DISP_E_UNKNOWNNAME},
        {{L"abq", L"zz"}, {kMember, DISPID_UNKNOWN}, DISP_E_UNKNOWNNAME},
        {{}, {}, S_OK},
    };
    // One object serves all cases, because name lookups use only the stateless external_member
    // callback.
    Host host;
    const auto external = MakeComObject<ExternalDispatch>(host.Settings());
    for (const Case& c : cases) {
        std::vector<LPOLESTR> names;
        // LPOLESTR is a non-const wchar_t*, so the const names are copied and pointed into; copies
        // must outlive the call.
        std::vector<std::wstring> copies = c.names;
        for (std::wstring& name : copies) {
            names.push_back(name.data());
        }
        // Filling with 99 exposes any slot the lookup leaves unwritten.
        std::vector<DISPID> ids(c.names.size(), 99);
        const HRESULT result =
            external->GetIDsOfNames(IID_NULL, names.data(), static_cast<UINT>(names.size()),
                                    LOCALE_USER_DEFAULT, ids.data());
        EXPECT_EQ(result, c.result) << "names beginning " << testing::PrintToString(c.names);
        EXPECT_EQ(ids, c.ids) << "names beginning " << testing::PrintToString(c.names);
    }
}

// A read reaches the host as (id, true) and a method call as (id, false). The combined PROPERTYGET
// | METHOD flags, used in the "script's read" case, count as a read. A property put never reaches
// the host.
TEST(Win32ExternalDispatchTest, ReadingGivesTheValueAndEveryOtherCallAnswersWithoutAResult) {
    struct Case {
        const char* what;
        DISPID id;
        WORD flags;
        std::optional<std::u16string> result;  // none: the result is left untouched
        std::vector<std::pair<long, bool>> calls;
    };
    const Case cases[] = {
        {"a read", kMember, DISPATCH_PROPERTYGET, u"value", {{kMember, true}}},
        {"a script's read",
         kMember,
         DISPATCH_PROPERTYGET | DISPATCH_METHOD,
         u"value",
         {{kMember, true}}},
        {"a call", kMember, DISPATCH_METHOD, std::nullopt, {{kMember, false}}},
        {"a read of an unknown id", 77, DISPATCH_PROPERTYGET, std::nullopt, {{77, true}}},
        {"a write", kMember, DISPATCH_PROPERTYPUT, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        // A new host for each case, so calls holds only this Invoke.
        Host host;
        const auto external = MakeComObject<ExternalDispatch>(host.Settings());
        VARIANT result;
        VariantInit(&result);
        DISPPARAMS none{};
        EXPECT_EQ(external->Invoke(c.id, IID_NULL, LOCALE_USER_DEFAULT, c.flags, &none, &result,
                                   nullptr, nullptr),
                  S_OK)
            << c.what;
        if (c.result) {
            ASSERT_EQ(V_VT(&result), VT_BSTR) << c.what;
            EXPECT_EQ(FromBstr(V_BSTR(&result)), *c.result) << c.what;
        } else {
            EXPECT_EQ(V_VT(&result), VT_EMPTY) << c.what;
        }
        EXPECT_EQ(host.calls, c.calls) << c.what;
        // Frees the BSTR that a read placed in the result.
        VariantClear(&result);
    }
}

// With no result variant the read must still return S_OK; the host's answer is simply dropped.
TEST(Win32ExternalDispatchTest, AReadWithoutAResultVariantIsAnsweredAndLeftThere) {
    Host host;
    const auto external = MakeComObject<ExternalDispatch>(host.Settings());
    DISPPARAMS none{};
    EXPECT_EQ(external->Invoke(kMember, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none,
                               nullptr, nullptr, nullptr),
              S_OK);
}

TEST(Win32ExternalDispatchTest, AHostWithoutAnObjectKnowsNoNames) {
    // Default settings set neither callback. The name lookup must then fail and set the id to
    // DISPID_UNKNOWN, while Invoke still returns S_OK and leaves the result empty.
    const auto external = MakeComObject<ExternalDispatch>(platform::WebViewSettings{});
    std::wstring name = L"abc";
    LPOLESTR names[] = {name.data()};
    DISPID id = 0;
    EXPECT_EQ(external->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id),
              DISP_E_UNKNOWNNAME);
    EXPECT_EQ(id, DISPID_UNKNOWN);
    VARIANT result;
    VariantInit(&result);
    DISPPARAMS none{};
    EXPECT_EQ(external->Invoke(kMember, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none,
                               &result, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(V_VT(&result), VT_EMPTY);
}

TEST(Win32ExternalDispatchTest, GivesOutItsDispatchInterfaceOnly) {
    const auto external = MakeComObject<ExternalDispatch>(platform::WebViewSettings{});
    for (const IID& iid : {IID_IUnknown, IID_IDispatch}) {
        void* found = nullptr;
        // Both IUnknown and IDispatch must yield the same IDispatch pointer; the Release balances
        // the reference that QueryInterface added.
        ASSERT_EQ(external->QueryInterface(iid, &found), S_OK);
        EXPECT_EQ(found, static_cast<IDispatch*>(external.get()));
        static_cast<IUnknown*>(found)->Release();
    }
    // Starts non-null so the test can check that a refused interface clears the out pointer.
    void* found = &found;
    EXPECT_EQ(external->QueryInterface(IID_IOleClientSite, &found), E_NOINTERFACE);
    EXPECT_EQ(found, nullptr);
}

}  // namespace
