/**
 * A fight review as the game shows it ("display"): the boss's combat numbers, its special procedures and the
 * rooms of the encounter. Everything is read defensively; a part the game leaves out reads as missing.
 */
import { isJsonRecord } from '../../../common/jsonShape';
import type { ReviewFinding } from '../reviewPage';

export interface FightProcedure {
  readonly name: string;
  readonly freq: unknown;
  readonly term: boolean;
  readonly num: readonly unknown[];
}

export interface FightRoom {
  readonly room: unknown;
  readonly name: string;
  readonly values: Readonly<Record<string, unknown>>;
}

export interface FightDisplay {
  readonly bossSize: number | null;
  readonly mob: Readonly<Record<string, unknown>>;
  readonly specs: readonly FightProcedure[];
  readonly rooms: readonly FightRoom[];
}

const record = (value: unknown): Readonly<Record<string, unknown>> => (isJsonRecord(value) ? value : {});
const list = (value: unknown): readonly unknown[] => (Array.isArray(value) ? value : []);

export function fightDisplay(display: unknown): FightDisplay {
  const data = record(display);
  return {
    bossSize: typeof data.bossSize === 'number' ? data.bossSize : null,
    mob: record(data.mob),
    specs: list(data.specs).map((each) => {
      const spec = record(each);
      return {
        name: typeof spec.name === 'string' ? spec.name : '',
        freq: spec.freq,
        term: spec.term === true,
        num: list(spec.num),
      };
    }),
    rooms: list(data.rooms).map((each) => {
      const { room, definition, ...values } = record(each);
      const named = record(definition);
      return { room, name: typeof named.name === 'string' ? named.name : '', values };
    }),
  };
}

/** A dice part of the display ({count, size, bonus}) as a list for `diceText`. */
export const displayDice = (dice: unknown): unknown[] => {
  const data = record(dice);
  return [data.count, data.size, data.bonus];
};

/** A procedure's name as builders read it: "_" as blanks. */
export const procedureName = (name: string): string => name.replace(/_/g, ' ');

/** The keys a generic value list never shows: raw texts and the game's bookkeeping. */
export const HIDDEN_REVIEW_KEYS: readonly string[] = [
  'raw',
  'description',
  'longDescription',
  'shortDescription',
  'keywords',
  'extras',
  '__textOrigins',
  'byteLengths',
];

/** A key of the game's settings in words: "armorClass" and "armor_class" both read "Armor class". */
export function reviewLabel(key: string): string {
  const words = key
    .replace(/([a-z0-9])([A-Z])/g, '$1 $2')
    .replace(/[_-]+/g, ' ')
    .trim()
    .toLowerCase();
  return words.charAt(0).toUpperCase() + words.slice(1);
}

/** A value of the game's settings or guidance as one line of text. */
export function valueText(value: unknown): string {
  if (value === null || value === undefined) return '—';
  if (typeof value === 'string') return value;
  if (typeof value === 'number' || typeof value === 'boolean') return String(value);
  if (Array.isArray(value)) return value.map(valueText).join(', ');
  return Object.entries(value)
    .map(([key, inner]) => `${reviewLabel(key)} ${valueText(inner)}`)
    .join(' · ');
}

/**
 * The note "Discuss this recommendation" starts: the finding's title and reason, then its current, suggested
 * and source lines, each only when the finding has it.
 */
export function discussionText(finding: ReviewFinding): string {
  return [
    finding.title,
    finding.reason,
    ...(finding.current !== undefined ? [`Current: ${valueText(finding.current)}`] : []),
    ...(finding.recommended !== undefined ? [`Suggested: ${valueText(finding.recommended)}`] : []),
    ...(finding.source ? [`Source: ${finding.source}`] : []),
  ].join('\n');
}

export interface ScriptLink {
  readonly vnum: number;
  readonly label: string;
}

/** Every script named in any "scripts" list of the fight's settings, once each, as a link's label. */
export function scriptLinks(content: unknown): ScriptLink[] {
  const found = new Map<number, string>();
  const visit = (value: unknown) => {
    if (Array.isArray(value)) return value.forEach(visit);
    if (!isJsonRecord(value)) return;
    for (const [key, inner] of Object.entries(value)) {
      if (key === 'scripts' && Array.isArray(inner)) {
        for (const entry of inner) {
          const script = record(entry);
          const vnum = typeof entry === 'number' ? entry : script.vnum;
          if (typeof vnum !== 'number' || !Number.isInteger(vnum) || found.has(vnum)) continue;
          const name = typeof script.name === 'string' && script.name !== '' ? script.name : '';
          found.set(vnum, name ? `${name} · #${vnum}` : `Script #${vnum}`);
        }
      } else visit(inner);
    }
  };
  visit(content);
  return [...found].map(([vnum, label]) => ({ vnum, label }));
}
