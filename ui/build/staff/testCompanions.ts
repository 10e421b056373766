/**
 * The test companions an implementor summons beside a mortal party: the state the game reports, the actions
 * it takes, and the texts each companion is shown with.
 */
import { isJsonRecord, isWholeIn } from '../../common/jsonShape';

export const NO_MORTALS_HERE =
  "No connected mortals are in this implementor's room. Move beside the party, then refresh.";
export const COMPANION_HINT =
  'Stand with the mortal party. Companions follow normal player combat rules, spend real resources and can die. They disappear when dismissed, on restart, or when their leader or summoning implementor leaves.';

/** How often the window reads the companions again. */
export const TESTBOT_POLL_MS = 4_000;

export type CompanionRole = 'ninja' | 'cleric' | 'bard';

/** The roles in the order the class choice offers them, with their labels. */
export const companionRoles: readonly { readonly role: CompanionRole; readonly label: string }[] = [
  { role: 'ninja', label: 'Ninja' },
  { role: 'cleric', label: 'Cleric' },
  { role: 'bard', label: 'Bard' },
];

export interface Mortal {
  readonly name: string;
  readonly level: number;
}

export interface TestCompanion {
  readonly name: string;
  readonly level: number;
  /** 7 Ninja, 2 Cleric, anything else Bard. */
  readonly classId: number;
  readonly leader: string;
  readonly paused: boolean;
  readonly status: string;
  readonly hp: number;
  readonly maxhp: number;
  readonly mana: number;
  readonly maxmana: number;
  readonly shadowPoints: number;
  readonly maxShadowPoints: number;
  readonly lastReply: string;
}

export interface TestbotState {
  readonly mortals: readonly Mortal[];
  readonly bots: readonly TestCompanion[];
  readonly limit: number;
}

export type CompanionAction =
  | {
      readonly action: 'summon';
      readonly role: CompanionRole;
      readonly level: number;
      readonly leader: string;
      readonly name?: string;
    }
  | { readonly action: 'pause' | 'resume' | 'dismiss'; readonly name: string };

const NINJA = 7;
const CLERIC = 2;

const number = (value: unknown): number => (typeof value === 'number' && Number.isFinite(value) ? value : 0);
const text = (value: unknown): string => (typeof value === 'string' ? value : '');

function readCompanion(value: unknown): TestCompanion[] {
  if (!isJsonRecord(value) || typeof value.name !== 'string' || value.name === '') return [];
  return [
    {
      name: value.name,
      level: number(value.level),
      classId: number(value.classId),
      leader: text(value.leader),
      paused: value.paused === true,
      status: text(value.status),
      hp: number(value.hp),
      maxhp: number(value.maxhp),
      mana: number(value.mana),
      maxmana: number(value.maxmana),
      shadowPoints: number(value.shadowPoints),
      maxShadowPoints: number(value.maxShadowPoints),
      lastReply: text(value.lastReply),
    },
  ];
}

/** The state "Builder.Testbot.State" reports; entries without a name are left out. */
export function readTestbotState(state: Readonly<Record<string, unknown>>): TestbotState {
  const mortals = Array.isArray(state.mortals) ? (state.mortals as unknown[]) : [];
  const bots = Array.isArray(state.bots) ? (state.bots as unknown[]) : [];
  return {
    mortals: mortals.flatMap((each) =>
      isJsonRecord(each) && typeof each.name === 'string' && each.name !== ''
        ? [{ name: each.name, level: number(each.level) }]
        : [],
    ),
    bots: bots.flatMap(readCompanion),
    limit: number(state.limit),
  };
}

export const companionClass = (classId: number): string =>
  classId === NINJA ? 'Ninja' : classId === CLERIC ? 'Cleric' : 'Bard';

/** "<name> · level <level> <class>". */
export const companionTitle = (bot: TestCompanion): string =>
  `${bot.name} · level ${bot.level} ${companionClass(bot.classId)}`;

/** "<hp>/<maxhp> HP · <resource> · <status>": Shadow Points for a ninja, mana for the others. */
export function companionVitals(bot: TestCompanion): string {
  const resource =
    bot.classId === NINJA
      ? `${bot.shadowPoints}/${bot.maxShadowPoints} Shadow Points`
      : `${bot.mana}/${bot.maxmana} mana`;
  return `${bot.hp}/${bot.maxhp} HP · ${resource} · ${bot.paused ? 'Paused' : bot.status}`;
}

/** "<name> · level <level>" as the mortal choice lists a mortal. */
export const mortalLabel = (mortal: Mortal): string => `${mortal.name} · level ${mortal.level}`;

/** "<bots> / <limit> companions". */
export const companionCount = (state: TestbotState): string =>
  `${state.bots.length} / ${state.limit} companions`;

export const isCompanionLevel = (level: unknown): level is number => isWholeIn(level, 1, 30);

/** The summon form may send: not busy, the state known, a mortal chosen, room for one more, a valid level. */
export function canSummon(form: {
  readonly busy: boolean;
  readonly state: TestbotState | null;
  readonly leader: string;
  readonly level: unknown;
}): boolean {
  const { busy, state, leader, level } = form;
  return (
    !busy && state !== null && leader !== '' && state.bots.length < state.limit && isCompanionLevel(level)
  );
}

/** The action a summon form sends; an optional name is sent only when given. */
export function summonAction(
  role: CompanionRole,
  level: number,
  leader: string,
  name: string,
): CompanionAction {
  const trimmed = name.trim();
  return { action: 'summon', role, level, leader, ...(trimmed !== '' ? { name: trimmed } : {}) };
}
