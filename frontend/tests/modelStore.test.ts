import { toast } from "sonner";
import { expect, test, vi } from "vitest";
import { estimateSpeed } from "@/stores/downloadSpeed";
import { useModelStore } from "@/stores/modelStore";
import { bridge } from "@tests/support/mockBridge";
import { loadModels, model } from "@tests/support/records";

const MEGABYTE = 1024 * 1024;
const store = useModelStore.getState;

test("the speed is measured over more than half a second, smoothed, and never negative", () => {
  const first = estimateSpeed(undefined, 0, 1000);
  expect(first.speed).toBe(0);
  expect(estimateSpeed(first, MEGABYTE, 1300)).toBe(first);
  const measured = estimateSpeed(first, 1.4 * MEGABYTE, 1700);
  expect(measured.speed).toBeCloseTo(2);
  expect(estimateSpeed(measured, 0, 2700).speed).toBeCloseTo(1.6);
});

test.each([
  ["model-download-complete", "a", 0],
  ["model-download-cancelled", "a", 0],
  ["model-download-failed", { model_id: "a", error: "disk full" }, 1],
])("%s leaves no trace of the download", async (event, payload, toasts) => {
  const showError = vi.spyOn(toast, "error");
  await loadModels([model("a")]);
  bridge.hold("download_model");
  void store().downloadModel("a");
  bridge.emit("model-download-progress", {
    model_id: "a",
    downloaded: 1,
    total: 2,
    percentage: 50,
  });
  bridge.emit("model-verification-started", "a");
  bridge.emit("model-extraction-started", "a");
  const traces = () =>
    [
      store().downloadingModels,
      store().verifyingModels,
      store().extractingModels,
      store().downloadProgress,
      store().downloadStats,
    ].flatMap(Object.keys);
  expect(traces()).toHaveLength(5);

  bridge.emit(event, payload);
  expect(traces()).toEqual([]);
  expect(showError).toHaveBeenCalledTimes(toasts);
});

test("a list marks the back end's downloads, and keeps ours only while they report", async () => {
  const [resumed] = await loadModels([model("resumed", { is_downloading: true }), model("ours")]);
  bridge.hold("download_model");
  void store().downloadModel("ours");
  expect(Object.keys(store().downloadingModels)).toEqual(["resumed", "ours"]);

  resumed.is_downloading = false;
  await store().loadModels();
  expect(Object.keys(store().downloadingModels)).toEqual(["ours"]);
});

test("a list that is overtaken by a newer one is dropped", async () => {
  const older = bridge.hold("get_available_models");
  const olderLoad = store().loadModels();
  bridge.answer("get_available_models", [model("a", { is_downloaded: true })]);
  await store().loadModels();
  older.resolve([model("a", { is_downloading: true })]);
  await olderLoad;
  expect(store().models[0].is_downloaded).toBe(true);
  expect(store().downloadingModels).toEqual({});
});

test.each([
  ["selectModel", "set_active_model", "Failed to switch to model: no"],
  ["cancelDownload", "cancel_download", "Failed to cancel download: no"],
  ["deleteModel", "delete_model", "Failed to delete model: no"],
  ["downloadModel", "download_model", null],
] as const)("a refused %s answers false", async (action, command, error) => {
  await loadModels([model("a"), model("b")], "b");
  bridge.fail(command, "no");
  expect(await store()[action]("a")).toBe(false);
  expect(store()).toMatchObject({ error, currentModel: "b" });
  expect(store().downloadingModels).toEqual({});
});
