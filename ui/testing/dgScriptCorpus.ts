/**
 * A seeded generator of game scripts (DG scripts) for the checker's corpus tests and its benchmark. A sound
 * script is built from lines the checker must accept: every command of its tables with arguments drawn
 * from their rules, blocks nested up to the limit, long lines and text in many scripts; a broken one is a
 * sound script with one fault added that the checker must report. `editScript` makes random edits of any
 * kind, for scripts no builder meant to write.
 */
import { Random } from '../../sim/random';
import {
  dgBuiltinCommands,
  dgCommandHosts,
  dgDirections,
  type DgHost,
  type ScriptCommandInfo,
} from '../build/scripts/dgWords';

export interface GeneratedScript {
  readonly source: string;
  readonly host: DgHost;
  /** The game's command catalog the script is checked with; empty for a game that sent none. */
  readonly catalog: readonly ScriptCommandInfo[];
  /** The fault added, or undefined for a sound script. */
  readonly fault: string | undefined;
}

const hosts: readonly DgHost[] = ['mob', 'obj', 'room'];
const hostBit: Readonly<Record<DgHost, number>> = { mob: 1, obj: 2, room: 4 };

/** A game's catalog: the checker's own commands with their hosts, and a command of the game's own. */
export const builtinCatalog: readonly ScriptCommandInfo[] = [...dgBuiltinCommands, 'mpurge'].map((name) => {
  const only = dgCommandHosts.get(name);
  return { name, hosts: only === undefined ? 7 : hostBit[only], trusted: false, description: '' };
});

const plainWords = ['hello', 'the', 'gate', 'opens', 'slowly', 'Lever', 'GOLD', '42', '-7', 'a,b;c', 'x=y'];
const foreignWords = [
  'héllo',
  'Straße',
  '日本語',
  'привет',
  'مرحبا',
  '😀',
  'naïve',
  'Ω≈ç√',
  '\u00a0nbsp',
  '𝔘𝔫𝔦',
];
const expansions = [
  '%actor.name%',
  '%self.vnum%',
  '%actor.has_item(%self.vnum%)%',
  '%random.10%',
  '%self.varexists("(%")%',
  '%arg.car%',
  '100%%',
  '%actor.eq(%pos%)%',
];
const variables = ['count', 'target', 'room_vnum', 'loot', 'i'];
const names = ['bob', '%actor%', '%actor.id%', 'guard', '2.sword'];
const expressions = [
  '%actor.level% > 5',
  '(%a% == 1) && (%b% != "x)")',
  '%random.10% == 1',
  '"%arg%" /= "pull lever"',
  '!%actor.is_pc%',
  '%count% < 10',
];

/** Builds sound and broken scripts from one seed: the same seed gives the same scripts. */
export class DgScriptCorpus {
  private readonly random: Random;
  /** Lines a script grows to at most, besides the closers of its open blocks. */
  private budget = 0;

  constructor(seed: number) {
    this.random = new Random(seed);
  }

  private chance = (percent: number) => this.random.percent(percent);
  private pick = <T>(list: readonly T[]): T => this.random.pick(list);
  private between = (low: number, high: number) => this.random.between(low, high);

  private word(): string {
    const kind = this.between(1, 10);
    return kind <= 5 ? this.pick(plainWords) : kind <= 8 ? this.pick(foreignWords) : this.pick(expansions);
  }

  /** Text of `count` words, one or two blanks between them. */
  private text(count = this.between(1, 8)): string {
    return Array.from({ length: count }, () => this.word()).join(this.chance(80) ? ' ' : '  ');
  }

  /** Words up to `length` code points, ending on a whole word. */
  private longText(length: number): string {
    const words: string[] = [];
    let size = 0;
    for (;;) {
      const word = this.word();
      const grown = size + Array.from(word).length + 1;
      if (grown > length) return words.join(' ');
      words.push(word);
      size = grown;
    }
  }

  private vnum = () => String(this.between(1, 99_999));
  private orExpansion = (value: string) => (this.chance(20) ? this.pick(['%x%', '%self.vnum%']) : value);

