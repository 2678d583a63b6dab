import { Check } from "lucide-react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { commands, type LLMPrompt } from "@/bindings";
import { unwrap } from "@/bridge";
import { useSettings } from "@/hooks/useSettings";
import { classNames } from "@/lib/classNames";

interface StyleCard {
  key: string;
  promptIds: string[];
  promptName: string;
}

const STYLE_CARDS: StyleCard[] = [
  {
    key: "casual",
    promptIds: ["quenlix_casual", "hinglish_whatsapp"],
    promptName: "Quenlix Casual",
  },
  { key: "clean", promptIds: ["quenlix_clean"], promptName: "Quenlix Clean" },
  { key: "english", promptIds: ["quenlix_english"], promptName: "Quenlix English" },
];

/** The same form as the built-in style prompts. */
const stylePromptText = (key: string): string =>
  [`QUENLIX_STYLE: ${key}`, "<transcript>", "${output}", "</transcript>"].join("\n");

/** A prompt that was created here has an id of its own, and is known by its name. */
const matchingIds = (card: StyleCard, prompts: LLMPrompt[]): string[] => [
  ...card.promptIds.filter((id) => prompts.some((prompt) => prompt.id === id)),
  ...prompts.filter((prompt) => prompt.name === card.promptName).map((prompt) => prompt.id),
];

/** Selects the post-processing prompt of a writing style, and creates it if it is missing. */
export function StyleChooser() {
  const { t } = useTranslation();
  const { settings, refreshSettings } = useSettings();
  const [busy, setBusy] = useState(false);

  const prompts = settings?.post_process_prompts ?? [];
  const selectedId = settings?.post_process_selected_prompt_id ?? "";
  const activeCard =
    STYLE_CARDS.find((card) => matchingIds(card, prompts).includes(selectedId)) ?? STYLE_CARDS[0];

  async function choose(card: StyleCard) {
    setBusy(true);
    try {
      const id =
        matchingIds(card, prompts).at(0) ??
        unwrap(await commands.addPostProcessPrompt(card.promptName, stylePromptText(card.key))).id;
      await commands.setPostProcessSelectedPrompt(id);
      await refreshSettings();
    } catch (error) {
      console.error("Failed to choose style:", error);
    } finally {
      setBusy(false);
    }
  }

  return (
    <section aria-label={t("home.style.title")}>
      <h2 className="font-bold">{t("home.style.title")}</h2>
      <p className="text-sm text-text/60">{t("home.style.description")}</p>
      <div className="mt-3 grid gap-3 sm:grid-cols-3">
        {STYLE_CARDS.map((card) => {
          const active = card === activeCard;
          return (
            <button
              key={card.key}
              type="button"
              className={classNames(
                "ql-style flex flex-col gap-1.5 rounded-2xl p-3 text-start",
                active && "ql-style-active",
              )}
              aria-pressed={active}
              disabled={busy}
              onClick={() => choose(card)}
            >
              <span className="flex w-full items-center justify-between text-sm font-semibold">
                {t(`home.style.${card.key}.name`)}
                <span className="ql-radio">{active && <Check size={11} strokeWidth={3.5} />}</span>
              </span>
              <span className="text-xs text-text/60">{t(`home.style.${card.key}.example`)}</span>
            </button>
          );
        })}
      </div>
    </section>
  );
}
