/*
 * Lends the one loaded engine out and takes it back, using the model id left in the slot to judge
 * whether a returning engine is still wanted. Lending empties the engine pointer but keeps the id;
 * storing or clearing meanwhile changes the id, and the lease's destructor then finds a mismatch.
 * A lease refers to its slot, so the slot must outlive it.
 */
#include "managers/transcription/engine_slot.h"

#include "managers/transcription/loaded_engine.h"
#include "managers/transcription/transcription_events.h"
#include "managers/transcription/transcription_log.h"
#include "vocalith_binding/session.h"

namespace quenlix {

using transcription::kLog;

EngineSlot::EngineSlot(Events& events, const Clock& clock)
    : events_(events), clock_(clock), last_activity_(clock.now()) {}

// Defined here because `LoadedEngine` is incomplete in the header, and the owning pointer needs
// the full type to delete it.
EngineSlot::~EngineSlot() = default;

void EngineSlot::store(std::unique_ptr<LoadedEngine> engine, std::string model_id) {
    touch_activity();
    replace(std::move(engine), std::move(model_id));
}

void EngineSlot::clear() {
    replace(nullptr, std::nullopt);
}

void EngineSlot::replace(std::unique_ptr<LoadedEngine> engine, std::optional<std::string> model_id) {
    // Freeing an engine takes a while, so the old one leaves with the parameter, after the lock.
    const auto contents = contents_.lock();
    contents->engine.swap(engine);
    contents->model_id = std::move(model_id);
}

std::unique_ptr<EngineLease> EngineSlot::lend(Borrower borrower) {
    const auto contents = contents_.lock();
    if (!contents->engine) return nullptr;
    // Keeps `is_model_loaded` true during a preview; a loan for a transcription makes it false
    // until the engine is back.
    if (borrower == Borrower::LivePreview) contents->is_lent_to_preview = true;
    // The id can be dereferenced because `store` sets engine and id together. The constructor is
    // private, which rules out `std::make_unique`.
    return std::unique_ptr<EngineLease>(
        new EngineLease(*this, borrower, std::move(contents->engine), *contents->model_id));
}

void EngineSlot::return_engine(EngineLease& lease) {
    touch_activity();
    {
        const auto contents = contents_.lock();
        // Done before the check for an engine, so that the flag is cleared whether or not one
        // comes back.
        if (lease.borrower_ == Borrower::LivePreview) contents->is_lent_to_preview = false;
        if (!lease.engine_) return;
        // With "a" lent and "b" stored since, the ids differ and "a" is dropped. If "a" itself was
        // stored again, the swap puts the lent engine back and the newer one is freed with the
        // lease.
        if (contents->model_id == lease.model_id_) return contents->engine.swap(lease.engine_);
    }
    kLog.info("Model changed/unloaded during transcription; dropping stale engine (was '{}')", lease.model_id_);
}

bool EngineSlot::is_model_loaded() const {
    const auto contents = contents_.lock();
    return contents->engine || contents->is_lent_to_preview;
}

bool EngineSlot::is_lent() const {
    const auto contents = contents_.lock();
    // An unload while it is out forgets the model, and the engine is freed on its return.
    return !contents->engine && contents->model_id;
}

std::optional<std::string> EngineSlot::model_id() const {
    return contents_.lock()->model_id;
}

std::optional<std::string> EngineSlot::bound_backend() const {
    const auto contents = contents_.lock();
    // Also none while the engine is lent out.
    if (!contents->engine) return std::nullopt;
    const auto* session = contents->engine->native_session();
    return session ? session->model().backend() : "onnx";
}

Duration EngineSlot::idle_time() const {
    // Read before the clock, so that a touch in between cannot make the idle time negative.
    const Instant last_activity = last_activity_;
    return clock_.now() - last_activity;
}

EngineLease::EngineLease(EngineSlot& slot, Borrower borrower, std::unique_ptr<LoadedEngine> engine,
                         std::string model_id)
    : slot_(slot), borrower_(borrower), engine_(std::move(engine)), model_id_(std::move(model_id)) {}

EngineLease::~EngineLease() {
    slot_.return_engine(*this);
}

void EngineLease::discard_after_panic(const std::string& message) {
    kLog.error("Transcription engine panicked: {}. Model has been unloaded.", message);
    // Freed before the lock is taken. `engine()` must not be called after this, and the lease's
    // end finds nothing to return.
    engine_.reset();
    {
        const auto contents = slot_.contents_.lock();
        if (borrower_ == Borrower::LivePreview) contents->is_lent_to_preview = false;
        // An engine that was loaded meanwhile is not to blame, and stays.
        if (contents->engine || contents->model_id.value_or(model_id_) != model_id_) return;
        contents->model_id.reset();
    }
    // Sent after the block above has released the lock.
    emit_model_state_changed(slot_.events_, {.event_type = "unloaded", .error = "Engine panicked: " + message});
}

}  // namespace quenlix
