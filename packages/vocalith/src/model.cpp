#include "model.h"

#include <algorithm>
#include <vector>

#include <ggml-backend.h>

#include "logging.h"

namespace vocalith {
namespace {

constexpr std::int32_t kEnglishOnlyVocabulary = 51864;
constexpr std::int32_t kTokensBesideLanguages = 51766;

/// whisper.cpp aborts when it cannot get the memory for the weights, so the system is asked beforehand.
bool can_allocate(std::size_t bytes) {
    const auto buffer = ggml_backend_buft_alloc_buffer(ggml_backend_cpu_buffer_type(), bytes);
    ggml_backend_buffer_free(buffer);
    return buffer != nullptr;
}

/// Hands whisper.cpp the very file that was inspected.
struct Source {
    quenlix::File& file;
    bool ended = false;

    whisper_model_loader loader() {
        const auto read = [](void* self, void* bytes, std::size_t count) {
            auto& source = *static_cast<Source*>(self);
            const auto got = source.file.read({static_cast<char*>(bytes), count});
            if (!got) throw std::runtime_error(got.error());
            source.ended = *got < count;
            return *got;
        };
        return {this, read, [](void* self) { return static_cast<Source*>(self)->ended; }, [](void*) {}};
    }
};

Outcome<quenlix::File> open_model_file(const quenlix::fs::path& path) {
    if (!quenlix::is_file(path)) return fail(VOCALITH_FILE_NOT_FOUND, "{} is not a file", path);
    auto file = quenlix::File::open(path, quenlix::OpenMode::Read);
    if (!file) return fail(VOCALITH_BAD_MODEL_FILE, "cannot open {}: {}", path, file.error());
    return std::move(*file);
}

/// As whisper.cpp names them, English first.
std::span<const char* const> all_languages() {
    static const std::vector<const char*> languages = [] {
        std::vector<const char*> names;
        for (int language = 0; language <= whisper_lang_max_id(); ++language)
            names.push_back(whisper_lang_str(language));
        return names;
    }();
    return languages;
}

}  // namespace

Abilities::Abilities(const ModelShape& shape)
    : shape_(shape),
      languages_(all_languages().first(std::min<std::size_t>(
          all_languages().size(),
          shape.vocabulary_size == kEnglishOnlyVocabulary ? 1 : shape.vocabulary_size - kTokensBesideLanguages))) {}

bool Abilities::can_translate() const {
    // The models with a shortened decoder (turbo, distilled) were not trained to.
    return is_multilingual() && shape_.text_layers == shape_.audio_layers;
}

bool Abilities::can_stream() const {
    // Beyond the size of "base", a processor cannot decode the same audio over and over and keep up.
    return shape_.audio_layers <= 6 && shape_.audio_width <= 512;
}

Outcome<Abilities> Model::check(const quenlix::fs::path& path) {
    ASSIGN_OR_RETURN(quenlix::File file, open_model_file(path));
    ASSIGN_OR_RETURN(const ModelShape shape, inspect_model_file(file, quenlix::size_of_file(path).value_or(0)));
    return Abilities(shape);
}

Outcome<Model> Model::load(const quenlix::fs::path& path) {
    ASSIGN_OR_RETURN(quenlix::File file, open_model_file(path));
    const std::uint64_t size = quenlix::size_of_file(path).value_or(0);
    ASSIGN_OR_RETURN(const ModelShape shape, inspect_model_file(file, size));
    if (!can_allocate(size)) return fail(VOCALITH_OUT_OF_MEMORY, "the model needs {} bytes", size);
    if (!file.seek(0)) return fail(VOCALITH_BAD_MODEL_FILE, "cannot read {} again", path);

    // Watched from now, so that the first run already knows how busy the machine is.
    auto watch = ProcessorWatch::shared();
    Source source{file};
    auto loader = source.loader();
    auto params = whisper_context_default_params();
    params.use_gpu = false;
    Context context(whisper_init_with_params_no_state(&loader, params));
    if (!context) return fail(VOCALITH_BAD_MODEL_FILE, "cannot load the weights of {}", path);
    return Model(std::move(context), shape, std::move(watch));
}

PassThreads Model::pass_threads() const {
    const int most = most_threads();
    const PassThreads threads = watch_->pass_threads(most);
    if (threads.count < most) {
        write_log(
            VOCALITH_LOG_DEBUG,
            fmt::format("{} of {} threads: other programs keep the processors busy", threads.count, most).c_str());
    }
    if (threads.waiting == Waiting::Sleeping) {
        write_log(VOCALITH_LOG_DEBUG,
                  "Threads that sleep as they wait: programs that share our part of the processors keep them busy");
    }
    return threads;
}

int Model::most_threads() const {
    // More threads than the model's width can occupy make a run slower.
    return std::min(usual_threads(), shape_.audio_heads);
}

}  // namespace vocalith
