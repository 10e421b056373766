/**
 * The flood both clients are given: a game's text as it comes over telnet, in one buffer.
 */

const reset = '\x1b[0m';
const colours = ['\x1b[1;31m', '\x1b[32m', '\x1b[1;33m', '\x1b[36m', '\x1b[35m'];
const plain = [
  'The orc hits you very hard.',
  'You slash the orc with your greatsword.',
  'A cold wind blows from the north, carrying the smell of the sea.',
  'Mirelle says, "Heal incoming, hold the line."',
];

/** The text of the flood's last line, which each client must be seen to draw. */
export function lastLineText(lines: number): string {
  return `The flood is over after ${lines} lines.`;
}

/**
 * `lines` lines ending in CR LF: every other one coloured (a coloured word and a reset inside the line), a
 * prompt without a line ending before every 50th, and a last line of its own text.
 */
export function floodBytes(lines: number): Buffer {
  const parts: string[] = [];
  for (let n = 1; n < lines; n += 1) {
    if (n % 50 === 0) parts.push(`<${900 + (n % 100)}hp 400m 120mv> `);
    const text = `${plain[n % plain.length]} (${n})`;
    parts.push(
      n % 2 === 0
        ? `${colours[n % colours.length]}${text.slice(0, 9)}${reset}${text.slice(9)}\r\n`
        : `${text}\r\n`,
    );
  }
  parts.push(`${lastLineText(lines)}\r\n`);
  return Buffer.from(parts.join(''), 'latin1');
}
