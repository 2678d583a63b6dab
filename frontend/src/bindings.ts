// Generated from the back end's command table by scripts/generate-bindings. Do not edit.
import { invoke, invokeForResult, typedEvent, type Result } from "./bridge";

export type { Result };

export const commands = {
  changeBinding: (id: string, binding: string): Promise<Result<BindingResponse>> => invokeForResult("change_binding", { id, binding }),
  resetBinding: (id: string): Promise<Result<BindingResponse>> => invokeForResult("reset_binding", { id }),
  changeShortcutActivationSetting: (activation: ShortcutActivation): Promise<Result<null>> => invokeForResult("change_shortcut_activation_setting", { activation }),
  changeHoldThresholdMsSetting: (ms: number): Promise<Result<null>> => invokeForResult("change_hold_threshold_ms_setting", { ms }),
  changeAudioFeedbackSetting: (enabled: boolean): Promise<Result<null>> => invokeForResult("change_audio_feedback_setting", { enabled }),
  changeAudioFeedbackVolumeSetting: (volume: number): Promise<Result<null>> => invokeForResult("change_audio_feedback_volume_setting", { volume }),
  changeSoundThemeSetting: (theme: string): Promise<Result<null>> => invokeForResult("change_sound_theme_setting", { theme }),
  changeThemeSetting: (theme: string): Promise<Result<null>> => invokeForResult("change_theme_setting", { theme }),
  changeStartHiddenSetting: (enabled: boolean): Promise<Result<null>> => invokeForResult("change_start_hidden_setting", { enabled }),
  changeAutostartSetting: (enabled: boolean): Promise<Result<null>> => invokeForResult("change_autostart_setting", { enabled }),
  changeTranslateToEnglishSetting: (enabled: boolean): Promise<Result<null>> => invokeForResult("change_translate_to_english_setting", { enabled }),
  changeSelectedLanguageSetting: (language: string): Promise<Result<null>> => invokeForResult("change_selected_language_setting", { language }),
  changeOverlayPositionSetting: (position: string): Promise<Result<null>> => invokeForResult("change_overlay_position_setting", { position }),
  changeOverlayStyleSetting: (style: string): Promise<Result<null>> => invokeForResult("change_overlay_style_setting", { style }),
  changeDebugModeSetting: (enabled: boolean): Promise<Result<null>> => invokeForResult("change_debug_mode_setting", { enabled }),
  changeWordCorrectionThresholdSetting: (threshold: number): Promise<Result<null>> => invokeForResult("change_word_correction_threshold_setting", { threshold }),
  changeExtraRecordingBufferSetting: (ms: number): Promise<Result<null>> => invokeForResult("change_extra_recording_buffer_setting", { ms }),
  changePasteDelayMsSetting: (ms: number): Promise<Result<null>> => invokeForResult("change_paste_delay_ms_setting", { ms }),
  changePasteDelayAfterMsSetting: (ms: number): Promise<Result<null>> => invokeForResult("change_paste_delay_after_ms_setting", { ms }),
  changeReliablePasteSetting: (enabled: boolean): Promise<Result<null>> => invokeForResult("change_reliable_paste_setting", { enabled }),
  changePasteMethodSetting: (method: string): Promise<Result<null>> => invokeForResult("change_paste_method_setting", { method }),
  getAvailableTypingTools: (): Promise<string[]> => invoke("get_available_typing_tools"),
  changeTypingToolSetting: (tool: string): Promise<Result<null>> => invokeForResult("change_typing_tool_setting", { tool }),
  changeExternalScriptPathSetting: (path: string | null): Promise<Result<null>> => invokeForResult("change_external_script_path_setting", { path }),
  changeClipboardHandlingSetting: (handling: string): Promise<Result<null>> => invokeForResult("change_clipboard_handling_setting", { handling }),
  changeAutoSubmitSetting: (enabled: boolean): Promise<Result<null>> => invokeForResult("change_auto_submit_setting", { enabled }),
  changeAutoSubmitKeySetting: (key: string): Promise<Result<null>> => invokeForResult("change_auto_submit_key_setting", { key }),
  changePostProcessEnabledSetting: (enabled: boolean): Promise<Result<null>> => invokeForResult("change_post_process_enabled_setting", { enabled }),
  changeExperimentalEnabledSetting: (enabled: boolean): Promise<Result<null>> => invokeForResult("change_experimental_enabled_setting", { enabled }),
  changePostProcessBaseUrlSetting: (providerId: string, baseUrl: string): Promise<Result<null>> => invokeForResult("change_post_process_base_url_setting", { providerId, baseUrl }),
  changePostProcessApiKeySetting: (providerId: string, apiKey: string): Promise<Result<null>> => invokeForResult("change_post_process_api_key_setting", { providerId, apiKey }),
  changePostProcessModelSetting: (providerId: string, model: string): Promise<Result<null>> => invokeForResult("change_post_process_model_setting", { providerId, model }),
  setPostProcessProvider: (providerId: string): Promise<Result<null>> => invokeForResult("set_post_process_provider", { providerId }),
  fetchPostProcessModels: (providerId: string): Promise<Result<string[]>> => invokeForResult("fetch_post_process_models", { providerId }),
  addPostProcessPrompt: (name: string, prompt: string): Promise<Result<LLMPrompt>> => invokeForResult("add_post_process_prompt", { name, prompt }),
  updatePostProcessPrompt: (id: string, name: string, prompt: string): Promise<Result<null>> => invokeForResult("update_post_process_prompt", { id, name, prompt }),
  deletePostProcessPrompt: (id: string): Promise<Result<null>> => invokeForResult("delete_post_process_prompt", { id }),
  setPostProcessSelectedPrompt: (id: string): Promise<Result<null>> => invokeForResult("set_post_process_selected_prompt", { id }),
  updateCustomWords: (words: string[]): Promise<Result<null>> => invokeForResult("update_custom_words", { words }),
  /**
   * Temporarily unregister all bindings while the user is recording a
   * shortcut in the UI. This avoids firing actions while keys are recorded.
   */
  suspendAllBindings: (): Promise<Result<null>> => invokeForResult("suspend_all_bindings"),
  /** Re-register all bindings after the user has finished recording. */
  resumeAllBindings: (): Promise<Result<null>> => invokeForResult("resume_all_bindings"),
  changeMuteWhileRecordingSetting: (enabled: boolean): Promise<Result<null>> => invokeForResult("change_mute_while_recording_setting", { enabled }),
  changeAppendTrailingSpaceSetting: (enabled: boolean): Promise<Result<null>> => invokeForResult("change_append_trailing_space_setting", { enabled }),
  changeLazyStreamCloseSetting: (enabled: boolean): Promise<Result<null>> => invokeForResult("change_lazy_stream_close_setting", { enabled }),
  changeVadEnabledSetting: (enabled: boolean): Promise<Result<null>> => invokeForResult("change_vad_enabled_setting", { enabled }),
  changeVadBackendSetting: (backend: VadBackend): Promise<Result<null>> => invokeForResult("change_vad_backend_setting", { backend }),
  changeFillerWordRemovalEnabledSetting: (enabled: boolean): Promise<Result<null>> => invokeForResult("change_filler_word_removal_enabled_setting", { enabled }),
  changeChineseScriptSetting: (script: ChineseScript): Promise<Result<null>> => invokeForResult("change_chinese_script_setting", { script }),
  changeAppLanguageSetting: (language: string): Promise<Result<null>> => invokeForResult("change_app_language_setting", { language }),
  changeUpdateChecksSetting: (enabled: boolean): Promise<Result<null>> => invokeForResult("change_update_checks_setting", { enabled }),
  changeShowWhatsNewOnUpdateSetting: (enabled: boolean): Promise<Result<null>> => invokeForResult("change_show_whats_new_on_update_setting", { enabled }),
  changeWhatsNewLastSeenVersionSetting: (version: string): Promise<Result<null>> => invokeForResult("change_whats_new_last_seen_version_setting", { version }),
  /**
   * Change the keyboard implementation with runtime switching.
   * This will unregister all shortcuts from the old implementation,
   * validate shortcuts for the new implementation (resetting invalid ones to defaults),
   * and register them with the new implementation.
   */
  changeKeyboardImplementationSetting: (implementation: string): Promise<Result<ImplementationChangeResult>> => invokeForResult("change_keyboard_implementation_setting", { implementation }),
  /** Get the current keyboard implementation */
  getKeyboardImplementation: (): Promise<string> => invoke("get_keyboard_implementation"),
  changeShowTrayIconSetting: (enabled: boolean): Promise<Result<null>> => invokeForResult("change_show_tray_icon_setting", { enabled }),
  changeVocalithAcceleratorSetting: (accelerator: VocalithAcceleratorSetting): Promise<Result<null>> => invokeForResult("change_vocalith_accelerator_setting", { accelerator }),
  changeOrtAcceleratorSetting: (accelerator: OrtAcceleratorSetting): Promise<Result<null>> => invokeForResult("change_ort_accelerator_setting", { accelerator }),
  changeVocalithGpuDevice: (device: string | null): Promise<Result<null>> => invokeForResult("change_vocalith_gpu_device", { device }),
  /**
   * Return which accelerators and GPU devices are available for this build.
   *
   * The cost of the first call is dominated by enumerating GPU devices through the
   * native engine library's Metal/Vulkan backend, which loads dynamic libraries and
   * probes hardware. It therefore runs on the blocking pool, so that the web view's
   * thread stays responsive; see also the device pre-warm at start-up.
   */
  getAvailableAccelerators: (): Promise<AvailableAccelerators> => invoke("get_available_accelerators"),
  /** Start key recording mode */
  startQuenKeysRecording: (bindingId: string): Promise<Result<null>> => invokeForResult("start_quen_keys_recording", { bindingId }),
  /** Stop key recording mode */
  stopQuenKeysRecording: (): Promise<Result<null>> => invokeForResult("stop_quen_keys_recording"),
  getSecureInputStatus: (): Promise<SecureInputStatus> => invoke("get_secure_input_status"),
  runKeyboardDiagnostic: (durationSecs: number | null): Promise<Result<KeyboardDiagnosticReport>> => invokeForResult("run_keyboard_diagnostic", { durationSecs }),
  triggerUpdateCheck: (): Promise<Result<null>> => invokeForResult("trigger_update_check"),
  showMainWindowCommand: (): Promise<Result<null>> => invokeForResult("show_main_window_command"),
  async cancelOperation(): Promise<void> { await invoke("cancel_operation"); },
  /**
   * What the recording overlay shows now. Its page asks once it listens to the
   * overlay's events, which it holds back until the answer has come.
   */
  getOverlayState: (): Promise<OverlaySnapshot> => invoke("get_overlay_state"),
  isPortable: (): Promise<boolean> => invoke("is_portable"),
  isUpdateChecksLocked: (): Promise<boolean> => invoke("is_update_checks_locked"),
  getAppDirPath: (): Promise<Result<string>> => invokeForResult("get_app_dir_path"),
  getAppSettings: (): Promise<Result<AppSettings>> => invokeForResult("get_app_settings"),
  getDefaultSettings: (): Promise<Result<AppSettings>> => invokeForResult("get_default_settings"),
  getLogDirPath: (): Promise<Result<string>> => invokeForResult("get_log_dir_path"),
  setLogLevel: (level: LogLevel): Promise<Result<null>> => invokeForResult("set_log_level", { level }),
  openRecordingsFolder: (): Promise<Result<null>> => invokeForResult("open_recordings_folder"),
  openLogDir: (): Promise<Result<null>> => invokeForResult("open_log_dir"),
  openAppDataDir: (): Promise<Result<null>> => invokeForResult("open_app_data_dir"),
  /**
   * Check if Apple Intelligence is available on this device.
   * Called by the frontend when the user selects Apple Intelligence provider.
   */
  checkAppleIntelligenceAvailable: (): Promise<boolean> => invoke("check_apple_intelligence_available"),
  /**
   * Try to initialize the keyboard and mouse simulator.
   * On macOS, this will return an error if accessibility permissions are not granted.
   */
  initializeInputSimulator: (): Promise<Result<null>> => invokeForResult("initialize_input_simulator"),
  /**
   * Initialize keyboard shortcuts.
   * On macOS, this should be called after accessibility permissions are granted.
   * This is idempotent - calling it multiple times is safe.
   */
  initializeShortcuts: (): Promise<Result<null>> => invokeForResult("initialize_shortcuts"),
  getAvailableModels: (): Promise<Result<ModelInfo[]>> => invokeForResult("get_available_models"),
  getModelInfo: (modelId: string): Promise<Result<ModelInfo | null>> => invokeForResult("get_model_info", { modelId }),
  downloadModel: (modelId: string): Promise<Result<null>> => invokeForResult("download_model", { modelId }),
  deleteModel: (modelId: string): Promise<Result<null>> => invokeForResult("delete_model", { modelId }),
  cancelDownload: (modelId: string): Promise<Result<null>> => invokeForResult("cancel_download", { modelId }),
  setActiveModel: (modelId: string): Promise<Result<null>> => invokeForResult("set_active_model", { modelId }),
  getCurrentModel: (): Promise<Result<string>> => invokeForResult("get_current_model"),
  getTranscriptionModelStatus: (): Promise<Result<string | null>> => invokeForResult("get_transcription_model_status"),
  isModelLoading: (): Promise<Result<boolean>> => invokeForResult("is_model_loading"),
  /**
   * Re-scan local sources (custom models dir + shared HF cache) for models added
   * since launch
   */
  rescanLocalModels: (): Promise<Result<null>> => invokeForResult("rescan_local_models"),
  updateMicrophoneMode: (alwaysOn: boolean): Promise<Result<null>> => invokeForResult("update_microphone_mode", { alwaysOn }),
  getMicrophoneMode: (): Promise<Result<boolean>> => invokeForResult("get_microphone_mode"),
  getWindowsMicrophonePermissionStatus: (): Promise<WindowsMicrophonePermissionStatus> => invoke("get_windows_microphone_permission_status"),
  openMicrophonePrivacySettings: (): Promise<Result<null>> => invokeForResult("open_microphone_privacy_settings"),
  getAvailableMicrophones: (): Promise<Result<AudioDevice[]>> => invokeForResult("get_available_microphones"),
  setSelectedMicrophone: (deviceName: string): Promise<Result<null>> => invokeForResult("set_selected_microphone", { deviceName }),
  getSelectedMicrophone: (): Promise<Result<string>> => invokeForResult("get_selected_microphone"),
  getAvailableOutputDevices: (): Promise<Result<AudioDevice[]>> => invokeForResult("get_available_output_devices"),
  setSelectedOutputDevice: (deviceName: string): Promise<Result<null>> => invokeForResult("set_selected_output_device", { deviceName }),
  getSelectedOutputDevice: (): Promise<Result<string>> => invokeForResult("get_selected_output_device"),
  async playTestSound(soundType: string): Promise<void> { await invoke("play_test_sound", { soundType }); },
  checkCustomSounds: (): Promise<CustomSounds> => invoke("check_custom_sounds"),
  setClamshellMicrophone: (deviceName: string): Promise<Result<null>> => invokeForResult("set_clamshell_microphone", { deviceName }),
  getClamshellMicrophone: (): Promise<Result<string>> => invokeForResult("get_clamshell_microphone"),
  isRecording: (): Promise<boolean> => invoke("is_recording"),
  getMicrophoneChannels: (deviceName: string): Promise<Result<number>> => invokeForResult("get_microphone_channels", { deviceName }),
  setSelectedChannel: (channel: number | null): Promise<Result<null>> => invokeForResult("set_selected_channel", { channel }),
  async setModelUnloadTimeout(timeout: ModelUnloadTimeout): Promise<void> { await invoke("set_model_unload_timeout", { timeout }); },
  getModelLoadStatus: (): Promise<Result<ModelLoadStatus>> => invokeForResult("get_model_load_status"),
  unloadModelManually: (): Promise<Result<null>> => invokeForResult("unload_model_manually"),
  getHistoryEntries: (cursor: number | null, limit: number | null): Promise<Result<PaginatedHistory>> => invokeForResult("get_history_entries", { cursor, limit }),
  toggleHistoryEntrySaved: (id: number): Promise<Result<null>> => invokeForResult("toggle_history_entry_saved", { id }),
  getAudioFilePath: (fileName: string): Promise<Result<string>> => invokeForResult("get_audio_file_path", { fileName }),
  deleteHistoryEntry: (id: number): Promise<Result<null>> => invokeForResult("delete_history_entry", { id }),
  retryHistoryEntryTranscription: (id: number): Promise<Result<null>> => invokeForResult("retry_history_entry_transcription", { id }),
  updateHistoryLimit: (limit: number): Promise<Result<null>> => invokeForResult("update_history_limit", { limit }),
  updateRecordingRetentionPeriod: (period: string): Promise<Result<null>> => invokeForResult("update_recording_retention_period", { period }),
  /**
   * Stub implementation for non-macOS platforms
   * Always returns false since laptop detection is macOS-specific
   */
  isLaptop: (): Promise<Result<boolean>> => invokeForResult("is_laptop"),
};

