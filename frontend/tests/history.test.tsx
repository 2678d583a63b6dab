import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import user from "@testing-library/user-event";
import { toast } from "sonner";
import { beforeEach, expect, test, vi } from "vitest";
import { formatHistoryDate } from "@/history/formatHistoryDate";
import { HistoryPage } from "@/history/HistoryPage";
import { bridge } from "@tests/support/mockBridge";
import { historyEntry } from "@tests/support/records";

const texts = () => screen.queryAllByText(/^entry|^corrected/).map((text) => text.textContent);
const card = (index: number) => within(screen.getAllByRole("listitem")[index]);
const notify = (update: object) => act(() => bridge.emit("history-update-payload", update));
let scrollToEnd: () => void;

beforeEach(async () => {
  vi.spyOn(console, "error").mockImplementation(() => {});
  vi.stubGlobal(
    "IntersectionObserver",
    class {
      constructor(report: (sightings: object[]) => void) {
        scrollToEnd = () => act(() => report([{ isIntersecting: true }]));
      }
      observe() {}
      disconnect() {}
    },
  );
  bridge.answer("get_history_entries", {
    entries: [historyEntry(9), historyEntry(8)],
    has_more: true,
  });
  render(<HistoryPage />);
  await screen.findByText("entry 9");
  await act(async () => {});
});

test("loads one further page at a time, and follows the back end's notices", async () => {
  const page = bridge.hold("get_history_entries");
  scrollToEnd();
  scrollToEnd();
  page.resolve({ entries: [historyEntry(7)], has_more: false });
  await screen.findByText("entry 7");
  expect(bridge.callsOf("get_history_entries")).toEqual([
    { cursor: null, limit: 30 },
    { cursor: 8, limit: 30 },
  ]);

  notify({ action: "added", entry: historyEntry(9) });
  notify({ action: "added", entry: historyEntry(10) });
  notify({ action: "updated", entry: historyEntry(8, { transcription_text: "corrected" }) });
  expect(texts()).toEqual(["entry 10", "entry 9", "corrected", "entry 7"]);
});

test("takes back a refused toggle, deletion and re-transcription", async () => {
  const showError = vi.spyOn(toast, "error");
  const toggle = bridge.hold("toggle_history_entry_saved");
  await user.click(card(0).getByRole("button", { name: "Save transcription" }));
  expect(card(0).getByRole("button", { name: "Remove from saved" })).toBeVisible();
  toggle.reject("locked");
  await card(0).findByRole("button", { name: "Save transcription" });

  const retry = bridge.hold("retry_history_entry_transcription");
  await user.click(card(0).getByRole("button", { name: "Re-transcribe" }));
  expect(card(0).getByRole("button", { name: "Delete entry" })).toBeDisabled();
  retry.reject("no speech");
  await screen.findByText("entry 9");

  const deletion = bridge.hold("delete_history_entry");
  await user.click(card(0).getByRole("button", { name: "Delete entry" }));
  expect(texts()).toEqual(["entry 8"]);
  deletion.reject("locked");
  await screen.findByText("entry 9");
  expect(showError.mock.calls.flat()).toEqual([
    "Failed to re-transcribe. Please try again.",
    "Failed to delete entry. Please try again.",
  ]);
});

test("one click loads and plays a recording, and pauses the one before", async () => {
  for (const method of ["play", "pause"] as const) {
    vi.spyOn(HTMLMediaElement.prototype, method).mockImplementation(async function (
      this: HTMLElement,
    ) {
      fireEvent[method](this);
    });
  }
  vi.spyOn(HTMLMediaElement.prototype, "load").mockImplementation(() => {});
  URL.createObjectURL = (recording) => `blob:${(recording as Blob).size}-bytes`;
  URL.revokeObjectURL = vi.fn();
  bridge.answer("get_audio_file_path", "9.wav");
  bridge.answer("plugin:fs|read_file", btoa("RIFF"));

  await user.click(card(0).getByRole("button", { name: "Play" }));
  await card(0).findByRole("button", { name: "Pause" });
  bridge.os.platform = "linux";
  await user.click(card(1).getByRole("button", { name: "Play" }));
  await card(1).findByRole("button", { name: "Pause" });
  expect(card(0).getByRole("button", { name: "Play" })).toBeVisible();
  const sources = [...document.querySelectorAll("audio")].map((audio) => audio.src);
  expect(sources).toEqual(["asset://localhost/9.wav", "blob:4-bytes"]);

  bridge.answer("delete_history_entry");
  await user.click(card(1).getByRole("button", { name: "Delete entry" }));
  await waitFor(() => expect(URL.revokeObjectURL).toHaveBeenCalledWith("blob:4-bytes"));
});

test("a date that cannot be written stays raw", () => {
  expect(formatHistoryDate("1700000000", "de")).toMatch(/November 2023/);
  expect(formatHistoryDate("soon", "en")).toBe("soon");
  expect(formatHistoryDate("1700000000", "no language")).toBe("1700000000");
});