  /** A sound argument for each command the checker's tables know, drawn from its rules. */
  private readonly soundArguments: Readonly<Record<string, () => string>> = {
    nop: () => this.text(),
    eval: () => `${this.pick(variables)} ${this.pick(expressions)}`,
    set: () => `${this.pick(variables)} ${this.text()}`,
    unset: () => this.pick(variables),
    global: () => this.pick(variables),
    persist: () => this.pick(variables),
    punset: () => this.pick(variables),
    extract: () =>
      `${this.pick(variables)} ${this.orExpansion(String(this.between(1, 1024)))} ${this.text()}`,
    halt: () => '',
    return: () => this.pick(['', '0', '1']),
    wait: () =>
      this.pick([
        `${this.between(1, 60)} s`,
        `until ${this.between(0, 23)}:${String(this.between(0, 59)).padStart(2, '0')}`,
        `until ${this.between(0, 23)}`,
        'until %hour%',
      ]),
    context: () => this.orExpansion(String(this.between(0, 999))),
    remote: () => `${this.pick(variables)} %actor.id%`,
    rdelete: () => `${this.pick(variables)} %actor.id%`,
    makeuid: () => `${this.pick(variables)} %self.id%`,
    attach: () => `${this.vnum()} %self.id%`,
    detach: () => `${this.vnum()} %actor.id%`,
    damage: () => `${this.pick(names)} ${this.between(-500, 500)}`,
    castlevel: () => this.orExpansion(String(this.between(1, 39))),
    dg_cast: () =>
      `'${this.pick(['heal', 'magic missile', 'cure light', 'sanctuary'])}'${this.chance(50) ? ' %actor%' : ''}`,
    mcommand: () => `kill ${this.pick(names)}`,
    open: () => this.pick([...dgDirections]).toUpperCase(),
    close: () => this.pick([...dgDirections]),
    lock: () => this.pick([...dgDirections]),
    unlock: () => this.pick([...dgDirections]),
    get: () => this.pick(['sword', 'coins', '2.key']),
    drop: () => this.pick(['sword', 'coins', '2.key']),
    give: () => `${this.pick(['sword', 'coins'])} ${this.pick(names)}`,
    load: () =>
      `${this.pick(['obj', 'object', 'MOB', 'mobile'])} ${this.vnum()}${this.chance(30) ? ' 5' : ''}`,
    purge: () => this.pick(names),
    door: () =>
      this.chance(50)
        ? `${this.pick([...dgDirections])} ${this.pick(['open', 'close', 'lock', 'unlock'])}`
        : this.chance(30)
          ? `${this.orExpansion(this.vnum())} east purge`
          : `${this.vnum()} ${this.pick(['north', '%dir%'])} ${this.pick(['flags', 'description', 'key', 'name', 'room'])} ${this.text()}`,
    teleport: () => `${this.pick(names)} ${this.vnum()}`,
    mat: () => `${this.vnum()} ${this.pick(['echo', 'LOAD', 'door'])} ${this.text(3)}`,
    at: () => `${this.pick(names)} ${this.pick(['send', 'teleport', 'zoneecho'])} ${this.text(3)}`,
    osetval: () => `${this.orExpansion(String(this.between(0, 4)))} ${this.between(-2147483648, 2147483647)}`,
    mremember: () => this.pick(names),
    mforget: () => this.pick([...names, 'all']),
    mkill: () => this.pick(names),
    mhunt: () => this.pick(names),
    mjunk: () => this.pick(names),
    mgoto: () => this.vnum(),
    mtransform: () => `${this.chance(30) ? '-' : ''}${this.orExpansion(this.vnum())}`,
    otransform: () => this.orExpansion(this.vnum()),
    otimer: () => String(this.between(1, 100)),
    look: () => (this.chance(50) ? '' : this.text(1)),
    ...Object.fromEntries([...dgDirections].map((direction) => [direction, () => ''])),
  };

  /** Arguments the rules refuse, one list per command that has rules. */
  private readonly brokenArguments: Readonly<Record<string, readonly string[]>> = {
    extract: ['x 2', 'x 0 text', 'x 2000 text'],
    wait: ['', 'until 24:00', 'until 7:75'],
    set: [''],
    global: ['a b', ''],
    context: ['-1', 'a b'],
    remote: ['x'],
    attach: ['1200'],
    damage: ['%actor%'],
    castlevel: ['40', '05', '0'],
    mcommand: [''],
    dg_cast: ['heal', "'heal' a b", "''"],
    north: ['now'],
    open: ['n', 'north south'],
    get: ['all', 'a b'],
    give: ['all bob', 'sword'],
    load: ['obj', 'item 3001'],
    purge: ['', 'a b'],
    door: ['north smash', '3001 east purge now', '3001 east key'],
    teleport: ['%actor%'],
    mat: ['3001 say hi', '3001'],
    osetval: ['5 10', '1 2147483648', '1'],
    mkill: ['', 'a b'],
    mgoto: [''],
    mtransform: ['--1', 'a'],
    otransform: ['-1', ''],
  };

