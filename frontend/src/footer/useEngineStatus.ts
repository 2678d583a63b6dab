import { useEffect, useRef, useState } from "react";
import { commands } from "@/bindings";
import type { ModelStateEvent } from "@/bridge";
import { useEvent } from "@/hooks/useEvent";
import { useModelStore } from "@/stores/modelStore";

const AUTO_SELECT_DELAY_MS = 500;

export type ModelStatus = "ready" | "loading" | "error" | "unloaded" | "none";

interface Engine {
  status: ModelStatus;
  errorText?: string;
  /** The model that was selected when the failure happened. */
  failedWith?: string;
}

const failure = (errorText: string): Engine => ({
  status: "error",
  errorText,
  failedWith: useModelStore.getState().currentModel,
});

/** What the engine is doing with the selected model, and the switching of models. */
export function useEngineStatus(onError?: (message: string) => void) {
  const currentModel = useModelStore((store) => store.currentModel);
  const selectModel = useModelStore((store) => store.selectModel);
  const [engine, setEngine] = useState<Engine>({ status: "unloaded" });
  const [pendingModel, setPendingModel] = useState<string | null>(null);
  const [menuOpen, setMenuOpen] = useState(false);

  useEffect(() => {
    let superseded = false;
    // A switch changes the selection too, and the events of its load know more than this check.
    const settle = (status: ModelStatus) =>
      setEngine((known) =>
        known.status === "loading" || known.failedWith === currentModel ? known : { status },
      );

    if (!currentModel) return settle("none");
    commands.getTranscriptionModelStatus().then(
      (loaded) => {
        if (!superseded && loaded.status === "ok")
          settle(loaded.data === currentModel ? "ready" : "unloaded");
      },
      () => setEngine(failure("Failed to check model status")),
    );
    return () => void (superseded = true);
  }, [currentModel]);

  useEvent("model-state-changed", ({ event_type, error }: ModelStateEvent) => {
    switch (event_type) {
      case "loading_started":
        return setEngine({ status: "loading" });
      case "loading_completed":
        setPendingModel(null);
        return setEngine({ status: "ready" });
      case "loading_failed":
        setPendingModel(null);
        return setEngine(failure(error || "Failed to load model"));
      case "unloaded":
        return setEngine({ status: useModelStore.getState().currentModel ? "unloaded" : "none" });
    }
  });

  async function switchTo(id: string): Promise<boolean> {
    setPendingModel(id);
    setEngine(({ status }) => ({ status }));
    setMenuOpen(false);
    const switched = await selectModel(id);
    // From here on the store names the selected model, also when the switch loaded nothing.
    setPendingModel((pending) => (pending === id ? null : pending));
    return switched;
  }

  async function choose(id: string) {
    if (await switchTo(id)) return;
    setEngine(failure("Failed to switch model"));
    onError?.("Failed to switch model");
  }

  const autoSelectTimer = useRef<number>();
  useEvent("model-download-complete", (id: string) => {
    clearTimeout(autoSelectTimer.current);
    autoSelectTimer.current = window.setTimeout(async () => {
      const mayBeRecording = await commands.isRecording().catch(() => true);
      if (!mayBeRecording) await switchTo(id);
    }, AUTO_SELECT_DELAY_MS);
  });
  useEffect(() => () => clearTimeout(autoSelectTimer.current), []);

  const { status, errorText } = engine;
  return {
    status,
    errorText,
    shownModel: pendingModel ?? currentModel,
    menuOpen,
    setMenuOpen,
    choose,
  };
}
