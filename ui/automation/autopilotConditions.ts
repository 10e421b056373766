/**
 * The autopilot's conditions: what each kind tests in the character's data, and the phrase the Profiles
 * window shows for it. The game's records are read as sent; a condition that needs a part the game has not
 * sent (vitals, status, the class resource, Mage data, a target) does not hold.
 */
import { finiteNumber, isJsonRecord } from '../common/jsonShape';
import { normalizeBuffName } from '../session/party';
import type { GameRecord, SessionData } from '../session/sessionData';
import { textConditionKinds } from './autopilotKinds';
import type { AutopilotCondition } from './profileRecords';
import { characterClass, characterName } from './sessionFacts';

/** What the autopilot reads of a session. */
export type AutopilotData = Pick<SessionData, 'vitals' | 'status' | 'affects' | 'group' | 'mobs'>;

/** A group member as the autopilot weighs it. */
export interface Ally {
  readonly name: string;
  readonly hp: number;
  readonly maxhp: number;
}

/** 100 × a / b, or 100 when there is no maximum. */
export function percent(a: number, b: number): number {
  return b > 0 ? (100 * a) / b : 100;
}

const same = (a: string, b: string) => a.toLowerCase() === b.toLowerCase();
const record = (value: unknown): GameRecord | undefined => (isJsonRecord(value) ? value : undefined);
const records = (value: unknown): GameRecord[] => (Array.isArray(value) ? value.filter(isJsonRecord) : []);
const texts = (value: unknown): string[] =>
  Array.isArray(value) ? value.filter((item): item is string => typeof item === 'string') : [];
const hasText = (list: unknown, text: string) => texts(list).some((item) => same(item, text));

/** The mob the character targets, if any. */
export function targetOf(data: Pick<AutopilotData, 'mobs'>): GameRecord | undefined {
  return data.mobs.find((mob) => mob.is_target === true);
}

/** A mob's health in percent: its own figure, else its health band of six; undefined when it has neither. */
export function targetHealthPercent(mob: GameRecord): number | undefined {
  const exact = finiteNumber(mob.hp_pct);
  if (exact !== undefined) return exact;
  const band = finiteNumber(mob.band);
  return band === undefined ? undefined : Math.round((band / 6) * 100);
}

/** The character with its live vitals, when it has both a name and vitals. */
function self(data: AutopilotData): Ally | undefined {
  const name = characterName(data);
  const hp = finiteNumber(data.vitals?.hp);
  const maxhp = finiteNumber(data.vitals?.maxhp);
  return name === '' || hp === undefined || maxhp === undefined ? undefined : { name, hp, maxhp };
}

/**
 * The group members here with a maximum health above 0, the character's own entry with its live vitals;
 * the character alone when there are none.
 */
export function groupHere(data: AutopilotData): Ally[] {
  const own = self(data);
  const name = characterName(data);
  const here: Ally[] = [];
  for (const member of records(data.group?.members)) {
    if (member.here !== true || typeof member.name !== 'string') continue;
    const ally =
      own !== undefined && same(member.name, name)
        ? own
        : { name: member.name, hp: finiteNumber(member.hp) ?? 0, maxhp: finiteNumber(member.maxhp) ?? 0 };
    if (ally.maxhp > 0) here.push(ally);
  }
  if (here.length > 0) return here;
  return own === undefined ? [] : [own];
}

/** The member here named as the group's tank, else the character itself. */
export function tankOf(data: AutopilotData): Ally | undefined {
  const tank = data.group?.tank;
  const named = typeof tank === 'string' ? groupHere(data).find((ally) => same(ally.name, tank)) : undefined;
  return named ?? self(data);
}

/** The mobs fighting the group. */
const enemies = (data: AutopilotData) =>
  data.mobs.filter((mob) => mob.vs_group === true || mob.is_target === true);

/** Reads one number of the data; undefined when the part or the field is missing. */
type Reading = (data: AutopilotData) => number | undefined;

const vital =
  (field: string): Reading =>
  (data) =>
    finiteNumber(data.vitals?.[field]);
const vitalPercent =
  (field: string, maxField: string, needMax = false): Reading =>
  (data) => {
    const value = finiteNumber(data.vitals?.[field]);
    const max = finiteNumber(data.vitals?.[maxField]);
    if (value === undefined || max === undefined || (needMax && max <= 0)) return undefined;
    return percent(value, max);
  };
