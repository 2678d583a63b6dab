/*
 * Times the discovery of a 4 GiB model against a 4 MiB one with the same header, which shows
 * whether the cost grows with the size of the tensors.
 */
#include "managers/model/discovery.h"
#include "support/compare.h"
#include "support/gguf_bytes.h"
#include "support/places.h"
#include "support/results.h"

namespace quenlix::testing {
namespace {

/// A models folder with one custom model: a real header and vocabulary, then a hole for its tensors.
class FolderWithModel {
public:
    explicit FolderWithModel(std::uint64_t size) {
        const auto header =
            gguf::header({gguf::text("general.architecture", "whisper"),
                          gguf::texts("tokenizer.ggml.tokens", std::vector<std::string>(50'000, "token"))});
        // Growing the file leaves the header as it is and reads as zeros beyond it. The size must
        // exceed the header, whose 50,000 tokens take about 650 kB.
        fs::resize_file(folder_.write("model.gguf", header), size);
    }

    void operator()() const {
        // A fresh registry for each call, so nothing found earlier can shorten the work.
        ModelRegistry registry;
        must(discover_local_models({folder_.path(), HfCache(), bundled_catalog()}, registry));
        bench::keep(registry.at("model"));
    }

private:
    TemporaryFolder folder_;
};

}  // namespace
}  // namespace quenlix::testing

int main() {
    const quenlix::testing::FolderWithModel large(4ULL << 30);
    const quenlix::testing::FolderWithModel small(4ULL << 20);
    quenlix::bench::compare({"Discovering a 4 GB model", "a 4 MB model", 2.0}, std::cref(large), std::cref(small), 101);
}