export const events = {
  historyUpdatePayload: typedEvent<HistoryUpdatePayload>("history-update-payload"),
  streamPhaseEvent: typedEvent<StreamPhaseEvent>("stream-phase-event"),
  streamTextEvent: typedEvent<StreamTextEvent>("stream-text-event"),
};

/**
 * A field that a stored object lacks takes its own default, or else that of
 * `get_default_settings()`, so a partial store never fails the whole load.
 */
export type AppSettings = {
  /**
   * Internal settings schema marker for one-time migrations. Fresh installs
   * start at the current version; existing stores missing this key are
   * treated as version 0 and migrated forward.
   */
  settings_schema_version?: number;
  /**
   * Defaults to empty on partial stores; the load path merges in the
   * default bindings for any missing keys before the settings are used.
   */
  bindings?: Partial<Record<string, ShortcutBinding>>;
  /**
   * Replaces the pre-0.10 `push_to_talk` bool; stores missing this key are
   * migrated from it in `apply_settings_migrations`.
   */
  shortcut_activation?: ShortcutActivation;
  /**
   * Hold-or-toggle only: a press held at least this long is push-to-talk,
   * anything shorter is a tap that locks recording on.
   */
  hold_threshold_ms?: number;
  audio_feedback?: boolean;
  audio_feedback_volume?: number;
  sound_theme?: SoundTheme;
  start_hidden?: boolean;
  autostart_enabled?: boolean;
  update_checks_enabled?: boolean;
  show_whats_new_on_update?: boolean;
  /**
   * The app version whose What's New the user has already seen. Fresh installs
   * default to the current version, so nothing is new to them. Existing users
   * upgrading from before this key existed are blanked by the migration so they
   * see the current release's notes — see `apply_settings_migrations`.
   */
  whats_new_last_seen_version?: string;
  selected_model?: string;
  onboarding_completed?: boolean;
  always_on_microphone?: boolean;
  selected_microphone?: string | null;
  /**
   * Which input channel to use on the selected microphone device.
   * Null means "average all channels", as before this setting existed.
   */
  selected_channel?: number | null;
  clamshell_microphone?: string | null;
  selected_output_device?: string | null;
  translate_to_english?: boolean;
  selected_language?: string;
  overlay_position?: OverlayPosition;
  debug_mode?: boolean;
  log_level?: LogLevel;
  custom_words?: string[];
  model_unload_timeout?: ModelUnloadTimeout;
  word_correction_threshold?: number;
  history_limit?: number;
  recording_retention_period?: RecordingRetentionPeriod;
  paste_method?: PasteMethod;
  clipboard_handling?: ClipboardHandling;
  auto_submit?: boolean;
  auto_submit_key?: AutoSubmitKey;
  post_process_enabled?: boolean;
  post_process_provider_id?: string;
  post_process_providers?: PostProcessProvider[];
  post_process_api_keys?: SecretMap;
  post_process_models?: Partial<Record<string, string>>;
  post_process_prompts?: LLMPrompt[];
  post_process_selected_prompt_id?: string | null;
  mute_while_recording?: boolean;
  append_trailing_space?: boolean;
  app_language?: string;
  theme?: Theme;
  experimental_enabled?: boolean;
  lazy_stream_close?: boolean;
  keyboard_implementation?: KeyboardImplementation;
  show_tray_icon?: boolean;
  paste_delay_ms?: number;
  paste_delay_after_ms?: number;
  /**
   * A beta offered in debug mode: a paste that saves every format on the
   * clipboard and, in the background, puts them all back once the target
   * app has read the transcript, waiting up to 8 s for that. See
   * `paste_tx`. Windows and Linux (X11), for the paste methods that go
   * through the clipboard.
   */
  reliable_paste?: boolean;
  typing_tool?: TypingTool;
  external_script_path?: string | null;
  filler_word_removal_enabled?: boolean;
  custom_filler_words?: string[] | null;
  /**
   * Fresh installs default from the OS locale; existing stores are migrated
   * in `apply_settings_migrations`.
   */
  chinese_script?: ChineseScript;
  vocalith_accelerator?: VocalithAcceleratorSetting;
  ort_accelerator?: OrtAcceleratorSetting;
  /**
   * Stable Vocalith device selector. This is derived from the backend's
   * `device_id` when available (or its name for backends such as Metal),
   * never from the process-local device registry index.
   */
  vocalith_gpu_device?: string | null;
  extra_recording_buffer_ms?: number;
  vad_enabled?: boolean;
  /** Experimental detector implementation. Silero remains the stable default. */
  vad_backend?: VadBackend;
  /**
   * Which recording overlay to show: None / Minimal / Live. Streaming mode is
   * not gated on this — that follows model capability. Migrated from the old
   * `overlay_position` (position `none` → style `None`).
   */
  overlay_style?: OverlayStyle;
};

