import { useEffect, useRef, useState } from "react";
import { distribution } from "@/bridge";
import { downloadPhase } from "@/models/downloadState";
import { useModelStore } from "@/stores/modelStore";

const RECOMMENDED_MODEL_ID =
  "lumbo-computer/nemotron-3.5-asr-streaming-0.6b-gguf/nemotron-3.5-asr-streaming-0.6b-Q8_0.gguf";
/** Shown while the model is not in the list. */
const ASSUMED_SIZE_MB = 600;

/** The one model that onboarding downloads and selects; a distribution can name another. */
const recommendedModelId = () => distribution().onboarding_model || RECOMMENDED_MODEL_ID;

function ensureRecommendedModelDownload(): void {
  const store = useModelStore.getState();
  const model = store.getModelInfo(recommendedModelId());
  if (model && !model.is_downloaded && !store.isModelDownloading(model.id))
    void store.downloadModel(model.id);
}

/** Starts the download as soon as the model is listed, while the user is still reading. */
export function useRecommendedModelDownload(): void {
  const models = useModelStore((store) => store.models);
  useEffect(ensureRecommendedModelDownload, [models]);
}

export type SetupState = "downloading" | "preparing" | "failed" | "ready";

/** Takes the recommended model from its download to being the selected, loaded model. */
export function useRecommendedModelSetup() {
  useRecommendedModelDownload();
  const store = useModelStore();
  const id = recommendedModelId();
  const model = store.getModelInfo(id);
  const phase = downloadPhase(store, id);
  const selectable = Boolean(model?.is_downloaded) && !phase;

  const [seenDownloading, setSeenDownloading] = useState(false);
  if (phase && !seenDownloading) setSeenDownloading(true);

  const [selection, setSelection] = useState<"open" | "failed" | "made">("open");
  const selectionUnderWay = useRef(false);
  const { selectModel } = store;
  useEffect(() => {
    if (!selectable || selection !== "open" || selectionUnderWay.current) return;
    selectionUnderWay.current = true;
    void selectModel(id).then((selected) => {
      selectionUnderWay.current = false;
      setSelection(selected ? "made" : "failed");
    });
  }, [selectable, selection, selectModel, id]);

  function currentState(): SetupState {
    if (selection === "made") return "ready";
    if (selection === "failed") return "failed";
    if (selectable || phase === "verifying" || phase === "extracting") return "preparing";
    return !phase && seenDownloading ? "failed" : "downloading";
  }

  /** Repeats whichever step failed. */
  function retry() {
    setSeenDownloading(false);
    setSelection("open");
    ensureRecommendedModelDownload();
  }

  return {
    state: currentState(),
    selectionFailed: selection === "failed",
    sizeMb: model?.size_mb ?? ASSUMED_SIZE_MB,
    percentage: Math.round(store.getDownloadProgress(id)?.percentage ?? 0),
    retry,
  };
}
