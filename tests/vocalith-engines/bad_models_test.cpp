/*
 * Checks how seven speech engines report models that are incomplete, corrupt or inconsistent, and
 * which of several model files they pick. Each engine is reduced to two functions that return
 * text, one for loading and transcribing and one for the check before a load, so a single table
 * can cover engines of different types. Tests either damage a temporary copy of a good model or
 * use a fixture folder that is already malformed, then compare the start of the text or all of it.
 */
#include <gmock/gmock.h>

#include "fixtures.h"
#include "support/captured_log.h"
#include "vocalith_engines/onnx/runtime.h"

namespace vocalith_engines::testing {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

/// Loads the folder and transcribes twice, since a failure must leave the engine as it was.
template <typename Model>
std::string attempt(const fs::path& folder) {
    const auto model = Model::load(folder);
    // The prefix tells the tables at which stage a fault was noticed: errors without it come from
    // transcribing.
    if (!model) return "load: " + model.error().text();
    const auto transcribe = [&] {
        // SenseVoice alone takes a language and a normalisation setting. The choice is made at
        // compile time because neither call would compile for the other kind of model.
        if constexpr (std::is_same_v<Model, SenseVoiceModel>) {
            return outcome(model->transcribe(speech(), "auto", InverseTextNormalization::On));
        } else {
            return outcome(model->transcribe(speech()));
        }
    };
    const std::string first = transcribe();
    // Compares errors as well as transcripts, so a failed first run has to fail in the same words
    // the second time.
    EXPECT_EQ(transcribe(), first);
    return first;
}

// Gives "fine" or the error text, so success and failure can be compared in the same way.
template <typename Model>
std::string check_of(const fs::path& folder) {
    const auto checked = Model::check(folder);
    return checked ? "fine" : checked.error().text();
}

// Plain function pointers hide the model's type, which lets families of different types share a
// table and be constants.
struct Family {
    const char* model;
    std::string (*attempt)(const fs::path&);
    std::string (*check)(const fs::path&);
};

// The name is the family's good fixture folder, which ModelCopy copies.
constexpr Family kSenseVoice{"sense-voice-int8", attempt<SenseVoiceModel>, check_of<SenseVoiceModel>};
constexpr Family kGigaAm{"giga-am-v3-int8", attempt<GigaAmModel>, check_of<GigaAmModel>};
constexpr Family kCohere{"cohere-int8", attempt<CohereModel>, check_of<CohereModel>};
constexpr Family kParakeet{"parakeet-tdt-0.6b-v3-int8", attempt<ParakeetModel>, check_of<ParakeetModel>};
constexpr Family kCanary{"canary-180m-flash", attempt<CanaryModel>, check_of<CanaryModel>};
constexpr Family kMoonshine{"moonshine-base", attempt<MoonshineModel>, check_of<MoonshineModel>};
constexpr Family kStreaming{"moonshine-tiny-streaming-en", attempt<MoonshineStreamingModel>,
                            check_of<MoonshineStreamingModel>};
constexpr Family kFamilies[] = {kSenseVoice, kGigaAm, kCohere, kParakeet, kCanary, kMoonshine, kStreaming};

/// A copy of a family's model to damage, under a name that is not ASCII.
struct ModelCopy {
    // Runs after parent and path are ready, because members are built in their order of
    // declaration. Without options, fs::copy creates the target folder and copies the files
    // directly inside it, but not the contents of subfolders.
    explicit ModelCopy(const Family& family) { fs::copy(fixture(family.model), path); }

    void write(const std::string& name, std::string_view bytes) const { must(quenlix::write_file(path / name, bytes)); }