export type AudioDevice = {
  index: string;
  name: string;
  is_default: boolean;
};

export type AutoSubmitKey = "enter" | "ctrl_enter" | "cmd_enter";

export type AvailableAccelerators = {
  vocalith: string[];
  ort: string[];
  gpu_devices: GpuDeviceOption[];
};

export type BindingResponse = {
  success: boolean;
  binding: ShortcutBinding | null;
  error: string | null;
};

/**
 * Script applied to Mandarin and Cantonese output. Other languages are never
 * converted.
 */
export type ChineseScript =
  /** Keep whatever script the model produced. */
  | "as_transcribed"
  | "simplified"
  | "traditional";

export type ClipboardHandling = "dont_modify" | "copy_to_clipboard";

export type CustomSounds = {
  start: boolean;
  stop: boolean;
};

export type EngineType =
  /**
   * Any GGML/GGUF model loaded through vocalith-binding (Whisper, Parakeet,
   * Voxtral, Qwen3-ASR, Nemotron, …). The architecture is auto-detected from
   * the file, so this one variant covers the whole vocalith-binding family.
   */
  | "Vocalith"
  | "Parakeet"
  | "Moonshine"
  | "MoonshineStreaming"
  | "SenseVoice"
  | "GigaAM"
  | "Canary"
  | "Cohere";

