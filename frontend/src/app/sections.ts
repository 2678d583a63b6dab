import { Cog, Cpu, FlaskConical, History, Info, SlidersHorizontal, Sparkles } from "lucide-react";
import { lazy, type ComponentType, type ReactNode } from "react";
import { LogoMark } from "@/components/Logo";
import { HomePage } from "@/home/HomePage";
import type { DebugSettingsProps } from "@/settings/debug/DebugSettings";

type Page = ComponentType<DebugSettingsProps>;

/**
 * A page whose script is read when it is first opened: the window starts on Home, and the start-up reads only what
 * that draws.
 */
const openedLater = <Name extends string>(load: () => Promise<Record<Name, Page>>, name: Name) =>
  lazy(async () => ({ default: (await load())[name] }));

export interface Section {
  id: string;
  labelKey: string;
  Icon: (size: { width: number; height: number }) => ReactNode;
  Page: Page;
  /** The setting that must be on for the sidebar to offer the section. */
  requires?: "post_process_enabled" | "debug_mode";
}

export const SECTIONS: readonly Section[] = [
  { id: "home", labelKey: "sidebar.home", Icon: LogoMark, Page: HomePage },
  {
    id: "general",
    labelKey: "sidebar.general",
    Icon: SlidersHorizontal,
    Page: openedLater(() => import("@/settings/general/GeneralSettings"), "GeneralSettings"),
  },
  {
    id: "history",
    labelKey: "sidebar.history",
    Icon: History,
    Page: openedLater(() => import("@/history/HistoryPage"), "HistoryPage"),
  },
  {
    id: "models",
    labelKey: "sidebar.models",
    Icon: Cpu,
    Page: openedLater(() => import("@/models/ModelsSettings"), "ModelsSettings"),
  },
  {
    id: "advanced",
    labelKey: "sidebar.advanced",
    Icon: Cog,
    Page: openedLater(() => import("@/settings/advanced/AdvancedSettings"), "AdvancedSettings"),
  },
  {
    id: "postprocessing",
    labelKey: "sidebar.postProcessing",
    Icon: Sparkles,
    Page: openedLater(
      () => import("@/settings/postProcessing/PostProcessingSettings"),
      "PostProcessingSettings",
    ),
    requires: "post_process_enabled",
  },
  {
    id: "debug",
    labelKey: "sidebar.debug",
    Icon: FlaskConical,
    Page: openedLater(() => import("@/settings/debug/DebugSettings"), "DebugSettings"),
    requires: "debug_mode",
  },
  {
    id: "about",
    labelKey: "sidebar.about",
    Icon: Info,
    Page: openedLater(() => import("@/about/AboutPage"), "AboutPage"),
  },
];
