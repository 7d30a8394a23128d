// The C ABI a host binds to: string handles, creation by program identifier, the event
// sink, dispatch and type information. Nothing thrown inside crosses these functions.
#include "pelmora/host_abi.h"

#include <array>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "control/Catalogue.h"
#include "control/Dispatch.h"
#include "control/RuntimeError.h"
#include "control/TypeLibrary.h"
#include "control/ZelOptCmd120.h"
#include "control/abi/HostSink.h"
#include "text/Unicode.h"

namespace {

using pelmora::ArgRef;
using pelmora::VarType;

// The strings the host made and has not freed: pelmora_string_free deletes only these, and
// ignores the handles of the control's own variables.
std::mutex hostStringsLock;
// The set is built on first use, so nothing depends on the order of static initialisation. Only
// its construction is synchronised by the language; callers hold hostStringsLock for each insert
// and erase.
std::unordered_set<const std::string*>& HostStrings() {
    static std::unordered_set<const std::string*> strings;
    return strings;
}

// The controls created and not yet destroyed: a handle that is not one of them (destroyed,
// or never made here) is refused before anything reads through it.
std::mutex liveControlsLock;
// Keyed by address, so a lookup never reads the object behind a handle. Callers hold
// liveControlsLock while they use the set.
std::unordered_set<const PelmoraControl*>& LiveControls() {
    static std::unordered_set<const PelmoraControl*> controls;
    return controls;
}

// The answer holds for the moment of the lookup: the lock is released on return, and the caller
// goes on to use the control without it.
bool IsLive(const PelmoraControl* control) {
    const std::lock_guard<std::mutex> hold(liveControlsLock);
    return LiveControls().count(control) != 0;
}

}  // namespace

// What a PelmoraControl handle points to. The control is given the address of its neighbour
// adapter, so the pair has to stay where it was allocated; HostSink's deleted copy operations keep
// the whole struct from being copied.
struct PelmoraControl {
    pelmora::HostSink adapter;
    pelmora::ZelOptCmd120 control;  // after adapter: destroyed first, while it can still raise

    // Until the host binds a sink, both of the adapter's callbacks are null and OnEvent drops what
    // it receives.
    PelmoraControl() { control.SetEventSink(&adapter); }
};

