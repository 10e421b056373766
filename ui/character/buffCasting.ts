/**
 * Who casts what when a buff chip or a frame is clicked: buff families and timers, the player's buff clicks
 * and click rules, and the automatic choice of a caster among the player's own characters.
 */
import { finiteNumber } from '../common/jsonShape';
import type { BuffClick, ClickRule, FramesSettings, MouseButtonName } from './framesSettings';
import { isDefaultBuffClick } from './framesSettings';
import { variableText } from '../session/commandSplitting';
import { namedActor, normalizeBuffName, pickActor, type PartyActor } from '../session/party';
import type { Affect, SessionData } from '../session/sessionData';

const sanctuaryFamily = new Set(['sanctuary', 'stillwater veil', 'stone body', 'group sanctuary']);

/** The family a buff counts in: every kind of sanctuary is "sanctuary", any other buff its own. */
export function canonicalBuff(name: string): string {
  const normal = normalizeBuffName(name);
  return sanctuaryFamily.has(normal) ? 'sanctuary' : normal;
}

/** One way of giving a buff: `command` is undefined for a plain "cast '<skill>' %t". */
interface CasterOption {
  readonly skill: string;
  readonly command?: string;
  /** Class (lower case, letters only) to minimum level. */
  readonly classes: Readonly<Record<string, number>>;
  readonly mana: number;
  readonly self?: boolean;
  readonly discipline?: string;
}

/** The ways of giving each buff family, in order of preference. */
export const autoCasters: Readonly<Record<string, readonly CasterOption[]>> = {
  sanctuary: [
    {
      skill: 'stone body',
      command: 'stonebody',
      classes: { monk: 5 },
      mana: 44,
      self: true,
      discipline: 'mountain',
    },
    {
      skill: 'stillwater veil',
      command: 'stillwater %t',
      classes: { monk: 18 },
      mana: 90,
      discipline: 'flow',
    },
    { skill: 'sanctuary', classes: { cleric: 15, paladin: 19, antipaladin: 18 }, mana: 100 },
  ],
  bless: [{ skill: 'bless', classes: { cleric: 5, paladin: 8 }, mana: 5 }],
  armor: [{ skill: 'armor', classes: { cleric: 1, paladin: 4, antipaladin: 5, monk: 2 }, mana: 15 }],
  'stone skin': [{ skill: 'stone skin', classes: { cleric: 18 }, mana: 40 }],
  aid: [{ skill: 'aid', classes: { cleric: 21, paladin: 24 }, mana: 20 }],
  regenerate: [{ skill: 'regenerate', classes: { cleric: 23 }, mana: 55 }],
  'true sight': [
    { skill: 'true sight', classes: { cleric: 4, paladin: 3, antipaladin: 3, monk: 3, druid: 3 }, mana: 15 },
  ],
  blur: [{ skill: 'blur', command: "sing 'blur' %t", classes: { bard: 1 }, mana: 10 }],
  fly: [{ skill: 'fly', command: "sing 'fly' %t", classes: { bard: 5 }, mana: 15 }],
  inspire: [{ skill: 'inspire', command: "sing 'inspire' %t", classes: { bard: 4 }, mana: 20 }],
  'mirror image': [
    { skill: 'mirror image', command: "sing 'mirror image'", classes: { bard: 14 }, mana: 35, self: true },
  ],
  invisible: [{ skill: 'invisible', classes: { monk: 10 }, mana: 25 }],
  waterwalk: [{ skill: 'waterwalk', classes: { monk: 20 }, mana: 10 }],
  'ki barrier': [{ skill: 'ki barrier', command: 'kibarrier', classes: { monk: 11 }, mana: 30, self: true }],
  envenom: [{ skill: 'envenom', command: 'envenom', classes: { thief: 16 }, mana: 0, self: true }],
};

/**
 * The mana an option costs a character: its price, and for a plain cast 5 more for each step of
 * 6 - level - minimum level above 0, the surcharge the game asks of casters close to the spell's level.
 */
