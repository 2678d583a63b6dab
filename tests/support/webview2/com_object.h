#pragma once

#include <any>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <objbase.h>

// Nothing here comes from the program's own declarations of WebView2, so a wrong slot, type or id there is noticed.

namespace quenlix::testing {

/// Ends the process, as a real browser might on being called wrongly.
[[noreturn]] void refuse_misuse(std::string_view what);

struct ReleaseReference {
    void operator()(IUnknown* object) const { object->Release(); }
};

/// A COM object whose table is filled slot by slot. It may be called only on the thread that made it.
class ComObject {
public:
    using Reference = std::shared_ptr<ComObject>;

    /// It answers for these interface ids, and lives while our references or the caller's do.
    static Reference create(std::vector<const wchar_t*> ids = {});

    template <int slot, typename Function>
    void on(Function function) {
        define<slot>(std::function{std::move(function)});
    }

    /// Gives the caller a reference of its own.
    HRESULT hand_out(void** object);

private:
    explicit ComObject(std::vector<const wchar_t*> ids);

    template <int slot, typename... Arguments>
    void define(std::function<HRESULT(Arguments...)> function) {
        methods_[slot] = std::move(function);
        slots_[slot] = reinterpret_cast<void*>(+[](ComObject* self, Arguments... arguments) {
            if (GetCurrentThreadId() != self->thread_) refuse_misuse("a call on another thread");
            return std::any_cast<std::function<HRESULT(Arguments...)>&>(self->methods_[slot])(arguments...);
        });
    }

    static ULONG add_reference(ComObject* self) { return ++self->references_; }
    static ULONG release(ComObject* self);

    static constexpr std::size_t kSlots = 64;

    void** table_ = slots_.data();
    std::array<void*, kSlots> slots_;
    std::array<std::any, kSlots> methods_;
    ULONG references_ = 1;
    DWORD thread_ = GetCurrentThreadId();
};

/// One of the program's handlers, which must answer for the given id.
class HostHandler {
public:
    HostHandler() = default;
    HostHandler(IUnknown* handler, const wchar_t* id);

    /// Does nothing when the program has given none.
    template <typename First, typename Second>
    void invoke(First first, Second second) const {
        if (!handler_) return;
        void* method = (*reinterpret_cast<void***>(handler_.get()))[3];
        reinterpret_cast<HRESULT (*)(IUnknown*, First, Second)>(method)(handler_.get(), first, second);
    }

private:
    std::shared_ptr<IUnknown> handler_;
};

/// A method that gives a copy of the text.
std::function<HRESULT(LPWSTR*)> text_getter(std::string_view text);

/// A method that gives a reference to the object.
std::function<HRESULT(void**)> object_getter(ComObject::Reference object);

}  // namespace quenlix::testing
