/** The blocks of a script (if, while, switch) as its lines open and close them. */
import { LINE_BREAKS, readDgLine, type DgLine } from './dgLines';

export type DgBlockKind = 'if' | 'while' | 'switch';

/** Blocks nested deeper than this are refused, as the game refuses them. */
export const DG_MAX_BLOCK_DEPTH = 32;

export interface DgBlock {
  readonly kind: DgBlockKind;
  /** The 1-based line that opened it. */
  readonly line: number;
  elseSeen: boolean;
  defaultSeen: boolean;
}

/** The word that closes a block of `kind`. */
export const dgCloser = (kind: DgBlockKind) => (kind === 'if' ? 'end' : 'done');

/** A complaint about a line's block word: at the command column, or at the argument's. */
export interface BlockComplaint {
  readonly message: string;
  readonly atArgument: boolean;
}

const atCommand = (message: string): BlockComplaint => ({ message, atArgument: false });
const atArgument = (message: string): BlockComplaint => ({ message, atArgument: true });

/** The open blocks, innermost last. */
export class DgBlockStack {
  readonly open: DgBlock[] = [];

  /** Applies one line's block word, if it has one, and says what is wrong with it. */
  apply(line: DgLine, lineNumber: number): BlockComplaint[] {
    const { word, argument } = line;
    const innermost = this.open[this.open.length - 1];
    switch (word) {
      case 'if':
      case 'while':
      case 'switch':
        if (this.open.length >= DG_MAX_BLOCK_DEPTH)
          return [atCommand(`Nesting exceeds ${DG_MAX_BLOCK_DEPTH} blocks.`)];
        this.open.push({ kind: word, line: lineNumber, elseSeen: false, defaultSeen: false });
        return [];
      case 'elseif':
      case 'else': {
        const complaints: BlockComplaint[] = [];
        if (innermost?.kind !== 'if') complaints.push(atCommand(`${word} requires an open if block.`));
        else if (innermost.elseSeen)
          complaints.push(atCommand('No elseif or second else is allowed after else.'));
        else if (word === 'else') innermost.elseSeen = true;
        if (word === 'else' && argument !== '') complaints.push(atArgument('Else takes no expression.'));
        return complaints;
      }
      case 'case':
      case 'default': {
        const complaints: BlockComplaint[] = [];
        if (innermost?.kind !== 'switch')
          complaints.push(atCommand(`${word} requires an open switch block.`));
        else if (word === 'default') {
          if (innermost.defaultSeen) complaints.push(atCommand('A switch may have only one default.'));
          innermost.defaultSeen = true;
        }
        if (word === 'default' && argument !== '')
          complaints.push(atArgument('Default takes no expression.'));
        return complaints;
      }
      case 'end':
      case 'done': {
        const complaints: BlockComplaint[] = [];
        if (innermost === undefined) complaints.push(atCommand(`${word} has no matching opening block.`));
        else if (dgCloser(innermost.kind) !== word)
          complaints.push(
            atCommand(
              innermost.kind === 'if'
                ? 'Use end to close if, not done.'
                : 'Use done to close while or switch, not end.',
            ),
          );
        else this.open.pop();
        if (argument !== '') complaints.push(atArgument(`${word} takes no arguments.`));
        return complaints;
      }
      case 'break':
        return this.open.some((block) => block.kind === 'switch')
          ? []
          : [atCommand('Break requires an open switch block.')];
      default:
        return [];
    }
  }
}

/** The blocks still open at the end of `source`, outermost first. */
export function dgOpenBlocks(source: string): readonly DgBlock[] {
  const blocks = new DgBlockStack();
  source.split(LINE_BREAKS).forEach((text, index) => {
    const line = readDgLine(text);
    if (line !== undefined) blocks.apply(line, index + 1);
  });
  return blocks.open;
}
