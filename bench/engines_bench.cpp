/*
 * Times the speech engines against bare calls to the libraries beneath them. Feature extraction is
 * set against plain real FFTs, and whole transcriptions against hand-written decoding loops on
 * ONNX Runtime sessions with default options. The fixture models run for a fixed number of steps
 * on noise, so both sides do equal work. The trained model decodes real speech to its end token,
 * and its text must equal the bare loop's for the program to return 0. Without the trained weights
 * that last comparison is reported as skipped.
 */
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>

#include <kissfft/kiss_fftr.h>
#include <onnxruntime_cxx_api.h>
#include <nlohmann/json.hpp>

#include "base/file.h"
#include "base/handle.h"
#include "base/onnx_runtime.h"
#include "base/text.h"
#include "support/compare.h"
#include "support/places.h"
#include "support/results.h"
#include "support/speech.h"
#include "support/trained_weights.h"
#include "vocalith_engines/engines.h"
#include "vocalith_engines/features/configs.h"

namespace {

using namespace vocalith_engines;
using quenlix::bench::compare;
using quenlix::bench::keep;
using quenlix::testing::must;

// The generator keeps its default seed, so every call yields the same samples, and a shorter noise
// is the start of a longer one.
std::vector<float> noise(int seconds) {
    std::vector<float> samples(seconds * kSampleRate);
    std::minstd_rand generator;
    std::uniform_real_distribution<float> level(-0.5f, 0.5f);
    for (float& sample : samples) sample = level(generator);
    return samples;
}

void compare_features(std::string_view name, const MelConfig& config, int fft_length) {
    const std::vector<float> samples = noise(60);
    // With no memory passed in, kiss_fftr_alloc takes the plan from malloc, hence std::free as its
    // release.
    const quenlix::Handle<kiss_fftr_state, std::free> plan(kiss_fftr_alloc(fft_length, 0, nullptr, nullptr));
    // A real FFT of n samples has n / 2 + 1 distinct bins: 257 for 512, 161 for 320.
    std::vector<kiss_fft_cpx> bins(fft_length / 2 + 1);
    compare(
        {name, "the real FFTs alone", 3}, [&] { keep(compute_mel_features(samples, config)); },
        [&] {
            // Only windows that lie wholly inside the samples are transformed: 1,000 samples with
            // a length of 320 and a hop of 160 would give five, starting at 0 to 640.
            for (std::size_t start = 0; start + fft_length <= samples.size(); start += config.hop_length) {
                kiss_fftr(plan.get(), &samples[start], bins.data());
            }
        });
}

/// A model run straight through ONNX Runtime, with the session options that it has by default. Inputs and outputs are
/// in the model's order.
class BareModel {
public:
    explicit BareModel(const fs::path& file)
        : session_(environment_, file.c_str(), Ort::SessionOptions()),
          names_{session_.GetInputNames(), session_.GetOutputNames()} {
        // These pointers lead into the strings of names_, which must therefore stay unchanged for
        // as long as the model runs.
        for (const std::string& name : names_[0]) inputs_.push_back(name.c_str());
        for (const std::string& name : names_[1]) outputs_.push_back(name.c_str());
    }

    const std::vector<std::string>& input_names() const { return names_[0]; }
    const std::vector<std::string>& output_names() const { return names_[1]; }

