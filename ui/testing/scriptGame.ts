/**
 * A small game for the scripts tab's tests: the Build window's game with a trigger store beside its
 * prototypes. It keeps each trigger's draft, active revision, earlier drafts, attachments and runtime errors,
 * answers the "Builder.Trig." packages from them, and records what it was asked.
 */
import type { LifecycleGame, Packages } from './lifecycleGame';
import { buildWindowGame, type BuildGameOptions } from './buildWindowGame';

export interface StoredScript {
  name: string;
  host: number;
  events: number;
  numeric: number;
  argument: string;
  source: string;
}

interface Revision extends StoredScript {
  readonly revision: number;
}

export interface StoredTrigger {
  draft?: Revision;
  active?: number;
  history: Revision[];
  attachments: { host: number; target: number; order: number }[];
  errors: { when: number; revision: number; room: number; message: string }[];
}

const event = (host: number, name: string, bit: number) => ({
  host,
  name,
  bit,
  description: `Runs on ${name}.`,
});

export const scriptEvents = [
  event(0, 'global', 1),
  event(0, 'random', 2),
  event(0, 'command', 4),
  event(0, 'speech', 8),
  event(0, 'greet', 64),
  event(0, 'greet_all', 128),
  event(0, 'bribe', 4096),
  event(0, 'time', 524288),
  event(1, 'random', 2),
  event(1, 'command', 4),
  event(1, 'get', 64),
  event(1, 'drop', 128),
  event(1, 'time', 524288),
  event(2, 'global', 1),
  event(2, 'random', 2),
  event(2, 'command', 4),
  event(2, 'speech', 8),
  event(2, 'enter', 64),
  event(2, 'time', 524288),
  event(2, 'weather', 1048576),
  event(2, 'reset', 2097152),
];

const allHosts = 7;
export const scriptCommands = [
  ...[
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
    'wait',
    'set',
    'eval',
  ]
    .concat(['return', 'halt', 'unset', 'global', 'context', 'remote', 'attach', 'detach', 'extract', 'nop'])
    .map((name) => ({ name, hosts: allHosts })),
  ...[
    'echo',
    'send',
    'echoaround',
    'zoneecho',
    'asound',
    'load',
    'purge',
    'teleport',
    'door',
    'force',
    'damage',
  ]
    .concat(['castlevel', 'dg_cast'])
    .map((name) => ({ name, hosts: allHosts })),
  ...['say', 'emote', 'mecho', 'msend', 'north', 'south', 'give', 'mjunk'].map((name) => ({
    name,
    hosts: 1,
  })),
  ...['oecho', 'osend', 'otimer'].map((name) => ({ name, hosts: 2 })),
  ...['wecho', 'wsend'].map((name) => ({ name, hosts: 4 })),
].map((command) => ({ ...command, trusted: false, description: `The ${command.name} command.` }));

export const scriptFields = [
  { name: 'actor.name', hosts: allHosts, description: "The player's name." },
  { name: 'actor.level', hosts: allHosts, description: "The player's level." },
  { name: 'self.vnum', hosts: allHosts, description: 'The host number.' },
];

const ok = (message = 'Done.'): Packages => [['Builder.Trig.Result', { ok: true, message }]];
const refused = (message: string): Packages => [['Builder.Trig.Result', { ok: false, message }]];

export class ScriptGame {
  readonly game: LifecycleGame;
  readonly triggers = new Map<number, StoredTrigger>();
  /** What a save would write, field by field, as the game's open copy holds it. */
  readonly staged = new Map<number, Partial<StoredScript>>();
  /** Packages the game refuses, with its sentence. */
  readonly refuse = new Map<string, string>();

