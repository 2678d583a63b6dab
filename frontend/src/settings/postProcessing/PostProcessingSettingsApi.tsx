import { RefreshCw } from "lucide-react";
import { Fragment, useEffect, useState, type ComponentProps } from "react";
import { useTranslation } from "react-i18next";
import { Alert, Dropdown, ResetButton, SettingContainer, TextInput } from "@/components";
import { SettingRow } from "../rows";
import { ModelSelect } from "./ModelSelect";
import { usePostProcessProviderState } from "./usePostProcessProviderState";

const TEXTS = "settings.postProcessing.api";

type ProviderState = ReturnType<typeof usePostProcessProviderState>;

export function PostProcessingSettingsApi() {
  const { t } = useTranslation();
  const state = usePostProcessProviderState();
  return (
    <>
      <SettingRow texts={`${TEXTS}.provider`}>
        <Dropdown
          options={state.providerOptions}
          selectedValue={state.selectedProviderId}
          onSelect={state.handleProviderSelect}
        />
      </SettingRow>
      {!state.isAppleProvider && (
        // Keyed, so that a half-typed key can never be stored for another provider.
        <Fragment key={state.selectedProviderId}>
          {state.isCustomProvider && <BaseUrlField state={state} />}
          <ApiKeyField state={state} />
          <ModelRow state={state} />
        </Fragment>
      )}
      {state.isAppleProvider && state.appleIntelligenceUnavailable && (
        <Alert variant="error" contained className="rounded-b-2xl">
          {t(`${TEXTS}.appleIntelligence.unavailable`)}
        </Alert>
      )}
    </>
  );
}

function BaseUrlField({ state }: { state: ProviderState }) {
  const { t } = useTranslation();
  return (
    <SettingRow texts={`${TEXTS}.baseUrl`} layout="stacked">
      <BlurField
        className="w-full min-w-[380px]"
        placeholder={t(`${TEXTS}.baseUrl.placeholder`)}
        title={
          state.isBaseUrlUpdating ? "Base URL is managed by the selected provider." : undefined
        }
        stored={state.baseUrl}
        disabled={state.isBaseUrlUpdating}
        onLeave={state.handleBaseUrlChange}
      />
    </SettingRow>
  );
}

function ApiKeyField({ state }: { state: ProviderState }) {
  const { t } = useTranslation();
  return (
    <SettingRow texts={`${TEXTS}.apiKey`} layout="stacked">
      <BlurField
        type="password"
        className="w-full min-w-[320px]"
        placeholder={t(`${TEXTS}.apiKey.placeholder`)}
        stored={state.apiKey}
        disabled={state.isApiKeyUpdating}
        onLeave={state.handleApiKeyChange}
      />
    </SettingRow>
  );
}

function ModelRow({ state }: { state: ProviderState }) {
  const { t } = useTranslation();
  const modelPlaceholder =
    state.modelOptions.length > 0 ? "placeholderWithOptions" : "placeholderNoOptions";
  return (
    <SettingContainer
      title={t(`${TEXTS}.model.title`)}
      description={t(
        `${TEXTS}.model.${state.isCustomProvider ? "descriptionCustom" : "descriptionDefault"}`,
      )}
      layout="stacked"
    >
      <div className="flex items-center gap-1.5">
        <ModelSelect
          label={t(`${TEXTS}.model.title`)}
          placeholder={t(`${TEXTS}.model.${modelPlaceholder}`)}
          value={state.model}
          options={state.modelOptions}
          disabled={state.isModelUpdating}
          isLoading={state.isFetchingModels}
          onChange={state.handleModelSelect}
        />
        <ResetButton
          className="size-[40px]"
          ariaLabel={t(`${TEXTS}.model.refreshModels`)}
          disabled={state.isFetchingModels}
          onClick={state.handleRefreshModels}
        >
          <RefreshCw
            size={16}
            className={state.isFetchingModels ? "motion-safe:animate-spin" : ""}
          />
        </ResetButton>
      </div>
    </SettingContainer>
  );
}

interface BlurFieldProps extends ComponentProps<typeof TextInput> {
  stored: string;
  onLeave: (text: string) => void;
}

/** Edits a copy of the stored text and reports it when the focus leaves. */
function BlurField({ stored, onLeave, ...input }: BlurFieldProps) {
  const [text, setText] = useState(stored);
  useEffect(() => setText(stored), [stored]);
  return (
    <TextInput
      variant="compact"
      dir="ltr"
      autoComplete="off"
      spellCheck={false}
      value={text}
      onChange={(event) => setText(event.target.value)}
      onBlur={() => onLeave(text)}
      {...input}
    />
  );
}
