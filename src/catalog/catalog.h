#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/result.h"

namespace quenlix {

/// The branch that stands in wherever no revision is pinned.
inline constexpr std::string_view kMainRevision = "main";

/// The rank of every model that has none.
inline constexpr std::uint32_t kUnranked = std::numeric_limits<std::uint32_t>::max();

/// One downloadable quantisation of a model.
struct QuantFile {
    /// Inside the repository; it may have a folder part.
    std::string filename;
    std::string quant;
    std::uint64_t size_bytes = 0;
    std::optional<std::string> sha256;
};

struct CatalogCaps {
    bool streaming = false;
    bool translate = false;
    bool lang_detect = false;
};

/// One model of the catalog: a Hugging Face repository of GGUF files for the native engine.
struct CatalogEntry {
    std::string repo_id;
    std::optional<std::string> revision;
    std::string name;
    std::string description;
    std::vector<std::string> languages;
    CatalogCaps capabilities;
    /// From 0 to 1.
    float speed_score = 0;
    float accuracy_score = 0;
    std::vector<QuantFile> files;
    std::optional<std::string> default_quant;
    bool recommended = false;
    std::optional<std::uint32_t> recommended_rank;

    /// The file that stands for the model in the list. Null only when there are no files.
    const QuantFile* default_file() const;

    /// The model id of the default file.
    std::string id() const;
};

/// A file of the catalog together with its model.
struct CatalogFile {
    const CatalogEntry& entry;
    const QuantFile& file;

    bool is_default() const { return file.filename == entry.default_file()->filename; }
};

/// The model id of a file in a repository.
std::string repository_model_id(std::string_view repo_id, std::string_view filename);

/// The models on offer. Immutable, and so safe on any thread.
class Catalog {
public:
    static Result<Catalog> parse(std::string_view json_text);

    const std::vector<CatalogEntry>& entries() const { return entries_; }
    const std::vector<std::string>& mirrors() const { return mirrors_; }

    /// The place among the recommended models, 1 first. Only the id of a default file has one.
    std::uint32_t rank_of(const std::string& model_id) const;

    /// The first file of that name, in any repository or in the given one.
    std::optional<CatalogFile> find_file(std::string_view filename) const;
    std::optional<CatalogFile> find_file(std::string_view repo_id, std::string_view filename) const;

    bool is_non_default_catalog_quant(std::string_view repo_id, std::string_view filename) const;

private:
    Catalog(std::vector<CatalogEntry> entries, std::vector<std::string> mirrors);

    std::vector<CatalogEntry> entries_;
    std::vector<std::string> mirrors_;
    std::unordered_map<std::string, std::uint32_t> ranks_;
};

/// The catalog that is compiled into the program, parsed on first use.
const Catalog& bundled_catalog();

}  // namespace quenlix
