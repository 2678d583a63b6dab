import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { beforeEach, expect, test, vi } from "vitest";
import type { OverlaySnapshot } from "@/bindings";
import { RecordingOverlay } from "@/overlay/RecordingOverlay";
import { bridge } from "@tests/support/mockBridge";
import { serveSettings } from "@tests/support/settings";
import { elapse, send, withFakeClock } from "@tests/support/time";

const find = (selector: string) => document.querySelector<HTMLElement>(selector);

const HIDDEN: OverlaySnapshot = {
  shown: false,
  state: "recording",
  ready: false,
  levels: [],
  stream_text: { committed: "", tentative: "" },
  stream_phase: { phase: "listening" },
  result: null,
};

/** Loads the page while the overlay shows this. */
async function mount(shown: Partial<OverlaySnapshot> = {}) {
  bridge.answer("get_overlay_state", { ...HIDDEN, ...shown });
  render(<RecordingOverlay />);
  await elapse();
}

withFakeClock();
beforeEach(() => void serveSettings({ app_language: "en", overlay_position: "top" }));

test("follows a dictation from arming to its result, then draws and runs nothing", async () => {
  await mount();
  await send("show-overlay", "recording");
  expect(find(".ov-stage.top .compact .sface.waking ~ .sbase .swave.arming")).not.toBeNull();

  await send("recording-ready");
  await send("mic-level", Array(16).fill(1));
  expect(find(".ov-stage")?.style.getPropertyValue("--lvl")).toBe("0.660");
  await send("mic-level", [1, null]);
  expect(parseFloat(find(".swave.ready i")!.style.height)).toBeCloseTo(12.4, 1);
  expect(parseFloat(find(".swave i + i")!.style.height)).toBeCloseTo(8, 1);

  await send("show-overlay", "processing");
  expect(find(".cworking .thinking ~ .sbase")).toHaveTextContent("Processing...");

  await send("overlay-result", "two  words");
  const words = [...document.querySelectorAll<HTMLElement>(".sresult span")];
  expect(words.map((word) => word.style.animationDelay)).toEqual(["0ms", "35ms", "70ms"]);

  await send("hide-overlay");
  expect(find(".sresult-card.leaving")).not.toBeNull();
  await elapse(280);
  expect(find(".ov-stage")).toBeNull();
  expect(vi.getTimerCount()).toBe(0);
});

test("shows live text as Hinglish, with the timer and the working phases", async () => {
  await mount();
  await send("show-overlay", "streaming");
  await send("recording-ready");
  await elapse(65_000);
  expect(screen.queryByRole("timer")).toBeNull();

  await send("stream-text-event", { committed: "मैं घर", tentative: "जा रहा" });
  expect(find(".open .stext")).toHaveTextContent("Main ghar ja raha");
  await send("stream-text-event", {
    committed: "He was not ill disposed.",
    tentative: " unless to be",
  });
  expect(find(".open .stext")).toHaveTextContent("He was not ill disposed. Unless to be");
  expect(screen.getByRole("timer")).toHaveTextContent("1:05");

  await send("stream-phase-event", { phase: "working", kind: "polishing" });
  await send("stream-phase-event", { phase: "working" });
  expect(screen.getByRole("status")).toHaveTextContent("Processing...");
  expect(find(".scaret")).toBeNull();

  bridge.answer("cancel_operation");
  fireEvent.click(screen.getByRole("button", { name: "cancel" }));
  expect(bridge.callsOf("cancel_operation")).toHaveLength(1);
  await send("hide-overlay");
  await elapse(280);
  expect(vi.getTimerCount()).toBe(0);
});

test("a new dictation cancels the exit and clears the result, even without settings", async () => {
  vi.spyOn(console, "warn").mockImplementation(() => {});
  await mount();
  await send("show-overlay", "recording");
  await send("overlay-result", "done");
  await send("hide-overlay");
  bridge.fail("get_app_settings", "unreadable");
  await send("show-overlay", "recording");
  await elapse(1000);
  expect(find(".top .scard.compact:not(.leaving) .sdot.arming")).not.toBeNull();
});

test("a showing that is answered only after its exit stays hidden", async () => {
  await mount();
  const settings = bridge.hold("get_app_settings");
  await send("show-overlay", "recording");
  await send("hide-overlay");
  await elapse(280);
  settings.resolve({ app_language: "en" });
  await elapse();
  expect(find(".ov-stage")).toBeNull();
});

test("a page that loads during a dictation draws what the events before it showed", async () => {
  await mount({
    shown: true,
    state: "streaming",
    ready: true,
    levels: Array(16).fill(1),
    stream_text: { committed: "Had he married", tentative: " a more amiable woman" },
    stream_phase: { phase: "working", kind: "polishing" },
  });
  expect(find(".ov-stage.top .open .stext")).toHaveTextContent(
    "Had he married a more amiable woman",
  );
  expect(screen.getByRole("status")).toHaveTextContent("Processing...");
  expect(find(".ov-stage")?.style.getPropertyValue("--lvl")).toBe("0.660");

  cleanup();
  await mount({ shown: true, state: "transcribing", result: "Done." });
  expect(find(".sresult")).toHaveTextContent("Done.");
  cleanup();
  await mount({ shown: true, state: "recording", ready: true });
  expect(find(".compact .sface.listening")).not.toBeNull();
});

test("events that arrive while the page asks follow the answer, and none is lost", async () => {
  const asked = bridge.hold("get_overlay_state");
  render(<RecordingOverlay />);
  await elapse();
  expect(bridge.listenerCount("stream-text-event")).toBe(1);
  await send("stream-text-event", { committed: "Newer words", tentative: "" });
  await send("recording-ready");
  expect(find(".ov-stage")).toBeNull();

  asked.resolve({
    ...HIDDEN,
    shown: true,
    state: "streaming",
    stream_text: { committed: "Older words", tentative: "" },
  });
  await elapse();
  expect(find(".open .stext")).toHaveTextContent("Newer words");
  expect(find(".sface.listening")).not.toBeNull();
});

test("a phase held with the showing of its stream while the page asks is not undone by the showing", async () => {
  const asked = bridge.hold("get_overlay_state");
  render(<RecordingOverlay />);
  await elapse();
  await send("show-overlay", "streaming");
  await send("stream-phase-event", { phase: "working", kind: "polishing" });

  asked.resolve(HIDDEN);
  await elapse();
  expect(screen.getByRole("status")).toHaveTextContent("Processing...");
});

test("without an answer the page still follows the events", async () => {
  const warned = vi.spyOn(console, "warn").mockImplementation(() => {});
  bridge.fail("get_overlay_state", "Command get_overlay_state not found");
  render(<RecordingOverlay />);
  await elapse();
  await send("show-overlay", "recording");
  expect(find(".compact")).not.toBeNull();
  expect(warned).toHaveBeenCalledWith("Failed to catch up with the overlay:", expect.anything());
});