export type GpuDeviceOption = {
  id: string;
  name: string;
  total_vram_mb: number;
};

export type HistoryEntry = {
  id: number;
  file_name: string;
  timestamp: number;
  saved: boolean;
  title: string;
  transcription_text: string;
  post_processed_text: string | null;
  post_process_prompt: string | null;
  post_process_requested: boolean;
};

export type HistoryUpdatePayload = { action: "added"; entry: HistoryEntry } | { action: "updated"; entry: HistoryEntry } | { action: "deleted"; id: number } | { action: "toggled"; id: number };

/** Result of changing keyboard implementation */
export type ImplementationChangeResult = {
  success: boolean;
  /** List of binding IDs that were reset to defaults due to incompatibility */
  reset_bindings: string[];
};

export type KeyboardDiagnosticReport = {
  secure_input_enabled: boolean;
  culprit_pid: number | null;
  culprit_name: string | null;
  /** Counts only — key identity is deliberately never captured. */
  key_down: number;
  key_up: number;
  flags_changed: number;
  mouse: number;
  duration_ms: number;
};

export type KeyboardImplementation =
  | "global_shortcut"
  /** Written as `quen_keys`; the earlier `lumbo_keys` is still read. */
  | "quen_keys";

export type LLMPrompt = {
  id: string;
  name: string;
  prompt: string;
};

