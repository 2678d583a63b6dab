import { useState } from "react";
import { commands } from "@/bindings";
import { useSettings } from "@/hooks/useSettings";
import { providerUpdateKey } from "@/stores/settings/postProcessSlice";

/** The only provider whose address can be edited, and which needs no key to list its models. */
const CUSTOM = "custom";
/** Runs on the device: no address, key or model. */
const APPLE = "apple_intelligence";

export function usePostProcessProviderState() {
  const store = useSettings();
  const { settings, isUpdating } = store;
  const [appleIntelligenceUnavailable, setAppleIntelligenceUnavailable] = useState(false);

  const providers = settings?.post_process_providers ?? [];
  const providerWith = (id: string) => providers.find((provider) => provider.id === id);
  const apiKeyOf = (id: string) => settings?.post_process_api_keys?.[id] ?? "";

  const selectedProviderId =
    settings?.post_process_provider_id || (providers.at(0)?.id ?? "openai");
  const selectedProvider = providerWith(selectedProviderId) ?? providers.at(0);
  const isCustomProvider = selectedProvider?.id === CUSTOM;
  const isAppleProvider = selectedProvider?.id === APPLE;
  const baseUrl = selectedProvider?.base_url ?? "";
  const apiKey = apiKeyOf(selectedProviderId);
  const model = settings?.post_process_models?.[selectedProviderId] ?? "";
  const fetchedModels = store.postProcessModelOptions[selectedProviderId] ?? [];
  const modelNames = new Set([...fetchedModels, model].map((name) => name.trim()).filter(Boolean));

  async function handleProviderSelect(id: string) {
    setAppleIntelligenceUnavailable(false);
    if (id === selectedProviderId) return;
    if (id === APPLE) {
      const available = await commands.checkAppleIntelligenceAvailable().catch(() => false);
      setAppleIntelligenceUnavailable(!available);
    }
    await store.setPostProcessProvider(id);
    const neededToList = id === CUSTOM ? providerWith(id)?.base_url : apiKeyOf(id);
    if (id !== APPLE && neededToList?.trim()) await store.fetchPostProcessModels(id);
  }

  function handleBaseUrlChange(text: string) {
    const entered = text.trim();
    if (isCustomProvider && entered && entered !== baseUrl)
      void store.updatePostProcessBaseUrl(CUSTOM, entered);
  }

  function handleApiKeyChange(text: string) {
    const entered = text.trim();
    if (entered !== apiKey) void store.updatePostProcessApiKey(selectedProviderId, entered);
  }

  return {
    providerOptions: providers.map(({ id, label }) => ({ value: id, label })),
    selectedProviderId,
    isCustomProvider,
    isAppleProvider,
    appleIntelligenceUnavailable,
    baseUrl,
    apiKey,
    model,
    modelOptions: [...modelNames].map((name) => ({ value: name, label: name })),
    isBaseUrlUpdating: isUpdating(providerUpdateKey("base_url", selectedProviderId)),
    isApiKeyUpdating: isUpdating(providerUpdateKey("api_key", selectedProviderId)),
    isModelUpdating: isUpdating(providerUpdateKey("model", selectedProviderId)),
    isFetchingModels: isUpdating(providerUpdateKey("models_fetch", selectedProviderId)),
    handleProviderSelect,
    handleBaseUrlChange,
    handleApiKeyChange,
    handleModelSelect: (name: string) =>
      store.updatePostProcessModel(selectedProviderId, name.trim()),
    handleRefreshModels: () => store.fetchPostProcessModels(selectedProviderId),
  };
}
