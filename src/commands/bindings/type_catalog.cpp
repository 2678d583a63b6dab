/*
 * Writes the TypeScript text for the types that TypeCatalog::spell meets. For a named type, spell
 * calls begin_declaration, works out the definition and then calls finish_declaration, while
 * unnamed types are spelled in place. The text from declarations() is complete once all spelling
 * is done.
 */
#include "commands/bindings/type_catalog.h"

#include <algorithm>

#include <fmt/core.h>

#include "base/text.h"

namespace quenlix {

std::string doc_comment(std::string_view doc, std::string_view indent) {
    if (doc.empty()) return "";
    if (!contains(doc, "\n")) return fmt::format("{}/** {} */\n", indent, doc);
    std::string comment = fmt::format("{}/**\n", indent);
    // An empty line gets a bare star, with no space trailing after it.
    for (const auto line : split(doc, '\n'))
        comment += fmt::format("{} *{}{}\n", indent, line.empty() ? "" : " ", line);
    return comment + fmt::format("{} */\n", indent);
}

std::string TypeCatalog::declarations() const {
    std::string text;
    // The map is sorted, so the output does not depend on which type was met first.
    for (const auto& [name, declaration] : declarations_) text += "\n" + declaration;
    return text;
}

std::string TypeCatalog::record_of(const std::vector<Member>& members) {
    std::string text = "{\n";
    for (const Member& member : members) {
        // Every presence other than Required makes the member optional, as in "name?: string".
        const std::string_view mark = member.presence == Presence::Required ? "" : "?";
        text += fmt::format("{}  {}{}: {};\n", doc_comment(member.doc, "  "), member.name, mark, member.type);
    }
    return text + "}";
}

std::string TypeCatalog::union_of(const std::vector<Literal>& literals) {
    // One documented literal is enough to put each literal on a line of its own.
    const bool one_line = std::ranges::all_of(literals, &std::string_view::empty, &Literal::doc);
    std::string text;
    for (const Literal& literal : literals) {
        if (!one_line) text += "\n" + doc_comment(literal.doc, "  ") + " ";
        // On one line, the first literal finds the text empty and gets no bar. In the long form
        // the text already holds a line break, so the first gets a leading bar, which TypeScript
        // allows.
        if (!text.empty()) text += " | ";
        text += quote(literal.name);
    }
    return text;
}

std::string TypeCatalog::list_of(const std::string& element) {
    // The brackets bind tighter than the bar, so a list of "string | null" must become "(string |
    // null)[]".
    return contains(element, " | ") ? "(" + element + ")[]" : element + "[]";
}

bool TypeCatalog::begin_declaration(std::string_view name) {
    // The empty entry made here is what ends the recursion for a type that contains itself. The
    // map keeps views, so the names must outlive the catalog.
    return declarations_.try_emplace(name).second;
}

void TypeCatalog::finish_declaration(std::string_view name, std::string_view doc, const std::string& definition) {
    // A union in the long form begins with a line break, and a space before it would trail after
    // the equals sign.
    const std::string_view gap = definition.starts_with('\n') ? "" : " ";
    declarations_[name] = fmt::format("{}export type {} ={}{};\n", doc_comment(doc, ""), name, gap, definition);
}

}  // namespace quenlix
