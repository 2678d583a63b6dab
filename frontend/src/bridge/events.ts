import { host } from "./host";
import { invoke } from "./invoke";

export interface BridgeEvent<T> {
  event: string;
  /** The subscription that the event was delivered to. */
  id: number;
  payload: T;
}

export type EventHandler<T> = (event: BridgeEvent<T>) => void;
export type Unlisten = () => Promise<void>;

/** Something that delivers events: the whole application, or one window. */
export interface EventSource {
  listen<T>(event: string, handler: EventHandler<T>): Promise<Unlisten>;
  once<T>(event: string, handler: EventHandler<T>): Promise<Unlisten>;
  emit(event: string, payload?: unknown): Promise<void>;
}

const callbackBySubscription = new Map<number, number>();

export async function listen<T>(event: string, handler: EventHandler<T>): Promise<Unlisten> {
  const callback = host().registerCallback((message) => handler(message as BridgeEvent<T>));
  try {
    const subscription = await invoke<number>("plugin:event|listen", {
      event,
      target: { kind: "Any" },
      handler: callback,
    });
    callbackBySubscription.set(subscription, callback);
    return () => unlisten(event, subscription);
  } catch (error) {
    host().unregisterCallback(callback);
    throw error;
  }
}

export async function unlisten(event: string, eventId: number): Promise<void> {
  const callback = callbackBySubscription.get(eventId);
  if (callback !== undefined) host().unregisterCallback(callback);
  callbackBySubscription.delete(eventId);
  await invoke("plugin:event|unlisten", { event, eventId });
}

export function once<T>(event: string, handler: EventHandler<T>): Promise<Unlisten> {
  return listen<T>(event, (delivered) => {
    void unlisten(event, delivered.id);
    handler(delivered);
  });
}

export async function emit(event: string, payload?: unknown): Promise<void> {
  await invoke("plugin:event|emit", { event, payload });
}

/** An event with its name and payload type filled in; call it with a window to bind it to that. */
export function typedEvent<T>(name: string) {
  const boundTo = (source: EventSource) => ({
    listen: (handler: EventHandler<T>) => source.listen(name, handler),
    once: (handler: EventHandler<T>) => source.once(name, handler),
    emit: (payload: T) => source.emit(name, payload),
  });
  return Object.assign(boundTo, boundTo({ listen, once, emit }));
}
