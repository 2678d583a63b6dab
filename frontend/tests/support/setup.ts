import "@testing-library/jest-dom/vitest";
import { cleanup, configure } from "@testing-library/react";
import { afterEach, beforeEach } from "vitest";
import { installMockBridge } from "./mockBridge";

configure({ asyncUtilTimeout: 15_000 });

beforeEach(() => {
  localStorage.clear();
  installMockBridge();
});
afterEach(cleanup);
