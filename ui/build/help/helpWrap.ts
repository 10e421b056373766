/**
 * Re-wrapping a whole help body: prose paragraphs and the Details section are filled to 78 columns, while
 * everything laid out by hand (the prompt, Usage and See also lines, indented lines and ASCII tables) stays
 * exactly as written.
 */
import { helpLines, sectionPieces, sectionRange, SECTION_INDENT, startsWithLabel } from './helpSections';
import { wrapWords } from './wrapWords';

/** A line that ends a paragraph and is kept as it is. */
function isLaidOut(line: string): boolean {
  return (
    line.trim() === '' ||
    ['Prompt', 'Usage', 'See also'].some((label) => startsWithLabel(line, label)) ||
    /^\s/.test(line) ||
    /[|+]|-{3,}|={3,}/.test(line) ||
    /\S {2,}\S/.test(line)
  );
}

export function wrapHelpBody(body: string): string {
  const lines = helpLines(body);
  const out: string[] = [];
  let paragraph: string[] = [];
  const endParagraph = () => {
    if (paragraph.length > 0) out.push(wrapWords(paragraph.join(' ')));
    paragraph = [];
  };
  for (let index = 0; index < lines.length; index++) {
    const line = lines[index];
    if (startsWithLabel(line, 'Details')) {
      endParagraph();
      const [, end] = sectionRange(lines.slice(index), 'Details') ?? [0, 1];
      const details = sectionPieces(lines, [index, index + end], 'Details').join(' ');
      // A label with no text keeps its line rather than vanishing.
      out.push(wrapWords(details, 'Details: ', SECTION_INDENT.Details) || line);
      index += end - 1;
    } else if (isLaidOut(line)) {
      endParagraph();
      out.push(line);
    } else paragraph.push(line);
  }
  endParagraph();
  return out.join('\n');
}
