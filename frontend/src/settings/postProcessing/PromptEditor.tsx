import { useState, type ReactNode } from "react";
import { Trans, useTranslation } from "react-i18next";
import type { LLMPrompt } from "@/bindings";
import { Button, TextArea, TextInput } from "@/components";

const TEXTS = "settings.postProcessing.prompts";

export type PromptDraft = Omit<LLMPrompt, "id">;

interface PromptEditorProps {
  stored: PromptDraft;
  saveLabel: string;
  /** Receives the trimmed texts. */
  onSave: (draft: PromptDraft) => void;
  /** The button beside the save button. */
  children: ReactNode;
}

export function PromptEditor({ stored, saveLabel, onSave, children }: PromptEditorProps) {
  const { t } = useTranslation();
  const [name, setName] = useState(stored.name);
  const [prompt, setPrompt] = useState(stored.prompt);
  const draft = { name: name.trim(), prompt: prompt.trim() };
  const complete = draft.name !== "" && draft.prompt !== "";
  const changed = draft.name !== stored.name || draft.prompt !== stored.prompt.trim();

  return (
    <div className="space-y-3">
      <label className="flex flex-col gap-1.5">
        <span className="text-sm font-medium">{t(`${TEXTS}.promptLabel`)}</span>
        <TextInput
          variant="compact"
          aria-label={t(`${TEXTS}.promptLabel`)}
          placeholder={t(`${TEXTS}.promptLabelPlaceholder`)}
          value={name}
          onChange={(event) => setName(event.target.value)}
        />
      </label>
      <label className="flex flex-col gap-1.5">
        <span className="text-sm font-medium">{t(`${TEXTS}.promptInstructions`)}</span>
        <TextArea
          rows={6}
          dir="auto"
          aria-label={t(`${TEXTS}.promptInstructions`)}
          placeholder={t(`${TEXTS}.promptInstructionsPlaceholder`)}
          value={prompt}
          onChange={(event) => setPrompt(event.target.value)}
        />
      </label>
      <p className="text-xs text-mid-gray">
        <Trans
          i18nKey={`${TEXTS}.promptTip`}
          components={{
            code: <code dir="ltr" className="rounded bg-mid-gray/15 px-1 text-text" />,
          }}
        />
      </p>
      <div className="flex gap-2">
        <Button disabled={!complete || !changed} onClick={() => onSave(draft)}>
          {saveLabel}
        </Button>
        {children}
      </div>
    </div>
  );
}
