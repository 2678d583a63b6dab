import "@testing-library/jest-dom/vitest";
import { cleanup, configure } from "@testing-library/react";
import { afterEach, beforeEach } from "vitest";
import { i18n } from "@/i18n";
import { useModelStore } from "@/stores/modelStore";
import { useSettingsStore } from "@/stores/settingsStore";
import { installMockBridge } from "./mockBridge";

configure({ asyncUtilTimeout: 15_000 });

// jsdom does no layout and lacks this method.
Element.prototype.scrollIntoView = () => {};

beforeEach(async () => {
  localStorage.clear();
  installMockBridge();
  useSettingsStore.setState(useSettingsStore.getInitialState(), true);
  useModelStore.setState(useModelStore.getInitialState(), true);
  await i18n.changeLanguage("en");
});
afterEach(cleanup);