  private commandsFor(host: DgHost): string[] {
    return [...dgBuiltinCommands].filter((word) => {
      const only = dgCommandHosts.get(word);
      return (only === undefined || only === host) && !blockWords.has(word);
    });
  }

  private indent = (depth: number) => (this.chance(15) ? '\t'.repeat(depth) : '  '.repeat(depth));

  private command(host: DgHost, depth: number): string {
    const word = this.pick(this.commandsFor(host));
    const argument = (this.soundArguments[word] ?? (() => this.text()))();
    const written = this.chance(5) ? `%${word}%` : this.chance(5) ? word.toUpperCase() : word;
    return `${this.indent(depth)}${written}${argument === '' ? '' : `${this.chance(10) ? '\t' : ' '}${argument}`}`;
  }

  /** Sound statements at `depth`, blocks nested at most `maxDepth` deep. */
  private statements(host: DgHost, depth: number, maxDepth: number, inSwitch: boolean, lines: string[]) {
    const count = this.between(1, depth === 0 ? 10 : 4);
    for (let at = 0; at < count && lines.length < this.budget; at++) {
      const kind = depth >= maxDepth ? 0 : this.between(0, 12);
      const pad = this.indent(depth);
      if (kind === 1 || kind === 2) {
        lines.push(`${pad}if ${this.pick(expressions)}`);
        this.statements(host, depth + 1, maxDepth, inSwitch, lines);
        if (this.chance(40)) {
          lines.push(`${pad}elseif ${this.pick(expressions)}`);
          this.statements(host, depth + 1, maxDepth, inSwitch, lines);
        }
        if (this.chance(40)) {
          lines.push(`${pad}else`);
          this.statements(host, depth + 1, maxDepth, inSwitch, lines);
        }
        lines.push(`${pad}${this.pick(['end', 'END'])}`);
      } else if (kind === 3) {
        lines.push(`${pad}while ${this.pick(expressions)}`);
        this.statements(host, depth + 1, maxDepth, inSwitch, lines);
        lines.push(`${pad}done`);
      } else if (kind === 4) {
        lines.push(`${pad}switch ${this.pick(expansions)}`);
        for (let cases = this.between(1, 3); cases > 0; cases--) {
          lines.push(`${pad}case ${this.pick(['1', '"a b"', '%x%', '(2)'])}`);
          this.statements(host, depth + 1, maxDepth, true, lines);
          lines.push(`${pad}  break`);
        }
        if (this.chance(50)) {
          lines.push(`${pad}default`);
          this.statements(host, depth + 1, maxDepth, true, lines);
        }
        lines.push(`${pad}done`);
      } else if (kind === 5 && inSwitch) lines.push(`${pad}break`);
      else if (kind === 6) lines.push(this.chance(50) ? `${pad}* ${this.text()}` : '');
      else if (kind === 7 && this.chance(10))
        lines.push(`${pad}echo ${this.longText(this.between(1_000, 2_048 - 5))}`);
      else lines.push(this.command(host, depth));
    }
  }

  /** Nested ifs up to `depth`, for scripts at the nesting limit. */
  private chain(depth: number, host: DgHost, lines: string[]) {
    for (let at = 0; at < depth; at++) lines.push(`${' '.repeat(at)}if ${this.pick(expressions)}`);
    lines.push(this.command(host, depth));
    for (let at = depth - 1; at >= 0; at--) lines.push(`${' '.repeat(at)}end`);
  }

