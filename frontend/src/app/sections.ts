import { Cog, Cpu, FlaskConical, History, Info, SlidersHorizontal, Sparkles } from "lucide-react";
import { createElement, lazy, useState, type ComponentType, type ReactNode } from "react";
import { LogoMark } from "@/components/Logo";
import { HomePage } from "@/home/HomePage";
import type { DebugSettingsProps } from "@/settings/debug/DebugSettings";

type Page = ComponentType<DebugSettingsProps>;

/**
 * A page whose script is read once the first screen has been drawn, or when it is opened: the window starts on Home,
 * and the start-up reads only what that draws. A page opened before its script has come waits for it.
 */
function openedLater<Name extends string>(
  load: () => Promise<Record<Name, Page>>,
  name: Name,
): Pick<Section, "Page" | "read"> {
  let read: Page | undefined;
  const readPage = async () => (read ??= (await load())[name]);
  const Waiting = lazy(async () => ({ default: await readPage() }));
  const OpenedLater: Page = (props) => {
    // Chosen once, so that a page shown while it waited is not made anew when its script has come.
    const [shown] = useState(() => read ?? Waiting);
    return createElement(shown, props);
  };
  return { Page: OpenedLater, read: readPage };
}

export interface Section {
  id: string;
  labelKey: string;
  Icon: (size: { width: number; height: number }) => ReactNode;
  Page: Page;
  /** Reads the page's script ahead of its first opening; absent for a page that the start-up reads. */
  read?: () => Promise<Page>;
  /** The setting that must be on for the sidebar to offer the section. */
  requires?: "post_process_enabled" | "debug_mode";
}

export const SECTIONS: readonly Section[] = [
  { id: "home", labelKey: "sidebar.home", Icon: LogoMark, Page: HomePage },
  {
    id: "general",
    labelKey: "sidebar.general",
    Icon: SlidersHorizontal,
    ...openedLater(() => import("@/settings/general/GeneralSettings"), "GeneralSettings"),
  },
  {
    id: "history",
    labelKey: "sidebar.history",
    Icon: History,
    ...openedLater(() => import("@/history/HistoryPage"), "HistoryPage"),
  },
  {
    id: "models",
    labelKey: "sidebar.models",
    Icon: Cpu,
    ...openedLater(() => import("@/models/ModelsSettings"), "ModelsSettings"),
  },
  {
    id: "advanced",
    labelKey: "sidebar.advanced",
    Icon: Cog,
    ...openedLater(() => import("@/settings/advanced/AdvancedSettings"), "AdvancedSettings"),
  },
  {
    id: "postprocessing",
    labelKey: "sidebar.postProcessing",
    Icon: Sparkles,
    ...openedLater(
      () => import("@/settings/postProcessing/PostProcessingSettings"),
      "PostProcessingSettings",
    ),
    requires: "post_process_enabled",
  },
  {
    id: "debug",
    labelKey: "sidebar.debug",
    Icon: FlaskConical,
    ...openedLater(() => import("@/settings/debug/DebugSettings"), "DebugSettings"),
    requires: "debug_mode",
  },
  {
    id: "about",
    labelKey: "sidebar.about",
    Icon: Info,
    ...openedLater(() => import("@/about/AboutPage"), "AboutPage"),
  },
];

/**
 * Reads the scripts of the pages that the sidebar always offers, so that each is drawn at once when it is first
 * opened. The others, such as post-processing with its large select box, wait until they are opened.
 */
export const readOtherPages = (): Promise<unknown> =>
  Promise.all(SECTIONS.filter((section) => !section.requires).map((section) => section.read?.()));