export type LogLevel = "trace" | "debug" | "info" | "warn" | "error";

export type ModelInfo = {
  id: string;
  name: string;
  description: string;
  filename: string;
  source: ModelSource;
  size_mb: number;
  is_downloaded: boolean;
  is_downloading: boolean;
  partial_size: number;
  is_directory: boolean;
  engine_type: EngineType;
  accuracy_score: number;
  speed_score: number;
  supports_translation: boolean;
  is_recommended: boolean;
  supported_languages: string[];
  supports_language_selection: boolean;
  is_custom: boolean;
  supports_streaming: boolean;
  supports_language_detection: boolean;
  loads_in_this_build: boolean;
};

export type ModelLoadStatus = {
  is_loaded: boolean;
  current_model: string | null;
};

/**
 * Where a model comes from and how Quenlix obtains it — the routing discriminant
 * for downloading and on-disk resolution.
 */
export type ModelSource =
  /** A direct HTTP download from a URL (the catalog's download host). */
  | {
      Url: {
        url: string;
        /** The expected SHA-256, to verify the file; null skips the check. */
        sha256: string | null;
      };
    }
  /**
   * A file inside a Hugging Face Hub repository, fetched into the shared
   * Hugging Face cache so that other tools reuse it. The file within the
   * repository is the model's `filename`.
   */
  | { HuggingFace: { repo_id: string; revision: string } }
  /**
   * Already present on disk — a user-provided custom model, or one discovered
   * in a shared cache. Nothing to download.
   */
  | "Local";