    const TemporaryFolder parent;
    const fs::path path = parent / "modèle 模型";
};

TEST(BadModels, AMissingFileIsNamed) {
    constexpr const char* kNotFound = "load: model not found: {}";
    constexpr const char* kNoFile = "load: File at `{}` does not exist";
    // The columns are the family, the file removed, the message and the file that the message
    // names. The two files differ where an engine tries several names: with model.int8.onnx gone
    // it looks for model.onnx, and it reports the last name tried.
    const std::tuple<Family, const char*, const char*, const char*> cases[] = {
        {kSenseVoice, "model.int8.onnx", kNotFound, "model.onnx"},
        {kSenseVoice, "tokens.txt", kNotFound, "tokens.txt"},
        {kGigaAm, "vocab.txt", kNotFound, "vocab.txt"},
        {kCohere, "cohere-encoder.int8.onnx", kNotFound, "cohere-encoder.int4.onnx"},
        {kCohere, "cohere-decoder.int8.onnx", kNotFound, "cohere-decoder.int4.onnx"},
        {kParakeet, "decoder_joint-model.int8.onnx", kNoFile, "decoder_joint-model.onnx"},
        {kCanary, "nemo128.onnx", kNoFile, "nemo128.onnx"},
        {kMoonshine, "decoder_model_merged.onnx", kNotFound, "decoder_model_merged.onnx"},
        {kMoonshine, "tokenizer.json", kNotFound, "tokenizer.json"},
        {kStreaming, "streaming_config.json", kNotFound, "streaming_config.json"},
        {kStreaming, "adapter.onnx", kNotFound, "adapter.ort"},
        {kStreaming, "tokenizer.bin", kNotFound, "tokenizer.bin"},
    };
    for (const auto& [family, removed, error, named] : cases) {
        const ModelCopy copy(family);
        fs::remove(copy.path / removed);
        // The message comes from the table and is no compile-time constant, so fmt has to be told
        // to parse it at run time.
        EXPECT_EQ(family.attempt(copy.path), fmt::format(fmt::runtime(error), copy.path / named));
        // The check may word the problem differently from the load, so it is only required not to
        // pass.
        EXPECT_NE(family.check(copy.path), "fine") << removed;
    }
    // For a folder that does not exist, the load names the folder itself, but the check names a
    // file expected inside it.
    EXPECT_EQ(kCanary.attempt("nowhere"), "load: model not found: nowhere");
    EXPECT_EQ(kCanary.check("nowhere"), fmt::format("model not found: {}", fs::path("nowhere") / "nemo128.onnx"));
}

TEST(BadModels, TheCheckBeforeALoadRefusesAFileThatIsNoOnnxModel) {
    // The undamaged models must pass first, or the refusals below could have another cause than
    // the damage.
    for (const Family& family : kFamilies) EXPECT_EQ(family.check(fixture(family.model)), "fine") << family.model;

    const std::string whole = must(quenlix::read_file(fixture(kMoonshine.model) / "encoder_model.onnx"));
    // The third and fourth cases keep the true opening bytes, half of the file and two bytes of
    // it, so looking at the start alone would not be enough to refuse them.
    const std::pair<const char*, std::string> damages[] = {
        {"empty", ""},
        {"text", "not a model"},
        {"cut short", whole.substr(0, whole.size() / 2)},
        {"a version alone", whole.substr(0, 2)},
        {"a foreign header", "\x08\x07GGUF"},
    };
    for (const auto& [damage, bytes] : damages) {
        const ModelCopy copy(kMoonshine);
        copy.write("encoder_model.onnx", bytes);
        EXPECT_THAT(kMoonshine.check(copy.path), HasSubstr("encoder_model.onnx is not an ONNX model: ")) << damage;
        // The load fails on the same bytes with a general inference error, whereas the check says
        // which file is at fault.
        EXPECT_THAT(kMoonshine.attempt(copy.path), StartsWith("load: inference error: ")) << damage;
    }
    const ModelCopy streaming(kStreaming);
    // The good encoder.onnx stays beside it, so this also shows that the check looks at the .ort
    // file when both exist.
    streaming.write("encoder.ort", "junk");
    EXPECT_THAT(kStreaming.check(streaming.path), HasSubstr("encoder.ort is not an ONNX model: "));
}

TEST(BadModels, ACorruptFileFailsTheLoad) {
    const std::tuple<Family, const char*, const char*, std::string> cases[] = {
        {kSenseVoice, "model.int8.onnx", "junk", "Load model from"},
        {kGigaAm, "vocab.txt", "\xFF 0", "the file is not valid UTF-8"},
        {kCohere, "cohere-decoder.int8.onnx", "junk", "Load model from"},
        {kParakeet, "vocab.txt", "a 0", "Missing <blk> token in vocabulary"},
        {kCanary, "vocab.txt", "\xFF 0", "config error: Failed to read vocab file: "},
        {kCanary, "vocab.txt", "a b 0\n\nc", "config error: Invalid vocab line 3: missing space separator"},
        {kCanary, "vocab.txt", "a 1x", "config error: Invalid token ID on line 1: invalid digit"},
        {kCanary, "vocab.txt", "a 1", "config error: Vocabulary missing required <|endoftext|> token"},
        {kMoonshine, "encoder_model.onnx", "junk", "inference error: Load model from"},
        {kStreaming, "encoder.ort", "junk", "inference error: "},
        {kStreaming, "streaming_config.json", "{", "config error: [json.exception.parse_error"},
        {kStreaming, "streaming_config.json", "[]", "config error: Invalid streaming config: depth, decoder_dim, and"},
        {kStreaming, "streaming_config.json", R"({"depth": 1.0, "decoder_dim": 1, "vocab_size": 1})",
         "config error: Invalid streaming config: depth, decoder_dim, and vocab_size must be > 0"},
        {kStreaming, "streaming_config.json", R"({"depth": 1, "decoder_dim": 1, "vocab_size": 1, "c1": -1})",
         "config error: Invalid streaming config: a dimension is negative"},
    };
    for (const auto& [family, file, bytes, error] : cases) {
        const ModelCopy copy(family);
        copy.write(file, bytes);
        // Only the start is compared, since the libraries underneath may go on with paths or
        // details of their own.
        EXPECT_THAT(family.attempt(copy.path), StartsWith("load: " + error));
    }
}

TEST(BadModels, WrongShapesLengthsAndMetadataAreErrors) {
    // Here the second column is a fixture folder with a model that is readable but wrong in one
    // respect. Rows that start with "load: " must fail on loading, and the others once the engine
    // runs the model and looks at its tensors. Some show their arithmetic: an encoded length of 38
    // cannot fit 37 frames, and 78 values cannot fill a shape of [1, 79]. A dimension of -1 is one
    // the model leaves open, so no state or cache tensor can be sized from it.
    const std::tuple<Family, const char*, const char*> cases[] = {
        {kSenseVoice, "sense-voice-no-vocab-size", "load: config error: Missing required metadata key: vocab_size"},
        {kSenseVoice, "sense-voice-bad-integer", "load: config error: failed to parse 'blank_id': invalid digit"},
        {kSenseVoice, "sense-voice-bad-floats", "load: config error: failed to parse floats in 'neg_mean': empty"},
        {kSenseVoice, "sense-voice-short-cmvn", "config error: CMVN vectors of 560 and 2 values"},
        {kSenseVoice, "sense-voice-no-shift", "config error: Invalid LFR window"},
        {kSenseVoice, "sense-voice-negative-window", "config error: Invalid LFR window"},
        {kSenseVoice, "sense-voice-two-inputs", "inference error: The model has 2 inputs, expected 4"},
        {kSenseVoice, "sense-voice-few-frames", "inference error: The model scored 3 frames"},
        {kSenseVoice, "sense-voice-flat", "inference error: Incompatible shape"},
        {kGigaAm, "gigaam-no-batch", "inference error: Scores of shape [0, "},
        {kGigaAm, "gigaam-integers", "Expected a tensor of float32, got one of int64"},
        {kCohere, "cohere-no-cross", "inference error: Missing expected output: n_layer_cross_v"},
        {kCohere, "cohere-no-logits", "inference error: Missing logits output"},
        {kCohere, "cohere-no-position", "inference error: Logits of shape [1, 0, "},
        {kParakeet, "parakeet-long-length", "inference error: Encoded length 38 does not fit the shape [1, 3, 37]"},
        {kParakeet, "parakeet-no-batch", "inference error: No transcription result returned"},
        {kParakeet, "parakeet-flat", "inference error: Incompatible shape"},
        {kParakeet, "parakeet-no-state", "inference error: Missing output: output_states_2"},
        {kParakeet, "parakeet-dynamic-state", "inference error: input_states_1 has the shape [2, -1, -1]"},
        {kParakeet, "parakeet-huge-state", "inference error: Cannot make a tensor"},
        {kCanary, "canary-no-mask", "inference error: Missing encoder_mask output"},
        {kCanary, "canary-dynamic-cache",
         "inference error: decoder_mems has dynamic num_layers (-1) or hidden_dim (16)"},
        {kCanary, "canary-integers", "inference error: Failed to extract logits: "},
        {kCanary, "canary-no-cache", "inference error: Missing decoder_hidden_states output"},
        {kMoonshine, "moonshine-integers", "inference error: Unexpected input data type"},
        {kMoonshine, "moonshine-no-logits", "inference error: Missing output: logits"},
        {kStreaming, "streaming-huge-buffer", "inference error: Cannot make a tensor"},
        {kStreaming, "streaming-short-buffer", "inference error: Incompatible shape: [78] does not fill [1, 79]"},
        {kStreaming, "streaming-narrow-features", "inference error: Frontend features of shape [1, 4, 1]"},
        {kStreaming, "streaming-misaligned",
         "inference error: Encoder window misaligned: start=0, new_frames=139, total=1"},
        {kStreaming, "streaming-flat-cross", "inference error: Incompatible shape: expected 5"},
        {kStreaming, "streaming-short-cross", "inference error: Incompatible shape: [6, 1, 8, 1, 40] does not fill"},
        {kStreaming, "streaming-no-cache", "inference error: Missing output: out_v_self"},
        {kStreaming, "streaming-few-logits", "inference error: Incompatible shape: [1, 1, 2] does not fill"},
    };
    // The family supplies just the engine, and the folder comes from the row. As attempt
    // transcribes twice, a wrong tensor must also give the same error again.
    for (const auto& [family, name, error] : cases)
        EXPECT_THAT(family.attempt(fixture(name)), StartsWith(error)) << name;
}

TEST(ModelFiles, AQuantisedFileIsPreferredAndThePlainOneServes) {
    const ModelCopy copy(kGigaAm);
    // The plain file is junk, so a correct transcript proves that the quantised one was loaded.
    copy.write("model.onnx", "junk");
    EXPECT_EQ(kGigaAm.attempt(copy.path), "Привет от Гигаам.");

    fs::remove(copy.path / "model.onnx");
    // Now the plain name is the only one left, and it holds the good model.
    fs::rename(copy.path / "model.int8.onnx", copy.path / "model.onnx");
    // Capturing starts after the first attempt, so the fallback message must come from the second.
    const CapturedLog log;
    EXPECT_EQ(kGigaAm.attempt(copy.path), "Привет от Гигаам.");
    EXPECT_TRUE(log.contains("model.int8.onnx, falling back to model.onnx"));
}

TEST(ModelFiles, StreamingPrefersTheRuntimeFormatToTheVariant) {
    const ModelCopy copy(kStreaming);
    // The files pile up in the folder, and each new one must win over those before it. That fixes
    // the order for the Int8 variant: frontend.int8.ort, then frontend.ort, then
    // frontend.int8.onnx. The middle step is the telling one, as a plain .ort file beats a
    // quantised .onnx file.
    for (const std::string name : {"frontend.int8.onnx", "frontend.ort", "frontend.int8.ort"}) {
        copy.write(name, "junk");
        const CapturedLog log;
        EXPECT_FALSE(MoonshineStreamingModel::load(copy.path, ModelVariant::Int8));
        // Since each file is junk, the load stops at the one it chose, and the last line logged
        // ends with its name.
        EXPECT_THAT(log.text(), EndsWith(name + "\n"));
    }
}

// The published streaming models come in this format.
TEST(ModelFiles, StreamingRunsFromTheRuntimeFormat) {
    using namespace runtime;
    const ModelCopy copy(kStreaming);
    const auto environment = must(open_environment());
    // Converts all five parts, since the engine needs each of them to transcribe.
    for (const std::string name : {"frontend", "encoder", "adapter", "cross_kv", "decoder_kv"}) {
        const fs::path source = copy.path / (name + ".onnx");
        const auto options = must(create<OrtSessionOptions>(api().CreateSessionOptions));
        // ONNX Runtime writes the optimised model to this path while it creates a session, and the
        // .ort ending makes it use its own format.
        must(check(api().SetOptimizedModelFilePath(options.get(), (copy.path / (name + ".ort")).c_str())));
        // The session is dropped at once, because creating it has already written the file.
        must(create<OrtSession>(api().CreateSession, environment.get(), source.c_str(), options.get()));
        // With the source gone, the engine cannot quietly go back to the .onnx file, so the
        // transcript must come from the converted one.
        fs::remove(source);
    }
    EXPECT_EQ(kStreaming.check(copy.path), "fine");
    EXPECT_EQ(kStreaming.attempt(copy.path), "Hello from the stream.");
}

TEST(Sessions, AnAcceleratorThatIsNotBuiltInFallsBackToTheCpu) {
    const CapturedLog log;
    // The setting is shared by the whole process and must be in place before the load, as sessions
    // are created there.
    set_accelerator(Accelerator::Cuda);
    const std::string text = kGigaAm.attempt(fixture(kGigaAm.model));
    // Put back straight after the attempt, so that tests which run later do not ask for CUDA as
    // well.
    set_accelerator(Accelerator::Auto);
    EXPECT_EQ(text, "Привет от Гигаам.");
    // The transcript alone would not show that CUDA had been asked for, so the log has to mention
    // the choice.
    EXPECT_THAT(log.text(), HasSubstr("CUDA was chosen"));
    EXPECT_THAT(log.text(), HasSubstr("Model input: name=features, type=Tensor<float32>(1, 64, frames)"));
}

}  // namespace
}  // namespace vocalith_engines::testing
