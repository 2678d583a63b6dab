"""Word error rates of a live stream's final text, measured by hand: stream_check.py STREAM_CHECK ROUNDS MODEL...

Runs the program `stream_check` ROUNDS times on the LibriVox clips of pocketsphinx-testdata one by one, and on some of
them joined into recordings of 18 and 49 seconds, and prints for each model and recording the word error rate of what
a run over the recording writes against what its reader says, the same of the stream's final text, that of the
stream's final text against the run (each the mean of the rounds), and the fewest seconds that the run and the
stream's finalize took in a round.
"""

import json
import re
import subprocess
import sys
from pathlib import Path

LIBRIVOX = Path("/usr/share/pocketsphinx/test/data/librivox")
CLIPS = ["0870", "0880", "0890", "0920", "0930"]
RECORDINGS = {number: [number] for number in CLIPS} | {"18 s": ["0870", "0890", "0920"], "49 s": CLIPS * 2}


def clip(number):
    return LIBRIVOX / f"sense_and_sensibility_01_austen_64kb-{number}.wav"


def read_aloud():
    """What is said in each clip, as the transcription file spells it."""
    said = {}
    for line in (LIBRIVOX / "transcription").read_text().splitlines():
        words, number = re.fullmatch(r"<s> (.*) </s> \(.*-(\d+)\)", line).groups()
        said[number] = words.split()
    return said


def words(text):
    text = re.sub(r"\bmr\b\.?", "mister", text.lower()).replace("-", " ")
    return re.sub(r"[^a-z' ]", " ", text).split()


def errors(reference, hypothesis):
    """The least number of words substituted, deleted or inserted."""
    distance = list(range(len(hypothesis) + 1))
    for word in reference:
        diagonal, distance[0] = distance[0], distance[0] + 1
        for index, heard in enumerate(hypothesis, start=1):
            diagonal, distance[index] = distance[index], min(diagonal + (word != heard), distance[index] + 1,
                                                             distance[index - 1] + 1)
    return distance[-1]


def rate(pairs):
    """The mean word error rate of (reference, hypothesis) pairs."""
    rates = [100 * errors(reference, hypothesis) / len(reference) for reference, hypothesis in pairs]
    return f"{sum(rates) / len(rates):5.1f} %"


def main(program, rounds, models):
    said = read_aloud()
    arguments = ["+".join(str(clip(number)) for number in parts) for parts in RECORDINGS.values()]
    print("model | recording | run vs read | stream vs read | stream vs run | run s | finalize s")
    for model in models:
        outputs = [subprocess.run([program, model, *arguments], capture_output=True, text=True, check=True).stdout
                   for _ in range(rounds)]
        for index, (name, parts) in enumerate(RECORDINGS.items()):
            results = [json.loads(output.splitlines()[index]) for output in outputs]
            reference = [word for number in parts for word in said[number]]
            runs = [words(result["run"]) for result in results]
            cells = [Path(model).name, name, rate((reference, run) for run in runs)]
            if "stream" in results[0]:
                streams = [words(result["stream"]) for result in results]
                cells += [rate((reference, stream) for stream in streams), rate(zip(runs, streams))]
                cells += [f"{min(result[key] for result in results):.2f}" for key in ("run_seconds", "finalize_seconds")]
            else:
                cells += ["-", "-", f"{min(result['run_seconds'] for result in results):.2f}", "-"]
            print(" | ".join(cells), flush=True)


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]), sys.argv[3:])