  constructor(options: BuildGameOptions = {}) {
    this.game = buildWindowGame(options);
    const replies = this.game.replies;
    const vnumOf = (data: Record<string, unknown>) => Number(data.vnum);
    const answers: Record<string, (data: Record<string, unknown>) => Packages> = {
      'Builder.Trig.Catalog': () => [['Builder.Trig.Catalog', { events: scriptEvents, more: false }]],
      'Builder.Trig.Commands': () => [['Builder.Trig.Commands', { commands: scriptCommands, more: false }]],
      'Builder.Trig.Fields': () => [['Builder.Trig.Fields', { fields: scriptFields, more: false }]],
      'Builder.Trig.List': () => [['Builder.Trig.List', { rows: this.listRows(), more: false }]],
      'Builder.Trig.Get': (data) => this.record(vnumOf(data)),
      'Builder.Trig.Field': (data) => this.stage(vnumOf(data), { [String(data.field)]: data.value }),
      'Builder.Trig.Source.Clear': (data) => this.stage(vnumOf(data), { source: '' }),
      'Builder.Trig.Source.Append': (data) =>
        this.stage(vnumOf(data), {
          source: (this.staged.get(vnumOf(data))?.source ?? '') + String(data.part),
        }),
      'Builder.Trig.Save': (data) => this.save(vnumOf(data)),
      'Builder.Trig.Validate': (data) => this.validate(vnumOf(data)),
      'Builder.Trig.Enable': (data) => this.activate(vnumOf(data), true),
      'Builder.Trig.Disable': (data) => this.activate(vnumOf(data), false),
      'Builder.Trig.Attach': (data) =>
        this.attach(vnumOf(data), Number(data.host), Number(data.target), Number(data.order)),
      'Builder.Trig.Detach': (data) => this.detach(vnumOf(data), Number(data.host), Number(data.target)),
      'Builder.Trig.On': (data) => [
        ['Builder.Trig.On', { rows: this.on(Number(data.host), Number(data.target)) }],
      ],
      'Builder.Trig.Attachments': (data) => [
        [
          'Builder.Trig.Attachments',
          { rows: this.triggers.get(vnumOf(data))?.attachments ?? [], more: false },
        ],
      ],
      'Builder.Trig.Errors': (data) => [
        ['Builder.Trig.Errors', { rows: this.triggers.get(vnumOf(data))?.errors ?? [], more: false }],
      ],
      'Builder.Trig.History': (data) => [
        [
          'Builder.Trig.History',
          {
            rows: (this.triggers.get(vnumOf(data))?.history ?? []).map(({ revision, name }) => ({
              revision,
              name,
            })),
          },
        ],
      ],
      'Builder.Trig.History.Get': (data) => this.revision(vnumOf(data), Number(data.revision)),
      'Builder.Trig.History.Restore': (data) => this.restore(vnumOf(data), Number(data.revision)),
      'Builder.Trig.Abort': (data) => {
        this.staged.delete(vnumOf(data));
        return ok();
      },
    };
    for (const [pkg, answer] of Object.entries(answers))
      replies[pkg] = (data) => {
        const refusal = this.refuse.get(pkg);
        return refusal === undefined ? answer(data) : refused(refusal);
      };
  }

  get session() {
    return this.game.session;
  }

  get client() {
    return this.game.client;
  }

  /** The packages sent, without request ids, keeping only the script requests. */
  get scriptRequests(): [string, Record<string, unknown>][] {
    return this.game.sent.filter(([pkg]) => pkg.startsWith('Builder.Trig.'));
  }

  /** Puts a saved script in the store, turned on when `active`. */
  seed(
    vnum: number,
    script: StoredScript,
    options: { active?: boolean; targets?: number[]; revisions?: number } = {},
  ) {
    const revisions = options.revisions ?? 1;
    const history = Array.from({ length: revisions - 1 }, (_, at) => ({
      ...script,
      name: `${script.name} (draft ${at + 1})`,
      revision: at + 1,
    }));
    this.triggers.set(vnum, {
      draft: { ...script, revision: revisions },
      active: options.active ? revisions : undefined,
      history,
      attachments: (options.targets ?? []).map((target) => ({ host: script.host, target, order: 0 })),
      errors: [],
    });
  }

  private listRows() {
    return [...this.triggers.entries()]
      .flatMap(([vnum, { draft, active, attachments }]) =>
        draft
          ? [
              {
                vnum,
                name: draft.name,
                host: draft.host,
                active: active !== undefined,
                events: draft.events,
                attachments: attachments.length,
              },
            ]
          : [],
      )
      .sort((a, b) => a.vnum - b.vnum);
  }

  private on(host: number, target: number) {
    return [...this.triggers.entries()].flatMap(([vnum, t]) =>
      t.attachments
        .filter((a) => a.host === host && a.target === target)
        .map((a) => ({ vnum, name: t.draft?.name ?? '', active: t.active !== undefined, order: a.order })),
    );
  }