export function castCost(option: CasterOption, level: number, minimum: number): number {
  return option.command === undefined ? option.mana + 5 * Math.max(0, 6 - level - minimum) : option.mana;
}

/** A session as the casting rules read it. */
export interface CastingSession {
  readonly id: string;
  readonly data: SessionData;
}

/** The member a buff or click is for. */
export interface BuffMember {
  readonly name: string;
  /** In the room with the group. */
  readonly present: boolean;
}

/** A class name as the caster table keys it: lower case, letters only ("Anti-Paladin" is "antipaladin"). */
export const classKey = (name: unknown) =>
  typeof name === 'string' ? name.toLowerCase().replace(/[^a-z]/g, '') : '';
const sameName = (a: unknown, b: string) => typeof a === 'string' && a.toLowerCase() === b.toLowerCase();
const numberOf = (value: unknown) => finiteNumber(value) ?? 0;

function groupMembers(data: SessionData): readonly Readonly<Record<string, unknown>>[] {
  const members = data.group?.members;
  return Array.isArray(members) ? (members as Readonly<Record<string, unknown>>[]) : [];
}

function presentInGroup(data: SessionData, name: string): boolean {
  return groupMembers(data).some((member) => sameName(member.name, name) && member.here !== false);
}

const discipline = (data: SessionData) => {
  const monk = data.status?.monk;
  return typeof monk === 'object' && monk !== null ? (monk as Record<string, unknown>).discipline : undefined;
};

/** What a click sends: the acting character's session and the command ("%t" not yet replaced). */
export interface CastAction {
  readonly sessionId: string;
  readonly actorName: string | undefined;
  readonly command: string;
}

/**
 * The first of the player's characters that can give `buff` to `member` now: connected with status, vitals
 * and a room, of a class and level the option allows, with the mana it costs and the skill when the game lists
 * skills, the member itself for self-only options, in the right monk discipline, with the member present in
 * its group, and in the member's room when the member is one of the player's characters.
 */
export function pickCaster(
  buff: string,
  member: BuffMember,
  sessions: readonly CastingSession[],
): CastAction | undefined {
  if (!member.present) return undefined;
  const own = sessions.find((session) => sameName(session.data.status?.name, member.name));
  for (const option of autoCasters[canonicalBuff(buff)] ?? []) {
    for (const { id, data } of sessions) {
      const { status, vitals, room } = data;
      if (data.state !== 'connected' || status === null || vitals === null || room === null) continue;
      const minimum = option.classes[classKey(status.class)];
      const level = numberOf(status.level);
      if (minimum === undefined || minimum > level) continue;
      if (numberOf(vitals.mana) < castCost(option, level, minimum)) continue;
      const skills = status.knownSkills;
      if (Array.isArray(skills) && !skills.some((skill) => sameName(skill, option.skill))) continue;
      const isMember = sameName(status.name, member.name);
      if (option.self === true && !isMember) continue;
      if (option.discipline !== undefined && !sameName(discipline(data), option.discipline)) continue;
      if (!isMember && !presentInGroup(data, member.name)) continue;
      if (own !== undefined && own.data.room?.num !== room.num) continue;
      return {
        sessionId: id,
        actorName: typeof status.name === 'string' ? status.name : undefined,
        command: option.command ?? `cast '${option.skill}' %t`,
      };
    }
  }
  return undefined;
}

/** A chip's timer: its label and whether it runs out within a minute. */
export interface BuffTimer {
  readonly label: string;
  readonly soon: boolean;
}

/** The timer of a buff family among a member's timed affects; undefined when it has no timed entry. */
export function buffTimer(buff: string, timers: readonly Affect[], now: number): BuffTimer | undefined {
  const family = canonicalBuff(buff);
  const entries = timers.filter((timer) => canonicalBuff(timer.name) === family);
  if (entries.length === 0) return undefined;
  if (entries.some((entry) => entry.hours <= 0 && entry.expiresAtMs === undefined))
    return { label: '∞', soon: false };
  const ends = entries.flatMap((entry) => (entry.expiresAtMs === undefined ? [] : [entry.expiresAtMs]));
  if (ends.length > 0) {
    const seconds = Math.max(0, Math.ceil((Math.max(...ends) - now) / 1000));
    const label = seconds >= 60 ? `${Math.ceil(seconds / 60)}min` : `${seconds}s`;
    return { label, soon: seconds <= 60 };
  }
  const hours = Math.max(...entries.map((entry) => entry.hours));
  return { label: `~${hours}min`, soon: hours === 1 };
}

