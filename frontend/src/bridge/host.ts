/** What the shell injects into both windows before any page script runs. */
export interface Host {
  /** Resolves with the command's answer; rejects with its error text. */
  invoke(command: string, args?: object): Promise<unknown>;
  registerCallback(handler: (message: unknown) => void): number;
  unregisterCallback(id: number): void;
  convertFileSrc(path: string): string;
  os: { platform: string; os_type: string; arch: string };
  distribution: Distribution;
}

/** The values of distribution.json that the pages need. Any of them can be absent. */
export interface Distribution {
  onboarding_model?: string;
  links: Partial<Record<string, string>>;
}

declare global {
  interface Window {
    __QUENLIX__: Host;
  }
}

export const host = (): Host => window.__QUENLIX__;

/** "windows", "linux" or "macos". */
export const platform = (): string => host().os.platform;

export const architecture = (): string => host().os.arch;

export const distribution = (): Distribution => host().distribution;

/** The address under which a page can load a local file. */
export const convertFileSrc = (path: string): string => host().convertFileSrc(path);
