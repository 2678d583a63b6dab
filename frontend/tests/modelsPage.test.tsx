import { render, screen, waitFor, within } from "@testing-library/react";
import user from "@testing-library/user-event";
import { beforeEach, describe, expect, test } from "vitest";
import { i18n } from "@/i18n";
import { ModelsSettings } from "@/models/ModelsSettings";
import {
  formatModelSize,
  getModelDisplayName,
  getQuantizationTag,
  summarizeLanguages,
} from "@/models/modelTexts";
import { bridge } from "@tests/support/mockBridge";
import { loadModels, model } from "@tests/support/records";

test("sizes, quantization tags, languages and names", () => {
  const sizes = [75, 142, 1536, 10240, 0].map((size) => formatModelSize(size).replace(",", "."));
  expect(sizes).toEqual(["75.0 MB", "142 MB", "1.5 GB", "10 GB", "Unknown size"]);

  const files = ["m-Q4_K_M.gguf", "m.q8_0.gguf", "m_IQ4_XS.gguf", "m-bf16.gguf", "ggml-small.bin"];
  expect(files.map(getQuantizationTag)).toEqual(["Q4_K_M", "Q8_0", "IQ4_XS", "BF16", undefined]);

  expect(summarizeLanguages(["en", "en-US"], i18n.t)).toBe("English only");
  expect(summarizeLanguages(["nb", "no", "de"], i18n.t)).toBe("2 languages");

  expect(getModelDisplayName(model("parakeet-tdt-0.6b-v2"), i18n.t)).toBe("Parakeet V2");
  expect(getModelDisplayName(model("org/repo/m.gguf", { name: "Own" }), i18n.t)).toBe("Own");
});

describe("the models page", () => {
  const names = (section: string) =>
    within(screen.getByRole("region", { name: section }))
      .queryAllByRole("heading", { level: 3 })
      .map((heading) => heading.textContent);
  const owned = () => names("Downloaded Models");
  const offered = () => names("Available to Download");

  beforeEach(async () => {
    const source = { Url: { url: "http://models.invalid/old", sha256: null } };
    await loadModels(
      [
        model("Custom", { is_custom: true, is_downloaded: true }),
        model("Plain", { is_downloaded: true }),
        model("Current", { is_downloaded: true }),
        model("Old", { source }),
        model("Nordic", { supported_languages: ["nb"], description: "Whisper based" }),
        model("Live", { supports_streaming: true }),
      ],
      "Current",
    );
    render(<ModelsSettings />);
  });

  test("groups and orders the models, and moves a download up until it is cancelled", async () => {
    expect(owned()).toEqual(["Current", "Plain", "Custom"]);
    expect(offered()).toEqual(["Nordic", "Live"]);

    bridge.hold("download_model");
    bridge.answer("cancel_download");
    await user.click(screen.getByRole("button", { name: "Live" }));
    expect(owned()).toEqual(["Current", "Plain", "Live", "Custom"]);
    await user.click(screen.getByRole("button", { name: "Cancel download" }));
    await waitFor(() => expect(offered()).toEqual(["Nordic", "Live"]));
    expect(bridge.callsOf("download_model")).toEqual([{ modelId: "Live" }]);
  });

  test("filters by language, text and capability", async () => {
    await user.click(screen.getByRole("button", { name: "All Languages" }));
    await user.keyboard("xx{Enter}");
    expect(screen.getByText("No languages found")).toBeVisible();
    await user.keyboard("{Backspace>2/}norw{Enter}");
    expect(screen.queryByRole("listbox")).toBeNull();
    await user.type(screen.getByRole("textbox"), " WHISPER ");
    expect([owned(), offered()]).toEqual([[], ["Nordic"]]);

    await user.click(screen.getByRole("button", { name: /live streaming/ }));
    expect(screen.getByText("No models match this filter.")).toBeVisible();
  });

  test("deletes only when confirmed, and Enter on Delete does not select the model", async () => {
    bridge.answer("plugin:dialog|ask", false);
    await user.click(screen.getByTitle("Delete Current"));
    expect(bridge.callsOf("plugin:dialog|ask")[0].message).toMatch(/is your active model/);

    bridge.answer("plugin:dialog|ask", true);
    bridge.answer("delete_model");
    screen.getByTitle("Delete Plain").focus();
    await user.keyboard("{Enter}");
    await waitFor(() => expect(bridge.callsOf("delete_model")).toEqual([{ modelId: "Plain" }]));
    expect(bridge.callsOf("set_active_model")).toEqual([]);
  });
});

test("says which models this build cannot load in place of recommending them, and still downloads them", async () => {
  await loadModels([
    model("Unified", { is_recommended: true, loads_in_this_build: false }),
    model("Whisper", { is_recommended: true }),
    model("Other", { loads_in_this_build: false }),
  ]);
  render(<ModelsSettings />);
  const badges = (name: string) =>
    within(screen.getByRole("button", { name }))
      .queryAllByText(/Recommended|Not supported in this build/)
      .map((badge) => [badge.textContent, badge.title]);
  const unsupported = [
    "Not supported in this build",
    "This build cannot load this model's file format. You can still download it.",
  ];
  expect(badges("Unified")).toEqual([unsupported]);
  expect(badges("Whisper")).toEqual([["Recommended", ""]]);
  expect(badges("Other")).toEqual([unsupported]);

  bridge.hold("download_model");
  await user.click(screen.getByRole("button", { name: "Unified" }));
  expect(bridge.callsOf("download_model")).toEqual([{ modelId: "Unified" }]);
});
