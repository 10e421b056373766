/**
 * A builder's game for the zone tools' tests and the workbench: it holds one zone's settings and reset list
 * and the zones table's rows, answers "Builder.Resets" page by page from them, answers "Builder.Resets.Do"
 * through the test's own rule (by default: accepted, nothing changed), and previews objects from records.
 */
import type { ResetRow } from '../build/forms/resetPlacement';
import type { PrototypeRecord } from '../build/model/prototypeRecord';
import type { ZoneRow } from '../build/zones/zoneRow';
import type { JsonValue } from '../session/gmcpMessage';
import type { BuilderMeta } from '../session/builder/prototypeRequests';
import { ScriptedSession } from './builderTesting';
import { roomMeta } from './roomFormTesting';

/** How the game answers one change: accepted, or refused with its message. */
export interface ChangeAnswer {
  readonly ok: boolean;
  readonly message?: string;
}

/** Rows per page of the reset list, few so that tests read more than one page. */
const ROWS_PER_PAGE = 4;

export class ZoneCommandsGame extends ScriptedSession {
  /** When set, every request stays unanswered: the editor reads forever. */
  silent = false;

  constructor(
    public head: Record<string, unknown> | null,
    public rows: Record<string, unknown>[],
    private readonly records: readonly PrototypeRecord[] = [],
    /** The zones table's rows, or the game's refusal of them. */
    public overview: Record<string, unknown>[] | string = [],
    /** The game's answer to a change; it may change `head` and `rows` as the game would. */
    public change: (params: Record<string, unknown>) => ChangeAnswer = () => ({ ok: true }),
  ) {
    super();
  }

  /** The changes sent, without their request ids. */
  changes(): Record<string, unknown>[] {
    return this.sent
      .filter((message) => message.pkg === 'Builder.Resets.Do')
      .map(({ data }) => {
        const { request_id: _id, ...rest } = data;
        return rest;
      });
  }

  override gmcp(pkg: string, data?: JsonValue): void {
    super.gmcp(pkg, data);
    const params = (data ?? {}) as Record<string, unknown>;
    if (!this.silent) queueMicrotask(() => this.answerFor(pkg, params));
  }

  private answerFor(pkg: string, params: Record<string, unknown>): void {
    const { request_id, kind, vnum, page } = params;
    const pageOf = (rows: readonly unknown[]) => {
      const start = Number(page) * ROWS_PER_PAGE;
      return { rows: rows.slice(start, start + ROWS_PER_PAGE), more: start + ROWS_PER_PAGE < rows.length };
    };
    if (pkg === 'Builder.Resets') {
      if (this.head === null)
        this.receive('Builder.Result', { request_id, ok: false, message: 'You cannot build in that zone.' });
      else this.receive('Builder.Resets', { request_id, head: this.head, ...pageOf(this.rows) });
    } else if (pkg === 'Builder.Resets.Do') {
      const { request_id: _id, ...change } = params;
      const answer = this.change(change);
      this.receive('Builder.Result', { request_id, ok: answer.ok, message: answer.message ?? '' });
    } else if (pkg === 'Builder.ZoneOverview') {
      if (typeof this.overview === 'string')
        this.receive('Builder.Result', { request_id, ok: false, message: this.overview });
      else this.receive('Builder.ZoneOverview', { request_id, ...pageOf(this.overview) });
    } else if (pkg === 'Builder.Preview') {
      const found = this.records.find((record) => record.kind === kind && record.vnum === vnum);
      if (found) this.receive('Builder.Data', { request_id, ...structuredClone(found) });
      else
        this.receive('Builder.Result', {
          request_id,
          ok: false,
          message: `Prototype #${String(vnum)} does not exist.`,
        });
    }
  }
}

/** The game's catalogues the zone tools read: directions, wear positions and the Forge's looks. */
export const zoneMeta = {
  ...roomMeta,
  slots: [
    'Light',
    'Right finger',
    'Left finger',
    'Neck 1',
    'Neck 2',
    'Body',
    'Head',
    'Legs',
    'Feet',
    'Hands',
    'Arms',
    'Shield',
    'About body',
    'Waist',
    'Right wrist',
    'Left wrist',
    'Wielded',
    'Held',
    'Face',
    'Ear',
    'Dual wield',
    '',
  ],
  forge_themes: ['ember', 'frost', 'verdant'],
} satisfies BuilderMeta;

/** The settings of the Glimmer Cave, zone 32, as the head of its reset list. */
export const caveHead = (patch: Partial<ZoneRow> = {}): Record<string, unknown> => ({
  vnum: 32,
  name: 'The Glimmer Cave~',
  low: 3200,
  high: 3299,
  lifespan: 30,
  mode: 1,
  autoexits: 1,
  codexhidden: 0,
  forge: { theme: 'ember', chance: 85, cap: 'ultra' },
  ...patch,
});

/**
 * The cave's reset list: a goblin with a sword and a chest, a brazier with a ring put in it, the throne room's
 * locked door and a command of a kind the editor leaves to the game.
 */
export const caveRows = (): (ResetRow & Record<string, unknown>)[] => [
  {
    n: 1,
    c: 'M',
    v: 3262,
    to: 3204,
    name: 'a goblin sentry',
    toName: 'The Warren',
    max: 2,
    p: 100,
    if: 0,
    a: [0, 3262, 2, 3204],
  },
  {
    n: 2,
    c: 'E',
    v: 3230,
    to: -1,
    name: 'a notched sword',
    toName: '',
    max: 5,
    p: 60,
    if: 3,
    slot: 16,
    a: [3, 3230, 5, 16],
  },
  {
    n: 3,
    c: 'G',
    v: 3224,
    to: -1,
    name: 'an iron-bound chest',
    toName: '',
    max: 1,
    p: 100,
    if: 3,
    a: [3, 3224, 1],
  },
  {
    n: 4,
    c: 'O',
    v: 3231,
    to: 3206,
    name: 'a rusty brazier',
    toName: 'The Throne Room',
    max: 1,
    p: 100,
    if: 0,
    a: [0, 3231, 1, 3206],
  },
  {
    n: 5,
    c: 'P',
    v: 3225,
    to: 3231,
    name: 'a goblin signet ring',
    toName: 'a rusty brazier',
    max: 1,
    p: 25,
    if: 1,
    a: [1, 3225, 1, 3231],
  },
  {
    n: 6,
    c: 'D',
    v: 0,
    to: 3206,
    name: 'iron door (east)',
    toName: 'The Throne Room',
    p: 100,
    if: 0,
    dir: 1,
    state: 2,
    a: [0, 3206, 1, 2],
  },
  { n: 7, c: 'S', v: 0, to: -1, name: '', toName: '', a: [9, 4] },
];

/** The cave and two other zones as "Builder.ZoneOverview" rows. */
export const overviewRows = (): Record<string, unknown>[] => [
  caveHead(),
  {
    vnum: 12,
    name: 'Millbrook~',
    low: 1200,
    high: 1299,
    lifespan: 15,
    mode: 2,
    autoexits: 1,
    codexhidden: 0,
    forge: null,
  },
  {
    vnum: 31,
    name: 'The Sunken Library',
    low: 3100,
    high: 3199,
    lifespan: 45,
    mode: 0,
    autoexits: 0,
    codexhidden: 1,
    forge: { theme: 'frost', chance: 120, cap: 'ultra' },
  },
];