namespace {

// Writes nothing when the host passed no record. An argIndex of -1 means that no single argument
// is to blame. A text longer than the description field is shortened, with one byte kept back for
// the terminator.
void FillError(PelmoraErrorInfo* error, int32_t number, int32_t argIndex, const std::string& text) {
    if (error == nullptr) return;
    error->number = number;
    error->argIndex = argIndex;
    const std::size_t n = pelmora::Utf8PrefixLength(text, sizeof(error->description) - 1);
    std::memcpy(error->description, text.data(), n);
    error->description[n] = '\0';
}

// The host's arguments as references of the control's own, into refs (room for count);
// strings through their handles.
int ToArgRefs(PelmoraArg* args, int32_t count, ArgRef* refs, PelmoraErrorInfo* error) {
    // Stops at the first unusable argument. The index reported counts from 0 and the text from 1:
    // a bad third argument gives argIndex 2 and "Argument 3".
    for (int32_t i = 0; i < count; ++i) {
        const PelmoraArg& a = args[i];
        // Tested before the cast below, which takes the number as it stands: the VarType values
        // have to equal the PELMORA_VT ones, and a type added to one side needs adding to this
        // list too.
        const bool known = a.type == PELMORA_VT_I2 || a.type == PELMORA_VT_I4 ||
                           a.type == PELMORA_VT_R8 || a.type == PELMORA_VT_BSTR ||
                           a.type == PELMORA_VT_BOOL;
        if (!known || a.ref == nullptr) {
            FillError(error, 0, i,
                      "Argument " + std::to_string(i + 1) + " has no usable type or variable");
            return PELMORA_E_TYPEMISMATCH;
        }
        const bool byValue = (a.flags & PELMORA_ARG_BYVALUE) != 0;
        void* ref = a.ref;
        // For a string, ref is the handle itself and not the address of a variable holding a
        // handle. For the other types it is the address of the host's variable.
        if (a.type == PELMORA_VT_BSTR) ref = pelmora::StringOf(static_cast<PelmoraString*>(a.ref));
        refs[i] = ArgRef(static_cast<VarType>(a.type), ref, byValue);
    }
    return PELMORA_OK;
}

// The C record has its own type, so it is filled field by field; data4 has to have the same size
// on both sides.
PelmoraGuid ToC(const pelmora::Guid& g) {
    PelmoraGuid r;
    r.data1 = g.data1;
    r.data2 = g.data2;
    r.data3 = g.data3;
    std::memcpy(r.data4, g.data4, sizeof r.data4);
    return r;
}

// The catalogues as C records, built once; they point into the catalogues' own strings.
struct CMembers {
    // One entry for each member, in the same order. The records in members point into these inner
    // arrays, so the two vectors belong together: moving a CMembers keeps the pointers good, while
    // a copy would still point into its source.
    std::vector<std::vector<PelmoraParamInfo>> params;
    std::vector<PelmoraMemberInfo> members;
};

// The result borrows the names' characters, so table has to outlive it with its strings unchanged.
CMembers BuildMembers(const std::vector<pelmora::MemberInfo>& table) {
    CMembers c;
    c.params.reserve(table.size());
    for (const auto& m : table) {
        auto& ps = c.params.emplace_back();
        for (const auto& p : m.params)
            ps.push_back({p.name.c_str(), static_cast<int32_t>(p.type),
                          p.byValue ? PELMORA_ARG_BYVALUE : 0});
    }
    // A second pass, once the parameter arrays are complete: a push_back to one of them after its
    // data() was taken could move the array and leave the record dangling.
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto& m = table[i];
        // A member without parameters gets a count of 0 and a null pointer, as data() of an empty
        // vector promises nothing useful.
        c.members.push_back({m.name.c_str(), m.dispid, static_cast<int32_t>(m.type),
                             static_cast<int32_t>(c.params[i].size()),
                             c.params[i].empty() ? nullptr : c.params[i].data()});
    }
    return c;
}

// The first call builds all three tables, whichever kind it asks for. Building allocates and may
// throw, so pelmora_get_member calls this inside its try block; a table whose construction failed
// is tried again on the next call.
const CMembers* MembersOfKind(int32_t kind) {
    static const CMembers properties = BuildMembers(pelmora::PropertyCatalogue());
    static const CMembers methods = BuildMembers(pelmora::EntryCatalogue());
    static const CMembers events = BuildMembers(pelmora::EventCatalogue());
    switch (kind) {
        case PELMORA_MEMBER_PROPERTY:
            return &properties;
        case PELMORA_MEMBER_METHOD:
            return &methods;
        case PELMORA_MEMBER_EVENT:
            return &events;
        default:
            return nullptr;
    }
}

}  // namespace

