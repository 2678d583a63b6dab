#pragma once

#include <span>

#include <whisper.h>

#include "base/handle.h"
#include "model_file.h"
#include "processor_load.h"

namespace vocalith {

/// What a Whisper model can do, as the header of its file tells.
class Abilities {
public:
    explicit Abilities(const ModelShape& shape);

    /// They stay valid for as long as the library is loaded.
    std::span<const char* const> languages() const { return languages_; }
    bool is_multilingual() const { return languages_.size() > 1; }
    bool can_translate() const;
    bool can_stream() const;

protected:
    ModelShape shape_;

private:
    std::span<const char* const> languages_;
};

/// The weights of a Whisper model. They never change, so sessions on several threads can share them.
class Model : public Abilities {
public:
    static Outcome<Model> load(const quenlix::fs::path& path);
    /// What `load` would say of the file's header, with the weights left unread, and what the model could do.
    static Outcome<Abilities> check(const quenlix::fs::path& path);

    whisper_context* context() const { return context_.get(); }
    const char* variant() const { return whisper_model_type_readable(context()); }
    /// For a pass that starts now: no more than the processors that the machine's load leaves to it.
    PassThreads pass_threads() const;
    /// For a pass on a machine with nothing else to do.
    int most_threads() const;

private:
    using Context = quenlix::Handle<whisper_context, whisper_free>;

    Model(Context context, const ModelShape& shape, std::shared_ptr<ProcessorWatch> watch)
        : Abilities(shape), context_(std::move(context)), watch_(std::move(watch)) {}

    Context context_;
    std::shared_ptr<ProcessorWatch> watch_;
};

}  // namespace vocalith
