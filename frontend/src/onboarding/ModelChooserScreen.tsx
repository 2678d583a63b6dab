import { ChevronDown } from "lucide-react";
import { useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import type { ModelInfo } from "@/bindings";
import { Logo } from "@/components/Logo";
import { classNames } from "@/lib/classNames";
import { downloadFigures, downloadPhase } from "@/models/downloadState";
import { ModelCard } from "@/models/ModelCard";
import { isLegacyModel } from "@/models/modelTexts";
import { useModelStore } from "@/stores/modelStore";
import { OnboardingFrame } from "./OnboardingFrame";

const FEATURED_COUNT = 2;

function Section({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section aria-label={title} className="flex flex-col gap-3">
      <h2 className="text-sm font-semibold text-text/60">{title}</h2>
      {children}
    </section>
  );
}

/** A choice of models, which only the debug page shows, as a preview: its cards do nothing. */
export function ModelChooserScreen() {
  const { t } = useTranslation();
  const store = useModelStore();
  const [showAll, setShowAll] = useState(false);

  const downloaded = store.models.filter((model) => model.is_downloaded);
  const downloadable = store.models.filter(
    (model) => !model.is_downloaded && !isLegacyModel(model),
  );
  const recommended = downloadable.filter((model) => model.is_recommended);
  const others = downloadable.filter((model) => !model.is_recommended);

  const card = (model: ModelInfo, variant?: "featured") => (
    <ModelCard
      key={model.id}
      model={model}
      variant={variant}
      status={model.is_downloaded ? "available" : downloadPhase(store, model.id)}
      showRecommended={false}
      {...downloadFigures(store, model.id)}
    />
  );

  return (
    <OnboardingFrame className="max-w-xl gap-5">
      <header className="flex flex-col items-center gap-3">
        <Logo width={220} />
        <p className="font-medium text-text/70">{t("onboarding.subtitle")}</p>
      </header>

      {downloaded.length > 0 && (
        <Section title={t("onboarding.existingModelsTitle")}>
          {downloaded.map((model) => card(model))}
        </Section>
      )}

      {downloadable.length > 0 && (
        <Section title={t("onboarding.downloadModelsTitle")}>
          {recommended.map((model, index) =>
            card(model, index < FEATURED_COUNT ? "featured" : undefined),
          )}
          {recommended.length > 0 && others.length > 0 && (
            <button
              type="button"
              className="flex items-center gap-1.5 self-center rounded py-1 text-sm font-medium text-text/60 transition-colors hover:text-text"
              aria-expanded={showAll}
              onClick={() => setShowAll(!showAll)}
            >
              {showAll
                ? t("onboarding.showFewerModels")
                : t("onboarding.showAllModels", { total: downloadable.length })}
              <ChevronDown
                className={classNames("size-4 transition-transform", showAll && "rotate-180")}
              />
            </button>
          )}
          {(showAll || recommended.length === 0) && others.map((model) => card(model))}
        </Section>
      )}
    </OnboardingFrame>
  );
}