  /** Faults the checker must report wherever they are added. */
  private readonly faults: readonly [string, (host: DgHost, lines: string[]) => void][] = [
    [
      'an unknown command',
      (_host, lines) => this.insert(lines, `frobnicate${this.between(0, 9)} ${this.text()}`),
    ],
    ['an open expansion', (_host, lines) => this.insert(lines, `echo ${this.text()} %actor.name`)],
    [
      'a long line',
      (_host, lines) => this.insert(lines, `echo ${this.longText(this.between(2_100, 4_000))}`),
    ],
    ['an open block', (_host, lines) => lines.push(`if ${this.pick(expressions)}`, 'nop')],
    ['a wrong closer', (_host, lines) => lines.push(this.pick(['while 1', 'switch 1']), 'end')],
    [
      'a stray block word',
      (_host, lines) => lines.push(this.pick(['else', 'end', 'done', 'break', 'case 1', 'default'])),
    ],
    [
      'a broken expression',
      (_host, lines) => lines.push(`if ${this.pick(['(%x% == 1', '"a', ')', ''])}`, 'end'),
    ],
    ['nesting past the limit', (host, lines) => this.chain(33, host, lines)],
    [
      'a broken argument',
      (host, lines) => {
        const word = this.pick(
          Object.keys(this.brokenArguments).filter(
            (w) => this.commandsFor(host).includes(w) || !dgCommandHosts.has(w),
          ),
        );
        this.insert(lines, `${word} ${this.pick(this.brokenArguments[word])}`.trimEnd());
      },
    ],
    [
      'a command of another host',
      (host, lines) =>
        this.insert(
          lines,
          `${this.pick([...dgCommandHosts].filter(([, only]) => only !== host).map(([w]) => w))} hi`,
        ),
    ],
  ];

  private insert(lines: string[], line: string) {
    lines.splice(this.between(0, lines.length), 0, line);
  }

  /** One script: sound, or with one fault when `broken`. */
  script(broken: boolean): GeneratedScript {
    const host = this.pick(hosts);
    const lines: string[] = [];
    this.budget = this.chance(5) ? 400 : this.between(3, 60);
    if (this.chance(3)) this.chain(this.between(20, 32), host, lines);
    this.statements(host, 0, this.between(0, 8), false, lines);
    let fault: string | undefined;
    if (broken) {
      const [name, add] = this.pick(this.faults);
      fault = name;
      add(host, lines);
    }
    const lineBreak = this.pick(['\n', '\n', '\r\n', '\r']);
    const source = lines.join(lineBreak) + (this.chance(50) ? lineBreak : '');
    return { source, host, catalog: this.chance(50) ? [] : builtinCatalog, fault };
  }

  /** `count` scripts, about a third of them broken, and now and then one over the size limit. */
  corpus(count: number): GeneratedScript[] {
    return Array.from({ length: count }, (_, at) =>
      at % 997 === 996 ? this.oversized() : this.script(this.chance(35)),
    );
  }

  private oversized(): GeneratedScript {
    const script = this.script(false);
    const filler = `* ${this.longText(1_500)}\n`;
    return {
      ...script,
      source: script.source + '\n' + filler.repeat(Math.ceil(70_000 / filler.length)),
      fault: 'oversized',
    };
  }

  /** `source` after one random edit: text typed, pasted or cut anywhere, lines swapped, stray characters. */
  edit(source: string): string {
    const at = this.between(0, source.length);
    const to = Math.min(source.length, at + this.between(0, 40));
    switch (this.between(0, 4)) {
      case 0:
        return (
          source.slice(0, at) +
          this.pick(['%', '"', '(', ')', '\\', '\r', '\n', '\r\n', '\t', '*', '\ud83d', '\ude00', "'"]) +
          source.slice(at)
        );
      case 1:
        return source.slice(0, at) + source.slice(to);
      case 2:
        return source.slice(0, at) + source.slice(at, to).repeat(this.between(2, 5)) + source.slice(at);
      case 3: {
        const lines = source.split('\n');
        const [a, b] = [this.between(0, lines.length - 1), this.between(0, lines.length - 1)];
        [lines[a], lines[b]] = [lines[b], lines[a]];
        return lines.join('\n');
      }
      default:
        return (
          source.slice(0, at) +
          this.text(3) +
          this.pick(['if ', 'while ', 'switch ', 'end', 'done', '%%', ' %(']) +
          source.slice(at)
        );
    }
  }
}

const blockWords: ReadonlySet<string> = new Set([
  'if',
  'elseif',
  'else',
  'end',
  'while',
  'done',
  'switch',
  'case',
  'default',
  'break',
]);
