import { act, render, screen, waitFor } from "@testing-library/react";
import user from "@testing-library/user-event";
import { expect, test } from "vitest";
import type { LLMPrompt } from "@/bindings";
import { HomePage } from "@/home/HomePage";
import { computeHomeStats } from "@/home/homeStats";
import { bridge } from "@tests/support/mockBridge";
import { historyEntry } from "@tests/support/records";
import { loadSettings } from "@tests/support/settings";

test("statistics count the delivered words, the last week and the run of days up to today", () => {
  const day = 86_400;
  const now = 100 * day + 60;
  const entries = [
    historyEntry(4, { timestamp: now, post_processed_text: "word ".repeat(96) }),
    historyEntry(3, { timestamp: now - 61, post_processed_text: "" }),
    historyEntry(2, { timestamp: now - 3 * day, transcription_text: " \n " }),
    historyEntry(1, { timestamp: now - 7 * day }),
  ];
  expect(computeHomeStats(entries, now)).toEqual({
    total: 100,
    week: 98,
    minutesSaved: 2,
    streak: 2,
  });
  expect(computeHomeStats(entries.slice(1), now).streak).toBe(0);
});

test("a missing style prompt is created once, and new dictations appear", async () => {
  const prompts: LLMPrompt[] = [];
  const stored = await loadSettings({ post_process_prompts: prompts });
  bridge.answer("get_history_entries", { entries: [], has_more: false });
  bridge.handle<Omit<LLMPrompt, "id">>("add_post_process_prompt", (prompt) => {
    prompts.push({ id: "prompt_1", ...prompt });
    return prompts[0];
  });
  bridge.handle<{ id: string }>("set_post_process_selected_prompt", ({ id }) => {
    stored.post_process_selected_prompt_id = id;
  });
  render(<HomePage />);
  expect(screen.getByRole("button", { pressed: true })).toHaveTextContent("Casual");

  await user.click(screen.getByRole("button", { name: /^Clean/ }));
  const clean = await screen.findByRole("button", { name: /^Clean/, pressed: true });
  await waitFor(() => expect(clean).toBeEnabled());
  await user.click(clean);
  expect(bridge.callsOf("add_post_process_prompt")).toEqual([
    {
      name: "Quenlix Clean",
      prompt: "QUENLIX_STYLE: clean\n<transcript>\n${output}\n</transcript>",
    },
  ]);

  bridge.answer("get_history_entries", { entries: [historyEntry(1)], has_more: false });
  act(() => bridge.emit("history-update-payload", { action: "toggled", id: 1 }));
  expect(await screen.findByText("entry 1")).toBeVisible();
});
