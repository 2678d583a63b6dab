/*
 * Checks the catalog built into the program and the parser behind it. The bundled tests pin its
 * size, default files and ranking, while the others parse a minimal document, either as it stands
 * or with one piece of text replaced to provoke a particular error.
 */
#include "catalog/catalog.h"

#include <gmock/gmock.h>

#include "base/text.h"
#include "support/results.h"

namespace quenlix::testing {
namespace {

using ::testing::HasSubstr;

// Optional fields such as the revision and the mirrors are left out. The error cases replace
// pieces of this text literally, so a change in its spacing or order has to be carried over to
// them.
constexpr std::string_view kSmallest = R"({"models": [{"id": "org/one", "name": "One", "description": "",
    "languages": [], "capabilities": {"streaming": true, "translate": false, "lang_detect": false}, "slug": [{}],
    "speed_score": null, "files": [{"filename": "a.gguf", "quant": "A", "size_bytes": 1}]}]})";

TEST(BundledCatalog, HoldsEveryModelWithItsDefaultFile) {
    const auto& entries = bundled_catalog().entries();
    std::size_t files = 0;
    for (const CatalogEntry& entry : entries) {
        files += entry.files.size();
        // Stops the test on a null pointer, because the next lines dereference it.
        ASSERT_NE(entry.default_file(), nullptr) << entry.repo_id;
        EXPECT_EQ(entry.default_file()->quant, entry.default_quant) << entry.repo_id;
        EXPECT_FALSE(contains(entry.default_file()->filename, "/")) << entry.repo_id;
    }
    // These totals are exact, so adding or removing a model or file in the catalog means updating
    // them.
    EXPECT_EQ(entries.size(), 69);
    EXPECT_EQ(files, 367);
}

TEST(BundledCatalog, RanksOnlyDefaultFiles) {
    const Catalog& catalog = bundled_catalog();
    const std::string repository = "lumbo-computer/parakeet-unified-en-0.6b-gguf";
    // Both files belong to the same repository, but the rank goes to the default quantisation
    // alone; the other one counts as unranked.
    EXPECT_EQ(catalog.rank_of(repository + "/parakeet-unified-en-0.6b-Q8_0.gguf"), 1);
    EXPECT_EQ(catalog.rank_of(repository + "/parakeet-unified-en-0.6b-Q4_K_M.gguf"), kUnranked);
    EXPECT_TRUE(catalog.is_non_default_catalog_quant(repository, "parakeet-unified-en-0.6b-Q4_K_M.gguf"));
    EXPECT_FALSE(catalog.is_non_default_catalog_quant(repository, "parakeet-unified-en-0.6b-Q8_0.gguf"));
    // The file name is known but the repository is not, so the answer is false: the name alone
    // does not make it a catalog file.
    EXPECT_FALSE(catalog.is_non_default_catalog_quant("other/repository", "parakeet-unified-en-0.6b-Q4_K_M.gguf"));
}

TEST(Catalog, FillsInWhatIsOptional) {
    const Catalog catalog = must(Catalog::parse(kSmallest));
    // A copy, because the files are cleared below and the catalog gives out its entries for
    // reading.
    CatalogEntry entry = catalog.entries().at(0);
    EXPECT_TRUE(catalog.mirrors().empty());
    EXPECT_EQ(entry.id(), "org/one/a.gguf");
    EXPECT_EQ(entry.speed_score, 0);
    EXPECT_EQ(entry.revision, std::nullopt);
    // With no files there is no default file name to append, and the id ends at the slash.
    entry.files.clear();
    EXPECT_EQ(entry.id(), "org/one/");
}

TEST(Catalog, RefusesWhatBreaksTheSchema) {
    // Each \"from\" must occur in the smallest document, or the unchanged text would parse without
    // error. The rank 4294967296 is 2^32, one more than 32 unsigned bits can hold. Null is
    // accepted for the speed score but not for \"recommended\".
    const struct {
        std::string_view from, to, error;
    } cases[] = {
        {R"("name": "One",)", "", "missing field `name`"},
        {R"("name": "One",)", R"("name": "One", "name": "Two",)", "duplicate field `name`"},
        {R"("size_bytes": 1)", R"("size_bytes": -1)", "invalid value for field `size_bytes`"},
        {R"("speed_score": null)", R"("speed_score": true)", "invalid value for field `speed_score`"},
        {R"("speed_score": null)", R"("recommended_rank": 4294967296)", "invalid value for field `recommended_rank`"},
        {R"("speed_score": null)", R"("recommended": null)", "must be boolean"},
        {"}]}]}", "}]}]} x", "expected end of input"},
    };
    for (const auto& [from, to, error] : cases) {
        EXPECT_THAT(error_of(Catalog::parse(replace_all(kSmallest, from, to))), HasSubstr(error));
    }
}

}  // namespace
}  // namespace quenlix::testing
