// Marks the phrase boundaries of the Japanese texts for the asset generator:
// reads a table of texts (key, tab, text; "\n" in a text is a line break the
// game shows; blank lines and lines starting with "#" are left out) and
// writes the same table with a zero-width space (U+200B) between every two
// phrases that BudouX finds, so the game's line breaker can end its lines
// there rather than inside a word.
//
// usage: node mark-phrases.mjs IN.tsv OUT.tsv
import {readFileSync, writeFileSync} from 'node:fs';
import {loadDefaultJapaneseParser} from 'budoux';

const [input, output] = process.argv.slice(2);
if (!input || !output) {
  console.error('usage: node mark-phrases.mjs IN.tsv OUT.tsv');
  process.exit(2);
}

const kMark = '\u200b';
const parser = loadDefaultJapaneseParser();

// The segmenter sometimes cuts a word written in kana alone: a single kana
// is never a phrase of its own (た|おした is one word), and a phrase of two
// kana leans on the phrase after it when that starts with a kanji (もう一度,
// また明日). Such a phrase joins the next one.
const single = /^[\u3041-\u309f]$/;
const leaning = /^[\u3041-\u309f]{2}$/;
const startsWithKanji = /^[\u3400-\u9fff]/;

// Words no mark may cut (whole-words.txt beside this file): a mark found
// between two of a word's letters is taken out again.
const wholeWords = readFileSync(new URL('whole-words.txt', import.meta.url), 'utf8')
                       .split('\n')
                       .map((w) => w.trim())
                       .filter((w) => w !== '' && !w.startsWith('#'));
const wordPatterns = wholeWords.map((w) => new RegExp([...w].join(kMark + '?'), 'g'));

function keepWordsWhole(marked) {
  return wordPatterns.reduce(
      (text, pattern) => text.replace(pattern, (found) => found.split(kMark).join('')), marked);
}

function markLine(line) {
  const phrases = parser.parse(line);
  const joined = [];
  for (const phrase of phrases) {
    const last = joined.length - 1;
    const leans = last >= 0 && (single.test(joined[last]) ||
                                (leaning.test(joined[last]) && startsWithKanji.test(phrase)));
    if (leans) {
      joined[last] += phrase;
    } else {
      joined.push(phrase);
    }
  }
  return keepWordsWhole(joined.join(kMark));
}

const rows = [];
for (const line of readFileSync(input, 'utf8').split('\n')) {
  if (line === '' || line.startsWith('#')) continue;
  const tab = line.indexOf('\t');
  const key = line.slice(0, tab);
  const text = line.slice(tab + 1);
  rows.push(key + '\t' + text.split('\\n').map(markLine).join('\\n'));
}
writeFileSync(output, rows.join('\n') + '\n');
