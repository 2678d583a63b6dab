#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "base/executor.h"
#include "platform/windows/webview2/abi.h"

namespace quenlix::platform::webview2 {

/// A handler that calls a function.
template <typename... Arguments>
class Callback final : public Handler<Arguments...> {
public:
    using Function = std::function<void(Arguments...)>;

    static ComPtr<Handler<Arguments...>> create(const IID& id, Function function) {
        return new Callback(id, std::move(function));
    }

    HRESULT QueryInterface(REFIID id, void** object) override {
        *object = id == id_ || id == IID_IUnknown ? this : nullptr;
        if (*object == nullptr) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

    ULONG AddRef() override { return ++references_; }

    ULONG Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    HRESULT Invoke(Arguments... arguments) override {
        run_guarded([&] { function_(arguments...); });
        return S_OK;
    }

private:
    Callback(const IID& id, Function function) : id_(id), function_(std::move(function)) {}
    ~Callback() = default;

    IID id_;
    Function function_;
    std::atomic<ULONG> references_ = 0;
};

/// Dispatches this thread's messages, by which the answers of WebView2 come, until the condition holds. Fails when that
/// takes so long that none will come.
Result<void> dispatch_until(const std::function<bool()>& condition);

/// Runs an asynchronous operation to its end. `start` gets the handler to pass on; what that receives is kept as
/// `Kept`.
template <typename Kept, typename Received>
Result<Kept> complete(const IID& handler_id, const std::function<HRESULT(Handler<HRESULT, Received>*)>& start) {
    // Shared, because the handler can outlive a wait that was given up.
    const auto outcome = std::make_shared<std::optional<Result<Kept>>>();
    const auto handler = Callback<HRESULT, Received>::create(handler_id, [outcome](HRESULT status, Received received) {
        if (FAILED(status) || received == nullptr) {
            outcome->emplace(system_failure(FAILED(status) ? status : E_POINTER));
        } else {
            outcome->emplace(Kept(received));
        }
    });
    RETURN_IF_ERROR(to_result(start(handler.Get())));
    RETURN_IF_ERROR(dispatch_until([&] { return outcome->has_value(); }));
    return std::move(**outcome);
}

}  // namespace quenlix::platform::webview2
