import { useTranslation } from "react-i18next";
import { toast } from "sonner";
import { platform, type ModelStateEvent } from "@/bridge";
import { useEvent } from "@/hooks/useEvent";

interface RecordingError {
  error_type: string;
  detail?: string | null;
}

/** Shows a toast for each failure that the back end announces. */
export function useErrorToasts(): void {
  const { t } = useTranslation();

  useEvent<RecordingError>("recording-error", ({ error_type, detail }) => {
    if (error_type === "microphone_permission_denied") {
      const advice = "errors.micPermissionDenied";
      toast.error(t("errors.micPermissionDeniedTitle"), {
        description: t([`${advice}.${platform()}`, `${advice}.generic`]),
      });
    } else if (error_type === "no_input_device") {
      toast.error(t("errors.noInputDeviceTitle"), { description: t("errors.noInputDevice") });
    } else {
      toast.error(t("errors.recordingFailed", { error: detail || "Unknown error" }));
    }
  });

  useEvent("paste-error", () => {
    toast.error(t("errors.pasteFailedTitle"), { description: t("errors.pasteFailed") });
  });

  useEvent<string>("transcription-error", (description) => {
    toast.error(t("errors.transcriptionFailedTitle"), { description });
  });

  useEvent<ModelStateEvent>("model-state-changed", ({ event_type, model_name, error }) => {
    if (event_type !== "loading_failed") return;
    const model = model_name || t("errors.modelLoadFailedUnknown");
    toast.error(t("errors.modelLoadFailed", { model }), { description: error });
  });
}
