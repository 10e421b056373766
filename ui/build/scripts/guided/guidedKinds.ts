import type { PrototypeKind } from '../../../session/builder/prototypeRequests';
import { dgDirections } from '../dgWords';

/**
 * The test and step kinds of a guided script. Each kind's fields and their initial values live in one table, so
 * the initial records, the reading of a stored header and the field order of the stored JSON all agree.
 */

type FieldTable = Readonly<Record<string, Readonly<Record<string, string | number>>>>;
type Widen<T> = { -readonly [K in keyof T]: T[K] extends string ? string : number };
type Records<Table> = { [K in keyof Table]: { kind: K } & Widen<Table[K]> }[keyof Table];

const lightningWielderMessage = '@CBlue-white lightning leaps from your weapon into %weapon_foe_name%.@n';
const lightningRoomMessage =
  "@CA thread of lightning leaps from %actor.name%'s weapon into %weapon_foe_name%.@n";

export const conditionFields = {
  class: { value: 'Warrior' },
  hasItem: { vnum: 0 },
  lacksItem: { vnum: 0 },
  wearingItem: { vnum: 0 },
  carryingItem: { vnum: 0 },
  neutral: {},
  good: {},
  evil: {},
  hasAffectFlag: { flag: 'SANCT' },
  hasSkill: { name: 'war stomp', percent: 1 },
  druidForm: { form: 'bear' },
  bardPlaying: {},
  isForged: {},
  isMythic: {},
  grouped: {},
  alone: {},
  groupAtLeast: { count: 2 },
  isTank: {},
  goldAtLeast: { amount: 100 },
  hpBelow: { percent: 50 },
  hours: { from: 20, to: 5 },
  firstTime: { flag: 'done' },
  custom: { test: '%actor.level% >= 10' },
} as const satisfies FieldTable;

export const stepFields = {
  tell: { text: '' },
  room: { text: '' },
  others: { text: '' },
  say: { text: '' },
  emote: { text: '' },
  loadObj: { vnum: 0, to: 'here', who: '' },
  giveObj: { vnum: 0, keyword: '' },
  loadMob: { vnum: 0 },
  wait: { seconds: 2 },
  heal: { amount: 20 },
  hurt: { amount: 20 },
  cast: { spell: 'armor', level: 25 },
  weaponLightning: {
    minimum: 6,
    maximum: 14,
    chance: 10,
    cooldown: 3,
    wielderMessage: lightningWielderMessage,
    roomMessage: lightningRoomMessage,
  },
  zoneEcho: { text: '' },
  door: { direction: 'north', action: 'open' },
  purgeObj: { keyword: '' },
  teleport: { room: 0 },
  markDone: { flag: 'done' },
  log: { text: '' },
  custom: { line: '' },
} as const satisfies FieldTable;

export type GuidedConditionKind = keyof typeof conditionFields;
export type GuidedStepKind = keyof typeof stepFields;
/** One test of the "Only if…" card. */
export type GuidedCondition = Records<typeof conditionFields>;
/** One step of the "Then" or "Otherwise…" card. */
export type GuidedStep = Records<typeof stepFields>;

export const loadTargets = ['here', 'player', 'creature'] as const;
export const directions: readonly string[] = [...dgDirections];
export const doorActions = ['open', 'close', 'lock', 'unlock'] as const;

/** Fields that are menus: a stored value outside its menu is not a guided script's. */
export const stepFieldChoices: Readonly<Record<string, readonly string[]>> = {
  to: loadTargets,
  direction: directions,
  action: doorActions,
};

