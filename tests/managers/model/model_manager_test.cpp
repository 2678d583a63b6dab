/*
 * Runs the model manager against files in a temporary folder and checks its list, the paths it
 * hands out, its downloads and the moves it makes at start. The four suite names are aliases of
 * one fixture, so each test begins with its own folder, settings and events. A test usually writes
 * files, calls start() to have them scanned, and then reads the model's info or path. Files
 * changed later are noticed by rescan_models(), by another start() or by a failed path lookup.
 */
#include <future>

#include "base/json_encode.h"
#include "model_fixture.h"
#include "support/captured_log.h"
#include "support/eventually.h"
#include "support/vocalith/miniature_whisper.h"

namespace quenlix::testing {
namespace {

using ::testing::ElementsAre;

using ModelList = ModelFixture;

TEST_F(ModelList, AFreshProfileListsEveryModelInOrder) {
    std::vector<std::string> names;
    for (const ModelInfo& model : start().get_available_models()) {
        EXPECT_FALSE(model.is_downloaded) << model.id;
        names.push_back(model.name);
    }
    // An ASSERT, because the next check takes 13 entries from the front and must not run on a
    // shorter list.
    ASSERT_EQ(names.size(), 85);
    EXPECT_THAT(std::vector(names.begin(), names.begin() + 13),
                ElementsAre("Parakeet Unified EN 0.6B", "Nemotron Streaming 3.5", "Canary 180M Flash",
                            "Cohere Transcribe", "Whisper Medium", "Voxtral Mini 4B Realtime", "Parakeet TDT 0.6B v3",
                            "Parakeet TDT 0.6B v2", "Qwen3-ASR 0.6B", "Fun-ASR Nano Multilingual", "Parakeet V3",
                            "Granite Speech 4.1 2B NAR", "Granite Speech 4.1 2B"));
    // Gives the position in the list, or 85 for a name that is not in it.
    const auto place = [&](std::string_view name) { return std::ranges::find(names, name) - names.begin(); };
    EXPECT_EQ(place("Moonshine Streaming Tiny") + 1, place("Moonshine Tiny"));
    EXPECT_EQ(place("Cohere") + 1, place("Qwen3-ASR 1.7B")) << "a built-in 0.9 equals the catalog's 90";
}

TEST_F(ModelList, TellsWhichModelsThisBuildCannotLoad) {
    folder.write("models/custom.gguf", speech_model());
    // The content is no model, yet this entry is expected to count as loadable below: the flag
    // goes by the kind of file, not by what is in it.
    folder.write("models/custom-ggml.bin", "x");
    const auto models = start().get_available_models();
    std::vector<bool> loads;
    for (const ModelInfo& model : std::vector(models.begin(), models.begin() + 5)) {
        loads.push_back(model.loads_in_this_build);
    }
    EXPECT_THAT(loads, ElementsAre(false, false, false, false, false)) << "GGUF files, the first four recommended";
    EXPECT_TRUE(models.front().is_recommended);
    EXPECT_TRUE(info("medium").loads_in_this_build) << "a ggml file";
    EXPECT_FALSE(info("custom").loads_in_this_build);
    EXPECT_TRUE(info("custom-ggml").loads_in_this_build);
    EXPECT_TRUE(info("moonshine-base").loads_in_this_build);
}

TEST_F(ModelList, ReachesThePagesAsJson) {
    // Both values are set before start(). Digests are keyed by filename, so the small model, which
    // has no entry, gets null further down.
    distribution.model_server = "https://files.invalid";
    distribution.model_digests = {{"parakeet-v2-int8.tar.gz", "abc"}};
    start();
    // The whole text is compared, so the names and the order of the fields are both fixed by this
    // test.
    EXPECT_EQ(to_json_text(encode_json(info(kDefaultModel))),
              R"({"id":")" + kDefaultModel +
                  R"(","name":"Parakeet Unified EN 0.6B","description":"Fast, accurate live English transcription",)"
                  R"("filename":"parakeet-unified-en-0.6b-Q8_0.gguf","source":{"HuggingFace":)"
                  R"({"repo_id":"lumbo-computer/parakeet-unified-en-0.6b-gguf","revision":"main"}},"size_mb":697,)"
                  R"("is_downloaded":false,"is_downloading":false,"partial_size":0,"is_directory":false,)"
                  R"("engine_type":"Vocalith","accuracy_score":0.9,"speed_score":0.79,"supports_translation":false,)"
                  R"("is_recommended":true,"supported_languages":["en"],"supports_language_selection":false,)"
                  R"("is_custom":false,"supports_streaming":true,"supports_language_detection":false,)"
                  R"("loads_in_this_build":false})");
    const auto json_of = [](const ModelSource& source) { return to_json_text(encode_json(source)); };
    EXPECT_EQ(json_of(info("small").source), R"({"Url":{"url":"https://files.invalid/ggml-small.bin","sha256":null}})");
    EXPECT_EQ(json_of(info("parakeet-tdt-0.6b-v2").source),
              R"({"Url":{"url":"https://files.invalid/parakeet-v2-int8.tar.gz","sha256":"abc"}})");
    // A local source has no data of its own and becomes a bare string instead of an object.
    EXPECT_EQ(json_of(LocalSource()), R"("Local")");
}

TEST_F(ModelList, RecordsWhatALoadedModelReports) {
    // An empty list of languages means that the model reported none, and the 100 known ones stay.
    start().update_model_capabilities("small", {.streaming = true}, {});
    EXPECT_TRUE(info("small").supports_streaming);
    EXPECT_FALSE(info("small").supports_translation);
    EXPECT_EQ(info("small").supported_languages.size(), 100);

    // The two script variants fold into "zh" and the duplicates go, which leaves one language and
    // therefore nothing to select.
    manager->update_model_capabilities("small", {}, {"zh-Hans", "zh-Hant", "zh"});
    EXPECT_THAT(info("small").supported_languages, ElementsAre("zh"));
    EXPECT_FALSE(info("small").supports_language_selection);
}

TEST_F(ModelList, ClearsAMissingSelectionAndSelectsOnlyAfterOnboarding) {
    // This file is present but cannot be loaded. It must be passed over when the manager chooses,
    // yet accepted when the user has chosen it.
    folder.write("models/ggml-small.bin", "x");
    folder.write("models/ggml-large-v3-turbo.bin", must(read_file(miniature_whisper("mini"))));
    settings.update([](AppSettings& record) { record.selected_model = "medium"; });
    start();
    // The file for "medium" does not exist, so the selection is cleared. Nothing replaces it while
    // onboarding is unfinished, although the turbo model could be loaded.
    EXPECT_EQ(settings.get_settings().selected_model, "");

    settings.update([](AppSettings& record) { record.onboarding_completed = true; });
    manager->rescan_models();
    EXPECT_EQ(settings.get_settings().selected_model, "turbo");

    settings.update([](AppSettings& record) { record.selected_model = "small"; });
    manager->rescan_models();
    // An existing selection is only checked for presence, so "small" stays in spite of its
    // content.
    EXPECT_EQ(settings.get_settings().selected_model, "small");
}

TEST_F(ModelList, AutoSelectsOnlyAModelWhoseFilesALoadWouldTake) {
    settings.update([](AppSettings& record) { record.onboarding_completed = true; });
    // Three candidates count as downloaded but fail for different reasons: a GGUF file that this
    // build cannot load, a file that is not a model, and a folder with an empty encoder.
    folder.write("models/" + kDefaultFile, speech_model());
    folder.write("models/ggml-small.bin", "not a model");
    // Without options, fs::copy takes the files directly inside the folder but no subfolders. It
    // creates only the last folder of the target path, so "models" must exist already, which the
    // writes above ensure.
    fs::copy(build_dir() / "fixtures/models/moonshine-base", folder / "models/moonshine-base");
    // Has to follow the copy, which would fail on a file that is already there.
    folder.write("models/moonshine-base/encoder_model.onnx", "");
    // Must exist before start() to catch what is logged during the scan.
    const CapturedLog log;
    start();
    EXPECT_TRUE(info(kDefaultModel).is_downloaded);
    EXPECT_TRUE(info("moonshine-base").is_downloaded);
    EXPECT_EQ(settings.get_settings().selected_model, "");
    EXPECT_TRUE(log.contains("Model " + kDefaultModel + " cannot be loaded here: "));
    EXPECT_TRUE(log.contains("Model moonshine-base cannot be loaded here: "));

    // With the broken folder gone and a real model behind "small", that is the one left to choose.
    // The GGUF file is still passed over.
    must(remove_path(folder / "models/moonshine-base"));
    folder.write("models/ggml-small.bin", must(read_file(miniature_whisper("mini"))));
    manager->rescan_models();
    EXPECT_EQ(settings.get_settings().selected_model, "small");
}

using ModelPath = ModelFixture;

TEST_F(ModelPath, IsRefusedUnlessTheModelIsComplete) {
    const fs::path file = folder.write("models/ggml-small.bin", "x");
    folder.write("models/ggml-large-v3-turbo.bin", "x");
    // A leftover ".partial" beside a finished file or folder makes the path unavailable, even
    // though the model still counts as downloaded.
    folder.write("models/ggml-large-v3-turbo.bin.partial", "x");
    folder.write("models/moonshine-base/model.onnx", "x");
    folder.write("models/moonshine-base.partial", "x");
    // Reads the manager when called, not here, so it can be defined before start().
    const auto error = [this](const std::string& id) { return error_of(manager->get_model_path(id)); };

    EXPECT_EQ(must(start().get_model_path("small")), file);
    EXPECT_EQ(error("none"), "Model not found: none");
    EXPECT_EQ(error("medium"), "Model not available: medium");
    EXPECT_EQ(error("turbo"), "Model file is incomplete: turbo");
    EXPECT_EQ(error("moonshine-base"), "Model directory is incomplete: moonshine-base");
    EXPECT_TRUE(info("turbo").is_downloaded);
    // The result is kept in a variable because the download lasts as long as this object does.
    const auto download = must(manager->begin_download("small"));
    EXPECT_EQ(error("small"), "Model is currently downloading: small");
}

TEST_F(ModelPath, NoticesThatFilesHaveVanished) {
    folder.write("models/mine.bin", "x");
    folder.write("models/moonshine-base/model.onnx", "x");
    cache(kRepository, kDefaultFile);
    start();
    fs::remove_all(folder / "models");
    fs::remove_all(folder / "hub");
    // Something exists at the path again, but a plain file does not pass for a model folder.
    folder.write("models/moonshine-base", "a file, not a folder");

    EXPECT_EQ(error_of(manager->get_model_path("mine")), "Complete model file not found: mine");
    EXPECT_EQ(error_of(manager->get_model_path("moonshine-base")),
              "Complete model directory not found: moonshine-base");
    EXPECT_EQ(error_of(manager->get_model_path(kDefaultModel)),
              "Complete model file not found in HF cache or models dir: " + kDefaultModel);
    // A custom model is known only through its file and leaves the list, while the other two stay
    // as not downloaded.
    EXPECT_FALSE(is_listed("mine"));
    EXPECT_FALSE(info("moonshine-base").is_downloaded);
    EXPECT_FALSE(info(kDefaultModel).is_downloaded);
    // One event for each of the three failed lookups.
    EXPECT_THAT(events.payloads("models-updated"), ElementsAre(nullptr, nullptr, nullptr));
}

TEST_F(ModelPath, PrefersTheRevisionThenMainThenTheModelsFolder) {
    const fs::path at_main = cache(kRepository, kDefaultFile);
    const HfCache hub(folder / "hub");
    // There is no ref for "v2" yet, so the search falls back to main.
    EXPECT_EQ(hub.find({kRepository, "v2"}, kDefaultFile), at_main);
    folder.write(cache_folder(kRepository) + "/refs/v2", "beef");
    const fs::path pinned = folder.write(cache_folder(kRepository) + "/snapshots/beef/" + kDefaultFile, "x");
    EXPECT_EQ(hub.find({kRepository, "v2"}, kDefaultFile), pinned);

    const fs::path local = folder.write("models/" + kDefaultFile, "x");
    const fs::path stale = folder.write("models/" + kDefaultFile + ".partial", "x");
    // The cached file wins over the local one, and the ".partial" beside the local one does not
    // block it.
    EXPECT_EQ(must(start().get_model_path(kDefaultModel)), at_main);
    fs::remove(at_main);
    // The pinned snapshot still holds this file, but it belongs to "v2" and is not used in place
    // of main.
    EXPECT_EQ(must(manager->get_model_path(kDefaultModel)), local);
    EXPECT_FALSE(path_exists(stale));
}

using DownloadState = ModelFixture;

TEST_F(DownloadState, SurvivesARefreshUntilCancelled) {
    const auto download = must(start().begin_download("moonshine-base"));
    // Stands for the work of a running extraction, which a rescan must leave alone.
    folder.write("models/moonshine-base.extracting/model.onnx", "x");
    manager->rescan_models();
    EXPECT_TRUE(info("moonshine-base").is_downloading);
    EXPECT_EQ(error_of(manager->begin_download("moonshine-base")), "Model is currently downloading: moonshine-base");

    manager->cancel_download("moonshine-base");
    // Cancelling requests a stop and clears the flag at once, but the folder stays until the
    // download object is gone, since its owner may still be using it.
    EXPECT_TRUE(download->cancel_source().stop_requested());
    EXPECT_FALSE(info("moonshine-base").is_downloading);
    EXPECT_TRUE(exists("models/moonshine-base.extracting")) << "the download has not ended yet";
    // An unknown id is no error and is still announced.
    manager->cancel_download("unknown");
    EXPECT_THAT(events.payloads("model-download-cancelled"), ElementsAre("moonshine-base", "unknown"));
}

TEST_F(DownloadState, ARetryWaitsForTheCancelledDownloadAndKeepsItsOwnToken) {
    auto first = must(start().begin_download("small"));
    manager->cancel_download("small");
    // Runs on another thread because begin_download blocks until the cancelled download has been
    // released.
    auto retry = std::async(std::launch::async, [this] { return must(manager->begin_download("small")); });
    // The retry marks the model as downloading before it starts to wait. Keep these checks as
    // EXPECT: leaving early would destroy the future before "first", and its destructor would wait
    // forever for a task that needs "first" released.
    EXPECT_TRUE(eventually([this] { return info("small").is_downloading; }));
    EXPECT_EQ(retry.wait_for(20ms), std::future_status::timeout);

    first.reset();
    const auto second = retry.get();
    // The end of the first download must not clear the state that now belongs to the second.
    EXPECT_TRUE(info("small").is_downloading);
    EXPECT_FALSE(second->cancel_source().stop_requested());
    manager->cancel_download("small");
    EXPECT_TRUE(second->cancel_source().stop_requested());
}

TEST_F(DownloadState, OnlyTheInteractiveInstanceClearsAnInterruptedExtraction) {
    folder.write("models/moonshine-base.extracting/model.onnx", "x");
    folder.write("models/moonshine-base.partial", std::string(1234, 'x'));
    // A headless instance may run beside an interactive one that is still extracting, so it leaves
    // the folder alone.
    start(RunMode::Headless);
    EXPECT_TRUE(exists("models/moonshine-base.extracting"));
    start(RunMode::Interactive);
    EXPECT_FALSE(exists("models/moonshine-base.extracting"));
    EXPECT_FALSE(info("moonshine-base").is_downloaded);
    EXPECT_EQ(info("moonshine-base").partial_size, 1234);
}

TEST_F(DownloadState, AnArchiveSetAsideByAKilledExtractionIsKeptForTheNextTry) {
    const std::string archive(1234, 'x');
    folder.write("models/moonshine-base.extracting/archive", archive);
    folder.write("models/moonshine-base.extracting/unpacked/model.onnx", "x");
    // The archive goes back to its ".partial" name for another try, and the half-unpacked files
    // are thrown away.
    start();
    EXPECT_FALSE(exists("models/moonshine-base.extracting") || info("moonshine-base").is_downloaded);
    EXPECT_EQ(must(read_file(folder / "models/moonshine-base.partial")), archive);

    // Once the model folder is in place, the archive has done its work.
    fs::remove(folder / "models/moonshine-base.partial");
    folder.write("models/moonshine-base/model.onnx", "x");
    folder.write("models/moonshine-base.extracting/archive", archive);
    start();
    EXPECT_FALSE(exists("models/moonshine-base.extracting") || exists("models/moonshine-base.partial"));
    EXPECT_TRUE(info("moonshine-base").is_downloaded);
}

using Migration = ModelFixture;

TEST_F(Migration, CopiesTheShippedModelButNeverOverTheUsers) {
    folder.write("resources/models/ggml-small.bin", "shipped");
    // A copy cut short, with 3 of the 7 bytes. It must neither be taken for the model nor stay
    // behind.
    folder.write("models/ggml-small.bin.migrating", "shi");
    EXPECT_EQ(must(read_file(must(start().get_model_path("small")))), "shipped");
    EXPECT_FALSE(exists("models/ggml-small.bin.migrating"));

    folder.write("models/ggml-small.bin", "the user's");
    EXPECT_EQ(must(read_file(must(start().get_model_path("small")))), "the user's");
}

TEST_F(Migration, AFailedCopyStopsTheStartAndLeavesNoModel) {
    // A folder where the shipped file should be makes the copy fail.
    folder.write("resources/models/ggml-small.bin/not-a-file", "x");
    EXPECT_THROW(start(), std::runtime_error);
    EXPECT_TRUE(fs::is_empty(folder / "models"));
}

TEST_F(Migration, MovesGigaAmOnlyOnceThereIsAVocabulary) {
    const CapturedLog log;
    folder.write("models/giga-am-v3.int8.onnx", "weights");
    folder.write("models/giga-am-v3.int8.onnx.partial", "x");
    // Without a vocabulary the weights stay where they are, so a later start can still move them.
    start();
    EXPECT_TRUE(log.contains("GigaAM vocabulary is missing"));
    EXPECT_FALSE(info("gigaam-v3-e2e-ctc").is_downloaded);

    folder.write("resources/models/gigaam_vocab.txt", "words");
    const fs::path model = must(start().get_model_path("gigaam-v3-e2e-ctc"));
    EXPECT_EQ(must(read_file(model / "model.int8.onnx")), "weights");
    EXPECT_EQ(must(read_file(model / "vocab.txt")), "words");
    // The old file has become a folder with weights and vocabulary, and its stale ".partial" goes
    // with it.
    EXPECT_FALSE(exists("models/giga-am-v3.int8.onnx") || exists("models/giga-am-v3.int8.onnx.partial"));

    // As if the program had been killed just before the last step.
    fs::rename(model, with_suffix(model, ".migrating"));
    // The old file is gone by now and the ".migrating" folder holds the only weights, so start()
    // has to finish the rename. Deleting the folder, as happens to a leftover file copy, would
    // lose the model.
    EXPECT_EQ(must(read_file(must(start().get_model_path("gigaam-v3-e2e-ctc")) / "model.int8.onnx")), "weights");
}

}  // namespace
}  // namespace quenlix::testing
