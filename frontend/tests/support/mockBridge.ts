import type { Distribution, Host } from "@/bridge";

type Args = Record<string, unknown>;
type Handler = (args: Args) => unknown;

/** Stands in for the shell. A command that a test has not set up is rejected, as an unknown one is. */
export class MockBridge implements Host {
  os = { platform: "windows", os_type: "windows", arch: "x86_64" };
  distribution: Distribution = { links: {} };
  /** Every call so far but the event service's, oldest first. */
  readonly calls: { command: string; args: Args }[] = [];

  private readonly handlers = new Map<string, Handler>();
  private readonly callbacks = new Map<number, (message: unknown) => void>();
  private readonly subscriptions = new Map<number, { event: string; callback: number }>();
  private nextId = 1;

  /** Answers `command` with what `handler` returns or resolves to; throw a text to fail it. */
  handle<A = Args>(command: string, handler: (args: A) => unknown): void {
    this.handlers.set(command, handler as Handler);
  }

  answer(command: string, value: unknown = null): void {
    this.handle(command, () => value);
  }

  fail(command: string, error: string | Error): void {
    this.handle(command, () => Promise.reject(error));
  }

  /** Leaves the calls of `command` pending until the test settles them. */
  hold(command: string) {
    let resolve!: (value?: unknown) => void;
    let reject!: (error: unknown) => void;
    const pending = new Promise((...settle) => ([resolve, reject] = settle));
    this.handle(command, () => pending);
    return { resolve, reject };
  }

  /** The arguments of each call of `command`. */
  callsOf(command: string): Args[] {
    return this.calls.filter((call) => call.command === command).map((call) => call.args);
  }

  emit(event: string, payload: unknown = null): void {
    for (const [id, subscription] of [...this.subscriptions]) {
      if (subscription.event === event) this.send(subscription.callback, { event, id, payload });
    }
  }

  /** Sends a message on a progress channel. */
  send(callback: number, message: unknown): void {
    this.callbacks.get(callback)?.(message);
  }

  listenerCount(event: string): number {
    return [...this.subscriptions.values()].filter((entry) => entry.event === event).length;
  }

  async invoke(command: string, sent: object = {}): Promise<unknown> {
    const args = throughJson(sent) as Args;
    if (command === "plugin:event|listen") {
      const id = this.nextId++;
      this.subscriptions.set(id, { event: args.event as string, callback: args.handler as number });
      return id;
    }
    if (command === "plugin:event|unlisten") {
      this.subscriptions.delete(args.eventId as number);
      return null;
    }
    this.calls.push({ command, args });
    const handler = this.handlers.get(command);
    if (!handler) throw `Command ${command} not found`;
    return throughJson(await handler(args));
  }

  registerCallback(handler: (message: unknown) => void): number {
    const id = this.nextId++;
    this.callbacks.set(id, handler);
    return id;
  }

  unregisterCallback(id: number): void {
    this.callbacks.delete(id);
  }

  convertFileSrc(path: string): string {
    return `asset://localhost/${encodeURIComponent(path)}`;
  }
}

const throughJson = (value: unknown): unknown => JSON.parse(JSON.stringify(value ?? null));

/** The bridge of the running test; every test starts with a fresh one. */
export let bridge: MockBridge;

export function installMockBridge(): MockBridge {
  bridge = new MockBridge();
  window.__QUENLIX__ = bridge;
  return bridge;
}
