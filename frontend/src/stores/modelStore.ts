import { toast } from "sonner";
import { create } from "zustand";
import { commands, type ModelInfo } from "@/bindings";
import { errorText, listen, unwrap } from "@/bridge";
import { estimateSpeed, type DownloadProgress, type DownloadStats } from "./downloadSpeed";

type ByModel<T> = Record<string, T>;

interface ModelFailure {
  model_id: string;
  error: string;
}

/** The three id maps are sets: only their keys count. */
export interface Downloads {
  downloadingModels: ByModel<true>;
  verifyingModels: ByModel<true>;
  extractingModels: ByModel<true>;
  downloadProgress: ByModel<DownloadProgress>;
  downloadStats: ByModel<DownloadStats>;
}

/** No action rejects: a failure is recorded in `error` and answered with false. */
interface ModelStore extends Downloads {
  models: ModelInfo[];
  /** The selected model's id; empty when there is none. */
  currentModel: string;
  /** True until the first load of the list has ended. */
  loading: boolean;
  error: string | null;
  initialized: boolean;
  isRescanning: boolean;

  initialize(): Promise<void>;
  loadModels(): Promise<void>;
  loadCurrentModel(): Promise<void>;
  /** The new list arrives with the event "models-updated". */
  rescanLocalModels(): Promise<void>;
  /** Answers once the model has loaded. */
  selectModel(id: string): Promise<boolean>;
  /** Answers once the download has ended; a cancelled one counts as success. */
  downloadModel(id: string): Promise<boolean>;
  cancelDownload(id: string): Promise<boolean>;
  deleteModel(id: string): Promise<boolean>;
  getModelInfo(id: string): ModelInfo | undefined;
  isModelDownloading(id: string): boolean;
  isModelVerifying(id: string): boolean;
  isModelExtracting(id: string): boolean;
  getDownloadProgress(id: string): DownloadProgress | undefined;
}

function without<T>(map: ByModel<T>, id: string): ByModel<T> {
  const { [id]: _removed, ...rest } = map;
  return rest;
}

const withoutDownload = (state: Downloads, id: string): Downloads => ({
  downloadingModels: without(state.downloadingModels, id),
  verifyingModels: without(state.verifyingModels, id),
  extractingModels: without(state.extractingModels, id),
  downloadProgress: without(state.downloadProgress, id),
  downloadStats: without(state.downloadStats, id),
});

/** A download that the back end does not confirm counts only while it has a progress entry. */
function runningDownloads(state: Downloads, models: ModelInfo[]): ByModel<true> {
  const confirmed = models.filter((model) => model.is_downloading).map((model) => model.id);
  const reporting = Object.keys(state.downloadingModels).filter(
    (id) => id in state.downloadProgress,
  );
  return Object.fromEntries([...confirmed, ...reporting].map((id) => [id, true]));
}

