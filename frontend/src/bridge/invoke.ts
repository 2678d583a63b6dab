import { host } from "./host";

export type Result<T, E = string> = { status: "ok"; data: T } | { status: "error"; error: E };

/** Calls a command. A failure is thrown as the back end's error text. */
export function invoke<T = void>(command: string, args: object = {}): Promise<T> {
  return host().invoke(command, args) as Promise<T>;
}

/**
 * Calls a command whose failure is a value. An `Error` object is no answer of the back end but a
 * fault of the page or the bridge, so it is thrown again.
 */
export function invokeForResult<T = null>(command: string, args: object = {}): Promise<Result<T>> {
  return resultOf(invoke<T>(command, args));
}

/** The answer of a call already under way, in the form of `invokeForResult`. */
export async function resultOf<T>(answer: Promise<T>): Promise<Result<T>> {
  try {
    return { status: "ok", data: await answer };
  } catch (error) {
    if (error instanceof Error) throw error;
    return { status: "error", error: error as string };
  }
}

/** The data of an answer, for callers that treat an error answer like any other failure. */
export function unwrap<T>(result: Result<T>): T {
  if (result.status === "error") throw new Error(result.error);
  return result.data;
}

/** The text of a caught failure, which is an `Error` or the back end's bare message. */
export const errorText = (error: unknown): string =>
  error instanceof Error ? error.message : String(error);
