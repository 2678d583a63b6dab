import type { HistoryEntry, ModelInfo } from "@/bindings";
import { useModelStore } from "@/stores/modelStore";
import { bridge } from "./mockBridge";

/** A catalog model that is not on disk, named after its id. */
export const model = (id: string, fields: Partial<ModelInfo> = {}): ModelInfo => ({
  id,
  name: id,
  description: "",
  filename: `${id}.gguf`,
  source: { HuggingFace: { repo_id: id, revision: "main" } },
  size_mb: 100,
  is_downloaded: false,
  is_downloading: false,
  partial_size: 0,
  is_directory: false,
  engine_type: "Vocalith",
  accuracy_score: 0.5,
  speed_score: 0.5,
  supports_translation: false,
  is_recommended: false,
  supported_languages: [],
  supports_language_selection: false,
  is_custom: false,
  supports_streaming: false,
  supports_language_detection: false,
  loads_in_this_build: true,
  ...fields,
});

/** Starts the models store on this list. Change the list's entries to change what is on disk. */
export async function loadModels(models: ModelInfo[], currentModel = ""): Promise<ModelInfo[]> {
  bridge.answer("get_available_models", models);
  bridge.answer("get_current_model", currentModel);
  await useModelStore.getState().initialize();
  return models;
}

export const historyEntry = (id: number, fields: Partial<HistoryEntry> = {}): HistoryEntry => ({
  id,
  file_name: `${id}.wav`,
  timestamp: 1_700_000_000,
  saved: false,
  title: "",
  transcription_text: `entry ${id}`,
  post_processed_text: null,
  post_process_prompt: null,
  post_process_requested: false,
  ...fields,
});
