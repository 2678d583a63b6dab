import { LoaderCircle, Search } from "lucide-react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import type { ModelInfo } from "@/bindings";
import { ask } from "@/bridge";
import { useModelStore } from "@/stores/modelStore";
import { downloadFigures, downloadPhase } from "./downloadState";
import { ModelCard, type ModelCardStatus } from "./ModelCard";
import { NO_FILTER, passesFilter } from "./modelFilter";
import { isOnboardingModel } from "./modelTexts";
import { ModelTools } from "./ModelTools";

const SECTION_HEADING = "text-sm font-semibold text-text/60";

/** The model manager: the models on disk, and those that can be downloaded. */
export function ModelsSettings() {
  const { t } = useTranslation();
  const store = useModelStore();
  const [filter, setFilter] = useState(NO_FILTER);
  const [switchingModel, setSwitchingModel] = useState<string | null>(null);

  if (store.loading) {
    return (
      <LoaderCircle
        role="img"
        aria-label={t("common.loading")}
        className="mx-auto my-16 size-8 motion-safe:animate-spin text-logo-primary"
      />
    );
  }

  async function select(id: string) {
    setSwitchingModel(id);
    await store.selectModel(id);
    setSwitchingModel(null);
  }

  async function confirmAndDelete(id: string) {
    const modelName = store.getModelInfo(id)?.name || id;
    const question =
      id === store.currentModel
        ? t("settings.models.deleteActiveConfirm", { modelName })
        : t("settings.models.deleteConfirm", { modelName });
    try {
      if (await ask(question, { title: t("settings.models.deleteTitle"), kind: "warning" }))
        await store.deleteModel(id);
    } catch (error) {
      console.error(`Failed to delete model ${id}:`, error);
    }
  }

  function statusOf({ id, is_downloaded }: ModelInfo): ModelCardStatus {
    const phase = downloadPhase(store, id);
    if (phase) return phase;
    if (id === switchingModel) return "switching";
    if (!is_downloaded) return "downloadable";
    return id === store.currentModel ? "active" : "available";
  }

  const isOwned = (model: ModelInfo) =>
    model.is_custom ||
    model.is_downloaded ||
    store.isModelDownloading(model.id) ||
    store.isModelExtracting(model.id);
  const rank = (model: ModelInfo) =>
    model.id === store.currentModel ? 0 : model.is_custom ? 2 : 1;

  const shown = store.models.filter((model) => passesFilter(model, filter));
  const owned = shown.filter(isOwned).sort((first, second) => rank(first) - rank(second));
  const offered = shown
    .filter((model) => !isOwned(model))
    .sort((first, second) => Number(isOnboardingModel(second)) - Number(isOnboardingModel(first)));

  const card = (model: ModelInfo) => (
    <ModelCard
      key={model.id}
      model={model}
      status={statusOf(model)}
      showRecommended={!isOwned(model)}
      onSelect={select}
      onDownload={store.downloadModel}
      onDelete={confirmAndDelete}
      onCancel={store.cancelDownload}
      {...downloadFigures(store, model.id)}
    />
  );

  return (
    <div className="mx-auto w-full max-w-3xl space-y-4">
      <header>
        <h1 className="text-xl font-bold">{t("settings.models.title")}</h1>
        <p className="mt-1 text-sm text-text/60">{t("settings.models.description")}</p>
      </header>

      <label className="flex items-center gap-2 rounded-lg border border-mid-gray/20 bg-mid-gray/5 px-3 transition-colors focus-within:border-logo-primary">
        <Search className="size-4 shrink-0 text-text/40" />
        <input
          type="text"
          className="w-full py-2 text-sm outline-none placeholder:text-text/40"
          aria-label={t("settings.models.searchPlaceholder")}
          placeholder={t("settings.models.searchPlaceholder")}
          value={filter.search}
          onChange={(event) => setFilter({ ...filter, search: event.target.value })}
        />
      </label>

      <section className="space-y-3" aria-label={t("settings.models.yourModels")}>
        <div className="flex items-center justify-between gap-2">
          <h2 className={SECTION_HEADING}>{t("settings.models.yourModels")}</h2>
          <ModelTools filter={filter} onFilterChange={setFilter} />
        </div>
        {owned.map(card)}
      </section>

      {offered.length > 0 && (
        <section className="space-y-3 pt-2" aria-label={t("settings.models.availableModels")}>
          <h2 className={SECTION_HEADING}>{t("settings.models.availableModels")}</h2>
          {offered.map(card)}
        </section>
      )}

      {shown.length === 0 && (
        <p className="py-8 text-center text-sm text-text/50">
          {t("settings.models.noModelsMatch")}
        </p>
      )}
    </div>
  );
}