export type ModelUnloadTimeout = "never" | "immediately" | "min2" | "min5" | "min10" | "min15" | "hour1" | "sec15";

export type OrtAcceleratorSetting = "auto" | "cpu" | "cuda" | "directml" | "rocm";

export type OverlayPosition = "top" | "bottom";

/**
 * What the recording overlay shows now, for its page to catch up with the events
 * that were sent before it listened.
 */
export type OverlaySnapshot = {
  shown: boolean;
  state: OverlayState;
  ready: boolean;
  levels: number[];
  stream_text: StreamTextEvent;
  stream_phase: StreamPhaseEvent;
  result: string | null;
};

export type OverlayState = "recording" | "streaming" | "transcribing" | "processing";

/**
 * Which recording overlay to display. `Minimal` and `Live` share one base
 * (the pill); `Live` grows into the panel that shows live transcription text.
 * `None` hides the overlay entirely. Decoupled from whether the model runs in
 * streaming mode (that is driven purely by model capability).
 */
export type OverlayStyle = "none" | "minimal" | "live";

export type PaginatedHistory = {
  entries: HistoryEntry[];
  has_more: boolean;
};

export type PasteMethod = "ctrl_v" | "direct" | "none" | "shift_insert" | "ctrl_shift_v" | "external_script";