/**
 * The first buff click of the buff's family and this button with a command whose actor acts: "class:" and
 * "name:" actors only when such a character is logged in, any other actor through `pickActor`.
 */
export function matchClick(
  clicks: readonly BuffClick[],
  buff: string,
  button: MouseButtonName,
  actors: readonly PartyActor[],
  focusId: string | null | undefined,
  masterId: string | null | undefined,
): CastAction | undefined {
  const family = canonicalBuff(buff);
  for (const click of clicks) {
    if (canonicalBuff(click.buff) !== family || click.button !== button || click.command.trim() === '')
      continue;
    const actor = resolveActor(click.actor, actors, focusId, masterId);
    if (actor !== undefined) return { sessionId: actor.id, actorName: actor.name, command: click.command };
  }
  return undefined;
}

/** "class:" and "name:" actors act only when such a character is logged in; others as `pickActor` says. */
function resolveActor(
  actor: string,
  actors: readonly PartyActor[],
  focusId: string | null | undefined,
  masterId: string | null | undefined,
): PartyActor | undefined {
  return actor.startsWith('class:') || actor.startsWith('name:')
    ? namedActor(actor, actors)
    : pickActor(actor, actors, focusId, masterId);
}

/**
 * What a chip's button does: the player's own buff clicks first (the defaults as shipped do not count as the
 * player's, for the left button), then for the left button the automatic caster, else any buff click.
 */
export function buffClickAction(
  settings: FramesSettings,
  buff: string,
  member: BuffMember,
  sessions: readonly CastingSession[],
  actors: readonly PartyActor[],
  focusId: string | null | undefined,
  masterId: string | null | undefined,
  button: MouseButtonName,
): CastAction | undefined {
  const own = settings.buffClicks.filter((click) => !(click.button === 'left' && isDefaultBuffClick(click)));
  const chosen = matchClick(own, buff, button, actors, focusId, masterId);
  if (chosen !== undefined) return chosen;
  if (button === 'left') return pickCaster(buff, member, sessions);
  return matchClick(settings.buffClicks, buff, button, actors, focusId, masterId);
}

/** A press on a frame: the mouse button as numbered by the browser (0 left, 1 middle, 2 right) and the keys. */
export interface FrameClick {
  readonly button: number;
  readonly shift: boolean;
  /** Ctrl or the Command key. */
  readonly ctrl: boolean;
  readonly alt: boolean;
}

const buttonNumbers: Readonly<Record<MouseButtonName, number>> = { left: 0, middle: 1, right: 2 };

/** The rule of `area` for this button with exactly these modifiers. */
export function matchRule(
  rules: readonly ClickRule[],
  area: ClickRule['area'],
  click: FrameClick,
): ClickRule | undefined {
  return rules.find(
    (rule) =>
      rule.area === area &&
      buttonNumbers[rule.button] === click.button &&
      rule.shift === click.shift &&
      rule.ctrl === click.ctrl &&
      rule.alt === click.alt,
  );
}

/**
 * The commands an action sends: split at line breaks, trimmed, empty ones dropped, "%t" replaced by the
 * target word. The word comes from the game, so each `separator` in it is doubled: the session's splitting
 * then reads it as a literal character and a name can never become a second command.
 */
export function actionCommands(command: string, target: string, separator: string): string[] {
  const word = variableText(target, separator);
  return command
    .split(/\r?\n|\r/)
    .map((part) => part.trim())
    .filter((part) => part !== '')
    .map((part) => part.replaceAll('%t', () => word));
}
