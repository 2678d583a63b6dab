/*
 * Generates TypeScript bindings from C++ handlers and type descriptions, and compares them with
 * the expected text. A small set of commands and a recursive type cover the mapping of signatures,
 * optional values and docs, and one command is then run to show that its JSON agrees with the
 * generated type. The last test applies the generator to the program's own command table.
 */
#include "commands/bindings/bindings.h"

#include <gmock/gmock.h>

#include "commands/command_table.h"

namespace quenlix::testing {
namespace {

enum class Side { Left, Right };
constexpr auto describe(Type<Side>) {
    // Two names lead to Right. The generated type lists \"right\" and leaves out \"starboard\", so
    // the second name is not offered to the page.
    return enumeration<Side>("Side", {{Side::Left, "left"}, {Side::Right, "right"}, {Side::Right, "starboard"}});
}

// The type contains itself through a vector, so the generator must refer to it by name instead of
// expanding it without end.
struct TreeNode {
    std::vector<TreeNode> children;
    std::vector<std::optional<float>> weights;
    std::optional<Side> side;
};
constexpr auto describe(Type<TreeNode>) {
    // The omitted-when-none field becomes \"side?\" in TypeScript and is absent from the JSON,
    // while a missing weight stays as null to keep its position in the array.
    return record("TreeNode", field("children", &TreeNode::children),
                  documented(field("weights", &TreeNode::weights), "In grams."),
                  field("side", &TreeNode::side, Presence::OmittedWhenNone));
}

// C++ does not expose parameter names, so the page's names come from the strings given with the
// command. Returning a Result selects invokeForResult in the bindings, unlike the two plain
// handlers below.
Result<TreeNode> grow(const CommandContext&, const std::string&, std::optional<std::int64_t>) {
    return TreeNode{.weights = {0.7F, std::nullopt}};
}
void shake(const CommandContext&, Side) {}
bool is_tall(const CommandContext&) {
    return true;
}

TEST(Bindings, FollowFromTheHandlersSignatures) {
    const Command commands[] = {
        documented(async_command("grow_a_tree", grow, "treeName", "height"), "Slowly.\nSurely."),
        command("shake", shake, "side"),
        command("is_tall", is_tall),
    };
    // TreeNode is both a command's result and an event's payload, yet its type is exported once.
    const TypeSpeller payloads[] = {&TypeCatalog::spell<TreeNode>};
    // Compares the end of the text, so the preamble before the commands can change without
    // breaking this test.
    EXPECT_THAT(generate_bindings(commands, payloads), ::testing::EndsWith(R"(
export const commands = {
  /**
   * Slowly.
   * Surely.
   */
  growATree: (treeName: string, height: number | null): Promise<Result<TreeNode>> => invokeForResult("grow_a_tree", { treeName, height }),
  async shake(side: Side): Promise<void> { await invoke("shake", { side }); },
  isTall: (): Promise<boolean> => invoke("is_tall"),
};

export const events = {
  treeNode: typedEvent<TreeNode>("tree-node"),
};

export type Side = "left" | "right";

export type TreeNode = {
  children: TreeNode[];
  /** In grams. */
  weights: (number | null)[];
  side?: Side | null;
};
)"));

    StateRegistry state;
    // The height is left out and arrives as an empty optional. An empty registry is enough,
    // because the handler ignores its context.
    const auto answer = commands[0].run(commands[0], CommandContext(state), {{"treeName", "oak"}});
    EXPECT_EQ(to_json_text(answer.value()), R"({"children":[],"weights":[0.7,null]})");
}

TEST(Bindings, CarryTheDocsOfTheTypesAndTheirParts) {
    const std::string bindings = generate_bindings(command_table(), typed_event_payloads());
    // Each snippet joins the end of a doc to the declaration below it, with line breaks and
    // indentation, so a doc attached to the wrong type or field fails the test.
    const char* const docs[] = {
        "/** Emitted to switch the streaming overlay to a working spinner. */\nexport type StreamPhaseEvent",
        "  /** Present only when `phase` is `Working`. */\n  kind?:",
        "/** Phase of the streaming overlay card, emitted to drive its UI state. */\nexport type StreamPhase",
        "   */\n  | \"listening\"",
        "  /** Finalizing or post-processing — show a spinner. */\n  | \"working\"",
        "/** Semantic kind of \"working\" phase, used to localize the spinner label. */\nexport type StreamWorkKind",
        "  /** A direct HTTP download from a URL (the catalog's download host). */\n  | {\n      Url:",
        "        /** The expected SHA-256, to verify the file; null skips the check. */\n        sha256:",
        "   */\n  | { HuggingFace:",
        "   */\n  | \"Local\";",
        "`paste_tx`. Windows and Linux (X11), for the paste methods that go\n   * through the clipboard.\n   */\n"
        "  reliable_paste?:",
    };
    for (const char* doc : docs) EXPECT_THAT(bindings, ::testing::HasSubstr(doc));
}

}  // namespace
}  // namespace quenlix::testing