extern "C" {

// The pointer leads into the string itself and is good until the string is next changed or freed.
// The length is in bytes and is the one to trust for text containing a zero byte. A null handle
// leaves *length unwritten.
PELMORA_API const char* pelmora_string_get(const PelmoraString* s, size_t* length) {
    if (s == nullptr) return nullptr;
    const std::string* text = pelmora::StringOf(s);
    if (length != nullptr) *length = text->size();
    return text->c_str();
}

// Works on any handle, one of the control's variables during an event or a string of the host's
// own. Text that is not valid UTF-8 is refused before the assignment, so the old value stays.
PELMORA_API int pelmora_string_assign(PelmoraString* s, const char* utf8, size_t length) {
    if (s == nullptr || (utf8 == nullptr && length != 0)) return PELMORA_E_INVALIDARG;
    // A null pointer gets this far only with length 0, and is replaced so that the view has a real
    // address.
    const std::string_view text(utf8 ? utf8 : "", length);
    if (!pelmora::IsValidUtf8(text)) return PELMORA_E_INVALIDARG;
    try {
        pelmora::StringOf(s)->assign(text);
    } catch (...) {
        return PELMORA_E_OUTOFMEMORY;
    }
    return PELMORA_OK;
}

PELMORA_API PelmoraString* pelmora_string_new(const char* utf8, size_t length) {
    if (utf8 == nullptr && length != 0) return nullptr;
    const std::string_view text(utf8 ? utf8 : "", length);
    if (!pelmora::IsValidUtf8(text)) return nullptr;
    try {
        // The unique_ptr owns the string until it is registered. If the insert throws, the string
        // is freed here and the host gets null, with nothing left in the set.
        auto s = std::make_unique<std::string>(text);
        const std::lock_guard<std::mutex> hold(hostStringsLock);
        HostStrings().insert(s.get());
        return pelmora::HandleOf(s.release());
    } catch (...) {
        return nullptr;
    }
}

PELMORA_API void pelmora_string_free(PelmoraString* s) {
    if (s == nullptr) return;
    std::string* text = pelmora::StringOf(s);
    {
        const std::lock_guard<std::mutex> hold(hostStringsLock);
        // Looked up by address alone, without reading the string, so freeing a handle a second
        // time ends here too, unless a newer host string has been given the same address.
        if (HostStrings().erase(text) == 0) return;  // not one of the host's own
    }
    // The successful erase made this call the string's only owner, so the delete needs no lock.
    delete text;
}

PELMORA_API const char* pelmora_version(void) {
    return PELMORA_VERSION_TEXT;  // the library's VERSION, from the build
}

PELMORA_API int pelmora_create(const char* progId, PelmoraControl** control) {
    if (control == nullptr) return PELMORA_E_INVALIDARG;
    *control = nullptr;
    // By now *control is already null, so on every failure from here on the host holds null and
    // not an old value. The identifier must match exactly, including case.
    if (progId == nullptr) return PELMORA_E_INVALIDARG;
    if (std::strcmp(progId, pelmora::kProgId) != 0) return PELMORA_E_CLASSNOTAVAILABLE;
    try {
        auto made = std::make_unique<PelmoraControl>();
        const std::lock_guard<std::mutex> hold(liveControlsLock);
        // Registered before release(): if the insert throws, the unique_ptr still destroys the
        // control.
        LiveControls().insert(made.get());
        *control = made.release();
        return PELMORA_OK;
    } catch (...) {
        return PELMORA_E_OUTOFMEMORY;
    }
}

// Binding one kind of sink unbinds the other, which keeps at most one set in the adapter. A null
// sink turns events off and drops the context with it.
PELMORA_API int pelmora_set_sink(PelmoraControl* control, PelmoraEventSink sink, void* context) {
    if (control == nullptr) return PELMORA_E_INVALIDARG;
    if (!IsLive(control)) return PELMORA_E_HANDLE;
    control->adapter.sink = sink;
    control->adapter.inPlace = nullptr;
    control->adapter.context = sink ? context : nullptr;
    return PELMORA_OK;
}

PELMORA_API int pelmora_set_in_place_sink(PelmoraControl* control, PelmoraInPlaceSink sink,
                                          void* context) {
    if (control == nullptr) return PELMORA_E_INVALIDARG;
    if (!IsLive(control)) return PELMORA_E_HANDLE;
    // The mirror of pelmora_set_sink: both kinds share the one context field, so the last of the
    // two calls decides who is called and with what.
    control->adapter.inPlace = sink;
    control->adapter.sink = nullptr;
    control->adapter.context = sink ? context : nullptr;
    return PELMORA_OK;
}

PELMORA_API int pelmora_destroy(PelmoraControl* control) {
    if (control == nullptr) return PELMORA_OK;
    {
        const std::lock_guard<std::mutex> hold(liveControlsLock);
        // The lookup comes before Raising(), which reads through the pointer and may do so only
        // for a registered control.
        const auto it = LiveControls().find(control);
        if (it == LiveControls().end()) return PELMORA_E_HANDLE;
        // An event of this control is still on the call stack, and destroying it would free the
        // objects that the host's sink returns into.
        if (control->adapter.Raising()) return PELMORA_E_BUSY;
    }
    // Still registered while its destructor raises the last event: a call from there sees
    // a control raising an event, not a stranger. The destructor catches all it raises.
    control->~PelmoraControl();
    {
        // Locked afresh and not held across the destructor: a sink called for the last event may
        // call pelmora_invoke, whose IsLive takes this same non-recursive mutex.
        const std::lock_guard<std::mutex> hold(liveControlsLock);
        // Erased before the memory is released. The other way round, a new control could be given
        // the same address and this erase would strike it off the register. Destructor and
        // operator delete are called separately to make room for this step.
        LiveControls().erase(control);
    }
    ::operator delete(control);
    return PELMORA_OK;
}

PELMORA_API int pelmora_get_dispid(const char* name, int32_t* dispid) {
    if (name == nullptr || dispid == nullptr) return PELMORA_E_INVALIDARG;
    try {
        // *dispid is written only when a member was found; on any error it keeps the host's value.
        const pelmora::MemberInfo* m = pelmora::FindDefaultMemberByName(name);
        if (m == nullptr) return PELMORA_E_MEMBERNOTFOUND;
        *dispid = m->dispid;
        return PELMORA_OK;
    } catch (...) {
        return PELMORA_E_OUTOFMEMORY;
    }
}

PELMORA_API int pelmora_invoke(PelmoraControl* control, int32_t dispid, int32_t flags,
                               PelmoraArg* args, int32_t count, PelmoraErrorInfo* error) {
    // Clears what an earlier call left, so that after a success the record reads number 0,
    // argIndex -1.
    FillError(error, 0, -1, "");
    if (control == nullptr || count < 0 || (args == nullptr && count != 0)) {
        FillError(error, 0, -1, "Invalid call");
        return PELMORA_E_INVALIDARG;
    }
    if (!IsLive(control)) {
        FillError(error, 0, -1, "Not a live control");
        return PELMORA_E_HANDLE;
    }
    pelmora::InvokeKind kind;
    // The value is compared whole, so exactly one kind has to be given; a combination matching
    // none of the three is refused.
    switch (flags) {
        case PELMORA_DISPATCH_METHOD:
            kind = pelmora::InvokeKind::Method;
            break;
        case PELMORA_DISPATCH_PROPERTYGET:
            kind = pelmora::InvokeKind::PropertyGet;
            break;
        case PELMORA_DISPATCH_PROPERTYPUT:
            kind = pelmora::InvokeKind::PropertyPut;
            break;
        default:
            FillError(error, 0, -1, "Unknown dispatch kind");
            return PELMORA_E_INVALIDARG;
    }
    // The member and its count first: the host's array need hold no more than the member
    // takes, whatever count says.
    const int32_t expected = pelmora::ParamCountOf(dispid, kind);
    if (expected < 0) {
        FillError(error, 0, -1, "No member of that identifier and kind");
        return PELMORA_E_MEMBERNOTFOUND;
    }
    // The count must match exactly, neither fewer nor more, and it is checked before any element
    // of args is read.
    if (count != expected) {
        FillError(error, 0, -1, "Wrong number of arguments");
        return PELMORA_E_BADPARAMCOUNT;
    }
    try {
        // On the stack for the usual member, as a pointing input's end is called for every
        // measured point; on the heap for one of more parameters.
        constexpr int32_t kOnStack = 24;
        std::array<ArgRef, kOnStack> near;
        std::vector<ArgRef> far;
        // 24 arguments still use the array on the stack and 25 go to the heap. In the usual case
        // far stays empty.
        if (count > kOnStack) far.resize(static_cast<std::size_t>(count));
        ArgRef* refs = count > kOnStack ? far.data() : near.data();
        // Every argument is checked before the member runs, so a bad last one leaves the call
        // without any effect. The references point at the host's own variables: what the member
        // writes through them needs no copying back.
        if (int rc = ToArgRefs(args, count, refs, error); rc != PELMORA_OK) return rc;
        pelmora::Invoke(control->control, dispid, kind,
                        std::span<const ArgRef>(refs, static_cast<std::size_t>(count)));
        return PELMORA_OK;
    } catch (const pelmora::DispatchError& e) {
        using Code = pelmora::DispatchError::Code;
        const bool mismatch = e.code() == Code::TypeMismatch;
        // Only a type mismatch has a run-time error number of its own here; the other dispatch
        // errors report 0 and are told apart by the return code.
        FillError(error, mismatch ? pelmora::kErrTypeMismatch : 0, e.argIndex(), e.what());
        switch (e.code()) {
            case Code::MemberNotFound:
                return PELMORA_E_MEMBERNOTFOUND;
            case Code::BadParamCount:
                return PELMORA_E_BADPARAMCOUNT;
            case Code::TypeMismatch:
                return PELMORA_E_TYPEMISMATCH;
        }
        // Reached only by a code outside the three cases above; a new enumerator needs its own
        // case to get its own result.
        return PELMORA_E_INVALIDARG;
    } catch (const pelmora::RuntimeError& e) {
        // An error raised by the running member keeps its own number, and the host tells it from a
        // refused call by PELMORA_E_EXCEPTION.
        FillError(error, e.number(), -1, e.what());
        return PELMORA_E_EXCEPTION;
    } catch (const std::bad_alloc&) {
        // This handler has to stay ahead of the std::exception one, which would otherwise take
        // bad_alloc, its derived class, and report an internal error.
        FillError(error, pelmora::kErrOutOfMemory, -1,
                  pelmora::StandardErrorDescription(pelmora::kErrOutOfMemory));
        return PELMORA_E_OUTOFMEMORY;
    } catch (const std::exception& e) {
        FillError(error, pelmora::kErrInternal, -1,
                  pelmora::StandardErrorDescription(pelmora::kErrInternal) + "：" + e.what());
        return PELMORA_E_EXCEPTION;
    } catch (...) {
        FillError(error, pelmora::kErrInternal, -1,
                  pelmora::StandardErrorDescription(pelmora::kErrInternal));
        return PELMORA_E_EXCEPTION;
    }
}

PELMORA_API int pelmora_get_type_library(PelmoraTypeLibraryInfo* info) {
    if (info == nullptr) return PELMORA_E_INVALIDARG;
    try {
        info->libraryName = pelmora::kTypeLibraryName;
        info->libraryGuid = ToC(pelmora::kTypeLibraryGuid);
        info->className = pelmora::kClassName;
        // The same constant that pelmora_create compares with, so a host can read the identifier
        // here and pass it back.
        info->progId = pelmora::kProgId;
        info->classGuid = ToC(pelmora::kClassGuid);
        info->defaultInterfaceName = pelmora::kDefaultInterfaceName;
        info->defaultInterfaceGuid = ToC(pelmora::kDefaultInterfaceGuid);
        info->eventInterfaceName = pelmora::kEventInterfaceName;
        info->eventInterfaceGuid = ToC(pelmora::kEventInterfaceGuid);
        // The three counts are the upper bounds for the index of pelmora_get_member: with a count
        // of 3, the indices 0 to 2 are accepted.
        info->propertyCount = static_cast<int32_t>(pelmora::PropertyCatalogue().size());
        info->methodCount = static_cast<int32_t>(pelmora::EntryCatalogue().size());
        info->eventCount = static_cast<int32_t>(pelmora::EventCatalogue().size());
        return PELMORA_OK;
    } catch (...) {
        return PELMORA_E_OUTOFMEMORY;
    }
}

// Copies out one record, but its name and parameter pointers still lead into the library's static
// tables: the host reads them and does not free them.
PELMORA_API int pelmora_get_member(int32_t kind, int32_t index, PelmoraMemberInfo* info) {
    if (info == nullptr) return PELMORA_E_INVALIDARG;
    try {
        const CMembers* members = MembersOfKind(kind);
        // An unknown kind and an index out of range give the same result, and *info is left
        // untouched.
        if (members == nullptr || index < 0 ||
            static_cast<std::size_t>(index) >= members->members.size())
            return PELMORA_E_INVALIDARG;
        *info = members->members[static_cast<std::size_t>(index)];
        return PELMORA_OK;
    } catch (...) {
        return PELMORA_E_OUTOFMEMORY;
    }
}

}  // extern "C"