const monkOf = (data: AutopilotData) => record(data.status?.monk);
const mageOf = (data: AutopilotData) => record(data.status?.mage);
const ninja =
  (reading: Reading): Reading =>
  (data) =>
    same(characterClass(data), 'Ninja') ? reading(data) : undefined;
const resource: Reading = (data) => finiteNumber(monkOf(data)?.value);
const resourcePercent: Reading = (data) => {
  const monk = monkOf(data);
  const value = finiteNumber(monk?.value);
  const max = finiteNumber(monk?.max);
  return value === undefined || max === undefined || max <= 0 ? undefined : percent(value, max);
};
const level: Reading = (data) => finiteNumber(data.status?.level);
const target: Reading = (data) => {
  const mob = targetOf(data);
  return mob === undefined ? undefined : targetHealthPercent(mob);
};
const tank: Reading = (data) => {
  const ally = tankOf(data);
  return ally === undefined ? undefined : percent(ally.hp, ally.maxhp);
};
const companionHealth: Reading = (data) => finiteNumber(record(monkOf(data)?.companion)?.hp);

type Compare = (reading: number, value: number) => boolean;
const atLeast: Compare = (a, b) => a >= b;
const below: Compare = (a, b) => a < b;
const above: Compare = (a, b) => a > b;
const atMost: Compare = (a, b) => a <= b;

interface KindRule {
  holds(data: AutopilotData, value: string | number): boolean;
  summary(value: string): string;
}

/** A number kind: `reading` compared with the value; a missing reading does not hold. */
function measured(reading: Reading, compare: Compare, summary: (value: string) => string): KindRule {
  return {
    holds: (data, value) => {
      const limit = typeof value === 'number' ? value : Number(value.trim() === '' ? Number.NaN : value);
      const figure = reading(data);
      return Number.isFinite(limit) && figure !== undefined && compare(figure, limit);
    },
    summary,
  };
}

/** A text kind: `test` with the trimmed, lower-cased value. */
function named(
  test: (data: AutopilotData, text: string) => boolean,
  summary: (value: string) => string,
): KindRule {
  return { holds: (data, value) => test(data, String(value).trim().toLowerCase()), summary };
}

/** A cooldown of the map in rounds is over. */
const cooledDown = (map: unknown, key: string) => finiteNumber(record(map)?.[key]) === 0;

const mana = vital('mana');
const affordable = (data: AutopilotData, cost: unknown) => {
  const needed = finiteNumber(cost);
  const have = mana(data);
  return needed !== undefined && needed >= 0 && have !== undefined && have >= needed;
};
const song = (data: AutopilotData, name: string) =>
  records(data.status?.bardSongs).find((entry) => typeof entry.name === 'string' && same(entry.name, name));

