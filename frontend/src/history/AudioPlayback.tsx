import { createContext, useState, type ReactNode } from "react";

interface AudioPlayback {
  /** Pauses whichever other element is playing. */
  requestPlayback(audio: HTMLAudioElement): void;
  releasePlayback(audio: HTMLAudioElement): void;
}

export const AudioPlaybackContext = createContext<AudioPlayback | null>(null);

function createPlayback(): AudioPlayback {
  let playing: HTMLAudioElement | null = null;
  return {
    requestPlayback(audio) {
      if (playing !== audio) playing?.pause();
      playing = audio;
    },
    releasePlayback(audio) {
      if (playing === audio) playing = null;
    },
  };
}

/** Lets only one of the players inside it play at a time. */
export function AudioPlaybackProvider({ children }: { children: ReactNode }) {
  const [playback] = useState(createPlayback);
  return <AudioPlaybackContext.Provider value={playback}>{children}</AudioPlaybackContext.Provider>;
}
