/*
 * Checks how a model that arrives as a tar.gz archive is unpacked and put in place. Each test
 * packs its archive in memory with tar_gz(), lets the test server offer it and runs a download,
 * then looks at the returned text, the announced events and what is on disk. tree_of() turns an
 * unpacked folder into a map, so that one comparison finds missing, extra and wrong files alike.
 */
#include <map>

#include <archive.h>
#include <archive_entry.h>

#include "base/handle.h"
#include "download_fixture.h"

namespace quenlix::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

enum class Kind { File, Folder, SymbolicLink, HardLink };

struct Entry {
    std::string name;
    /// The content, or a link's target.
    std::string text = "x";
    Kind kind = Kind::File;
};

// The packed entries must fit into the 1 MiB buffer, as no result of libarchive is checked here.
// The library keeps `size` at the number of bytes written so far.
std::string tar_gz(const std::vector<Entry>& entries) {
    std::string bytes(1 << 20, '\0');
    std::size_t size = 0;
    const Handle<archive, archive_write_free> writer(archive_write_new());
    archive_write_add_filter_gzip(writer.get());
    archive_write_set_format_gnutar(writer.get());
    archive_write_open_memory(writer.get(), bytes.data(), bytes.size(), &size);
    for (const auto& [name, text, kind] : entries) {
        const Handle<archive_entry, archive_entry_free> entry(archive_entry_new());
        archive_entry_set_pathname(entry.get(), name.c_str());
        // A hard link goes in as a regular file; the link target set below is what makes it a
        // link.
        archive_entry_set_filetype(entry.get(), kind == Kind::Folder         ? AE_IFDIR
                                                : kind == Kind::SymbolicLink ? AE_IFLNK
                                                                             : AE_IFREG);
        if (kind == Kind::SymbolicLink) archive_entry_set_symlink(entry.get(), text.c_str());
        if (kind == Kind::HardLink) archive_entry_set_hardlink(entry.get(), text.c_str());
        // A tar header states the size ahead of the data, so it must be set before the header is
        // written.
        if (kind == Kind::File) archive_entry_set_size(entry.get(), std::ssize(text));
        archive_write_header(writer.get(), entry.get());
        if (kind == Kind::File) archive_write_data(writer.get(), text.data(), text.size());
    }
    // Closing writes the end of the tar and gzip streams, so `size` is final only after it.
    archive_write_close(writer.get());
    return bytes.substr(0, size);
}

using Tree = std::map<std::string, std::string>;

class Extraction : public DownloadFixture {
protected:
    /// Every file below the folder with its content.
    Tree tree_of(const std::string& name) const {
        Tree tree;
        // The iterator does not descend into linked folders, but reading follows links: a link to
        // a file is listed with its target's content.
        for (const auto& entry : fs::recursive_directory_iterator(folder / name)) {
            if (entry.is_directory()) continue;
            tree[replace_all(to_utf8(entry.path().lexically_relative(folder / name)), "\\", "/")] =
                must(read_file(entry));
        }
        return tree;
    }

    const std::string id_ = "moonshine-base";
    const std::string model_ = "models/moonshine-base";
};

TEST_F(Extraction, FindsTheModelFolderInAnArchive) {
    // A single top folder is stripped, and `stray` beside it is dropped. Without a folder, or with
    // two, the names stay as they are, and of two entries named `a` the later wins. The soft link
    // comes before its target and leads through `m`, a name that the published tree no longer has,
    // yet it must still read as `x`.
    const std::pair<std::vector<Entry>, Tree> cases[] = {
        {{{"./inner/", "", Kind::Folder}, {"./inner/a"}, {"inner/sub/b"}, {"stray"}}, {{"a", "x"}, {"sub/b", "x"}}},
        {{{"a", "old"}, {"a", "new"}, {"empty", ""}}, {{"a", "new"}, {"empty", ""}}},
        {{{"one/a"}, {"two/b"}}, {{"one/a", "x"}, {"two/b", "x"}}},
        {{{"m/soft", "../m/a", Kind::SymbolicLink}, {"m/a"}, {"m/hard", "m/a", Kind::HardLink}},
         {{"a", "x"}, {"hard", "x"}, {"soft", "x"}}},
    };
    start();
    for (const auto& [entries, tree] : cases) {
        // Remains of an earlier unpacking must not get into the new tree, where they would show up
        // as an extra key.
        folder.write(model_ + ".extracting/unpacked/leftover", "x");
        serve_file(tar_gz(entries));
        events.clear();
        EXPECT_EQ(download(id_), kSuccess);
        EXPECT_EQ(tree_of(model_), tree);
        EXPECT_THAT(events_but_progress(),
                    ElementsAre("model-verification-started", "model-verification-completed",
                                "model-extraction-started", "model-extraction-completed", "model-download-complete"));
        EXPECT_TRUE(manager->get_model_path(id_));
        // With the model gone the next case downloads afresh, and an empty folder shows that no
        // partial file or unpacking folder stayed behind.
        fs::remove_all(folder / model_);
        EXPECT_TRUE(fs::is_empty(folder / "models"));
    }
}

