/*
 * Checks how the manager builds its model list from the built-in catalog, the models folder and
 * the Hugging Face cache. Tests write small files, start or rescan the manager, and read the
 * entries back by id. What an entry says comes from the file's header where it can be read and
 * otherwise from the file name. A rescan adds and removes entries as files come and go, then
 * announces the new list.
 */
#include "model_fixture.h"
#include "support/captured_log.h"
#include "support/vocalith/miniature_whisper.h"

namespace quenlix::testing {
namespace {

using ::testing::ElementsAre;

using Discovery = ModelFixture;

TEST_F(Discovery, DescribesCustomFiles) {
    // One byte short of 2 MiB, so the expected size of 1 shows rounding down. The content has no
    // readable header, which leaves the file name as the source of the title.
    folder.write("models/my-model_v2.gguf", std::string((2 << 20) - 1, 'x'));
    // Only the first letter of each word changes: ß becomes SS and é becomes É, while the capital
    // T stays. The double underscore gives a single space.
    folder.write("models/ßtraße__éTé.bin", "x");
    // The name is trimmed, and zh-Hans and zh-Hant both shorten to zh, which is listed once and in
    // its first place.
    folder.write("models/named.gguf", gguf::header({gguf::text("general.name", " Own Name "),
                                                    gguf::texts("general.languages", {"zh-Hans", "en", "zh-Hant"}),
                                                    gguf::pair("stt.capability.streaming", gguf::kBoolean, "\1")}));
    start();

    const ModelInfo unreadable = info("my-model_v2");
    EXPECT_EQ(unreadable.name, "My Model V2");
    EXPECT_EQ(unreadable.description, "Not officially supported");
    EXPECT_EQ(unreadable.size_mb, 1);
    EXPECT_TRUE(unreadable.is_custom && unreadable.is_downloaded);
    EXPECT_TRUE(std::holds_alternative<LocalSource>(unreadable.source));
    EXPECT_EQ(info("ßtraße__éTé").name, "SStraße ÉTé");

    const ModelInfo named = info("named");
    EXPECT_EQ(named.name, "Own Name");
    EXPECT_THAT(named.supported_languages, ElementsAre("zh", "en"));
    EXPECT_TRUE(named.supports_language_selection && named.supports_streaming && !named.supports_translation);
}

TEST_F(Discovery, TellsWhatAWhisperFileCanDoFromItsHeaderBeforeItLoads) {
    folder.write("models/mine.bin", must(read_file(miniature_whisper("mini-english"))));
    folder.write("models/many.bin", must(read_file(miniature_whisper("mini"))));
    start();
    const ModelInfo english = info("mine");
    EXPECT_THAT(english.supported_languages, ElementsAre("en"));
    EXPECT_TRUE(english.supports_streaming && !english.supports_translation && !english.supports_language_detection);
    const ModelInfo many = info("many");
    EXPECT_EQ(many.supported_languages.size(), 99);
    EXPECT_TRUE(!many.supports_streaming && many.supports_translation && many.supports_language_detection)
        << "seven layers are too many to stream";
}

TEST_F(Discovery, AddsNothingForKnownOrForeignNames) {
    // The first is the catalog's own file. The second would get the id medium, which the catalog
    // already uses, so it neither adds an entry nor counts as that model's download.
    for (const auto* name : {"ggml-small.bin", "medium.bin", ".hidden.gguf", "notes.txt", "folder.gguf/inner.gguf"}) {
        folder.write(std::string("models/") + name, "x");
    }
    folder.write("models/" + kDefaultFile, "x");
    // The header is valid, but its architecture is not one for speech, so the file is left out.
    cache("org/chat", "llama.gguf", gguf::header({gguf::text("general.architecture", "llama")}));
    cache("org/chat", "speech.bin");

    // 85 is the size of the catalog alone, so any added entry would show here.
    EXPECT_EQ(start().get_available_models().size(), 85);
    EXPECT_TRUE(info("small").is_downloaded);
    EXPECT_TRUE(info(kDefaultModel).is_downloaded);
    EXPECT_FALSE(info("medium").is_downloaded);
}

TEST_F(Discovery, ListsAnExtraQuantisationOnlyWhileItExists) {
    start();
    // Runs once with the file in the models folder and once with it in the cache.
    for (const bool in_cache : {false, true}) {
        const fs::path file = in_cache ? cache(kRepository, kExtraFile) : folder.write("models/" + kExtraFile, "x");
        manager->rescan_models();
        EXPECT_EQ(info(kExtraModel).name, "Parakeet Unified EN 0.6B (Q4_K_M)");
        EXPECT_FALSE(info(kExtraModel).is_recommended);
        EXPECT_EQ(must(manager->get_model_path(kExtraModel)), file);

        fs::remove(file);
        manager->rescan_models();
        EXPECT_FALSE(is_listed(kExtraModel));
        EXPECT_TRUE(is_listed(kDefaultModel));
    }
    // Two rescans in each of two rounds; the start itself announces nothing.
    EXPECT_EQ(events.payloads("models-updated").size(), 4);
}

TEST_F(Discovery, FindsSpeechModelsInTheCacheAtAnyRevision) {
    const fs::path file = cache("org/name", "speech.gguf", speech_model(), "v1");
    EXPECT_EQ(must(start().get_model_path("org/name/speech.gguf")), file);
    const ModelInfo model = info("org/name/speech.gguf");
    EXPECT_EQ(model.name, "speech");
    EXPECT_EQ(model.description, "From Hugging Face cache: org/name");
    EXPECT_EQ(std::get<HuggingFaceSource>(model.source).revision, "v1");
    EXPECT_FALSE(model.is_custom);
}

TEST_F(Discovery, ARefCannotLeadOutOfItsRepository) {
    // Creates the repository's folder in the cache, so that the ref written below is looked at.
    cache(kRepository, "placeholder");
    folder.write("outside/" + kDefaultFile, "x");
    folder.write("outside/speech.gguf", speech_model());
    // A ref names the snapshot folder to read. One value climbs out by a relative path and the
    // other is absolute, which would replace the whole path when joined.
    for (const std::string& commit : {std::string("../../../outside"), to_utf8(folder / "outside")}) {
        folder.write(cache_folder(kRepository) + "/refs/main", commit);
        EXPECT_EQ(start().get_available_models().size(), 85);
        EXPECT_FALSE(info(kDefaultModel).is_downloaded);
    }
}

TEST_F(Discovery, AFolderThatCannotBeListedDoesNotStopTheStart) {
    const CapturedLog log;
    // Puts a plain file where the models folder should be, so listing it fails.
    folder.write("models", "a file");
    EXPECT_EQ(start().get_available_models().size(), 85);
    EXPECT_TRUE(log.contains("Failed to discover custom models: "));
}

TEST_F(Discovery, ARescanKeepsLiveEntriesAndIsSkippedWhileOneRuns) {
    folder.write("models/mine.bin", "x");
    // The file has no header that mentions streaming; the flag is set on the live entry, and a
    // rescan that rebuilt it from the file would lose it.
    start().update_model_capabilities("mine", {.streaming = true}, {});
    // Asks for a rescan from inside the announcement of one. It has to be skipped, or each
    // announcement would set off the next.
    events.listen("models-updated", [this](const Event&) { manager->rescan_models(); });
    manager->rescan_models();
    EXPECT_THAT(events.names(), ElementsAre("models-updated"));
    EXPECT_TRUE(info("mine").supports_streaming);
}

}  // namespace
}  // namespace quenlix::testing