    // Needs one value per model input, in the model's order. The inputs stay with the caller, who
    // can swap some of them and run again; the outputs returned are all the model has.
    std::vector<Ort::Value> run(const std::vector<Ort::Value>& inputs) {
        return session_.Run(Ort::RunOptions(nullptr), inputs_.data(), inputs.data(), inputs.size(), outputs_.data(),
                            outputs_.size());
    }

private:
    // Declared before the session so that it is made first and destroyed last.
    Ort::Env environment_{ORT_LOGGING_LEVEL_FATAL};
    Ort::Session session_;
    std::vector<std::string> names_[2];
    std::vector<const char*> inputs_;
    std::vector<const char*> outputs_;
};

// The tensor borrows the memory and copies nothing. The values must outlive it, and a later change
// to them is what the next run reads; the decoding loops rely on this for the token, the position
// and the cache flag. An empty shape makes a scalar.
template <typename T>
Ort::Value wrap(T* values, std::size_t count, const Shape& shape) {
    // Made on the first call, which comes after main has opened ONNX Runtime.
    static const auto memory = Ort::MemoryInfo::CreateCpu(OrtDeviceAllocator, OrtMemTypeDefault);
    return Ort::Value::CreateTensor(memory, values, count, shape.data(), shape.size());
}

template <typename T>
Ort::Value wrap_row(std::vector<T>& values) {
    return wrap(values.data(), values.size(), {1, std::ssize(values)});
}

// Ort::Value can be moved but not copied, which rules out a braced initializer list; the values
// are pushed one by one in argument order.
template <typename... Values>
std::vector<Ort::Value> list_of(Values... values) {
    std::vector<Ort::Value> list;
    (list.push_back(std::move(values)), ...);
    return list;
}

// The bare loops feed a constant token. The fixtures do the same work whatever they are fed.

void compare_cohere(const fs::path& folder) {
    // Bounds both sides: the engine through max_new_tokens, the bare loop through its step count.
    constexpr std::size_t kSteps = 10;
    const auto model = must(CohereModel::load(folder));
    BareModel encoder(folder / "cohere-encoder.int8.onnx");
    BareModel decoder(folder / "cohere-decoder.int8.onnx");
    std::vector<float> samples = noise(1);

    const auto bare = [&] {
        auto cross = encoder.run(list_of(wrap_row(samples)));
        // 8,388,608 floats, or 32 MiB. Both cache inputs look at this one block, which works
        // because the first step replaces them with the decoder's own outputs.
        std::vector<float> zeros(8 * 8 * 1024 * 128);
        const auto empty_cache = [&] { return wrap(zeros.data(), zeros.size(), {8, 1, 8, 1024, 128}); };
        std::vector<TokenId> token{0};
        std::int64_t position = 0;
        // The encoder's second output goes in ahead of its first, to fit the order of the
        // decoder's inputs.
        auto inputs = list_of(wrap_row(token), empty_cache(), empty_cache(), std::move(cross[1]), std::move(cross[0]),
                              wrap(&position, 1, {}));
        // Raising the position is enough to pass it on, since its tensor looks at this variable.
        for (std::size_t step = 0; step < kSteps; ++step, ++position) {
            auto outputs = decoder.run(inputs);
            inputs[1] = std::move(outputs[1]);
            inputs[2] = std::move(outputs[2]);
        }
    };
    compare(
        {"Cohere, 10 decoding steps, 64 MiB of cache", "the ONNX Runtime calls alone", 1.1},
        [&] { keep(must(model.transcribe(samples, {.max_new_tokens = kSteps}))); }, bare);
}

void compare_moonshine(const fs::path& folder) {
    constexpr int kSeconds = 10;
    constexpr std::size_t kCacheEntries = 32;
    const auto model = must(MoonshineModel::load(folder));
    BareModel encoder(folder / "encoder_model.onnx");
    BareModel decoder(folder / "decoder_model_merged.onnx");
    std::vector<float> samples = noise(kSeconds);
    std::vector<std::int64_t> mask(samples.size(), 1);

    const auto bare = [&] {
        auto states = encoder.run(list_of(wrap_row(samples), wrap_row(mask)));
        std::vector<TokenId> token{1};
        bool has_cache = false;
        auto inputs = list_of(wrap_row(token), std::move(states[0]), wrap(&has_cache, 1, {1}), wrap_row(mask));
        const std::size_t first_entry = inputs.size();
        while (inputs.size() < first_entry + kCacheEntries) inputs.push_back(wrap(samples.data(), 0, {0, 8, 1, 52}));
        // The flag turns true after the first step's body, so that step both runs the decoder
        // without a cache and takes over every cache entry.
        for (int step = 0; step < 6 * kSeconds; ++step, has_cache = true) {
            auto outputs = decoder.run(inputs);
            for (std::size_t entry = 0; entry < kCacheEntries; ++entry) {
                // In each group of four, the first two entries are renewed at every step and the
                // last two kept from the first: entry 5 (remainder 1) is renewed, entry 6
                // (remainder 2) is not.
                if (!has_cache || entry % 4 < 2) inputs[first_entry + entry] = std::move(outputs[entry]);
            }
        }
    };
    compare(
        {"Moonshine, 60 decoding steps, 11 MiB of cache", "the ONNX Runtime calls alone", 1.1},
        [&] { keep(must(model.transcribe(samples))); }, bare);
}

/// The text of Moonshine's tokens, read with nothing but its tokenizer's vocabulary.
class BareTokenizer {
public:
    explicit BareTokenizer(const fs::path& file) {
        const auto document = nlohmann::json::parse(must(quenlix::read_file(file)));
        // Turns the vocabulary round, from piece to id into id to piece. Special tokens are then
        // erased, so text() passes over them as it does over unknown ids.
        for (const auto& [piece, id] : document["model"]["vocab"].items()) pieces_[id.get<TokenId>()] = piece;
        for (const auto& token : document["added_tokens"]) {
            if (token["special"].get<bool>()) pieces_.erase(token["id"].get<TokenId>());
        }
    }

