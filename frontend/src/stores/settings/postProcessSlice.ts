import { commands } from "@/bindings";
import { unwrap, type Result } from "@/bridge";
import type { Slice } from "./slice";

const providerCommands = {
  base_url: commands.changePostProcessBaseUrlSetting,
  api_key: commands.changePostProcessApiKeySetting,
  model: commands.changePostProcessModelSetting,
};
type ProviderField = keyof typeof providerCommands;

export interface PostProcessSlice {
  /** The model names last fetched, by provider id. */
  postProcessModelOptions: Partial<Record<string, string[]>>;

  setPostProcessProvider(providerId: string): Promise<void>;
  updatePostProcessSetting(kind: ProviderField, providerId: string, value: string): Promise<void>;
  updatePostProcessBaseUrl(providerId: string, baseUrl: string): Promise<void>;
  updatePostProcessApiKey(providerId: string, apiKey: string): Promise<void>;
  updatePostProcessModel(providerId: string, model: string): Promise<void>;
  fetchPostProcessModels(providerId: string): Promise<string[]>;
  setPostProcessModelOptions(providerId: string, models: string[]): void;
}

export const providerUpdateKey = (kind: ProviderField | "models_fetch", providerId: string) =>
  `post_process_${kind}:${providerId}`;

/** Logs an error answer after `failure`; true for an ok answer. */
function accepted(answer: Result<unknown>, failure: string): boolean {
  if (answer.status === "error") console.error(failure, answer.error);
  return answer.status === "ok";
}

export const postProcessSlice: Slice<PostProcessSlice> = (set, get) => ({
  postProcessModelOptions: {},

  setPostProcessProvider: (providerId) =>
    get().whileUpdating("post_process_provider_id", async () => {
      const failure = "Failed to set post-process provider:";
      const previous = get().getSetting("post_process_provider_id");
      get().setLocalSetting("post_process_provider_id", providerId);
      get().setPostProcessModelOptions(providerId, []);
      try {
        accepted(await commands.setPostProcessProvider(providerId), failure);
        await get().refreshSettings();
      } catch (error) {
        console.error(failure, error);
        if (previous !== undefined) get().setLocalSetting("post_process_provider_id", previous);
      }
    }),

  updatePostProcessSetting: (kind, providerId, value) =>
    get().whileUpdating(providerUpdateKey(kind, providerId), async () => {
      const failure = `Failed to update post-process ${kind.replace("_", " ")}:`;
      try {
        accepted(await providerCommands[kind](providerId, value), failure);
        await get().refreshSettings();
      } catch (error) {
        console.error(failure, error);
      }
    }),

  updatePostProcessBaseUrl: (providerId, baseUrl) =>
    get().whileUpdating(providerUpdateKey("base_url", providerId), async () => {
      try {
        const stored = await providerCommands.base_url(providerId, baseUrl);
        if (!accepted(stored, "Failed to persist base URL:")) return;
        // Another endpoint has other models.
        const cleared = await providerCommands.model(providerId, "");
        if (!accepted(cleared, "Failed to reset model setting:")) return;
        get().setPostProcessModelOptions(providerId, []);
        await get().refreshSettings();
      } catch (error) {
        console.error("Failed to update post-process base URL:", error);
      }
    }),

  updatePostProcessApiKey(providerId, apiKey) {
    get().setPostProcessModelOptions(providerId, []);
    return get().updatePostProcessSetting("api_key", providerId, apiKey);
  },

  updatePostProcessModel: (providerId, model) =>
    get().updatePostProcessSetting("model", providerId, model),

  fetchPostProcessModels: (providerId) =>
    get().whileUpdating(providerUpdateKey("models_fetch", providerId), async () => {
      try {
        const models = unwrap(await commands.fetchPostProcessModels(providerId));
        get().setPostProcessModelOptions(providerId, models);
        return models;
      } catch (error) {
        console.error("Failed to fetch models:", error);
        return [];
      }
    }),

  setPostProcessModelOptions(providerId, models) {
    set({ postProcessModelOptions: { ...get().postProcessModelOptions, [providerId]: models } });
  },
});
