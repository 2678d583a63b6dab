import { act } from "@testing-library/react";
import { afterEach, beforeEach, vi } from "vitest";
import { bridge } from "./mockBridge";

/** Stops the clock in the enclosing tests. Use `fireEvent` there: `userEvent` waits on timers. */
export function withFakeClock(): void {
  beforeEach(() => void vi.useFakeTimers());
  afterEach(() => void vi.useRealTimers());
}

/** Moves the fake clock on, and lets every pending answer arrive and be drawn. */
export const elapse = (milliseconds = 0) =>
  act(async () => void (await vi.advanceTimersByTimeAsync(milliseconds)));

/** Sends an event under the fake clock, and draws what follows from it. */
export async function send(event: string, payload?: unknown): Promise<void> {
  act(() => bridge.emit(event, payload));
  await elapse();
}
