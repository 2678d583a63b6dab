import { describe, expect, it, vi } from "vitest";
import { commands, events } from "@/bindings";
import { downloadAndInstall, listen, once, readFile, type Update } from "@/bridge";
import { bridge } from "@tests/support/mockBridge";

describe("commands", () => {
  it("turns the back end's answers into results and throws the page's own faults", async () => {
    bridge.answer("delete_model");
    expect(await commands.deleteModel("small")).toEqual({ status: "ok", data: null });
    bridge.fail("delete_model", "Model not found");
    expect(await commands.deleteModel("x")).toEqual({ status: "error", error: "Model not found" });
    bridge.fail("delete_model", new TypeError("broken"));
    await expect(commands.deleteModel("x")).rejects.toThrow(TypeError);
  });

  it("lets a plain command's failure through", async () => {
    bridge.fail("cancel_operation", "refused");
    await expect(commands.cancelOperation()).rejects.toBe("refused");
  });
});

describe("events", () => {
  it("stops delivering after unlisten, which may be repeated", async () => {
    const handler = vi.fn();
    const unlisten = await events.streamTextEvent.listen(handler);
    bridge.emit("stream-text-event", { committed: "a", tentative: "" });
    await unlisten();
    await unlisten();
    bridge.emit("stream-text-event", { committed: "b", tentative: "" });
    expect(handler.mock.calls.map(([event]) => event.payload.committed)).toEqual(["a"]);
  });

  it("unsubscribes a once listener before its handler runs, and no other", async () => {
    const listenersSeen: number[] = [];
    await listen("ping", () => {});
    await once("ping", () => listenersSeen.push(bridge.listenerCount("ping")));
    bridge.emit("ping");
    bridge.emit("ping");
    expect(listenersSeen).toEqual([1]);
  });
});

describe("shell services", () => {
  it("decodes a file's bytes", async () => {
    bridge.answer("plugin:fs|read_file", "AP+AUg==");
    expect([...(await readFile("/a.wav"))]).toEqual([0, 255, 128, 82]);
  });

  it("reports an update's progress until the call ends", async () => {
    let channel = 0;
    bridge.handle<{ onEvent: number }>("plugin:updater|download_and_install", ({ onEvent }) => {
      channel = onEvent;
      bridge.send(channel, { event: "Finished" });
    });
    const onProgress = vi.fn();
    await downloadAndInstall({ rid: 7 } as Update, onProgress);
    bridge.send(channel, { event: "Finished" });
    expect(onProgress).toHaveBeenCalledOnce();
  });
});
