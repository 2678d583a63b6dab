import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { expect, it } from "vitest";
import type { LLMPrompt } from "@/bindings";
import { PostProcessingSettings } from "@/settings/postProcessing/PostProcessingSettings";
import { captureErrors } from "@tests/support/console";
import { choose, dropdown } from "@tests/support/controls";
import { bridge } from "@tests/support/mockBridge";
import { loadSettings } from "@tests/support/settings";

async function showPage(provider: string) {
  const stored = await loadSettings({
    post_process_provider_id: provider,
    post_process_providers: ["keyless", "keyed", "custom", "apple_intelligence"].map((id) => ({
      id,
      label: id,
      base_url: "",
    })),
    post_process_api_keys: { keyed: "secret" },
    post_process_models: { keyed: "stored" },
    post_process_prompts: [{ id: "1", name: "Tidy", prompt: "Tidy ${output}\n" }],
    post_process_selected_prompt_id: "1",
  });
  bridge.handle<{ providerId: string }>("set_post_process_provider", ({ providerId }) => {
    stored.post_process_provider_id = providerId;
  });
  render(<PostProcessingSettings />);
  return stored;
}

const button = (name: string) => screen.getByRole("button", { name });

it("fetches models only for a provider that can list them", async () => {
  await showPage("keyless");
  bridge.answer("check_apple_intelligence_available", false);
  bridge.answer("fetch_post_process_models", [" b ", "a", "", "b"]);
  await choose("Provider", "apple_intelligence");
  expect(screen.getByRole("alert")).toHaveTextContent("not available");
  for (const provider of ["custom", "keyless", "keyed"]) await choose("Provider", provider);
  expect(bridge.callsOf("fetch_post_process_models")).toEqual([{ providerId: "keyed" }]);

  await userEvent.click(dropdown("Model"));
  expect(screen.getAllByRole("option").map((option) => option.textContent)).toEqual([
    "b",
    "a",
    "stored",
  ]);
});

it("stores the trimmed address, key and model, and nothing that is unchanged", async () => {
  await showPage("custom");
  for (const field of ["base_url", "api_key", "model"])
    bridge.answer(`change_post_process_${field}_setting`);
  await userEvent.type(screen.getByLabelText("Base URL"), " {Tab}");
  await userEvent.type(screen.getByLabelText("API Key"), " {Tab}");
  await userEvent.type(screen.getByLabelText("Base URL"), "http://a.invalid {Tab}");
  await userEvent.type(screen.getByLabelText("API Key"), "key {Tab}");
  await userEvent.type(dropdown("Model"), "mine {Enter}");
  expect(bridge.calls.map(({ args }) => args).filter((args) => args.providerId)).toEqual(
    [{ baseUrl: "http://a.invalid" }, { model: "" }, { apiKey: "key" }, { model: "mine" }].map(
      (args) => ({ providerId: "custom", ...args }),
    ),
  );
});

it("creates and selects a prompt, keeping the editor open after a refusal", async () => {
  captureErrors();
  const stored = await showPage("keyed");
  expect(button("Delete Prompt")).toBeDisabled();
  await userEvent.click(button("Create New Prompt"));
  await userEvent.type(screen.getByLabelText("Prompt Label"), " Short ");
  expect(button("Create Prompt")).toBeDisabled();
  await userEvent.type(screen.getByLabelText("Prompt Instructions"), "Cut ");
  await userEvent.click(button("Create Prompt"));

  bridge.answer("set_post_process_selected_prompt");
  bridge.handle<LLMPrompt>("add_post_process_prompt", (draft) => {
    stored.post_process_prompts?.push({ ...draft, id: "2" });
    return { id: "2" };
  });
  await userEvent.click(button("Create Prompt"));
  await waitFor(() => expect(button("Delete Prompt")).toBeEnabled());
  expect(screen.getByLabelText("Prompt Label")).toHaveValue("Short");
  expect(bridge.callsOf("set_post_process_selected_prompt")).toEqual([{ id: "2" }]);
});

it("updates a prompt only when it differs from the stored one", async () => {
  await showPage("keyed");
  bridge.answer("update_post_process_prompt");
  expect(screen.getByText("${output}", { selector: "code" })).toBeInTheDocument();
  expect(button("Update Prompt")).toBeDisabled();
  await userEvent.type(screen.getByLabelText("Prompt Label"), " up");
  await userEvent.click(button("Update Prompt"));
  expect(bridge.callsOf("update_post_process_prompt")).toEqual([
    { id: "1", name: "Tidy up", prompt: "Tidy ${output}" },
  ]);
});
