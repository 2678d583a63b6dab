#pragma once

#include "app/cli.h"

namespace quenlix {

class ModelManager;
class SettingsStore;
class TranscriptionManager;

/// Does what --list-devices, --list-models and --transcribe-file ask for, and returns the process's exit code.
/// Results go to standard output, errors to standard error.
int run_headless(const CliArgs& args, SettingsStore& settings, ModelManager& models, TranscriptionManager& transcription);

}  // namespace quenlix
