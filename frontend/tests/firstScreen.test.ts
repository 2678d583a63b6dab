import { afterEach, beforeEach, expect, test, vi } from "vitest";
import { announceFirstScreen } from "@/firstScreen";
import { bridge } from "./support/mockBridge";

beforeEach(() => void vi.useFakeTimers({ toFake: ["setTimeout", "requestAnimationFrame"] }));
afterEach(() => void vi.useRealTimers());

test("the program hears of the first screen once a frame has drawn it", async () => {
  bridge.answer("plugin:event|emit");
  announceFirstScreen();
  expect(bridge.callsOf("plugin:event|emit")).toEqual([]);
  await vi.advanceTimersByTimeAsync(100);
  expect(bridge.callsOf("plugin:event|emit")).toEqual([{ event: "first-screen-drawn" }]);
});
