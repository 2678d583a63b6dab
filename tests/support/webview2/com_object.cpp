/*
 * Builds COM objects at run time from functions stored in numbered slots, and holds the program's
 * own handlers by the interface they answer for. A ComObject can pass for an interface pointer
 * because its first member points at its slot array, so a call by slot number reaches a small
 * function that checks the thread and forwards to the stored one. Slots 0 to 2 carry the id lookup
 * and the reference counting that decide how long an object lives.
 */
#include "support/webview2/com_object.h"

#include <algorithm>
#include <cstdio>

#include <fmt/core.h>

#include "base/platform/windows/wide_text.h"
#include "platform/this_process.h"

namespace quenlix::testing {
namespace {

IID parse_id(const wchar_t* text) {
    IID id{};
    IIDFromString((L"{" + std::wstring(text) + L"}").c_str(), &id);
    return id;
}

}  // namespace

void refuse_misuse(std::string_view what) {
    std::fputs(fmt::format("WebView2 was misused: {}\n", what).c_str(), stderr);
    std::fflush(stderr);
    platform::end_process(3);
}

ComObject::Reference ComObject::create(std::vector<const wchar_t*> ids) {
    // The shared pointer owns the one reference the count starts with, so its deleter releases
    // instead of deleting, and the object outlives it while a caller holds another.
    return {new ComObject(std::move(ids)), release};
}

ComObject::ComObject(std::vector<const wchar_t*> ids) {
    // This has to come before slots 0 to 2 are set, or it would overwrite them.
    slots_.fill(reinterpret_cast<void*>(+[] { refuse_misuse("a call of an unknown slot"); }));
    on<0>([this, ids = std::move(ids)](const IID* id, void** object) {
        *object = nullptr;
        return std::ranges::count(ids, *id, parse_id) > 0 ? hand_out(object) : E_NOINTERFACE;
    });
    slots_[1] = reinterpret_cast<void*>(add_reference);
    slots_[2] = reinterpret_cast<void*>(release);
}

HRESULT ComObject::hand_out(void** object) {
    add_reference(this);
    *object = this;
    return S_OK;
}

ULONG ComObject::release(ComObject* self) {
    const ULONG left = --self->references_;
    if (left == 0) delete self;
    return left;
}

HostHandler::HostHandler(IUnknown* handler, const wchar_t* id) {
    void* kept = nullptr;
    // QueryInterface adds the reference that handler_ gives back at the end.
    if (FAILED(handler->QueryInterface(parse_id(id), &kept))) refuse_misuse("a handler is no " + from_wide(id));
    handler_.reset(static_cast<IUnknown*>(kept), ReleaseReference());
}

std::function<HRESULT(LPWSTR*)> text_getter(std::string_view text) {
    return [wide = to_wide(text)](LPWSTR* copy) {
        *copy = static_cast<LPWSTR>(CoTaskMemAlloc((wide.size() + 1) * sizeof(wchar_t)));
        std::copy_n(wide.c_str(), wide.size() + 1, *copy);
        return S_OK;
    };
}

std::function<HRESULT(void**)> object_getter(ComObject::Reference object) {
    return [object = std::move(object)](void** received) { return object->hand_out(received); };
}

}  // namespace quenlix::testing