const kinds: Readonly<Record<string, KindRule>> = {
  'mana-atleast': measured(mana, atLeast, (n) => `I have at least ${n} mana`),
  'mana-count-below': measured(mana, below, (n) => `I have fewer than ${n} mana`),
  'health-atleast': measured(vital('hp'), atLeast, (n) => `I have at least ${n} health`),
  'health-count-below': measured(vital('hp'), below, (n) => `I have fewer than ${n} health`),
  'movement-atleast': measured(vital('mv'), atLeast, (n) => `I have at least ${n} movement`),
  'movement-count-below': measured(vital('mv'), below, (n) => `I have fewer than ${n} movement`),
  'movement-above': measured(vitalPercent('mv', 'maxmv', true), above, (n) => `my movement is above ${n}%`),
  'movement-below': measured(vitalPercent('mv', 'maxmv', true), below, (n) => `my movement is below ${n}%`),
  'resource-percent-atleast': measured(
    resourcePercent,
    atLeast,
    (n) => `my class resource is at least ${n}%`,
  ),
  'resource-percent-below': measured(resourcePercent, below, (n) => `my class resource is below ${n}%`),
  'ability-mana-cost': {
    holds: (data, value) => {
      const costs = record(data.status?.abilityCosts);
      const name = String(value).trim().toLowerCase();
      return costs !== undefined && Object.hasOwn(costs, name) && affordable(data, costs[name]);
    },
    summary: (n) => `I have enough mana for ${n}`,
  },
  'ability-known': named(
    (data, text) => hasText(data.status?.knownSkills, text),
    (n) => `I know ${n}`,
  ),
  'ability-ready': named(
    (data, text) => cooledDown(data.status?.abilityCooldowns, text),
    (n) => `${n} is ready`,
  ),
  'weapon-can-envenom': {
    holds: (data) => record(data.status?.thief)?.canEnvenom === true,
    summary: () => 'I have a weapon I can envenom',
  },
  'i-am-tank': {
    holds: (data) => {
      const name = characterName(data);
      const tankName = data.group?.tank;
      return name !== '' && typeof tankName === 'string' && same(tankName, name);
    },
    summary: () => 'I am the designated group tank',
  },
  'mana-above': measured(vitalPercent('mana', 'maxmana'), above, (n) => `my mana is above ${n}%`),
  'mana-below': measured(vitalPercent('mana', 'maxmana'), below, (n) => `my mana is below ${n}%`),
  'shadow-atleast': measured(ninja(mana), atLeast, (n) => `I have at least ${n} Shadow Points`),
  'shadow-count-below': measured(ninja(mana), below, (n) => `I have fewer than ${n} Shadow Points`),
  'shadow-above': measured(
    ninja(vitalPercent('mana', 'maxmana')),
    above,
    (n) => `my shadow points are above ${n}%`,
  ),
  'shadow-below': measured(
    ninja(vitalPercent('mana', 'maxmana')),
    below,
    (n) => `my shadow points are below ${n}%`,
  ),
  'song-playing': named(
    (data, text) => song(data, text)?.active === true,
    (n) => `I am playing ${n}`,
  ),
  'song-not-playing': named(
    (data, text) => {
      const entry = song(data, text);
      return entry !== undefined && entry.active !== true;
    },
    (n) => `I can play ${n} and am not playing it`,
  ),
  'health-above': measured(vitalPercent('hp', 'maxhp'), above, (n) => `my health is above ${n}%`),
  'health-below': measured(vitalPercent('hp', 'maxhp'), below, (n) => `my health is below ${n}%`),
  'target-above': measured(target, above, (n) => `my target is above ${n}% health`),
  'target-below': measured(target, below, (n) => `my target is below ${n}% health`),
  'enemies-atleast': measured(
    (data) => enemies(data).length,
    atLeast,
    (n) => `${n} or more enemies are fighting us`,
  ),
  'enemies-atmost': measured(
    (data) => enemies(data).length,
    atMost,
    (n) => `${n} or fewer enemies are fighting us`,
  ),
  'enemy-level-atleast': {
    holds: (data, value) =>
      enemies(data).some((mob) => {
        const mobLevel = finiteNumber(mob.level);
        return mob.npc === true && mobLevel !== undefined && mobLevel >= Number(value);
      }),
    summary: (n) => `an enemy level is at least ${n}`,
  },
  'target-named': named(
    (data, text) => {
      const name = targetOf(data)?.name;
      return text !== '' && typeof name === 'string' && name.toLowerCase().includes(text);
    },
    (n) => `my target's name contains “${n}”`,
  ),
  'resource-atleast': measured(
    resource,
    atLeast,
    (n) => `my class resource (Resolve, Storm, Rage...) is at least ${n}`,
  ),
  'resource-below': measured(
    resource,
    below,
    (n) => `my class resource (Resolve, Storm, Rage...) is below ${n}`,
  ),
  'discipline-is': named(
    (data, text) => {
      const discipline = monkOf(data)?.discipline;
      const stance = data.status?.stance;
      return [discipline, stance].some((form) => typeof form === 'string' && same(form, text));
    },
    (n) => `my discipline, form or stance is ${n}`,
  ),
  'weave-is': named(
    (data, text) => {
      const monk = monkOf(data);
      return monk?.discipline === 'Tempest' && monk.weave === text;
    },
    (n) => `Tempest: my next ${n} is primed`,
  ),
  'target-missing-effect': named(
    (data, text) => {
      const effects = targetOf(data)?.my_effects;
      return Array.isArray(effects) && !hasText(effects, text);
    },
    (n) => `my target is missing my ${n}`,
  ),
  'mage-known': named(
    (data, text) => hasText(mageOf(data)?.known, text),
    (n) => `I know ${n}`,
  ),
  'mage-ready': named(
    (data, text) => cooledDown(mageOf(data)?.cooldowns, text),
    (n) => `${n} is ready`,
  ),
  'mage-mana-cost': named(
    (data, text) => {
      const costs = record(mageOf(data)?.costs);
      return costs !== undefined && Object.hasOwn(costs, text) && affordable(data, costs[text]);
    },
    (n) => `I can afford ${n}`,
  ),
  'mage-school-is': named(
    (data, text) => {
      const attunement = mageOf(data)?.attunement;
      return typeof attunement === 'string' && same(attunement, text);
    },
    (n) => `my Mage attunement is ${n}`,
  ),
  'target-missing-mage-effect': named(
    (data, text) => {
      const effects = targetOf(data)?.mage_effects;
      return (
        Array.isArray(effects) &&
        !records(effects).some(
          (effect) => effect.mine === true && typeof effect.school === 'string' && same(effect.school, text),
        )
      );
    },
    (n) => `my target is missing my ${n} effect`,
  ),
  'ally-below': measured(
    (data) => Math.min(...groupHere(data).map((ally) => percent(ally.hp, ally.maxhp))),
    below,
    (n) => `someone in my group here is below ${n}% health`,
  ),
  'tank-above': measured(tank, above, (n) => `our tank is above ${n}% health`),
  'tank-below': measured(tank, below, (n) => `our tank is below ${n}% health`),
  'ally-attacked': {
    holds: (data, value) => {
      const name = characterName(data);
      const others = groupHere(data).filter((ally) => !same(ally.name, name));
      const attacking = data.mobs.filter(
        (mob) =>
          mob.npc === true &&
          typeof mob.fighting === 'string' &&
          others.some((ally) => same(ally.name, mob.fighting as string)),
      );
      const least = Number(value);
      return Number.isFinite(least) && attacking.length >= Math.max(1, least);
    },
    summary: (n) => `${n} or more enemies are attacking someone else in my group`,
  },
  'missing-affect': {
    holds: (data, value) => {
      const buff = normalizeBuffName(String(value));
      return buff !== '' && !data.affects.some((affect) => normalizeBuffName(affect.name) === buff);
    },
    summary: (n) => `I am missing “${n}”`,
  },
  'has-affect': {
    holds: (data, value) => {
      const buff = normalizeBuffName(String(value));
      return buff !== '' && data.affects.some((affect) => normalizeBuffName(affect.name) === buff);
    },
    summary: (n) => `I have “${n}”`,
  },
  ready: named(
    (data, text) => cooledDown(monkOf(data)?.cooldowns, text),
    (n) => `${n} is ready`,
  ),
  'level-atleast': measured(level, atLeast, (n) => `my level is at least ${n}`),
  'level-below': measured(level, below, (n) => `my level is below ${n}`),
  'level-atmost': measured(level, atMost, (n) => `my level is at most ${n}`),
  'companion-is': named(
    (data, text) => {
      const monk = monkOf(data);
      if (monk === undefined || !Object.hasOwn(monk, 'companion')) return false;
      const present = record(monk.companion) !== undefined;
      return text === 'gone' ? !present : present;
    },
    (n) => `my spirit companion is ${n}`,
  ),
  'companion-below': measured(companionHealth, below, (n) => `my spirit companion is below ${n}% health`),
};

/** Whether `condition` holds on the character's data; an unknown kind never holds. */
export function autopilotConditionHolds(condition: AutopilotCondition, data: AutopilotData): boolean {
  const kind = Object.hasOwn(kinds, condition.kind) ? kinds[condition.kind] : undefined;
  return kind?.holds(data, condition.value) ?? false;
}

/** The phrase for a condition in the Profiles window; the kind itself when it is unknown. */
export function conditionSummary(condition: AutopilotCondition): string {
  const kind = Object.hasOwn(kinds, condition.kind) ? kinds[condition.kind] : undefined;
  const value = String(condition.value);
  return kind?.summary(textConditionKinds.has(condition.kind) ? value.trim() : value) ?? condition.kind;
}
