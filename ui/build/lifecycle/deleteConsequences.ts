/** What deleting a prototype does to the rest of the game, as the delete confirmation lists it. */
import type { PrototypeKind } from '../model/prototypeRecord';

/** What `uses` tells about a prototype: the zone commands, shops and exits that depend on it. */
export interface PrototypeUses {
  readonly resets: number;
  readonly shops: number;
  readonly exits: number;
  /** Why the game will not delete it; empty when it will. */
  readonly blocked: string;
}

/** The zone commands' part in each kind's sentence. */
const loadsWhat: Record<PrototypeKind, string> = {
  room: 'load things into it',
  mob: 'load it, with what it is given and wears,',
  obj: 'load it',
};

const everyCopy: Record<PrototypeKind, string> = {
  room: 'Anyone and anything in it is moved to the God Complex.',
  mob: 'Every copy of it in the game right now disappears.',
  obj: 'Every copy in the game right now disappears, including ones players carry or wear.',
};

const counted = (n: number, one: string, many: string) => `${n} ${n === 1 ? one : many}`;

export function deleteConsequences(kind: PrototypeKind, uses: PrototypeUses): string[] {
  const sentences: string[] = [];
  if (uses.resets > 0)
    sentences.push(
      `${counted(uses.resets, 'zone command', 'zone commands')} that ${loadsWhat[kind]} will be removed.`,
    );
  if (uses.exits > 0)
    sentences.push(`${counted(uses.exits, 'exit', 'exits')} leading to it from other rooms will be removed.`);
  if (kind === 'obj' && uses.shops > 0)
    sentences.push(`${counted(uses.shops, 'shop sells', 'shops sell')} it and will stop.`);
  sentences.push(everyCopy[kind]);
  return sentences;
}