export type PermissionAccess = "allowed" | "denied" | "unknown";

export type PostProcessProvider = {
  id: string;
  label: string;
  base_url: string;
  allow_base_url_edit?: boolean;
  models_endpoint?: string | null;
  supports_structured_output?: boolean;
};

export type RecordingRetentionPeriod = "never" | "preserve_limit" | "days3" | "weeks2" | "months3";

export type SecretMap = Partial<Record<string, string>>;

export type SecureInputStatus = {
  /** Secure input is currently enabled (live check) */
  enabled: boolean;
  /**
   * Enabled continuously long enough to be considered stuck (not just a
   * password field gaining momentary focus)
   */
  sustained: boolean;
  culprit_pid: number | null;
  culprit_name: string | null;
  /** Carbon fallback registrations are currently active */
  fallback_active: boolean;
  /** Binding ids shadow-registered with identical semantics */
  covered_bindings: string[];
  /** Side-specific binding ids widened to match either side while shadowed */
  degraded_bindings: string[];
  /** Binding ids that cannot fire at all (e.g. fn+key, registration failure) */
  uncovered_bindings: string[];
  /**
   * The user tried to record a shortcut while secure input was active.
   * Treated as user impact even when every binding is covered, so the
   * warning banner appears and explains why recording refused.
   */
  recorder_blocked: boolean;
};

