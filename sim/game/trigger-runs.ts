/**
 * Running the scripts of a room, and of the mobiles in it, as someone walks in. The runner knows the flow words, variables and the
 * commands that show text; a line it cannot carry out stops the script and is kept as the trigger's runtime
 * error, with the revision that ran and the room.
 */
import type { Character } from './beings';
import type { Game } from './game';
import {
  capitalised,
  hostWithArticle,
  MOBILE_GREET_BITS,
  MOBILE_HOST,
  ROOM_ENTER_BIT,
  ROOM_HOST,
  type TriggerHost,
} from './trigger-catalogue';
import { firstWord, sourceLines } from './trigger-check';
import type { TriggerRevision } from './triggers';
import type { Room } from './world';

class ScriptFault extends Error {}

/** What runs the script: a room, or a mobile standing in it, which can speak. */
interface ScriptSelf {
  readonly host: TriggerHost;
  readonly name: string;
  readonly vnum: number;
}

interface Run {
  readonly actor: Character;
  readonly room: Room;
  readonly self: ScriptSelf;
  readonly vars: Map<string, string>;
}

function fieldValue(run: Run, name: string, field: string): string {
  if (name === 'actor') {
    const { actor } = run;
    const fields: Record<string, () => string | number> = {
      name: () => actor.name,
      level: () => actor.level,
      id: () => actor.name,
      hitp: () => actor.hp,
      gold: () => actor.gold,
      is_pc: () => 1,
    };
    const read = fields[field];
    if (!read) throw new ScriptFault(`Unknown field "${field}" of actor.`);
    return String(read());
  }
  if (name === 'self') {
    if (field === 'name') return run.self.name;
    if (field === 'vnum') return String(run.self.vnum);
    throw new ScriptFault(`Unknown field "${field}" of self.`);
  }
  if (!run.vars.has(name)) throw new ScriptFault(`Unknown variable "${name}".`);
  throw new ScriptFault(`Unknown field "${field}" of ${name}.`);
}

/** Replaces each %name% or %name.field%; an unset plain variable reads as nothing, as in the game. */
function expand(run: Run, text: string): string {
  return text.replace(/%([^%\s]*)%/g, (_whole, token: string) => {
    const [name = '', field] = token.split('.', 2);
    if (field !== undefined) return fieldValue(run, name, field);
    if (name === 'actor') return run.actor.name;
    if (name === 'self') return run.self.name;
    return run.vars.get(name) ?? '';
  });
}

const comparisons: readonly [string, (a: string, b: string) => boolean][] = [
  ['==', (a, b) => a === b],
  ['!=', (a, b) => a !== b],
  ['<=', (a, b) => Number(a) <= Number(b)],
  ['>=', (a, b) => Number(a) >= Number(b)],
  ['<', (a, b) => Number(a) < Number(b)],
  ['>', (a, b) => Number(a) > Number(b)],
  ['/=', (a, b) => a.toLowerCase().includes(b.toLowerCase())],
];

/**
 * A condition after expansion: comparisons joined by || and &&, each a comparison or a value that holds
 * unless empty or 0.
 */
function holds(expression: string): boolean {
  if (expression.includes('||')) return expression.split('||').some(holds);
  if (expression.includes('&&')) return expression.split('&&').every(holds);
  const text = expression.trim().replace(/^\((.*)\)$/, '$1');
  for (const [op, test] of comparisons) {
    const at = text.indexOf(op);
    if (at > 0) return test(text.slice(0, at).trim(), text.slice(at + op.length).trim());
  }
  return text !== '' && text !== '0';
}

interface Block {
  /** Whether lines inside run now. */
  running: boolean;
  /** Whether a branch of this if has run. */
  taken: boolean;
}

function runScript(game: Game, run: Run, source: string): void {
  const blocks: Block[] = [];
  const live = () => blocks.every((b) => b.running);
  const lines = sourceLines(source);
  for (const [index, text] of lines.entries()) {
    const { word } = firstWord(text);
    const rest = text.trim().slice(word.length).trim();
    try {
      if (word === 'if') {
        const taken = live() && holds(expand(run, rest));
        blocks.push({ running: taken, taken });
      } else if (word === 'elseif' || word === 'else') {
        const block = blocks.pop();
        if (!block) throw new ScriptFault(`${word} without an open if.`);
        const running = live() && !block.taken && (word === 'else' || holds(expand(run, rest)));
        blocks.push({ running, taken: block.taken || running });
      } else if (word === 'end') blocks.pop();
      else if (!live() || word === '' || word.startsWith('*')) continue;
      else if (word === 'return' || word === 'halt') return;
      else if (!runCommand(game, run, word, rest))
        throw new ScriptFault(
          `${word} is not something ${hostWithArticle(run.self.host)} script can do when someone enters.`,
        );
    } catch (error) {
      if (error instanceof ScriptFault) throw new ScriptFault(`Line ${index + 1}: ${error.message}`);
      throw error;
    }
  }
}

/** Carries out one command line; false when the runner does not know it. */
function runCommand(game: Game, run: Run, word: string, rest: string): boolean {
  switch (word) {
    case 'echo':
    case 'wecho':
      game.toRoom(run.room, `${expand(run, rest)}\n`);
      return true;
    case 'send':
    case 'wsend': {
      const [target = '', ...words] = rest.split(/\s+/);
      const name = expand(run, target);
      const text = expand(run, words.join(' '));
      for (const ch of run.room.characters) if (ch.name === name) ch.session?.print(`${text}\n`);
      return true;
    }
    case 'set':
    case 'eval': {
      const [name = '', ...value] = rest.split(/\s+/);
      if (name === '') throw new ScriptFault(`${word} needs a variable name.`);
      run.vars.set(name, expand(run, value.join(' ')));
      return true;
    }
    case 'unset':
      run.vars.delete(rest);
      return true;
    case 'say':
      if (run.self.host !== MOBILE_HOST) return false;
      game.toRoom(run.room, `${capitalised(run.self.name)} says, '${expand(run, rest)}'\n`);
      return true;
    case 'wait':
    case 'nop':
      return true;
    default:
      return false;
  }
}

/** Runs the turned-on scripts of one host that answer to one of `events`, by their order. */
function runScripts(game: Game, actor: Character, self: ScriptSelf, events: number): void {
  const scripts = game.triggers
    .on(self.host, self.vnum)
    .filter(({ trigger }) => ((trigger.active?.events ?? 0) & events) !== 0)
    .sort((a, b) => a.order - b.order || a.trigger.vnum - b.trigger.vnum);
  for (const { trigger } of scripts) {
    const revision = trigger.active as TriggerRevision;
    try {
      runScript(game, { actor, room: actor.room, self, vars: new Map() }, revision.source);
    } catch (error) {
      if (!(error instanceof ScriptFault)) throw error;
      game.triggers.reportError(trigger.vnum, revision.revision, actor.room.def.vnum, error.message);
    }
  }
}

/**
 * Runs the scripts a character's arrival sets off: the room's entry scripts, then the greetings of the
 * mobiles standing there.
 */
export function runEntryScripts(game: Game, actor: Character): void {
  const room = actor.room;
  runScripts(game, actor, { host: ROOM_HOST, name: room.def.name, vnum: room.def.vnum }, ROOM_ENTER_BIT);
  for (const mob of [...room.mobs])
    runScripts(game, actor, { host: MOBILE_HOST, name: mob.name, vnum: mob.def.vnum }, MOBILE_GREET_BITS);
}