TEST_F(Extraction, TouchesNothingOutsideTheFolder) {
    const std::string outside = to_utf8(folder / "outside");
    folder.write("outside/secret", "safe");
    // The number of dots fits the unpacking folder models/moonshine-base.extracting/unpacked:
    // three steps up from there, or four from `m` inside it, lead to the folder that holds
    // `outside`. The last two entries belong together: if the hard link were made, writing
    // `m/rooted` again would overwrite the secret through it.
    serve_file(tar_gz({{"m/a"},
                       {"../../../outside/dots"},
                       {"m/..\\..\\..\\..\\outside\\backslashes"},
                       {outside + "/absolute"},
                       {"m/door", outside, Kind::SymbolicLink},
                       {"m/door/through"},
                       {"m/soft", "../../../../outside/secret", Kind::SymbolicLink},
                       {"m/hard", "../../../outside/secret", Kind::HardLink},
                       {"m/rooted", outside + "/secret", Kind::HardLink},
                       {"m/rooted", "overwritten"}}));
    EXPECT_EQ(download(id_), kSuccess);
    EXPECT_EQ(tree_of("outside"), (Tree{{"secret", "safe"}}));
    for (const auto& [name, content] : tree_of(model_)) EXPECT_NE(content, "safe") << name;
}

TEST_F(Extraction, ADamagedArchiveLeavesNothingBehind) {
    const std::string whole = tar_gz({{"m/a", random_bytes(600'000)}});
    std::string flipped = whole;
    // Random bytes hardly compress, so byte 300,000 lies amid the file's data. Tar has checksums
    // for its headers only; it takes gzip's to notice this bit.
    flipped[300'000] ^= 1;
    for (const std::string& bytes : {std::string("<html>"), whole.substr(0, 300'000), flipped, tar_gz({})}) {
        serve_file(bytes);
        events.clear();
        EXPECT_THAT(download(id_), StartsWith("Failed to extract archive: "));
        ASSERT_EQ(events.payloads("model-extraction-failed").size(), 1);
        EXPECT_EQ(events.payloads("model-extraction-failed"), events.payloads("model-download-failed"));
        EXPECT_TRUE(fs::is_empty(folder / "models"));
    }
}

TEST_F(Extraction, AnyOtherFailureIsAnnouncedAndCleanedUpToo) {
    serve_file(tar_gz({{"m/a"}}));
    // Takes the archive away once extraction is announced, so that the failure comes from a
    // missing file and not from bad data.
    events.listen("model-extraction-started", [this](const Event&) { fs::remove(folder / (model_ + ".partial")); });
    EXPECT_NE(download(id_), kSuccess);
    EXPECT_EQ(events.payloads("model-extraction-failed").size(), 1);
    EXPECT_TRUE(fs::is_empty(folder / "models"));
}

TEST_F(Extraction, ALateCancelStopsNothingAndAFileInTheWayIsReplaced) {
    folder.write(model_, "not a folder");
    serve_file(tar_gz({{"m/a"}}));
    events.listen("model-verification-started", [this](const Event&) { manager->cancel_download(id_); });
    EXPECT_EQ(download(id_), kSuccess);
    // A cancelled download returns kSuccess as well, so only the last event and the model's state
    // prove that this one was completed.
    EXPECT_EQ(events.names().back(), "model-download-complete");
    EXPECT_TRUE(info(id_).is_downloaded);
}

}  // namespace
}  // namespace quenlix::testing
