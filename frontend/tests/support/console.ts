import { vi } from "vitest";

/** Keeps an expected failure out of the test output, and records it. */
export const captureErrors = () => vi.spyOn(console, "error").mockImplementation(() => {});