/** Mirrors the back end's models, the selection and every running download. */
export const useModelStore = create<ModelStore>((set, get) => {
  // Lists are answered on a thread pool, so an older one can arrive after a newer one.
  let listsRequested = 0;
  let newestListShown = 0;

  async function attempt(failurePrefix: string, action: () => Promise<unknown>): Promise<boolean> {
    try {
      await action();
      return true;
    } catch (error) {
      set({ error: failurePrefix + errorText(error) });
      return false;
    }
  }

  const reload = () => Promise.all([get().loadModels(), get().loadCurrentModel()]);
  const endDownload = (id: string) => set((state) => withoutDownload(state, id));
  const mark = (map: "verifyingModels" | "extractingModels", id: string) =>
    set((state) => ({ [map]: { ...state[map], [id]: true } }));
  const unmark = (map: "verifyingModels" | "extractingModels", id: string) =>
    set((state) => ({ [map]: without(state[map], id) }));
  const on = <T>(event: string, handler: (payload: T) => void) =>
    listen<T>(event, ({ payload }) => handler(payload));

  const followBackEnd = () =>
    Promise.all([
      on("model-download-progress", (progress: DownloadProgress) => {
        const id = progress.model_id;
        set(({ downloadProgress, downloadStats }) => ({
          downloadProgress: { ...downloadProgress, [id]: progress },
          downloadStats: {
            ...downloadStats,
            [id]: estimateSpeed(downloadStats[id], progress.downloaded, Date.now()),
          },
        }));
      }),
      on("model-download-complete", (id: string) => {
        // Until the list is reloaded, the model would otherwise look like a failed download.
        set((state) => ({
          ...withoutDownload(state, id),
          models: state.models.map((model) =>
            model.id === id ? { ...model, is_downloaded: true } : model,
          ),
        }));
        void get().loadModels();
      }),
      on("model-download-failed", ({ model_id, error }: ModelFailure) => {
        endDownload(model_id);
        set({ error });
        toast.error(error);
      }),
      on("model-verification-started", (id: string) => mark("verifyingModels", id)),
      on("model-verification-completed", (id: string) => unmark("verifyingModels", id)),
      on("model-extraction-started", (id: string) => mark("extractingModels", id)),
      on("model-extraction-completed", (id: string) => {
        unmark("extractingModels", id);
        void get().loadModels();
      }),
      on("model-extraction-failed", ({ model_id, error }: ModelFailure) => {
        unmark("extractingModels", model_id);
        set({ error: `Failed to extract model: ${error}` });
      }),
      on("model-download-cancelled", endDownload),
      on("model-deleted", reload),
      on("model-state-changed", reload),
      on("models-updated", reload),
    ]);

  return {
    models: [],
    currentModel: "",
    downloadingModels: {},
    verifyingModels: {},
    extractingModels: {},
    downloadProgress: {},
    downloadStats: {},
    loading: true,
    error: null,
    initialized: false,
    isRescanning: false,

    async initialize() {
      if (get().initialized) return;
      // Listening comes first: onboarding starts a download the moment the list is there.
      await Promise.all([followBackEnd(), reload()]);
      set({ initialized: true });
    },

    async loadModels() {
      const request = ++listsRequested;
      await attempt("Failed to load models: ", async () => {
        const models = unwrap(await commands.getAvailableModels());
        if (request < newestListShown) return;
        newestListShown = request;
        set((state) => ({
          models,
          error: null,
          downloadingModels: runningDownloads(state, models),
        }));
      });
      set({ loading: false });
    },

    async loadCurrentModel() {
      try {
        const current = await commands.getCurrentModel();
        if (current.status === "ok") set({ currentModel: current.data });
      } catch (error) {
        console.error("Failed to load current model:", error);
      }
    },

    async rescanLocalModels() {
      set({ isRescanning: true });
      await attempt("Failed to rescan models: ", () => commands.rescanLocalModels().then(unwrap));
      set({ isRescanning: false });
    },

    async selectModel(id) {
      set({ error: null });
      const selected = await attempt("Failed to switch to model: ", () =>
        commands.setActiveModel(id).then(unwrap),
      );
      // The back end stores the choice before it loads the model, and takes it back unannounced.
      if (selected) set({ currentModel: id });
      else await get().loadCurrentModel();
      return selected;
    },

    async downloadModel(id) {
      set(({ downloadingModels, downloadProgress }) => ({
        error: null,
        downloadingModels: { ...downloadingModels, [id]: true },
        downloadProgress: {
          ...downloadProgress,
          [id]: { model_id: id, downloaded: 0, total: 0, percentage: 0 },
        },
      }));
      try {
        unwrap(await commands.downloadModel(id));
        return true;
      } catch {
        // The reason reaches the user through "model-download-failed".
        endDownload(id);
        return false;
      }
    },

    cancelDownload(id) {
      set({ error: null });
      return attempt("Failed to cancel download: ", async () => {
        unwrap(await commands.cancelDownload(id));
        endDownload(id);
        await get().loadModels();
      });
    },

    deleteModel(id) {
      set({ error: null });
      return attempt("Failed to delete model: ", async () => {
        unwrap(await commands.deleteModel(id));
        await reload();
      });
    },

    getModelInfo: (id) => get().models.find((model) => model.id === id),
    isModelDownloading: (id) => id in get().downloadingModels,
    isModelVerifying: (id) => id in get().verifyingModels,
    isModelExtracting: (id) => id in get().extractingModels,
    getDownloadProgress: (id) => get().downloadProgress[id],
  };
});
