/**
 * Typical game output as it arrives over telnet: lines of about 60 characters, half of them coloured
 * (basic, 256-colour and true-colour codes, a few with room tags, references and links), some UTF-8, and
 * every 50 lines a prompt ended by IAC GA after a "Char.Vitals" GMCP message.
 */

const ESC = '\x1b';
const BEL = '\x07';
const IAC = 255;
const SB = 250;
const SE = 240;
const GA = 249;
const GMCP = 201;

const words = (
  'the a guard road north south gate fountain cobbles lantern you see hits misses sword shield ' +
  'merchant gold silver forest shadow rat ancient stone whispers blade heavy door market tavern ' +
  'corridor wall town square water dust old strong mighty blow parries dodges your his her falls'
).split(' ');
const accented = ['Wächter', 'café', 'größer', 'naïve', 'Ōkami', 'señor'];

const colours = [
  `${ESC}[1;36m`,
  `${ESC}[33m`,
  `${ESC}[32m`,
  `${ESC}[1;31m`,
  `${ESC}[38;5;108m`,
  `${ESC}[38;5;213m`,
  `${ESC}[38;2;255;215;0m`,
  `${ESC}[97m`,
];
const RESET = `${ESC}[0m`;

/** A small deterministic random source, so every run measures the same text. */
function randomSource(seed: number): () => number {
  let state = seed;
  return () => {
    state = (state * 1103515245 + 12345) & 0x7fffffff;
    return state / 0x80000000;
  };
}

function sentence(random: () => number, length: number): string {
  const parts: string[] = [];
  let size = 0;
  while (size < length) {
    const word =
      random() < 0.03
        ? accented[Math.floor(random() * accented.length)]
        : words[Math.floor(random() * words.length)];
    parts.push(word);
    size += word.length + 1;
  }
  const text = parts.join(' ');
  return `${text[0].toUpperCase()}${text.slice(1)}.`;
}

function colouredLine(random: () => number): string {
  const colour = colours[Math.floor(random() * colours.length)];
  const kind = random();
  if (kind < 0.1) {
    return `${ESC}]777;room;1${BEL}${ESC}]778;room=3001${BEL}${colour}${sentence(random, 28)}${RESET}${ESC}]777;room;0${BEL}`;
  }
  if (kind < 0.2) {
    const site = `https://varnholt.net/guide`;
    return `${sentence(random, 25)} ${ESC}]8;;${site}${ESC}\\${colour}the guide${RESET}${ESC}]8;;${ESC}\\ ${sentence(random, 20)}`;
  }
  if (kind < 0.6) return `${colour}${sentence(random, 58)}${RESET}`;
  const cut = 20 + Math.floor(random() * 20);
  const text = sentence(random, 58);
  return `${text.slice(0, cut)}${colour}${text.slice(cut, cut + 15)}${RESET}${text.slice(cut + 15)}`;
}

/** About `size` bytes of game output. */
export function gameOutput(size: number, seed = 1): Uint8Array {
  const random = randomSource(seed);
  const encoder = new TextEncoder();
  const pieces: Uint8Array[] = [];
  let total = 0;
  for (let line = 1; total < size; line += 1) {
    const text = random() < 0.5 ? colouredLine(random) : sentence(random, 58);
    let bytes = encoder.encode(`${text}\r\n`);
    if (line % 50 === 0) {
      const hp = 1 + Math.floor(random() * 92);
      const vitals = encoder.encode(
        `Char.Vitals {"hp":${hp},"maxhp":92,"mana":0,"maxmana":0,"mv":112,"maxmv":112}`,
      );
      const prompt = encoder.encode(`${ESC}[1;32m${hp}/92hp${RESET} 0/0m 112/112mv > `);
      bytes = Uint8Array.from([...bytes, IAC, SB, GMCP, ...vitals, IAC, SE, ...prompt, IAC, GA]);
    }
    pieces.push(bytes);
    total += bytes.length;
  }
  const output = new Uint8Array(total);
  let at = 0;
  for (const piece of pieces) {
    output.set(piece, at);
    at += piece.length;
  }
  return output;
}
