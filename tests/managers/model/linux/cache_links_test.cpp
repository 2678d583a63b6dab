/*
 * Checks how deleting and listing models treat snapshot entries that are symbolic links, as in a
 * Hugging Face cache. Deleting removes the link, and its target too if that lies among the blobs.
 */
#include "model_fixture.h"

namespace quenlix::testing {
namespace {

class CacheLinks : public ModelFixture {
protected:
    fs::path link_extra_file_to(const fs::path& target) {
        // Caching the default file first creates the snapshot folder that the link needs. Relative
        // targets start from that folder, so "../../blobs/tag" leads to blob_.
        const fs::path link = cache(kRepository, kDefaultFile).replace_filename(kExtraFile);
        fs::create_symlink(target, link);
        return link;
    }

    const fs::path blob_ = folder.write(cache_folder(kRepository) + "/blobs/tag", "x");
};

TEST_F(CacheLinks, AnExtraQuantisationGoesWithItsBlob) {
    const fs::path link = link_extra_file_to("../../blobs/tag");
    must(start().delete_model(kExtraModel));
    EXPECT_FALSE(fs::is_symlink(link) || path_exists(blob_) || is_listed(kExtraModel));
    EXPECT_TRUE(info(kDefaultModel).is_downloaded);
}

TEST_F(CacheLinks, ATargetOutsideTheBlobsIsSpared) {
    const fs::path document = folder.write("document.txt", "x");
    // The target begins like a blob path, but the three steps up after "blobs" lead through the
    // repository and "hub" to the test folder itself.
    const fs::path link = link_extra_file_to("../../blobs/../../../document.txt");
    must(start().delete_model(kExtraModel));
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_TRUE(path_exists(document));
}

TEST_F(CacheLinks, ADanglingLinkIsNoModel) {
    link_extra_file_to("../../blobs/gone");
    start();
    EXPECT_FALSE(is_listed(kExtraModel));
}

}  // namespace
}  // namespace quenlix::testing
