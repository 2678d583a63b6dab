import { useTranslation } from "react-i18next";
import {
  commands,
  type AvailableAccelerators,
  type GpuDeviceOption,
  type OrtAcceleratorSetting,
  type VocalithAcceleratorSetting,
} from "@/bindings";
import { Dropdown } from "@/components";
import { useAnswer } from "@/hooks/useAnswer";
import { useSettings } from "@/hooks/useSettings";
import { ChoiceRow, SettingRow } from "../rows";

const TEXTS = "settings.advanced.acceleration";
const NONE_AVAILABLE: AvailableAccelerators = { vocalith: [], ort: [], gpu_devices: [] };
const ORT_LABELS: Partial<Record<string, string>> = {
  auto: "Auto",
  cpu: "CPU",
  cuda: "CUDA",
  directml: "DirectML",
  rocm: "ROCm",
};

const listAccelerators = () => commands.getAvailableAccelerators().catch(() => undefined);

export function AccelerationRows() {
  const available = useAnswer(listAccelerators) ?? NONE_AVAILABLE;
  return (
    <>
      <VocalithRow available={available} />
      <OrtRow available={available.ort} />
    </>
  );
}

function gpuLabel({ name, total_vram_mb: megabytes }: GpuDeviceOption): string {
  return `${name} (${megabytes >= 1024 ? `${(megabytes / 1024).toFixed(1)} GB` : `${megabytes} MB`})`;
}

/** One value of the dropdown stands for the accelerator and the GPU together. */
function choiceValue(accelerator?: VocalithAcceleratorSetting, device?: string | null): string {
  if (accelerator === "gpu" && device != null) return `gpu:${device}`;
  return accelerator === "cpu" ? "cpu" : "auto";
}

function VocalithRow({ available }: { available: AvailableAccelerators }) {
  const { t } = useTranslation();
  const { settings, isUpdating, updateSetting } = useSettings();

  const choice = (
    label: string,
    accelerator: VocalithAcceleratorSetting,
    device: string | null = null,
  ) => ({ value: choiceValue(accelerator, device), label, accelerator, device });
  const choices = [
    choice(t(`${TEXTS}.gpuDevice.auto`), "auto"),
    ...available.gpu_devices.map((gpu) => choice(gpuLabel(gpu), "gpu", gpu.id)),
    choice("CPU", "cpu"),
  ].filter(({ accelerator }) => available.vocalith.includes(accelerator));
  const choiceFor = (value: string) =>
    choices.find((candidate) => candidate.value === value) ?? choices.at(0);
  const stored = choiceValue(settings?.vocalith_accelerator, settings?.vocalith_gpu_device);

  async function choose(value: string) {
    const chosen = choiceFor(value);
    if (!chosen) return;
    // The device goes first, so that no model load finds "gpu" beside the old device.
    await updateSetting("vocalith_gpu_device", chosen.device);
    await updateSetting("vocalith_accelerator", chosen.accelerator);
  }

  return (
    <SettingRow texts={`${TEXTS}.vocalith`}>
      <Dropdown
        options={choices}
        selectedValue={choiceFor(stored)?.value}
        disabled={isUpdating("vocalith_accelerator") || isUpdating("vocalith_gpu_device")}
        onSelect={choose}
      />
    </SettingRow>
  );
}

function OrtRow({ available }: { available: string[] }) {
  const names = (
    available.includes("auto") ? available : ["auto", ...available]
  ) as OrtAcceleratorSetting[];
  // "Auto" beside a single accelerator is no choice.
  if (names.length <= 2) return null;
  const options = names.map((value) => ({ value, label: ORT_LABELS[value] ?? value }));
  return (
    <ChoiceRow setting="ort_accelerator" fallback="auto" texts={`${TEXTS}.ort`} options={options} />
  );
}
