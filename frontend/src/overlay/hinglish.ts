// Writes Devanagari as Roman Hinglish, from the same tables as the back end.
import tables from "../../../src/post_process/translitData.json";

type TranslitData = Record<keyof typeof tables, Record<string, string>>;
const { WORDS, CONS, PHRASES, NUKTA, MATRA, INDEP }: TranslitData = tables;

const CANDRABINDU = "\u0901";
const ANUSVARA = "\u0902";
const VISARGA = "\u0903";
const LETTER_VA = "\u0935";
const NUKTA_SIGN = "\u093C";
const VIRAMA = "\u094D";
const DIGIT_ZERO = 0x0966;

/** Everything in the Devanagari block but the two dandas. */
const RUN_CHARACTER = "[\u0900-\u0963\u0966-\u097F]";
const RUNS = new RegExp(`${RUN_CHARACTER}+`, "g");

/** A phrase starts a word: "ए आई" is no phrase in "लिए आई". */
const PHRASE_RULES = Object.entries(PHRASES).map(([phrase, spelling]) => ({
  pattern: new RegExp(`(?<!${RUN_CHARACTER})${phrase.replaceAll(".", "\\.")}`, "g"),
  spelling,
}));

interface Syllable {
  /** The Devanagari letter, with its nukta. */
  raw: string;
  /** The Roman consonant; empty for an independent vowel. */
  c: string;
  /** The Roman vowel; empty when there is none. */
  v: string;
  /** The vowel is still the consonant's inherent "a". */
  inh: boolean;
  nas: boolean;
  indep: boolean;
}

function applySign(syllable: Syllable, sign: string): void {
  if (sign === NUKTA_SIGN && syllable.raw in NUKTA) {
    syllable.raw = NUKTA[syllable.raw];
    syllable.c = CONS[syllable.raw];
  } else if (sign in MATRA || sign === VIRAMA) {
    syllable.v = MATRA[sign] ?? "";
    syllable.inh = false;
  } else if (sign === ANUSVARA || sign === CANDRABINDU) {
    syllable.nas = true;
  } else if (sign === VISARGA) {
    syllable.v += "h";
  }
}

function parseSyllables(run: string): Syllable[] {
  const syllables: Syllable[] = [];
  for (const raw of run) {
    const last = syllables.at(-1);
    if (raw in CONS) {
      syllables.push({ raw, c: CONS[raw], v: "a", inh: true, nas: false, indep: false });
    } else if (raw in INDEP) {
      syllables.push({ raw, c: "", v: INDEP[raw], inh: false, nas: false, indep: true });
    } else if (last) {
      applySign(last, raw);
    }
  }
  return syllables;
}

/** Drops the inherent vowels that Hindi leaves unspoken. Going leftwards, one drop keeps the next. */
function deleteSchwas(syllables: Syllable[]): void {
  for (let index = syllables.length - 1; index >= 1; index--) {
    const syllable = syllables[index];
    const next = syllables.at(index + 1);
    const unspoken = !next || (syllables[index - 1].v && next.c && next.v);
    if (syllable.inh && !syllable.nas && unspoken) syllable.v = "";
  }
}

const VOWEL_AFTER_VOWEL: Record<string, string> = { aa: "a", e: "ye", ii: "yi" };

function spellVowel(syllables: Syllable[], index: number): string {
  const { v, nas, indep } = syllables[index];
  const next = syllables.at(index + 1);
  if (indep && index > 0 && syllables[index - 1].v) return VOWEL_AFTER_VOWEL[v] ?? v;
  switch (v) {
    case "aa": {
      const isOnlyVowel = syllables.filter((syllable) => syllable.v).length === 1;
      return indep || (isOnlyVowel && next) ? "aa" : "a";
    }
    case "ii":
      return next?.c ? "ee" : "i";
    case "uu":
      return next || nas ? "oo" : "u";
    default:
      return v;
  }
}

function spellConsonant({ raw, c, v }: Syllable): string {
  if (raw !== LETTER_VA) return c;
  return v === "i" || v === "ii" ? "v" : "w";
}

function renderSyllables(syllables: Syllable[]): string {
  return syllables
    .map((syllable, index) => {
      const consonant = spellConsonant(syllable);
      const vowel = spellVowel(syllables, index);
      if (!syllable.nas) return consonant + vowel;
      const nasal = vowel === "e" && index === syllables.length - 1 ? "in" : "n";
      return consonant + (vowel || "a") + nasal;
    })
    .join("");
}

function transliterateWord(run: string): string {
  if (run in WORDS) return WORDS[run];
  const syllables = parseSyllables(run);
  deleteSchwas(syllables);
  return renderSyllables(syllables);
}

/**
 * Latin text passes through, apart from the spacing of punctuation and sentence capitals. A text that goes on from
 * another, as the live text's tentative part does from its committed part, keeps the case of its first letter.
 */
export function toHinglish(text: string, startsSentence = true): string {
  // The tables know the nukta letters only as a consonant followed by the sign.
  const decomposed = text.replace(/[\u0958-\u095F]/g, (letter) => letter.normalize("NFD"));
  return PHRASE_RULES.reduce((rest, rule) => rest.replace(rule.pattern, rule.spelling), decomposed)
    .replace(/[\u0966-\u096F]/g, (digit) => String(digit.charCodeAt(0) - DIGIT_ZERO))
    .replace(RUNS, transliterateWord)
    .replace(/[\u0964\u0965]/g, ".")
    .replace(/\s+([.,?!])/g, "$1")
    .trim()
    .replace(/(?:^|[.?!]\s+)[a-z]/g, (sentenceStart, offset: number) =>
      offset === 0 && sentenceStart.length === 1 && !startsSentence
        ? sentenceStart
        : sentenceStart.toUpperCase(),
    );
}