/** How the transcribe shortcut's key events drive a recording. */
export type ShortcutActivation =
  /** Press to start, press again to stop. */
  | "toggle"
  /** Hold to record, release to stop. */
  | "push_to_talk"
  /**
   * Hold to record and release to stop, or tap to keep recording until the
   * next press. Which one it was is decided by how long the key was held
   * (`hold_threshold_ms`).
   */
  | "hold_or_toggle";

export type ShortcutBinding = {
  id: string;
  name: string;
  description: string;
  default_binding: string;
  current_binding: string;
};

export type SoundTheme = "marimba" | "pop" | "custom";

/** Phase of the streaming overlay card, emitted to drive its UI state. */
export type StreamPhase =
  /**
   * Receiving audio / live text (or waiting for the stream to begin).
   * Never emitted: the overlay starts every streaming run in this phase,
   * and only the moves away from it are sent.
   */
  | "listening"
  /** Finalizing or post-processing — show a spinner. */
  | "working";

/** Emitted to switch the streaming overlay to a working spinner. */
export type StreamPhaseEvent = {
  phase: StreamPhase;
  /** Present only when `phase` is `Working`. */
  kind?: StreamWorkKind | null;
};

/**
 * Live transcription snapshot emitted to the overlay during a streaming run.
 * `committed` is the append-only, flicker-free prefix; `tentative` is the
 * volatile suffix the model may still rewrite.
 */
export type StreamTextEvent = {
  committed: string;
  tentative: string;
};

/** Semantic kind of "working" phase, used to localize the spinner label. */
export type StreamWorkKind = "transcribing" | "polishing";

/**
 * UI appearance mode. `System` follows the OS `prefers-color-scheme`; `Light`
 * and `Dark` force one of the two palettes Quenlix already ships.
 */
export type Theme = "system" | "light" | "dark";

export type TypingTool = "auto" | "wtype" | "kwtype" | "dotool" | "ydotool" | "xdotool";

export type VadBackend = "silero" | "spectral";

export type VocalithAcceleratorSetting = "auto" | "cpu" | "gpu";

export type WindowsMicrophonePermissionStatus = {
  supported: boolean;
  overall_access: PermissionAccess;
  device_access: PermissionAccess;
  app_access: PermissionAccess;
  desktop_app_access: PermissionAccess;
};
