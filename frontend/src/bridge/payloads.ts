// Payloads of plain named events, which the generated bindings do not describe.

/** "model-state-changed" */
export interface ModelStateEvent {
  event_type: string;
  model_name: string | null;
  error: string | null;
}