export const guidedConditionLabels: Readonly<Record<GuidedConditionKind, string>> = {
  class: 'their class is',
  hasItem: 'they carry or wear an item',
  lacksItem: "they don't have an item",
  wearingItem: 'they are wearing an item',
  carryingItem: 'they carry an item in inventory',
  neutral: 'they are neutral-aligned',
  good: 'they are good-aligned',
  evil: 'they are evil-aligned',
  hasAffectFlag: 'they have an affect flag',
  hasSkill: 'they know a skill or spell at least',
  druidForm: 'their Druid form is',
  bardPlaying: 'they are playing a Bard harmony',
  isForged: 'this item is Forged gear',
  isMythic: 'this item is Mythic gear',
  grouped: 'they are in a group',
  alone: 'they are not in a group',
  groupAtLeast: 'their group here has at least',
  isTank: "they are their group's tank",
  goldAtLeast: 'they carry at least this many coins',
  hpBelow: 'their health is below',
  hours: 'the game hour is between',
  firstTime: "it's the first time for this player",
  custom: 'a custom test is true',
};

export const guidedStepLabels: Readonly<Record<GuidedStepKind, string>> = {
  tell: 'Show a message to the player',
  room: 'Show a message to everyone in the room',
  others: 'Show a message to everyone else in the room',
  say: 'The creature says something',
  emote: 'The creature does something (emote)',
  loadObj: 'Load an item',
  giveObj: 'The creature hands the player an item',
  loadMob: 'Load a creature',
  wait: 'Wait a few seconds',
  heal: 'Heal the player',
  hurt: 'Hurt the player',
  cast: 'Cast a spell on the player',
  weaponLightning: "Strike the weapon's opponent with lightning",
  zoneEcho: 'Show a message to the whole zone',
  door: 'Open, close, lock or unlock a door here',
  purgeObj: 'Remove an item from the room',
  teleport: 'Move the player to a room (implementor scripts)',
  markDone: 'Remember this player did it (for "first time")',
  log: 'Write a note to the runtime log (for testing)',
  custom: 'Custom script line',
};

const conditionMenu: readonly GuidedConditionKind[] = [
  'wearingItem',
  'carryingItem',
  'neutral',
  'hasAffectFlag',
  'hasSkill',
  'druidForm',
  'bardPlaying',
  'isForged',
  'isMythic',
  'class',
  'hasItem',
  'lacksItem',
  'grouped',
  'alone',
  'groupAtLeast',
  'isTank',
  'goldAtLeast',
  'good',
  'evil',
  'hpBelow',
  'hours',
  'firstTime',
  'custom',
];
const itemOnlyConditions: ReadonlySet<GuidedConditionKind> = new Set(['isForged', 'isMythic']);

/** The test menu of a host: the Forged and Mythic tests read the item itself, so only objects offer them. */
export const guidedConditionChoices = (host: PrototypeKind): readonly GuidedConditionKind[] =>
  host === 'obj' ? conditionMenu : conditionMenu.filter((kind) => !itemOnlyConditions.has(kind));

const generalSteps: readonly GuidedStepKind[] = [
  'tell',
  'room',
  'others',
  'zoneEcho',
  'loadObj',
  'loadMob',
  'purgeObj',
  'door',
  'wait',
  'heal',
  'hurt',
  'cast',
  'teleport',
  'markDone',
  'log',
  'custom',
];
const mobileSteps: readonly GuidedStepKind[] = [
  'say',
  'emote',
  'tell',
  'room',
  'others',
  'zoneEcho',
  'giveObj',
  ...generalSteps.slice(4),
];

/** The step menu of a host and event: lightning needs a wielded weapon's combat round, so only there. */
export function guidedStepChoices(host: PrototypeKind, event: string): readonly GuidedStepKind[] {
  if (host === 'mob') return mobileSteps;
  if (host === 'obj' && event === 'fight') return ['weaponLightning', ...generalSteps];
  return generalSteps;
}

/** A test of the given kind with its initial fields; choosing another kind in a row starts over from these. */
export const defaultGuidedCondition = <K extends GuidedConditionKind>(kind: K) =>
  // The table's literal initial values are wider fields in the record, which TypeScript cannot relate generically.
  ({ kind, ...conditionFields[kind] }) as unknown as Extract<GuidedCondition, { kind: K }>;

/** A step of the given kind with its initial fields; choosing another kind for a step starts over from these. */
export const defaultGuidedStep = <K extends GuidedStepKind>(kind: K) =>
  ({ kind, ...stepFields[kind] }) as unknown as Extract<GuidedStep, { kind: K }>;
