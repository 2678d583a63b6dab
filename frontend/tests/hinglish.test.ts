import { expect, test } from "vitest";
import { toHinglish } from "@/overlay/hinglish";

test.each([
  ["", ""],
  ["मैं घर जा रहा हूँ।", "Main ghar ja raha hoon."],
  ["नमस्ते समझना", "Namaste samajhna"],
  ["काम राजा बात", "Kaam raja baat"],
  ["गए आइए गाई", "Gaye aaiye gayi"],
  ["नदी पानी पीना रूप रू", "Nadi pani peena roop ru"],
  ["सिंह नहीं कें हं क", "Sinh nahi kein han ka"],
  ["दुःख नमः विकास गांव", "Duhkh nam vikas gaanw"],
  ["क\u093Cलम लड\u093Cका पढ\u093Cाई", "Qalam larka parhayi"],
  ["कल ५ बजे मिलते हैं १२३", "Kal 5 baje milte hain 123"],
  ["चैट जीपीटी से पूछो", "ChatGPT se poocho"],
  ["क्लॉड कोडिंग", "Claude Codega"],
  ["ए.आई. और ए आई", "AI aur AI"],
  ["ठीक है ।और तुम", "Theek hai.aur tum"],
  ["सब ठीक, है ! और", "Sab theek, hai! Aur"],
  ["की-बोर्ड", "Ki-bord"],
  ["\u0950 \u094D \u0902", ""],
  [" hello  world at gmail.com ", "Hello  world at gmail.com"],
  // A phrase does not start in the middle of a word.
  ["उसके लिए आई", "Uske liye aayi"],
  // Precomposed nukta letters read like the decomposed ones, in the word table too.
  ["\u0958लम \u095Eोन", "Qalam phone"],
])("%s reads %s", (devanagari, roman) => {
  expect(toHinglish(devanagari)).toBe(roman);
});
