/*
 * Gives the model tests a common fixture that lays out Hugging Face cache entries in a temporary
 * folder and asks the manager about the outcome. Files are normally put in place first, then the
 * manager is started.
 */
#pragma once

#include <gmock/gmock.h>

#include "base/file.h"
#include "base/text.h"
#include "support/gguf_bytes.h"
#include "support/test_models.h"

namespace quenlix::testing {

inline const std::string kRepository = "lumbo-computer/parakeet-unified-en-0.6b-gguf";
inline const std::string kDefaultFile = "parakeet-unified-en-0.6b-Q8_0.gguf";
inline const std::string kExtraFile = "parakeet-unified-en-0.6b-Q4_K_M.gguf";
// A model from a repository has the repository, a slash and the filename as its id.
inline const std::string kDefaultModel = kRepository + "/" + kDefaultFile;
inline const std::string kExtraModel = kRepository + "/" + kExtraFile;

class ModelFixture : public ::testing::Test, public TestModels {
protected:
    static std::string speech_model() { return gguf::header({gguf::text("general.architecture", "whisper")}); }

    static std::string cache_folder(const std::string& repository) {
        // "a/b" becomes "hub/models--a--b".
        return "hub/models--" + replace_all(repository, "/", "--");
    }

    /// Puts a file into the cache as a system without links does, and returns its snapshot entry.
    fs::path cache(const std::string& repository, const std::string& filename,
                   const std::string& bytes = speech_model(), const std::string& revision = "main") {
        // The ref names the snapshot folder, and its trailing newline must not become part of that
        // name. Every revision written here points to the same snapshot.
        folder.write(cache_folder(repository) + "/refs/" + revision, "c0ffee\n");
        return folder.write(cache_folder(repository) + "/snapshots/c0ffee/" + filename, bytes);
    }

    // Needs a started manager.
    bool is_listed(const std::string& model_id) const { return manager->get_model_info(model_id).has_value(); }
    bool exists(const std::string& name) const { return path_exists(folder / name); }
};

}  // namespace quenlix::testing
