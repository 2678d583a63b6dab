import { X } from "lucide-react";
import { useState, type FormEvent } from "react";
import { useTranslation } from "react-i18next";
import { toast } from "sonner";
import { Button, TextInput } from "@/components";
import { useSettings } from "@/hooks/useSettings";
import { SettingRow } from "../rows";

const TEXTS = "settings.advanced.customWords";
const MAX_LENGTH = 50;

const cleanWord = (text: string) =>
  text
    .replace(/[<>"']/g, "")
    .replace(/\s+/g, " ")
    .trim();

export function CustomWords() {
  const { t } = useTranslation();
  const { settings, isUpdating, updateSetting } = useSettings();
  const [entered, setEntered] = useState("");
  const words = settings?.custom_words ?? [];
  const updating = isUpdating("custom_words");
  const candidate = cleanWord(entered);
  const acceptable = candidate !== "" && [...candidate].length <= MAX_LENGTH;

  function add(event: FormEvent) {
    event.preventDefault();
    if (words.includes(candidate)) {
      toast.error(t(`${TEXTS}.duplicate`, { word: candidate }));
      return;
    }
    void updateSetting("custom_words", [...words, candidate]);
    setEntered("");
  }

  const remove = (word: string) =>
    updateSetting(
      "custom_words",
      words.filter((other) => other !== word),
    );

  return (
    <div>
      <SettingRow texts={TEXTS}>
        <form className="flex items-center gap-2" onSubmit={add}>
          <TextInput
            variant="compact"
            className="w-36"
            placeholder={t(`${TEXTS}.placeholder`)}
            value={entered}
            onChange={(event) => setEntered(event.target.value)}
          />
          <Button type="submit" disabled={!acceptable || updating}>
            {t(`${TEXTS}.add`)}
          </Button>
        </form>
      </SettingRow>
      {words.length > 0 && (
        <div className="flex flex-wrap gap-1.5 px-4 pb-3">
          {words.map((word, index) => (
            <Button
              key={index}
              variant="secondary"
              size="sm"
              className="max-w-full"
              aria-label={t(`${TEXTS}.remove`, { word })}
              disabled={updating}
              onClick={() => remove(word)}
            >
              <span className="truncate">{word}</span>
              <X size={12} className="shrink-0" />
            </Button>
          ))}
        </div>
      )}
    </div>
  );
}
