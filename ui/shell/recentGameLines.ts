/** What picking recent lines needs of a game line. */
export interface TextLine {
  readonly text: string;
  readonly tag?: string;
}

/** A line holding nothing but one tag in angle brackets, such as a prompt "<23hp 40mv>". */
const tagOnly = /^<[^>]*>\s*$/;

/**
 * The texts of up to `count` of the most recent game lines, oldest first. The client's own echo lines,
 * blank lines and lines that are only one tag in angle brackets are passed over.
 */
export function recentGameLines(
  lines: { readonly length: number; at(index: number): TextLine | undefined },
  count: number,
): string[] {
  const picked: string[] = [];
  for (let index = lines.length - 1; index >= 0 && picked.length < count; index -= 1) {
    const { text, tag } = lines.at(index) ?? { text: '' };
    if (tag === 'echo' || text.trim() === '' || tagOnly.test(text)) continue;
    picked.push(text);
  }
  return picked.reverse();
}