    std::string text(std::span<const TokenId> tokens) const {
        std::string text;
        for (const TokenId token : tokens) {
            if (const auto piece = pieces_.find(token); piece != pieces_.end()) text += piece->second;
        }
        // U+2581 marks a word's start and takes three bytes in UTF-8. "▁Hello▁world" becomes "
        // Hello world", and the one leading space is then dropped.
        for (std::size_t at; (at = text.find("\u2581")) != std::string::npos;) text.replace(at, 3, " ");
        return text.starts_with(' ') ? text.substr(1) : text;
    }

private:
    std::map<TokenId, std::string> pieces_;
};

/// Moonshine as a user of ONNX Runtime writes it: the encoder once, then the merged decoder greedily from the start
/// token 1 to the end token 2, each run's cache outputs becoming the next run's inputs; those that attend to the
/// encoder come from the first run only, since later runs give placeholders for them.
class BareMoonshine {
public:
    explicit BareMoonshine(const fs::path& folder)
        : encoder_(folder / "encoder_model.onnx"), decoder_(folder / "decoder_model_merged.onnx") {
        const auto& inputs = decoder_.input_names();
        const auto& outputs = decoder_.output_names();
        for (std::size_t output = 0; output < outputs.size(); ++output) {
            if (!outputs[output].starts_with("present.")) continue;
            // Pairs outputs with inputs by name: "present.0.encoder.key" feeds
            // "past_key_values.0.encoder.key" and counts as attending to the encoder. Every such
            // output is expected to have its input.
            const std::string input = "past_key_values." + outputs[output].substr(std::strlen("present."));
            const auto at = static_cast<std::size_t>(std::ranges::find(inputs, input) - inputs.begin());
            cache_.push_back({output, at, quenlix::contains(input, ".encoder.")});
        }
    }

    std::vector<TokenId> tokens(std::vector<float>& samples) {
        const auto& inputs = decoder_.input_names();
        const auto index = [&](std::string_view name) { return std::ranges::find(inputs, name) - inputs.begin(); };
        std::vector<TokenId> token{1};
        bool has_cache = false;
        float none = 0;
        std::vector<Ort::Value> values(inputs.size());
        // Zero-length tensors fill the cache inputs for the first run, which has no cache yet.
        for (const auto& entry : cache_) values[entry.input] = wrap(&none, 0, {0, 8, 1, 52});
        values[index("encoder_hidden_states")] = std::move(encoder_.run(list_of(wrap_row(samples)))[0]);
        values[index("use_cache_branch")] = wrap(&has_cache, 1, {1});
        values[index("input_ids")] = wrap(token.data(), 1, {1, 1});

        // Six tokens per second of speech, rounded up: 10.1 s gives 60.6 and so 61. This ends the
        // loop if the end token never comes.
        const auto budget = static_cast<std::size_t>(std::ceil(6.0f * samples.size() / kSampleRate));
        std::vector<TokenId> tokens;
        while (tokens.size() < budget) {
            auto outputs = decoder_.run(values);
            const auto shape = outputs[0].GetTensorTypeAndShapeInfo().GetShape();
            // The scores are laid out as batch, position, token, so the last position's row starts
            // after the others: a shape of 1, 3, 100 puts it at 200.
            const float* last_row = outputs[0].GetTensorData<float>() + (shape[1] - 1) * shape[2];
            // Writing into the wrapped vector feeds the choice to the next run. On a tie the
            // lowest id wins.
            token[0] = std::max_element(last_row, last_row + shape[2]) - last_row;
            if (token[0] == 2) break;
            tokens.push_back(token[0]);
            for (const auto& [output, input, attends_to_encoder] : cache_) {
                if (!has_cache || !attends_to_encoder) values[input] = std::move(outputs[output]);
            }
            // Set only after the outputs are moved: set earlier, it would leave the encoder's
            // entries as the empty placeholders.
            has_cache = true;
        }
        return tokens;
    }

private:
    struct CacheEntry {
        std::size_t output;
        std::size_t input;
        bool attends_to_encoder;
    };

    BareModel encoder_;
    BareModel decoder_;
    std::vector<CacheEntry> cache_;
};

/// False when the engine's words are not the bare loop's.
bool compare_trained_moonshine(const fs::path& folder) {
    const auto model = must(MoonshineModel::load(folder));
    BareMoonshine bare(folder);
    const BareTokenizer tokenizer(folder / "tokenizer.json");
    std::vector<float> samples = quenlix::bench::eighteen_seconds_of_speech();

    std::string text;
    std::string bare_text;
    compare(
        {"Moonshine base int8, 18 s of speech", "a greedy loop on ONNX Runtime's defaults", 1.1},
        [&] { text = must(model.transcribe(samples)).text; }, [&] { bare_text = tokenizer.text(bare.tokens(samples)); },
        7);
    // Each side's text is that of its latest run.
    if (text == bare_text) return true;
    fmt::print(stderr, "Moonshine base wrote \"{}\", and the bare loop \"{}\"\n", text, bare_text);
    return false;
}

}  // namespace

int main() {
    // The bare models use the library that the engines open.
    must(quenlix::onnx_runtime());
    compare_features("SenseVoice features for 60 s", sense_voice_mel_config(false), 512);
    compare_features("GigaAM features for 60 s", kGigaAmMelConfig, 320);
    const fs::path fixtures = quenlix::testing::build_dir() / "fixtures";
    compare_cohere(fixtures / "models" / "cohere-int8");
    compare_moonshine(fixtures / "engines" / "moonshine-talkative");

    const auto trained_weights = quenlix::testing::trained_weights_folder();
    if (!trained_weights) {
        quenlix::bench::report_skipped("Moonshine base int8, 18 s of speech", "QUENLIX_TRAINED_WEIGHTS is not set");
        return 0;
    }
    return compare_trained_moonshine(*trained_weights / "moonshine-base") ? 0 : 1;
}
