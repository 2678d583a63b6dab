#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "base/clock.h"
#include "base/guarded.h"

namespace quenlix {

class Events;
class EngineLease;
class LoadedEngine;

enum class Borrower { Transcription, LivePreview };

/// Where the loaded engine is kept. It is taken out for each use, so that no lock is held while it works; the engine
/// and its model's id change together. Safe to call from any thread.
class EngineSlot {
public:
    EngineSlot(Events& events, const Clock& clock);
    ~EngineSlot();

    void store(std::unique_ptr<LoadedEngine> engine, std::string model_id);

    /// An engine that is lent out is freed when it comes back.
    void clear();

    /// Null when the slot is empty.
    std::unique_ptr<EngineLease> lend(Borrower borrower);

    bool is_model_loaded() const;
    /// Whether the loaded engine is out of its slot, with a preview or a transcription.
    bool is_lent() const;
    std::optional<std::string> model_id() const;
    std::optional<std::string> bound_backend() const;

    void touch_activity() { last_activity_ = clock_.now(); }
    Duration idle_time() const;

private:
    friend EngineLease;

    struct Contents {
        std::unique_ptr<LoadedEngine> engine;
        std::optional<std::string> model_id;
        bool is_lent_to_preview = false;
    };

    void replace(std::unique_ptr<LoadedEngine> engine, std::optional<std::string> model_id);
    void return_engine(EngineLease& lease);

    Events& events_;
    const Clock& clock_;
    std::atomic<Instant> last_activity_;
    Guarded<Contents> contents_;
};

/// The engine while it is out of its slot. It goes back at the lease's end, unless the model has changed meanwhile.
class EngineLease {
public:
    EngineLease(const EngineLease&) = delete;
    EngineLease& operator=(const EngineLease&) = delete;
    ~EngineLease();

    LoadedEngine& engine() const { return *engine_; }
    const std::string& model_id() const { return model_id_; }

    /// For an engine that threw: its state is unknown, so it is freed and the model reported as unloaded.
    void discard_after_panic(const std::string& message);

private:
    friend EngineSlot;

    EngineLease(EngineSlot& slot, Borrower borrower, std::unique_ptr<LoadedEngine> engine, std::string model_id);

    EngineSlot& slot_;
    const Borrower borrower_;
    std::unique_ptr<LoadedEngine> engine_;
    const std::string model_id_;
};

}  // namespace quenlix
