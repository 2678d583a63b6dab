import { Cog, Cpu, FlaskConical, History, Info, SlidersHorizontal, Sparkles } from "lucide-react";
import { lazy, type ComponentType, type ReactNode } from "react";
import { AboutPage } from "@/about/AboutPage";
import { LogoMark } from "@/components/Logo";
import { HistoryPage } from "@/history/HistoryPage";
import { HomePage } from "@/home/HomePage";
import { ModelsSettings } from "@/models/ModelsSettings";
import { AdvancedSettings } from "@/settings/advanced/AdvancedSettings";
import { DebugSettings, type DebugSettingsProps } from "@/settings/debug/DebugSettings";
import { GeneralSettings } from "@/settings/general/GeneralSettings";

// Its select box is a large library that no other page needs, so it stays out of the start-up.
const PostProcessingSettings = lazy(async () => ({
  default: (await import("@/settings/postProcessing/PostProcessingSettings"))
    .PostProcessingSettings,
}));

export interface Section {
  id: string;
  labelKey: string;
  Icon: (size: { width: number; height: number }) => ReactNode;
  Page: ComponentType<DebugSettingsProps>;
  /** The setting that must be on for the sidebar to offer the section. */
  requires?: "post_process_enabled" | "debug_mode";
}

export const SECTIONS: readonly Section[] = [
  { id: "home", labelKey: "sidebar.home", Icon: LogoMark, Page: HomePage },
  { id: "general", labelKey: "sidebar.general", Icon: SlidersHorizontal, Page: GeneralSettings },
  { id: "history", labelKey: "sidebar.history", Icon: History, Page: HistoryPage },
  { id: "models", labelKey: "sidebar.models", Icon: Cpu, Page: ModelsSettings },
  { id: "advanced", labelKey: "sidebar.advanced", Icon: Cog, Page: AdvancedSettings },
  {
    id: "postprocessing",
    labelKey: "sidebar.postProcessing",
    Icon: Sparkles,
    Page: PostProcessingSettings,
    requires: "post_process_enabled",
  },
  {
    id: "debug",
    labelKey: "sidebar.debug",
    Icon: FlaskConical,
    Page: DebugSettings,
    requires: "debug_mode",
  },
  { id: "about", labelKey: "sidebar.about", Icon: Info, Page: AboutPage },
];
