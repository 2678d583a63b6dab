/*
 * Checks what deleting a model removes from disk, from the list and from the events. Each test
 * lays out files in the models folder or the Hugging Face cache, starts the manager so that it
 * finds them, and deletes by id.
 */
#include "model_fixture.h"

namespace quenlix::testing {
namespace {

using ::testing::ElementsAre;

using Deletion = ModelFixture;

TEST_F(Deletion, EmptiesTheModelsFolderAndUpdatesTheList) {
    for (const auto* name : {"ggml-small.bin", "ggml-small.bin.partial", "moonshine-base/model.onnx", "mine.bin"}) {
        folder.write(std::string("models/") + name, "x");
    }
    start();
    // There is no file for medium, yet deleting it succeeds and is announced like the others.
    for (const auto* id : {"small", "moonshine-base", "mine", "medium"}) must(manager->delete_model(id));

    EXPECT_TRUE(fs::is_empty(folder / "models"));
    EXPECT_FALSE(info("small").is_downloaded || info("moonshine-base").is_downloaded || is_listed("mine"));
    EXPECT_EQ(info("small").partial_size, 0);
    // A custom model is listed only because of its file, so a second deletion no longer knows it;
    // catalog models stay listed as not downloaded.
    EXPECT_EQ(error_of(manager->delete_model("mine")), "Model not found: mine");
    EXPECT_THAT(events.payloads("model-deleted"), ElementsAre("small", "moonshine-base", "mine", "medium"));
}

TEST_F(Deletion, ACatalogModelTakesItsWholeRepository) {
    cache(kRepository, kDefaultFile);
    cache(kRepository, kExtraFile);
    // A copy in the models folder has to go as well, or the model would still count as downloaded.
    folder.write("models/" + kDefaultFile, "x");
    must(start().delete_model(kDefaultModel));
    EXPECT_FALSE(exists(cache_folder(kRepository)));
    EXPECT_FALSE(info(kDefaultModel).is_downloaded);
    EXPECT_FALSE(is_listed(kExtraModel));
}

TEST_F(Deletion, AForeignCacheFileGoesAlone) {
    const fs::path file = cache("org/name", "speech.gguf");
    const fs::path neighbour = cache("org/name", "other.safetensors");
    // Has the same file name as the cached model but belongs to the user, so it must stay.
    const fs::path namesake = folder.write("models/speech.gguf", "the user's");
    must(start().delete_model("org/name/speech.gguf"));
    EXPECT_FALSE(path_exists(file));
    EXPECT_TRUE(path_exists(neighbour) && path_exists(namesake));
}

TEST_F(Deletion, AFailureIsReportedAndKeepsTheEntry) {
    // A folder in the file's place is refused even to an administrator.
    cache(kRepository, kExtraFile + "/inner");
    EXPECT_FALSE(start().delete_model(kExtraModel));
    EXPECT_TRUE(info(kExtraModel).is_downloaded);
    EXPECT_THAT(events.names(), ElementsAre());
}

}  // namespace
}  // namespace quenlix::testing
