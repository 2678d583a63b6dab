#pragma once

#include <span>
#include <vector>

#include <whisper.h>

#include "base/handle.h"
#include "model_file.h"

namespace vocalith {

/// The weights of a Whisper model. They never change, so sessions on several threads can share them.
class Model {
public:
    static Outcome<Model> load(const quenlix::fs::path& path);
    /// What `load` would say of the file's header, with the weights left unread.
    static Outcome<void> check(const quenlix::fs::path& path);

    whisper_context* context() const { return context_.get(); }
    const char* variant() const { return whisper_model_type_readable(context()); }
    std::span<const char* const> languages() const { return languages_; }

    bool is_multilingual() const { return languages_.size() > 1; }
    bool can_translate() const;
    bool can_stream() const;
    int thread_count() const;

private:
    using Context = quenlix::Handle<whisper_context, whisper_free>;

    Model(Context context, const ModelShape& shape);

    Context context_;
    ModelShape shape_;
    std::vector<const char*> languages_;
};

}  // namespace vocalith
