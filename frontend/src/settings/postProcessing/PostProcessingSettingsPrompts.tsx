import { useState } from "react";
import { useTranslation } from "react-i18next";
import { commands } from "@/bindings";
import { unwrap } from "@/bridge";
import { Button, Dropdown } from "@/components";
import { useSettings } from "@/hooks/useSettings";
import { SettingRow } from "../rows";
import { PromptEditor, type PromptDraft } from "./PromptEditor";

const TEXTS = "settings.postProcessing.prompts";
const SELECTED_ID = "post_process_selected_prompt_id";

export function PostProcessingSettingsPrompts() {
  const { t } = useTranslation();
  const { settings, isUpdating, updateSetting, refreshSettings } = useSettings();
  const [isCreating, setCreating] = useState(false);
  const prompts = settings?.post_process_prompts ?? [];
  const selected = prompts.find(({ id }) => id === settings?.[SELECTED_ID]);

  async function create({ name, prompt }: PromptDraft) {
    try {
      const created = unwrap(await commands.addPostProcessPrompt(name, prompt));
      await refreshSettings();
      void updateSetting(SELECTED_ID, created.id);
      setCreating(false);
    } catch (error) {
      console.error("Failed to create prompt:", error);
    }
  }

  async function update(id: string, { name, prompt }: PromptDraft) {
    await commands
      .updatePostProcessPrompt(id, name, prompt)
      .then(refreshSettings, (error) => console.error("Failed to update prompt:", error));
  }

  async function remove(id: string) {
    await commands
      .deletePostProcessPrompt(id)
      .then(refreshSettings, (error) => console.error("Failed to delete prompt:", error));
  }

  return (
    <SettingRow texts={`${TEXTS}.selectedPrompt`} layout="stacked">
      <div className="mb-3 flex gap-2">
        <Dropdown
          className="flex-1"
          options={prompts.map(({ id, name }) => ({ value: id, label: name }))}
          selectedValue={selected?.id}
          placeholder={t(`${TEXTS}.${prompts.length === 0 ? "noPrompts" : "selectPrompt"}`)}
          disabled={isCreating || isUpdating(SELECTED_ID)}
          onSelect={(id) => updateSetting(SELECTED_ID, id)}
        />
        <Button disabled={isCreating} onClick={() => setCreating(true)}>
          {t(`${TEXTS}.createNew`)}
        </Button>
      </div>

      {isCreating && (
        <PromptEditor
          stored={{ name: "", prompt: "" }}
          saveLabel={t(`${TEXTS}.createPrompt`)}
          onSave={create}
        >
          <Button variant="secondary" onClick={() => setCreating(false)}>
            {t(`${TEXTS}.cancel`)}
          </Button>
        </PromptEditor>
      )}
      {!isCreating && selected && (
        // The key starts the editor afresh whenever the stored prompt changes.
        <PromptEditor
          key={JSON.stringify(selected)}
          stored={selected}
          saveLabel={t(`${TEXTS}.updatePrompt`)}
          onSave={(draft) => update(selected.id, draft)}
        >
          <Button
            variant="secondary"
            disabled={prompts.length < 2}
            onClick={() => remove(selected.id)}
          >
            {t(`${TEXTS}.deletePrompt`)}
          </Button>
        </PromptEditor>
      )}
      {!isCreating && !selected && (
        <p className="rounded-lg border border-mid-gray/20 bg-mid-gray/5 p-3 text-sm text-mid-gray">
          {t(`${TEXTS}.${prompts.length > 0 ? "selectToEdit" : "createFirst"}`)}
        </p>
      )}
    </SettingRow>
  );
}
