/**
 * The flood both clients are given: a game's text as it comes over telnet, in one buffer, and the
 * "contains" patterns of the trigger cases.
 */
import { randomSource } from '../../ui/automation/matchingFuzz';

const reset = '\x1b[0m';
const colours = ['\x1b[1;31m', '\x1b[32m', '\x1b[1;33m', '\x1b[36m', '\x1b[35m', '\x1b[1;34m'];
const vocabulary = (
  'the a of you your orc guard troll dragon merchant priest hits misses slashes pierces crushes heals ' +
  'north south east west gate road tavern forest cave river bridge tower gold silver copper sword shield ' +
  'helm ring potion scroll cold wind smoke shadow bright dark heavy light very hard barely says tells ' +
  'shouts whispers arrives leaves flees dies corpse blood fire ice stone iron oak ancient broken'
).split(' ');
const syllables = ['zor', 'ath', 'kel', 'vin', 'dra', 'mok', 'ul', 'yth', 'bre', 'qua', 'rix', 'ond'];

/**
 * The background of the last line, a colour nothing else on either screen has: the benchmarks find the
 * line painted by its pixels.
 */
export const markerRgb = 0xff00ff;
const markerColour = `\x1b[48;2;${markerRgb >> 16};${(markerRgb >> 8) & 0xff};${markerRgb & 0xff}m`;

/** The text of the flood's last line, which each client must be seen to draw. */
export function lastLineText(lines: number): string {
  return `The flood is over after ${lines} lines.`;
}

function pick<T>(random: () => number, items: readonly T[]): T {
  return items[Math.floor(random() * items.length)];
}

/**
 * `lines` lines of 3 to 16 random words ending in CR LF: every other one with a coloured run of words and
 * a reset inside it, a prompt without a line ending before every 50th, and a last line of its own text on
 * the marker's background.
 */
export function floodBytes(lines: number): Buffer {
  const random = randomSource(30);
  const parts: string[] = [];
  for (let n = 1; n < lines; n += 1) {
    if (n % 50 === 0) parts.push(`<${900 + (n % 100)}hp 400m 120mv> `);
    const words = Array.from({ length: 3 + Math.floor(random() * 14) }, () => pick(random, vocabulary));
    if (n % 2 === 0) {
      const from = Math.floor(random() * words.length);
      const to = from + 1 + Math.floor(random() * (words.length - from));
      words[from] = `${pick(random, colours)}${words[from]}`;
      words[to - 1] = `${words[to - 1]}${reset}`;
    }
    parts.push(`${words.join(' ')}\r\n`);
  }
  parts.push(`${markerColour}${lastLineText(lines)}${reset}\r\n`);
  return Buffer.from(parts.join(''), 'latin1');
}

/**
 * `count` "contains" patterns as players write them: mostly made-up names of players and mobiles, which
 * never match, and one in fifty a pair of the flood's words, which matches now and then.
 */
export function triggerPatterns(count: number): string[] {
  const random = randomSource(11);
  return Array.from({ length: count }, (_, index) => {
    if (index % 50 === 0) return `${pick(random, vocabulary)} ${pick(random, vocabulary)}`;
    const name = () => {
      const made = Array.from({ length: 2 + Math.floor(random() * 2) }, () => pick(random, syllables)).join(
        '',
      );
      return `${made[0].toUpperCase()}${made.slice(1)}`;
    };
    return `${name()} ${name()}`;
  });
}
