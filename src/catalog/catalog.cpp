/*
 * Looks up models and their files in a catalog that is fixed once it is built. Lookups go through
 * the entries in order and hand out references into them, so a result is valid only as long as its
 * catalog. Ranks are the exception: the constructor collects them in a map by model id.
 */
#include "catalog/catalog.h"

#include <algorithm>
#include <stdexcept>

#include "embedded/catalog_json.h"

namespace quenlix {
namespace {

std::optional<CatalogFile> file_named(const CatalogEntry& entry, std::string_view filename) {
    const auto file = std::ranges::find(entry.files, filename, &QuantFile::filename);
    if (file == entry.files.end()) return std::nullopt;
    return CatalogFile{entry, *file};
}

Catalog parse_bundled_catalog() {
    auto catalog = Catalog::parse(embedded::catalog_json())
                       .context("bundled catalog.json is valid JSON matching the catalog schema");
    // The text is part of the program, so no caller can recover from a failure, and it is thrown
    // instead of returned.
    if (!catalog) throw std::logic_error(catalog.error());
    return std::move(*catalog);
}

}  // namespace

const QuantFile* CatalogEntry::default_file() const {
    if (files.empty()) return nullptr;
    // An entry without a default quant matches no file here, and neither does a name that is not
    // in the list; both fall back to the first file.
    const auto file =
        std::ranges::find_if(files, [this](const QuantFile& each) { return each.quant == default_quant; });
    return file == files.end() ? &files.front() : &*file;
}

std::string CatalogEntry::id() const {
    const QuantFile* file = default_file();
    // Without files the id ends in the slash, as in "owner/model/".
    return repository_model_id(repo_id, file != nullptr ? file->filename : "");
}

std::string repository_model_id(std::string_view repo_id, std::string_view filename) {
    return fmt::format("{}/{}", repo_id, filename);
}

Catalog::Catalog(std::vector<CatalogEntry> entries, std::vector<std::string> mirrors)
    : entries_(std::move(entries)), mirrors_(std::move(mirrors)) {
    // Reads the member, since the parameter has been moved from. If two ranked entries share an
    // id, the later rank stands.
    for (const CatalogEntry& entry : entries_) {
        if (entry.recommended_rank) ranks_[entry.id()] = *entry.recommended_rank;
    }
}

std::uint32_t Catalog::rank_of(const std::string& model_id) const {
    const auto rank = ranks_.find(model_id);
    return rank == ranks_.end() ? kUnranked : rank->second;
}

std::optional<CatalogFile> Catalog::find_file(std::string_view filename) const {
    for (const CatalogEntry& entry : entries_) {
        if (auto found = file_named(entry, filename)) return found;
    }
    return std::nullopt;
}

std::optional<CatalogFile> Catalog::find_file(std::string_view repo_id, std::string_view filename) const {
    for (const CatalogEntry& entry : entries_) {
        // Goes on after a miss, so several entries may share one repository.
        if (entry.repo_id != repo_id) continue;
        if (auto found = file_named(entry, filename)) return found;
    }
    return std::nullopt;
}

bool Catalog::is_non_default_catalog_quant(std::string_view repo_id, std::string_view filename) const {
    const auto found = find_file(repo_id, filename);
    // False for a default file and also for one that the catalog doesn't know.
    return found && !found->is_default();
}

const Catalog& bundled_catalog() {
    // The language lets one thread initialise this while others wait. If parsing throws, the next
    // call tries again.
    static const Catalog catalog = parse_bundled_catalog();
    return catalog;
}

}  // namespace quenlix