  private withSource(prefix: string, fields: Record<string, unknown>, source: string): Packages {
    const points = Array.from(source);
    const parts: Packages = [];
    for (let at = 0; at < points.length; at += 300)
      parts.push([`${prefix}.Source`, { part: points.slice(at, at + 300).join('') }]);
    return [[`${prefix}.Data`, fields], ...parts, [`${prefix}.Done`, {}]];
  }

  private record(vnum: number): Packages {
    const t = this.triggers.get(vnum);
    const draft = t?.draft;
    const fields = {
      vnum,
      zone: Math.floor(vnum / 100),
      name: draft?.name ?? '',
      host: draft?.host ?? 2,
      events: draft?.events ?? 0,
      numeric: draft?.numeric ?? 100,
      argument: draft?.argument ?? '',
      draft_revision: draft?.revision ?? 0,
      active_revision: t?.active ?? 0,
    };
    return this.withSource('Builder.Trig', fields, draft?.source ?? '');
  }

  private stage(vnum: number, change: Record<string, unknown>): Packages {
    this.staged.set(vnum, { ...this.staged.get(vnum), ...change });
    return ok();
  }

  private save(vnum: number): Packages {
    const staged = this.staged.get(vnum);
    if (!staged) return refused(`Trigger #${vnum} has nothing staged.`);
    const t = this.triggers.get(vnum) ?? { history: [], attachments: [], errors: [] };
    if (t.draft) t.history = [...t.history, t.draft].slice(-10);
    const revision = (t.draft?.revision ?? 0) + 1;
    t.draft = {
      name: String(staged.name ?? ''),
      host: Number(staged.host ?? 2),
      events: Number(staged.events ?? 0),
      numeric: Number(staged.numeric ?? 0),
      argument: String(staged.argument ?? ''),
      source: staged.source ?? '',
      revision,
    };
    this.triggers.set(vnum, t);
    this.staged.delete(vnum);
    return ok(`Trigger #${vnum} saved as draft revision ${revision}.`);
  }

  private validate(vnum: number): Packages {
    const source = this.staged.get(vnum)?.source ?? '';
    const issues = source
      .split(/\r\n|\n|\r/)
      .flatMap((line, index) =>
        /^\s*wobble\b/.test(line) ? [{ line: index + 1, column: 1, message: 'Unknown command wobble.' }] : [],
      );
    return [['Builder.Trig.Diagnostics', { errors: issues.length, issues }]];
  }

  private activate(vnum: number, on: boolean): Packages {
    const t = this.triggers.get(vnum);
    if (!t?.draft) return refused(`Trigger #${vnum} has no saved draft to turn on.`);
    t.active = on ? t.draft.revision : undefined;
    return ok();
  }

  private attach(vnum: number, host: number, target: number, order: number): Packages {
    const t = this.triggers.get(vnum);
    if (!t?.draft) return refused(`Trigger #${vnum} is not saved.`);
    t.attachments = [
      ...t.attachments.filter((a) => !(a.host === host && a.target === target)),
      { host, target, order },
    ];
    return ok();
  }

  private detach(vnum: number, host: number, target: number): Packages {
    const t = this.triggers.get(vnum);
    if (!t) return refused(`Trigger #${vnum} is not saved.`);
    t.attachments = t.attachments.filter((a) => !(a.host === host && a.target === target));
    return ok();
  }

  private revision(vnum: number, revision: number): Packages {
    const found = this.triggers.get(vnum)?.history.find((r) => r.revision === revision);
    if (!found) return refused(`Trigger #${vnum} has no revision ${revision}.`);
    const { source, ...fields } = found;
    return this.withSource('Builder.Trig.History', { vnum, ...fields }, source);
  }

  private restore(vnum: number, revision: number): Packages {
    const t = this.triggers.get(vnum);
    const found = t?.history.find((r) => r.revision === revision);
    if (!t?.draft || !found) return refused(`Trigger #${vnum} has no revision ${revision}.`);
    t.history = [...t.history, t.draft].slice(-10);
    t.draft = { ...found, revision: t.draft.revision + 1 };
    return ok();
  }
}
