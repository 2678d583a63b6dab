import { afterEach, beforeEach, expect, test, vi } from "vitest";
import { FIRST_SCREEN_PATIENCE_MS, afterFirstScreen, announceFirstScreen } from "@/firstScreen";

const realSetTimeout = setTimeout;

// Messages between pages arrive from the event loop, which must run on.
beforeEach(
  () => void vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "requestAnimationFrame"] }),
);
afterEach(() => void vi.useRealTimers());

/** Whether the promise has settled once the messages sent have had time to arrive. */
async function hasSettled(promise: Promise<void>): Promise<boolean> {
  let settled = false;
  void promise.then(() => (settled = true));
  await new Promise((resolve) => realSetTimeout(resolve, 50));
  return settled;
}

test("the overlay's page starts when the main page has drawn its first screen", async () => {
  const started = afterFirstScreen();
  expect(await hasSettled(started)).toBe(false);
  announceFirstScreen();
  // A few frames, far from the patience.
  await vi.advanceTimersByTimeAsync(100);
  expect(await hasSettled(started)).toBe(true);
});

test("without a first screen, as in a start in the tray, the overlay's page starts after a while", async () => {
  const started = afterFirstScreen();
  await vi.advanceTimersByTimeAsync(FIRST_SCREEN_PATIENCE_MS - 1);
  expect(await hasSettled(started)).toBe(false);
  await vi.advanceTimersByTimeAsync(1);
  expect(await hasSettled(started)).toBe(true);
});
